// Help topics: the layout at several widths, where the cross references fall, and the stream form
// with its damaged variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/help_file.h"
#include "tv/memory_stream.h"

namespace {

std::vector<std::string> Lines(const THelpTopic& t, int width)
{
    std::vector<std::string> lines;
    for (int i = 0; i < t.NumLines(width); ++i) lines.push_back(t.GetLine(i, width));
    return lines;
}

using TLines = std::vector<std::string>;

TEST(HelpTopics, RunningTextWrapsAtBlanksToEveryWidth)
{
    THelpTopic t = THelpTopic::FromText("Il desktop e' lo sfondo   del programma");
    struct Case {
        int width;
        TLines lines;
    };
    const Case cases[] = {
        {80, {"Il desktop e' lo sfondo   del programma"}},
        {39, {"Il desktop e' lo sfondo   del programma"}},
        {38, {"Il desktop e' lo sfondo   del", "programma"}},
        {16, {"Il desktop e' lo", "sfondo   del", "programma"}},
        {10, {"Il desktop", "e' lo", "sfondo", "del", "programma"}},
        // a word wider than the line is cut
        {6, {"Il", "deskto", "p e'", "lo", "sfondo", "del", "progra", "mma"}},
        {0, {"I", "l", "d", "e", "s", "k", "t", "o", "p", "e", "'", "l", "o", "s", "f", "o", "n", "d", "o", "d", "e", "l",
             "p", "r", "o", "g", "r", "a", "m", "m", "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(t, c.width), c.lines) << "width " << c.width;
        EXPECT_EQ(t.NumLines(c.width), int(c.lines.size()));
    }
    // Every line's offset points at its text in the topic's text.
    const std::string& text = t.Paragraphs()[0].Text;
    for (const THelpLine& l : t.Layout(10)) EXPECT_EQ(text.substr(size_t(l.Offset), l.Text.size()), l.Text);
    EXPECT_EQ(t.GetLine(5, 10), "");
    EXPECT_EQ(t.GetLine(-1, 10), "");
}

TEST(HelpTopics, FixedParagraphsKeepTheirLinesAndParagraphsStandApart)
{
    THelpTopic t;
    t.AddParagraph("Tasti", true);
    t.AddParagraph("  F1     aiuto\n  Alt-X  esce dal programma\n", false);
    t.AddParagraph("Prima riga\nseconda riga del paragrafo", true);
    EXPECT_EQ(Lines(t, 12), (TLines{"Tasti", "", "  F1     aiuto", "  Alt-X  esce dal programma", "", "",
                                    "Prima riga", "seconda riga", "del", "paragrafo"}));
    EXPECT_EQ(t.MaxLineLength(12), 27);
    EXPECT_EQ(t.Layout(12)[1].Offset, -1);
    EXPECT_EQ(t.Layout(12)[2].Offset, 5);
    EXPECT_EQ(t.TextLength(), 5 + 43 + 37);
}

TEST(HelpTopics, CrossReferencesStayWholeUnlessWiderThanTheLine)
{
    // "aa bb cc dd" with the reference "bb cc"
    THelpTopic t;
    t.AddParagraph("aa bb cc dd", true, {{77, 3, 5}});
    struct Case {
        int width;
        TLines lines;
        TPoint loc;
    };
    const Case cases[] = {
        {11, {"aa bb cc dd"}, {3, 0}},
        {8, {"aa bb cc", "dd"}, {3, 0}},
        {7, {"aa", "bb cc", "dd"}, {0, 1}},
        {5, {"aa", "bb cc", "dd"}, {0, 1}},
        // wider than the line: it breaks inside, and both parts are the reference
        {4, {"aa", "bb", "cc", "dd"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Lines(t, c.width), c.lines);
        TPoint loc;
        int length = 0;
        uint16_t ref = 0;
        ASSERT_TRUE(t.GetCrossRef(0, c.width, loc, length, ref));
        EXPECT_EQ(loc, c.loc);
        EXPECT_EQ(length, 5);
        EXPECT_EQ(ref, 77);
    }
    EXPECT_EQ(t.CrossRefAt({0, 2}, 4), 0);
    EXPECT_EQ(t.CrossRefAt({1, 1}, 4), 0);
    EXPECT_EQ(t.CrossRefAt({0, 3}, 4), -1);
    EXPECT_EQ(t.CrossRefAt({2, 1}, 4), -1);  // beyond the line's text
    EXPECT_EQ(t.CrossRefAt({0, 9}, 4), -1);
    TPoint loc;
    int length;
    uint16_t ref;
    EXPECT_FALSE(t.GetCrossRef(1, 4, loc, length, ref));
    EXPECT_FALSE(t.GetCrossRef(-1, 4, loc, length, ref));
}

TEST(HelpTopics, ReferencesOfLaterParagraphsCountFromTheTopicsStart)
{
    THelpTopic t;
    t.AddParagraph("Vedi uno", true, {{1, 5, 3}});
    t.AddParagraph("| due | tre |", false, {{2, 2, 3}, {3, 8, 3}});
    ASSERT_EQ(t.NumCrossRefs(), 3);
    EXPECT_EQ(t.CrossRefs()[1], (TCrossRef{2, 10, 3}));
    TPoint loc;
    int length;
    uint16_t ref;
    ASSERT_TRUE(t.GetCrossRef(2, 40, loc, length, ref));
    EXPECT_EQ(loc, (TPoint{8, 2}));
    EXPECT_EQ(ref, 3);
    EXPECT_EQ(t.CrossRefAt({9, 2}, 40), 2);
    // a reference outside its paragraph, or before the one already there, is a fault of the caller
    EXPECT_THROW(t.AddParagraph("abc", true, {{4, 2, 2}}), std::invalid_argument);
    EXPECT_THROW(t.AddParagraph("abc", true, {{4, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(t.AddParagraph("abc", true, {{4, 0, 1}, {5, 2, 2}}), std::invalid_argument);
    EXPECT_EQ(t.NumCrossRefs(), 3);
    EXPECT_EQ(t.Paragraphs().size(), 2u);
}

TEST(HelpTopics, TheStreamFormReadsBackAndADamagedOneIsAnError)
{
    RegisterHelpFile();
    THelpTopic t;
    t.AddParagraph("Vedi {uno} e {due}", true, {{1, 5, 5}, {2, 13, 5}});
    t.AddParagraph("fisso\n  riga", false);
    TMemoryStream s;
    s.Put(&t);
    ASSERT_EQ(s.Status, stOk);
    const std::vector<uint8_t> good = s.Data();
    ASSERT_EQ(good[0] | good[1] << 8, 10000);

    TMemoryStream in(good);
    std::unique_ptr<THelpTopic> back = in.GetAs<THelpTopic>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(*back == t);
    EXPECT_EQ(back->TextLength(), t.TextLength());
    EXPECT_EQ(in.GetPos(), int32_t(good.size()));

    // type, count, (flags, length, 18 characters), (flags, length, 12 characters), count of references,
    // then each reference: context, offset, length
    const size_t refs = 2 + 2 + 3 + 18 + 3 + 12;
    ASSERT_EQ(good.size(), refs + 2 + 2 * 8);
    auto damaged = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        TMemoryStream d(bytes);
        std::unique_ptr<THelpTopic> topic = d.GetAs<THelpTopic>();
        EXPECT_EQ(topic, nullptr);
        return d.Status;
    };
    EXPECT_EQ(damaged([](auto& b) { b[2] = 0xFF; }), stReadError);               // more paragraphs than bytes
    EXPECT_EQ(damaged([](auto& b) { b[5] = 0xFF; }), stReadError);               // a text longer than the data
    EXPECT_EQ(damaged([&](auto& b) { b[refs] = 0x40; }), stReadError);           // more references than bytes
    EXPECT_EQ(damaged([&](auto& b) { b[refs + 4] = 0xF0; }), stReadError);       // a reference beyond the text
    EXPECT_EQ(damaged([&](auto& b) { b[refs + 4] = 0xFF; b[refs + 7] = 0xFF; }), stReadError);  // negative offset
    EXPECT_EQ(damaged([&](auto& b) { b[refs + 8] = 0; }), stReadError);          // an empty reference
    EXPECT_EQ(damaged([&](auto& b) { b[refs + 12] = 6; }), stReadError);         // overlapping the one before
    EXPECT_EQ(damaged([](auto& b) { b.resize(b.size() - 1); }), stReadError);    // cut short
}

}  // namespace
