// The resource file: objects by key across a round trip, missing keys, damaged and foreign files.
#include <gtest/gtest.h>

#include <memory>

#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"
#include "tv/memory_stream.h"
#include "tv/resource_file.h"

namespace {

// Writes keyed objects through one TResourceFile and reads the bytes back through another.
// TTwoWords reads back just what it stored, while TShortLoad deliberately reads less. The fixture
// registers both before a test body runs, since Put and Get go by registered type number. The
// checks keep two states apart: Status() for the file as a whole and Stream().Status for the
// latest object access, so one bad object does not condemn the file.
class TTwoWords : public TStreamable {
public:
    TTwoWords(uint16_t a, uint16_t b) : A(a), B(b) {}
    TTwoWords(StreamableInit, TStream& s) : A(s.ReadU16()), B(s.ReadU16()) {}
    void Store(TStream& s) const override
    {
        s.WriteU16(A);
        s.WriteU16(B);
    }
    uint16_t A, B;
};

// Reads one word less than it wrote: a Load and a Store that disagree.
class TShortLoad : public TStreamable {
public:
    TShortLoad() = default;
    TShortLoad(StreamableInit, TStream& s) { s.ReadU16(); }
    void Store(TStream& s) const override
    {
        s.WriteU16(1);
        s.WriteU16(2);
    }
};

void RegisterTypes()
{
    // The static local runs the registrations once per process although SetUp comes here before
    // each test; registering a type a second time is run-time error 212.
    static const bool registered = [] {
        RegisterStreamTestTypes();
        RegisterType<TTwoWords>(60300);
        RegisterType<TShortLoad>(60301);
        return true;
    }();
    (void)registered;
}

class ResourceFileTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTypes(); }
    TScratchDir dir;
};

TEST_F(ResourceFileTest, ObjectsComeBackByKeyFromTheFile)
{
    const std::string path = dir / "VELMAR.REZ";
    {
        // The inner scope matters: no Flush is called, so the index and the buffered data must
        // reach the disk when rez is destroyed, before the file is opened again below.
        TResourceFile rez(std::make_unique<TBufStream>(path, stCreate, 4096));
        ASSERT_EQ(rez.Status(), stOk);
        EXPECT_EQ(rez.Count(), 0);
        TStrListMaker hints;
        hints.Put(1001, "Apre un sistema");
        rez.Put(&hints, "Hints");
        TTwoWords words(1, 2);
        rez.Put(&words, "DgInfo");
        TTwoWords replaced(3, 4);
        rez.Put(&replaced, "MenuBarPrinc");
        TTwoWords again(5, 6);
        rez.Put(&again, "MenuBarPrinc");  // the key now holds the new object
        rez.Put(nullptr, "Nil");
        EXPECT_EQ(rez.Status(), stOk);
    }
    TResourceFile rez(std::make_unique<TBufStream>(path, stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    // Five puts leave four keys: the second MenuBarPrinc replaced the first, and the nil object
    // still takes a key. KeyAt goes by sorted order, not by the order of the puts, which began
    // with Hints.
    ASSERT_EQ(rez.Count(), 4);
    EXPECT_EQ(rez.KeyAt(0), "DgInfo");
    EXPECT_EQ(rez.KeyAt(1), "Hints");
    EXPECT_EQ(rez.KeyAt(2), "MenuBarPrinc");
    EXPECT_EQ(rez.KeyAt(3), "Nil");

    auto hints = rez.GetAs<TStringList>("Hints");
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->Get(1001), "Apre un sistema");
    auto menu = rez.GetAs<TTwoWords>("MenuBarPrinc");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->A, 5);
    EXPECT_EQ(menu->B, 6);
    auto info = rez.GetAs<TTwoWords>("DgInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->A, 1);
    // Keys are case-sensitive; missing keys give nil and leave the file usable.
    EXPECT_EQ(rez.Get("dginfo"), nullptr);
    EXPECT_EQ(rez.Get("DgMancante"), nullptr);
    EXPECT_EQ(rez.Get("Nil"), nullptr);
    // A null result with stOk means there is no object to give; a refused object leaves an error
    // here instead.
    EXPECT_EQ(rez.Stream().Status, stOk);
    EXPECT_NE(rez.Get("DgInfo"), nullptr);
    EXPECT_EQ(rez.Status(), stOk);
}

TEST_F(ResourceFileTest, AnUnreadableObjectGivesNilAndTheOthersStillLoad)
{
    TMemoryStream* raw = nullptr;
    auto stream = std::make_unique<TMemoryStream>();
    // The file takes over the stream, so a plain pointer is kept to reach the bytes; it is valid
    // only while rez lives.
    raw = stream.get();
    TResourceFile rez(std::move(stream));
    TShortLoad shortLoad;
    TTwoWords words(7, 8);
    rez.Put(&shortLoad, "Short");
    rez.Put(&words, "Words");
    rez.Flush();
    ASSERT_EQ(rez.Status(), stOk);

    // Read back, the object whose Load reads less than its Store wrote is refused.
    std::vector<uint8_t> bytes = raw->Data();
    TResourceFile again(std::make_unique<TMemoryStream>(bytes));
    EXPECT_EQ(again.Get("Short"), nullptr);
    EXPECT_EQ(again.Stream().Status, stReadError);
    // The failed Get left the stream in stReadError, yet this one works, so an access must not
    // inherit the error of the one before.
    EXPECT_NE(again.GetAs<TTwoWords>("Words"), nullptr);
    EXPECT_EQ(again.GetAs<TStringList>("Words"), nullptr);  // another type than asked for
    EXPECT_EQ(again.Stream().Status, stGetError);
    EXPECT_EQ(again.Status(), stOk);

    // A failed Get does not spoil the next Put.
    TTwoWords more(9, 10);
    again.Put(&more, "Altro");
    again.Flush();
    EXPECT_EQ(again.Status(), stOk);
    EXPECT_EQ(again.Count(), 3);
    auto back = again.GetAs<TTwoWords>("Altro");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->B, 10);
}

TEST_F(ResourceFileTest, AFileThatCannotBeReadGivesAClearStatus)
{
    auto missing = TResourceFile(std::make_unique<TBufStream>(dir / "NONCE.REZ", stOpenRead, 4096));
    EXPECT_EQ(missing.Status(), stInitError);
    EXPECT_EQ(missing.ErrorInfo(), ENOENT);
    EXPECT_EQ(missing.Get("Hints"), nullptr);

    // A good file to damage in every way.
    std::vector<uint8_t> good;
    {
        auto stream = std::make_unique<TMemoryStream>();
        TMemoryStream* raw = stream.get();
        TResourceFile rez(std::move(stream));
        TTwoWords words(1, 2);
        rez.Put(&words, "DgInfo");
        rez.Flush();
        good = raw->Data();
    }
    // The offsets below rest on this layout: 10 bytes of header, 6 for the object (type number and
    // two words), 2 for the count of keys, 7 for the key (a length byte and DgInfo) and 8 for the
    // rest of its entry. So the count is at 16 and the rest of the entry at 25.
    ASSERT_EQ(good.size(), 10u + 6u + 2u + 7u + 8u);
    // Changes a copy of good, so that the damages do not add up, and expects no keys at all rather
    // than part of an index.
    auto damaged = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        TResourceFile rez(std::make_unique<TMemoryStream>(bytes));
        EXPECT_EQ(rez.Count(), 0);
        EXPECT_EQ(rez.Get("DgInfo"), nullptr);
        return rez.Status();
    };
    EXPECT_EQ(damaged([](auto& b) { b[0] = 'X'; }), stReadError);                 // signature
    EXPECT_EQ(damaged([](auto& b) { b[4] = 2; }), stReadError);                   // version
    EXPECT_EQ(damaged([](auto& b) { b[6] = 0xF0; }), stReadError);                // index beyond the end
    EXPECT_EQ(damaged([](auto& b) { b.resize(b.size() - 1); }), stReadError);     // cut short
    EXPECT_EQ(damaged([](auto& b) { b.push_back(0); }), stReadError);             // trailing bytes
    EXPECT_EQ(damaged([](auto& b) { b[16] = 50; }), stReadError);                 // a count of keys too large
    EXPECT_EQ(damaged([](auto& b) { b[25] = 0xFF; }), stReadError);               // an object beyond the index
    EXPECT_EQ(damaged([](auto& b) { b.resize(5); }), stReadError);                // only part of a header
    EXPECT_EQ(damaged([](auto& b) {
        std::string text = "Questo non è un file di risorse.\n";
        b.assign(text.begin(), text.end());
    }), stReadError);

    WriteFileBytes(dir / "GARBAGE.REZ", std::string(5000, '\xE9'));
    TResourceFile garbage(std::make_unique<TBufStream>(dir / "GARBAGE.REZ", stOpenRead, 4096));
    EXPECT_EQ(garbage.Status(), stReadError);
    EXPECT_EQ(garbage.Get("Hints"), nullptr);
}

TEST_F(ResourceFileTest, APutThatFailsIsTheFileStatus)
{
    TResourceFile rez(std::make_unique<TMemoryStream>());
    // TStringList is registered for reading only, so the Put fails and must not leave a key
    // without an object.
    TStringList readOnly({{1, "a"}});
    rez.Put(&readOnly, "Hints");
    EXPECT_EQ(rez.Status(), stPutError);
    EXPECT_EQ(rez.Count(), 0);

    TResourceFile longKey(std::make_unique<TMemoryStream>());
    TTwoWords words(1, 2);
    // A key is stored behind one length byte, so 255 characters is the longest; 256 is refused,
    // not cut.
    longKey.Put(&words, std::string(256, 'k'));
    EXPECT_EQ(longKey.Status(), stPutError);
}

}  // namespace
