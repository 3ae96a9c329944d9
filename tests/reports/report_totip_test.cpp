// The report of a worked Totip system, compared line by line with its text as the report's layout
// gives it: the heading without comment, no summary (the system was never expanded), the forecast of
// the twelve placings without percentages and the Corsa+, then the C-P-D formulas with the thirteenth,
// interruptions, pair and triple sequences, a sequence filter, a points column, the logarithm sum,
// the B,V,S presences, second-category payouts and two bands of pairs, and the guaranteed wins.
#include <gtest/gtest.h>

#include "conditions/method_band_records.h"
#include "core/percentage_table_1x2.h"
#include "core/product.h"
#include "reports/report_files.h"
#include "reports/report_sources.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;
using K = TConditionKind;

// Counts the padding blanks, which matter up to the end of a line because the comparison is exact.
std::string S(size_t n)
{
    return std::string(n, ' ');
}

// Built from code page 437 bytes and converted, as the expected text is UTF-8; the printer test
// below searches raw bytes and does not use these.
const std::string DR = Cp437ToUtf8(std::string(79, '\xCD'));
const std::string SR = Cp437ToUtf8(std::string(79, '\xC4'));

// Fills one record or list node for each Totip condition. The byte offsets follow one rule
// throughout: a text of n characters takes n + 1 bytes, so a field of 3 is 4 bytes wide.
class TotipReport : public TReportTest {
protected:
    TotipReport() : TReportTest(TGame::Totip) {}

    void SetUp() override
    {
        // First, because the base clears the weekly data and selects the game; the contest set
        // below would not survive the other order.
        TReportTest::SetUp();
        TWeeklyDataTotipRecord& week = WeeklyData().Totip;
        week.ContestNumber.Assign("07");
        week.ContestDate.Assign("21/03/1999");
        week.Year.Assign("1999");
        TPercentageTable1X2& percentages = PercentageTable1X2();
        // Every row gets the same three logarithms, then the first is replaced by 0, 5 and 1000.
        // These differ in length and show the padding: short values are filled to two characters,
        // giving "0  5  1000".
        for (size_t r = 0; r < 12; ++r) percentages.TechnicalLog[r] = {1699, 1477, 1301};
        percentages.TechnicalLog[0] = {0, 5, 1000};
        // Creates the objects before any record is touched; Record and List below depend on it.
        SetKinds({K::Forecast1X2, K::CPDFormula1X2, K::Interruptions1X2, K::PairSequences1X2, K::TripleSequences1X2,
                  K::SequenceFilters1X2, K::PointsColumns1X2, K::LogarithmSum1X2, K::BVSPresences1X2,
                  K::SecondCategoryPayouts1X2, K::MatchPairsTotip});
        // Bit r of the mask stands for race r + 1, so 0x0015, bits 0, 2 and 4, is expected as
        // races 1, 3 and 5. The text "2" is the number of horses in the same line.
        ConditionStore().PlusRacesTotip = {0x0015, "2"};
        // One sign text for each placing, covering single, double and triple choices. The report
        // pads each to three characters, so the box keeps its width.
        const char* forecast[12] = {"1", "X", "2", "1X", "X2", "12", "1", "1X2", "2", "X", "1", "2"};
        for (size_t r = 0; r < 12; ++r) SetText(Record(K::Forecast1X2), 4 * r, 3, forecast[r]);

        // 0x1FFF sets thirteen bits, one for each formula, so the report must list all of them,
        // with P-P-P last.
        SetWord(Record(K::CPDFormula1X2), 0, 0x1FFF);
        // Offset 50 lies past the two-byte mask and twelve level fields of 4 bytes, so D is the
        // level of the thirteenth formula.
        SetText(Record(K::CPDFormula1X2), 2 + 4 * 12, 3, "D");
        // interruptions: rows of 13 characters, 32 bytes each
        SetText(Record(K::Interruptions1X2), 0, 13, "0123");
        // Within a row the pattern is at 0, the levels at 14 and the link at 28.
        SetText(Record(K::Interruptions1X2), 28, 3, "3");
        SetText(Record(K::Interruptions1X2), 32, 13, "12");
        // 64 is the third row, reported under "SEGNI 1". The rows for X and 2 stay empty but are
        // still expected, because groups side by side are printed as a block.
        SetText(Record(K::Interruptions1X2), 64, 13, "01");
        // Only the first row is filled; the two groups beside it are expected with blank Pre, LRec
        // and Link fields.
        SetText(Record(K::PairSequences1X2), 0, 7, "012");
        // only the last row of the triples: the third group alone
        SetText(Record(K::TripleSequences1X2), 7 * 16, 5, "01");

        // The list's first node, counted from 1, which SetKinds must already have made.
        std::span<uint8_t> sequence = List(K::SequenceFilters1X2).Node(1);
        const char* cells[8] = {"1", "X", "2", "1", "X", "2", "1", "X"};
        // Eight cells of 4 bytes fill offsets 0 to 31; the three fields after them are the PA, IN
        // and FI rows of the grid.
        for (size_t c = 0; c < 8; ++c) SetText(sequence, 4 * c, 3, cells[c]);
        SetText(sequence, 32, 3, "1");
        SetText(sequence, 36, 3, "1");
        // Two digits, to check that a match number of 12 fits the same column as the one-character
        // signs.
        SetText(sequence, 40, 3, "12");
        SetText(sequence, 44, 14, "0123");
        // Patterns and levels of this game are printed as stored, not spread over dots by value as
        // in the number games, so "AB" is expected unchanged right after "LRec: ".
        SetText(sequence, 59, 14, "AB");
        // A link of "0" is still text and is printed as "Link : 0", unlike an empty link field.
        SetText(sequence, 100, 3, "0");
        SetText(sequence, 104, 3, "1");

        std::span<uint8_t> points = List(K::PointsColumns1X2).Node(1);
        // Each cell takes 2 bytes. The last row differs from the others, so a grid that stopped
        // early or repeated a row would not match.
        for (size_t r = 0; r < 12; ++r) SetText(points, 2 * r, 1, r == 11 ? "2" : "1");
        // The pattern field holds 27 characters, wider than the others, so the expected line pads
        // "89AB" much further before Link. No levels are set and no LRec line is expected.
        SetText(points, 26, 27, "89AB");
        SetText(points, 82, 3, "0");
        SetText(points, 86, 3, "1");

        SetText(Record(K::LogarithmSum1X2), 0, 14, "15000..17000");
        SetText(Record(K::LogarithmSum1X2), 15, 1, "A");

        std::span<uint8_t> bvs = Record(K::BVSPresences1X2);
        // A row takes 34 bytes: pattern at 0, levels at 15, link at 30. B is row 0, V is left
        // empty, and S starts at 68.
        SetText(bvs, 0, 14, "5678");
        SetText(bvs, 30, 3, "4");
        SetText(bvs, 68, 14, "0123");
        // 83 is 68 + 15, the levels of S. The three blanks put the A under the 3 of "0123", and
        // they must survive in the printed LRec field.
        SetText(bvs, 83, 14, "   A");

        std::span<uint8_t> payouts = Record(K::SecondCategoryPayouts1X2);
        // Each group takes 64 bytes and the second is Tecniche. A row is two texts of 5, 12 bytes
        // in all, so 24 is the minimum of row C and 30 its maximum, expected as "20   >80".
        SetText(payouts, 64 + 24, 5, "20");
        SetText(payouts, 64 + 30, 5, "80");
        // The link follows the five rows, at 5 times 12 = 60, here in the third group,
        // Convenienza; the untouched links are expected as 0.
        SetText(payouts, 128 + 60, 3, "5");

        TMatchPairBandsRecord pairs(Record(K::MatchPairsTotip));
        // Set before the bands are filled, and the report must show exactly this many.
        pairs.SetBandCount(2);
        // The arguments are band, pair and column, each counted from 1. Column 1 is the heading 1
        // over 1 and column 9 is 2 over 2, so the first pair gets a star at each end of its nine
        // places.
        pairs.Chosen(1, 1, 1) = 1;
        pairs.Chosen(1, 1, 9) = 1;
        pairs.Chosen(1, 6, 5) = 1;
        SetText(pairs.BandRecord(1), 0, 7, "12");
        // A fully chosen pair, expected as nine stars in a row.
        for (int c = 1; c <= 9; ++c) pairs.Chosen(2, 3, c) = 1;
        SetText(pairs.BandRecord(2), 0, 7, "1");
        // Only the second band has a level, so an LRec line is expected under it and not under the
        // first.
        SetText(pairs.BandRecord(2), 8, 7, "A");

        Shell().GuaranteedWinsAvailable = true;
        // The base of the percentages in the guaranteed wins: 3 of 20 is 15.00 and 7 of 20 is
        // 35.00.
        ExpansionState().Counters.AcceptedColumnCount = 20;
        // Stands in for the program's table of wins. One Totip cell, 1-0-2, gives 3, and the rest
        // table gives 7 for a = 4 whatever b and c are; all other cells are zero and get no line,
        // leaving two rows in the report.
        ReportSources().GuaranteedWinsCell = [](TGuaranteedWinsTable t, int a, int b, int c) -> uint32_t {
            if (t == TGuaranteedWinsTable::Totip) return a == 1 && b == 0 && c == 2 ? 3 : 0;
            if (t == TGuaranteedWinsTable::TotipRest) return a == 4 ? 7 : 0;
            return 0;
        };
    }
    // Undoes what this fixture set outside the base's care, then hands over to the base, which
    // resets the column counters and the guaranteed wins flag itself.
    void TearDown() override
    {
        // The source is program-wide, so a hook left in place would feed these invented wins to
        // later tests.
        ReportSources().GuaranteedWinsCell = nullptr;
        ConditionStore().PlusRacesTotip = {};
        PercentageTable1X2() = TPercentageTable1X2{};
        TReportTest::TearDown();
    }
};

// One line of the forecast box. The label and ten blanks make up the wide column, so labels must
// be of equal length and the caller must pass a sign already padded to three characters.
std::string Row(int r, const char* letter, const std::string& label, const char* sign)
{
    // A one-digit number gets a blank in front, so 9 and 10 take the same width and the frame
    // stays straight.
    std::string number = r < 10 ? " " + std::to_string(r) : std::to_string(r);
    return std::string("│ ") + letter + "││" + number + "│" + label + S(10) + "│" + sign + "│\n";
}

std::string ExpectedTotip()
{
    // Two empty fields of five characters around the ">" sign: an unset range is still drawn, and
    // a filled one such as "20   >80   " has the same width.
    const std::string noPayout = "     >     ";
    // One blank for each of the nine sign pairs; the row of a pair with nothing chosen is printed
    // all the same.
    const std::string noPair = S(9);
    // The letters passed to Row spell the game's name down the first six rows and are blank from
    // the seventh on. The sections after the forecast follow the order of the kinds in SetKinds,
    // with the guaranteed wins last.
    return StartupLine() + "\n" + DR + "\n" +
           "BAR SPORT - RICEVITORIA N. 0123\n"
           "VIA ROMA 1\n"
           "TORINO\n" +
           DR + "\n" +
           "                      SISTEMA Totip+ \"SENZANOM\"\n" +
           DR + "\n" +
           "PRONOSTICO\n" +
           DR + "\n" +
           "┌──┐┌──────────────────────────────────────────┐\n"
           "│  ││ Conc. Nº 07 DEL 21/03/1999 - ST.1999     │\n"
           "│  │├──┬───────────────────────────────────┬───┤\n" +
           Row(1, "T", " 1ª CORSA (1º Arrivato)  ", "1  ") + Row(2, "O", " 1ª CORSA (2º Arrivato)  ", "X  ") +
           Row(3, "T", " 2ª CORSA (1º Arrivato)  ", "2  ") + Row(4, "I", " 2ª CORSA (2º Arrivato)  ", "1X ") +
           Row(5, "P", " 3ª CORSA (1º Arrivato)  ", "X2 ") + Row(6, "+", " 3ª CORSA (2º Arrivato)  ", "12 ") +
           Row(7, " ", " 4ª CORSA (1º Arrivato)  ", "1  ") + Row(8, " ", " 4ª CORSA (2º Arrivato)  ", "1X2") +
           Row(9, " ", " 5ª CORSA (1º Arrivato)  ", "2  ") + Row(10, " ", " 5ª CORSA (2º Arrivato)  ", "X  ") +
           Row(11, " ", " 6ª CORSA (1º Arrivato)  ", "1  ") + Row(12, " ", " 6ª CORSA (2º Arrivato)  ", "2  ") +
           "└──┘└──┴───────────────────────────────────┴───┘\n" +
           SR + "\n" +
           "CORSA+ : 2 CAVALLI A GIRARE TRA -> 1 3 5 \n" +
           DR + "\n" +
           "CONDIZIONI\n" +
           // all thirteen formulas: P-P-P is Totip's own
           DR + "\n" + "FORMULE C-P-D SEGNI 1,X,2\n" + SR + "\n" +
           "C-C-C C-C-P C-C-D C-P-D C-D-D P-C-C P-D-D D-C-C D-P-C D-D-C D-D-P D-D-D P-P-P \n"
           "Rec:D  \n" +
           DR + "\n" + "INTERRUZIONI SEGNI 1,X,2\n" + SR + "\n" +
           "NUMERO                CONSECUTIVE\n"
           "Pre : 0123" + S(12) + "Pre : 12" + S(14) + "\n" +
           "LRec: " + S(16) + "LRec: " + S(16) + "\n" +
           "Link: 3" + S(15) + "Link: " + S(16) + "\n" +
           "SEGNI 1               SEGNI X               SEGNI 2\n"
           "Pre : 01" + S(14) + "Pre : " + S(16) + "Pre : " + S(16) + "\n" +
           "LRec: " + S(16) + "LRec: " + S(16) + "LRec: " + S(16) + "\n" +
           "Link: " + S(16) + "Link: " + S(16) + "Link: " + S(16) + "\n" +
           DR + "\n" + "ACCOPPIATE SEGNI 1,X,2\n" + SR + "\n" +
           "MON. PASSO 2          MON. PASSO N          BIT. PASSO 2\n"
           "Pre : 012" + S(13) + "Pre : " + S(16) + "Pre : " + S(16) + "\n" +
           "LRec: " + S(16) + "LRec: " + S(16) + "LRec: " + S(16) + "\n" +
           "Link: " + S(16) + "Link: " + S(16) + "Link: " + S(16) + "\n" +
           DR + "\n" + "TERZINE SEGNI 1,X,2\n" + SR + "\n" +
           "UGU. PASSO 3          UGU. PASSO N\n"
           "Pre : " + S(16) + "Pre : 01" + S(14) + "\n" +
           "LRec: " + S(16) + "LRec: " + S(16) + "\n" +
           "Link: " + S(16) + "Link: " + S(16) + "\n" +
           // the sequence filter: eight rows, then the step, the first and the last match
           DR + "\n" + "SEQUELE FILTRO\n" + SR + "\n" +
           "   0001 \n"
           " 1 1    " + S(60) + "\n" + " 2 X    " + S(60) + "\n" + " 3 2    " + S(60) + "\n" +
           " 4 1    " + S(60) + "\n" + " 5 X    " + S(60) + "\n" + " 6 2    " + S(60) + "\n" +
           " 7 1    " + S(60) + "\n" + " 8 X    " + S(60) + "\n" +
           "PA 1    " + S(60) + "\n" + "IN 1    " + S(60) + "\n" + "FI 12   " + S(60) + "\n" +
           std::string(79, '-') + "\n" +
           "0001 Pre : 0123           Link : 0   Valore : 1\n"
           "     LRec: AB\n" +
           // the points column: both placings of a race have the same short label, the label's first seven
           // characters between blanks
           DR + "\n" + "COLONNE A PUNTI SQUADRA\n" + SR + "\n" +
           S(11) + "0001 \n" +
           " 1  1ª COR 1    " + S(60) + "\n" + " 2  1ª COR 1    " + S(60) + "\n" + " 3  2ª COR 1    " + S(60) + "\n" +
           " 4  2ª COR 1    " + S(60) + "\n" + " 5  3ª COR 1    " + S(60) + "\n" + " 6  3ª COR 1    " + S(60) + "\n" +
           " 7  4ª COR 1    " + S(60) + "\n" + " 8  4ª COR 1    " + S(60) + "\n" + " 9  5ª COR 1    " + S(60) + "\n" +
           "10  5ª COR 1    " + S(60) + "\n" + "11  6ª COR 1    " + S(60) + "\n" + "12  6ª COR 2    " + S(60) + "\n" +
           std::string(79, '-') + "\n" +
           "0001 Pre : 89AB" + S(24) + "Link : 0   Valore : 1\n" +
           DR + "\n" + "SOMMA PERCENTUALI LOGARITMICHE TECNICHE\n" + SR + "\n" +
           "    1%   X%   2%\n"
           "   0  5  1000 \n" +
           "   1699 1477 1301 \n" "   1699 1477 1301 \n" "   1699 1477 1301 \n" "   1699 1477 1301 \n"
           "   1699 1477 1301 \n" "   1699 1477 1301 \n" "   1699 1477 1301 \n" "   1699 1477 1301 \n"
           "   1699 1477 1301 \n" "   1699 1477 1301 \n" "   1699 1477 1301 \n"
           "            SL\n"
           "         Min..Max\n"
           "A)     15000..17000\n"
           " LivelloRec: A  \n" +
           DR + "\n" + "PRESENZE SEGNI B,V,S\n" + SR + "\n" +
           "SEGNI B               SEGNI V               SEGNI S\n"
           "Pre : 5678" + S(12) + "Pre : " + S(16) + "Pre : 0123" + S(12) + "\n" +
           "LRec: " + S(16) + "LRec: " + S(16) + "LRec:    A" + S(12) + "\n" +
           "Link: 4" + S(15) + "Link: " + S(16) + "Link: " + S(16) + "\n" +
           DR + "\n" + "QUOTE DI VINCITA DI 2a CATEGORIA\n" + SR + "\n" +
           "       Giocate       Tecniche    Convenienza\n"
           "      Min   Max     Min   Max     Min   Max\n"
           "A)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "B)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "C)   " + noPayout + "   20   >80   " + "   " + noPayout + "  \n" +
           "D)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "E)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "     Link : 0      Link : 0      Link : 5  \n" +
           DR + "\n" + "ACCOPPIATE TOTIP\n" + SR + "\n" +
           "                         111XXX222 \n"
           "FASCIA N.1               1X21X21X2\n" +
           Cp437ToUtf8(std::string(34, '\xC4')) + "\n" +
           "1a Accoppiata            *       *\n"
           "2a Accoppiata            " + noPair + "\n" + "3a Accoppiata            " + noPair + "\n" +
           "4a Accoppiata            " + noPair + "\n" + "5a Accoppiata            " + noPair + "\n" +
           "6a Accoppiata                *    \n"
           "PRE : 12     \n"
           "                         111XXX222 \n"
           "FASCIA N.2               1X21X21X2\n" +
           Cp437ToUtf8(std::string(34, '\xC4')) + "\n" +
           "1a Accoppiata            " + noPair + "\n" + "2a Accoppiata            " + noPair + "\n" +
           "3a Accoppiata            *********\n"
           "4a Accoppiata            " + noPair + "\n" + "5a Accoppiata            " + noPair + "\n" +
           "6a Accoppiata            " + noPair + "\n" +
           "PRE : 1      \n"
           "LRec: A      \n" +
           DR + "\n" +
           "VINCITE GARANTITE DALLA AUTORIDUZIONE : \n"
           "  CAT.\n"
           "─12──11──10──   N.────  %── \n"
           "  1   0   2       3  15.00\n"
           "  0   0   4       7  35.00\n"
           "\n" +
           DR + "\n";
}

TEST_F(TotipReport, TheScreenVersionLineByLine)
{
    // Neither printer nor colour, so a mismatch is reported with its line number as readable text.
    ExpectReport(ReportBody(Game(), false, false), ExpectedTotip());
}

// Every second row up to the tenth is underlined on the printer, also in the grids of the lists;
// the screen shows a blank where the printer doubles the label letter's width.
TEST_F(TotipReport, TheUnderlinedRowsOfThePrinter)
{
    // Printer version without colour: underline and bold codes are present, and the search is done
    // on raw code page 437 bytes, where 0xB3 is the vertical bar.
    const std::string tb = ReportBody(Game(), true, false);
    for (int r = 1; r <= 12; ++r) {
        const std::string number = r < 10 ? " " + std::to_string(r) : std::to_string(r);
        // True for 2, 4, 6, 8 and 10. Row 12 is even but past the limit, so it must come without
        // the code.
        const bool underlined = r % 2 == 0 && r <= 10;
        // Comparing the search result with the flag checks both ways: the code must be there on
        // underlined rows and missing on the others. The underline starts after the first bar, so
        // the letter's box stays clear of it.
        EXPECT_EQ(tb.find("\x14\xB3\x1B-\x01\xB3" + number + "\xB3") != std::string::npos, underlined) << r;
        // The same rule in the points grid. The race is (r + 1) / 2, so rows 1 and 2 are race 1
        // and rows 11 and 12 race 6; 0xA6 is the ordinal sign in code page 437.
        EXPECT_EQ(tb.find("\x1B-\x01" + number + "  " + std::to_string((r + 1) / 2) + "\xA6 COR") != std::string::npos,
                  underlined)
            << r;
    }
    // The thirteenth formula has its own bold on and off codes, and the bold ends before the line
    // does. The literals are split because E and F would be taken as further hex digits of \x1B.
    EXPECT_NE(tb.find("\x1B" "EP-P-P \x1B" "F\r\n"), std::string::npos);
}

}  // namespace
