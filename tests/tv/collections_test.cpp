// Collections: the platform's limits and errors, sorted insertion with and without duplicates, and the
// stream forms of the collections and the string list.
#include <gtest/gtest.h>

#include "tests/tv/stream_test_support.h"
#include "tv/codepage.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

// A registered object to keep in a plain collection.
class TNumber : public TStreamable {
public:
    explicit TNumber(int32_t v) : Value(v) { ++Alive; }
    // Reads the same four bytes that Store writes, and counts the object too, so loaded items take
    // part in the leak checks.
    TNumber(StreamableInit, TStream& s) : Value(s.ReadI32()) { ++Alive; }
    ~TNumber() override { --Alive; }
    void Store(TStream& s) const override { s.WriteI32(Value); }
    int32_t Value;
    // Constructors raise it and the destructor lowers it, so a test can tell whether an item was
    // destroyed, leaked or merely taken out.
    static int Alive;
};
int TNumber::Alive = 0;

void RegisterTypes()
{
    // The initialiser of a static local runs once per process, so every stream test can call this
    // function without registering a type twice.
    static const bool registered = [] {
        RegisterStreamTestTypes();
        RegisterType<TNumber>(60200);
        return true;
    }();
    (void)registered;
}

std::vector<std::string> Strings(const TStringCollection& c)
{
    std::vector<std::string> v;
    for (int i = 0; i < c.Count(); ++i) v.push_back(c.Str(i));
    return v;
}

// Returns the code of the TRunError that f throws, or 0 when it throws nothing. Exceptions of
// other types pass through to the test.
int RunErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TRunError& e) {
        return e.Code;
    }
    return 0;
}

TEST(CollectionTest, OwnsItsItemsAndKeepsInsertionOrder)
{
    // The counts below are absolute, so an object left over from an earlier test would spoil them.
    ASSERT_EQ(TNumber::Alive, 0);
    {
        TCollection c(2, 2);
        for (int i = 0; i < 5; ++i) c.Insert(new TNumber(i));
        EXPECT_EQ(c.Count(), 5);
        // Starting at 2 and growing by 2, the limit passes through 4 to 6 for five items.
        EXPECT_EQ(c.Limit(), 6);
        c.AtInsert(0, new TNumber(-1));
        // The collection now holds -1, 0, 1, null, 2, 3, 4.
        c.AtInsert(3, nullptr);
        EXPECT_EQ(static_cast<TNumber*>(c.At(0))->Value, -1);
        EXPECT_EQ(c.At(3), nullptr);
        // Must come before the searches and ForEach, whose callbacks dereference every item they
        // are given.
        c.Pack();
        EXPECT_EQ(c.Count(), 6);
        auto* three = static_cast<TNumber*>(c.FirstThat([](void* p) { return static_cast<TNumber*>(p)->Value >= 3; }));
        EXPECT_EQ(three->Value, 3);
        auto* last = static_cast<TNumber*>(c.LastThat([](void* p) { return static_cast<TNumber*>(p)->Value < 3; }));
        EXPECT_EQ(last->Value, 2);
        // After packing the values are -1, 0, 1, 2, 3, 4, which puts 3 at index 4.
        EXPECT_EQ(c.IndexOf(three), 4);
        c.Delete(three);  // taken out, not destroyed
        EXPECT_EQ(TNumber::Alive, 6);
        // Delete handed ownership back to the caller, so the test frees the item itself.
        delete three;
        // Unlike Delete, this destroys the item: the count falls by one here and by one for the
        // line above, from 6 to 4.
        c.AtFree(0);
        EXPECT_EQ(TNumber::Alive, 4);
        int sum = 0;
        c.ForEach([&](void* p) { sum += static_cast<TNumber*>(p)->Value; });
        EXPECT_EQ(sum, 0 + 1 + 2 + 4);
        EXPECT_EQ(c.IndexOf(nullptr), -1);
    }
    EXPECT_EQ(TNumber::Alive, 0);
}

TEST(CollectionTest, IndexAndOverflowErrorsAreRunTimeErrors)
{
    TThrowingRunErrors throwing;
    // A step of 0 forbids growth, so a third insertion fails with 214, while bad indexes give 213.
    TCollection fixed(2, 0);
    fixed.Insert(new TNumber(1));
    fixed.Insert(new TNumber(2));
    EXPECT_EQ(RunErrorOf([&] { fixed.Insert(new TNumber(3)); }), 214);  // the refused item is freed
    EXPECT_EQ(TNumber::Alive, 2);
    EXPECT_EQ(RunErrorOf([&] { fixed.At(2); }), 213);
    EXPECT_EQ(RunErrorOf([&] { fixed.At(-1); }), 213);
    EXPECT_EQ(RunErrorOf([&] { fixed.AtDelete(5); }), 213);
    // Made only after Alive was checked, since it counts as well. It lives on the stack and never
    // belongs to the collection.
    TNumber stranger(0);
    EXPECT_EQ(RunErrorOf([&] { fixed.Delete(&stranger); }), 213);

    // The limit starts one short of the maximum, so the last insertion of the loop has to grow it,
    // and the step of 100 must be cut to fit.
    TStringCollection big(MaxCollectionSize - 1, 100);
    // Without this the equal strings after the first would be dropped and the collection would
    // never fill.
    big.Duplicates = true;
    for (int i = 0; i < MaxCollectionSize; ++i) big.InsertStr("x");
    EXPECT_EQ(big.Limit(), MaxCollectionSize);
    EXPECT_EQ(RunErrorOf([&] { big.InsertStr("x"); }), 214);
    big.SetLimit(MaxCollectionSize + 5000);
    EXPECT_EQ(big.Limit(), MaxCollectionSize);
    big.SetLimit(3);  // never below Count
    EXPECT_EQ(big.Limit(), MaxCollectionSize);
}

TEST(CollectionTest, SortedStringsWithAndWithoutDuplicates)
{
    TStringCollection c(10, 5);
    // The second MILAN is dropped, but zeta and ZETA both stay because the comparison heeds case.
    for (const char* s : {"MILAN", "INTER", "ALZANO", "MILAN", "zeta", "ZETA"}) c.InsertStr(s);
    c.InsertStr("Élite"_cp);  // bytes compare unsigned: 90h comes after the letters
    EXPECT_EQ(Strings(c), (std::vector<std::string>{"ALZANO", "INTER", "MILAN", "ZETA", "zeta", "Élite"_cp}));
    int index = -1;
    EXPECT_TRUE(c.Search(&c.Str(3), index));
    EXPECT_EQ(index, 3);
    std::string key = "LAZIO";
    EXPECT_FALSE(c.Search(&key, index));
    // On a miss, index is the place where the key would go: LAZIO belongs between INTER at 1 and
    // MILAN at 2.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(c.IndexOf(c.At(4)), 4);

    TStringCollection d(10, 5);
    d.Duplicates = true;
    for (const char* s : {"B", "A", "B", "C", "B"}) d.InsertStr(s);
    EXPECT_EQ(Strings(d), (std::vector<std::string>{"A", "B", "B", "B", "C"}));
    void* lastB = d.At(3);
    // With duplicates IndexOf must find this very item, not just an equal one, whereas Search
    // below stops at the first B.
    EXPECT_EQ(d.IndexOf(lastB), 3);
    std::string b = "B";
    EXPECT_TRUE(d.Search(&b, index));
    EXPECT_EQ(index, 1);  // the first of the equal ones
}

// A collection whose Compare keeps the insertion order, as the program's unsorted string lists do.
class TInsertionOrder : public TStringCollection {
public:
    using TStringCollection::TStringCollection;
    // No item ever equals the key, so nothing counts as a duplicate, and each new string goes
    // after those already there.
    int Compare(const void*, const void*) const override { return -1; }
};

TEST(CollectionTest, ACompareThatAlwaysSaysBeforeKeepsTheInsertionOrder)
{
    TInsertionOrder c(20, 5);
    for (const char* s : {"c", "a", "b", "a"}) c.InsertStr(s);
    EXPECT_EQ(Strings(c), (std::vector<std::string>{"c", "a", "b", "a"}));
}

// --- stream forms

TEST(CollectionStreamTest, EveryRegisteredCollectionComesBackAsItWasStored)
{
    RegisterTypes();
    TMemoryStream s;
    {
        TCollection objects(4, 3);
        objects.Insert(new TNumber(7));
        objects.Insert(nullptr);
        objects.Insert(new TNumber(-8));
        TStringCollection strings(150, 5);
        for (const std::string& t : {std::string("UDINESE"), std::string("ROMA"), "Città"_cp, std::string()}) {
            strings.InsertStr(t);
        }
        TStrCollection longStrings(2, 1);
        longStrings.Duplicates = true;
        // 400 characters do not fit a length held in one byte.
        longStrings.InsertStr(std::string(400, 'L'));
        longStrings.InsertStr(std::string(400, 'L'));
        // The maker only writes; its record is read back below as a TStringList.
        TStrListMaker hints;
        hints.Put(1001, "Apre un sistema");
        hints.Put(5, "");
        hints.Put(65535, "Ultimo"_cp);
        s.Put(&objects);
        s.Put(&strings);
        s.Put(&longStrings);
        s.Put(&hints);
        ASSERT_EQ(s.Status, stOk);
    }
    // The originals are gone by now, so what follows can come only from the bytes. Objects must be
    // read in the order they were put.
    s.Seek(0);

    auto objects = s.GetAs<TCollection>();
    ASSERT_NE(objects, nullptr);
    // Asks for the exact class, which a derived object would fail.
    EXPECT_EQ(typeid(*objects), typeid(TCollection));
    ASSERT_EQ(objects->Count(), 3);
    EXPECT_EQ(objects->Limit(), 4);
    EXPECT_EQ(objects->Delta, 3);
    EXPECT_EQ(static_cast<TNumber*>(objects->At(0))->Value, 7);
    EXPECT_EQ(objects->At(1), nullptr);
    EXPECT_EQ(static_cast<TNumber*>(objects->At(2))->Value, -8);

    auto strings = s.GetAs<TStringCollection>();
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(typeid(*strings), typeid(TStringCollection));
    EXPECT_EQ(Strings(*strings), (std::vector<std::string>{"", "Città"_cp, "ROMA", "UDINESE"}));
    EXPECT_EQ(strings->Limit(), 150);
    EXPECT_FALSE(strings->Duplicates);

    auto longStrings = s.GetAs<TStrCollection>();
    ASSERT_NE(longStrings, nullptr);
    EXPECT_TRUE(longStrings->Duplicates);
    EXPECT_EQ(Strings(*longStrings), (std::vector<std::string>{std::string(400, 'L'), std::string(400, 'L')}));

    auto hints = s.GetAs<TStringList>();
    ASSERT_NE(hints, nullptr);
    // Get answers an empty string both for the empty entry 5 and for the absent 1002, so the count
    // is what shows that 5 was stored.
    EXPECT_EQ(hints->Count(), 3);
    EXPECT_EQ(hints->Get(1001), "Apre un sistema");
    EXPECT_EQ(hints->Get(65535), "Ultimo");
    EXPECT_EQ(hints->Get(5), "");
    EXPECT_EQ(hints->Get(1002), "");
    EXPECT_EQ(s.Status, stOk);
    // Nothing left over means each object read exactly as much as it had written.
    EXPECT_EQ(s.Remaining(), 0);
    objects.reset();
    EXPECT_EQ(TNumber::Alive, 0);
}

TEST(CollectionStreamTest, CountsBeyondTheDataAreReadErrors)
{
    // The collection types must be known, or reading would fail on the type number before it
    // reached the counts.
    RegisterTypes();
    struct Case {
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {{51, 0, 0xFF, 0x7F, 10, 0, 5, 0, 0}},        // 32767 strings
        {{51, 0, 0xFF, 0xFF, 10, 0, 5, 0, 0}},        // a negative count
        {{51, 0, 3, 0, 10, 0, 5, 0, 0, 1, 'a'}},      // three strings announced, one there
        {{52, 0, 0x10, 0x27, 1, 0, 1, 'x'}},          // 10000 hints in eight bytes
        {{50, 0, 1, 0, 1, 0, 0, 0, 0x39, 0x30}},      // an unregistered item type
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_EQ(s.Get(), nullptr);
        EXPECT_NE(s.Status, stOk);
    }
    EXPECT_EQ(TNumber::Alive, 0);
}

}  // namespace
