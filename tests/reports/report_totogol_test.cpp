// The report of a worked Totogol system, compared line by line with its text as the report's layout
// gives it: the contest, the summary, the 32 matches with the boxes in play, the formula and position
// conditions, the row conditions with and without levels, the circular convergence of the arms alone,
// the excluded sums over two lines, the distances, the positions, an excluded combination, two filter
// columns, the percentage sums and the guaranteed wins, also past 176 columns of 7 points; then the
// printer's codes.
#include <gtest/gtest.h>

#include <fstream>

#include "conditions/filter_columns_totogol.h"
#include "core/product.h"
#include "expand/totogol_conditions.h"
#include "reports/report_files.h"
#include "reports/report_sources.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;
using K = TConditionKind;

std::string S(size_t n)
{
    return std::string(n, ' ');
}

// Gives the team names a fixed width, CASA03 like CASA32, so the expected rows need no padding
// that depends on the number.
std::string Two(int n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

const std::string DR = Cp437ToUtf8(std::string(79, '\xCD'));
const std::string SR = Cp437ToUtf8(std::string(79, '\xC4'));

// Sets up one Totogol system that the two tests print, once for the screen and once for the
// printer with colour. Part of the state goes into the condition records and part straight into
// the compiled conditions, because the report reads some sections from there.
class TotogolReport : public TReportTest {
protected:
    TotogolReport() : TReportTest(TGame::Totogol) {}
    void SetUp() override
    {
        TReportTest::SetUp();
        TWeeklyDataTotogolRecord& week = WeeklyData().Totogol;
        week.ContestNumber.Assign("05");
        week.ContestDate.Assign("28/02/1999");
        // Matches are numbered 1 to 32 and stored from 0. The second half gets a technical 5 and
        // no played percentage, so the expected rows show both a full pair, "10 - 20", and one
        // with its right side blank, "5  -".
        for (int m = 1; m <= 32; ++m) {
            week.Matches[size_t(m - 1)].HomeTeam.Assign("CASA" + Two(m));
            week.Matches[size_t(m - 1)].AwayTeam.Assign("OSPITE" + Two(m));
            week.TechnicalPercent[size_t(m - 1)].Assign(m <= 16 ? "10" : "5");
            week.PlayedPercent[size_t(m - 1)].Assign(m <= 16 ? "20" : "");
        }
        SetKinds({K::ForecastTotogol, K::EvenOddTotogol, K::EvenOddPositionsTotogol, K::ConsecutiveEvenOddTotogol,
                  K::EvenOddInterruptionsTotogol, K::CircularConvergenceTotogol, K::IntervalsTotogol,
                  K::ExcludedSumsTotogol, K::RemaindersTotogol, K::GlobalDistanceTotogol, K::ExactDistancesTotogol,
                  K::ConsecutiveNumbersTotogol, K::ExactConsecutiveNumbersTotogol, K::SymmetriesTotogol,
                  K::SymmetriesPlusParallelsTotogol, K::PositionsTotogol, K::ExcludedCombinationsTotogol,
                  K::FilterColumnsTotogol, K::PercentageSumTotogol});
        // boxes 1 to 8, 20 and 32 in play
        SetWord(Record(K::ForecastTotogol), 0, 0x00FF);
        // A word holds 16 boxes, the lowest bit first. In the second one bit 3 is box 17 + 3 = 20
        // and bit 15 is box 32. With boxes 1 to 8 they are ten, and eight out of ten can be taken
        // in 45 ways, the count in the summary.
        SetWord(Record(K::ForecastTotogol), 2, 0x8008);
        // Bit k stands for 8 - k even and k odd boxes: 0x0018 has bits 3 and 4, so 5 - 3 and 4 -
        // 4. The letter of bit 3 is at 2 + 4 x 3 = 14.
        SetWord(Record(K::EvenOddTotogol), 0, 0x0018);
        SetText(Record(K::EvenOddTotogol), 2 + 4 * 3, 3, "A");
        // One word for the even boxes and one for the odd, a bit for each position. Even has
        // positions 1 and 3, odd 2 and 3, so the third row has both marks, and the letter B at 4 +
        // 4 x 2 belongs to it.
        SetWord(Record(K::EvenOddPositionsTotogol), 0, 0x0005);
        SetWord(Record(K::EvenOddPositionsTotogol), 2, 0x0006);
        SetText(Record(K::EvenOddPositionsTotogol), 4 + 4 * 2, 3, "B");
        std::span<uint8_t> runs = Record(K::ConsecutiveEvenOddTotogol);
        SetText(runs, 0, 9, "123");
        SetText(runs, 10, 9, " A");
        SetText(runs, 20, 3, "2");
        SetText(runs, 24, 9, "45");
        // This word follows the two blocks of 24 bytes. Where SetUp sets such a word to 1 after
        // the rows, the expected section has LRec and Link lines; the interruptions and the
        // intervals do not set it and print the presences alone. The circular convergence is the
        // exception.
        SetWord(runs, 48, 1);
        SetText(Record(K::EvenOddInterruptionsTotogol), 0, 8, "0123");
        SetText(Record(K::CircularConvergenceTotogol), 40, 7, "34");
        // The third flag goes with the text at 40, the direct arms. The flags choose which group
        // is printed, so they must agree with the rows filled in the record.
        CompiledConditionsTotogol().CircularConvergenceRowInUse = {0, 0, 1, 0};
        SetText(Record(K::IntervalsTotogol), 0, 6, "1..16");
        SetText(Record(K::IntervalsTotogol), 7, 9, "45");
        // 36 is 1 + 2 + ... + 8, the least that eight boxes can add up to. From 36 to 50 there are
        // fifteen sums, a full line of 15 x 4 = 60 characters, so 213 has to start a second one.
        for (int s = 36; s <= 50; ++s) CompiledConditionsTotogol().ExcludedSumTable[size_t(s)] = 1;
        CompiledConditionsTotogol().ExcludedSumTable[213] = 1;
        // Three words hold the remainders by 3, 4 and 9, one bit for each value: 0x0007 is 0 1 2
        // and 0x01FF is 0 to 8. The letters follow at 6 in steps of 4; the first three are for the
        // divisor 3, so 18 is remainder 0 of the divisor 4.
        std::span<uint8_t> remainders = Record(K::RemaindersTotogol);
        SetWord(remainders, 0, 0x0007);
        SetWord(remainders, 2, 0x0001);
        SetText(remainders, 18, 3, "A");
        SetWord(remainders, 4, 0x01FF);
        SetText(Record(K::GlobalDistanceTotogol), 0, 6, "20..31");
        SetText(Record(K::GlobalDistanceTotogol), 7, 3, "B");
        std::span<uint8_t> distances = Record(K::ExactDistancesTotogol);
        SetText(distances, 0, 8, "0123");
        // A distance takes 22 bytes, 9 + 9 + 4, so 44 is the third one. Distance 2 stays empty and
        // must be skipped, and the word at 176 = 8 x 22 comes after the eight rows.
        SetText(distances, 44, 8, "2");
        SetText(distances, 53, 8, "A");
        SetText(distances, 62, 3, "1");
        SetWord(distances, 176, 1);
        std::span<uint8_t> consecutive = Record(K::ConsecutiveNumbersTotogol);
        SetText(consecutive, 0, 9, "1234");
        SetText(consecutive, 20, 3, "3");
        SetWord(consecutive, 24, 1);
        SetText(Record(K::ExactConsecutiveNumbersTotogol), 24, 9, "012");
        SetText(Record(K::SymmetriesTotogol), 0, 5, "012");
        SetText(Record(K::SymmetriesTotogol), 16, 5, "01");
        SetText(Record(K::SymmetriesPlusParallelsTotogol), 0, 9, "5");
        // Positions are 16 bytes apart, so this is the eighth, the one heading expected in the
        // section.
        SetText(Record(K::PositionsTotogol), 7 * 16, 6, "25..32");
        std::span<uint8_t> combinations = Record(K::ExcludedCombinationsTotogol);
        for (size_t j = 0; j < 6; ++j) SetText(combinations, 3 * j, 2, std::to_string(j + 1));
        SetText(combinations, 90, 3, "C");
        Nodes(K::FilterColumnsTotogol, 2);
        TFilterColumnTotogol first;
        // The same bits as in the forecast: 0x0007 is boxes 1, 2 and 3, bit 0 of the second word
        // is box 17. The column has a run but no letters, so a " Con :" line is expected; the
        // second column has no run and ends with its " Pre :" line.
        first.Boxes1To16 = 0x0007;
        first.Boxes17To32 = 0x0001;
        first.Presences = "23";
        first.Runs = "3";
        first.Link = "1";
        first.Value = "1";
        FilterColumnToNode(first, List(K::FilterColumnsTotogol).Node(1));
        TFilterColumnTotogol second;
        second.Boxes17To32 = 0x8000;
        second.Presences = "1";
        second.Link = "0";
        second.Value = "2";
        FilterColumnToNode(second, List(K::FilterColumnsTotogol).Node(2));
        SetText(Record(K::PercentageSumTotogol), 0, 8, "100..200");
        // Rows are 13 bytes long, 9 for the range and 4 for the letter. Row 0 is printed as
        // Tecniche and row 5 as Giocate, and the empty rows between them leave no line.
        SetText(Record(K::PercentageSumTotogol), 13 * 5, 8, "50..90");
        SetText(Record(K::PercentageSumTotogol), 13 * 5 + 9, 3, "D");

        Shell().GuaranteedWinsAvailable = true;
        ExpansionState().Counters.AcceptedColumnCount = 1000;
        // Two tables answer here. In the first, a counts the 8s and b the 7s; in the rest table a
        // = 2 is the number of 6s. With 1000 accepted columns, 250, 10 and 40 give 25.00, 1.00 and
        // 4.00 per cent. The 190 is there to go past 176 and to need three characters.
        ReportSources().GuaranteedWinsCell = [](TGuaranteedWinsTable t, int a, int b, int) -> uint32_t {
            if (t == TGuaranteedWinsTable::Totogol) return a == 1 && b == 0 ? 250 : a == 0 && b == 190 ? 10 : 0;
            if (t == TGuaranteedWinsTable::TotogolRest) return a == 2 ? 40 : 0;
            return 0;
        };
        std::ofstream(Systems() + "SENZANOM.SV4", std::ios::binary)
            << "PRONOSTICO DI 10 PARTITE PER 45 COLONNE.\r\nTIPO SISTEMA : NON RIDOTTO (GARANZIA 8).\r\n"
               "SVILUPPO CONDIZIONATO : 30 COLONNE  ( LIT. 6.000 ) \r\nDIVISO IN 1 QUOTE\r\n"
            << std::string(79, '\xCD') << "\r\n                LIT. 6.000 PER QUOTA\r\n" << std::string(79, '\xCD') << "\r\n";
    }
    // The compiled conditions were written by hand in SetUp and are global, so they are emptied
    // here; otherwise the excluded sums and the row flags would still be set for a later test.
    void TearDown() override
    {
        ReportSources().GuaranteedWinsCell = nullptr;
        CompiledConditionsTotogol() = TotogolCompiledConditions{};
        TReportTest::TearDown();
    }
};

std::string ExpectedTotogol()
{
    std::string forecast;
    for (int i = 1; i <= 16; ++i) {
        const std::string left = (i < 10 ? " " : "") + std::to_string(i) + "  CASA" + Two(i) + "     - OSPITE" + Two(i) + "   ";
        const std::string right = std::to_string(i + 16) + "  CASA" + Two(i + 16) + "     - OSPITE" + Two(i + 16) + "   ";
        const std::string leftBox = i <= 8 ? "[ " + std::to_string(i) + "]  ││  " : "      ││  ";
        const std::string rightBox = i == 4 ? "[20]      " : i == 16 ? "[32]      " : S(10);
        forecast += left + leftBox + right + rightBox + "\n";
    }
    std::string percentages;
    for (int i = 1; i <= 16; ++i)
        percentages += (i < 10 ? " " : "") + std::to_string(i) + "  10 - 20    " + std::to_string(i + 16) + "  5  -     \n";
    // The two double rules in a row after the quota are intended: the first closes the text read
    // from the .SV4 file, the second opens the forecast section.
    return StartupLine() + "\n" + DR + "\n" +
           "BAR SPORT - RICEVITORIA N. 0123\n"
           "VIA ROMA 1\n"
           "TORINO\n" +
           DR + "\n" + "                      SISTEMA Totogol \"SENZANOM\"\n" + DR + "\n" +
           "TOTOGOL : \n"
           "Concorso Nº 05 DEL 28/02/1999\n"
           "PRONOSTICO DI 10 PARTITE PER 45 COLONNE.\n"
           "TIPO SISTEMA : NON RIDOTTO (GARANZIA 8).\n"
           "SVILUPPO CONDIZIONATO : 30 COLONNE  ( LIT. 6.000 ) \n"
           "DIVISO IN 1 QUOTE\n" +
           DR + "\n" + "                LIT. 6.000 PER QUOTA\n" + DR + "\n" +
           DR + "\n" + "PRONOSTICO\n" + DR + "\n" + forecast +
           DR + "\n" + "CONDIZIONI\n" +
           // the formula of eight even boxes would come first: five even and three odd before four and four
           DR + "\n" + "CASELLE PARI E DISPARI\n" + SR + "\n" +
           "P - D  Liv.Rec.\n" + std::string(15, '-') + "\n" +
           "5 - 3     A\n"
           "4 - 4\n" +
           DR + "\n" + "PARI E DISPARI PER POSIZIONI\n" + SR + "\n" +
           "Pos P - D  LivRec\n" + std::string(17, '-') + "\n" +
           " 1a X      \n"
           " 2a     X  \n"
           " 3a X   X  B\n"
           " 4a " + S(7) + "\n" + " 5a " + S(7) + "\n" + " 6a " + S(7) + "\n" + " 7a " + S(7) + "\n" + " 8a " + S(7) + "\n" +
           DR + "\n" + "CONSECUTIVITA' PARI-DISPARI\n" + SR + "\n" +
           "PARI            DISPARI\n"
           "Pre : 123" + S(7) + "Pre : 45" + S(8) + "\n" +
           "LRec:  A" + S(8) + "LRec: " + S(10) + "\n" +
           "Link: 2" + S(9) + "Link: " + S(10) + "\n" +
           DR + "\n" + "INTERRUZIONI PARI-DISPARI\n" + SR + "\n" +
           "NUMERO      CONSECUTIVE\n"
           "Pre : 0123" + S(5) + "Pre : " + S(9) + "\n" +
           // the arms alone are in use; letters and Links printed whatever the levels
           DR + "\n" + "CONVERGENZA CIRCOLARE PARI DISPARI\n" + SR + "\n" +
           "BRACCI DIRETTO        BRACCI INVERSO\n"
           "Pre : 34" + S(8) + "Pre : " + S(10) + "\n" +
           "LRec: " + S(10) + "LRec: " + S(10) + "\n" +
           "Link: " + S(5) + "Link: " + S(5) + "\n" +
           DR + "\n" + "INTERVALLI CONDIZIONATI\n" + SR + "\n" +
           "Da..A \n" + std::string(15, '-') + "\n" +
           "1..16\n"
           "Pre : 45" + S(8) + "\n" +
           // fifteen sums fill a line; the last sum of eight boxes is listed
           DR + "\n" + "SOMME ESCLUSE CASELLE\n" + SR + "\n" +
           " 36  37  38  39  40  41  42  43  44  45  46  47  48  49  50 \n"
           "213 \n" +
           DR + "\n" + "RESTI SOMMA CASELLE\n" + SR + "\n" +
           "Resto a 3 : 0 1 2 \n"
           "Resto a 4 : 0 (Liv.Rec.A)  \n"
           "Resto a 9 : 0 1 2 3 4 5 6 7 8 \n" +
           DR + "\n" + "DISTANZA GLOBALE CASELLE\n" + SR + "\n" +
           "Da..A   Rec.\n" + std::string(12, '-') + "\n" +
           "20..31   B\n" +
           DR + "\n" + "DISTANZE ESATTE CASELLE\n" + SR + "\n" +
           "DISTANZA 1\n" + std::string(10, '-') + "\n" +
           "Pre : 0123" + S(6) + "\n" + "LRec: " + S(6) + "\n" + "Link: " + S(6) + "\n" +
           "DISTANZA 3\n" + std::string(10, '-') + "\n" +
           "Pre : 2" + S(9) + "\n" + "LRec: A" + S(5) + "\n" + "Link: 1" + S(5) + "\n" +
           DR + "\n" + "CASELLE CONSECUTIVE\n" + SR + "\n" +
           "Con : 1234" + S(6) + "\n" + "LRec: " + S(10) + "\n" + "Link: 3\n" +
           DR + "\n" + "CONSECUTIVITA' ESATTE CASELLE\n" + SR + "\n" +
           "CONSECUTIVITA' 2\n" + std::string(14, '-') + "\n" +
           "Pre : 012" + S(7) + "\n" +
           DR + "\n" + "SIMMETRIE CASELLE\n" + SR + "\n" +
           "NUMERO      CONSECUTIVE\n"
           "Pre : 012" + S(3) + "Pre : 01" + S(4) + "\n" +
           DR + "\n" + "SIMMETRIE+PARALLELI\n" + SR + "\n" +
           "Con : 5" + S(9) + "\n" +
           DR + "\n" + "POSIZIONI\n" + SR + "\n" +
           "8a Posizione\n"
           "DaA : 25..32\n"
           "\n" +
           DR + "\n" + "COMBINAZIONI ESCLUSE\n" + SR + "\n" +
           "Combinazioni      Rec.    \n" + std::string(26, '-') + "\n" +
           "1  2  3  4  5  6     C\n" +
           // a column with a run and no run letters ends its run line; no rule between columns
           DR + "\n" + "COLONNE FILTRO\n" + SR + "\n" +
           "0001 \n"
           "1 2 3 17 \n"
           " Pre : 23        Link : 1  Valore : 1\n"
           " Con : 3" + S(8) + "\n" +
           "0002 \n"
           "32 \n"
           " Pre : 1         Link : 0  Valore : 2\n" +
           DR + "\n" + "SOMMA PERCENTUALI\n" + SR + "\n" +
           "    Tec-Gio        Tec-Gio\n" + percentages +
           SR + "\n" +
           "          Da..A   Rec.      \n" + std::string(28, '-') + "\n" +
           "Tecniche: 100..200\n"
           "Giocate : 50..90     D\n" +
           // the guaranteed wins, the counts of 7 points in three characters
           DR + "\n" +
           "VINCITE GARANTITE DALLA AUTORIDUZIONE : \n"
           "─08──07──06──   N.────  %── \n"
           " 1    0 ...    250  25.00\n"
           " 0  190 ...     10   1.00\n"
           " 0    0   2     40   4.00\n" +
           DR + "\n";
}

TEST_F(TotogolReport, TheScreenVersionLineByLine)
{
    ExpectReport(ReportBody(Game(), false, false), ExpectedTotogol());
}

// The printer's version: the boxes in play framed in colour 2, the circular convergence's bold title,
// each excluded sum bold, the underlines of the filter columns, the notice at the end.
TEST_F(TotogolReport, ThePrinterVersionCarriesItsCodes)
{
    const std::string tb = ReportBody(Game(), true, true);
    // The length is needed because the code ends with a zero byte, at which a plain literal would
    // be cut.
    const std::string black = std::string("\x1Br\x00", 3);
    // Double width is sent again at the start of the second line because \x0E holds for one line.
    // The literal is cut before Concorso since C is a hexadecimal digit and would join the escape.
    EXPECT_NE(tb.find("\x0E\x1Br\x05TOTOGOL : \r\n\x0E" "Concorso N\xA7 05 DEL 28/02/1999\r\n" + black + "\x14"),
              std::string::npos);
    // Each half of a line is coloured by itself: match 3 is in play, so black comes back before 19
    // starts. The next two checks take a right half in play, 20, and a line with neither half in
    // play, which has no code at its start.
    EXPECT_NE(tb.find("\x1Br\x02 3  CASA03     - OSPITE03   [ 3]  \xB3\xB3  " + black + "19  CASA19"), std::string::npos);
    EXPECT_NE(tb.find("\x1Br\x02" "20  CASA20     - OSPITE20   [20]      \r\n" + black), std::string::npos);
    EXPECT_NE(tb.find("\r\n 9  CASA09     - OSPITE09         \xB3\xB3  25  CASA25"), std::string::npos);
    EXPECT_NE(tb.find("\x1Br\x01\x1B" "ECONVERGENZA CIRCOLARE PARI DISPARI\r\n\x1B" "F" + black), std::string::npos);
    EXPECT_NE(tb.find("\x1B" "E 36 \x1B" "F\x1B" "E 37 \x1B" "F"), std::string::npos);
    // The underline belongs to the last line of a filter column, to part it from the next. Here
    // that is the run line, after the plain line that ends with Valore.
    EXPECT_NE(tb.find("Valore : \x1B" "E1\r\n\x1B" "F\x1B-\x01 Con : \x1B" "E3        \x1B" "F\r\n\x1B-" + std::string(1, '\0')),
              std::string::npos);
    // The second column has no run, so its presences line is the last and takes the underline,
    // straight after the boxes.
    EXPECT_NE(tb.find("32 \r\n\x1B-\x01 Pre : "), std::string::npos);
    EXPECT_EQ(tb.substr(tb.size() - 84), "\x12\x1B\x12" + std::string(79, '\xCD') + "\r\n");
}

}  // namespace
