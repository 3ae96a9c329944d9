// The Tris slip fed lengthwise, a block of eleven lines a ticket: the dot-matrix variants, the Canon
// BJ and the HP printers against golden dumps, the label read down the edge of the blocks, the bet
// box of each kind, a horse's cell after the gap, and the HP's pitches.
#include <gtest/gtest.h>

#include <string>

#include "tests/slips/print_test_support.h"
#include "tests/slips/printer_stream_decoder.h"
#include "tests/slips/totip_tris_slip_test_support.h"

namespace {

struct TModelCase {
    int model;
    const char* name;
    TPrinterLanguage language;
};
const TModelCase Models[] = {
    {6, "vertical_lx", TPrinterLanguage::EscP9Pin},
    {7, "vertical_lq", TPrinterLanguage::EscP24Pin},
    {8, "vertical_bull", TPrinterLanguage::EscPBull},
    {9, "vertical_centronics", TPrinterLanguage::EscP9Pin},
    {1, "canon", TPrinterLanguage::EscP24Pin},
    {12, "hp_vertical", TPrinterLanguage::Pcl},
};

std::vector<uint8_t> ThreeTickets()
{
    return TrisFile({{1, 1, {{7}, {12}, {25}}}, {110, 6, {{1, 2}, {16, 20}, {10, 21, 30}}}, {70, 2, {{15, 16}, {5}, {29}}}});
}

class TrisVerticalTest : public ::testing::Test {
protected:
    TTotipTrisPrint tris;
};

TEST_F(TrisVerticalTest, EveryModelPrintsItsSlipsAndItsCalibrationPageAsTheGoldenDumpsHoldThem)
{
    for (const TModelCase& m : Models) {
        SCOPED_TRACE(m.name);
        for (uint16_t mode : {uint16_t(1), uint16_t(0)}) {
            TScriptedPrint print;
            TDriverRun run(TGame::Tris, m.model);
            run.Settings.ColumnsPerSlip = "2";
            run.Settings.PrintMode = mode;
            ASSERT_TRUE(run.Print(ThreeTickets()));
            const TDecodedPrint d = DecodePrinterStream(run.Bytes, m.language);
            EXPECT_TRUE(d.Unknown.empty());
            EXPECT_EQ(d.FormFeeds, mode == 1 ? 2 : 1);
            EXPECT_EQ(CompareWithGoldenDump(d, std::string("tris_") + m.name + (mode == 1 ? "_slips" : "_calibration")), "");
            EXPECT_EQ(print.unexpected, 0);
        }
    }
}

TEST_F(TrisVerticalTest, TheLabelReadsDownTheEdgeOfTheFirstTwoBlocks)
{
    for (int model : {1, 12}) {
        SCOPED_TRACE(model);
        TScriptedPrint print;
        TDriverRun run(TGame::Tris, model);
        run.Settings.ColumnsPerSlip = "3";
        run.Settings.FirstSlip = "1";
        ASSERT_TRUE(run.Print(ThreeTickets(), "ESEMPIO"));
        // ESEMPIO/1/1800 and eight blanks: the first block its characters 1..11, the second 12..22,
        // the third blanks
        const TDecodedPrint d = DecodePrinterStream(run.Bytes, model == 1 ? TPrinterLanguage::EscP24Pin : TPrinterLanguage::Pcl);
        std::string down;
        const std::string t = run.Text();
        for (size_t at = 0; (at = t.find("\r\n", at)) != std::string::npos; at += 2) {
            // the character just before each line end (the top feed's line end and the PCL pitch
            // change after some lines aside)
            size_t end = at;
            if (end >= 3 && t[end - 3] == '\x1B' && t[end - 2] == '3') continue;
            if (model == 12 && end >= 7 && t.compare(end - 6, 4, "\x1B&l2") == 0) end -= 6;
            down += t[end - 1];
        }
        EXPECT_EQ(down.substr(0, 33), "ESEMPIO/1/1800" + std::string(19, ' '));
        EXPECT_TRUE(d.Unknown.empty());
    }
}

TEST_F(TrisVerticalTest, TheBetBoxOfAVTicketAndAHorseAfterTheGap)
{
    const std::vector<uint8_t> file = TrisFile({{110, 1, {{}, {16}, {}}}});
    struct TCase {
        int model;
        std::string betLine;
        std::string horseLine;
    };
    const TCase cases[] = {
        // dot-matrix: the third box at the fifth character after the two blanks; horse 16 the sixth
        // cell of the second line of placing 2, after the gap of five graphic columns
        {6, std::string(10, ' ') + "  " + "    >\r\n",
         std::string(10, ' ') + "         " + std::string("\x1BK\x05\0\0\0\0\0\0", 9) + ">         \r\n"},
        // the Canon: the box text "  >    ", then three blanks and the label
        {1, std::string("\x1B$\x0A\0", 4) + "   >       P\r\n", std::string("\x1B$\x0A\0", 4) + "     >     /\r\n"},
        // the HP: four blanks then the block
        {12, "\x1B*p10X      \xDC" + std::string(15, ' ') + "P\r\n", "\x1B*p10X" + std::string(10, ' ') + "\xDC " +
                                                                           std::string(8, ' ') + "  " + "/\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.model);
        TScriptedPrint print;
        TDriverRun run(TGame::Tris, c.model);
        ASSERT_TRUE(run.Print(file));
        const std::string t = run.Text();
        EXPECT_NE(t.find(c.betLine), std::string::npos);
        EXPECT_NE(t.find(c.horseLine), std::string::npos);
    }
}

TEST_F(TrisVerticalTest, TheHPSetsItsLinePitchAndShortensItAfterEachPlacing)
{
    TScriptedPrint print;
    TDriverRun run(TGame::Tris, 12);
    run.Settings.RowPitch = "21";
    ASSERT_TRUE(run.Print(TrisFile({{1, 1, {{1}, {2}, {3}}}})));
    const std::string t = run.Text();
    EXPECT_EQ(t.substr(0, 36), "\x1B" "E\x1B(10U\x1B&k0S\x1B(s3T\x1B&l21C\x1B&k12H\x1B*p135Y");
    const std::string shorter = "\x1B&l20C\r\n\x1B&l21C";
    size_t steps = 0;
    for (size_t at = 0; (at = t.find(shorter, at)) != std::string::npos; at += shorter.size()) ++steps;
    EXPECT_EQ(steps, 3u);
    EXPECT_EQ(t.back(), '\x0C');
}

}  // namespace
