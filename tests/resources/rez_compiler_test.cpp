// The resource compiler: the builders of string lists and collections, a builder added by name, the
// errors of building, and the whole compile with its checks of keys.
#include <gtest/gtest.h>

#include <sstream>

#include "resources/compiler/rez_builder.h"
#include "resources/compiler/rez_compiler.h"
#include "resources/compiler/standard_builders.h"
#include "resources/compiler/view_builders.h"
#include "tv/framework_types.h"
#include "tests/tv/stream_test_support.h"
#include "tv/codepage.h"
#include "tv/buf_stream.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

// A type of the test's own, added to the compiler as the program's views will be.
class TSample : public TStreamable {
public:
    TSample(TRect bounds, std::string title, uint16_t options, std::unique_ptr<TStreamable> inner)
        : Bounds(bounds), Title(std::move(title)), Options(options), Inner(std::move(inner))
    {
    }
    // Members are initialised in the order they are declared, not the order written here, and that
    // order has to match the writes in Store. Moving a field in the class without changing Store
    // would read the bytes into the wrong members.
    TSample(StreamableInit, TStream& s) : Bounds(s.ReadRect()), Title(s.ReadStr()), Options(s.ReadU16()), Inner(s.Get()) {}
    void Store(TStream& s) const override
    {
        s.WriteRect(Bounds);
        s.WriteStr(Title);
        s.WriteU16(Options);
        // Inner may be null, as for a sample written without the field 'inner'; the null is
        // streamed too and comes back as null.
        s.Put(Inner.get());
    }
    TRect Bounds;
    std::string Title;
    uint16_t Options;
    std::unique_ptr<TStreamable> Inner;
};

// Written with one byte more than its Load reads back.
class TBadStore : public TStreamable {
public:
    TBadStore() = default;
    TBadStore(StreamableInit, TStream& s) { s.ReadU8(); }
    void Store(TStream& s) const override { s.WriteU16(0); }
};

// A type the compiler can write but not read back (like the program's types before their library joins).
class TWriteOnly : public TStreamable {
public:
    void Store(TStream& s) const override { s.WriteU8(1); }
};

// Has a builder but is given no stream type in Register, so it can be built from a source and then
// fails when it is to be written.
class TNotStreamed : public TStreamable {};

// Must run its body once per process: a second RegisterRezBuilder for the same name throws
// std::logic_error, and many tests share this function. The static local takes care of that.
void Register()
{
    static const bool registered = [] {
        RegisterStreamTestTypes();
        RegisterStandardRezBuilders();
        RegisterViews();
        RegisterMenus();
        RegisterDialogs();
        RegisterViewRezBuilders();
        RegisterType<TSample>(60400);
        RegisterType<TBadStore>(60401);
        // Registered for writing alone: putting the object into a file works, while getting it
        // back yields null and stGetError.
        RegisterWriterType<TWriteOnly>(60402);
        // Gives sources a name for the bit, so that options can be written as ofSample | 0x0800.
        RegisterRezSymbol("ofSample", 0x0100);
        RegisterRezSymbol("ofOther", 0x0001);
        // Turns the fields of a source object into constructor arguments. The field 'inner' may be
        // left out and then gives null; otherwise BuildRezObject builds the nested object by its
        // own type's builder, so objects can be nested. The title may have at most 20 characters,
        // and options default to 0.
        RegisterRezBuilder("TSample", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
            const TRezValue* inner = n.OptionalField("inner");
            return std::make_unique<TSample>(n.Rect("bounds"), n.Text("title", 20), uint16_t(n.Flags("options", 0)),
                                             inner ? BuildRezObject(*inner) : nullptr);
        });
        RegisterRezBuilder("TBadStore", [](TRezNode&) -> std::unique_ptr<TStreamable> { return std::make_unique<TBadStore>(); });
        RegisterRezBuilder("TWriteOnly", [](TRezNode&) -> std::unique_ptr<TStreamable> { return std::make_unique<TWriteOnly>(); });
        RegisterRezBuilder("TNotStreamed", [](TRezNode&) -> std::unique_ptr<TStreamable> { return std::make_unique<TNotStreamed>(); });
        return true;
    }();
    (void)registered;
}

class RezCompilerTest : public ::testing::Test {
protected:
    // Runs before each test of this fixture and of those derived from it, so a test can run alone.
    void SetUp() override { Register(); }
};

TEST_F(RezCompilerTest, StringListsCollectionsAndAddedTypesComeBackFromTheFile)
{
    // Covers a tuple list, sorted collections, a collection with a nil item, flags joined with '|'
    // and an object inside a field. Fields may be parted by commas or by line breaks.
    const std::string text = R"(
Hints = TStringList { strings = [(1001, "Conferma"), (65535, "Città")] }
Squadre = TStringCollection { items = ["ROMA", "INTER", "MILAN"], limit = 150, delta = 5 }
Lunghe = TStrCollection { items = ["x", "x"], duplicates = true }
Oggetti = TCollection { items = [TSample { bounds = (1, 2, 3, 4), title = "a" }, nil] }
Finestra = TSample {
    bounds = (0, 0, 50, 12), title = "Prova", options = ofSample | ofOther | 0x0800
    inner = TStringCollection { items = ["b", "a"] }
}
)";
    TResourceFile rez(std::make_unique<TMemoryStream>());
    CompileRezText(text, "prova.rez", rez);
    ASSERT_EQ(rez.Status(), stOk);
    EXPECT_EQ(rez.Count(), 5);

    auto hints = rez.GetAs<TStringList>("Hints");
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->Get(1001), "Conferma");
    // 65535 is the highest key allowed; the text is compared in code page 437, to which the
    // compiler converted it.
    EXPECT_EQ(hints->Get(65535), "Città"_cp);

    auto teams = rez.GetAs<TStringCollection>("Squadre");
    ASSERT_NE(teams, nullptr);
    ASSERT_EQ(teams->Count(), 3);
    // Sorted on building: ROMA, INTER, MILAN becomes INTER, MILAN, ROMA.
    EXPECT_EQ(teams->Str(0), "INTER");
    EXPECT_EQ(teams->Limit(), 150);
    EXPECT_EQ(teams->Delta, 5);

    auto longOnes = rez.GetAs<TStrCollection>("Lunghe");
    ASSERT_NE(longOnes, nullptr);
    // Both equal texts are kept because the source sets duplicates; without it a repeated text is
    // an error, as the error cases show.
    EXPECT_EQ(longOnes->Count(), 2);
    EXPECT_TRUE(longOnes->Duplicates);

    auto objects = rez.GetAs<TCollection>("Oggetti");
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->Count(), 2);
    // The cast is unchecked and relies on the source, whose first item is a TSample.
    EXPECT_EQ(static_cast<TSample*>(objects->At(0))->Bounds, TRect(1, 2, 3, 4));
    EXPECT_EQ(objects->At(1), nullptr);

    auto window = rez.GetAs<TSample>("Finestra");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title, "Prova");
    // 0x0100 from ofSample, 0x0001 from ofOther and the literal 0x0800 add up to 0x0901.
    EXPECT_EQ(window->Options, 0x0901);
    auto* inner = dynamic_cast<TStringCollection*>(window->Inner.get());
    ASSERT_NE(inner, nullptr);
    // The nested list was written as "b", "a", so "a" in front shows that it went through the same
    // sorting builder.
    EXPECT_EQ(inner->Str(0), "a");
}

TEST_F(RezCompilerTest, BuildErrorsNameTheLineOfTheField)
{
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"A = TNessuno {}", 1, "no builder for the type TNessuno"},
        {"A = TStringList {\n strings = [(1, \"a\")]\n colour = 3\n}", 3, "unknown field 'colour' for TStringList"},
        {"A = TStringList {\n}", 1, "TStringList needs the field 'strings'"},
        {"A = TStringList { strings = [\n (1, \"a\"),\n (1, \"b\")\n] }", 3, "the key 1 is given twice"},
        {"A = TStringList { strings = [\n (70000, \"a\")\n] }", 2, "the number 70000 is outside 0..65535"},
        {"A = TStringList { strings = [\n (1, \"a\", 2)\n] }", 2, "expected a tuple of 2, found one of 3"},
        {"A = TStringList { strings = [\n (\"a\", 1)\n] }", 2, "expected a number, found a text"},
        {"A = TSample {\n bounds = (1, 2, 3)\n title = \"a\"\n}", 2, "expected a rectangle"},
        {"A = TSample {\n bounds = (5, 5, 1, 1)\n title = \"a\"\n}", 2, "the wrong way round"},
        {"A = TSample {\n bounds = (1, 2, 3, 4)\n title = \"abcdefghijklmnopqrstu\"\n}", 3,
         "the text has 21 characters, at most 20 fit"},
        {"A = TSample {\n bounds = (1, 2, 3, 4), title = \"a\"\n options = ofSample | ofNessuno\n}", 3,
         "unknown name 'ofNessuno'"},
        {"A = TSample {\n bounds = (1, 2, 3, 4), title = \"a\"\n inner = TStringList {\n  strings = 5 }\n}", 4,
         "expected a list, found a number"},
        {"A = TStringCollection {\n items = [\"a\",\n \"a\"]\n}", 3, "a text given twice"},
        {"A = TStringCollection {\n items = [\"a\", \"b\"]\n limit = 1\n}", 1, "a limit below the number of items"},
        {"A = TStringCollection {\n duplicates = 2\n}", 2, "the number 2 is outside 0..1"},
        {"A = TNotStreamed {}", 1, "the type TNotStreamed is not registered for streams"},
    };
    for (const Case& c : cases) {
        // A new file for each case, since they all define the key A.
        TResourceFile rez(std::make_unique<TMemoryStream>());
        try {
            // Throws at the first fault, unlike CompileResources, which collects faults; hence
            // each text carries a single one.
            CompileRezText(c.text, "dialoghi.rez", rez);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const TRezError& e) {
            EXPECT_EQ(e.Pos.line, c.line) << c.text;
            EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
        }
    }
}

TEST_F(RezCompilerTest, RegisteringABuilderOrASymbolTwiceIsAFaultOfTheCompiler)
{
    // Never called: the registration is refused before the builder could be used.
    auto none = [](TRezNode&) -> std::unique_ptr<TStreamable> { return nullptr; };
    EXPECT_THROW(RegisterRezBuilder("TStringList", none), std::logic_error);
    // Repeating a symbol with the same value is accepted; just a different value for a known name
    // is refused. Builders get no such allowance.
    EXPECT_NO_THROW(RegisterRezSymbol("ofSample", 0x0100));
    EXPECT_THROW(RegisterRezSymbol("ofSample", 0x0200), std::logic_error);
    EXPECT_TRUE(HasRezBuilder("TSample"));
}

// --- the whole compile

class RezCompileJobTest : public RezCompilerTest {
protected:
    // Writes the sources, fills the job and compiles. It sets sources, output and required keys
    // anew but leaves helpContexts alone, so a test that wants that list sets it before the call.
    bool Compile(const std::vector<std::pair<std::string, std::string>>& sources, const std::string& required)
    {
        job.sources.clear();
        for (const auto& [name, text] : sources) {
            WriteFileBytes(dir / name, text);
            job.sources.push_back(dir / name);
        }
        job.output = dir / "VELMAR.REZ";
        job.requiredKeys.clear();
        // With an empty text the job has no key list, and no key is demanded.
        if (!required.empty()) {
            WriteFileBytes(dir / "required_keys.txt", required);
            job.requiredKeys = {dir / "required_keys.txt"};
        }
        diagnostics.str("");
        return CompileResources(job, diagnostics);
    }
    TScratchDir dir;
    TRezCompileJob job;
    std::ostringstream diagnostics;
};

TEST_F(RezCompileJobTest, WritesTheFileWhenEveryRequiredKeyIsThere)
{
    // Blanks around a required key, comments and empty lines are accepted in the list. Niente is
    // not in it and is written all the same, which makes three objects.
    ASSERT_TRUE(Compile({{"hints.rez", "Hints = TStringList { strings = [(1, \"a\")] }"},
                         {"menu.rez", "MenuBarPrinc = TWriteOnly {}\nNiente = TStringCollection {}"}},
                        "# keys\nHints\n  MenuBarPrinc  \n\n"))
        << diagnostics.str();
    TResourceFile rez(std::make_unique<TBufStream>(dir / "VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    EXPECT_EQ(rez.Count(), 3);
    EXPECT_NE(rez.GetAs<TStringList>("Hints"), nullptr);
    EXPECT_EQ(rez.Get("MenuBarPrinc"), nullptr);  // the compiler writes what it cannot read
    // The failed Get leaves its error on the stream, which is why Hints is read before it.
    EXPECT_EQ(rez.Stream().Status, stGetError);
}

TEST_F(RezCompileJobTest, EveryFaultIsReportedAndNothingIsWritten)
{
    // Known content, to show at the end that a failing compile leaves the existing output alone.
    WriteFileBytes(dir / "VELMAR.REZ", "the previous build");
    // The four faults are the bad value in a.rez, the second Hints in b.rez, the absent type name
    // in c.rez and the required DgInfo that nobody defines. TBadStore in d.rez is not among them,
    // as reading back is checked only when nothing else failed.
    EXPECT_FALSE(Compile({{"a.rez", "Hints = TStringList { strings = [] }\nDgX = TStringList {\n strings = 3 }"},
                          {"b.rez", "\nHints = TStringList { strings = [] }"},
                          {"c.rez", "Dg = \n"},
                          {"d.rez", "Bad = TBadStore {}"}},
                         "Hints\nDgInfo\n"));
    const std::string out = diagnostics.str();
    EXPECT_NE(out.find(dir / "a.rez:3: error: expected a list, found a number"), std::string::npos) << out;
    EXPECT_NE(out.find(dir / "b.rez:2: error: the key \"Hints\" is already defined at " + dir / "a.rez:1"), std::string::npos) << out;
    EXPECT_NE(out.find(dir / "c.rez:2: error: expected the type name"), std::string::npos) << out;
    EXPECT_NE(out.find(dir / "required_keys.txt:2: error: the key \"DgInfo\" is not defined by any resource source"),
              std::string::npos) << out;
    EXPECT_NE(out.find("4 errors"), std::string::npos) << out;
    EXPECT_EQ(ReadFileBytes(dir / "VELMAR.REZ"), "the previous build");

    // The Load that disagrees with its Store is caught once the other faults are gone.
    EXPECT_FALSE(Compile({{"d.rez", "Bad = TBadStore {}"}}, ""));
    EXPECT_NE(diagnostics.str().find(dir / "d.rez:1: error: the object of \"Bad\" does not read back"), std::string::npos)
        << diagnostics.str();

    // A source without any resource is no fault when no key is required.
    EXPECT_TRUE(Compile({{"e.rez", ""}}, ""));
    // The job is still the one that just compiled, so the added path, which was never written, is
    // what makes it fail.
    job.sources.push_back(dir / "mancante.rez");
    EXPECT_FALSE(CompileResources(job, diagnostics));
    EXPECT_NE(diagnostics.str().find("mancante.rez: error: cannot read the file"), std::string::npos);
}

// The help contexts of the views, through the groups, and of the menu items, through the submenus, are
// listed once each, with the first key that names them, for the help compiler's check.
TEST_F(RezCompileJobTest, TheHelpContextsOfTheResourcesAreListed)
{
    job.helpContexts = dir / "contesti.txt";
    // 1030 is used by both the dialog and a menu item; a.rez comes first, so it is listed under
    // DgUno. The static text and the menu line give no helpCtx and add nothing to the list.
    ASSERT_TRUE(Compile({{"a.rez", "DgUno = TDialog { bounds = (0, 0, 40, 10), title = \"Uno\", helpCtx = 1030\n"
                                   "  views = [TButton { bounds = (2, 2, 12, 4), title = \"O~K~\", command = 10, helpCtx = 1001 },\n"
                                   "           TStaticText { bounds = (2, 5, 30, 6), text = \"testo\" }] }\n"},
                         {"b.rez", "MenuBarPrinc = TMenuBar { bounds = (0, 0, 80, 1), items = [\n"
                                   "  SubMenu { name = \"~A~\", helpCtx = 29001, items = [\n"
                                   "    Item { name = \"~B~\", command = 300, helpCtx = 30300 }, Line {},\n"
                                   "    Item { name = \"~C~\", command = 301, helpCtx = 1030 }] }] }\n"}},
                        ""))
        << diagnostics.str();
    // Compares the whole file: contexts ascend whatever their order in the sources, and the
    // heading uses the '#' comments that the help compiler skips in its required lists.
    EXPECT_EQ(ReadFileBytes(dir / "contesti.txt"),
              "# The help contexts of the resource file, each with the first key that names it (written by\n"
              "# the resource compiler).\n"
              "1001  # DgUno\n1030  # DgUno\n29001  # MenuBarPrinc\n30300  # MenuBarPrinc\n");
}

}  // namespace
