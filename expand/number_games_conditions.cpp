// The compiled tables of the number games and the eighteen tests that read them.
#include "expand/number_games_conditions.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The loops keep this order for the active tests and stop at the first refusal, so an early entry
// spares the work of those after it. Tests that count misses share the context's Link counters, so
// each one adds to what earlier tests left there.
const std::array<uint8_t, 18> LoopTestOrderLottoEnalotto = {
    ConditionPositionsLE,         ConditionEvenOddLE,           ConditionConsecutiveEvenOddLE,
    ConditionEvenOddInterruptionsLE, ConditionWhiteBlackLE,     ConditionIntervalsLE,
    ConditionAllowedSumsLE,       ConditionRemaindersLE,        ConditionMinDistanceLE,
    ConditionMaxDistanceLE,       ConditionGlobalDistanceLE,    ConditionExcludedCombinationsLE,
    ConditionConsecutiveNumbersLE, ConditionInterruptionsLE,    ConditionSymmetriesLE,
    ConditionParallelsLE,         ConditionFilterColumnsLE,     ConditionPercentageSumLE,
};

// One mutable instance, built on the first call and shared by every caller. RunNumberTest does not
// read it: it uses the Tables held in the setup it is given.
LottoEnalottoCompiledConditions& CompiledConditionsLottoEnalotto()
{
    static LottoEnalottoCompiledConditions tables;
    return tables;
}

// Fills exactly 118 bytes: numbers at 0, Count at 90, presences at 92, runs at 103, RunInUse at
// 114, Link at 116, Weight at 117, the two-byte values low byte first. Mask is not stored;
// DecodeFilterColumn rebuilds it, so any change of offset must be made in both functions.
void EncodeFilterColumn(const NumberFilterColumn& c, uint8_t* r)
{
    std::memset(r, 0, FilterColumnRecordBytesLottoEnalotto);
    std::memcpy(r, c.Numbers.data(), 90);
    r[90] = uint8_t(c.Count);
    r[91] = uint8_t(c.Count >> 8);
    std::memcpy(r + 92, c.PresenceAllowance.data(), 11);
    std::memcpy(r + 103, c.RunAllowance.data(), 11);
    r[114] = uint8_t(c.RunInUse);
    r[115] = uint8_t(c.RunInUse >> 8);
    r[116] = c.Link;
    r[117] = c.Weight;
}

NumberFilterColumn DecodeFilterColumn(const uint8_t* r)
{
    NumberFilterColumn c;
    std::memcpy(c.Numbers.data(), r, 90);
    // Cut to 90 so that loops up to Count stay inside Numbers: stored bytes giving 300 become 90.
    c.Count = uint16_t(std::min(90, r[90] | (r[91] << 8)));
    std::memcpy(c.PresenceAllowance.data(), r + 92, 11);
    std::memcpy(c.RunAllowance.data(), r + 103, 11);
    c.RunInUse = uint16_t(r[114] | (r[115] << 8));
    c.Link = r[116];
    c.Weight = r[117];
    // A number outside 1..90 keeps its place in Numbers but sets no bit. Number 65 goes to word 1,
    // bit 0.
    for (int i = 0; i < c.Count; ++i) {
        const int n = c.Numbers[size_t(i)];
        if (n >= 1 && n <= 90)
            c.Mask[size_t((n - 1) >> 6)] |= uint64_t(1) << ((n - 1) & 63);
    }
    return c;
}

namespace {

using Setup = NumberConditionSetup;
using Ctx = NumberTestContext;

template <size_t N>
[[gnu::always_inline]] inline bool Look(const AllowanceRow<N>& row, int v, Ctx& ctx)
{
    return LookAllowance(row, v, ctx);
}

// The range check comes first because 0 would give a negative shift; numbers outside 1..90 are
// simply not in the set.
bool InMask(const std::array<uint64_t, 2>& mask, int n)
{
    return n >= 1 && n <= 90 && ((mask[size_t((n - 1) >> 6)] >> ((n - 1) & 63)) & 1) != 0;
}

// Parity 0 measures even numbers, 1 odd ones, over neighbouring positions of the combination: 2 4
// 7 8 10 12 has an even run of 3.
int LongestParityRun(const Ctx& ctx, int parity)
{
    int best = 0, run = 0;
    for (int i = 0; i < ctx.K; ++i) {
        run = (ctx.X[size_t(i)] % 2 == parity) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Only the even numbers are counted; LookCountPair takes the odd ones as K minus that. With K = 6
// and 4 even numbers, the second row is read at 2.
bool TestEvenOdd(const Setup& s, Ctx& ctx)
{
    int e = 0;
    for (int i = 0; i < ctx.K; ++i)
        e += (ctx.X[size_t(i)] & 1) == 0;
    return LookCountPair(s.Tables.EvenOdd, e, ctx);
}

// Row 0 judges the longest even run, row 1 the longest odd run. A row not in use is skipped
// without touching its Link.
bool TestConsecutiveEvenOdd(const Setup& s, Ctx& ctx)
{
    const auto& rows = s.Tables.SameParityRun;
    if (rows[0].InUse != 0 && !Look(rows[0], LongestParityRun(ctx, 0), ctx))
        return false;
    return rows[1].InUse == 0 || Look(rows[1], LongestParityRun(ctx, 1), ctx);
}

// Row 0 judges how many neighbours differ in parity, row 1 the longest unbroken series of such
// changes: 2 4 7 8 10 13 has 3 changes and a series of 2. Ten numbers have nine neighbouring
// pairs, hence rows of ten entries, 0 to 9.
bool TestEvenOddInterruptions(const Setup& s, Ctx& ctx)
{
    int changes = 0, best = 0, run = 0;
    for (int i = 0; i + 1 < ctx.K; ++i) {
        const bool change = ((ctx.X[size_t(i)] ^ ctx.X[size_t(i + 1)]) & 1) != 0;
        changes += change;
        run = change ? run + 1 : 0;
        best = std::max(best, run);
    }
    const auto& rows = s.Tables.ParityChange;
    if (rows[0].InUse != 0 && !Look(rows[0], changes, ctx))
        return false;
    return rows[1].InUse == 0 || Look(rows[1], best, ctx);
}

bool TestWhiteBlack(const Setup& s, Ctx& ctx)
{
    int w = 0;
    for (int i = 0; i < ctx.K; ++i)
        w += ctx.X[size_t(i)] <= 45;
    return LookCountPair(s.Tables.WhiteBlack, w, ctx);
}

// Each interval is judged by itself, so a number lying in two overlapping intervals counts in
// both.
bool TestIntervals(const Setup& s, Ctx& ctx)
{
    const auto& t = s.Tables;
    for (int j = 0; j < t.IntervalCount; ++j) {
        int c = 0;
        for (int i = 0; i < ctx.K; ++i)
            c += ctx.X[size_t(i)] >= t.IntervalLo[size_t(j)] && ctx.X[size_t(i)] <= t.IntervalHi[size_t(j)];
        if (!LookPlain(AllowanceOf(t.IntervalPresenceAllowance[size_t(j)], c), ctx))
            return false;
    }
    return true;
}

int SumOf(const Ctx& ctx)
{
    int sum = 0;
    for (int i = 0; i < ctx.K; ++i)
        sum += ctx.X[size_t(i)];
    return sum;
}

bool TestAllowedSums(const Setup& s, Ctx& ctx)
{
    return LookRange(s.Tables.AllowedSums, SumOf(ctx), ctx);
}

// One sum is judged by its remainders on division by 3, 4 and 10, and all three must pass: 137 is
// looked up at 2, 1 and 7.
bool TestRemainders(const Setup& s, Ctx& ctx)
{
    return LookRemainders(s.Tables, SumOf(ctx), ctx);
}

// Relies on X being ascending, otherwise differences turn negative. The start value 90 exceeds any
// real gap and remains when there is only one number.
bool TestMinDistance(const Setup& s, Ctx& ctx)
{
    int d = 90;
    for (int i = 0; i + 1 < ctx.K; ++i)
        d = std::min(d, ctx.X[size_t(i + 1)] - ctx.X[size_t(i)]);
    return LookRange(s.Tables.MinDistance, d, ctx);
}

bool TestMaxDistance(const Setup& s, Ctx& ctx)
{
    int d = 0;
    for (int i = 0; i + 1 < ctx.K; ++i)
        d = std::max(d, ctx.X[size_t(i + 1)] - ctx.X[size_t(i)]);
    return LookRange(s.Tables.MaxDistance, d, ctx);
}

// Needs at least one number, since X is read at K - 1.
bool TestGlobalDistance(const Setup& s, Ctx& ctx)
{
    return LookRange(s.Tables.GlobalDistance, ctx.X[size_t(ctx.K - 1)] - ctx.X[0], ctx);
}

// Reads ctx.Mask, so FillNumberMask must have run for this combination. A match at level 0 refuses
// at once; at another level it counts a miss and the search goes on, so several matches can each
// count one.
bool TestExcludedCombinations(const Setup& s, Ctx& ctx)
{
    const auto& t = s.Tables;
    for (int j = 0; j < t.ExcludedCombinationCount; ++j) {
        const auto& c = t.ExcludedCombinations[size_t(j)];
        bool match = true;
        // A 0 ends a list shorter than seven numbers.
        for (size_t i = 0; i < c.size() && c[i] != 0; ++i)
            if (!InMask(ctx.Mask, c[i])) {
                match = false;
                break;
            }
        if (!match)
            continue;
        const uint8_t level = t.ExcludedCombinationLevels[size_t(j)];
        if (level == 0 || !ctx.Links.CountRecoveryLevelMiss(level))
            return false;
    }
    return true;
}

// A lone number is a run of 1, so the row is never read at 0. For 3 4 5 9 10 20 the result is 3.
bool TestConsecutiveNumbers(const Setup& s, Ctx& ctx)
{
    int best = 1, run = 1;
    for (int i = 0; i + 1 < ctx.K; ++i) {
        run = ctx.X[size_t(i + 1)] - ctx.X[size_t(i)] == 1 ? run + 1 : 1;
        best = std::max(best, run);
    }
    return Look(s.Tables.ConsecutiveRun, best, ctx);
}

// A gap is a difference above 1: 3 4 5 9 10 20 has 2 gaps, and a longest series of 1 because 9 10
// separates them. When the gap count is refused, the second row is not looked up and its Link
// counts nothing.
bool TestInterruptions(const Setup& s, Ctx& ctx)
{
    int gaps = 0, best = 0, run = 0;
    for (int i = 0; i + 1 < ctx.K; ++i) {
        const bool gap = ctx.X[size_t(i + 1)] - ctx.X[size_t(i)] > 1;
        gaps += gap;
        run = gap ? run + 1 : 0;
        best = std::max(best, run);
    }
    return Look(s.Tables.GapCount, gaps, ctx) && Look(s.Tables.GapRun, best, ctx);
}

// The pairs of the relation and the longest run of successive numbers that have a later partner.
template <class Related>
void PairsAndRun(const Ctx& ctx, Related related, int& pairs, int& longest)
{
    pairs = 0;
    longest = 0;
    // With sums of 91, the combination 1 2 30 40 89 90 gives 2 pairs, found at 89 and 90, and a
    // run of 2 from 1 and 2.
    int run = 0;
    for (int i = 0; i < ctx.K; ++i) {
        for (int j = 0; j < i; ++j)
            if (related(ctx.X[size_t(j)], ctx.X[size_t(i)])) {
                ++pairs;
                break;
            }
        // The last number has no later partner, so it can neither extend nor close a run.
        if (i == ctx.K - 1)
            break;
        bool later = false;
        for (int j = i + 1; j < ctx.K && !later; ++j)
            later = related(ctx.X[size_t(i)], ctx.X[size_t(j)]);
        if (later) {
            ++run;
        } else {
            longest = std::max(longest, run);
            run = 0;
        }
    }
    // Closes a run that reaches the next-to-last number, as in the two-number combination 1 90.
    longest = std::max(longest, run);
}

// Ten numbers make at most 5 pairs, which fits the six-entry rows. Longer combinations are capped
// at 5, because AllowanceOf would refuse any larger index.
bool TestSymmetries(const Setup& s, Ctx& ctx)
{
    int pairs = 0, run = 0;
    PairsAndRun(ctx, [](int a, int b) { return a + b == 91; }, pairs, run);
    return Look(s.Tables.SymmetricPair, std::min(pairs, 5), ctx) && Look(s.Tables.SymmetricRun, std::min(run, 5), ctx);
}

bool TestParallels(const Setup& s, Ctx& ctx)
{
    int pairs = 0, run = 0;
    PairsAndRun(ctx, [](int a, int b) { return b - a == 45; }, pairs, run);
    return Look(s.Tables.ParallelPair, std::min(pairs, 5), ctx) && Look(s.Tables.ParallelRun, std::min(run, 5), ctx);
}

// Only the first six positions have limits. A number outside its main range passes only inside the
// recovery range, with a level other than 0 and its miss accepted. The miss is counted last, so a
// number outside both ranges counts none.
bool TestPositions(const Setup& s, Ctx& ctx)
{
    const auto& t = s.Tables;
    for (int p = std::min(ctx.K, 6) - 1; p >= 0; --p) {
        const int x = ctx.X[size_t(p)];
        if (x >= t.PositionLo[size_t(p)] && x <= t.PositionHi[size_t(p)])
            continue;
        const uint8_t level = t.PositionLevels[size_t(p)];
        if (level == 0 || x < t.PositionRecoveryLo[size_t(p)] || x > t.PositionRecoveryHi[size_t(p)] ||
            !ctx.Links.CountRecoveryLevelMiss(level))
            return false;
    }
    return true;
}

bool TestPercentageSum(const Setup& s, Ctx& ctx)
{
    int sum = 0;
    for (int i = 0; i < ctx.K; ++i)
        sum += s.Percent[size_t(ctx.X[size_t(i)] - 1)];
    return LookRange(s.Tables.PercentageSum, sum, ctx);
}

// A verdict of a filter column's presences or run: false makes the record missed.
bool FilterVerdict(uint8_t v, Ctx& ctx)
{
    if (v == 1)
        return true;
    if (v == 0)
        return false;
    // Bit 7 is dropped and the rest is one above the level: 3 and 0x83 both count a miss of level
    // 2.
    return ctx.Links.CountRecoveryLevelMiss(uint8_t((v & 0x7F) - 1));
}

// A missed column does not refuse the combination by itself: its weight goes to its Link's missed
// count, and refusal comes only when a Link total passes its limit. ctx.Mask must be filled and
// the counters reset beforehand.
bool TestFilterColumns(const Setup& s, Ctx& ctx)
{
    ColumnLinkBookkeeping& links = ctx.Links;
    const LinkLimitTables* limits = links.Copies.Limits.get();
    for (const NumberFilterColumn& f : s.FilterColumns) {
        const int p = std::popcount(f.Mask[0] & ctx.Mask[0]) + std::popcount(f.Mask[1] & ctx.Mask[1]);
        const uint8_t link = f.Link;
        // The points are added whether the column is then held or missed.
        links.Counters.PointSum[link] = uint16_t(links.Counters.PointSum[link] + p);
        bool held = FilterVerdict(f.PresenceAllowance[size_t(std::min(p, 10))], ctx);
        // The run follows the order typed, not numeric order: with 7 50 12 typed, a combination
        // holding 50 and 12 has a run of 2. It is measured only when the presences passed.
        if (held && f.RunInUse == 1) {
            int best = 0, run = 0;
            for (int i = 0; i < f.Count; ++i) {
                run = InMask(ctx.Mask, f.Numbers[size_t(i)]) ? run + 1 : 0;
                best = std::max(best, run);
            }
            held = FilterVerdict(f.RunAllowance[size_t(std::min(best, 10))], ctx);
        }
        const TLinkLimitRecord lim = limits ? limits->LinkLimits[link] : TLinkLimitRecord{};
        bool overflow;
        if (held) {
            links.Counters.HeldCount[link] = uint16_t(links.Counters.HeldCount[link] + f.Weight);
            overflow = links.Counters.HeldCount[link] > lim.MaxFilters;
        } else {
            links.Counters.MissedCount[link] = uint16_t(links.Counters.MissedCount[link] + f.Weight);
            // With 2 misses allowed and weights of 1, the third miss overflows.
            overflow = links.Counters.MissedCount[link] > lim.AllowedMisses;
        }
        // An overflow refuses at once unless cross Links are in use and PassToCrossLinks accepts
        // it.
        if (overflow && (!links.Copies.CrossLinksInUse() || !links.PassToCrossLinks(link)))
            return false;
        if (held && links.Copies.SinglePointLimitsOn && p < SinglePointValues)
            ++links.Counters.SinglePointCounts[link][size_t(p)];
    }
    return true;
}

}  // namespace

// The caller fills X in ascending order and K, resets the Link counters once per combination, and
// fills the mask for the excluded combinations and filter columns.
bool RunNumberTest(int number, const NumberConditionSetup& s, NumberTestContext& ctx)
{
    switch (number) {
    case ConditionEvenOddLE: return TestEvenOdd(s, ctx);
    case ConditionConsecutiveEvenOddLE: return TestConsecutiveEvenOdd(s, ctx);
    case ConditionEvenOddInterruptionsLE: return TestEvenOddInterruptions(s, ctx);
    case ConditionWhiteBlackLE: return TestWhiteBlack(s, ctx);
    case ConditionIntervalsLE: return TestIntervals(s, ctx);
    case ConditionAllowedSumsLE: return TestAllowedSums(s, ctx);
    case ConditionRemaindersLE: return TestRemainders(s, ctx);
    case ConditionMinDistanceLE: return TestMinDistance(s, ctx);
    case ConditionMaxDistanceLE: return TestMaxDistance(s, ctx);
    case ConditionGlobalDistanceLE: return TestGlobalDistance(s, ctx);
    case ConditionExcludedCombinationsLE: return TestExcludedCombinations(s, ctx);
    case ConditionConsecutiveNumbersLE: return TestConsecutiveNumbers(s, ctx);
    case ConditionInterruptionsLE: return TestInterruptions(s, ctx);
    case ConditionSymmetriesLE: return TestSymmetries(s, ctx);
    case ConditionParallelsLE: return TestParallels(s, ctx);
    case ConditionPositionsLE: return TestPositions(s, ctx);
    case ConditionFilterColumnsLE: return TestFilterColumns(s, ctx);
    case ConditionPercentageSumLE: return TestPercentageSum(s, ctx);
    // Numbers 19 to 21 have no test here: the Link bookkeeping judges them from the counters once
    // the tests have run.
    default: return true;
    }
}
