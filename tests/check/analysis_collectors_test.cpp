// The collectors against the definitions counted one column at a time (tests/check/analysis_reference.h),
// over small forecasts and random columns of every family, every measure on and each measure alone,
// and the examples of the measures worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "check/analysis_collectors.h"
#include "check/analysis_records.h"
#include "tests/check/analysis_reference.h"

namespace {

// The first counter (as a word of the counts) where two counts differ, or -1.
template <class Counts>
long FirstDifference(const Counts& a, const Counts& b, uint32_t* left = nullptr, uint32_t* right = nullptr)
{
    // The counts are compared as raw 16-bit halves over the whole struct, so a counter that should
    // have stayed at zero also shows up as a difference, whichever measure it belongs to.
    static_assert(sizeof(Counts) % 2 == 0);
    const size_t n = sizeof(Counts) / 2;
    const uint16_t* x = reinterpret_cast<const uint16_t*>(&a);
    const uint16_t* y = reinterpret_cast<const uint16_t*>(&b);
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) {
            if (left) *left = x[i];
            if (right) *right = y[i];
            // The index counts half-words from the start of the struct, so twice this number is
            // the byte offset to look up among the fields. On equal counts left and right are not
            // written.
            return long(i);
        }
    return -1;
}

template <class Counts>
void ExpectSameCounts(const Counts& program, const Counts& reference, const std::string& what)
{
    // Both start at zero because FirstDifference leaves them alone when the counts agree. The
    // check is an EXPECT, so one failing selection does not stop the ones after it.
    uint32_t p = 0, r = 0;
    const long at = FirstDifference(program, reference, &p, &r);
    EXPECT_EQ(at, -1) << what << ": half-word " << at << " is " << p << ", the definition counts " << r;
}

// Both games' tables are built together on the first call and live until the program ends, so
// callers may keep the returned reference. Any n other than 12 gets the tables for 13.
const SignPatternTables& Tables(int n)
{
    static SignPatternTables t12, t13;
    static bool built = false;
    if (!built) {
        FillFixedSignTables(t12);
        FillFixedSignTables(t13);
        FillPatternTables12(t12);
        FillPatternTables13(t13);
        built = true;
    }
    return n == 12 ? t12 : t13;
}

// Character i sets bit i in the mask of its sign: "1X2" gives 1 in the mask of the 1s, 2 in that
// of the Xs and 4 in that of the 2s. A character other than '1' or 'X' counts as a 2, so a typing
// slip is not reported.
SignMasks ColumnOf(const std::string& signs)
{
    SignMasks c{};
    for (size_t i = 0; i < signs.size(); ++i)
        c[signs[i] == '1' ? SignOne : signs[i] == 'X' ? SignX : SignTwo] |= uint16_t(1u << i);
    return c;
}

TAnalysisInputs1X2 Inputs1X2(int n, uint16_t selection, const TAnalysis1X2Record& record, const SignMasks& previous)
{
    TAnalysisInputs1X2 in;
    in.Positions = n;
    in.Selection = selection;
    in.WinningColumn = record.WinningColumn;
    in.PreviousWinningColumn = previous;
    // The aliasing constructor over an empty shared_ptr yields a pointer that owns nothing. The
    // tables are function statics, and an owning pointer would try to delete them when the inputs
    // go away.
    in.Tables = std::shared_ptr<const SignPatternTables>(std::shared_ptr<void>(), &Tables(n));
    // Inverts the formula table, which is filled from entry 1. The 1s and the Xs are enough as a
    // key because the 2s are what remains of n: with 13 matches, 7 ones and 3 Xs lead back to
    // entry 25.
    for (int k = 1; k <= record.FormulaCount; ++k)
        in.FormulaIndex[record.FormulaTable[size_t(k)].Ones][record.FormulaTable[size_t(k)].Xs] = uint8_t(k);
    return in;
}

// Columns of n positions: every sign on the positions of `varying`, the others from a random column;
// then random columns.
std::vector<SignMasks> SignColumns(int n, std::mt19937& rng, int randomCount)
{
    std::vector<SignMasks> columns;
    std::uniform_int_distribution<int> sign(0, 2);
    // Seven free positions give 3^7 = 2187 columns, which come first in the result and in a fixed
    // order.
    const int varying = 7;
    std::vector<int> fixed(static_cast<size_t>(n));
    for (int& s : fixed) s = sign(rng);
    int total = 1;
    for (int i = 0; i < varying; ++i) total *= 3;
    for (int v = 0; v < total; ++v) {
        SignMasks c{};
        int rest = v;
        for (int i = 0; i < n; ++i) {
            // The base-3 digits of v are the signs, lowest digit at position 0. For v = 5 the
            // first digit is 2 and the next is 1, so position 0 takes sign 2, position 1 takes
            // sign 1 and the other varying positions take sign 0.
            const int s = i < varying ? rest % 3 : fixed[size_t(i)];
            if (i < varying) rest /= 3;
            c[size_t(s)] |= uint16_t(1u << i);
        }
        columns.push_back(c);
    }
    // The random columns go in last, so a caller that asks for one and takes back() gets a wholly
    // random column and not one of the enumerated ones.
    for (int r = 0; r < randomCount; ++r) {
        SignMasks c{};
        for (int i = 0; i < n; ++i) c[size_t(sign(rng))] |= uint16_t(1u << i);
        columns.push_back(c);
    }
    return columns;
}

// Every selection bit of the family, alone, then all of them together.
std::vector<uint16_t> Selections(int bits)
{
    // The list opens with 0, nothing chosen, so it has bits + 2 entries. For 13 bits that is 15
    // selections, the last being 0x1FFF.
    std::vector<uint16_t> s{0};
    for (int b = 0; b < bits; ++b) s.push_back(uint16_t(1u << b));
    s.push_back(uint16_t((1u << bits) - 1));
    return s;
}

TEST(AnalysisCollector1X2, CountsAsTheDefinitionsOverSmallForecastsOfBothGames)
{
    // A constant seed makes a failure repeat on the next run with the same standard library. The
    // draws follow one another, so adding one earlier changes the columns after it.
    std::mt19937 rng(4511);
    for (int n : {13, 12}) {
        TAnalysis1X2Record record;
        record.FormulaCount = BuildFormulaTable(n, record.FormulaTable);
        record.WinningColumn = SignColumns(n, rng, 1).back();
        // A winning column with a row left without result.
        for (SignMasks::value_type& m : record.WinningColumn) m = uint16_t(m & ~(1u << 4));
        const SignMasks previous = SignColumns(n, rng, 1).back();
        const std::vector<SignMasks> columns = SignColumns(n, rng, 3000);
        for (uint16_t selection : Selections(13)) {
            // Fresh counts for each selection, since the collectors add to what is there. The
            // comparison comes after all 5187 columns, so a failure names the counter and the
            // selection but not the column.
            TAnalysis1X2Counts program, words;
            const TAnalysisInputs1X2 in = Inputs1X2(n, selection, record, previous);
            for (const SignMasks& c : columns) {
                CollectAnalysis1X2(program, in, c);
                // The reference gets n and the formula table directly, never the sign pattern
                // tables, so a wrong entry in those cannot cancel out on both sides.
                reference::Count1X2(words, c, n, record.WinningColumn, previous, record.FormulaTable, selection);
            }
            ExpectSameCounts(program, words, "n " + std::to_string(n) + ", selection " + std::to_string(selection));
        }
    }
}

TEST(AnalysisCollector1X2, FormulaTablesOfBothGames)
{
    std::array<TFormula1X2, 106> table;
    // The number of ways to split n matches into three signs is (n + 1)(n + 2) / 2: 14 * 15 / 2 =
    // 105 for 13 matches and 13 * 14 / 2 = 91 for 12.
    ASSERT_EQ(BuildFormulaTable(13, table), 105);
    EXPECT_EQ(table[1].Ones, 13);
    EXPECT_EQ(table[2].Ones, 12);
    EXPECT_EQ(table[2].Xs, 1);
    EXPECT_EQ(table[3].Twos, 1);
    EXPECT_EQ(table[105].Twos, 13);
    // With the 1s descending and then the Xs descending, 13 down to 8 ones take 1 + 2 + 3 + 4 + 5
    // + 6 = 21 entries. Entry 22 is then 7-6-0, and three steps on, entry 25 is 7-3-3.
    EXPECT_EQ(table[25].Ones, 7);
    EXPECT_EQ(table[25].Xs, 3);
    EXPECT_EQ(table[25].Twos, 3);
    ASSERT_EQ(BuildFormulaTable(12, table), 91);
    EXPECT_EQ(table[1].Ones, 12);
    EXPECT_EQ(table[91].Twos, 12);
    // The same array held the 105 formulas just before, so this checks that building the shorter
    // table also clears the entries left beyond 91.
    EXPECT_EQ(table[92].Ones + table[92].Xs + table[92].Twos, 0);
}

TEST(AnalysisCollector1X2, TheWorkedColumnsAndTheEdges)
{
    TAnalysis1X2Record record;
    record.FormulaCount = BuildFormulaTable(13, record.FormulaTable);
    const TAnalysisInputs1X2 in = Inputs1X2(13, 0x1FFF, record, SignMasks{});
    {
        TAnalysis1X2Counts c;
        CollectAnalysis1X2(c, in, ColumnOf("111XX21122X11"));
        EXPECT_EQ(c.SignTotalCounts[0][7], 1u);
        EXPECT_EQ(c.SignTotalCounts[1][3], 1u);
        // The 2s are counted under index 3 here, while SignColumns reaches their mask through
        // index 2. Mixing the two numberings would read an unused row.
        EXPECT_EQ(c.SignTotalCounts[3][3], 1u);
        EXPECT_EQ(c.FormulaCounts[25], 1u);
        EXPECT_EQ(c.CPDFormulaCounts[2][2][1], 1u);
        // The longest runs are 111, XX and 22, so the sum is 3 + 2 + 2 = 7. The column falls into
        // seven runs in all, which makes the six changes checked next.
        EXPECT_EQ(c.LongestRunSumCounts[7], 1u);
        EXPECT_EQ(c.ChangeCounts[6], 1u);
        // No winning column and no previous contest: every column under 0.
        EXPECT_EQ(c.PointsCounts[0], 1u);
        EXPECT_EQ(c.RepetitionCounts[0], 1u);
        EXPECT_EQ(c.LongestRepetitionRunCounts[0], 1u);
    }
    {
        TAnalysis1X2Counts c;
        CollectAnalysis1X2(c, in, ColumnOf("1111111111111"));
        EXPECT_EQ(c.SignTotalCounts[0][13], 1u);
        EXPECT_EQ(c.SignTotalCounts[1][0], 1u);
        EXPECT_EQ(c.SignTotalCounts[3][0], 1u);
        EXPECT_EQ(c.FormulaCounts[1], 1u);
        EXPECT_EQ(c.CPDFormulaCounts[2][2][1], 1u);
        EXPECT_EQ(c.ChangeCounts[0], 1u);
        EXPECT_EQ(c.SignRunCounts[0][1], 1u);
    }
    {
        // Four signs of each on 12 positions: the C-P-D row that 13 matches never reach.
        TAnalysis1X2Record totip;
        totip.FormulaCount = BuildFormulaTable(12, totip.FormulaTable);
        TAnalysis1X2Counts c;
        CollectAnalysis1X2(c, Inputs1X2(12, 0x1FFF, totip, SignMasks{}), ColumnOf("1X21X21X21X2"));
        EXPECT_EQ(c.CPDFormulaCounts[1][1][1], 1u);
        // The 12-match table ends at entry 91, so a count from 92 on would mean that a formula
        // index of the other game was used.
        for (size_t k = 92; k < c.FormulaCounts.size(); ++k) EXPECT_EQ(c.FormulaCounts[k], 0u);
    }
}

TEST(AnalysisCollector1X2, NothingChosenCountsTheSignsPerPositionOnly)
{
    TAnalysis1X2Record record;
    record.FormulaCount = BuildFormulaTable(13, record.FormulaTable);
    const TAnalysisInputs1X2 in = Inputs1X2(13, 0, record, SignMasks{});
    std::mt19937 rng(7);
    TAnalysis1X2Counts c;
    const std::vector<SignMasks> columns = SignColumns(13, rng, 500);
    for (const SignMasks& col : columns) CollectAnalysis1X2(c, in, col);
    for (int i = 1; i <= 13; ++i) {
        const auto& s = c.SignCounts[size_t(i)];
        // A column puts exactly one sign on a position, so the three counters add up to the number
        // of columns, 2187 + 500 = 2687. Index 2 belongs to no sign and must stay at zero.
        EXPECT_EQ(s[0] + s[1] + s[3], columns.size());
        EXPECT_EQ(s[2], 0u);
    }
    TAnalysis1X2Counts signsOnly;
    // Copies over the two fields that may be filled with nothing chosen and leaves the rest at
    // their initial values; the comparison of the whole struct then catches any other counter that
    // moved.
    signsOnly.SignCounts = c.SignCounts;
    signsOnly.ColumnCount = c.ColumnCount;
    ExpectSameCounts(c, signsOnly, "nothing chosen");
}

std::vector<std::array<uint8_t, 8>> TotogolColumns(std::mt19937& rng)
{
    std::vector<std::array<uint8_t, 8>> columns;
    // Every column of a forecast of 12 boxes spread over the 32, the two ends among them.
    const std::array<uint8_t, 12> forecast = {1, 2, 3, 5, 9, 16, 17, 18, 24, 30, 31, 32};
    for (unsigned m = 0; m < (1u << 12); ++m) {
        // Keeps the C(12, 8) = 495 masks with eight bits set, which is also what keeps k inside
        // the eight places of c. The forecast is ascending, so these columns come out sorted.
        if (__builtin_popcount(m) != 8) continue;
        std::array<uint8_t, 8> c{};
        size_t k = 0;
        for (size_t i = 0; i < 12; ++i)
            if (m & (1u << i)) c[k++] = forecast[i];
        columns.push_back(c);
    }
    std::vector<uint8_t> boxes(32);
    for (int b = 0; b < 32; ++b) boxes[size_t(b)] = uint8_t(b + 1);
    for (int r = 0; r < 3000; ++r) {
        // The boxes are a permutation of 1..32, so the first eight are distinct without any check.
        // Sorting them gives the same ascending order as the enumerated columns.
        std::shuffle(boxes.begin(), boxes.end(), rng);
        std::array<uint8_t, 8> c{};
        std::copy_n(boxes.begin(), 8, c.begin());
        std::sort(c.begin(), c.end());
        columns.push_back(c);
    }
    // The two ends of the sum, 228 and 36, and a column whose seven gaps are all equal to 4.
    columns.push_back({25, 26, 27, 28, 29, 30, 31, 32});
    columns.push_back({1, 2, 3, 4, 5, 6, 7, 8});
    columns.push_back({1, 5, 9, 13, 17, 21, 25, 29});
    return columns;
}

TAnalysisInputsTotogol InputsTotogol(uint16_t selection, bool technical, bool played)
{
    TAnalysisInputsTotogol in;
    in.Selection = selection;
    in.WinningLow = 0x8421;
    in.WinningHigh = 0x1248;
    in.TechnicalPercentagesPresent = technical;
    in.PlayedPercentagesPresent = played;
    for (int b = 1; b <= 32; ++b) {
        // Since 37 and 100 share no factor, the 32 boxes get different percentages (37, 74, 11 and
        // so on), so reading the wrong box is likely to change a sum. Both tables are filled
        // whatever the flags say, which leaves the flags alone to decide what is counted.
        in.TechnicalPercent[size_t(b)] = uint8_t((b * 37) % 100);
        in.PlayedPercent[size_t(b)] = uint8_t(99 - (b * 13) % 100);
    }
    return in;
}

TEST(AnalysisCollectorTotogol, CountsAsTheDefinitions)
{
    std::mt19937 rng(45);
    const std::vector<std::array<uint8_t, 8>> columns = TotogolColumns(rng);
    for (uint16_t selection : Selections(8))
        for (auto [technical, played] : {std::pair{true, true}, std::pair{true, false}, std::pair{false, true}}) {
            const TAnalysisInputsTotogol in = InputsTotogol(selection, technical, played);
            TAnalysisTotogolCounts program, words;
            for (const auto& c : columns) {
                CollectAnalysisTotogol(program, in, c);
                reference::CountTotogol(words, c, in);
            }
            ExpectSameCounts(program, words, "selection " + std::to_string(selection));
        }
}

TEST(AnalysisCollectorTotogol, TheWorkedColumnAndTheEdges)
{
    const TAnalysisInputsTotogol in = InputsTotogol(0xFF, true, false);
    {
        TAnalysisTotogolCounts c;
        CollectAnalysisTotogol(c, in, {1, 2, 3, 10, 17, 18, 30, 32});
        // The sum is 1 + 2 + 3 + 10 + 17 + 18 + 30 + 32 = 113, which leaves 2 by 3, 1 by 4 and 5
        // by 9.
        EXPECT_EQ(c.SumCounts[113], 1u);
        EXPECT_EQ(c.RemainderBy3Counts[2], 1u);
        EXPECT_EQ(c.RemainderBy4Counts[1], 1u);
        EXPECT_EQ(c.RemainderBy9Counts[5], 1u);
        EXPECT_EQ(c.SmallestGapCounts[1], 1u);
        EXPECT_EQ(c.LargestGapCounts[12], 1u);
        EXPECT_EQ(c.GlobalDistanceCounts[31], 1u);
        // The gaps are 1, 1, 7, 7, 1, 12, 2. The first index is the width of the gap and the
        // second how many times it occurs in the column, so a width that is absent is still
        // counted, under 0.
        EXPECT_EQ(c.ExactGapCounts[1][3], 1u);
        EXPECT_EQ(c.ExactGapCounts[2][1], 1u);
        EXPECT_EQ(c.ExactGapCounts[7][2], 1u);
        EXPECT_EQ(c.ExactGapCounts[3][0], 1u);
        EXPECT_EQ(c.LongestConsecutiveRunCounts[3], 1u);
        // The runs are 1-2-3, 10, 17-18, 30 and 32: three of length 1, one of 2 and one of 3. The
        // four gaps wider than 1 lie between them, at most two in a row.
        EXPECT_EQ(c.ExactRunCounts[1][3], 1u);
        EXPECT_EQ(c.ExactRunCounts[2][1], 1u);
        EXPECT_EQ(c.ExactRunCounts[3][1], 1u);
        EXPECT_EQ(c.ExactRunCounts[4][0], 1u);
        EXPECT_EQ(c.GapCounts[4], 1u);
        EXPECT_EQ(c.LongestGapRunCounts[2], 1u);
        EXPECT_EQ(c.EvenCounts[5], 1u);
        // The parities run odd, even, odd, even, odd, even, even, even: five changes, all one
        // after the other.
        EXPECT_EQ(c.ParityChangeCounts[5], 1u);
        EXPECT_EQ(c.LongestParityChangeRunCounts[5], 1u);
        // Symmetric boxes add up to 33: 1 with 32 and 3 with 30. Box 2 lacks 31, so the two pairs
        // are not adjacent and the longest run is 1.
        EXPECT_EQ(c.SymmetricPairCounts[2], 1u);
        EXPECT_EQ(c.LongestSymmetricRunCounts[1], 1u);
        // Parallel boxes lie 16 apart: 1 with 17 and 2 with 18, adjacent and so a run of 2. The
        // last check adds both kinds, 2 + 2 = 4.
        EXPECT_EQ(c.ParallelPairCounts[2], 1u);
        EXPECT_EQ(c.LongestParallelRunCounts[2], 1u);
        EXPECT_EQ(c.SymmetricParallelCounts[4], 1u);
    }
    {
        TAnalysisTotogolCounts c;
        CollectAnalysisTotogol(c, in, {1, 5, 9, 13, 17, 21, 25, 29});
        EXPECT_EQ(c.SmallestGapCounts[4], 1u);
        EXPECT_EQ(c.ExactGapCounts[4][7], 1u);
        EXPECT_EQ(c.GapCounts[7], 1u);
        EXPECT_EQ(c.LongestGapRunCounts[7], 1u);
        // Technical percentages only: the played sums stay empty.
        uint32_t played = 0;
        for (uint32_t v : c.PlayedPercentageSumCounts) played += v;
        EXPECT_EQ(played, 0u);
    }
    // The remainders are packed one to a byte, by 3 lowest, then by 4, then by 9. The largest sum,
    // 228, gives 0, 0 and 3.
    EXPECT_EQ(SumRemaindersTotogol(228), uint32_t(0 | 0 << 8 | 3 << 16));
}

TAnalysisInputsTris InputsTris(uint16_t selection, bool percentages)
{
    TAnalysisInputsTris in;
    in.Selection = selection;
    in.WinningTris = {0, 3, 7, 12};
    in.PercentagesPresent = percentages;
    // The place enters the formula as well as the horse, so one horse has a different percentage
    // in each place and a mix-up of places shows in the sums.
    for (size_t p = 1; p <= 3; ++p)
        for (size_t h = 1; h <= 30; ++h) in.Percent[p][h] = uint8_t((h * 31 + p * 17) % 100);
    return in;
}

TEST(AnalysisCollectorTris, CountsAsTheDefinitionsOverEveryTrisOfThirtyHorses)
{
    for (uint16_t selection : Selections(8))
        for (bool percentages : {true, false}) {
            const TAnalysisInputsTris in = InputsTris(selection, percentages);
            TAnalysisTrisCounts program, words;
            for (int a = 1; a <= 30; ++a)
                for (int b = 1; b <= 30; ++b)
                    for (int c = 1; c <= 30; ++c) {
                        // Order matters in a tris, so this leaves 30 * 29 * 28 = 24360 ordered
                        // triples, the count expected below under every selection.
                        if (a == b || b == c || a == c) continue;
                        CollectAnalysisTris(program, in, a, b, c);
                        reference::CountTris(words, a, b, c, in);
                    }
            ExpectSameCounts(program, words, "selection " + std::to_string(selection));
            EXPECT_EQ(program.ColumnCount, 24360u);
        }
}

TEST(AnalysisCollectorTris, TheEdges)
{
    const TAnalysisInputsTris in = InputsTris(0xFF, false);
    struct Case {
        int h1, h2, h3, smallest, middle, largest, product, risingFalling;
    };
    // The expected classes match the product divided by 100 and cut: 1 * 15 * 29 = 435 gives 4,
    // and 30 * 29 * 28 = 24360 gives 243. The last two cases share their distances, so they tell
    // apart what depends on the order and on the size of the numbers.
    for (const Case& k : {Case{1, 2, 30, 1, 28, 29, 0, 0}, Case{1, 15, 29, 14, 14, 28, 4, 0},
                          Case{30, 29, 28, 1, 1, 2, 243, 7}, Case{1, 2, 3, 1, 1, 2, 0, 0}}) {
        TAnalysisTrisCounts c;
        CollectAnalysisTris(c, in, k.h1, k.h2, k.h3);
        EXPECT_EQ(c.SmallestDistanceCounts[size_t(k.smallest)], 1u) << k.h1 << "-" << k.h2 << "-" << k.h3;
        EXPECT_EQ(c.MiddleDistanceCounts[size_t(k.middle)], 1u) << k.h1 << "-" << k.h2 << "-" << k.h3;
        EXPECT_EQ(c.LargestDistanceCounts[size_t(k.largest)], 1u) << k.h1 << "-" << k.h2 << "-" << k.h3;
        EXPECT_EQ(c.ProductClassCounts[size_t(k.product)], 1u) << k.h1 << "-" << k.h2 << "-" << k.h3;
        EXPECT_EQ(c.RisingFallingFormulaCounts[size_t(k.risingFalling)], 1u) << k.h1 << "-" << k.h2 << "-" << k.h3;
        uint32_t percentages = 0;
        for (uint32_t v : c.PercentageSumCounts) percentages += v;
        EXPECT_EQ(percentages, 0u);
    }
}

TAnalysisInputsLottoEnalotto InputsNumbers(uint16_t selection, bool enalotto, bool percentages)
{
    TAnalysisInputsLottoEnalotto in;
    in.Selection = selection;
    in.PercentagesPresent = percentages;
    in.CountsPoints = enalotto;
    for (size_t n = 1; n <= 90; ++n) in.Percent[n] = uint8_t((n * 7) % 100);
    if (enalotto)
        for (int n : {3, 14, 45, 46, 77, 90}) in.Winning[size_t(n)] = 1;
    return in;
}

TEST(AnalysisCollectorNumbers, CountsAsTheDefinitionsForEveryColumnSize)
{
    std::mt19937 rng(4545);
    std::vector<int> all(90);
    for (int n = 0; n < 90; ++n) all[size_t(n)] = n + 1;
    std::vector<std::vector<int>> columns;
    for (int k = 2; k <= 10; ++k)
        for (int r = 0; r < 600; ++r) {
            std::shuffle(all.begin(), all.end(), rng);
            std::vector<int> c(all.begin(), all.begin() + k);
            // Some columns crowded at one end, for runs, symmetries and parallels.
            if (r % 3 == 0)
                for (int& v : c) v = (v % 20) + (r % 2 ? 1 : 71);
            std::sort(c.begin(), c.end());
            c.erase(std::unique(c.begin(), c.end()), c.end());
            if (c.size() >= 2) columns.push_back(c);
        }
    columns.push_back({1, 2, 3, 88, 89, 90});
    columns.push_back({81, 82, 83, 84, 85, 86, 87, 88, 89, 90});
    for (uint16_t selection : Selections(10))
        for (bool enalotto : {true, false}) {
            // Points and percentages take turns: the winning numbers are set in one pass and the
            // percentages are present in the other.
            const TAnalysisInputsLottoEnalotto in = InputsNumbers(selection, enalotto, !enalotto);
            TAnalysisLottoEnalottoCounts program, words;
            for (const std::vector<int>& c : columns) {
                NumberListBytes list{};
                for (size_t i = 0; i < c.size(); ++i) list[i] = uint8_t(c[i]);
                CollectAnalysisLottoEnalotto(program, in, list, int(c.size()));
                reference::CountNumbers(words, c, in);
            }
            ExpectSameCounts(program, words, "selection " + std::to_string(selection));
        }
}

TEST(AnalysisCollectorNumbers, TheWorkedColumns)
{
    const TAnalysisInputsLottoEnalotto in = InputsNumbers(0x3FF, false, false);
    const auto collect = [&](std::initializer_list<int> numbers) {
        TAnalysisLottoEnalottoCounts c;
        NumberListBytes list{};
        size_t i = 0;
        for (int n : numbers) list[i++] = uint8_t(n);
        CollectAnalysisLottoEnalotto(c, in, list, int(numbers.size()));
        return c;
    };
    const TAnalysisLottoEnalottoCounts a = collect({4, 6, 9, 12, 13, 20});
    // The parities are even, even, odd, even, odd, even, so the longest even run is 2, the longest
    // odd run is 1, and the four changes follow one another.
    EXPECT_EQ(a.EvenCounts[4], 1u);
    EXPECT_EQ(a.OddCounts[2], 1u);
    EXPECT_EQ(a.LongestEvenRunCounts[2], 1u);
    EXPECT_EQ(a.LongestOddRunCounts[1], 1u);
    EXPECT_EQ(a.ParityChangeCounts[4], 1u);
    EXPECT_EQ(a.LongestParityChangeRunCounts[4], 1u);
    const TAnalysisLottoEnalottoCounts b = collect({81, 82, 83, 84, 85, 86, 87, 88, 89, 90});
    // Ten numbers averaging 85.5 add up to 855, which leaves 0 by 3, 3 by 4 and 5 by 10.
    EXPECT_EQ(b.SumCounts[855], 1u);
    EXPECT_EQ(b.RemainderBy3Counts[0], 1u);
    EXPECT_EQ(b.RemainderBy4Counts[3], 1u);
    EXPECT_EQ(b.RemainderBy10Counts[5], 1u);
    EXPECT_EQ(b.LongestEvenRunCounts[1], 1u);
    // In this column position p holds 80 + p. The check stops at the sixth position although the
    // column has ten numbers.
    for (size_t p = 1; p <= 6; ++p) EXPECT_EQ(b.PositionCounts[p][80 + p], 1u);
    const TAnalysisLottoEnalottoCounts c = collect({1, 2, 3, 88, 89, 90});
    // Symmetric numbers add up to 91: 1 with 90, 2 with 89 and 3 with 88, three adjacent pairs.
    EXPECT_EQ(c.SymmetricPairCounts[3], 1u);
    EXPECT_EQ(c.LongestSymmetricRunCounts[3], 1u);
    const TAnalysisLottoEnalottoCounts d = collect({5, 17, 61});
    EXPECT_EQ(d.LongestEvenRunCounts[0], 1u);
    // With no two neighbouring numbers, a single number still makes a run of 1, whereas a parity
    // that is absent has a longest run of 0.
    EXPECT_EQ(d.LongestConsecutiveRunCounts[1], 1u);
    EXPECT_EQ(d.GapCounts[2], 1u);
    // A column of three numbers must leave the later positions empty and not count the zero
    // padding of the list.
    for (size_t p = 4; p <= 6; ++p)
        for (uint32_t v : d.PositionCounts[p]) EXPECT_EQ(v, 0u);
}

}  // namespace
