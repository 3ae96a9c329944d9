// The steps every command shares on the draw archives: the first draw of a date, the proposal of the
// next draw, the numbering of a new one from its own date, the numbers a draw may hold, and the lines
// of the viewers and of the printout.
#include <gtest/gtest.h>

#include "archives/archive_viewers.h"
#include "archives/draw_archive.h"
#include "archives/draw_archive_commands.h"
#include "archives/draw_printing.h"
#include "tests/archives/archive_fixture.h"

namespace {

TEST(DrawArchive, SeekToTheFirstDrawOnOrAfterADate)
{
    for (TGame game : {TGame::Lotto, TGame::Enalotto}) {
        SCOPED_TRACE(game);
        const TArchive a = DrawArchive(game, {Draw(24, 6, 1998), Draw(1, 7, 1998), Draw(8, 7, 1998), Draw(3, 1, 1999)});
        struct Case {
            TDrawDate date;
            size_t index;
        };
        for (const Case& c : {Case{{1, 1, 1990}, 0}, Case{{24, 6, 1998}, 0}, Case{{28, 6, 1998}, 1},
                              Case{{1, 7, 1998}, 1}, Case{{2, 7, 1998}, 2}, Case{{31, 12, 1998}, 3},
                              Case{{4, 1, 1999}, 4}}) {
            SCOPED_TRACE(DialogDateText(c.date));
            EXPECT_EQ(SeekArchiveToDate(a, c.date), c.index);
        }
        EXPECT_EQ(SeekArchiveToDate(TArchive(game), {1, 1, 1900}), 0u);
        EXPECT_EQ(FindDrawByDate(a, {8, 7, 1998}), 2u);
        EXPECT_FALSE(FindDrawByDate(a, {9, 7, 1998}));
    }
}

TEST(DrawArchive, TheNextDrawAlternatesGapsOfThreeAndFourDays)
{
    struct Case {
        TDrawArchiveRecord last;
        TDrawDate date;
        uint16_t number, ofYear;
    };
    const Case cases[] = {
        {Draw(3, 1, 1998, 1000, 2), {7, 1, 1998}, 1001, 3},     // 1001 odd: four days
        {Draw(30, 12, 1998, 1000, 104), {3, 1, 1999}, 1001, 1},  // into a new year
        {Draw(27, 2, 1998, 1001, 20), {2, 3, 1998}, 1002, 21},   // three days over February
        {Draw(27, 2, 1996, 1001, 20), {1, 3, 1996}, 1002, 21},   // a leap year
        {Draw(29, 12, 2026, 5998, 150), {2, 1, 2027}, 5999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DialogDateText(DateOfDraw(c.last)));
        const std::optional<TProposedDraw> p = ProposeNextDraw(DrawArchive(TGame::Lotto, {c.last}));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Date, c.date);
        EXPECT_EQ(p->DrawNumber, c.number);
        EXPECT_EQ(p->DrawOfYear, c.ofYear);
    }
    EXPECT_FALSE(ProposeNextDraw(TArchive(TGame::Enalotto)));
}

TEST(DrawArchive, ANewDrawIsNumberedFromTheDateEntered)
{
    const TArchive a = DrawArchive(TGame::Enalotto, {Draw(30, 12, 1998, 300, 104)});
    // a later date of the same year goes on counting; one of the next year starts it again, even
    // past the proposal
    const TProposedDraw sameYear = NumberingOfNewDraw(a, {31, 12, 1998});
    EXPECT_EQ(sameYear.DrawNumber, 301);
    EXPECT_EQ(sameYear.DrawOfYear, 105);
    const TProposedDraw nextYear = NumberingOfNewDraw(a, {9, 1, 1999});
    EXPECT_EQ(nextYear.DrawNumber, 301);
    EXPECT_EQ(nextYear.DrawOfYear, 1);
    EXPECT_EQ(NumberingOfNewDraw(TArchive(TGame::Enalotto), {5, 1, 2026}).DrawNumber, 1);
    EXPECT_EQ(DrawNumberingText(1234, 56, 1998), "( 1234a - 56a del 1998 )");
}

TEST(DrawArchive, TheNumbersADrawMayHold)
{
    auto texts = [](std::initializer_list<const char*> t) { return std::vector<std::string>(t.begin(), t.end()); };
    const TDrawNumbersCheck good = CheckDrawNumbers(TGame::Enalotto, texts({"1", "15", "23", "45", "67", "89", "12"}));
    EXPECT_TRUE(good.Valid());
    EXPECT_EQ(good.Numbers[6], 12);
    EXPECT_EQ(CheckDrawNumbers(TGame::Enalotto, texts({"1", "15", "23", "45", "67", "89", "1"})).Message,
              "Errore di numeri ripetuti nella estrazione.");
    for (auto bad : {texts({"0", "15", "23", "45", "67", "89", "12"}), texts({"91", "15", "23", "45", "67", "89", "12"}),
                     texts({"", "15", "23", "45", "67", "89", "12"})}) {
        SCOPED_TRACE(bad[0]);
        EXPECT_FALSE(CheckDrawNumbers(TGame::Enalotto, bad).Valid());
    }
    std::vector<std::string> lotto(50);
    for (size_t i = 0; i < 50; ++i) lotto[i] = std::to_string(1 + i % 5 + (i / 5) * 3);
    EXPECT_TRUE(CheckDrawNumbers(TGame::Lotto, lotto).Valid());  // the same numbers on other wheels
    for (size_t i = 45; i < 50; ++i) lotto[i] = "";               // Venezia without a draw
    const TDrawNumbersCheck noVenezia = CheckDrawNumbers(TGame::Lotto, lotto);
    EXPECT_TRUE(noVenezia.Valid());
    EXPECT_EQ(noVenezia.Numbers[45], 0);
    lotto[46] = "7";  // a wheel half given
    EXPECT_FALSE(CheckDrawNumbers(TGame::Lotto, lotto).Valid());
    lotto[46] = "";
    lotto[3] = lotto[0];
    EXPECT_EQ(CheckDrawNumbers(TGame::Lotto, lotto).Message, "Errore di numeri ripetuti nella estrazione.");
}

TEST(DrawArchive, TheLinesOfTheViewers)
{
    const TDrawArchiveRecord e = Draw(3, 1, 1998, 1, 1, {1, 15, 23, 45, 67, 89, 12});
    EXPECT_EQ(EnalottoViewLine(e), " 3/ 1/1998 :    1 15 23 45 67 89   ( 12 )");
    EXPECT_EQ(EnalottoViewLine(e).size(), 41u);
    TDrawArchiveRecord l = Draw(5, 3, 1998);
    for (size_t i = 0; i < 5; ++i) l.Numbers[5 + i] = uint8_t(10 * i + 3);
    EXPECT_EQ(LottoWheelLine(l, 2), "        CAGLIARI  3 13 23 33 43 ");
    EXPECT_EQ(LottoWheelLine(l, 1), "        BARI      0  0  0  0  0 ");
    // padded to 25 characters (Totogol 39); the season as its two digits
    EXPECT_EQ(SeasonViewLine(TGame::Totocalcio, Season(2000, 7, {0x0709, 0x1092, 0x0064})), " 7-00 : 1X2.1X2.2X1.11-X ");
    EXPECT_EQ(SeasonViewLine(TGame::Totip, Season(1999, 12, {0x0FFF, 0, 0})), "12-99 : 11.11.11.11.11.11");
    EXPECT_EQ(SeasonViewLine(TGame::Totogol, Season(1998, 3, {0x0007, 0x0007, 0x0003})),
              " 3-98 :  1  2  3 16 17 18 31 32        ");
    EXPECT_EQ(SeasonViewLine(TGame::Totogol, Season(1998, 4, {0, 0, 0})), " 4-98 : -- -- -- -- -- -- -- --        ");
    EXPECT_EQ(TrisViewLine({12, {4, 15, 9}, 1, 1234}), "  12 :    4 15  9  GALOPPO   1.234.000");
    EXPECT_EQ(TrisViewLine({12, {4, 15, 9}, 0, 0}), "  12 :    4 15  9  TROTTO    0");
}

TEST(DrawPrintout, TheDrawsOfARangeUnderTheHeading)
{
    const TArchive e = DrawArchive(TGame::Enalotto, {Draw(1, 1, 1998, 1, 1, {1, 2, 3, 4, 5, 6, 7}),
                                                     Draw(3, 1, 1998, 2, 2, {1, 15, 23, 45, 67, 89, 12}),
                                                     Draw(6, 1, 1998, 3, 3, {8, 9, 10, 11, 12, 13, 14}),
                                                     Draw(9, 1, 1998, 4, 4, {8, 9, 10, 11, 12, 13, 15})});
    // from the first draw on or after the start to the first on or after the end, that one included
    const std::string bytes = DrawPrintoutBytes(e, {2, 1, 1998}, {4, 1, 1998}, "H");
    EXPECT_EQ(bytes, "H\r\n\x0E" "ESTRAZIONE DEL  3/ 1/1998 \x0E 1 \x0E" "15 \x0E" "23 \x0E" "45 \x0E" "67 \x0E" "89  ( VE: 12 )\r\n"
                     "\r\n\x0E" "ESTRAZIONE DEL  6/ 1/1998 \x0E 8 \x0E 9 \x0E" "10 \x0E" "11 \x0E" "12 \x0E" "13  ( VE: 14 )\r\n"
                     "\x0C");
    // a start after the last draw prints the heading and the form feed
    EXPECT_EQ(DrawPrintoutBytes(e, {1, 2, 1998}, {1, 3, 1998}, "H"), "H\x0C");

    TArchive lotto(TGame::Lotto);
    for (int d = 1; d <= 4; ++d) lotto.PutDraw(lotto.Count(), Draw(d, 1, 1999, d, d));
    const std::string l = DrawPrintoutBytes(lotto, {1, 1, 1999}, {31, 1, 1999}, "");
    // 25 lines a draw, a form feed after the third and one at the end
    EXPECT_EQ(std::count(l.begin(), l.end(), '\n'), 4 * 25);
    EXPECT_EQ(std::count(l.begin(), l.end(), '\x0C'), 2);
    EXPECT_EQ(std::count(l.begin(), l.begin() + long(l.find('\x0C')), '\n'), 3 * 25);
    const std::string three = DrawPrintoutBytes(lotto, {1, 1, 1999}, {3, 1, 1999}, "");
    EXPECT_EQ(std::count(three.begin(), three.end(), '\x0C'), 1);  // no empty page after the third

    const std::string heading = DrawPrintoutHeading({"BAR SPORT", "VIA ROMA 1", "TORINO"}, "0123");
    EXPECT_EQ(heading.substr(0, 4), "\x1BH\x1B" "E");
    EXPECT_NE(heading.find("BAR SPORT - RICEVITORIA N. 0123\r\nVIA ROMA 1\r\nTORINO\r\n"), std::string::npos);
    EXPECT_EQ(std::count(heading.begin(), heading.end(), '\xCD'), 2 * 79);
}

}  // namespace
