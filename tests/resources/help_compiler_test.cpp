// The help compiler: the source form, its errors with their lines, the checks across sources and
// against the required contexts, and the file it writes.
#include <gtest/gtest.h>

#include <sstream>

#include "resources/help_compiler/help_compiler.h"
#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/help_file.h"

namespace {

// Drives the help compiler at three depths. ParseHelpSource turns one text into topics and appends
// its faults to a list; BuildHelpTopics takes the topics of several sources, resolves names to
// contexts and adds faults to the same kind of list; CompileHelp does the whole job from files on
// disk and prints the faults to a stream. The first tests stay in memory, while the fixture's
// tests write sources into a scratch directory and read the resulting help file back through
// THelpFile.
std::vector<THelpSourceTopic> Parse(const std::string& text, std::vector<THelpDiagnostic>& errors)
{
    return ParseHelpSource(text, "prova.hlp.txt", errors);
}

TEST(HelpSource, TopicsParagraphsFixedLinesAndReferences)
{
    const std::string text =
        "# commento\n"
        ".topic 5 Desktop\n"
        "Il desktop\n"
        "\n"
        "Il desktop è lo sfondo,\n"
        "   vedi {l'aiuto:4} e {come usarlo:ComeUsare}.\r\n"
        "|  F1\tAiuto {{graffe}}\n"
        "|\n"
        "|  Alt-X  Esci\n"
        "Dopo la tabella.\n"
        "# un commento non chiude il paragrafo\n"
        "Seguito.\n"
        "\n"
        "\n"
        ".topic 1801-1803,1894 ComeUsare\n"
        "Testo {a:b:Desktop}\n";
    std::vector<THelpDiagnostic> errors;
    std::vector<THelpSourceTopic> topics = Parse(text, errors);
    // The streamed part is evaluated only when the assertion fails, that is when errors[0] exists.
    ASSERT_TRUE(errors.empty()) << errors[0].Text();
    ASSERT_EQ(topics.size(), 2u);

    const THelpSourceTopic& desk = topics[0];
    EXPECT_EQ(desk.contexts, (std::vector<uint16_t>{5}));
    EXPECT_EQ(desk.name, "Desktop");
    EXPECT_EQ(desk.pos.line, 2);
    // Four paragraphs from two kinds of break: the blank line ends the first, and the changes from
    // plain lines to '|' lines and back split off the other two without any blank line.
    ASSERT_EQ(desk.paragraphs.size(), 4u);
    EXPECT_EQ(desk.paragraphs[0].text, "Il desktop");
    // Source lines are joined by one blank: the three leading blanks and the '\r' are gone, and a
    // reference leaves just its visible text. The literal is converted because topics hold code
    // page 437, not UTF-8.
    EXPECT_EQ(desk.paragraphs[1].text, "Il desktop è lo sfondo, vedi l'aiuto e come usarlo."_cp);
    EXPECT_TRUE(desk.paragraphs[1].wrap);
    ASSERT_EQ(desk.paragraphs[1].refs.size(), 2u);
    // Offsets count characters of the converted text: "Il desktop è lo sfondo, vedi " is 29 long
    // with 'è' as one byte. Counted in UTF-8 it would be 30.
    EXPECT_EQ(desk.paragraphs[1].refs[0].offset, 29);
    EXPECT_EQ(desk.paragraphs[1].refs[0].length, 7);
    EXPECT_EQ(desk.paragraphs[1].refs[0].target, "4");
    EXPECT_EQ(desk.paragraphs[1].refs[0].pos.line, 6);
    EXPECT_EQ(desk.paragraphs[1].refs[1].offset, 39);
    EXPECT_EQ(desk.paragraphs[1].refs[1].target, "ComeUsare");
    // Fixed lines keep their blanks and line breaks. The tab after the four characters "  F1"
    // becomes four blanks, a doubled brace gives a single one, and a lone '|' gives an empty line.
    EXPECT_EQ(desk.paragraphs[2].text, "  F1    Aiuto {graffe}\n\n  Alt-X  Esci");
    EXPECT_FALSE(desk.paragraphs[2].wrap);
    EXPECT_EQ(desk.paragraphs[3].text, "Dopo la tabella. Seguito.");

    const THelpSourceTopic& how = topics[1];
    // The range 1801-1803 is spread into its three contexts, followed by the single 1894.
    EXPECT_EQ(how.contexts, (std::vector<uint16_t>{1801, 1802, 1803, 1894}));
    ASSERT_EQ(how.paragraphs.size(), 1u);
    // the target follows the last ':'
    EXPECT_EQ(how.paragraphs[0].text, "Testo a:b");
    EXPECT_EQ(how.paragraphs[0].refs[0].target, "Desktop");
}

TEST(HelpSource, ErrorsNameTheirLineAndParsingGoesOn)
{
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"Testo\n.topic 1\nx", 1, "text before the first .topic"},
        {".topic 1\nx\n.topci 2\n", 3, "unknown directive '.topci'"},
        {".topic\nx", 1, ".topic needs the topic's help context"},
        {".topic 70000\nx", 1, "expected a help context (0..65535) or a range of them, found '70000'"},
        {".topic 5x\nx", 1, "found '5x'"},
        {".topic 9-3\nx", 1, "the range 9-3 runs backwards"},
        {".topic 3,3\nx", 1, "the help context 3 is given twice for this topic"},
        {".topic 3,\nx", 1, "expected a help context after the last ','"},
        {".topic 3 9Nome\nx", 1, "'9Nome' is not a topic name"},
        {".topic 3 Nome altro\nx", 1, "unexpected 'altro' after the topic's name"},
        {".topic 3\n\n\n.topic 4\nx", 1, "the topic has no text"},
        {".topic 3\nuno\ndue {tre:4\n", 3, "the cross reference is not closed on its line"},
        {".topic 3\nuno } due\n", 2, "a '}' without its '{'"},
        {".topic 3\n{senza obiettivo}\n", 2, "a cross reference is written {text:target}, found {senza obiettivo}"},
        {".topic 3\n{:4}\n", 2, "the cross reference to '4' has no text"},
        {".topic 3\n{a {b:4}:5}\n", 2, "a cross reference inside another"},
        {".topic 3\n{testo:due parole}\n", 2, "the target 'due parole' of a cross reference is neither"},
        {".topic 3\n{testo:99999}\n", 2, "the target '99999' of a cross reference is neither"},
        {".topic 3\nx\n|Prezzo 5 €\n", 3, "the character U+20AC is not in code page 437"},
        {".topic 3\nx\nbad \xC3(\n", 3, "the line is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<THelpDiagnostic> errors;
        Parse(c.text, errors);
        ASSERT_FALSE(errors.empty()) << "no error for: " << c.text;
        EXPECT_EQ(errors[0].pos.line, c.line) << c.text;
        EXPECT_EQ(errors[0].pos.file, "prova.hlp.txt");
        // A substring is searched, so a row may quote just the telling part, such as "found '5x'".
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }

    // Every fault of a source is reported, not only the first.
    std::vector<THelpDiagnostic> errors;
    std::vector<THelpSourceTopic> topics = Parse(".topic 1\n{a\n.topic 2 3x\ny\n.topic 4\n", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].Text(), "prova.hlp.txt:2: error: the cross reference is not closed on its line");
    EXPECT_EQ(errors[1].pos.line, 3);
    EXPECT_EQ(errors[2].pos.line, 5);
    EXPECT_EQ(topics.size(), 3u);
}

TEST(HelpSource, BuildingChecksContextsNamesAndReferencesAcrossSources)
{
    std::vector<THelpDiagnostic> errors;
    std::vector<THelpSourceTopic> all = ParseHelpSource(".topic 5 Desktop\nVedi {aiuto:4}.\n", "a.hlp.txt", errors);
    for (THelpSourceTopic& t : ParseHelpSource("\n.topic 4,6 Aiuto\n{torna:Desktop}\n", "b.hlp.txt", errors)) all.push_back(t);
    ASSERT_TRUE(errors.empty());
    std::vector<THelpBuiltTopic> built = BuildHelpTopics(all, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].Text();
    ASSERT_EQ(built.size(), 2u);
    // The fields are target context, offset and length: "Vedi " is 5 characters and "aiuto" is 5
    // more.
    EXPECT_EQ(built[0].topic.CrossRefs()[0], (TCrossRef{4, 5, 5}));
    EXPECT_EQ(built[1].contexts, (std::vector<uint16_t>{4, 6}));
    // The name Desktop, defined in the other source, has become its context 5.
    EXPECT_EQ(built[1].topic.CrossRefs()[0], (TCrossRef{5, 0, 5}));

    // Adds a topic that clashes on context 6 and on the name Desktop and has two dead references.
    // {z:7} leads to the topic itself, which is allowed, so four faults are expected and not five.
    for (THelpSourceTopic& t : ParseHelpSource(".topic 7,6 Desktop\n{x:8} {y:Nessuno} {z:7}\n", "c.hlp.txt", errors)) {
        all.push_back(t);
    }
    BuildHelpTopics(all, errors);
    std::vector<std::string> texts;
    for (const THelpDiagnostic& e : errors) texts.push_back(e.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "c.hlp.txt:1: error: the help context 6 already has a topic at b.hlp.txt:2",
                         "c.hlp.txt:1: error: the name 'Desktop' is already given to the topic at a.hlp.txt:1",
                         "c.hlp.txt:2: error: the cross reference leads to the help context 8, which has no topic",
                         "c.hlp.txt:2: error: the cross reference leads to 'Nessuno', but no topic has that name",
                     }));
}

// --- the whole compile

class HelpCompileTest : public ::testing::Test {
protected:
    // Sets sources, output and required lists afresh, so a test may call it repeatedly. The job
    // stays filled afterwards, which lets a test alter one field and call CompileHelp directly. An
    // empty text for the required contexts means no list at all.
    bool Compile(const std::vector<std::pair<std::string, std::string>>& sources, const std::string& required)
    {
        job.sources.clear();
        for (const auto& [name, text] : sources) {
            WriteFileBytes(dir / name, text);
            job.sources.push_back(dir / name);
        }
        job.output = dir / "VELMAR.HLP";
        job.requiredContexts.clear();
        if (!required.empty()) {
            WriteFileBytes(dir / "required_help.txt", required);
            job.requiredContexts = {dir / "required_help.txt"};
        }
        diagnostics.str("");
        return CompileHelp(job, diagnostics);
    }
    std::string Out() const { return diagnostics.str(); }
    TScratchDir dir;
    THelpCompileJob job;
    std::ostringstream diagnostics;
};

TEST_F(HelpCompileTest, WritesAFileThatTheProgramReads)
{
    // The required list also shows its accepted form: whole-line and trailing comments,
    // indentation and blank lines.
    ASSERT_TRUE(Compile({{"a.hlp.txt", ".topic 5 Desktop\nIl desktop\n\nVedi {l'aiuto:Aiuto}.\n"},
                         {"b.hlp.txt", ".topic 4,1001 Aiuto\nLa finestra di aiuto\n|  F1  aiuto\n"}},
                        "# contesti\n5\n  4   # la finestra\n\n1001\n"))
        << Out();
    EXPECT_EQ(Out(), "");
    THelpFile file(std::make_unique<TBufStream>(dir / "VELMAR.HLP", stOpenRead, 1024));
    ASSERT_EQ(file.Status(), stOk);
    // The index comes back in ascending order although the source with context 5 was given first.
    EXPECT_EQ(file.Index().Contexts(), (std::vector<uint16_t>{4, 5, 1001}));
    std::unique_ptr<THelpTopic> desk = file.GetTopic(5);
    EXPECT_EQ(desk->GetLine(0, 40), "Il desktop");
    EXPECT_EQ(desk->GetLine(2, 40), "Vedi l'aiuto.");
    ASSERT_EQ(desk->NumCrossRefs(), 1);
    // The offset runs over the whole topic: 10 characters of "Il desktop" plus 5 of "Vedi ". The
    // blank line shown between the paragraphs adds nothing to it.
    EXPECT_EQ(desk->CrossRefs()[0], (TCrossRef{4, 10 + 5, 7}));
    std::unique_ptr<THelpTopic> help = file.GetTopic(1001);
    EXPECT_EQ(help->GetLine(2, 40), "  F1  aiuto");
    // Contexts 4 and 1001 were given to one topic, so both must yield equal content.
    EXPECT_TRUE(*help == *file.GetTopic(4));
}

TEST_F(HelpCompileTest, EveryFaultIsReportedWithItsPlaceAndNothingIsWritten)
{
    // Stands in for an earlier output, so that the check further down can tell an untouched file
    // from a rewritten one.
    WriteFileBytes(dir / "VELMAR.HLP", "the previous build");
    // Five faults over three files. Context 6 has a topic but is not in the required list, and
    // that is no fault: the check runs from the list to the topics.
    EXPECT_FALSE(Compile({{"a.hlp.txt", ".topic 5\nIl desktop, vedi {aiuto:4}.\n"},
                          {"b.hlp.txt", "\n.topic 5\ndoppio\n.topic 6\n{x:Niente}\n"}},
                         "5\n7\nquattro\n"));
    const std::string out = Out();
    for (const std::string& expected : {
             dir / "a.hlp.txt:2: error: the cross reference leads to the help context 4, which has no topic",
             dir / "b.hlp.txt:2: error: the help context 5 already has a topic at " + dir / "a.hlp.txt:1",
             dir / "b.hlp.txt:5: error: the cross reference leads to 'Niente', but no topic has that name",
             dir / "required_help.txt:2: error: the help context 7 has no topic in the help sources",
             dir / "required_help.txt:3: error: expected one help context (0..65535) on the line, found 'quattro'",
             "5 errors, " + dir / "VELMAR.HLP not written",
         }) {
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin:\n" << out;
    }
    EXPECT_EQ(ReadFileBytes(dir / "VELMAR.HLP"), "the previous build");

    // Uses the job left by Compile with one more source that was never written. The stream still
    // holds the earlier output, which does not matter to a search for this file's name.
    job.sources.push_back(dir / "mancante.hlp.txt");
    EXPECT_FALSE(CompileHelp(job, diagnostics));
    EXPECT_NE(diagnostics.str().find("mancante.hlp.txt: error: cannot read the file"), std::string::npos);
    // Resets the job to one that compiles, so that the unreadable list is the sole cause of the
    // next failure.
    ASSERT_TRUE(Compile({{"a.hlp.txt", ".topic 5\nx\n"}}, "5\n")) << Out();
    job.requiredContexts = {dir / "mancante.txt"};
    diagnostics.str("");
    EXPECT_FALSE(CompileHelp(job, diagnostics));
    EXPECT_NE(diagnostics.str().find("mancante.txt: error: cannot read the file"), std::string::npos);
}

// The contexts the code names and those the resource compiler lists are two lists: a context missing
// from either fails the build, reported in the list that names it.
TEST_F(HelpCompileTest, EveryListOfRequiredContextsIsChecked)
{
    WriteFileBytes(dir / "resources.txt", "5  # MenuBarPrinc\n31000  # DgInfo\n");
    ASSERT_TRUE(Compile({{"a.hlp.txt", ".topic 5,31000\nx\n"}}, "5\n")) << Out();
    // Added after Compile, since Compile replaces the lists with its own single one.
    job.requiredContexts.push_back(dir / "resources.txt");
    diagnostics.str("");
    EXPECT_TRUE(CompileHelp(job, diagnostics)) << Out();
    WriteFileBytes(dir / "resources.txt", "5  # MenuBarPrinc\n31000  # DgInfo\n30004  # MenuBarPrinc\n");
    diagnostics.str("");
    EXPECT_FALSE(CompileHelp(job, diagnostics));
    EXPECT_NE(Out().find(dir / "resources.txt:3: error: the help context 30004 has no topic"), std::string::npos)
        << Out();
}

}  // namespace
