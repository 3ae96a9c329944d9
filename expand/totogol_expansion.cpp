// The Totogol driver, its bounded levels with their cuts, the parallel chunks and the accept path.
#include "expand/totogol_expansion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "core/totogol_boxes.h"
#include "expand/ordered_chunks.h"
#include "expand/sign_games_expansion.h"

namespace {

constexpr int PrefixDepth = 3;

// What a level carries to the next: the sum, the even boxes, the boxes chosen (box b at bit b-1),
// the smallest and largest gap so far and the boxes in each interval (a byte each, the first
// interval lowest). Each level makes its own from its parent's, field by field in whole words: a
// copy changed in place is stored in parts and read back whole, which stalls the loads.
// Also the run of consecutive numbers the column ends with and its longest such run, and the gaps
// wider than one: how many, the run of them it ends with and its longest run.
struct LevelState {
    int Sum = 0;
    int Even = 0;
    uint32_t Boxes = 0;
    int MinGap = 99;
    int MaxGap = 0;
    uint32_t In = 0;
    int Run = 0;
    int LongestRun = 0;
    int Wide = 0;
    int WideRun = 0;
    int LongestWideRun = 0;
};

// The state of the column s with the box b after its last box, gap from it (0 for the first box);
// the runs and the wide gaps only when a test reads them (else they stay 0).
template <bool Runs>
LevelState NextLevelState(const LevelState& s, int b, int gap, uint32_t intervalStep)
{
    const bool first = gap == 0;
    if constexpr (Runs) {
        const int run = gap == 1 ? s.Run + 1 : 1;
        const int wideRun = gap > 1 ? s.WideRun + 1 : 0;
        return LevelState{s.Sum + b,
                          s.Even + ((b & 1) == 0 ? 1 : 0),
                          s.Boxes | (uint32_t(1) << (b - 1)),
                          first ? s.MinGap : std::min(s.MinGap, gap),
                          first ? s.MaxGap : std::max(s.MaxGap, gap),
                          s.In + intervalStep,
                          run,
                          std::max(s.LongestRun, run),
                          s.Wide + (gap > 1 ? 1 : 0),
                          wideRun,
                          std::max(s.LongestWideRun, wideRun)};
    } else {
        return LevelState{s.Sum + b,
                          s.Even + ((b & 1) == 0 ? 1 : 0),
                          s.Boxes | (uint32_t(1) << (b - 1)),
                          first ? s.MinGap : std::min(s.MinGap, gap),
                          first ? s.MaxGap : std::max(s.MaxGap, gap),
                          s.In + intervalStep};
    }
}

// The set bits of a word, without the library call that a build for any x86-64 makes of popcount.
int BitCount16(uint16_t v)
{
    uint32_t x = v - ((v >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return int((x + (x >> 8)) & 0x1F);
}

// The symmetric pairs (j, 33 - j) of a column's boxes, bit j-1 each.
uint16_t SymmetricPairsOf(uint32_t boxes)
{
    uint32_t high = boxes >> 16;  // box 33 - j at bit 16 - j
    high = ((high & 0x5555) << 1) | ((high >> 1) & 0x5555);
    high = ((high & 0x3333) << 2) | ((high >> 2) & 0x3333);
    high = ((high & 0x0F0F) << 4) | ((high >> 4) & 0x0F0F);
    high = ((high & 0x00FF) << 8) | ((high >> 8) & 0x00FF);
    return uint16_t(boxes & high);
}

int InInterval(uint32_t in, int k)
{
    return int((in >> (8 * k)) & 0xFF);
}

// The record of a column (boxes 1..15, 16..30, 31..32 in three little-endian words) as the low 48
// bits of a word, from its boxes (box b at bit b-1).
constexpr uint64_t RecordBits(uint32_t boxes)
{
    return uint64_t(boxes & 0x7FFF) | uint64_t((boxes >> 15) & 0x7FFF) << 16 | uint64_t(boxes >> 30) << 32;
}

// Writes the record of bits at r, and two bytes past it that the next record overwrites.
inline void PutRecord(uint8_t* r, uint64_t bits)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(r, &bits, sizeof bits);
    } else {
        for (size_t i = 0; i < sizeof bits; ++i)
            r[i] = uint8_t(bits >> (8 * i));
    }
}
// What PutRecord writes beyond the record.
constexpr size_t RecordSlack = sizeof(uint64_t) - ColumnRecordSizeTotogol;

// Counts over 0..N of the values a table allows, so that a range of values is tested at once.
template <size_t N>
struct AllowedCounts {
    std::array<uint16_t, N + 2> Prefix{};  // Prefix[v + 1]: values 0..v allowed
    template <class Allowed>
    void Fill(Allowed allowed)
    {
        for (size_t v = 0; v <= N; ++v)
            Prefix[v + 1] = uint16_t(Prefix[v] + (allowed(int(v)) ? 1 : 0));
    }
    bool Any(int lo, int hi) const
    {
        lo = std::max(lo, 0);
        hi = std::min<int>(hi, int(N));
        return lo <= hi && Prefix[size_t(hi + 1)] != Prefix[size_t(lo)];
    }
};

template <class T>
bool InSomeRange(const TotogolRangeList<T>& list, int v)
{
    for (int i = 0; i < std::min<int>(list.Count, 5); ++i)
        if (list.Min[size_t(i)] <= v && v <= list.Max[size_t(i)])
            return true;
    return false;
}

// Whether a 0..8 verdict row allows some value of lo..hi.
struct RowCounts {
    AllowedCounts<8> Counts;
    void From(const std::array<uint8_t, 9>& verdicts)
    {
        Counts.Fill([&](int v) { return verdicts[size_t(v)] != 0; });
    }
};

// The job's facts that every thread reads: the boxes, the bounds, the running sums of the boxes and
// which cuts hold.
struct Levels {
    int N = 0;
    std::array<int, 32> Matches{};
    std::array<int, 9> LastIndex{};  // 0-based index limit of each level
    TotogolPositionBounds Bounds;
    std::array<int, 33> SumPrefix{};   // of Matches[0..j-1]
    std::array<int, 33> EvenPrefix{};  // even boxes among Matches[0..j-1]
    std::array<std::array<int, 33>, 4> InPrefix{};

    bool CutPositions = false;
    std::array<std::array<bool, 33>, 9> PositionAllows{};
    bool CutParityPositions = false;
    std::array<std::array<bool, 2>, 9> ParityAllows{};  // [position][box & 1]
    bool CutEven = false;
    RowCounts EvenCounts;
    int IntervalCount = 0;
    bool CutIntervals = false;
    std::array<RowCounts, 4> IntervalCounts;
    std::array<uint16_t, 4> IntervalLow{};
    std::array<uint16_t, 4> IntervalHigh{};
    // By box: a one in the byte of each interval that holds it.
    std::array<uint32_t, 33> IntervalStep{};
    // By box: its bits in a column's record; whether the last position may hold it.
    std::array<uint64_t, 33> BoxRecordBits{};
    std::array<bool, 33> LastAllows{};
    bool CutSums = false;
    AllowedCounts<TotogolSumMax> Sums;
    bool CutExcludedSums = false;
    AllowedCounts<TotogolSumMax> NotExcluded;
    bool CutMinDistance = false;
    AllowedCounts<31> MinDistance;
    bool CutMaxDistance = false;
    AllowedCounts<31> MaxDistance;
    bool CutGlobalDistance = false;
    AllowedCounts<31> GlobalDistance;

    // The last level: the values of the measures it carries that a test refuses outright (a
    // verdict of no, a value outside every range, a combination without a level), so that those
    // columns go through no test at all; and the tests whose every verdict is a plain yes or no
    // (no recovery level, no Link), which these tables then decide whole and which are left out of
    // the tests each column runs through.
    std::array<bool, ConditionNumberLimitTotogol> Decided{};
    bool RefuseSum = false;
    std::array<uint8_t, TotogolSumMax + 1> SumOpen{};
    bool RefuseEven = false;
    std::array<uint8_t, 9> EvenOpen{};
    bool RefuseIntervals = false;
    std::array<std::array<uint8_t, 9>, 4> IntervalOpen{};
    bool RefuseMinGap = false;
    std::array<uint8_t, 33> MinGapOpen{};
    bool RefuseMaxGap = false;
    std::array<uint8_t, 33> MaxGapOpen{};
    bool RefuseGlobalGap = false;
    std::array<uint8_t, 33> GlobalGapOpen{};
    int ExcludedCombinations = 0;  // those without a level
    std::array<uint32_t, 5> Combinations{};
    // The longest run of consecutive numbers, the interruptions (count and longest run) and the
    // symmetric pairs (count and longest run): the values not refused outright. The first three
    // only grow from level to level, so the levels also leave out a branch that only refused values
    // are left for.
    bool RefuseConsecutive = false;
    std::array<uint8_t, 11> ConsecutiveOpen{};
    AllowedCounts<10> ConsecutiveAny;
    bool RefuseInterruptions = false;
    std::array<uint8_t, 10> WideCountOpen{};
    std::array<uint8_t, 10> WideRunOpen{};
    AllowedCounts<9> WideCountAny;
    AllowedCounts<9> WideRunAny;
    bool RefuseSymmetries = false;
    std::array<uint8_t, 17> SymmetricCountOpen{};
    std::array<uint8_t, 17> SymmetricRunOpen{};

    // The other tests of carried measures count a recovery level or a Link for some values and
    // answer a plain yes for the others, which counts nothing: they run for a column only when its
    // measure is one of the values that count (1 in these tables).
    std::array<bool, ConditionNumberLimitTotogol> Carried{};
    std::array<uint64_t, 9> PositionMain{};  // by position, a bit for each box of its main range
    std::array<std::array<uint8_t, 2>, 9> ParityCounts{};
    std::array<uint8_t, 9> EvenCountCounts{};
    std::array<std::array<uint8_t, 9>, 4> IntervalCounted{};
    std::array<uint8_t, TotogolSumMax + 1> AllowedSumCounts{};
    std::array<uint8_t, TotogolSumMax + 1> RemainderCounts{};
    std::array<uint8_t, 33> MinGapCounts{};
    std::array<uint8_t, 33> MaxGapCounts{};
    std::array<uint8_t, 33> GlobalGapCounts{};
    int LevelCombinations = 0;
    std::array<uint32_t, 5> LevelCombinationMasks{};
};

template <size_t N>
bool PlainVerdicts(const std::array<uint8_t, N>& verdicts)
{
    return std::all_of(verdicts.begin(), verdicts.end(), [](uint8_t v) { return v <= 1; });
}

// Whether the range a value falls in first counts a recovery level.
template <class T>
bool RangeCounts(const TotogolRangeList<T>& list, int v)
{
    for (int i = 0; i < std::min<int>(list.Count, 5); ++i)
        if (list.Min[size_t(i)] <= v && v <= list.Max[size_t(i)])
            return list.Levels[size_t(i)] != 0;
    return false;
}

template <class T>
bool PlainRanges(const TotogolRangeList<T>& list)
{
    for (int i = 0; i < std::min<int>(list.Count, 5); ++i)
        if (list.Levels[size_t(i)] != 0)
            return false;
    return true;
}

// The values of the carried measures for which the tests not decided whole count something.
void CountAtLastLevel(Levels& l, const TotogolConditionSetup& s)
{
    const TotogolCompiledConditions& c = s.Compiled;
    for (int number : {ConditionPositionsTotogol, ConditionEvenOddPositionsTotogol, ConditionEvenOddTotogol,
                       ConditionIntervalsTotogol, ConditionAllowedSumsTotogol, ConditionRemaindersTotogol,
                       ConditionMinDistanceTotogol, ConditionMaxDistanceTotogol, ConditionGlobalDistanceTotogol,
                       ConditionExcludedCombinationsTotogol})
        l.Carried[size_t(number)] = s.Active(number) && !l.Decided[size_t(number)];
    for (int p = 1; p <= 8; ++p) {
        for (int b = c.PositionMin[size_t(p)]; b <= std::min<int>(c.PositionMax[size_t(p)], 32); ++b)
            l.PositionMain[size_t(p)] |= uint64_t(1) << b;
        l.ParityCounts[size_t(p)][0] = c.EvenPositionVerdicts[size_t(p)] >= 2;
        l.ParityCounts[size_t(p)][1] = c.OddPositionVerdicts[size_t(p)] >= 2;
    }
    for (int v = 0; v <= 8; ++v) {
        l.EvenCountCounts[size_t(v)] = c.EvenCountVerdicts[size_t(v)] >= 2;
        for (int k = 0; k < l.IntervalCount; ++k)
            l.IntervalCounted[size_t(k)][size_t(v)] = c.IntervalPresenceVerdicts[size_t(k)][size_t(v)] >= 2;
    }
    for (int v = 0; v <= TotogolSumMax; ++v) {
        l.AllowedSumCounts[size_t(v)] = RangeCounts(c.AllowedSums, v);
        l.RemainderCounts[size_t(v)] = c.RemainderVerdicts3[size_t(v % 3)] >= 2 ||
                                       c.RemainderVerdicts4[size_t(v % 4)] >= 2 ||
                                       c.RemainderVerdicts9[size_t(v % 9)] >= 2;
    }
    for (int v = 0; v <= 32; ++v) {
        l.MinGapCounts[size_t(v)] = RangeCounts(c.MinDistance, v);
        l.MaxGapCounts[size_t(v)] = RangeCounts(c.MaxDistance, v);
        l.GlobalGapCounts[size_t(v)] = RangeCounts(c.GlobalDistance, v);
    }
    for (int k = 0; k < std::min<int>(c.ExcludedCombinationCount, 5); ++k)
        if (c.ExcludedCombinationLevels[size_t(k)] != 0)
            l.LevelCombinationMasks[size_t(l.LevelCombinations++)] =
                uint32_t(c.ExcludedCombinationLow[size_t(k)]) | uint32_t(c.ExcludedCombinationHigh[size_t(k)]) << 16;
}

// What the last level refuses outright, and which tests it decides whole.
void DecideAtLastLevel(Levels& l, const TotogolConditionSetup& s)
{
    const TotogolCompiledConditions& c = s.Compiled;
    auto decide = [&](int number, bool plain) { l.Decided[size_t(number)] = s.Active(number) && plain; };
    bool positionsPlain = true;
    for (int p = 1; p <= 8; ++p)
        positionsPlain = positionsPlain && c.PositionLevels[size_t(p)] == 0;
    // the levels already skip the boxes these refuse
    decide(ConditionPositionsTotogol, positionsPlain && l.CutPositions);
    decide(ConditionEvenOddPositionsTotogol,
           PlainVerdicts(c.EvenPositionVerdicts) && PlainVerdicts(c.OddPositionVerdicts) && l.CutParityPositions);

    const bool allowed = s.Active(ConditionAllowedSumsTotogol);
    const bool excluded = s.Active(ConditionExcludedSumsTotogol);
    const bool remainders = s.Active(ConditionRemaindersTotogol);
    decide(ConditionAllowedSumsTotogol, PlainRanges(c.AllowedSums));
    decide(ConditionExcludedSumsTotogol, true);
    decide(ConditionRemaindersTotogol, PlainVerdicts(c.RemainderVerdicts3) && PlainVerdicts(c.RemainderVerdicts4) &&
                                           PlainVerdicts(c.RemainderVerdicts9));
    l.RefuseSum = allowed || excluded || remainders;
    for (int v = 0; v <= TotogolSumMax; ++v)
        l.SumOpen[size_t(v)] = (!allowed || InSomeRange(c.AllowedSums, v)) &&
                               (!excluded || c.ExcludedSumTable[size_t(v)] != 1) &&
                               (!remainders || (c.RemainderVerdicts3[size_t(v % 3)] != 0 &&
                                                c.RemainderVerdicts4[size_t(v % 4)] != 0 &&
                                                c.RemainderVerdicts9[size_t(v % 9)] != 0));

    l.RefuseEven = s.Active(ConditionEvenOddTotogol);
    decide(ConditionEvenOddTotogol, PlainVerdicts(c.EvenCountVerdicts));
    for (int v = 0; v <= 8; ++v)
        l.EvenOpen[size_t(v)] = c.EvenCountVerdicts[size_t(v)] != 0;

    l.RefuseIntervals = l.IntervalCount > 0;
    bool intervalsPlain = true;
    for (int k = 0; k < l.IntervalCount; ++k) {
        intervalsPlain = intervalsPlain && PlainVerdicts(c.IntervalPresenceVerdicts[size_t(k)]);
        for (int v = 0; v <= 8; ++v)
            l.IntervalOpen[size_t(k)][size_t(v)] = c.IntervalPresenceVerdicts[size_t(k)][size_t(v)] != 0;
    }
    decide(ConditionIntervalsTotogol, intervalsPlain);

    l.RefuseMinGap = s.Active(ConditionMinDistanceTotogol);
    l.RefuseMaxGap = s.Active(ConditionMaxDistanceTotogol);
    l.RefuseGlobalGap = s.Active(ConditionGlobalDistanceTotogol);
    decide(ConditionMinDistanceTotogol, PlainRanges(c.MinDistance));
    decide(ConditionMaxDistanceTotogol, PlainRanges(c.MaxDistance));
    decide(ConditionGlobalDistanceTotogol, PlainRanges(c.GlobalDistance));
    for (int v = 0; v <= 32; ++v) {
        l.MinGapOpen[size_t(v)] = InSomeRange(c.MinDistance, v);
        l.MaxGapOpen[size_t(v)] = InSomeRange(c.MaxDistance, v);
        l.GlobalGapOpen[size_t(v)] = InSomeRange(c.GlobalDistance, v);
    }

    // The values a verdict row does not refuse outright.
    const auto open = [](const auto& verdicts, auto& values) {
        for (size_t v = 0; v < verdicts.size(); ++v)
            values[v] = verdicts[v] != 0;
    };
    if (s.Active(ConditionConsecutiveNumbersTotogol)) {
        l.RefuseConsecutive = true;
        decide(ConditionConsecutiveNumbersTotogol, PlainVerdicts(c.ConsecutiveRunVerdicts));
        open(c.ConsecutiveRunVerdicts, l.ConsecutiveOpen);
        l.ConsecutiveAny.Fill([&](int v) { return l.ConsecutiveOpen[size_t(v)] != 0; });
    }
    if (s.Active(ConditionInterruptionsTotogol)) {
        l.RefuseInterruptions = true;
        decide(ConditionInterruptionsTotogol, PlainVerdicts(c.GapCountVerdicts) && PlainVerdicts(c.GapRunVerdicts));
        open(c.GapCountVerdicts, l.WideCountOpen);
        open(c.GapRunVerdicts, l.WideRunOpen);
        l.WideCountAny.Fill([&](int v) { return l.WideCountOpen[size_t(v)] != 0; });
        l.WideRunAny.Fill([&](int v) { return l.WideRunOpen[size_t(v)] != 0; });
    }
    if (s.Active(ConditionSymmetriesTotogol)) {
        l.RefuseSymmetries = true;
        decide(ConditionSymmetriesTotogol, PlainVerdicts(c.SymmetricPairVerdicts) && PlainVerdicts(c.SymmetricRunVerdicts));
        open(c.SymmetricPairVerdicts, l.SymmetricCountOpen);
        open(c.SymmetricRunVerdicts, l.SymmetricRunOpen);
    }

    if (s.Active(ConditionExcludedCombinationsTotogol)) {
        bool combinationsPlain = true;
        for (int k = 0; k < std::min<int>(c.ExcludedCombinationCount, 5); ++k) {
            if (c.ExcludedCombinationLevels[size_t(k)] != 0) {
                combinationsPlain = false;
                continue;
            }
            l.Combinations[size_t(l.ExcludedCombinations++)] =
                uint32_t(c.ExcludedCombinationLow[size_t(k)]) | uint32_t(c.ExcludedCombinationHigh[size_t(k)]) << 16;
        }
        decide(ConditionExcludedCombinationsTotogol, combinationsPlain);
    }
    CountAtLastLevel(l, s);
}

Levels MakeLevels(const TotogolExpansionJob& job)
{
    Levels l;
    l.N = int(std::min<size_t>(job.Matches.size(), 32));
    for (int i = 0; i < l.N; ++i)
        l.Matches[size_t(i)] = job.Matches[size_t(i)];
    for (int k = 1; k <= 8; ++k)
        l.LastIndex[size_t(k)] = l.N - 8 + k - 1;
    const TotogolConditionSetup& s = job.Conditions;
    const TotogolCompiledConditions& c = s.Compiled;
    l.Bounds = ComputeTotogolPositionBounds(s);
    l.IntervalCount = s.Active(ConditionIntervalsTotogol) ? std::min<int>(c.IntervalCount, 4) : 0;
    for (int k = 0; k < l.IntervalCount; ++k) {
        l.IntervalLow[size_t(k)] = c.IntervalMaskLow[size_t(k)];
        l.IntervalHigh[size_t(k)] = c.IntervalMaskHigh[size_t(k)];
    }
    const auto holds = [&](int k, int b) {
        return b <= 16 ? ((l.IntervalLow[size_t(k)] >> (b - 1)) & 1) != 0 : ((l.IntervalHigh[size_t(k)] >> (b - 17)) & 1) != 0;
    };
    for (int j = 0; j < l.N; ++j) {
        const int b = l.Matches[size_t(j)];
        l.SumPrefix[size_t(j + 1)] = l.SumPrefix[size_t(j)] + b;
        l.EvenPrefix[size_t(j + 1)] = l.EvenPrefix[size_t(j)] + ((b & 1) == 0 ? 1 : 0);
        for (int k = 0; k < l.IntervalCount; ++k)
            l.InPrefix[size_t(k)][size_t(j + 1)] = l.InPrefix[size_t(k)][size_t(j)] + (holds(k, b) ? 1 : 0);
    }
    for (int b = 1; b <= 32; ++b)
        for (int k = 0; k < l.IntervalCount; ++k)
            if (holds(k, b))
                l.IntervalStep[size_t(b)] += uint32_t(1) << (8 * k);
    for (int b = 1; b <= 32; ++b)
        l.BoxRecordBits[size_t(b)] = RecordBits(uint32_t(1) << (b - 1));
    l.LastAllows.fill(true);
    if (!job.Cuts)
        return l;
    if (s.Active(ConditionPositionsTotogol)) {
        l.CutPositions = true;
        for (int p = 1; p <= 8; ++p)
            for (int b = 1; b <= 32; ++b)
                l.PositionAllows[size_t(p)][size_t(b)] =
                    (c.PositionMin[size_t(p)] <= b && b <= c.PositionMax[size_t(p)]) ||
                    (c.PositionLevels[size_t(p)] != 0 && c.PositionRecoveryMin[size_t(p)] <= b &&
                     b <= c.PositionRecoveryMax[size_t(p)]);
    }
    if (s.Active(ConditionEvenOddPositionsTotogol)) {
        l.CutParityPositions = true;
        for (int p = 1; p <= 8; ++p) {
            l.ParityAllows[size_t(p)][0] = c.EvenPositionVerdicts[size_t(p)] != 0;
            l.ParityAllows[size_t(p)][1] = c.OddPositionVerdicts[size_t(p)] != 0;
        }
    }
    if (s.Active(ConditionEvenOddTotogol)) {
        l.CutEven = true;
        l.EvenCounts.From(c.EvenCountVerdicts);
    }
    l.CutIntervals = l.IntervalCount > 0;
    for (int k = 0; k < l.IntervalCount; ++k)
        l.IntervalCounts[size_t(k)].From(c.IntervalPresenceVerdicts[size_t(k)]);
    if (s.Active(ConditionAllowedSumsTotogol)) {
        l.CutSums = true;
        l.Sums.Fill([&](int v) { return InSomeRange(c.AllowedSums, v); });
    }
    if (s.Active(ConditionExcludedSumsTotogol)) {
        l.CutExcludedSums = true;
        l.NotExcluded.Fill([&](int v) { return c.ExcludedSumTable[size_t(v)] != 1; });
    }
    if (s.Active(ConditionMinDistanceTotogol)) {
        l.CutMinDistance = true;
        l.MinDistance.Fill([&](int v) { return InSomeRange(c.MinDistance, v); });
    }
    if (s.Active(ConditionMaxDistanceTotogol)) {
        l.CutMaxDistance = true;
        l.MaxDistance.Fill([&](int v) { return InSomeRange(c.MaxDistance, v); });
    }
    if (s.Active(ConditionGlobalDistanceTotogol)) {
        l.CutGlobalDistance = true;
        l.GlobalDistance.Fill([&](int v) { return InSomeRange(c.GlobalDistance, v); });
    }
    for (int b = 1; b <= 32; ++b)
        l.LastAllows[size_t(b)] = (!l.CutPositions || l.PositionAllows[8][size_t(b)]) &&
                                  (!l.CutParityPositions || l.ParityAllows[8][size_t(b & 1)]);
    DecideAtLastLevel(l, s);
    return l;
}

// The tests one column goes through, from the working states.
struct PlannedTest {
    TotogolTest Test = nullptr;
    int Number = 0;
    bool Carried = false;  // run only when the column's measure counts something
};

struct TestPlan {
    std::vector<PlannedTest> Tests;
    bool GroupChecks = false;
    bool AcceptAll = false;
    // Nothing at the last level refuses a column: every column that reaches it is accepted.
    bool LastLevelLean = false;
    // Every test is of a carried measure: a column for which none of them counts anything is
    // judged by ZeroCountsHold, what the checks of the Links and levels say of no count at all.
    bool AllCarried = false;
    bool ZeroCountsHold = true;
};

TestPlan MakeTestPlan(const TotogolConditionSetup& setup, const Levels& levels)
{
    TestPlan plan;
    for (const TotogolTestSlot& slot : TotogolLoopTests())
        if (setup.Active(slot.Number) && !levels.Decided[size_t(slot.Number)])
            plan.Tests.push_back({slot.Test, slot.Number, levels.Carried[size_t(slot.Number)]});
    plan.GroupChecks = setup.Links.LinksInUse() || setup.Links.RecoveryLevelsInUse();
    plan.AcceptAll = plan.Tests.empty() && !plan.GroupChecks;
    plan.AllCarried = std::all_of(plan.Tests.begin(), plan.Tests.end(), [](const PlannedTest& t) { return t.Carried; });
    if (plan.GroupChecks) {
        const auto ctx = std::make_unique<TotogolTestContext>(MakeTotogolTestContext(setup));
        ctx->Links.ResetColumnCounters();
        plan.ZeroCountsHold = ctx->Links.ColumnChecksHold();
    }
    plan.LastLevelLean = plan.AcceptAll && !levels.RefuseSum && !levels.RefuseEven && !levels.RefuseIntervals &&
                         !levels.RefuseMinGap && !levels.RefuseMaxGap && !levels.RefuseGlobalGap &&
                         levels.ExcludedCombinations == 0 && !levels.RefuseConsecutive &&
                         !levels.RefuseInterruptions && !levels.RefuseSymmetries;
    return plan;
}

// A branch of the first levels, the unit the chunks are made of.
struct Prefix {
    int Index = 0;  // of the last level set
    LevelState State;
    std::array<uint8_t, PrefixDepth> Numbers{};
};

// The records of a chunk, grown by doubling and never filled with zeros first, so that the last
// level writes its columns straight in; kept from chunk to chunk.
class RecordBuffer {
public:
    const uint8_t* Data() const { return data_.get(); }
    size_t Size() const { return size_; }
    void Clear() { size_ = 0; }
    // Where the next bytes go, with room for that many (std::bad_alloc when there is none).
    uint8_t* Room(size_t bytes)
    {
        if (bytes > capacity_ - size_)
            Grow(size_ + bytes);
        return data_.get() + size_;
    }
    // The records written up to end are kept.
    void Commit(const uint8_t* end) { size_ = size_t(end - data_.get()); }

private:
    void Grow(size_t need)
    {
        const size_t capacity = std::max({capacity_ * 2, need, size_t(4096)});
        std::unique_ptr<uint8_t[]> fresh(new uint8_t[capacity]);
        if (size_ > 0)
            std::memcpy(fresh.get(), data_.get(), size_);
        data_ = std::move(fresh);
        capacity_ = capacity;
    }

    std::unique_ptr<uint8_t[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// The accepted columns of a run of prefixes, as column-file records, and the columns tried.
struct Chunk {
    size_t BeginPrefix = 0;
    size_t EndPrefix = 0;
    RecordBuffer Records;
    uint32_t Tried = 0;
    bool Complete = false;
    bool OutOfMemory = false;
    // The analysis of the accepted columns, counted as they are accepted (while the run analyses in
    // parts).
    std::unique_ptr<TAcceptedColumnCollector> Part;
};

// What judges a column alone, worked out once for the run: by position, box b at bit b, the boxes
// within its bounds and allowed by its cuts; what the column's boxes must give (the boxes in each
// interval, from a table by byte of the boxes; the smallest and largest gap; the even boxes; else
// they stay as a fresh state has them); and whether the last box refuses only by the sum, the even
// boxes and the intervals, which are then and'ed at once (which of them refuses is seldom
// predictable).
struct AloneTables {
    std::array<uint64_t, 9> Allowed{};
    bool In = false;
    bool Gaps = false;
    bool Even = false;
    bool OnlyCounts = false;
    std::array<std::array<uint32_t, 256>, 4> InOfByte{};
};

// Runs: the levels carry the runs and the wide gaps, for the tests that read them.
template <bool Runs>
class Enumerator {
public:
    Enumerator(const Levels& levels, const TestPlan& plan, const TotogolConditionSetup& setup)
        : l_(levels), plan_(plan), ctx_(std::make_unique<TotogolTestContext>(MakeTotogolTestContext(setup)))
    {
    }

    void CollectPrefixes(std::vector<Prefix>& prefixes)
    {
        prefixes_ = &prefixes;
        Level<1>(0, LevelState{});
        prefixes_ = nullptr;
    }

    template <class StopSeen>
    void TestChunk(const std::vector<Prefix>& prefixes, Chunk& chunk, StopSeen stopSeen)
    {
        chunk.Records.Clear();
        chunk.Tried = 0;
        chunk.Complete = false;
        chunk.OutOfMemory = false;
        chunk_ = &chunk;
        try {
            for (size_t p = chunk.BeginPrefix; p < chunk.EndPrefix; ++p) {
                if (stopSeen())
                    return;
                const Prefix& prefix = prefixes[p];
                std::copy(prefix.Numbers.begin(), prefix.Numbers.end(), numbers_.begin());
                Level<PrefixDepth + 1>(prefix.Index + 1, prefix.State);
            }
            chunk.Complete = true;
        } catch (const std::bad_alloc&) {
            chunk.OutOfMemory = true;
        }
    }

    // Whether the column of these eight boxes (box b at bit b-1) passes, judged as the levels judge
    // it on their way down: each box within its position's bounds and cuts (allowed, box b at bit b
    // of each position's entry), then the tests of the last box. The cuts of whole branches are left
    // out: they only leave out columns these refuse.
    // A record of more or fewer than eight boxes is refused here too: past the eighth box something
    // is left, and an eighth box that is not there is no box of its position.
    bool PassesAlone(uint32_t boxes, const AloneTables& a)
    {
        std::array<int, 8> n;
        uint32_t rest = boxes;
        uint64_t within = 1;
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k, rest &= rest - 1) {
            n[size_t(k)] = std::countr_zero(rest) + 1;
            within &= a.Allowed[size_t(k + 1)] >> n[size_t(k)];
        }
        if (!within || rest != 0)
            return false;
        const bool counts = !Runs && a.OnlyCounts && plan_.AcceptAll;
        if (!counts)
            for (size_t k = 0; k < 8; ++k)
                numbers_[k] = uint8_t(n[k]);
        LevelState t{};
        if constexpr (Runs) {
            for (int k = 1; k <= 8; ++k) {
                const int b = n[size_t(k - 1)];
                t = NextLevelState<Runs>(t, b, k >= 2 ? b - n[size_t(k >= 2 ? k - 2 : 0)] : 0, l_.IntervalStep[size_t(b)]);
            }
        } else {
            // what the eight levels carry, taken from the boxes at once
            t.Sum = n[0] + n[1] + n[2] + n[3] + n[4] + n[5] + n[6] + n[7];
            t.Boxes = boxes;
            if (a.In)
                t.In = a.InOfByte[0][boxes & 0xFF] + a.InOfByte[1][(boxes >> 8) & 0xFF] +
                       a.InOfByte[2][(boxes >> 16) & 0xFF] + a.InOfByte[3][boxes >> 24];
            if (a.Gaps) {
                int minGap = 99, maxGap = 0;
#pragma GCC unroll 7
                for (size_t k = 1; k < 8; ++k) {
                    minGap = std::min(minGap, n[k] - n[k - 1]);
                    maxGap = std::max(maxGap, n[k] - n[k - 1]);
                }
                t.MinGap = minGap;
                t.MaxGap = maxGap;
            }
            if (a.Even)
                t.Even = BitCount16(uint16_t(boxes & 0xAAAA)) + BitCount16(uint16_t((boxes >> 16) & 0xAAAA));
            if (counts) {
                bool open = !l_.RefuseSum || l_.SumOpen[size_t(t.Sum)] != 0;
                open &= !l_.RefuseEven || l_.EvenOpen[size_t(t.Even)] != 0;
                for (int k = 0; l_.RefuseIntervals && k < l_.IntervalCount; ++k)
                    open &= l_.IntervalOpen[size_t(k)][size_t(InInterval(t.In, k))] != 0;
                return open;
            }
        }
        return plan_.AcceptAll ? Open(t) : Passes(t);
    }

private:
    // Whether some column below this branch could still pass, r boxes left to choose after index i.
    template <int K>
    bool Open(int i, const LevelState& t) const
    {
        constexpr int r = 8 - K;
        const int n = l_.N;
        const int rest = n - 1 - i;
        if (l_.CutSums || l_.CutExcludedSums) {
            const int lo = t.Sum + l_.SumPrefix[size_t(i + 1 + r)] - l_.SumPrefix[size_t(i + 1)];
            const int hi = t.Sum + l_.SumPrefix[size_t(n)] - l_.SumPrefix[size_t(n - r)];
            if (l_.CutSums && !l_.Sums.Any(lo, hi))
                return false;
            if (l_.CutExcludedSums && !l_.NotExcluded.Any(lo, hi))
                return false;
        }
        if (l_.CutEven) {
            const int evenRest = l_.EvenPrefix[size_t(n)] - l_.EvenPrefix[size_t(i + 1)];
            const int lo = t.Even + std::max(0, r - (rest - evenRest));
            const int hi = t.Even + std::min(r, evenRest);
            if (!l_.EvenCounts.Counts.Any(lo, hi))
                return false;
        }
        for (int k = 0; l_.CutIntervals && k < l_.IntervalCount; ++k) {
            const int inRest = l_.InPrefix[size_t(k)][size_t(n)] - l_.InPrefix[size_t(k)][size_t(i + 1)];
            const int lo = InInterval(t.In, k) + std::max(0, r - (rest - inRest));
            const int hi = InInterval(t.In, k) + std::min(r, inRest);
            if (!l_.IntervalCounts[size_t(k)].Counts.Any(lo, hi))
                return false;
        }
        if constexpr (K >= 2) {
            // Later gaps can only lower the smallest and raise the largest.
            if (l_.CutMinDistance && !l_.MinDistance.Any(1, t.MinGap))
                return false;
            if (l_.CutMaxDistance && !l_.MaxDistance.Any(t.MaxGap, 31))
                return false;
        }
        if constexpr (Runs) {
            if (l_.RefuseConsecutive && !l_.ConsecutiveAny.Any(t.LongestRun, 8))
                return false;
            if (l_.RefuseInterruptions &&
                (!l_.WideCountAny.Any(t.Wide, t.Wide + r) || !l_.WideRunAny.Any(t.LongestWideRun, 7)))
                return false;
        }
        if (l_.CutGlobalDistance) {
            const int first = numbers_[0];
            const int lo = numbers_[size_t(K - 1)] - first + r;
            const int hi = l_.Matches[size_t(n - 1)] - first;
            if (!l_.GlobalDistance.Any(lo, hi))
                return false;
        }
        return true;
    }

    template <int K>
    void Level(int start, const LevelState& s)
    {
        const int last = l_.LastIndex[size_t(K)];
        const int low = l_.Bounds.Low[size_t(K)];
        const int high = l_.Bounds.High[size_t(K)];
        for (int i = start; i <= last; ++i) {
            const int b = l_.Matches[size_t(i)];
            if (b > high)
                break;
            if (b < low)
                continue;
            if (l_.CutPositions && !l_.PositionAllows[size_t(K)][size_t(b)])
                continue;
            if (l_.CutParityPositions && !l_.ParityAllows[size_t(K)][size_t(b & 1)])
                continue;
            const int gap = K >= 2 ? b - numbers_[size_t(K >= 2 ? K - 2 : 0)] : 0;
            const LevelState t = NextLevelState<Runs>(s, b, gap, l_.IntervalStep[size_t(b)]);
            numbers_[size_t(K - 1)] = uint8_t(b);
            if constexpr (K < 8) {
                if (!Open<K>(i, t))
                    continue;
                if (K == PrefixDepth && prefixes_) {
                    Prefix p;
                    p.Index = i;
                    p.State = t;
                    std::copy_n(numbers_.begin(), PrefixDepth, p.Numbers.begin());
                    prefixes_->push_back(p);
                    continue;
                }
                if constexpr (K == 7)
                    LastLevel(i + 1, t);
                else
                    Level<K + 1>(i + 1, t);
            }
        }
    }

    // The eighth box after index start-1 of the column s: each column of the run written straight
    // into the chunk's records. When nothing at this level can refuse a column or looks at it, the
    // loop only puts the record of each box in bounds.
    void LastLevel(int start, const LevelState& s)
    {
        const int last = l_.LastIndex[8];
        if (start > last)
            return;
        const int low = l_.Bounds.Low[8];
        const int high = l_.Bounds.High[8];
        uint8_t* out = chunk_->Records.Room(size_t(last - start + 1) * ColumnRecordSizeTotogol + RecordSlack);
        const uint64_t base = RecordBits(s.Boxes);
        if (plan_.LastLevelLean && !chunk_->Part) {
            uint32_t tried = 0;
            for (int i = start; i <= last; ++i) {
                const int b = l_.Matches[size_t(i)];
                if (b > high)
                    break;
                if (b < low || !l_.LastAllows[size_t(b)])
                    continue;
                ++tried;
                PutRecord(out, base | l_.BoxRecordBits[size_t(b)]);
                out += ColumnRecordSizeTotogol;
            }
            chunk_->Tried += tried;
            chunk_->Records.Commit(out);
            return;
        }
        for (int i = start; i <= last; ++i) {
            const int b = l_.Matches[size_t(i)];
            if (b > high)
                break;
            if (b < low || !l_.LastAllows[size_t(b)])
                continue;
            const LevelState t = NextLevelState<Runs>(s, b, b - numbers_[6], l_.IntervalStep[size_t(b)]);
            numbers_[7] = uint8_t(b);
            if (Leaf(t)) {
                PutRecord(out, base | l_.BoxRecordBits[size_t(b)]);
                out += ColumnRecordSizeTotogol;
                if (chunk_->Part)
                    chunk_->Part->CollectTotogol(numbers_);
            }
        }
        chunk_->Records.Commit(out);
    }

    // False when the measures the last level carries refuse the column outright.
    bool Open(const LevelState& t) const
    {
        if (l_.RefuseSum && !l_.SumOpen[size_t(t.Sum)])
            return false;
        if (l_.RefuseEven && !l_.EvenOpen[size_t(t.Even)])
            return false;
        for (int k = 0; l_.RefuseIntervals && k < l_.IntervalCount; ++k)
            if (!l_.IntervalOpen[size_t(k)][size_t(InInterval(t.In, k))])
                return false;
        if (l_.RefuseMinGap && !l_.MinGapOpen[size_t(t.MinGap)])
            return false;
        if (l_.RefuseMaxGap && !l_.MaxGapOpen[size_t(t.MaxGap)])
            return false;
        if (l_.RefuseGlobalGap && !l_.GlobalGapOpen[size_t(numbers_[7] - numbers_[0])])
            return false;
        for (int k = 0; k < l_.ExcludedCombinations; ++k)
            if ((t.Boxes & l_.Combinations[size_t(k)]) == l_.Combinations[size_t(k)])
                return false;
        if constexpr (Runs) {
            if (l_.RefuseConsecutive && !l_.ConsecutiveOpen[size_t(t.LongestRun)])
                return false;
            if (l_.RefuseInterruptions &&
                (!l_.WideCountOpen[size_t(t.Wide)] || !l_.WideRunOpen[size_t(t.LongestWideRun)]))
                return false;
        }
        if (l_.RefuseSymmetries) {
            const uint16_t pairs = SymmetricPairsOf(t.Boxes);
            if (!l_.SymmetricCountOpen[size_t(BitCount16(pairs))] ||
                !l_.SymmetricRunOpen[size_t(LongestBitRun16(pairs))])
                return false;
        }
        return true;
    }

    // Whether a test of a carried measure has something to count for this column.
    bool Counts(int number, const LevelState& t) const
    {
        switch (number) {
        case ConditionPositionsTotogol:
            for (int p = 1; p <= 8; ++p)
                if (!((l_.PositionMain[size_t(p)] >> numbers_[size_t(p - 1)]) & 1))
                    return true;
            return false;
        case ConditionEvenOddPositionsTotogol:
            for (int p = 1; p <= 8; ++p)
                if (l_.ParityCounts[size_t(p)][size_t(numbers_[size_t(p - 1)] & 1)])
                    return true;
            return false;
        case ConditionEvenOddTotogol:
            return l_.EvenCountCounts[size_t(t.Even)] != 0;
        case ConditionIntervalsTotogol:
            for (int k = 0; k < l_.IntervalCount; ++k)
                if (l_.IntervalCounted[size_t(k)][size_t(InInterval(t.In, k))])
                    return true;
            return false;
        case ConditionAllowedSumsTotogol:
            return l_.AllowedSumCounts[size_t(t.Sum)] != 0;
        case ConditionRemaindersTotogol:
            return l_.RemainderCounts[size_t(t.Sum)] != 0;
        case ConditionMinDistanceTotogol:
            return l_.MinGapCounts[size_t(t.MinGap)] != 0;
        case ConditionMaxDistanceTotogol:
            return l_.MaxGapCounts[size_t(t.MaxGap)] != 0;
        case ConditionGlobalDistanceTotogol:
            return l_.GlobalGapCounts[size_t(numbers_[7] - numbers_[0])] != 0;
        case ConditionExcludedCombinationsTotogol:
            for (int k = 0; k < l_.LevelCombinations; ++k)
                if ((t.Boxes & l_.LevelCombinationMasks[size_t(k)]) == l_.LevelCombinationMasks[size_t(k)])
                    return true;
            return false;
        default:
            return true;
        }
    }

    // Whether the column t, its boxes in numbers_, passes the tests; counted as tried.
    bool Leaf(const LevelState& t)
    {
        ++chunk_->Tried;
        return Passes(t);
    }

    bool Passes(const LevelState& t)
    {
        if (!Open(t))
            return false;
        if (plan_.AcceptAll)
            return true;
        if (plan_.AllCarried && std::none_of(plan_.Tests.begin(), plan_.Tests.end(),
                                             [&](const PlannedTest& p) { return Counts(p.Number, t); }))
            return plan_.ZeroCountsHold;
        TotogolTestContext& ctx = *ctx_;
        ctx.Column.Numbers = numbers_;
        ctx.Column.Low = uint16_t(t.Boxes);
        ctx.Column.High = uint16_t(t.Boxes >> 16);
        ctx.Sum = uint16_t(t.Sum);
        ctx.Links.ResetColumnCounters();
        for (const PlannedTest& p : plan_.Tests)
            if ((!p.Carried || Counts(p.Number, t)) && !p.Test(ctx))
                return false;
        return !plan_.GroupChecks || ctx.Links.ColumnChecksHold();
    }

    const Levels& l_;
    const TestPlan& plan_;
    std::unique_ptr<TotogolTestContext> ctx_;
    std::array<uint8_t, 8> numbers_{};
    std::vector<Prefix>* prefixes_ = nullptr;
    Chunk* chunk_ = nullptr;
};

TotogolColumn ColumnOfRecord(const uint8_t* record)
{
    const TotogolBoxMask mask =
        ColumnWordsToBoxMask(ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize>(record, 6)));
    std::array<uint8_t, 8> numbers{};
    size_t k = 0;
    for (TotogolBoxMask rest = mask; rest != 0 && k < 8; rest &= rest - 1)
        numbers[k++] = uint8_t(std::countr_zero(rest) + 1);
    return MakeTotogolColumn(numbers);
}

// The accept path and the counting of tried columns, on the engine thread, in column order.
class Consumer {
public:
    Consumer(const TotogolExpansionJob& job, ExpansionRunState& state, const TotogolOutputs& outputs)
        : job_(job), state_(state), out_(outputs)
    {
        const ExpansionSwitches& sw = state.Switches;
        store_ = sw.ColumnBufferingOn && out_.Buffers;
        write_ = sw.WriteEachAcceptedColumn && out_.File;
        analyse_ = sw.AnalysisAllColumns && out_.Hooks;
        view_ = sw.ColumnViewOn && out_.Hooks;
        if (analyse_) {
            parts_ = out_.Hooks->NewAnalysisPart() != nullptr;
            analyse_ = !parts_;
        }
    }

    // Whether the analysis counts each chunk's columns where it was tested, into a part of its own.
    bool AnalysisInParts() const { return parts_; }
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() const { return out_.Hooks->NewAnalysisPart(); }

    // The chunk's columns handed on; with the analysis in parts, its part is added when they were all
    // accepted, else those accepted go to the analysis one by one.
    bool Replay(const Chunk& chunk)
    {
        const size_t count = chunk.Records.Size() / ColumnRecordSizeTotogol;
        accepted_ = 0;
        const bool accepted = Accept(chunk.Records.Data(), count);
        if (parts_) {
            if (chunk.Part && accepted_ == count)
                out_.Hooks->AddAnalysisPart(*chunk.Part);
            else
                for (size_t a = 0; a < accepted_; ++a)
                    out_.Hooks->CollectAnalysisTotogol(ColumnOfRecord(chunk.Records.Data() + a * ColumnRecordSizeTotogol));
        }
        return accepted && state_.CountColumnsTried(chunk.Tried);
    }

    // Columns tested one at a time, as records, handed on as a chunk's are; with the analysis in
    // parts, each accepted one goes to the analysis on its own.
    bool AcceptTested(const uint8_t* records, size_t count)
    {
        accepted_ = 0;
        const bool accepted = Accept(records, count);
        if (parts_)
            for (size_t a = 0; a < accepted_; ++a)
                out_.Hooks->CollectAnalysisTotogol(ColumnOfRecord(records + a * ColumnRecordSizeTotogol));
        return accepted;
    }
    // Whether each column is handed on alone (buffers, analysis or view), or only written.
    bool OneByOne() const { return store_ || analyse_ || view_ || parts_; }

private:
    // False when handing a column on failed (the buffers or the file stopped the run) or the view
    // asked for a stop; that column is not counted.
    bool Accept(const uint8_t* records, size_t count)
    {
        if (!store_ && !analyse_ && !view_) {
            if (write_ && count > 0 && !out_.File->WriteRecords(records, count))
                return false;
            Count(count);
            return true;
        }
        for (size_t c = 0; c < count; ++c) {
            const uint8_t* r = records + c * ColumnRecordSizeTotogol;
            const TotogolColumn column = ColumnOfRecord(r);
            if (store_ && (!out_.Buffers->StoreColumnTotogol(column.Low, column.High, job_.CondensationOn) ||
                           state_.StopRequested()))
                return false;
            if (write_ && !out_.File->WriteRecords(r, 1))
                return false;
            if (analyse_)
                out_.Hooks->CollectAnalysisTotogol(column);
            if (view_ && !state_.ViewPageStep(
                             job_.ViewPageSize, [&] { out_.Hooks->AddColumnToView(column); },
                             [&] { out_.Hooks->ShowViewPage(state_); }))
                return false;
            Count(1);
        }
        return true;
    }

    void Count(size_t count)
    {
        accepted_ += count;
        state_.Counters.AcceptedColumnCount += uint32_t(count);
        state_.Counters.AcceptedColumnsCost =
            AddCost(state_.Counters.AcceptedColumnsCost, uint64_t(count) * job_.CostPerColumn);
    }

    const TotogolExpansionJob& job_;
    ExpansionRunState& state_;
    const TotogolOutputs& out_;
    bool store_ = false;
    bool write_ = false;
    bool analyse_ = false;
    bool view_ = false;
    bool parts_ = false;
    size_t accepted_ = 0;  // of the chunk being replayed
};

// The prefixes grouped in order into chunks of about target columns each.
std::vector<Chunk> MakeChunks(const std::vector<Prefix>& prefixes, int n, uint32_t target)
{
    std::vector<Chunk> chunks;
    uint64_t columns = 0;
    size_t begin = 0;
    for (size_t p = 0; p < prefixes.size(); ++p) {
        const int left = n - 1 - prefixes[p].Index;
        // the columns under the prefix: C(left, 5)
        if (left >= 5)
            columns += uint64_t(left) * (left - 1) * (left - 2) * (left - 3) * (left - 4) / 120;
        if (columns >= target || p + 1 == prefixes.size()) {
            Chunk c;
            c.BeginPrefix = begin;
            c.EndPrefix = p + 1;
            chunks.push_back(std::move(c));
            begin = p + 1;
            columns = 0;
        }
    }
    return chunks;
}

void ReportOutOfMemory(ExpansionRunState& state)
{
    state.Report(MessageErrorOk, BufferMemoryMessage());
    state.RequestStop(StopRun);
}

template <bool Runs>
void TestColumnsWith(const Levels& levels, const TestPlan& plan, const TotogolExpansionJob& job,
                     ExpansionRunState& state, const TotogolOutputs& outputs)
{
    using Walk = Enumerator<Runs>;
    std::vector<Prefix> prefixes;
    try {
        Walk(levels, plan, job.Conditions).CollectPrefixes(prefixes);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(state);
        return;
    }
    std::vector<Chunk> ranges = MakeChunks(prefixes, levels.N, job.ChunkColumns ? job.ChunkColumns : 65536);
    Consumer consumer(job, state, outputs);
    const int workers = int(std::min<size_t>(size_t(ExpansionThreadCount(job.Threads)), ranges.size()));
    // One enumerator per thread, made on first use.
    struct Slot {
        Chunk Result;
        std::unique_ptr<Walk> Tester;
    };
    RunOrderedChunks<Slot>(
        ranges.size(), workers,
        [&](uint64_t c, Slot& slot, auto stopSeen) {
            slot.Result.BeginPrefix = ranges[c].BeginPrefix;
            slot.Result.EndPrefix = ranges[c].EndPrefix;
            try {
                if (!slot.Tester)
                    slot.Tester = std::make_unique<Walk>(levels, plan, job.Conditions);
                if (consumer.AnalysisInParts() && !slot.Result.Part)
                    slot.Result.Part = consumer.NewAnalysisPart();
            } catch (const std::bad_alloc&) {
                slot.Result.OutOfMemory = true;
                return;
            }
            if (slot.Result.Part)
                slot.Result.Part->ClearPart();
            slot.Tester->TestChunk(prefixes, slot.Result, stopSeen);
        },
        [&](uint64_t, Slot& slot) {
            if (slot.Result.OutOfMemory) {
                ReportOutOfMemory(state);
                return false;
            }
            if (state.StopRequested() || !slot.Result.Complete)
                return false;
            const bool goOn = consumer.Replay(slot.Result);
            state.Publish();
            return goOn;
        },
        [&] { return state.StopRequested(); });
    state.Publish();
}

void TestColumns(const TotogolExpansionJob& job, ExpansionRunState& state, const TotogolOutputs& outputs)
{
    if (job.Matches.size() < 8)
        return;
    const Levels levels = MakeLevels(job);
    const TestPlan plan = MakeTestPlan(job.Conditions, levels);
    if (levels.RefuseConsecutive || levels.RefuseInterruptions)
        TestColumnsWith<true>(levels, plan, job, state, outputs);
    else
        TestColumnsWith<false>(levels, plan, job, state, outputs);
}

}  // namespace

TotogolPositionBounds ComputeTotogolPositionBounds(const TotogolConditionSetup& setup)
{
    TotogolPositionBounds b;
    for (int p = 1; p <= 8; ++p) {
        b.High[size_t(p)] = p + 24;
        b.Low[size_t(p)] = p;
    }
    const TotogolCompiledConditions& c = setup.Compiled;
    if (setup.Active(ConditionIntervalsTotogol))
        for (int k = 0; k < std::min<int>(c.IntervalCount, 4); ++k) {
            int m = 0;
            while (m <= 8 && c.IntervalPresenceVerdicts[size_t(k)][size_t(m)] == 0)
                ++m;
            if (m > 8)
                m = 0;  // nothing passes: the tests refuse every column
            for (int p = 1; p <= m; ++p)
                b.High[size_t(p)] = std::min(b.High[size_t(p)], int(c.IntervalMax[size_t(k)]) - m + p);
        }
    if (setup.Active(ConditionPositionsTotogol))
        for (int p = 1; p <= 8; ++p) {
            b.High[size_t(p)] =
                std::min(b.High[size_t(p)], int(std::max(c.PositionMax[size_t(p)], c.PositionRecoveryMax[size_t(p)])));
            const int m = c.PositionRecoveryMin[size_t(p)] != 0
                              ? std::min(c.PositionMin[size_t(p)], c.PositionRecoveryMin[size_t(p)])
                              : c.PositionMin[size_t(p)];
            b.Low[size_t(p)] = std::max(b.Low[size_t(p)], m);
        }
    if (setup.Active(ConditionAllowedSumsTotogol)) {
        int s = 0;
        for (int i = 0; i < std::min<int>(c.AllowedSums.Count, 5); ++i)
            s = std::max<int>(s, c.AllowedSums.Max[size_t(i)]);
        for (int p = 1; p <= 7; ++p)
            for (int v = 1; v <= 32; ++v)
                if (v * (9 - p) + (8 - p) * (9 - p) / 2 > s)
                    b.High[size_t(p)] = std::min(b.High[size_t(p)], v - 1);
    }
    for (int p = 2; p <= 8; ++p) {
        if (b.Low[size_t(p)] <= b.Low[size_t(p - 1)])
            b.Low[size_t(p)] = b.Low[size_t(p - 1)] + 1;
        if (b.High[size_t(p)] <= b.High[size_t(p - 1)])
            b.High[size_t(p)] = b.High[size_t(p - 1)] + 1;
    }
    return b;
}

struct TotogolColumnListLoop::Plan {
    explicit Plan(const TotogolExpansionJob& job)
        : Job(job), L(MakeLevels(job)), Tests(MakeTestPlan(job.Conditions, L))
    {
        for (uint8_t box : job.Matches)
            if (box >= 1 && box <= 32)
                InPlay |= uint32_t(1) << (box - 1);
        for (int k = 1; k <= 8; ++k)
            for (int b = std::max(L.Bounds.Low[size_t(k)], 1); b <= std::min(L.Bounds.High[size_t(k)], 32); ++b)
                if ((!L.CutPositions || L.PositionAllows[size_t(k)][size_t(b)]) &&
                    (!L.CutParityPositions || L.ParityAllows[size_t(k)][size_t(b & 1)]))
                    Alone.Allowed[size_t(k)] |= uint64_t(1) << b;
        // whatever reads the measures: the last box's refusals, the tests counted by them, the tests
        // (which read the numbers, but the Link counts of some read the measures too)
        const bool tests = !Tests.Tests.empty();
        Alone.In = L.IntervalCount > 0;
        Alone.Gaps = L.RefuseMinGap || L.RefuseMaxGap || tests;
        Alone.Even = L.RefuseEven || tests;
        Alone.OnlyCounts = !L.RefuseMinGap && !L.RefuseMaxGap && !L.RefuseGlobalGap && L.ExcludedCombinations == 0 &&
                           !L.RefuseConsecutive && !L.RefuseInterruptions && !L.RefuseSymmetries;
        for (size_t byte = 0; byte < 4; ++byte)
            for (uint32_t v = 0; v < 256; ++v)
                for (int bit = 0; bit < 8; ++bit)
                    if (v & (1u << bit))
                        Alone.InOfByte[byte][v] += L.IntervalStep[size_t(8 * byte) + size_t(bit) + 1];
        if (L.RefuseConsecutive || L.RefuseInterruptions)
            WithRuns = std::make_unique<Enumerator<true>>(L, Tests, Job.Conditions);
        else
            Plain = std::make_unique<Enumerator<false>>(L, Tests, Job.Conditions);
    }

    // The accepted columns among records[0..count), whole records, and their places: a record whose
    // words hold only boxes in play is tested (eight of them, PassesAlone sees).
    template <class Walk>
    size_t Judge(Walk& walk, const uint8_t* records, size_t count)
    {
        uint8_t* out = Records.Room(count * ColumnRecordSizeTotogol + RecordSlack);
        const uint32_t outOfPlay = ~InPlay;
        size_t kept = 0;
        for (size_t k = 0; k < count; ++k) {
            const uint8_t* r = records + k * ColumnRecordSizeTotogol;
            const uint32_t w0 = r[0] | (r[1] << 8), w1 = r[2] | (r[3] << 8), w2 = r[4] | (r[5] << 8);
            const uint32_t boxes = w0 | w1 << 15 | w2 << 30;
            const bool column = ((w0 | w1) & 0x8000) == 0 && (w2 & 0xFFFC) == 0 && (boxes & outOfPlay) == 0;
            std::memcpy(out + kept * ColumnRecordSizeTotogol, r, ColumnRecordSizeTotogol);
            Places[kept] = uint32_t(k);
            kept += column && walk.PassesAlone(boxes, Alone);
        }
        return kept;
    }

    TotogolExpansionJob Job;
    uint32_t InPlay = 0;  // box b at bit b-1
    Levels L;
    AloneTables Alone;
    TestPlan Tests;
    std::unique_ptr<Enumerator<false>> Plain;
    std::unique_ptr<Enumerator<true>> WithRuns;
    RecordBuffer Records;
    std::vector<uint32_t> Places;
};

TotogolColumnListLoop::TotogolColumnListLoop(const TotogolExpansionJob& job) : plan_(std::make_unique<Plan>(job)) {}

TotogolColumnListLoop::~TotogolColumnListLoop() = default;

bool TotogolColumnListLoop::Test(const uint8_t* records, size_t blockRecords, ExpansionRunState& state,
                                 const TotogolOutputs& outputs)
{
    Plan& p = *plan_;
    size_t kept = 0;
    try {
        p.Places.resize(blockRecords);
        p.Records.Clear();
        kept = p.WithRuns ? p.Judge(*p.WithRuns, records, blockRecords) : p.Judge(*p.Plain, records, blockRecords);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(state);
        return false;
    }
    const uint8_t* accepted = p.Records.Data();
    Consumer consumer(p.Job, state, outputs);
    // every record tried in its place, as a filter of one record at a time counts it
    const auto tried = [&state](size_t n) {
        if (state.Switches.ProgressDisplayOn)
            return state.CountColumnsTried(uint32_t(n));
        state.Counters.ColumnsTried += uint32_t(n);
        return !state.StopRequested();
    };
    size_t position = 0;
    if (consumer.OneByOne()) {
        for (size_t a = 0; a < kept; ++a) {
            if (!tried(p.Places[a] - position) ||
                !consumer.AcceptTested(accepted + a * ColumnRecordSizeTotogol, 1) || !tried(1))
                return false;
            position = p.Places[a] + 1;
        }
        return tried(blockRecords - position);
    }
    // only written: what was accepted before each poll goes on before it
    return state.HandOnBetweenPolls(
        blockRecords, kept, [&](size_t k) { return p.Places[k]; },
        [&](size_t a, size_t n) { return consumer.AcceptTested(accepted + a * ColumnRecordSizeTotogol, n); }, tried);
}

void ExpandTotogol(const TotogolExpansionJob& job, ExpansionRunState& state, const TotogolOutputs& outputs)
{
    state.ProgressStep = uint32_t(std::max<int32_t>(job.ForecastColumnCount / 25, 1));
    TestColumns(job, state, outputs);
    state.Counters.ColumnsTried = uint32_t(std::max<int32_t>(job.ForecastColumnCount, 0));
    state.Publish();
}

TotogolExpansionJob TotogolJobFromForecast(const ForecastTablesTotogol& forecast, TotogolConditionSetup conditions,
                                           uint16_t costPerColumn)
{
    TotogolExpansionJob job;
    job.Conditions = std::move(conditions);
    job.Matches.assign(forecast.TotogolMatches.begin(),
                       forecast.TotogolMatches.begin() + std::clamp(forecast.TotogolMatchCount, 0, 32));
    job.ForecastColumnCount = forecast.ForecastColumnCount;
    job.CostPerColumn = costPerColumn;
    return job;
}
