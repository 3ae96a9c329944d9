// The Totogol column tests, their measures and the single-column test.
#include "expand/totogol_conditions.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

// The boxes of a mask, counted without the library call that a build for any x86-64 makes of it.
int Bits(uint32_t v)
{
    // Each step adds neighbouring fields: bits into pairs, pairs into fours, fours into bytes. For
    // 1011 the subtraction gives 01 10 (one and two), and the next line makes 3 of them.
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0Fu;
    // The product gathers the four byte counts in the top byte; their total is at most 32, so it
    // fits.
    return int((v * 0x01010101u) >> 24);
}

// Swaps single bits, then pairs, then fours, then bytes, so bit i ends at 15 - i.
// SymmetricPairBits needs this to bring mirrored boxes to the same bit.
uint16_t Reverse16(uint16_t v)
{
    v = uint16_t(((v & 0x5555) << 1) | ((v >> 1) & 0x5555));
    v = uint16_t(((v & 0x3333) << 2) | ((v >> 2) & 0x3333));
    v = uint16_t(((v & 0x0F0F) << 4) | ((v >> 4) & 0x0F0F));
    return uint16_t((v << 8) | (v >> 8));
}

// Bit i-1 set when the gap n(i+1) - n(i), i = 1..7, passes the test.
template <class Pred>
uint16_t GapBits(const std::array<uint8_t, 8>& n, Pred pred)
{
    uint16_t bits = 0;
    for (int i = 0; i < 7; ++i)
        if (pred(n[size_t(i + 1)] - n[size_t(i)]))
            bits |= uint16_t(1u << i);
    return bits;
}

// Bit p-1 set when position p holds an even number.
uint16_t EvenPositionBits(const std::array<uint8_t, 8>& n)
{
    uint16_t bits = 0;
    for (int p = 0; p < 8; ++p)
        if ((n[size_t(p)] & 1) == 0)
            bits |= uint16_t(1u << p);
    return bits;
}

// Bit i-1 set when positions i and i+1 hold numbers of different parity.
uint16_t ParityChangeBits(const std::array<uint8_t, 8>& n)
{
    uint16_t bits = 0;
    for (int i = 0; i < 7; ++i)
        if (((n[size_t(i)] ^ n[size_t(i + 1)]) & 1) != 0)
            bits |= uint16_t(1u << i);
    return bits;
}

// The first range that holds v decides, even if a later one would accept it without a level. An
// empty list rejects every value, so a caller for which empty means no restriction must check
// Count first, as TestPercentageSum does.
template <class T>
bool RangeLookup(const TotogolRangeList<T>& list, int v, ColumnLinkBookkeeping& links)
{
    const int count = std::min<int>(list.Count, 5);
    for (int i = 0; i < count; ++i)
        if (list.Min[size_t(i)] <= v && v <= list.Max[size_t(i)])
            return list.Levels[size_t(i)] == 0 || links.CountRecoveryLevelMiss(list.Levels[size_t(i)]);
    return false;
}

// A row in use: its verdict for the measured value, with its Link.
bool Row(ColumnLinkBookkeeping& links, uint8_t inUse, uint8_t verdict, uint8_t link, int value)
{
    // A row not in use passes before CountVerdict is reached, so it leaves the Link counters
    // untouched.
    return inUse == 0 || links.CountVerdict(verdict, link, uint16_t(value));
}

// A verdict of a filter column: false when it is a miss of the column (refused, or a level that is
// over its maximum).
bool FilterHolds(ColumnLinkBookkeeping& links, uint8_t verdict)
{
    if (verdict == 0)
        return false;
    // Verdicts from 2 up carry a recovery level, one higher than its number: 5 stands for level 4.
    return verdict == 1 || links.CountRecoveryLevelMiss(uint8_t((verdict - 1) & 0x7F));
}

const TotogolCompiledConditions& C(const TotogolTestContext& ctx)
{
    return ctx.Setup->Compiled;
}

// Goes from position 8 down to 1 and stops at the first refusal, so the levels of lower positions
// are then not counted for this column.
bool TestPositions(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    for (int p = 8; p >= 1; --p) {
        const int n = ctx.Column.Numbers[size_t(p - 1)];
        if (c.PositionMin[size_t(p)] <= n && n <= c.PositionMax[size_t(p)])
            continue;
        // Outside the normal range a number can still be recovered. With range 5..12, recovery
        // range 3..15 and level 2, a 14 counts a miss of level 2, while a 16 rejects the column at
        // once.
        const uint8_t level = c.PositionLevels[size_t(p)];
        if (level == 0 || n < c.PositionRecoveryMin[size_t(p)] || n > c.PositionRecoveryMax[size_t(p)])
            return false;
        if (!ctx.Links.CountRecoveryLevelMiss(level))
            return false;
    }
    return true;
}

// The even count alone is enough: with eight numbers the odd ones are 8 minus it.
bool TestEvenOdd(TotogolTestContext& ctx)
{
    const int e = EvenCountTotogol(ctx.Column);
    return ctx.Links.CountVerdict(C(ctx).EvenCountVerdicts[size_t(e)], 0, uint16_t(e));
}

// The parity picks the table and the position picks the entry. The value given to CountVerdict is
// the position, not the number drawn there.
bool TestEvenOddPositions(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    for (int p = 8; p >= 1; --p) {
        const int n = ctx.Column.Numbers[size_t(p - 1)];
        const uint8_t v = (n & 1) == 0 ? c.EvenPositionVerdicts[size_t(p)] : c.OddPositionVerdicts[size_t(p)];
        if (!ctx.Links.CountVerdict(v, 0, uint16_t(p)))
            return false;
    }
    return true;
}

// Row 0 judges how many neighbours differ in parity, row 1 the longest unbroken series of such
// changes. For 1 2 3 5 7 8 9 11 the changes lie at pairs 1, 2, 5 and 6, so the count is 4 and the
// run 2. A refusal by row 0 leaves row 1 uncounted.
bool TestEvenOddInterruptions(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const uint16_t changes = ParityChangeBits(ctx.Column.Numbers);
    const int count = Bits(changes);
    const int run = LongestBitRun16(changes);
    return Row(ctx.Links, c.ParityChangeRowInUse[0], c.ParityChangeVerdicts[0][size_t(count)], c.ParityChangeLink[0],
               count) &&
           Row(ctx.Links, c.ParityChangeRowInUse[1], c.ParityChangeVerdicts[1][size_t(run)], c.ParityChangeLink[1], run);
}

bool TestConsecutiveEvenOdd(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const uint16_t even = EvenPositionBits(ctx.Column.Numbers);
    const int evenRun = LongestBitRun16(even);
    // The mask drops the eight high bits that the inversion sets; with them the odd run would be
    // at least 8 for every column and the table index wrong.
    const int oddRun = LongestBitRun16(uint16_t(~even & 0xFF));
    return Row(ctx.Links, c.SameParityRunRowInUse[0], c.SameParityRunVerdicts[0][size_t(evenRun)],
               c.SameParityRunLink[0], evenRun) &&
           Row(ctx.Links, c.SameParityRunRowInUse[1], c.SameParityRunVerdicts[1][size_t(oddRun)],
               c.SameParityRunLink[1], oddRun);
}

// The rows follow the order of ParityConvergenceMeasures: the two centres first, then the two
// numbers of arms.
bool TestCircularConvergence(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const std::array<int, 4> m = ParityConvergenceMeasures(ctx.Column.Numbers);
    for (size_t r = 0; r < 4; ++r)
        if (!Row(ctx.Links, c.CircularConvergenceRowInUse[r], c.CircularConvergenceVerdicts[r][size_t(m[r])],
                 c.CircularConvergenceLink[r], m[r]))
            return false;
    return true;
}

// Boxes 1..16 are counted in the Low word and 17..32 in the High word, so an interval may span
// both. With no intervals the column passes.
bool TestIntervals(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const int count = std::min<int>(c.IntervalCount, 4);
    for (int k = 0; k < count; ++k) {
        const int in = Bits(ctx.Column.Low & c.IntervalMaskLow[size_t(k)]) +
                       Bits(ctx.Column.High & c.IntervalMaskHigh[size_t(k)]);
        if (!ctx.Links.CountVerdict(c.IntervalPresenceVerdicts[size_t(k)][size_t(in)], 0, uint16_t(in)))
            return false;
    }
    return true;
}

bool TestAllowedSums(TotogolTestContext& ctx)
{
    return RangeLookup(C(ctx).AllowedSums, ctx.Sum, ctx.Links);
}

// A sum above TotogolSumMax has no table entry and passes; that comparison must stay first, as it
// guards the index. A table value other than 1 does not exclude.
bool TestExcludedSums(TotogolTestContext& ctx)
{
    return ctx.Sum > TotogolSumMax || C(ctx).ExcludedSumTable[ctx.Sum] != 1;
}

// The three divisors are judged in turn, and a refusal stops the later ones from counting. A sum
// of 132 looks up remainders 0, 0 and 6.
bool TestRemainders(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const int s = ctx.Sum;
    return ctx.Links.CountVerdict(c.RemainderVerdicts3[size_t(s % 3)], 0, uint16_t(s % 3)) &&
           ctx.Links.CountVerdict(c.RemainderVerdicts4[size_t(s % 4)], 0, uint16_t(s % 4)) &&
           ctx.Links.CountVerdict(c.RemainderVerdicts9[size_t(s % 9)], 0, uint16_t(s % 9));
}

bool TestMinDistance(TotogolTestContext& ctx)
{
    const std::array<uint8_t, 8>& n = ctx.Column.Numbers;
    // Starts above 31, the widest gap possible between numbers 1..32, so the first gap replaces
    // it. The numbers must be in ascending order, or a difference is no distance.
    int v = 32;
    for (size_t i = 0; i < 7; ++i)
        v = std::min(v, n[i + 1] - n[i]);
    return RangeLookup(C(ctx).MinDistance, v, ctx.Links);
}

bool TestMaxDistance(TotogolTestContext& ctx)
{
    const std::array<uint8_t, 8>& n = ctx.Column.Numbers;
    int v = 0;
    for (size_t i = 0; i < 7; ++i)
        v = std::max(v, n[i + 1] - n[i]);
    return RangeLookup(C(ctx).MaxDistance, v, ctx.Links);
}

// Last minus first is the full spread because the numbers ascend; for eight different numbers from
// 1..32 it lies between 7 and 31.
bool TestGlobalDistance(TotogolTestContext& ctx)
{
    return RangeLookup(C(ctx).GlobalDistance, ctx.Column.Numbers[7] - ctx.Column.Numbers[0], ctx.Links);
}

// Counts how often each distance occurs between neighbours, then judges distances 1..8; longer
// ones are counted but have no row. 1 2 3 5 7 8 9 11 gives distance 1 four times and distance 2
// three times. The numbers must ascend, since each difference is used as an index.
bool TestExactDistances(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const std::array<uint8_t, 8>& n = ctx.Column.Numbers;
    std::array<int, 33> gaps{};
    for (size_t i = 0; i < 7; ++i)
        ++gaps[size_t(n[i + 1] - n[i])];
    for (int d = 1; d <= 8; ++d)
        if (!Row(ctx.Links, c.ExactDistanceRowInUse[size_t(d)], c.ExactDistanceVerdicts[size_t(d)][size_t(gaps[size_t(d)])],
                 c.ExactDistanceLink[size_t(d)], gaps[size_t(d)]))
            return false;
    return true;
}

bool TestConsecutiveNumbers(TotogolTestContext& ctx)
{
    // A run of k gaps of 1 joins k + 1 numbers: 4 5 6 has two such gaps and gives 3. A column with
    // no neighbouring numbers gives 1, so 0 does not occur.
    const int v = LongestBitRun16(GapBits(ctx.Column.Numbers, [](int g) { return g == 1; })) + 1;
    return ctx.Links.CountVerdict(C(ctx).ConsecutiveRunVerdicts[size_t(v)], C(ctx).ConsecutiveRunLink, uint16_t(v));
}

// Unlike TestConsecutiveNumbers, which judges the longest run, this one judges how many runs there
// are of each length, a single number being a run of length 1.
bool TestExactConsecutiveNumbers(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const std::array<int, 9> counts = ExactRunCounts(ctx.Column.Numbers);
    for (int l = 1; l <= 8; ++l)
        if (!Row(ctx.Links, c.ExactRunRowInUse[size_t(l)], c.ExactRunVerdicts[size_t(l)][size_t(counts[size_t(l)])],
                 c.ExactRunLink[size_t(l)], counts[size_t(l)]))
            return false;
    return true;
}

// Judges the gaps wider than 1: their count, which is one less than the number of blocks, and the
// longest series of them in a row. 1 2 3 5 7 8 9 11 has them at gaps 3, 4 and 7, so the count is 3
// and the run 2.
bool TestInterruptions(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const uint16_t gaps = GapBits(ctx.Column.Numbers, [](int g) { return g > 1; });
    const int count = Bits(gaps);
    const int run = LongestBitRun16(gaps);
    return ctx.Links.CountVerdict(c.GapCountVerdicts[size_t(count)], c.GapCountLink, uint16_t(count)) &&
           ctx.Links.CountVerdict(c.GapRunVerdicts[size_t(run)], c.GapRunLink, uint16_t(run));
}

// Each pair takes two of the eight numbers, so the count is 0..4. The run is over neighbouring
// pairs, such as 3 with 30 next to 4 with 29.
bool TestSymmetries(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const uint16_t s = SymmetricPairBits(ctx.Column);
    const int count = Bits(s);
    const int run = LongestBitRun16(s);
    return ctx.Links.CountVerdict(c.SymmetricPairVerdicts[size_t(count)], c.SymmetricPairLink, uint16_t(count)) &&
           ctx.Links.CountVerdict(c.SymmetricRunVerdicts[size_t(run)], c.SymmetricRunLink, uint16_t(run));
}

// Works as TestSymmetries does, on pairs of boxes 16 apart.
bool TestParallels(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const uint16_t p = ParallelPairBits(ctx.Column);
    const int count = Bits(p);
    const int run = LongestBitRun16(p);
    return ctx.Links.CountVerdict(c.ParallelPairVerdicts[size_t(count)], c.ParallelPairLink, uint16_t(count)) &&
           ctx.Links.CountVerdict(c.ParallelRunVerdicts[size_t(run)], c.ParallelRunLink, uint16_t(run));
}

// One number may count in both kinds: 1, 16, 17 and 32 make two symmetric pairs (1-32, 16-17) and
// two parallel ones (1-17, 16-32), so v is 4. With at most four of each kind, v stays within 0..8.
bool TestSymmetriesPlusParallels(TotogolTestContext& ctx)
{
    const int v = Bits(SymmetricPairBits(ctx.Column)) + Bits(ParallelPairBits(ctx.Column));
    return ctx.Links.CountVerdict(C(ctx).SymParVerdicts[size_t(v)], C(ctx).SymParLink, uint16_t(v));
}

// A combination bites when the column holds all its boxes; extra numbers do not matter. One with
// both masks empty is therefore held by every column.
bool TestExcludedCombinations(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const int count = std::min<int>(c.ExcludedCombinationCount, 5);
    for (int k = 0; k < count; ++k) {
        const uint16_t low = c.ExcludedCombinationLow[size_t(k)];
        const uint16_t high = c.ExcludedCombinationHigh[size_t(k)];
        if ((ctx.Column.Low & low) != low || (ctx.Column.High & high) != high)
            continue;
        // Without a level the combination rejects the column. With one it costs a miss, and the
        // loop goes on, so a single column can count misses for several combinations.
        const uint8_t level = c.ExcludedCombinationLevels[size_t(k)];
        if (level == 0 || !ctx.Links.CountRecoveryLevelMiss(level))
            return false;
    }
    return true;
}

// Adds up the eight boxes' percentages, from the technical table for the first list and the played
// table for the second. A list with no ranges sets no restriction; one with ranges must hold the
// sum.
bool TestPercentageSum(TotogolTestContext& ctx)
{
    const TotogolCompiledConditions& c = C(ctx);
    const TotogolConditionSetup& s = *ctx.Setup;
    if (c.PercentageSum1.Count > 0) {
        int t = 0;
        for (uint8_t b : ctx.Column.Numbers)
            t += s.TechnicalPercent[size_t(b - 1)];
        if (!RangeLookup(c.PercentageSum1, t, ctx.Links))
            return false;
    }
    if (c.PercentageSum2.Count > 0) {
        int t = 0;
        for (uint8_t b : ctx.Column.Numbers)
            t += s.PlayedPercent[size_t(b - 1)];
        if (!RangeLookup(c.PercentageSum2, t, ctx.Links))
            return false;
    }
    return true;
}

// A filter column that is missed does not reject by itself: the outcome, the number of boxes found
// and the filter's Value go to CountWeightedRecord, and its answer decides.
bool TestFilterColumns(TotogolTestContext& ctx)
{
    for (const TotogolFilterColumn& f : ctx.Setup->FilterColumns) {
        const int c = Bits(ctx.Column.Low & f.MaskLow) + Bits(ctx.Column.High & f.MaskHigh);
        bool held = FilterHolds(ctx.Links, f.PresenceTable[size_t(c)]);
        // The runs are looked at after the presences have held, so a column refused there counts
        // no recovery miss for its runs.
        if (held && f.HasRuns)
            held = FilterHolds(ctx.Links, f.RunTable[size_t(FilterRunLength(f, ctx.Column))]);
        if (!ctx.Links.CountWeightedRecord(f.Link, uint16_t(c), held, f.Value))
            return false;
    }
    return true;
}

// The order in which a caller of TotogolLoopTests meets the tests. Each condition number must
// appear once, since resultTests is built from these entries.
constexpr std::array<TotogolTestSlot, TotogolTestCount> loopTests = {{
    {ConditionPositionsTotogol, TestPositions},
    {ConditionEvenOddTotogol, TestEvenOdd},
    {ConditionEvenOddPositionsTotogol, TestEvenOddPositions},
    {ConditionEvenOddInterruptionsTotogol, TestEvenOddInterruptions},
    {ConditionConsecutiveEvenOddTotogol, TestConsecutiveEvenOdd},
    {ConditionCircularConvergenceTotogol, TestCircularConvergence},
    {ConditionIntervalsTotogol, TestIntervals},
    {ConditionAllowedSumsTotogol, TestAllowedSums},
    {ConditionExcludedSumsTotogol, TestExcludedSums},
    {ConditionRemaindersTotogol, TestRemainders},
    {ConditionMinDistanceTotogol, TestMinDistance},
    {ConditionMaxDistanceTotogol, TestMaxDistance},
    {ConditionGlobalDistanceTotogol, TestGlobalDistance},
    {ConditionExactDistancesTotogol, TestExactDistances},
    {ConditionConsecutiveNumbersTotogol, TestConsecutiveNumbers},
    {ConditionExactConsecutiveNumbersTotogol, TestExactConsecutiveNumbers},
    {ConditionExcludedCombinationsTotogol, TestExcludedCombinations},
    {ConditionSymmetriesTotogol, TestSymmetries},
    {ConditionParallelsTotogol, TestParallels},
    {ConditionSymmetriesPlusParallelsTotogol, TestSymmetriesPlusParallels},
    {ConditionInterruptionsTotogol, TestInterruptions},
    {ConditionPercentageSumTotogol, TestPercentageSum},
    {ConditionFilterColumnsTotogol, TestFilterColumns},
}};

// The same tests placed by condition number, counted from ConditionPositionsTotogol. The numbers
// must therefore be consecutive: a repeated one would overwrite a slot and leave another without a
// test, and one out of range would not compile.
constexpr std::array<TotogolTestSlot, TotogolTestCount> resultTests = [] {
    std::array<TotogolTestSlot, TotogolTestCount> t{};
    for (const TotogolTestSlot& s : loopTests)
        t[size_t(s.Number - ConditionPositionsTotogol)] = s;
    return t;
}();

}  // namespace

// Box 20 becomes bit 3 of High. A number outside 1..32 stays in Numbers but sets no bit, and a
// repeated number sets its bit once, so tests on masks and tests on numbers agree just for eight
// different numbers in range.
TotogolColumn MakeTotogolColumn(const std::array<uint8_t, 8>& numbers)
{
    TotogolColumn c;
    c.Numbers = numbers;
    for (uint8_t b : numbers) {
        if (b >= 1 && b <= 16)
            c.Low |= uint16_t(1u << (b - 1));
        else if (b >= 17 && b <= 32)
            c.High |= uint16_t(1u << (b - 17));
    }
    return c;
}

TotogolCompiledConditions& CompiledConditionsTotogol()
{
    static TotogolCompiledConditions compiled;
    return compiled;
}

// The context keeps a pointer to the setup, which must outlive it. No column is set yet:
// SetTotogolColumn has to come before the first test.
TotogolTestContext MakeTotogolTestContext(const TotogolConditionSetup& setup)
{
    TotogolTestContext ctx;
    ctx.Setup = &setup;
    ctx.Links.Copies = setup.Links;
    return ctx;
}

// The way to change the column: assigning ctx.Column alone would leave Sum at the previous
// column's total and mislead the sum and remainder tests.
void SetTotogolColumn(TotogolTestContext& ctx, const TotogolColumn& column)
{
    ctx.Column = column;
    int sum = 0;
    for (uint8_t b : column.Numbers)
        sum += b;
    ctx.Sum = uint16_t(sum);
}

const std::array<TotogolTestSlot, TotogolTestCount>& TotogolLoopTests()
{
    return loopTests;
}

const std::array<TotogolTestSlot, TotogolTestCount>& TotogolResultTests()
{
    return resultTests;
}

// Builds a tester, and with it a new context on the heap, for one column; for many columns keep
// one TotogolColumnTester and call its Test.
void TestColumnTotogol(const TotogolConditionSetup& setup, const TotogolColumn& column,
                       ConditionResultsTotogol& results)
{
    TotogolColumnTester(setup).Test(column, results);
}

// The context points at the caller's setup, so the setup must live as long as the tester.
TotogolColumnTester::TotogolColumnTester(const TotogolConditionSetup& setup)
    : setup_(setup), ctx_(std::make_unique<TotogolTestContext>(MakeTotogolTestContext(setup)))
{
}

TotogolColumnTester::~TotogolColumnTester() = default;

void TotogolColumnTester::Test(const TotogolColumn& column, ConditionResultsTotogol& results)
{
    const TotogolConditionSetup& setup = setup_;
    TotogolTestContext* ctx = ctx_.get();
    SetTotogolColumn(*ctx, column);
    // The context is reused from column to column, so the counts left by the previous one must go
    // before the first test runs.
    ctx->Links.ResetColumnCounters();
    // A failed test does not end the loop, so each active condition gets its own result. Entries
    // of inactive conditions are not written here and keep what the caller put in them.
    for (const TotogolTestSlot& slot : resultTests)
        if (setup.Active(slot.Number))
            results[size_t(slot.Number)] = slot.Test(*ctx) ? 1 : 0;
    // Has to follow the loop, since the Links and levels are judged on what the tests have
    // counted.
    ctx->Links.RecordColumnChecks(results, ConditionLinksTotogol, ConditionCrossLinksTotogol,
                                  ConditionRecoveryLevelsTotogol, setup.Links.LinksInUse());
}

int EvenCountTotogol(const TotogolColumn& column)
{
    // the even boxes are the odd bits of both words
    return Bits(column.Low & 0xAAAAu) + Bits(column.High & 0xAAAAu);
}

namespace {

// By byte: its longest run of set bits, the set bits it begins with from bit 0 and those it ends
// with at bit 7. Three lookups in place of a loop whose end the processor cannot foresee.
struct ByteRuns {
    std::array<uint8_t, 256> Longest{};
    std::array<uint8_t, 256> FromBottom{};
    std::array<uint8_t, 256> FromTop{};
};

// For 01110011 the longest run is 3 (bits 4..6), the run from bit 0 is 2 and the run down from bit
// 7 is 0. A full byte gives 8 for all three, the bounds on bottom and top ending their loops.
constexpr ByteRuns MakeByteRuns()
{
    ByteRuns r;
    for (int v = 0; v < 256; ++v) {
        int run = 0, longest = 0;
        for (int b = 0; b < 8; ++b) {
            run = (v >> b) & 1 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        int bottom = 0, top = 0;
        while (bottom < 8 && ((v >> bottom) & 1))
            ++bottom;
        while (top < 8 && ((v >> (7 - top)) & 1))
            ++top;
        r.Longest[size_t(v)] = uint8_t(longest);
        r.FromBottom[size_t(v)] = uint8_t(bottom);
        r.FromTop[size_t(v)] = uint8_t(top);
    }
    return r;
}

constexpr ByteRuns byteRuns = MakeByteRuns();

}  // namespace

// A run lies within one byte or crosses the middle, where the top of the low byte meets the bottom
// of the high one. For 0x03C0 each byte holds a run of 2, and across gives 4. No bits give 0, all
// bits 16.
int LongestBitRun16(uint16_t bits)
{
    const size_t low = bits & 0xFF, high = bits >> 8;
    const int across = byteRuns.FromTop[low] + byteRuns.FromBottom[high];
    return std::max({int(byteRuns.Longest[low]), int(byteRuns.Longest[high]), across});
}

// Bit b-1 is set when boxes b and 33-b are both held. Boxes 3 and 30 are bit 2 of Low and bit 13
// of High, which the reversal moves to bit 2.
uint16_t SymmetricPairBits(const TotogolColumn& column)
{
    return uint16_t(column.Low & Reverse16(column.High));
}

// Bit b-1 is set when boxes b and b+16 are both held, as those share a bit position in the two
// words.
uint16_t ParallelPairBits(const TotogolColumn& column)
{
    return uint16_t(column.Low & column.High);
}

// Two walks close in on the column from both ends, looking for one parity on alternate sides, the
// direct one starting with the parity of position 1 and the other with that of position 8. Each
// reports the position it reached last and its number of steps. 1 2 3 5 7 8 9 11 gives centres 5
// and 4 and 5 arms for both.
std::array<int, 4> ParityConvergenceMeasures(const std::array<uint8_t, 8>& numbers)
{
    auto parity = [&](int position) { return numbers[size_t(position - 1)] & 1; };
    auto walk = [&](bool direct, int& centre, int& arms) {
        int l = 1, r = 8;
        int s = parity(direct ? 1 : 8);
        arms = 0;
        centre = direct ? 8 : 1;
        // One step from the right end (moving the left one on) or from the left end.
        auto fromRight = [&] {
            // The right end moves inwards to the nearest position of the wanted parity. If there
            // is none, the end goes back to where it stood and the other parity is wanted from
            // then on; without the restore the positions just passed over would be lost to later
            // steps.
            const int saved = r;
            while (parity(r) != s && r > l + 1)
                --r;
            ++arms;
            // The left end moves on whether or not the parity was found. This is what ends the
            // walk: each step brings the ends at least one closer, so from 1 and 8 there are at
            // most seven. The scan stops at l + 1, so the ends can meet but not cross.
            ++l;
            if (parity(r) != s) {
                s ^= 1;
                r = saved;
            }
            centre = r;
        };
        // The mirror image of fromRight: it searches from the left and moves the right end.
        auto fromLeft = [&] {
            const int saved = l;
            while (parity(l) != s && l + 1 < r)
                ++l;
            ++arms;
            --r;
            if (parity(l) != s) {
                s ^= 1;
                l = saved;
            }
            centre = l;
        };
        // The ends are compared after each single step, because a further step with l and r
        // together would count an arm too many.
        for (;;) {
            if (direct) fromRight(); else fromLeft();
            if (l >= r)
                return;
            if (direct) fromLeft(); else fromRight();
            if (l >= r)
                return;
        }
    };
    std::array<int, 4> m{};
    // The direct walk fills 0 and 2, the other 1 and 3, which is the row order
    // TestCircularConvergence reads.
    walk(true, m[0], m[2]);
    walk(false, m[1], m[3]);
    return m;
}

// Index l of the result holds the number of runs exactly l long; index 0 stays 0. 1 2 3 5 7 8 9 11
// splits into runs of 3, 1, 3 and 1, so entries 1 and 3 are both 2.
std::array<int, 9> ExactRunCounts(const std::array<uint8_t, 8>& numbers)
{
    std::array<int, 9> counts{};
    int run = 1;
    for (size_t i = 1; i < 8; ++i) {
        if (numbers[i] - numbers[i - 1] <= 1) {
            ++run;
        } else {
            ++counts[size_t(run)];
            run = 1;
        }
    }
    // The last run has no gap after it to close it, so it is counted here; a column of eight
    // consecutive numbers is counted by this line alone.
    ++counts[size_t(run)];
    return counts;
}

// Neighbours here are neighbours in the filter, not consecutive numbers: with filter boxes 2, 9,
// 20 and 31, a column holding 9 and 20 but neither 2 nor 31 gives 2. An empty filter gives 0.
int FilterRunLength(const TotogolFilterColumn& filter, const TotogolColumn& column)
{
    // Joining the words puts box b at bit b-1, so a run can go on from box 16 into box 17.
    const uint32_t boxes = uint32_t(filter.MaskLow) | (uint32_t(filter.MaskHigh) << 16);
    const uint32_t held = uint32_t(column.Low) | (uint32_t(column.High) << 16);
    int best = 0, run = 0;
    // Clearing the lowest set bit each time visits the filter's boxes in ascending order, one pass
    // per box; the next line picks that bit out.
    for (uint32_t rest = boxes; rest != 0; rest &= rest - 1) {
        const uint32_t box = rest & (~rest + 1);
        run = (held & box) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}
