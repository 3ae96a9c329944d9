// The report of a worked Totocalcio system, compared line by line with its text as the report's
// layout gives it: the heading with a comment, the summary of its last expansion, the forecast with
// the percentages, a condition of each sort (presences with a derived formula, C-P-D formulas, a
// consecutiveness of the global row only, symmetries, two filter columns, a weight column, a
// percentage sum, first-category payouts, the Futuro groups with a band and its sums), the recovery
// levels and Links and the guaranteed wins; then the printer's bytes where they differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "conditions/method_band_records.h"
#include "core/percentage_table_1x2.h"
#include "core/product.h"
#include "expand/method_ranking.h"
#include "reports/report_files.h"
#include "reports/report_sources.h"
#include "tests/reports/report_test_support.h"

namespace {

using namespace report_tests;
using K = TConditionKind;

// Writes padding as a count, so that field widths can be checked by adding: in the presences "456"
// + S(13) and an empty field's S(16) are both 16 characters wide, which keeps the three sign
// columns aligned.
std::string S(size_t n)
{
    return std::string(n, ' ');
}

// The two rules are 79 characters wide on paper but longer as strings, because each CP437 byte
// becomes a multi-byte UTF-8 character. Tests that search the raw report build the rule from the
// bytes \xCD and \xC4 instead; the two forms must not be mixed in one comparison.
const std::string DR = Cp437ToUtf8(std::string(79, '\xCD'));
const std::string SR = Cp437ToUtf8(std::string(79, '\xC4'));

// Fills the global records of one complete system before each test and puts the shared ones it
// names back afterwards. The tests then call ReportBody on that state, so a value changed in SetUp
// must be changed in ExpectedTotocalcio too, and often in the printer test, which repeats pieces
// of the same system.
class TotocalcioReport : public TReportTest {
protected:
    TotocalcioReport() : TReportTest(TGame::Totocalcio) {}

    void SetUp() override
    {
        // The base fixture goes first, so that the values written below are laid over its starting
        // state and not the other way round.
        TReportTest::SetUp();
        TWeeklyDataTotocalcioRecord& week = WeeklyData().Totocalcio;
        week.ContestNumber.Assign("12");
        week.ContestDate.Assign("14/02/1999");
        week.Season.Assign("98/99");
        const char* teams[13][2] = {{"ATALANTA", "BARI"},      {"BOLOGNA", "CAGLIARI"},      {"EMPOLI", "FIORENTINA"},
                                    {"INTER", "JUVENTUS"},     {"LAZIO", "MILAN"},           {"NAPOLI", "PARMA"},
                                    {"PIACENZA", "ROMA"},      {"SALERNITANA", "SAMPDORIA"}, {"UDINESE", "VENEZIA"},
                                    {"ANCONA", "BRESCIA"},     {"CHIEVO", "GENOA"},          {"LECCE", "MONZA"},
                                    {"PESCARA", "REGGINA"}};
        TPercentageTable1X2& percentages = PercentageTable1X2();
        for (size_t r = 0; r < 13; ++r) {
            week.Matches[r].HomeTeam.Assign(teams[r][0]);
            week.Matches[r].AwayTeam.Assign(teams[r][1]);
            // Rows with an even index get 50 30 20 and the odd ones 40 35 25, so a row printed
            // with its neighbour's percentages shows up at once. Printed numbers start from 1,
            // hence match 1 has 50 30 20 and match 2 has 40 35 25.
            percentages.TechnicalValue[r] = r % 2 == 0 ? std::array<uint8_t, 3>{50, 30, 20} : std::array<uint8_t, 3>{40, 35, 25};
            percentages.PlayedValue[r] = {45, 30, 25};
        }
        // A one-digit value in the middle checks the padding: the row must read "60 5  35", with
        // the 5 at the left of its two places. The three still add up to 100.
        percentages.TechnicalValue[12] = {60, 5, 35};
        // These two flags decide whether the percentage panel appears beside the forecast; the
        // last test of this fixture clears them both and expects the panel to vanish.
        WeeklyDataState().TechnicalPercentagesPresent[1] = true;
        WeeklyDataState().PlayedPercentagesPresent[1] = true;

        // The conditions of the system. Their sections are expected in this same order in
        // ExpectedTotocalcio, so a kind added here needs its block of text at the matching place
        // there.
        SetKinds({K::Forecast1X2, K::Presences1X2, K::CPDFormula1X2, K::Consecutiveness1X2, K::Symmetries1X2,
                  K::FilterColumns1X2, K::WeightColumns1X2, K::PercentageSum1X2, K::FirstCategoryPayouts1X2,
                  K::FuturoGroups, K::FuturoAllowedSums});
        // The expected heading has one empty line before this text and two after it, so the index
        // passed here also fixes where the comment stands among its empty neighbours.
        Comment(2, "SISTEMA DI PROVA");
        // Two triples, three doubles and eight single signs give 3 x 3 x 2 x 2 x 2 = 72 columns,
        // the number quoted in the summary files written below. Changing a sign here makes that
        // summary disagree with the forecast.
        const char* forecast[13] = {"1X2", "1X2", "1X", "X2", "12", "1", "X", "2", "1", "1", "X", "2", "1"};
        // A text field takes one byte more than its width, so fields three characters wide follow
        // each other every 4 bytes. The same sum gives the other offsets in this method: a field
        // of 14 at 0 is followed by one at 15.
        for (size_t r = 0; r < 13; ++r) SetText(Record(K::Forecast1X2), 4 * r, 3, forecast[r]);

        // Each sign has a block of 34 bytes: presences (14 + 1), level letters (14 + 1) and Link
        // (3 + 1). Sign 1 therefore starts at 0, sign X at 34 and sign 2 at 68, and what follows
        // the three blocks starts at 102.
        std::span<uint8_t> presences = Record(K::Presences1X2);
        SetText(presences, 0, 14, "456");
        // The two leading spaces are part of the value: letters are matched to presences by
        // position, so the A stands under the 6 of "456". The report must print it unshifted, as
        // "LRec:   A".
        SetText(presences, 15, 14, "  A");
        SetText(presences, 30, 3, "1");
        SetText(presences, 34, 14, "345");
        SetText(presences, 68, 14, "2345");
        // 102 is 3 x 34, the first byte after the three sign blocks. The derived formula stands
        // there and its level letter at 106, and the report prints them as two lines under a rule
        // of their own.
        SetText(presences, 102, 3, "543");
        SetText(presences, 106, 3, "B");
        // formulas 0 (C-C-C) and 11 (D-D-D), the latter on level C
        SetWord(Record(K::CPDFormula1X2), 0, 0x0801);
        // The word at 0 has a bit for each formula: 0x0801 is bit 0 plus bit 11. The letters
        // follow it in fields of 4 bytes, so the letter of formula 11 is at 2 + 4 x 11 = 46. Bit
        // and letter must be set for the same number.
        SetText(Record(K::CPDFormula1X2), 2 + 4 * 11, 3, "C");
        // only the global row of the consecutiveness
        SetText(Record(K::Consecutiveness1X2), 3 * 34, 14, "3456");
        // Two fields of 7 characters take the bytes 0 to 15, so the Link of the first group is at
        // 16. The second group, CONSECUTIVE, is left empty and still has its three labels printed
        // beside the first.
        SetText(Record(K::Symmetries1X2), 0, 7, "0123");
        SetText(Record(K::Symmetries1X2), 16, 3, "2");

        // The nodes are made before they are filled, and are numbered from 1. Those numbers come
        // out as 0001 and 0002 over the grid and again before each column's details.
        Nodes(K::FilterColumns1X2, 2);
        const char* signs[13] = {"1", "X", "2", "1X", "1", "X", "2", "1", "X", "2", "1", "X", "12"};
        std::span<uint8_t> first = List(K::FilterColumns1X2).Node(1);
        std::span<uint8_t> second = List(K::FilterColumns1X2).Node(2);
        for (size_t r = 0; r < 13; ++r) {
            // The thirteen sign fields take 13 x 4 = 52 bytes, which is why the presences of the
            // column start at 52. The first column mixes single signs with the doubles 1X and 12,
            // the second is all 1, so swapped columns would be seen.
            SetText(first, 4 * r, 3, signs[r]);
            SetText(second, 4 * r, 3, "1");
        }
        SetText(first, 52, 14, "0123");
        SetText(first, 108, 3, "2");
        SetText(first, 112, 3, "1");
        SetText(first, 116, 20, "QUANTITA'");
        SetText(second, 52, 14, "13");
        // A level letter makes the report add lines to the column: the letters, the scale
        // 23456789ABCD under them and the two Cons.Diff. limits taken from 82 and 95. The first
        // column has none of these fields and is expected to take a single line.
        SetText(second, 67, 14, "A");
        SetText(second, 82, 12, "2");
        SetText(second, 95, 12, "5");
        SetText(second, 108, 3, "0");
        SetText(second, 112, 3, "2");
        SetText(second, 116, 20, "ORDINE");

        std::span<uint8_t> weights = List(K::WeightColumns1X2).Node(1);
        // Weights are fields of 8 characters, 9 bytes apart, so the thirteen of them end at 117,
        // where the sum's range begins. The last weight has a decimal part, to check that the text
        // is printed as typed and padded to the same width as "10".
        for (size_t r = 0; r < 13; ++r) SetText(weights, 9 * r, 8, r == 12 ? "5.5" : "10");
        SetText(weights, 117, 10, "100..200");
        SetText(weights, 128, 1, "A");
        SetText(weights, 130, 3, "0");
        SetText(weights, 134, 3, "1");

        SetText(Record(K::PercentageSum1X2), 0, 12, "600..700");
        // A row takes 15 bytes, a range of 12 characters and a letter of 1, each with its extra
        // byte. Row B therefore starts at 15 and its letter is at 15 + 13 = 28; the letter is
        // expected under column B in the form " LivelloRec: B  ".
        SetText(Record(K::PercentageSum1X2), 15, 12, "750..800");
        SetText(Record(K::PercentageSum1X2), 28, 1, "B");

        // The lowest and highest payout of row A in the first column, Giocate. The other pairs
        // stay empty and must still be printed with their > sign, which noPayout stands for in the
        // expected text.
        SetText(Record(K::FirstCategoryPayouts1X2), 0, 5, "1000");
        SetText(Record(K::FirstCategoryPayouts1X2), 6, 5, "5000");

        // Futuro: the ranks in the order of the combinations, each combination's signs its number less
        // one in base 3 (0 the sign 1, 1 the X, 2 the sign 2), the first match the highest digit
        TMethodRanking& ranking = FuturoRanking();
        // Signs are stored as one bit each, 1 for the sign 1, 2 for X and 4 for the sign 2, so the
        // base-3 digit is used as an index here and is not the stored value.
        const uint8_t codes[3] = {1, 2, 4};
        for (size_t t = 0; t < 3; ++t)
            for (size_t n = 0; n < 27; ++n) {
                ranking.TrioOrder[t][n] = uint8_t(n + 1);
                // For n = 5 the digits are 5 / 9 = 0, 5 / 3 % 3 = 1 and 5 % 3 = 2, so combination
                // 6 is 1, X, 2. The sixth character of the three rows of a trio in the expected
                // matrix reads the same.
                ranking.TrioSigns[t][n] = {codes[n / 9], codes[n / 3 % 3], codes[n % 3]};
            }
        for (size_t n = 0; n < 81; ++n) {
            ranking.QuartetOrder[n] = uint8_t(n + 1);
            // A quartet has four base-3 digits, so the first match changes sign every 27
            // combinations and the last at each one. For n = 80 all the digits are 2, which makes
            // combination 81 the one with four signs 2.
            ranking.QuartetSigns[n] = {codes[n / 27], codes[n / 9 % 3], codes[n / 3 % 3], codes[n % 3]};
        }
        TMethodBandsRecord bands(Record(K::FuturoGroups));
        // The band count is set before the band is filled, and bands are numbered from 1: this one
        // is printed as FASCIA N.1.
        bands.SetBandCount(1);
        // The arguments are the band, the group (0 to 2 the trios, 3 the quartet) and the rank
        // counted from 1. Ranks 1 to 3 of the first trio give three stars at the left edge of its
        // row.
        for (int k = 1; k <= 3; ++k) bands.Chosen(1, 0, k) = 1;
        // The second trio (group 1) is left without a choice, to check that its row is printed
        // blank. Here the last rank of a trio is chosen, and below the first and last of the
        // quartet, so that a position wrong by one falls outside the row or leaves its edge.
        bands.Chosen(1, 2, 27) = 1;
        bands.Chosen(1, 3, 1) = 1;
        bands.Chosen(1, 3, 81) = 1;
        SetText(bands.BandRecord(1), 0, 5, "1");
        SetText(Record(K::FuturoAllowedSums), 0, 6, "3..20");
        SetText(Record(K::FuturoAllowedSums), 7, 8, "10..60");

        TLinkCounts& counts = LinkCounts();
        counts.HighestRecoveryLevel[1] = 2;
        // The count of each level goes to its index, and 37 holds the one printed on the TOT line.
        // It is set by hand to 3 = 2 + 1, so it has to be kept in step when a level's count
        // changes.
        counts.RecoveryLevelUseCounts[1] = 2;
        counts.RecoveryLevelUseCounts[2] = 1;
        counts.RecoveryLevelUseCounts[37] = 3;
        // The ranges live in the table of the game's conditions, apart from the use counts above.
        // The RECUPERI section puts the two together: "A)   2" comes from the count and "0..1"
        // from here.
        TRecoveryLevelTable& levels = *GameConditions(Game()).RecoveryLevels;
        levels.Level(1).Range.Set("0..1");
        levels.Level(2).Range.Set("0..1");
        levels.Total().Range.Set("0..2");
        // An upper bound of 3 goes with two Links in use, 1 and 2: the bound is one past the last
        // number, and the section ends after Link 2.
        counts.LinkUpperBound[1] = 3;
        counts.LinkUseCounts[1] = 1;
        counts.LinkUseCounts[2] = 2;
        // The first two numbers are the limits printed as "Da 1   A 1" and, for the next Link, "Da
        // 1   A 2". The sum limit is set to PointSumLimit, and the expected lines show no sum.
        CompiledLinks().LinkLimits[1] = {1, 1, 0, 0, PointSumLimit};
        CompiledLinks().LinkLimits[2] = {1, 2, 1, 0, PointSumLimit};
        // All the single-point maxima are put at SinglePointLimit, so the expected text has
        // nothing after "Singoli Punteggi:". A lower value in one of them would be a limit to
        // print.
        for (LinkSinglePointRecord& r : RunRecords().LinkSinglePointLimits) r.Max.fill(SinglePointLimit);

        Shell().GuaranteedWinsAvailable = true;
        // This count is the base of the percentages in the guaranteed wins: 5 of 60 is 8.33, 15 is
        // 25.00 and 40 is 66.67. It also agrees with the 60 columns named in the summary.
        ExpansionState().Counters.AcceptedColumnCount = 60;
        // Stands in for the table of the reduction's results: a is the number of 13s and b the
        // number of 12s. Three cells are filled, with 5 + 15 + 40 = 60 columns, and the zero of
        // the others keeps them out of the report. The lambda outlives this method, so it captures
        // nothing, and TearDown removes it.
        ReportSources().GuaranteedWinsCell = [](TGuaranteedWinsTable t, int a, int b, int) -> uint32_t {
            if (t != TGuaranteedWinsTable::Totocalcio) return 0;
            return a == 1 && b == 2 ? 5 : a == 0 && b == 3 ? 15 : a == 0 && b == 0 ? 40 : 0;
        };

        // the summary files as the last expansion left them
        std::ofstream(Systems() + "SENZANOM.SV1", std::ios::binary)
            << "PRONOSTICO DI 2 TRIPLE E 3 DOPPIE PER 72 COLONNE.\r\nTIPO SISTEMA : NON RIDOTTO (GARANZIA 13).\r\n"
               "SVILUPPO CONDIZIONATO : 60 COLONNE  ( LIT. 15.000 ) \r\nDIVISO IN 1 QUOTE\r\n"
            << std::string(79, '\xCD') << "\r\n                LIT. 15.000 PER QUOTA\r\n" << std::string(79, '\xCD') << "\r\n";
        // The printer's summary has control codes in it, unlike the screen's. The zero byte is
        // streamed as a separate char, since inside a literal it would end the text. Binary mode
        // keeps the \r\n as written, and the temporary stream closes the file at the end of the
        // statement, before a report reads it.
        std::ofstream(Systems() + "SENZANOM.ST1", std::ios::binary)
            << "DIVISO IN 1 QUOTE\r\n                \x1Br" << '\0' << "\x0ELIT. 15.000 PER QUOTA\x14\r\n";
    }
    // The rankings, the percentages and the source of the guaranteed wins are global and would be
    // carried into the next test. They are cleared before the base fixture's own TearDown, the
    // reverse of the order in SetUp.
    void TearDown() override
    {
        ReportSources().GuaranteedWinsCell = nullptr;
        FuturoRanking() = TMethodRanking{};
        PercentageTable1X2() = TPercentageTable1X2{};
        TReportTest::TearDown();
    }
};

// Builds the whole screen report as UTF-8 text with \n line ends. The columns that repeat are put
// together from short pieces, so that the Futuro matrix can be checked against the base-3 rule
// used in SetUp.
std::string ExpectedTotocalcio()
{
    // The two strings are read downwards, tens over units: column 10 is 1 over 0 and column 81 is
    // 8 over 1. The tens have nine zeros, ten of each digit from 1 to 7 and two eights, 9 + 70 + 2
    // = 81.
    const std::string tens81 = "000000000111111111122222222223333333333444444444455555555556666666666777777777788";
    const std::string units81 = "123456789012345678901234567890123456789012345678901234567890123456789012345678901";
    const std::string tens27 = "000000000111111111122222222";
    const std::string units27 = "123456789012345678901234567";
    const std::string trioRule = "├─────────────────────────┼───────────────────────────┤";
    auto times = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    // The three rows of a trio over its 27 combinations: the first match changes every nine
    // columns, the second every three, the third at each. Repeated three times they also serve the
    // last three matches of the quartet, whose first match alone changes every 27.
    const std::string firstOfTrio = times("1", 9) + times("X", 9) + times("2", 9);
    const std::string secondOfTrio = times("111XXX222", 3);
    const std::string thirdOfTrio = times("1X2", 9);
    // An empty minimum and maximum: five places, the > sign and five places, 11 characters in all,
    // the same width as "  1000 >5000 " without its outer padding.
    const std::string noPayout = "     >     ";
    // The pieces follow the report from top to bottom. Neighbouring literals join by themselves,
    // while a + is needed next to a std::string; two bare literals cannot be added, so keep a
    // string such as DR or S(n) at the head of each sum. Rows of the grids are filled up to full
    // width with spaces, which count in the comparison.
    return StartupLine() + "\n" + DR + "\n" +
           "BAR SPORT - RICEVITORIA N. 0123\n"
           "VIA ROMA 1\n"
           "TORINO\n" +
           DR + "\n" +
           "                      SISTEMA Totocalcio \"SENZANOM\"\n"
           "\n"
           "SISTEMA DI PROVA\n"
           "\n"
           "\n" +
           DR + "\n" +
           "PRONOSTICO DI 2 TRIPLE E 3 DOPPIE PER 72 COLONNE.\n"
           "TIPO SISTEMA : NON RIDOTTO (GARANZIA 13).\n"
           "SVILUPPO CONDIZIONATO : 60 COLONNE  ( LIT. 15.000 ) \n"
           "DIVISO IN 1 QUOTE\n" +
           DR + "\n" +
           "                LIT. 15.000 PER QUOTA\n" +
           DR + "\n" +
           "PRONOSTICO\n" +
           DR + "\n" +
           "┌──┐┌──────────────────────────────────────────┐┌────────────┐┌────────────┐\n"
           "│  ││ Conc. Nº 12 DEL 14/02/1999 - ST.98/99    ││ % TECNICHE ││ % GIOCATE  │\n"
           "│  │├──┬───────────────────────────────────┬───┤├──1%─X%─2%──┤├──1%─X%─2%──┤\n"
           "│ T││ 1│ATALANTA         -BARI             │1X2││  50 30 20  ││  45 30 25  │\n"
           "│ O││ 2│BOLOGNA          -CAGLIARI         │1X2││  40 35 25  ││  45 30 25  │\n"
           "│ T││ 3│EMPOLI           -FIORENTINA       │1X ││  50 30 20  ││  45 30 25  │\n"
           "│ O││ 4│INTER            -JUVENTUS         │X2 ││  40 35 25  ││  45 30 25  │\n"
           "│ C││ 5│LAZIO            -MILAN            │12 ││  50 30 20  ││  45 30 25  │\n"
           "│ A││ 6│NAPOLI           -PARMA            │1  ││  40 35 25  ││  45 30 25  │\n"
           "│ L││ 7│PIACENZA         -ROMA             │X  ││  50 30 20  ││  45 30 25  │\n"
           "│ C││ 8│SALERNITANA      -SAMPDORIA        │2  ││  40 35 25  ││  45 30 25  │\n"
           "│ I││ 9│UDINESE          -VENEZIA          │1  ││  50 30 20  ││  45 30 25  │\n"
           "│ O││10│ANCONA           -BRESCIA          │1  ││  40 35 25  ││  45 30 25  │\n"
           "│  ││11│CHIEVO           -GENOA            │X  ││  50 30 20  ││  45 30 25  │\n"
           "│  ││12│LECCE            -MONZA            │2  ││  40 35 25  ││  45 30 25  │\n"
           "│  ││13│PESCARA          -REGGINA          │1  ││  60 5  35  ││  45 30 25  │\n"
           "└──┘└──┴───────────────────────────────────┴───┘└────────────┘└────────────┘\n" +
           DR + "\n" +
           "CONDIZIONI\n" +
           // presences with their derived formula
           DR + "\n" + "PRESENZE SEGNI 1,X,2\n" + SR + "\n" +
           "SEGNI 1               SEGNI X               SEGNI 2\n"
           "Pre : 456" + S(13) + "Pre : 345" + S(13) + "Pre : 2345" + S(12) + "\n" +
           "LRec:   A" + S(13) + "LRec: " + S(16) + "LRec: " + S(16) + "\n" +
           "Link: 1" + S(15) + "Link: " + S(16) + "Link: " + S(16) + "\n" +
           SR + "\n" +
           "543 \n"
           "B   \n" +
           DR + "\n" + "FORMULE C-P-D SEGNI 1,X,2\n" + SR + "\n" +
           "C-C-C D-D-D \n"
           "Rec:C  \n" +
           // the global row alone: no group of the signs
           DR + "\n" + "CONSECUTIVITA' SEGNI 1,X,2\n" + SR + "\n" +
           "GLOBALE\n"
           "Pre : 3456" + S(12) + "\n" + "LRec: " + S(16) + "\n" + "Link: " + S(16) + "\n" +
           DR + "\n" + "SIMMETRIE SEGNI 1,X,2\n" + SR + "\n" +
           "NUMERO                CONSECUTIVE\n"
           "Pre : 0123" + S(12) + "Pre : " + S(16) + "\n" +
           "LRec: " + S(16) + "LRec: " + S(16) + "\n" +
           "Link: 2" + S(15) + "Link: " + S(16) + "\n" +
           // two filter columns: only their own numbers over the grid
           DR + "\n" + "COLONNE FILTRO\n" + SR + "\n" +
           S(11) + "0001 0002 \n" +
           " 1 ATA-BAR 1    1    " + S(55) + "\n" +
           " 2 BOL-CAG X    1    " + S(55) + "\n" +
           " 3 EMP-FIO 2    1    " + S(55) + "\n" +
           " 4 INT-JUV 1X   1    " + S(55) + "\n" +
           " 5 LAZ-MIL 1    1    " + S(55) + "\n" +
           " 6 NAP-PAR X    1    " + S(55) + "\n" +
           " 7 PIA-ROM 2    1    " + S(55) + "\n" +
           " 8 SAL-SAM 1    1    " + S(55) + "\n" +
           " 9 UDI-VEN X    1    " + S(55) + "\n" +
           "10 ANC-BRE 2    1    " + S(55) + "\n" +
           "11 CHI-GEN 1    1    " + S(55) + "\n" +
           "12 LEC-MON X    1    " + S(55) + "\n" +
           "13 PES-REG 12   1    " + S(55) + "\n" +
           std::string(79, '-') + "\n" +
           "0001 Tipo : QUANTITA'            Pre : 0123           Link : 2   Valore : 1\n"
           "0002 Tipo : ORDINE               Pre : 13             Link : 0   Valore : 2\n"
           "                 Livelli di Recupero : A\n"
           "                                     : 23456789ABCD\n"
           "                      Cons.Diff.Min. : 2" + S(13) + "\n" +
           "                      Cons.Diff.Max. : 5" + S(13) + "\n" +
           // one weight column in a block of seven
           DR + "\n" + "COLONNE A PESI\n" + SR + "\n" +
           S(11) + "  0001   \n" +
           " 1 ATA-BAR 10" + S(7) + S(54) + "\n" +
           " 2 BOL-CAG 10" + S(7) + S(54) + "\n" +
           " 3 EMP-FIO 10" + S(7) + S(54) + "\n" +
           " 4 INT-JUV 10" + S(7) + S(54) + "\n" +
           " 5 LAZ-MIL 10" + S(7) + S(54) + "\n" +
           " 6 NAP-PAR 10" + S(7) + S(54) + "\n" +
           " 7 PIA-ROM 10" + S(7) + S(54) + "\n" +
           " 8 SAL-SAM 10" + S(7) + S(54) + "\n" +
           " 9 UDI-VEN 10" + S(7) + S(54) + "\n" +
           "10 ANC-BRE 10" + S(7) + S(54) + "\n" +
           "11 CHI-GEN 10" + S(7) + S(54) + "\n" +
           "12 LEC-MON 10" + S(7) + S(54) + "\n" +
           "13 PES-REG 5.5" + S(6) + S(54) + "\n" +
           std::string(79, '-') + "\n" +
           "0001 Somma (DA->A) : 100..200  Link : 0 Valore : 1\n"
           "  Livelli Recupero : A\n" +
           DR + "\n" + "SOMMA PERCENTUALI TECNICHE\n" + SR + "\n" +
           "          SP\n"
           "       Min..Max\n"
           "A)     600..700  \n"
           "B)     750..800  \n"
           " LivelloRec: B  \n" +
           DR + "\n" + "QUOTE DI VINCITA DI 1a CATEGORIA\n" + SR + "\n" +
           "       Giocate       Tecniche    Convenienza\n"
           "      Min   Max     Min   Max     Min   Max\n"
           "A)   1000 >5000 " + "   " + noPayout + "   " + noPayout + "  \n" +
           "B)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "C)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "D)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "E)   " + noPayout + "   " + noPayout + "   " + noPayout + "  \n" +
           "     Link : 0      Link : 0      Link : 0  \n" +
           // the Futuro groups: the ranked matrix, the band, the allowed sums
           DR + "\n" + "GRUPPI FUTURO\n" + SR + "\n" +
           "┌─────────────────────────┬───────────────────────────┐\n"
           "│ 1a Terzina              │" + tens27 + "│\n" +
           "│ Partite N. 1,2,3        │" + units27 + "│\n" + trioRule + "\n" +
           "│ATALANTA    -BARI        │" + firstOfTrio + "│\n" +
           "│BOLOGNA     -CAGLIARI    │" + secondOfTrio + "│\n" +
           "│EMPOLI      -FIORENTINA  │" + thirdOfTrio + "│\n" + trioRule + "\n" +
           "│ 2a Terzina              │" + tens27 + "│\n" +
           "│ Partite N. 4,5,6        │" + units27 + "│\n" + trioRule + "\n" +
           "│INTER       -JUVENTUS    │" + firstOfTrio + "│\n" +
           "│LAZIO       -MILAN       │" + secondOfTrio + "│\n" +
           "│NAPOLI      -PARMA       │" + thirdOfTrio + "│\n" + trioRule + "\n" +
           "│ 3a Terzina              │" + tens27 + "│\n" +
           "│ Partite N. 7,8,9        │" + units27 + "│\n" + trioRule + "\n" +
           "│PIACENZA    -ROMA        │" + firstOfTrio + "│\n" +
           "│SALERNITANA -SAMPDORIA   │" + secondOfTrio + "│\n" +
           "│UDINESE     -VENEZIA     │" + thirdOfTrio + "│\n" +
           "├─────────────────────────┼───────────────────────────┴─────────────────────────────────────────────────────┐\n"
           "│ Quartina                │" + tens81 + "│\n" +
           "│ Partite N. 10,11,12,13  │" + units81 + "│\n" +
           "├─────────────────────────┼─────────────────────────────────────────────────────────────────────────────────┤\n"
           "│ANCONA      -BRESCIA     │" + times("1", 27) + times("X", 27) + times("2", 27) + "│\n" +
           "│CHIEVO      -GENOA       │" + times(firstOfTrio, 3) + "│\n" +
           "│LECCE       -MONZA       │" + times(secondOfTrio, 3) + "│\n" +
           "│PESCARA     -REGGINA     │" + times(thirdOfTrio, 3) + "│\n" +
           "└─────────────────────────┴─────────────────────────────────────────────────────────────────────────────────┘\n"
           "\n" + SR + "\n" + "GRUPPI CONDIZIONATI\n" + SR + "\n" +
           "┌─────────────────────────┬───────────────────────────┬─────────────────────────────────────────────────────┐\n"
           "│                         │" + tens81 + "│\n" +
           "│ FASCIA N.1              │" + units81 + "│\n" +
           "├─────────────────────────┼───────────────────────────┴─────────────────────────────────────────────────────┤\n"
           "│ 1a Terzina              │***" + S(24) + S(54) + "│\n" +
           "│ 2a Terzina              │" + S(27) + S(54) + "│\n" +
           "│ 3a Terzina              │" + S(26) + "*" + S(54) + "│\n" +
           "│ Quartina                │*" + S(79) + "*│\n" +
           "└─────────────────────────┴─────────────────────────────────────────────────────────────────────────────────┘\n"
           " Pre : 1    \n"
           "\n" + SR + "\n" + "SOMME DI POSIZIONE\n" + SR + "\n" +
           "     Terzine        Totale  \n"
           "   Min..Max      Min..Max   \n"
           "A) 3..20" + S(9) + "10..60" + S(7) + "\n" +
           "\n" +
           // the levels and Links
           DR + "\n" + "RECUPERI\n" + SR + "\n" +
           "     Ins     Min..Max\n"
           "A)   2       0..1      \n"
           "B)   1       0..1      \n"
           "TOT: 3       0..2      \n" +
           DR + "\n" + "LINK\n" + SR + "\n" +
           " Link               Validi\n"
           " 1     1   Filtri   Da 1   A 1  Singoli Punteggi:\n"
           "\n"
           " 2     2   Filtri   Da 1   A 2  Singoli Punteggi:\n"
           "\n" +
           // the wins the reduction guarantees, best first
           DR + "\n" +
           "VINCITE GARANTITE DALLA AUTORIDUZIONE : \n"
           "  CAT.\n"
           "─13──12───   N.────  %── \n"
           "  1   2       5   8.33\n"
           "  0   3      15  25.00\n"
           "  0   0      40  66.67\n"
           "\n" +
           DR + "\n";
}

TEST_F(TotocalcioReport, TheScreenVersionLineByLine)
{
    ExpectReport(ReportBody(Game(), false, false), ExpectedTotocalcio());
}

// The printer's version: the reset, bold section titles, the label letters in double width, rows 3, 6
// and 9 underlined, the summary of the printer's file, the condensed Futuro matrix, the notice at the
// end between double rules; colour only with the colour printer.
TEST_F(TotocalcioReport, ThePrinterVersionCarriesItsCodes)
{
    // The report as raw CP437 bytes with \r\n and printer codes, without colour. The checks below
    // look for fragments, each chosen around one code, since the text itself is covered by the
    // screen test.
    const std::string tb = ReportBody(Game(), true, false);
    // ESC @ resets the printer, ESC H ends double strike and ESC E starts bold. The literal is cut
    // before the E because E is a hexadecimal digit and would otherwise be read as part of \x1B;
    // the same cut is needed before the F that ends bold.
    EXPECT_EQ(tb.substr(0, 6), "\x1B@\x1BH\x1B" "E");
    // The fragment comes from the .ST1 file: it shows that the printer's version takes that
    // summary and passes its codes on, the zero byte included. The zero is added as a
    // one-character string because a literal passed as const char* would stop there.
    EXPECT_NE(tb.find("DIVISO IN 1 QUOTE\r\n                \x1Br" + std::string(1, '\0') + "\x0ELIT. 15.000 PER QUOTA\x14\r\n"),
              std::string::npos);
    EXPECT_NE(tb.find("\x0EPRONOSTICO\r\n\x14"), std::string::npos);
    EXPECT_NE(tb.find("\xB3\x0ET\x14\xB3\xB3 1\xB3"), std::string::npos);
    // The underline starts after the box with the big letter, so the letter itself is left out of
    // it. Row 1 above has the same letter T with no code between the two boxes.
    EXPECT_NE(tb.find("\xB3\x0ET\x14\xB3\x1B-\x01\xB3 3\xB3"), std::string::npos);
    // Row 3 is the one with forecast 1X, so this fragment cannot match another. It shows the bold
    // signs and the underline code again after the line end; the zero that follows that code is
    // left off, as the literal would end on it.
    EXPECT_NE(tb.find("\x1B" "E1X \x1B" "F\xB3\xB3  50 30 20  \xB3\xB3  45 30 25  \xB3\r\n\x1B-"), std::string::npos);
    // Row 4 must start without an underline: a missing end code after row 3, or a count wrong by
    // one, would be noticed here.
    EXPECT_EQ(tb.find("\x1B-\x01\xB3 4\xB3"), std::string::npos);
    EXPECT_NE(tb.find("\x1B" "EPRESENZE SEGNI 1,X,2\r\n\x1B" "F"), std::string::npos);
    // Bold covers the value with its 13 spaces of padding and not the label, so the width matches
    // the screen version.
    EXPECT_NE(tb.find("Pre : \x1B" "E456           " "  \x1B" "F"), std::string::npos);
    // Condensed type (\x0F) starts just before the upper left corner of the matrix, whose quartet
    // rows are wider than the 79-character rules. The next check finds \x12, which ends it, after
    // the last line of the band.
    EXPECT_NE(tb.find("GRUPPI FUTURO\r\n\x1B" "F" + std::string(79, '\xC4') + "\r\n\x0F\xDA"), std::string::npos);
    EXPECT_NE(tb.find(" Pre : 1    \r\n\r\n\x12"), std::string::npos);
    EXPECT_NE(tb.find("\x1B-\x01 3 EMP-FIO 2"), std::string::npos);
    // The notice follows the closing rule: \x12 returns to normal type for the rule, and \x0F with
    // ESC \x0F goes back to condensed for the text.
    const std::string end = "\x12" + std::string(79, '\xCD') + "\r\n\x0F\x1B\x0FLE VINCITE GARANTITE";
    EXPECT_NE(tb.find(end), std::string::npos);
    // The last 84 bytes are the three codes that end condensed type, the rule of 79 and \r\n: 3 +
    // 79 + 2. If the report's ending changes length, this number changes with it.
    EXPECT_EQ(tb.substr(tb.size() - 84), "\x12\x1B\x12" + std::string(79, '\xCD') + "\r\n");
    // The summary file brings an ESC r with a zero even without colour, so the check looks for
    // colour 1 and not for the code alone.
    EXPECT_EQ(tb.find("\x1Br\x01"), std::string::npos);
    const std::string colour = ReportBody(Game(), true, true);
    // Colour 1 is put around the bold title and ESC r 0 goes back to black. The length 3 is given
    // to std::string because the last byte is a zero, where a plain literal would be cut.
    EXPECT_NE(colour.find("\x1Br\x01\x1B" "EPRESENZE SEGNI 1,X,2\r\n\x1B" "F" + std::string("\x1Br\x00", 3)), std::string::npos);
    EXPECT_NE(colour.find("\x0E\x1Br\x01PRONOSTICO\r\n" + std::string("\x1Br\x00", 3) + "\x14"), std::string::npos);
}

// Without percentages the table is 48 characters wide; a suspended percentage condition is enough
// to show them; the guaranteed wins go with the flag; Totip's letters and rows.
TEST_F(TotocalcioReport, ThePercentagePanelAndTheGuaranteedWinsTable)
{
    WeeklyDataState().TechnicalPercentagesPresent[1] = false;
    WeeklyDataState().PlayedPercentagesPresent[1] = false;
    std::string screen = ReportBody(Game(), false, false);
    // The lower border adds up to the 48 characters: 4 for the letter box, then 4 + 35 + 5 for
    // number, teams and signs. The \r\n right after it proves that no panel follows on the line.
    EXPECT_NE(screen.find("\r\n\xC0\xC4\xC4\xD9\xC0\xC4\xC4\xC1" + std::string(35, '\xC4') + "\xC1\xC4\xC4\xC4\xD9\r\n"),
              std::string::npos);
    EXPECT_EQ(screen.find("% TECNICHE"), std::string::npos);
    WeeklyDataState().PlayedPercentagesPresent[1] = true;
    // The three kinds are turned off first, so that the one suspended on the next line is what
    // remains of them. Played percentages are back, the technical ones stay off.
    for (K kind : {K::PercentageSum1X2, K::FirstCategoryPayouts1X2, K::FuturoGroups}) KindState(Game(), kind) = 0;
    KindState(Game(), K::FirstCategoryPayouts1X2) = ConditionSuspended;
    screen = ReportBody(Game(), false, false);
    EXPECT_NE(screen.find("% TECNICHE"), std::string::npos);
    // Suspended is enough for the panel but not for a section: the payouts must not be printed,
    // nor the Futuro groups, whose state is 0.
    EXPECT_EQ(screen.find("QUOTE DI VINCITA"), std::string::npos);
    EXPECT_EQ(screen.find("GRUPPI FUTURO"), std::string::npos);
    // The cells still return wins and the column count is still 60, so the flag alone must make
    // the table disappear.
    Shell().GuaranteedWinsAvailable = false;
    EXPECT_EQ(ReportBody(Game(), false, false).find("VINCITE GARANTITE"), std::string::npos);
}

}  // namespace

namespace {

// The Section groups: the matches in the Section's order with their teams, the numbers lines of its
// own form, and the limits on the positions (products, total probability, distance and even/odd
// formulas of the advanced limits).
TEST_F(TotocalcioReport, TheSectionGroupsAndTheirLimits)
{
    SetKinds({K::SectionGroups, K::SectionAllowedProducts, K::SectionTotalProbability, K::SectionAdvancedLimits});
    // Copies, not references: both are global, and this fixture's TearDown does not restore them.
    const std::array<uint8_t, 13> savedOrder = SectionMatchOrder();
    const TMethodRanking savedRanking = SectionRanking();
    // Read as three trios and a quartet: 2 5 8, 10 11 12, 1 3 4 and 6 7 9 13. Each has a different
    // mix of one and two digits, for the spacing of the numbers line.
    SectionMatchOrder() = {2, 5, 8, 10, 11, 12, 1, 3, 4, 6, 7, 9, 13};
    // The Futuro ranking filled in SetUp is used again, so the sign patterns are the known ones
    // and what changes is the match on each row.
    SectionRanking() = FuturoRanking();
    TMethodBandsRecord(Record(K::SectionGroups)).SetBandCount(0);
    SetText(Record(K::SectionAllowedProducts), 0, 7, "1");
    SetText(Record(K::SectionAllowedProducts), 8, 7, "100");
    SetText(Record(K::SectionAllowedProducts), 16, 7, "10");
    SetText(Record(K::SectionAllowedProducts), 24, 7, "5000");
    // The offsets 10 and 15 come out as the two ends of interval N.1; the bytes before them belong
    // to something else in the record and are left alone.
    SetText(Record(K::SectionTotalProbability), 10, 4, "10");
    SetText(Record(K::SectionTotalProbability), 15, 4, "90");
    SetText(Record(K::SectionAdvancedLimits), 0, 2, "2");
    SetText(Record(K::SectionAdvancedLimits), 3, 2, "40");
    // Bits 0 and 15, the first and the last of the sixteen ways to write four letters P or D:
    // P-P-P-P and D-D-D-D.
    SetWord(Record(K::SectionAdvancedLimits), 6, 0x8001);
    const std::vector<std::string> lines = LinesOf(ReportBody(Game(), false, false));
    // Put back as soon as the report is made and before the assertions: a failed ASSERT leaves the
    // test at once, and a later restore would be skipped.
    SectionMatchOrder() = savedOrder;
    SectionRanking() = savedRanking;
    const auto at = std::find(lines.begin(), lines.end(), "GRUPPI SECTION");
    ASSERT_NE(at, lines.end());
    // The search starts from the section's heading, so an equal line earlier in the report cannot
    // satisfy a check. The ASSERT before it guards the use of the position found.
    const std::vector<std::string> section(at, lines.end());
    auto has = [&section](const std::string& line) { return std::find(section.begin(), section.end(), line) != section.end(); };
    // Numbers of a trio are aligned on two places, so 2, 5, 8 have spaces between them while
    // 10,11,12 have none. The quartet, two checks below, is written without such spaces: 6,7,9,13.
    EXPECT_TRUE(has("│ Partite N.  2, 5, 8     │123456789012345678901234567│"));
    EXPECT_TRUE(has("│ Partite N.  1, 3, 4     │123456789012345678901234567│"));
    EXPECT_TRUE(has("│ Partite N. 6,7,9,13     │"
                    "123456789012345678901234567890123456789012345678901234567890123456789012345678901│"));
    // Match 2 is first in the Section's order, so its teams take the row that changes sign every
    // nine columns. A report that kept the natural order would put ATALANTA there.
    EXPECT_TRUE(has("│BOLOGNA     -CAGLIARI    │111111111XXXXXXXXX222222222│"));
    std::string lastOfQuartet;
    for (int i = 0; i < 27; ++i) lastOfQuartet += "1X2";
    EXPECT_TRUE(has("│PESCARA     -REGGINA     │" + lastOfQuartet + "│"));
    EXPECT_TRUE(has("│ Partite N. 10,11,12     │123456789012345678901234567│"));
    EXPECT_TRUE(has("PRODOTTI DI POSIZIONE"));
    EXPECT_TRUE(has("A) 1        >  100       10       >  5000   "));
    EXPECT_TRUE(has("Intervallo N.1 ammesso da 10% a 90%"));
    EXPECT_TRUE(has("DISTANZA SEZIONI"));
    EXPECT_TRUE(has("Intervallo ammesso da 2 a 40"));
    const auto formulas = std::find(section.begin(), section.end(), "FORMULE SEZIONI PARI E DISPARI");
    ASSERT_NE(formulas, section.end());
    // Four lines must remain, the heading, the rule and the two formulas, before the reads at + 2
    // and + 3 below are allowed.
    ASSERT_GE(section.end() - formulas, 4);
    EXPECT_EQ(*(formulas + 2), "P-P-P-P");
    EXPECT_EQ(*(formulas + 3), "D-D-D-D");
}

}  // namespace
