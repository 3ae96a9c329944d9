// The report of a worked Tris system, compared line by line with its text as the report's layout
// gives it: the race in two title lines, the summary, the horses by placing (every mark of the
// forecast), the formulas, intervals and ranges, the excluded sums over more than one line, the
// remainders, the excluded tris, the multiple wins, two filter columns, the percentage sum and a Link;
// then the printer's version with its notice.
#include <gtest/gtest.h>

#include <fstream>

#include "core/product.h"
#include "expand/tris_conditions.h"
#include "reports/report_files.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;
using K = TConditionKind;

// Spells out the blanks of the expected text: "123" followed by S(7) shows a field filled to ten
// columns.
std::string S(size_t n)
{
    return std::string(n, ' ');
}

// The rules are CP437 bytes turned into UTF-8, because ExpectedTris is UTF-8 text. The printer
// test searches the raw report and so builds its rules from \xCD directly.
const std::string DR = Cp437ToUtf8(std::string(79, '\xCD'));
const std::string SR = Cp437ToUtf8(std::string(79, '\xC4'));

// Both tests report on the one system that SetUp writes. A value changed there must be changed in
// ExpectedTris too, and perhaps in the fragments that the printer test looks for.
class TrisReport : public TReportTest {
protected:
    TrisReport() : TReportTest(TGame::Tris) {}
    void SetUp() override
    {
        TReportTest::SetUp();
        TWeeklyDataTrisRecord& race = WeeklyData().Tris;
        race.ContestNumber.Assign("123");
        race.ContestDate.Assign("20/02/1999");
        race.RaceType.Assign("TROTTO");
        race.RaceTitle.Assign("PREMIO ROMA");
        race.Racecourse.Assign("CAPANNELLE");
        race.Distance.Assign("2100");
        race.Runners.Assign("14");
        // Horses 1 to 14, as many as the runners above, get the same three percentages. Horses 15
        // to 30 get none, so their cells in the percentage table stay blank.
        for (size_t h = 0; h < 14; ++h) {
            race.TechnicalPercent[h][0].Assign("10");
            race.TechnicalPercent[h][1].Assign("20");
            race.TechnicalPercent[h][2].Assign("30");
        }
        // The kinds stand in the order in which their sections follow one another in the expected
        // report.
        SetKinds({K::ForecastTris, K::EvenOddTris, K::RisingFallingTris, K::IntervalsTris, K::AllowedSumsTris,
                  K::ExcludedSumsTris, K::RemaindersTris, K::MeanDistanceTris, K::ExcludedTris, K::MultipleWinsTris,
                  K::FilterColumnsTris, K::PercentageSumTris});
        // One mark for each of horses 1 to 9. "1P" counts twice: horse 9 is listed among the
        // firsts and again among the placed.
        const char* marks[9] = {"1", "2", "3", "A", "V", "N", "T", "P", "1P"};
        // A text slot takes its capacity plus one byte, so three-character texts lie four bytes
        // apart: horse 5, h = 4, has its mark at offset 16.
        for (size_t h = 0; h < 9; ++h) SetText(Record(K::ForecastTris), 4 * h, 3, marks[h]);
        // Each set bit selects a row of the table. Bits 0 and 7 give the rows "P P P" and "D D D".
        SetWord(Record(K::EvenOddTris), 0, 0x0081);
        // The level texts follow the two-byte word, four bytes to a row. Row 7 has its text at 2 +
        // 28 = 30 and prints (A), while row 0 has none and prints empty brackets.
        SetText(Record(K::EvenOddTris), 2 + 4 * 7, 3, "A");
        // Two bits are set, so two rows are printed, both without a level.
        SetWord(Record(K::RisingFallingTris), 0, 0x0011);
        SetText(Record(K::IntervalsTris), 0, 6, "1..10");
        SetText(Record(K::IntervalsTris), 7, 9, "123");
        // The leading blank matters: the report keeps it, so the A stands one column further right
        // than the first digit of "123" above.
        SetText(Record(K::IntervalsTris), 17, 9, " A ");
        SetText(Record(K::AllowedSumsTris), 0, 8, "6..30");
        // Sum s is kept at index s - 1. The fifteen sums from 6 to 20 fill exactly one line of the
        // report.
        for (int s = 6; s <= 20; ++s) TrisConditionTables().ExcludedSums[size_t(s - 1)] = 1;
        // Index 86 is the sum 87, the sixteenth excluded one, which has to start a second line.
        TrisConditionTables().ExcludedSums[86] = 1;
        std::span<uint8_t> remainders = Record(K::RemaindersTris);
        // Bits 0 and 1 are the remainders 0 and 1 of the division by 3.
        SetWord(remainders, 0, 0x0003);
        SetText(remainders, 6 + 4, 3, "B");
        // This level belongs to the division by 4, for which no remainder is chosen. Its line is
        // still expected, with the level alone.
        SetText(remainders, 18 + 8, 3, "C");
        // The word at offset 4 is for the division by 10, and bit 9 of it is the remainder 9.
        SetWord(remainders, 4, 0x0200);
        SetText(Record(K::MeanDistanceTris), 0, 6, "1..9");
        std::span<uint8_t> excluded = Record(K::ExcludedTris);
        // A tris takes nine bytes, three texts of two characters with their length bytes.
        SetText(excluded, 0, 2, "1");
        SetText(excluded, 3, 2, "2");
        SetText(excluded, 6, 2, "3");
        // The levels begin after fifteen tris of nine bytes, at 135, so this one belongs to the
        // first tris.
        SetText(excluded, 135, 3, "A");
        // Offset 18 is the third tris. The second, at 9, is left empty to show that the report
        // passes over the gap without a blank line.
        SetText(excluded, 18, 2, "10");
        SetText(excluded, 21, 2, "11");
        SetText(excluded, 24, 2, "12");
        std::span<uint8_t> wins = Record(K::MultipleWinsTris);
        SetText(wins, 0, 3, "1");
        // Horse 2 with "A" is expected among the firsts and the seconds.
        SetText(wins, 4, 3, "A");
        // Offset 36 is slot 9, counted from zero, and so horse 10.
        SetText(wins, 36, 3, "P");
        // The number of repetitions follows thirty slots of four bytes, and is printed in the
        // closing sentence as "3 VOLTE".
        SetText(wins, 120, 5, "3");
        Nodes(K::FilterColumnsTris, 2);
        // Nodes are counted from 1. This column has no text at 130, so its "LRec" line is left
        // out, unlike that of the second column.
        std::span<uint8_t> first = List(K::FilterColumnsTris).Node(1);
        SetText(first, 0, 3, "1");
        SetText(first, 4, 3, "2");
        SetText(first, 8, 3, "3");
        SetText(first, 120, 9, "23");
        SetText(first, 160, 3, "1");
        SetText(first, 164, 3, "1");
        std::span<uint8_t> second = List(K::FilterColumnsTris).Node(2);
        // Offset 12 is horse 4, and "N" puts it in all three places of the column.
        SetText(second, 12, 3, "N");
        SetText(second, 120, 9, "3");
        SetText(second, 130, 9, "A");
        SetText(second, 160, 3, "0");
        SetText(second, 164, 3, "2");
        SetText(Record(K::PercentageSumTris), 0, 8, "100..200");
        SetText(Record(K::PercentageSumTris), 9, 3, "B");

        LinkCounts().LinkUpperBound[5] = 2;
        // One use of link 1 agrees with the filter columns above: the first names link 1, the
        // second has 0.
        LinkCounts().LinkUseCounts[1] = 1;
        CompiledLinks().LinkLimits[1] = {1, 1, 0, 0, PointSumLimit};
        // Every maximum starts at the limit and one minimum is then raised. The report is expected
        // to list that single entry, as "3 : Da 1 a 9999".
        for (LinkSinglePointRecord& r : RunRecords().LinkSinglePointLimits) r.Max.fill(SinglePointLimit);
        RunRecords().LinkSinglePointLimits[1].Min[3] = 1;

        // The report copies its summary from this file. Binary mode keeps the \r\n and the CP437
        // rules as written, and the unnamed stream closes at the end of the statement, so the text
        // is on disk before a test reads it.
        std::ofstream(Systems() + "SENZANOM.SV5", std::ios::binary)
            << "SVILUPPO INTEGRALE : 120 COMBINAZIONI.\r\nSVILUPPO CONDIZIONATO : 80 COMBINAZIONI  ( LIT. 40.000 ) \r\n"
               "DIVISO IN 2 QUOTE\r\n"
            << std::string(79, '\xCD') << "\r\n                LIT. 20.000 PER QUOTA\r\n" << std::string(79, '\xCD') << "\r\n";
    }
    void TearDown() override
    {
        // The excluded sums were written through this accessor and not into a member of the
        // fixture, so they are cleared here, before the base class finishes.
        TrisConditionTables() = CompiledConditionsTris{};
        TReportTest::TearDown();
    }
};

// Builds the whole screen report as one string with \n line ends. Fields padded with blanks keep
// them at the end of the line, so trimming a literal would break the comparison.
std::string ExpectedTris()
{
    std::string percentages;
    // Fifteen rows show thirty horses, i on the left and i + 15 on the right. Row 15 has S(14) in
    // place of the percentages, the same width as "  10 20 30    ", which keeps the right half
    // aligned.
    for (int i = 1; i <= 15; ++i) {
        // Numbers below 10 get a leading blank. The right half starts at 16 and needs none.
        const std::string left = i < 10 ? " " + std::to_string(i) : std::to_string(i);
        percentages += left + (i <= 14 ? "  10 20 30    " : S(14)) + std::to_string(i + 15) + S(14) + "\n";
    }
    return StartupLine() + "\n" + DR + "\n" +
           "BAR SPORT - RICEVITORIA N. 0123\n"
           "VIA ROMA 1\n"
           "TORINO\n" +
           DR + "\n" + "                      SISTEMA Tris \"SENZANOM\"\n" + DR + "\n" +
           "TRIS Nº 123  DEL 20/02/1999 - TROTTO\n"
           "PREMIO ROMA - IPPODROMO CAPANNELLE - PISTA 2100 - 14 PARTENTI\n"
           "SVILUPPO INTEGRALE : 120 COMBINAZIONI.\n"
           "SVILUPPO CONDIZIONATO : 80 COMBINAZIONI  ( LIT. 40.000 ) \n"
           "DIVISO IN 2 QUOTE\n" +
           DR + "\n" + "                LIT. 20.000 PER QUOTA\n" + DR + "\n" +
           // "A" first and second, "V" first, "N" and "T" all three, "P" only placed
           DR + "\n" + "CAVALLI IN GIOCO\n" + DR + "\n" +
           "1º : 1 4 5 6 7 9 \n" + SR + "\n" +
           "2º : 2 4 6 7 \n" + SR + "\n" +
           "3º : 3 6 7 \n" + SR + "\n" +
           "PIAZZATI : 8 9 \n" +
           DR + "\n" + "CONDIZIONI\n" +
           DR + "\n" + "CAVALLI PARI E DISPARI\n" + SR + "\n" +
           " 1º 2º 3º Liv.Rec.\n"
           " P  P  P  ()\n"
           " D  D  D (A)\n" +
           DR + "\n" + "CAVALLI CRESCENTI E DECRESCENTI\n" + SR + "\n" +
           "1>2 2>3 1>3  Liv.Rec.\n"
           " C   C   C   ()\n"
           "D   C   D   ()\n" +
           DR + "\n" + "INTERVALLI CONDIZIONATI\n" + SR + "\n" +
           "Da..A \n" + std::string(15, '-') + "\n" +
           "1..10\n"
           "Pre : 123" + S(7) + "\n" +
           "LRec:  A" + S(8) + "\n" +
           DR + "\n" + "SOMME AMMESSE CAVALLI\n" + SR + "\n" +
           "Da..A   Liv.Rec.\n" + std::string(18, '-') + "\n" +
           "6..30   \n" +
           // fifteen sums fill a line
           DR + "\n" + "SOMME ESCLUSE CAVALLI\n" + SR + "\n" +
           "  6   7   8   9  10  11  12  13  14  15  16  17  18  19  20 \n"
           " 87 \n" +
           DR + "\n" + "RESTI SOMMA CAVALLI\n" + SR + "\n" +
           "Resto a 3 : 0 1 (Liv.Rec. B)  \n"
           "Resto a 4 : (Liv.Rec.C)  \n"
           "Resto a 10 : 9 \n" +
           DR + "\n" + "DISTANZA MEDIA CAVALLI\n" + SR + "\n" +
           "Da..A   Liv.Rec.\n" + std::string(16, '-') + "\n" +
           "1..9  \n" +
           DR + "\n" + "TRIS ESCLUSE\n" + SR + "\n" +
           "Tris       Liv.Rec.\n" + std::string(19, '-') + "\n" +
           "1  2  3     A\n"
           "10 11 12 \n" +
           DR + "\n" + "VINCITE MULTIPLE\n" + DR + "\n" +
           "1º : 1 2 \n"
           "2º : 2 \n"
           "3º : \n"
           "PIAZZATI : 10 \n" +
           SR + "\n" +
           "OGNI TRIS CHE VERIFICA ALMENO UNA DI QUESTE CONDIZIONI VIENE RIPETUTA 3 VOLTE.\n" +
           DR + "\n" + "COLONNE FILTRO\n" + SR + "\n" +
           "0001 \n"
           "1º : 1 \n"
           "2º : 2 \n"
           "3º : 3 \n"
           " Pre : 23        Link : 1  Valore : 1\n" +
           SR + "\n" +
           "0002 \n"
           "1º : 4 \n"
           "2º : 4 \n"
           "3º : 4 \n"
           " Pre : 3         Link : 0  Valore : 2\n"
           " LRec: A" + S(13) + "\n" +
           SR + "\n" +
           DR + "\n" + "SOMMA PERCENTUALI\n" + SR + "\n" +
           "    1º 2º 3º        1º 2º 3º\n" + percentages +
           SR + "\n" +
           "          Da..A   Liv.Rec.  \n" + std::string(28, '-') + "\n" +
           "Tecniche: 100..200   B\n" +
           DR + "\n" + "LINK\n" + SR + "\n" +
           " Link               Validi\n"
           " 1     1   Filtri   Da 1   A 1  Singoli Punteggi:\n"
           " 3 : Da 1 a 9999\n"
           "\n" +
           DR + "\n";
}

TEST_F(TrisReport, TheScreenVersionLineByLine)
{
    ExpectReport(ReportBody(Game(), false, false), ExpectedTris());
}

// The printer's version: its title lines in double width (and the printer's summary file, missing
// here, left out), each excluded sum bold, a filter column
// without presence levels underlined and one with them not, the notice between double rules.
TEST_F(TrisReport, ThePrinterVersionCarriesItsCodes)
{
    // The text is searched as raw printer bytes, so the ordinal sign is \xA7 here and lines end in
    // \r\n.
    const std::string tb = ReportBody(Game(), true, false);
    EXPECT_NE(tb.find("\x0ETRIS N\xA7 123  DEL"), std::string::npos);
    // the printer's summary file is not there: the horses follow
    EXPECT_NE(tb.find("14 PARTENTI\r\n\x14" + std::string(79, '\xCD') + "\r\n\x0E" "CAVALLI IN GIOCO"), std::string::npos);
    // The literals are split because E and F are hexadecimal digits and would be read as part of
    // \x1B. Bold is switched on and off around each sum, not once for the line.
    EXPECT_NE(tb.find("\x1B" "E  6 \x1B" "F\x1B" "E  7 \x1B" "F"), std::string::npos);
    EXPECT_NE(tb.find("3\xA7 : 3 \r\n\x1B-\x01 Pre : "), std::string::npos);
    EXPECT_NE(tb.find("3\xA7 : 4 \r\n Pre : "), std::string::npos);
    EXPECT_NE(tb.find("\x12" + std::string(79, '\xCD') + "\r\n\x0F\x1B\x0FLE VINCITE GARANTITE"), std::string::npos);
    // 84 bytes are the three control bytes, the rule of 79 and the line end of two. The report
    // must end there, with condensed print switched off again.
    EXPECT_EQ(tb.substr(tb.size() - 84), "\x12\x1B\x12" + std::string(79, '\xCD') + "\r\n");
}

}  // namespace
