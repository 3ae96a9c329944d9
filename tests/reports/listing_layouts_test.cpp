// The listing's nine layouts against texts written by hand: the heading, the blocks of every game,
// condensed and plain files, scrambled files, a slip range, the pages and the closing bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slips/print_services.h"
#include "tests/reports/listing_test_support.h"
#include "tests/slips/print_test_support.h"

using namespace listing_tests;

namespace {

// Lists column files built in memory and compares the printer's bytes with text written by hand.
// ColumnFileBytes turns a game's records into a file, List or ListBody runs the listing over it,
// and Visible makes the result readable: control bytes become names in angle brackets, long runs a
// count with their character, and runs of spaces a bare count in square brackets. List follows the
// state it is given, while ListBody takes at most a slip range and leaves the heading out. End
// holds how the latest listing finished, so a test reads it before listing again.
class ListingLayouts : public TListingTest {
protected:
    // The state of a listing of the whole file, heading included.
    static TListingState Whole()
    {
        TListingState s;
        // 0 sets no upper limit: in the heading test 12 Enalotto columns are 3 slips with 0 and 2
        // slips with 2.
        s.LastSlip = 0;
        return s;
    }
};

std::vector<std::string> Lines(const std::string& visible)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t end = visible.find('\n', from);
        out.push_back(visible.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return out;
        from = end + 1;
    }
}

// A Totocalcio column whose sign in row r is "1X2"[(k + r) % 3]: each column differs from its
// neighbours in every row.
std::vector<uint16_t> ShiftedColumn(int k)
{
    std::string signs;
    // Column 5 in row 1 takes index 6 % 3 = 0, a "1", and columns 6, 7 and 8 follow with X, 2 and
    // 1, the 1X21 that opens slip 2 below. A column listed one place off would show in all 13
    // rows.
    for (int r = 1; r <= 13; ++r) signs += "1X2"[(k + r) % 3];
    return SignRecord(signs);
}

// Four columns make a slip, so the six fill slip 1 and half of slip 2: row 1 reads 1X21, then 2X.
// Each row first turns underlining off, and rows 3, 6 and 9 turn it on again, which draws a line
// under each of these groups of three. The game's name runs down rows 2 to 11 in double width. The
// cost of 4800 is 6 columns at 800.
TEST_F(ListingLayouts, TotocalcioNormalPlainFileWithItsHeading)
{
    const std::vector<uint8_t> file = ColumnFileBytes(
        {SignRecord("1111111111111"), SignRecord("XXXXXXXXXXXXX"), SignRecord("2222222222222"),
         SignRecord("1X21X21X21X21"), SignRecord("2X12X12X12X12"), SignRecord("X1X1X1X1X1X1X")},
        FileFlags(TGame::Totocalcio));
    ExpectListing(List(TGame::Totocalcio, false, file, Whole()),
                  "<ESC>@<ESC>0<ESC>E{STARTUP}\n"
                  "<ESC>F[80×-]\n"
                  "BAR SPORT - RICEVITORIA N. 0123\n"
                  "VIA ROMA 1\n"
                  "TORINO\n"
                  "[80×-]\n"
                  "STAMPA FILE : <SO>PROVA.SCH<DC4>\n"
                  "NON ACCORPATO\n"
                  "NUMERO COLONNE : 6 ( LIT. 4800 )\n"
                  "[80×-]\n"
                  "\n"
                  "        0001 0002[56]\n"
                  "<ESC>-<NUL> <SO> <DC4>   1 1X21 2X[58]\n"
                  "<ESC>-<NUL> <SO>T<DC4>   2 1X2X X1[58]\n"
                  "<ESC>-<NUL> <SO>O<DC4> <ESC>-<01>  3 1X22 1X[58]\n"
                  "<ESC>-<NUL> <SO>T<DC4>   4 1X21 21[58]\n"
                  "<ESC>-<NUL> <SO>O<DC4>   5 1X2X XX[58]\n"
                  "<ESC>-<NUL> <SO>C<DC4> <ESC>-<01>  6 1X22 11[58]\n"
                  "<ESC>-<NUL> <SO>A<DC4>   7 1X21 2X[58]\n"
                  "<ESC>-<NUL> <SO>L<DC4>   8 1X2X X1[58]\n"
                  "<ESC>-<NUL> <SO>C<DC4> <ESC>-<01>  9 1X22 1X[58]\n"
                  "<ESC>-<NUL> <SO>I<DC4>  10 1X21 21[58]\n"
                  "<ESC>-<NUL> <SO>O<DC4>  11 1X2X XX[58]\n"
                  "<ESC>-<NUL> <SO> <DC4>  12 1X22 11[58]\n"
                  "<ESC>-<NUL> <SO> <DC4>  13 1X21 2X[58]\n"
                  "\n"
                  "\n"
                  "<FF><ESC>2");
    EXPECT_EQ(End, TListingEnd::Completed);
}

TEST_F(ListingLayouts, TotocalcioNormalCondensedFileShowsEverySetInWideCells)
{
    // Parentheses put several signs into one row, so the first record is a triple, eleven fixed
    // signs and a double: 13 rows in all.
    const std::vector<uint8_t> file = ColumnFileBytes(
        {SignRecord("(1X2)11111111111(12)"), SignRecord("XXXXXXXXXXXXX"), SignRecord("2222222222222"),
         SignRecord("(1X)(1X)(1X)(1X)(1X)(1X)(1X)(1X)(1X)(1X)(1X)(1X)(1X)"), SignRecord("(X2)XXXXXXXXXXXX")},
        FileFlags(TGame::Totocalcio, true));
    // Each set is padded to four characters, the width of 1X2 and a space, so four columns take 16
    // and the fifth starts right under 0002. Single signs are padded too, which keeps their rows
    // in line with those that hold sets.
    ExpectListing(ListBody(TGame::Totocalcio, false, file),
                  "<ESC>@<ESC>0        0001[12]0002[44]\n"
                  "<ESC>-<NUL> <SO> <DC4>   1 1X2 X   2   1X  X2[46]\n"
                  "<ESC>-<NUL> <SO>T<DC4>   2 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>O<DC4> <ESC>-<01>  3 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>T<DC4>   4 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>O<DC4>   5 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>C<DC4> <ESC>-<01>  6 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>A<DC4>   7 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>L<DC4>   8 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>C<DC4> <ESC>-<01>  9 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>I<DC4>  10 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO>O<DC4>  11 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO> <DC4>  12 1   X   2   1X  X[47]\n"
                  "<ESC>-<NUL> <SO> <DC4>  13 12  X   2   1X  X[47]\n"
                  "\n"
                  "\n"
                  "\n"
                  "<FF><ESC>2");
}

// Ten columns are three slips; slip 2 alone lists columns 5 to 8, and a scrambled file lists the same.
TEST_F(ListingLayouts, TotocalcioCompactListsOneSlipOfThePlainAndOfTheScrambledFile)
{
    std::vector<std::vector<uint16_t>> records;
    for (int k = 1; k <= 10; ++k) records.push_back(ShiftedColumn(k));
    const std::string plain = ListBody(TGame::Totocalcio, true, ColumnFileBytes(records, FileFlags(TGame::Totocalcio)), 2, 2);
    ExpectListing(plain,
                  "<ESC>@<ESC>0<SI>       0002[121]\n"
                  "     1 1X21[121]\n"
                  " T   2 X21X[121]\n"
                  " O   3 21X2[121]\n"
                  " T   4 1X21[121]\n"
                  " O   5 X21X[121]\n"
                  " C   6 21X2[121]\n"
                  " A   7 1X21[121]\n"
                  " L   8 X21X[121]\n"
                  " C   9 21X2[121]\n"
                  " I  10 1X21[121]\n"
                  " O  11 X21X[121]\n"
                  "    12 21X2[121]\n"
                  "    13 1X21[121]\n"
                  "\n"
                  "<DC2>\n"
                  "<FF><ESC>2");
    // A listing that starts at slip 2 or 3 has to unscramble records from the middle of the file.
    // Slip 3 holds only columns 9 and 10, so a part-filled slip is compared too. The plain file is
    // the measure for each key.
    for (uint16_t key : {1, 9, 31}) {
        const std::vector<uint8_t> scrambled = ColumnFileBytes(records, FileFlags(TGame::Totocalcio), key);
        EXPECT_EQ(Visible(ListBody(TGame::Totocalcio, true, scrambled, 2, 2)), Visible(plain)) << "key " << key;
        EXPECT_EQ(Visible(ListBody(TGame::Totocalcio, true, scrambled, 3, 3)),
                  Visible(ListBody(TGame::Totocalcio, true, ColumnFileBytes(records, FileFlags(TGame::Totocalcio)), 3, 3)))
            << "key " << key;
    }
}

TEST_F(ListingLayouts, TotipCompactCondensedBlock)
{
    // Eight condensed columns make a Totip slip, so the ninth opens slip 2. Cells are four wide
    // but the slip's last one has three, which makes a slip 31 wide: 002 starts 31 characters
    // after 001, right above the 2 of column 9.
    std::vector<std::vector<uint16_t>> records = {SignRecord("(1X)11111111111")};
    for (int c = 2; c <= 8; ++c) records.push_back(SignRecord("XXXXXXXXXXXX"));
    records.push_back(SignRecord("222222222222"));
    ExpectListing(ListBody(TGame::Totip, true, ColumnFileBytes(records, FileFlags(TGame::Totip, true))),
                  "<ESC>@<ESC>0<SI>       001[28]002[91]\n"
                  "     1 1X  X   X   X   X   X   X   X  2[92]\n"
                  "     2 1   X   X   X   X   X   X   X  2[92]\n"
                  "     3 1   X   X   X   X   X   X   X  2[92]\n"
                  " T   4 1   X   X   X   X   X   X   X  2[92]\n"
                  " O   5 1   X   X   X   X   X   X   X  2[92]\n"
                  " T   6 1   X   X   X   X   X   X   X  2[92]\n"
                  " I   7 1   X   X   X   X   X   X   X  2[92]\n"
                  " P   8 1   X   X   X   X   X   X   X  2[92]\n"
                  " +   9 1   X   X   X   X   X   X   X  2[92]\n"
                  "    10 1   X   X   X   X   X   X   X  2[92]\n"
                  "    11 1   X   X   X   X   X   X   X  2[92]\n"
                  "    12 1   X   X   X   X   X   X   X  2[92]\n"
                  "<DC2>\n"
                  "<FF><ESC>2");
}

// The lines of the page breaks and the slip number of the block that follows each.
struct TPageBreak {
    std::string PageLine;
    std::string NextBlockHeader;
};
// A page break is a form feed alone on its line. The closing one shares its line with the code for
// the line spacing, so it is not taken for a break. The loop stops two lines early because a break
// needs the page line and the block header behind it.
std::vector<TPageBreak> PageBreaks(const std::string& bytes)
{
    std::vector<TPageBreak> breaks;
    const std::vector<std::string> lines = Lines(Visible(bytes));
    for (size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == "<FF>") breaks.push_back({lines[i + 1], lines[i + 2]});
    return breaks;
}

TEST_F(ListingLayouts, PagesBreakAfterTheirBlocksAndCountFromTwo)
{
    struct TCase {
        TGame Game;
        bool Compact;
        bool Condensed;
        int Columns;
        std::vector<TPageBreak> Breaks;
    };
    const std::string compactPage = "[117]Pagina: ";
    // Totip's 384 columns at 8 a slip are 48 slips in 12 blocks; 5 blocks fill page 1 and 6 fill
    // page 2, so the next pages start at slips 21 and 45. Enalotto's 400 columns at 4 a slip are
    // 100 slips, broken after 36 and 76. The 36 Tris columns at 2 a slip are 18 slips, 4 a page.
    // In the compact Tris list 50 columns are 25 slips, hence 26 and 51.
    const std::vector<TCase> cases = {
        // 4 slips a block, 5 blocks on the first page and 6 on the others
        {TGame::Totip, true, true, 12 * 32, {{compactPage + "2", "       021[28]022[28]023[28]024[29]"},
                                             {compactPage + "3", "       045[28]046[28]047[28]048[29]"}}},
        // 4 slips a block, 9 blocks on the first page and 10 on the others
        {TGame::Enalotto, false, false, 20 * 20, {{"[66]Pagina: 2", "     00037[11]00038[11]00039[11]00040[10]"},
                                                  {"[66]Pagina: 3", "     00077[11]00078[11]00079[11]00080[10]"}}},
        // 2 slips a block, 2 blocks a page
        {TGame::Tris, false, false, 9 * 4, {{"[66]Pagina: 2", "Scheda 00005[20]Scheda 00006[20]"},
                                            {"[66]Pagina: 3", "Scheda 00009[20]Scheda 00010[20]"},
                                            {"[66]Pagina: 4", "Scheda 00013[20]Scheda 00014[20]"},
                                            {"[66]Pagina: 5", "Scheda 00017[20]Scheda 00018[20]"}}},
        // 50 columns a page, each page led by its first slip
        {TGame::Tris, true, false, 120, {{compactPage + "2", "SCHEDINA N° 26"}, {compactPage + "3", "SCHEDINA N° 51"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(GameFacts(c.Game).Name) + (c.Compact ? " compact" : " normal"));
        std::vector<std::vector<uint16_t>> records;
        for (int i = 0; i < c.Columns; ++i) {
            if (c.Game == TGame::Totip) records.push_back(SignRecord("111111111111"));
            if (c.Game == TGame::Enalotto) records.push_back(NumberRecord({1, 2, 3, 4, 5, 6}));
            if (c.Game == TGame::Tris) records.push_back(TrisRecord({{1}, {2}, {3}}, 1, 1));
        }
        const std::vector<uint8_t> file = ColumnFileBytes(records, FileFlags(c.Game, c.Condensed));
        const std::vector<TPageBreak> got = PageBreaks(ListBody(c.Game, c.Compact, file));
        ASSERT_EQ(got.size(), c.Breaks.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].PageLine, c.Breaks[i].PageLine);
            // Compared as a prefix: what the listing prints on the line after the expected text
            // does not count.
            EXPECT_EQ(got[i].NextBlockHeader.substr(0, c.Breaks[i].NextBlockHeader.size()), c.Breaks[i].NextBlockHeader);
        }
        // without page breaks the only form feed is the closing one
        TListingState s = Whole();
        s.ReportFirst = true;
        s.PageBreaks = false;
        const std::string unbroken = Visible(List(c.Game, c.Compact, file, s));
        EXPECT_EQ(unbroken.find("Pagina"), std::string::npos);
        EXPECT_EQ(unbroken.find("<FF>"), unbroken.rfind("<FF>"));
    }
}

// Six columns make a Totogol slip, so the seventh stands alone under 00002. A row holds the n-th
// number of each column in rising order, whatever order the numbers were given in: the second
// column starts with 10, 20, 30 here and reads 9, 10, 15 downwards.
TEST_F(ListingLayouts, TotogolNormalPlainFileShowsTheBoxesDownTheRows)
{
    std::vector<std::vector<uint16_t>> records = {TotogolRecord({1, 2, 3, 4, 5, 6, 7, 8}),
                                                  TotogolRecord({10, 20, 30, 31, 32, 9, 15, 25})};
    for (int c = 3; c <= 6; ++c) records.push_back(TotogolRecord({1, 3, 5, 7, 9, 11, 13, 15}));
    records.push_back(TotogolRecord({2, 4, 6, 8, 10, 12, 14, 16}));
    ExpectListing(ListBody(TGame::Totogol, false, ColumnFileBytes(records, FileFlags(TGame::Totogol))),
                  "<ESC>@<ESC>0     00001[14]00002[33]\n"
                  " <SO>T<DC4>   1  9  1  1  1  1   2[36]\n"
                  " <SO>O<DC4>   2 10  3  3  3  3   4[36]\n"
                  " <SO>T<DC4>   3 15  5  5  5  5   6[36]\n"
                  " <SO>O<DC4>   4 20  7  7  7  7   8[36]\n"
                  " <SO>G<DC4>   5 25  9  9  9  9  10[36]\n"
                  " <SO>O<DC4>   6 30 11 11 11 11  12[36]\n"
                  " <SO>L<DC4>   7 31 13 13 13 13  14[36]\n"
                  " <SO> <DC4>   8 32 15 15 15 15  16[36]\n"
                  "\n"
                  "\n"
                  "\n"
                  "<FF><ESC>2");
}

// The heading counts the columns of the trailer (a condensed file holds fewer records).
TEST_F(ListingLayouts, TotogolCondensedFileFillsElevenOfItsThirteenRows)
{
    // Eleven numbers taken eight at a time are 165 columns, the count put into the trailer
    // although the file has one record; at 1000 lire a column the heading prints 165000. The 0
    // before it is the scrambling key.
    const std::vector<uint8_t> file = ColumnFileBytes({TotogolRecord({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22})},
                                                      FileFlags(TGame::Totogol, true), 0, 165);
    ExpectListing(List(TGame::Totogol, false, file, Whole()),
                  "<ESC>@<ESC>0<ESC>E{STARTUP}\n"
                  "<ESC>F[80×-]\n"
                  "BAR SPORT - RICEVITORIA N. 0123\n"
                  "VIA ROMA 1\n"
                  "TORINO\n"
                  "[80×-]\n"
                  "STAMPA FILE : <SO>PROVA.SCH<DC4>\n"
                  "ACCORPATO IN SISTEMI E COLONNE\n"
                  "NUMERO COLONNE : 165 ( LIT. 165000 )\n"
                  "[80×-]\n"
                  "\n"
                  "     00001[52]\n"
                  " <SO>T<DC4>   2[55]\n"
                  " <SO>O<DC4>   4[55]\n"
                  " <SO>T<DC4>   6[55]\n"
                  " <SO>O<DC4>   8[55]\n"
                  " <SO>G<DC4>  10[55]\n"
                  " <SO>O<DC4>  12[55]\n"
                  " <SO>L<DC4>  14[55]\n"
                  " <SO> <DC4>  16[55]\n"
                  " <SO> <DC4>  18[55]\n"
                  " <SO> <DC4>  20[55]\n"
                  " <SO> <DC4>  22[55]\n"
                  " <SO> <DC4>[59]\n"
                  " <SO> <DC4>[59]\n"
                  "\n"
                  "\n"
                  "\n"
                  "<FF><ESC>2");
}

TEST_F(ListingLayouts, EnalottoCompactCondensedColumnOfTenNumbers)
{
    // 50 is given first and printed last, since the rows take the numbers in rising order. Ten
    // numbers fill ten rows, while the letters at the margin stop after the sixth.
    const std::vector<uint8_t> file =
        ColumnFileBytes({NumberRecord({50, 5, 10, 15, 20, 25, 30, 35, 40, 45})}, FileFlags(TGame::Enalotto, true));
    ExpectListing(ListBody(TGame::Enalotto, true, file),
                  "<ESC>@<ESC>0<SI>    00001[108]\n"
                  " S   5[110]\n"
                  " U  10[110]\n"
                  " P  15[110]\n"
                  " E  20[110]\n"
                  " N  25[110]\n"
                  " A  30[110]\n"
                  "    35[110]\n"
                  "    40[110]\n"
                  "    45[110]\n"
                  "    50[110]\n"
                  "<DC2>\n"
                  "<FF><ESC>2");
}

// Three Tris columns: an "N" bet plays its first placing only, a "T3" all three, a "P1" two; the
// right half of the block's second row has no column.
std::vector<uint8_t> ThreeTrisColumns()
{
    // The number after the placings selects the bet, 58 for N, 1 for T3 and 2 for P1, and the last
    // one prints as thousands of lire: 2 gives 2.000. Two columns make a slip, so the P1 column is
    // alone on slip 2.
    return ColumnFileBytes({TrisRecord({{3, 12, 25}, {}, {}}, 58, 1), TrisRecord({{1}, {2}, {3}}, 1, 2),
                            TrisRecord({{5}, {6, 7}, {}}, 2, 1)},
                           FileFlags(TGame::Tris));
}

TEST_F(ListingLayouts, TrisNormalShowsThePlacingsEachBetPlays)
{
    // The slips stand side by side and their columns one below the other, so T3 is printed under N
    // and P1 to the right of N. A placing takes three lines of ten numbers, 12 being the second
    // cell of the second line. A placing that the bet does not play is blank but keeps its three
    // lines, as on the left where P1's second placing shows 6 and 7.
    ExpectListing(ListBody(TGame::Tris, false, ThreeTrisColumns()),
                  "<ESC>@<ESC>0Scheda 00001[20]Scheda 00002[20]\n"
                  "[30×-]  [30×-]\n"
                  "Gioco \"N\" : 1.000 £.[12]Gioco \"P1\" : 1.000 £.[11]\n"
                  "[30×-]  [30×-]\n"
                  ".. ..  3 .. .. .. .. .. .. ..   .. .. .. ..  5 .. .. .. .. ..   \n"
                  ".. 12 .. .. .. .. .. .. .. ..   .. .. .. .. .. .. .. .. .. ..   \n"
                  ".. .. .. .. 25 .. .. .. .. ..   .. .. .. .. .. .. .. .. .. ..   \n"
                  "[30×-]  [30×-]  \n"
                  "[32].. .. .. .. ..  6  7 .. .. ..   \n"
                  "[32].. .. .. .. .. .. .. .. .. ..   \n"
                  "[32].. .. .. .. .. .. .. .. .. ..   \n"
                  "[30×-]  [30×-]  \n"
                  "[64]\n"
                  "[64]\n"
                  "[64]\n"
                  "[30×-]  [30×-]  \n"
                  "Gioco \"T3\" : 2.000 £.[43]\n"
                  "[30×-]  [30×-]\n"
                  " 1 .. .. .. .. .. .. .. .. ..[35]\n"
                  ".. .. .. .. .. .. .. .. .. ..[35]\n"
                  ".. .. .. .. .. .. .. .. .. ..[35]\n"
                  "[30×-]  [30×-]  \n"
                  "..  2 .. .. .. .. .. .. .. ..[35]\n"
                  ".. .. .. .. .. .. .. .. .. ..[35]\n"
                  ".. .. .. .. .. .. .. .. .. ..[35]\n"
                  "[30×-]  [30×-]  \n"
                  ".. ..  3 .. .. .. .. .. .. ..[35]\n"
                  ".. .. .. .. .. .. .. .. .. ..[35]\n"
                  ".. .. .. .. .. .. .. .. .. ..[35]\n"
                  "[30×-]  [30×-]  \n"
                  "\n"
                  "\n"
                  "<FF><ESC>2");
}

TEST_F(ListingLayouts, TrisCompactListsOneLineAColumn)
{
    // A slash closes each placing that the bet plays, so N has one, P1 two and T3 three. The slip
    // number is printed once, before the slip's columns: two on slip 1, one on slip 2.
    ExpectListing(ListBody(TGame::Tris, true, ThreeTrisColumns()),
                  "<ESC>@<ESC>0<SI>SCHEDINA N° 1\n"
                  "Gioco \"N\" : 1.000 £.[11]:  3 12 25  / \n"
                  "Gioco \"T3\" : 2.000 £.[10]:  1  /  2  /  3  / \n"
                  "SCHEDINA N° 2\n"
                  "Gioco \"P1\" : 1.000 £.[10]:  5  /  6  7  / \n"
                  "\n"
                  "<DC2>\n"
                  "<FF><ESC>2");
}

TEST_F(ListingLayouts, LottoFromTheSecondSlipSevenColumnsOfThreeALine)
{
    std::vector<std::vector<uint16_t>> records;
    for (int c = 0; c < 9; ++c) records.push_back(NumberRecord({3 * c + 1, 3 * c + 2, 3 * c + 3}));
    // the flags word holds the wheels: Bari (bit 0) and Roma (bit 7)
    const std::vector<uint8_t> file = ColumnFileBytes(records, 0x0081);
    TListingState s = Whole();
    // Lotto puts one column on a slip, so this skips only the column 1 2 3. The heading still says
    // 9 slips, as it counts up to the last one listed and not from the first. Each column takes 11
    // characters, three a number and two after, so seven fill 77 and the eighth goes to the next
    // line.
    s.FirstSlip = 2;
    ExpectListing(List(TGame::Lotto, false, file, s),
                  "<ESC>@<ESC>0<ESC>E{STARTUP}\n"
                  "<ESC>F[80×-]\n"
                  "BAR SPORT - RICEVITORIA N. 0123\n"
                  "VIA ROMA 1\n"
                  "TORINO\n"
                  "[80×-]\n"
                  "STAMPA FILE : <SO>PROVA.SCH<DC4>\n"
                  "NUMERO SCHEDINE : 9\n"
                  "[80×-]\n"
                  "\n"
                  "RUOTE : Bari Roma \n"
                  "[79×─]\n"
                  "  4  5  6    7  8  9   10 11 12   13 14 15   16 17 18   19 20 21   22 23 24  \n"
                  "\n"
                  " 25 26 27  \n"
                  "\n"
                  "\n"
                  "<FF><ESC>2");
    // the compact listing of Lotto is the same
    EXPECT_EQ(Visible(List(TGame::Lotto, true, file, s)), Visible(List(TGame::Lotto, false, file, s)));
}

TEST_F(ListingLayouts, LottoColumnsPerLineFollowTheFirstListedColumn)
{
    // Each pair gives the numbers in a column and the columns expected on a line. Neighbouring
    // sizes can share a count: 6 and 7 numbers both give 3.
    const std::vector<std::pair<int, int>> perLine = {{1, 16}, {2, 10}, {3, 7}, {4, 5}, {5, 4}, {6, 3},
                                                      {7, 3},  {8, 2},  {9, 2}, {10, 2}};
    for (const auto& [numbers, columns] : perLine) {
        NumberSetWords words{};
        for (int n = 1; n <= numbers; ++n) AddNumberToSet(words, n);
        const std::vector<uint16_t> record(words.begin(), words.end());
        // Forty equal columns are more than the 16 that the longest case puts on a line, so the
        // first line is full in each case.
        const std::vector<uint8_t> file = ColumnFileBytes(std::vector<std::vector<uint16_t>>(40, record), 0x0001);
        // "RUOTE", the rule, then the first line of columns, each column begun by "  1"
        const std::vector<std::string> lines = Lines(Visible(ListBody(TGame::Lotto, false, file)));
        ASSERT_GT(lines.size(), 3u);
        int count = 0;
        // The search moves on one character after a hit. The number 1 has two spaces before its
        // digit, but 10 has a single one, so a column of ten numbers is still counted once.
        for (size_t at = 0; (at = lines[2].find("  1", at)) != std::string::npos; ++at) ++count;
        EXPECT_EQ(count, columns) << numbers << " numbers: " << lines[2];
    }
}

// Enalotto and Lotto count slips up to the last one listed; the others count the trailer's columns.
TEST_F(ListingLayouts, TheHeadingCountsWhatTheGameCounts)
{
    struct TCase {
        TGame Game;
        int Records;
        int32_t LastSlip;
        std::string Line;
    };
    // Enalotto has 4 columns a slip, so 12 are 3 slips, or 2 when the list stops at slip 2; Lotto
    // has one, so stopping at slip 5 of 7 gives 5. Totip's count stays at 9 though only slip 1 is
    // asked for.
    const std::vector<TCase> cases = {
        {TGame::Enalotto, 12, 0, "NUMERO SCHEDINE : 3"},
        {TGame::Enalotto, 12, 2, "NUMERO SCHEDINE : 2"},
        {TGame::Lotto, 7, 5, "NUMERO SCHEDINE : 5"},
        {TGame::Totip, 9, 1, "NUMERO COLONNE : 9 ( LIT. 9000 )"},
        {TGame::Tris, 3, 0, "NUMERO COLONNE : 3 ( LIT. 3000 )"},
    };
    for (const TCase& c : cases) {
        std::vector<std::vector<uint16_t>> records;
        for (int i = 0; i < c.Records; ++i) {
            if (c.Game == TGame::Totip) records.push_back(SignRecord("111111111111"));
            if (c.Game == TGame::Enalotto || c.Game == TGame::Lotto) records.push_back(NumberRecord({1, 2, 3, 4, 5, 6}));
            if (c.Game == TGame::Tris) records.push_back(TrisRecord({{1}, {2}, {3}}, 1, 1));
        }
        TListingState s;
        s.LastSlip = c.LastSlip;
        // Lotto's flags word holds the wheels, so it gets 1, for Bari, in place of the game's
        // flags.
        const std::vector<std::string> lines =
            Lines(Visible(List(c.Game, false, ColumnFileBytes(records, c.Game == TGame::Lotto ? 1 : FileFlags(c.Game)), s)));
        ASSERT_GT(lines.size(), 8u);
        // Seven lines come first: start-up, two rules, three of the shop and the file name. Games
        // with a line on condensing print it next, which moves their count from index 7 to 8.
        if (c.Game == TGame::Enalotto || c.Game == TGame::Lotto) {
            EXPECT_EQ(lines[7], c.Line);
            EXPECT_EQ(lines[8], "[80×-]") << "no line of condensing";
        } else {
            EXPECT_EQ(lines[7], "NON ACCORPATO");
            EXPECT_EQ(lines[8], c.Line);
        }
    }
}

TEST_F(ListingLayouts, AColourPrinterGetsItsCodesInTheHeadingAndTheRows)
{
    TListingState s = Whole();
    s.Colour = true;
    const std::vector<uint8_t> file = ColumnFileBytes({SignRecord("1111111111111")}, FileFlags(TGame::Totocalcio));
    const std::vector<std::string> lines = Lines(Visible(List(TGame::Totocalcio, false, file, s)));
    // The codes stand around the shop's lines, the cost and the letters at the margin. Each colour
    // is followed by a return to 0, so it does not run on into the text after it.
    const std::vector<std::string> head = {
        "<ESC>@<ESC>0<ESC>E{STARTUP}",
        "<ESC>F[80×-]",
        "<ESC>r<06>BAR SPORT - RICEVITORIA N. 0123",
        "VIA ROMA 1",
        "TORINO",
        "<ESC>r<NUL>[80×-]",
        "STAMPA FILE : <SO>PROVA.SCH<DC4>",
        "NON ACCORPATO",
        "NUMERO COLONNE : 1<ESC>r<02> ( LIT. 800 )",
        "<ESC>r<NUL>[80×-]",
        "",
        "        0001[61]",
        "<ESC>-<NUL> <SO><ESC>r<02> <ESC>r<NUL><DC4>   1 1[64]",
        "<ESC>-<NUL> <SO><ESC>r<02>T<ESC>r<NUL><DC4>   2 1[64]",
        "<ESC>-<NUL> <SO><ESC>r<02>O<ESC>r<NUL><DC4> <ESC>-<01>  3 1[64]",
    };
    ASSERT_GE(lines.size(), head.size());
    for (size_t i = 0; i < head.size(); ++i) {
        std::string want = head[i];
        // The start-up text is not fixed here, so its place in the first line, 9 characters long
        // with the braces, takes what StartupLine returns at run time.
        if (i == 0) want.replace(want.find("{STARTUP}"), 9, StartupLine());
        EXPECT_EQ(lines[i], want) << "line " << i + 1;
    }
}

// A source that fails every read past a place, as a file on a failing disk would.
class TFailingSource : public TByteSource {
public:
    TFailingSource(std::vector<uint8_t> bytes, uint64_t failFrom) : bytes_(std::move(bytes)), failFrom_(failFrom) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t pos, uint8_t* data, size_t count) override
    {
        if (pos + count > bytes_.size()) return false;
        // A read fails when it reaches past failFrom_, even if it begins before it. The trailer
        // stays readable, so the error comes from the records and not from the trailer, where the
        // column count is kept.
        if (pos + count > failFrom_ && pos < bytes_.size() - ColumnFileTrailerSize) return false;
        std::copy(bytes_.begin() + long(pos), bytes_.begin() + long(pos + count), data);
        return true;
    }

private:
    std::vector<uint8_t> bytes_;
    uint64_t failFrom_;
};

TEST_F(ListingLayouts, AReadErrorEndsTheCopyAtOnceAndSaysSo)
{
    TScriptedPrint print;
    // The error message is answered by this script while the listing runs, so the answer has to be
    // set up first; Texts then gives the messages shown.
    print.Answer({cmOK});
    const std::vector<uint8_t> file = ColumnFileBytes(std::vector<std::vector<uint16_t>>(200, SignRecord("1111111111111")),
                                                      FileFlags(TGame::Totocalcio));
    // the first block of 52 columns reads, the second fails
    TListingState s = Whole();
    s.ReportFirst = true;
    // 70 columns of 6 bytes can be read. The first block, 13 slips of four columns, lies within
    // them; the second ends at column 104 and fails, so slip 13 is printed and slip 14 is not.
    const std::string text = Visible(List(TGame::Totocalcio, false, std::make_unique<TFailingSource>(file, 70 * 6), s, {}));
    EXPECT_EQ(End, TListingEnd::ReadError);
    EXPECT_NE(text.find("0013"), std::string::npos) << "the first block is printed";
    EXPECT_EQ(text.find("0014"), std::string::npos);
    EXPECT_EQ(text.find("<FF>"), std::string::npos) << "no closing bytes";
    EXPECT_EQ(print.Texts(), std::vector<std::string>{"Errore leggendo le colonne."});
}

TEST_F(ListingLayouts, StopEndsTheCopyAfterTheBlockAndClosesIt)
{
    const std::vector<uint8_t> file = ColumnFileBytes(std::vector<std::vector<uint16_t>>(200, SignRecord("1111111111111")),
                                                      FileFlags(TGame::Totocalcio));
    TListingState s = Whole();
    s.ReportFirst = true;
    std::vector<int32_t> told;
    const std::string text = Visible(List(TGame::Totocalcio, false, std::make_unique<TMemorySource>(file), s,
                                          [&told](int32_t slips) {
                                              // The function is told the slips listed so far after
                                              // each block and answers whether to go on. The list
                                              // has one entry at the first call, which goes on,
                                              // and two at the second, which stops: 13 and then 26
                                              // slips out of 50.
                                              told.push_back(slips);
                                              return told.size() < 2;
                                          }));
    EXPECT_EQ(End, TListingEnd::Stopped);
    EXPECT_EQ(told, (std::vector<int32_t>{13, 26}));
    EXPECT_NE(text.find("0026"), std::string::npos);
    EXPECT_EQ(text.find("0027"), std::string::npos);
    // A stopped listing still gets the closing form feed and line spacing, unlike one ended by a
    // read error; these are its last 10 characters as Visible writes them.
    EXPECT_EQ(text.substr(text.size() - 10), "<FF><ESC>2");
}

}  // namespace
