// Registered types: Get and Put by type number, run-time error 212, and the pointers between the views
// of a group with their fix-ups, on a small group type of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/tv/stream_test_support.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

// Sends objects through a memory stream by type number and checks that links between the views of
// a group survive. TTestItem holds a value, TTestLabel adds a link to a peer, and TTestGroup owns
// items and points to two of them. A link is stored as the target's position in the group, counted
// from 1 with 0 for nil, and is turned back into a pointer on loading. For this the group must
// tell the stream its views, in the same order when storing and when loading.
class TTestItem : public TStreamable {
public:
    explicit TTestItem(int16_t value) : Value(value) {}
    TTestItem(StreamableInit, TStream& s) : Value(s.ReadI16()) {}
    void Store(TStream& s) const override { s.WriteI16(Value); }
    int16_t Value;
};

// A view that points to a peer, like a label to its control.
class TTestLabel : public TTestItem {
public:
    TTestLabel(int16_t value, TTestItem* link) : TTestItem(value), Link(link) {}
    // The value comes first because Store writes it first. The peer may not have been read yet;
    // the stream then fills in Link later, so the label must stay at its address until the group
    // is loaded.
    TTestLabel(StreamableInit, TStream& s) : TTestItem(streamableInit, s) { s.GetPeerViewPtr(Link); }
    void Store(TStream& s) const override
    {
        TTestItem::Store(s);
        s.PutPeerViewPtr(Link);
    }
    TTestItem* Link;
};

// A group with two pointers of its own to its subviews, as a dialog keeps its panels and texts.
class TTestGroup : public TTestItem {
public:
    explicit TTestGroup(int16_t value) : TTestItem(value) {}
    TTestGroup(StreamableInit, TStream& s) : TTestItem(streamableInit, s)
    {
        uint16_t count = s.ReadU16();
        // Stops at the first failure, so a damaged count does not keep the loop running over a
        // stream in error.
        for (uint16_t i = 0; i < count && s.Status == stOk; ++i) {
            std::unique_ptr<TTestItem> v = s.GetAs<TTestItem>();
            if (!v) break;
            // Views get their positions in the order of these calls. Moving the unique_ptr
            // afterwards leaves the object where it is, so the pointer given here stays valid.
            s.AddSubView(v.get());
            Items.push_back(std::move(v));
        }
        // Read after the loop, as Store writes them after the items.
        s.GetSubViewPtr(Current);
        s.GetSubViewPtr(Panel);
    }
    void Store(TStream& s) const override
    {
        TTestItem::Store(s);
        std::vector<const TStreamable*> views;
        for (const auto& v : Items) views.push_back(v.get());
        // Must come before the items are put: a label among them looks up its link in this list
        // while it is being stored.
        s.SetSubViews(views);
        s.WriteU16(uint16_t(Items.size()));
        for (const auto& v : Items) s.Put(v.get());
        s.PutSubViewPtr(Current);
        s.PutSubViewPtr(Panel);
    }
    // The group owns the new item. The pointer returned stays valid while Items grows, since the
    // vector moves only the unique_ptrs.
    template <class T, class... A>
    T* Add(A&&... args)
    {
        Items.push_back(std::make_unique<T>(std::forward<A>(args)...));
        return static_cast<T*>(Items.back().get());
    }
    std::vector<std::unique_ptr<TTestItem>> Items;
    TTestItem* Current = nullptr;
    TTestGroup* Panel = nullptr;
};

class TThrowingLoad : public TStreamable {
public:
    TThrowingLoad() = default;
    TThrowingLoad(StreamableInit, TStream&) { throw std::runtime_error("damaged"); }
    // Stores no fields, so only the type number is in the stream and the next object follows
    // directly.
    void Store(TStream&) const override {}
};

class TUnregistered : public TStreamable {
public:
    void Store(TStream& s) const override { s.WriteU8(1); }
};

// In the byte tests these numbers appear low byte first: 60001 is 0xEA61, so an item starts with
// 61 EA, a label with 62 EA and a group with 63 EA.
constexpr uint16_t ItemType = 60001, LabelType = 60002, GroupType = 60003, ThrowingType = 60004;

void RegisterTestTypes()
{
    static const bool registered = [] {
        RegisterStreamTestTypes();
        RegisterType<TTestItem>(ItemType);
        RegisterType<TTestLabel>(LabelType);
        RegisterType<TTestGroup>(GroupType);
        RegisterType<TThrowingLoad>(ThrowingType);
        return true;
    }();
    (void)registered;
}

class StreamableTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

std::vector<uint8_t> Bytes(std::initializer_list<int> v)
{
    std::vector<uint8_t> b;
    for (int x : v) b.push_back(uint8_t(x));
    return b;
}

TEST_F(StreamableTest, PutWritesTheTypeNumberAndGetBuildsTheObject)
{
    TMemoryStream s;
    TTestItem item(-5);
    s.Put(&item);
    s.Put(nullptr);
    // The item is its type number and -5 as 0xFFFB; the nil object is just type number 0.
    EXPECT_EQ(s.Data(), Bytes({0x61, 0xEA, 0xFB, 0xFF, 0, 0}));
    s.Seek(0);
    std::unique_ptr<TStreamable> back = s.Get();
    ASSERT_NE(dynamic_cast<TTestItem*>(back.get()), nullptr);
    EXPECT_EQ(static_cast<TTestItem*>(back.get())->Value, -5);
    EXPECT_EQ(s.Get(), nullptr);  // the nil object
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(StreamableTest, UnregisteredNumbersAndTypesAreStreamErrors)
{
    TMemoryStream in(Bytes({0x39, 0x30, 1, 2}));  // 12345 is not registered
    EXPECT_EQ(in.Get(), nullptr);
    EXPECT_EQ(in.Status, stGetError);
    // For an unknown type ErrorInfo carries the number that was found; 39 30 is 0x3039, or 12345.
    EXPECT_EQ(in.ErrorInfo, 12345);

    TMemoryStream out;
    TUnregistered u;
    out.Put(&u);
    EXPECT_EQ(out.Status, stPutError);
    // The type is looked up before anything is written, so a refused Put leaves no half object
    // behind.
    EXPECT_TRUE(out.Data().empty());

    // A type that is only read cannot be written.
    TMemoryStream ro;
    TStringList list({{1, "a"}});
    ro.Put(&list);
    EXPECT_EQ(ro.Status, stPutError);

    // GetAs refuses an object of another type.
    TMemoryStream other;
    TTestItem item(1);
    other.Put(&item);
    other.Seek(0);
    EXPECT_EQ(other.GetAs<TTestGroup>(), nullptr);
    EXPECT_EQ(other.Status, stGetError);
}

TEST_F(StreamableTest, AnObjectWhoseReadFailsIsNotGiven)
{
    TMemoryStream s(Bytes({0x61, 0xEA, 0x07}));  // the item's field is cut short
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stReadError);
}

TEST_F(StreamableTest, RegistrationErrorsAreRunTimeError212)
{
    // Without this the first registration error would end the test process instead of reaching the
    // catch below.
    TThrowingRunErrors throwing;
    // Four separate types, because a registration that succeeds lasts for the rest of the process
    // and would disturb the next check.
    struct TA : TStreamable {};
    struct TB : TStreamable {};
    struct TC : TStreamable {};
    struct TD : TStreamable {};
    auto code = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const TRunError& e) {
            return e.Code;
        }
        return 0;
    };
    // Number 0 is taken by the nil object. The refusal leaves TA unregistered, which the next line
    // depends on.
    EXPECT_EQ(code([] { RegisterWriterType<TA>(0); }), 212);
    EXPECT_EQ(code([] { RegisterWriterType<TA>(ItemType); }), 0);  // a writer may share a reader's number
    EXPECT_EQ(code([] { RegisterWriterType<TB>(ItemType); }), 212);  // but not with another writer
    EXPECT_EQ(code([] { RegisterWriterType<TA>(60100); }), 212);  // a type registered twice
    // A full registration needs a number without a reader, and TTestItem already has this one. The
    // next line shows that the load function itself may be shared under a free number.
    EXPECT_EQ(code([] { RegisterType(TStreamRec{ItemType, typeid(TC), &LoadStreamable<TTestItem>}); }), 212);
    EXPECT_EQ(code([] { RegisterType(TStreamRec{60101, typeid(TD), &LoadStreamable<TTestItem>}); }), 0);
    // The group registrations may be called again.
    EXPECT_EQ(code([] { RegisterObjects(); RegisterStringList(); }), 0);
}

TEST(RunErrorTest, TheDefaultReactionReportsAndExits)
{
    // The check runs in a child process, so the exit does not end the test program.
    EXPECT_EXIT(RunError(212), ::testing::ExitedWithCode(212), "Runtime error 212");
}

TEST_F(StreamableTest, ALoadThatThrowsLeavesTheStreamUsable)
{
    TMemoryStream s;
    TThrowingLoad t;
    s.Put(&t);
    TTestGroup g(1);
    TTestItem* a = g.Add<TTestItem>(2);
    g.Add<TTestLabel>(3, a);
    s.Put(&g);
    s.Seek(0);
    EXPECT_THROW(s.Get(), std::runtime_error);
    // The group follows the throwing object in the same stream. Its link must still resolve, so
    // the abandoned load may not leave anything behind that shifts the positions.
    auto back = s.GetAs<TTestGroup>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<TTestLabel*>(back->Items[1].get())->Link, back->Items[0].get());
}

// --- pointers between views

TEST_F(StreamableTest, PeerAndSubViewPointersComeBackIntoTheLoadedGroup)
{
    TTestGroup g(100);
    TTestLabel* before = g.Add<TTestLabel>(1, nullptr);  // points forward, to a view read after it
    TTestItem* control = g.Add<TTestItem>(2);
    TTestLabel* after = g.Add<TTestLabel>(3, control);
    TTestGroup* panel = g.Add<TTestGroup>(4);
    TTestItem* inner = panel->Add<TTestItem>(41);
    panel->Add<TTestLabel>(42, inner);    // a peer inside the nested group
    TTestLabel* nil = g.Add<TTestLabel>(5, nullptr);
    // Set only now because control did not exist when the label was made. Control is second in the
    // group, so the link is stored as 2, ahead of the view it names.
    before->Link = control;
    g.Current = control;
    g.Panel = panel;
    // Positions start again inside the nested group, where inner is 1. The outer Current is stored
    // after the panel, so the stream must return to the outer list once the panel is done.
    panel->Current = inner;

    TMemoryStream s;
    s.Put(&g);
    ASSERT_EQ(s.Status, stOk);
    s.Seek(0);
    std::unique_ptr<TTestGroup> back = s.GetAs<TTestGroup>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Items.size(), 5u);
    auto* bBefore = dynamic_cast<TTestLabel*>(back->Items[0].get());
    auto* bControl = back->Items[1].get();
    auto* bAfter = dynamic_cast<TTestLabel*>(back->Items[2].get());
    auto* bPanel = dynamic_cast<TTestGroup*>(back->Items[3].get());
    auto* bNil = dynamic_cast<TTestLabel*>(back->Items[4].get());
    // The casts are checked before the links are followed, since a null here would crash the test.
    ASSERT_TRUE(bBefore && bAfter && bPanel && bNil);
    EXPECT_EQ(bBefore->Link, bControl);
    EXPECT_EQ(bAfter->Link, bControl);
    EXPECT_EQ(bNil->Link, nullptr);
    EXPECT_EQ(back->Current, bControl);
    EXPECT_EQ(back->Panel, bPanel);
    ASSERT_EQ(bPanel->Items.size(), 2u);
    EXPECT_EQ(bPanel->Current, bPanel->Items[0].get());
    EXPECT_EQ(static_cast<TTestLabel*>(bPanel->Items[1].get())->Link, bPanel->Items[0].get());
    EXPECT_EQ(bControl->Value, 2);
    EXPECT_EQ(bPanel->Items[0]->Value, 41);
    (void)nil;
    (void)after;
}

TEST_F(StreamableTest, APointerOutsideTheGroupCannotBeWritten)
{
    // Belongs to no group, so there is no position to write for it; the Put fails rather than
    // storing the link as nil.
    TTestItem stranger(9);
    TTestGroup g(1);
    g.Add<TTestLabel>(2, &stranger);
    TMemoryStream s;
    s.Put(&g);
    EXPECT_EQ(s.Status, stPutError);

    TTestGroup g2(1);
    g2.Current = &stranger;
    TMemoryStream s2;
    s2.Put(&g2);
    EXPECT_EQ(s2.Status, stPutError);
}

TEST_F(StreamableTest, BadPositionsAndTypesOfPointersRefuseTheGroup)
{
    // group 7: two subviews (an item, a label whose link is position 9), Current 0, Panel 0.
    TMemoryStream beyond(Bytes({0x63, 0xEA, 7, 0, 2, 0, 0x61, 0xEA, 1, 0, 0x62, 0xEA, 2, 0, 9, 0, 0, 0, 0, 0}));
    EXPECT_EQ(beyond.Get(), nullptr);
    EXPECT_EQ(beyond.Status, stGetError);
    EXPECT_EQ(beyond.ErrorInfo, 9);

    // Panel (a group pointer) at position 1, which holds a plain item.
    TMemoryStream wrongType(Bytes({0x63, 0xEA, 7, 0, 1, 0, 0x61, 0xEA, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(wrongType.Get(), nullptr);
    EXPECT_EQ(wrongType.Status, stGetError);

    // The same with the link fixed reads fine.
    TMemoryStream good(Bytes({0x63, 0xEA, 7, 0, 2, 0, 0x61, 0xEA, 1, 0, 0x62, 0xEA, 2, 0, 1, 0, 2, 0, 0, 0}));
    auto g = good.GetAs<TTestGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(static_cast<TTestLabel*>(g->Items[1].get())->Link, g->Items[0].get());
    EXPECT_EQ(g->Current, g->Items[1].get());
}

TEST_F(StreamableTest, AViewReadOutsideAnyGroupHasNoPeers)
{
    // Link position 3 has no group to refer to; it is read and becomes null without an error,
    // unlike the bad position inside a group.
    TMemoryStream s(Bytes({0x62, 0xEA, 5, 0, 3, 0}));
    auto label = s.GetAs<TTestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Link, nullptr);
    EXPECT_EQ(s.Status, stOk);
}

}  // namespace
