// The Totogol reduction and condensation on the column buffers: the numbering and the walk of the
// columns near one, the kept columns against plain scans written here (every record scored against
// every candidate, the 193 neighbours counted one by one), the guarantee checked column by column
// over several tries, the passes run when the buffers fill, the guaranteed wins, and the merging into
// 9- and 10-box columns against a plain walk of every set of boxes with the single columns it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <set>

#include "reduce/guaranteed_wins.h"
#include "reduce/totogol_columns.h"
#include "reduce/totogol_condensation.h"
#include "reduce/totogol_reduction.h"
#include "reduce/buffered_sign_records.h"

namespace {

uint32_t BoxesOf(std::initializer_list<int> boxes)
{
    uint32_t set = 0;
    for (int b : boxes)
        set |= uint32_t(1) << (b - 1);
    return set;
}

// Every subset of `size` boxes of a set, in ascending order of their boxes (the order the expansion
// writes the columns in).
std::vector<uint32_t> SubsetsOf(uint32_t boxes, int size)
{
    std::vector<int> in;
    for (int b = 0; b < 32; ++b)
        if (boxes & (uint32_t(1) << b))
            in.push_back(b);
    std::vector<uint32_t> out;
    const int n = int(in.size());
    if (n < size)
        return out;
    std::vector<int> at(static_cast<size_t>(size));
    for (int k = 0; k < size; ++k)
        at[size_t(k)] = k;
    for (;;) {
        uint32_t set = 0;
        for (int k : at)
            set |= uint32_t(1) << in[size_t(k)];
        out.push_back(set);
        int k = size - 1;
        while (k >= 0 && at[size_t(k)] == n - size + k)
            --k;
        if (k < 0)
            return out;
        ++at[size_t(k)];
        for (int j = k + 1; j < size; ++j)
            at[size_t(j)] = at[size_t(j - 1)] + 1;
    }
}

// The first n boxes.
uint32_t FirstBoxes(int n)
{
    return n == 32 ? ~uint32_t(0) : (uint32_t(1) << n) - 1;
}

// The columns of the first n boxes, each kept with a chance of keepPercent.
std::vector<uint32_t> AcceptedColumns(int boxes, uint32_t keepPercent, uint32_t seed)
{
    std::vector<uint32_t> out;
    for (uint32_t set : SubsetsOf(FirstBoxes(boxes), 8)) {
        seed = seed * 134775813u + 1u;
        if ((uint64_t(seed) * 100 >> 32) < keepPercent)
            out.push_back(set);
    }
    return out;
}

int Shared(uint32_t a, uint32_t b)
{
    return std::popcount(a & b);
}

void FillBuffers(ColumnBuffers& buffers, const std::vector<uint32_t>& columns)
{
    buffers.InitColumnBuffers(TGame::Totogol);
    for (uint32_t c : columns)
        ASSERT_TRUE(buffers.StoreColumnTotogol(uint16_t(c & 0xFFFF), uint16_t(c >> 16), false));
}

std::vector<uint32_t> SetsOf(const std::vector<SignRecord>& records)
{
    std::vector<uint32_t> out;
    for (const SignRecord& r : records)
        out.push_back(TotogolSetOf(r.Masks));
    return out;
}

std::vector<SignMasks> MasksOfSets(const std::vector<uint32_t>& sets)
{
    std::vector<SignMasks> out;
    for (uint32_t s : sets)
        out.push_back(TotogolMasksOf(s));
    return out;
}

// The plain scans: one try of method 1 in its first order and without its switches, and the
// first-fit pass.
namespace plain {

struct Settings {
    int Errors = 1;
    bool Refine = false;
    int StartNeed = 1;
    uint32_t CoveragePercent = 100;
    int SecondTolerance = 2;
};

uint32_t BestNeighbour(uint32_t own, const std::vector<uint32_t>& records, const std::vector<int>& need, int threshold)
{
    std::vector<uint32_t> entries{own};
    for (int i = 0; i < 32; ++i) {
        if (!(own & (uint32_t(1) << i)))
            continue;
        for (int b = 0; b < 32; ++b)
            if (!(own & (uint32_t(1) << b)))
                entries.push_back((own & ~(uint32_t(1) << i)) | (uint32_t(1) << b));
    }
    EXPECT_EQ(entries.size(), 193u);
    std::vector<uint32_t> counts(entries.size(), 0);
    for (size_t r = 0; r < records.size(); ++r) {
        if (need[r] == 0 || Shared(own, records[r]) < threshold - 1)
            continue;
        for (size_t e = 0; e < entries.size(); ++e)
            if (Shared(entries[e], records[r]) >= threshold)
                ++counts[e];
    }
    size_t chosen = 0;
    for (size_t e = 1; e < entries.size(); ++e)
        if (counts[e] > counts[chosen])
            chosen = e;
    return entries[chosen];
}

std::vector<uint32_t> CoveragePass(const std::vector<uint32_t>& records, const Settings& s)
{
    const int threshold = 7 - s.Errors;
    const uint32_t limit = uint32_t(double(s.CoveragePercent) * double(records.size()) / 100.0 + 0.5);
    std::vector<int> need(records.size(), s.StartNeed);
    std::vector<uint32_t> kept;
    uint32_t covered = 0;
    for (;;) {
        for (int k = s.StartNeed; k >= 1; --k)
            for (size_t p = 0; p < records.size(); ++p) {
                if (need[p] < k)
                    continue;
                const uint32_t candidate = s.Refine ? BestNeighbour(records[p], records, need, threshold) : records[p];
                kept.push_back(candidate);
                for (size_t r = 0; r < records.size(); ++r) {
                    if (need[r] == 0)
                        continue;
                    const int score = Shared(candidate, records[r]);
                    if (score > threshold)
                        need[r] = 0;
                    else if (score == threshold)
                        --need[r];
                    if (need[r] == 0)
                        ++covered;
                }
                if (covered >= limit)
                    return kept;
            }
        if (covered >= records.size())
            return kept;
    }
}

// A record is covered by a kept column sharing more boxes than the tolerance; kept carries the
// columns of the passes before.
void FirstFitPass(const std::vector<uint32_t>& records, const Settings& s, std::vector<uint32_t>& kept)
{
    const int tolerance = 8 - s.SecondTolerance;
    for (uint32_t r : records) {
        bool covered = false;
        for (uint32_t k : kept)
            covered = covered || Shared(k, r) > tolerance;
        if (kept.empty() || !covered)
            kept.push_back(r);
    }
}

}  // namespace plain

TReductionParameters ParametersOf(const plain::Settings& s, uint32_t tries = 1)
{
    TReductionParameters p;
    p.Game = TGame::Totogol;
    p.Matches = 8;
    p.AllowedErrors = uint16_t(s.Errors);
    p.ScoreThreshold = 7 - s.Errors;
    p.NeighbourThreshold = p.ScoreThreshold - 1;
    p.StartNeed = uint8_t(s.StartNeed);
    p.Tries = tries;
    p.CoveragePercent = uint16_t(s.CoveragePercent);
    p.Tolerance = 8 - s.SecondTolerance;
    p.RefineNeighbours = s.Refine;
    p.Method = ReductionMethodFor(TGame::Totogol, uint16_t(s.Errors));
    return p;
}

TEST(TotogolColumns, NumbersAreTheRanksOfTheColumns)
{
    // The columns of the first n boxes take the numbers below C(n, 8), one each.
    const std::vector<uint32_t> twelve = SubsetsOf(FirstBoxes(12), 8);
    std::set<uint32_t> numbers;
    for (uint32_t c : twelve)
        numbers.insert(TotogolColumnNumber(c));
    ASSERT_EQ(numbers.size(), 495u);
    EXPECT_EQ(*numbers.begin(), 0u);
    EXPECT_EQ(*numbers.rbegin(), 494u);
    EXPECT_EQ(TotogolColumnNumber(BoxesOf({25, 26, 27, 28, 29, 30, 31, 32})), TotogolColumnSpace - 1);
    // Far-apart columns never share a number.
    std::set<uint32_t> seen;
    uint32_t seed = 3;
    std::set<uint32_t> sets;
    while (sets.size() < 20000) {
        uint32_t set = 0;
        while (std::popcount(set) < 8) {
            seed = seed * 134775813u + 1u;
            set |= uint32_t(1) << (seed >> 27);
        }
        if (sets.insert(set).second) {
            const uint32_t n = TotogolColumnNumber(set);
            ASSERT_LT(n, TotogolColumnSpace);
            ASSERT_TRUE(seen.insert(n).second);
        }
    }
}

TEST(TotogolColumns, TheWalkMeetsEveryColumnWithinTheRadiusOnce)
{
    for (uint32_t column : {BoxesOf({1, 2, 3, 4, 5, 6, 7, 8}), BoxesOf({3, 9, 16, 17, 22, 28, 31, 32})}) {
        for (int radius : {0, 1, 2, 3}) {
            std::set<uint32_t> met;
            int lastDistance = 0;
            bool inOrder = true;
            ForEachTotogolColumnWithin(column, radius, [&](uint32_t c, int d) {
                EXPECT_EQ(std::popcount(c), 8);
                EXPECT_EQ(8 - Shared(c, column), d);
                inOrder = inOrder && d >= lastDistance;
                lastDistance = d;
                met.insert(c);
            });
            // 1, 8 x 24, 28 x 276, 56 x 2024 columns at 0, 1, 2, 3 boxes
            const uint32_t expected = std::array<uint32_t, 4>{1, 193, 7921, 121265}[size_t(radius)];
            EXPECT_EQ(met.size(), expected) << radius;
            EXPECT_EQ(TotogolColumnsWithin(radius), expected);
            EXPECT_TRUE(inOrder);
        }
    }
}

struct Case {
    const char* Name;
    int Boxes;
    uint32_t KeepPercent;
    plain::Settings Settings;
};

class TotogolReductionAgainstScans : public ::testing::TestWithParam<Case> {};

TEST_P(TotogolReductionAgainstScans, KeepsWhatThePlainScansKeep)
{
    const Case& c = GetParam();
    const TReductionParameters p = ParametersOf(c.Settings);
    const std::vector<uint32_t> columns = AcceptedColumns(c.Boxes, c.KeepPercent, 77);
    ASSERT_GT(columns.size(), 300u);

    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns);
    TotogolReduction reduction(p, 1000, false);
    reduction.Reduce(buffers, state);
    ASSERT_FALSE(state.StopRequested());

    std::vector<uint32_t> expected;
    if (p.Method == 1)
        expected = plain::CoveragePass(columns, c.Settings);
    else
        plain::FirstFitPass(columns, c.Settings, expected);
    EXPECT_EQ(SetsOf(WorkAreaRecords(buffers)), expected);
    EXPECT_EQ(state.Counters.BestReducedCount, expected.size());
    EXPECT_EQ(state.Counters.BestReducedCost, expected.size() * 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TotogolReductionAgainstScans,
    ::testing::Values(
        // 3003 columns: the columns near a candidate are walked instead of scanned
        Case{"ExactWalked", 14, 100, {0, false, 1, 100, 1}}, Case{"ExactNeedTwo", 14, 70, {0, false, 2, 100, 1}},
        // a neighbour shares 7 boxes with its record: with no errors it only lowers the record's need
        Case{"ExactNeighbours", 12, 90, {0, true, 2, 100, 1}},
        Case{"OneError", 14, 60, {1, false, 1, 100, 2}}, Case{"OneErrorNeighbours", 13, 80, {1, true, 1, 100, 2}},
        Case{"OneErrorNeedThree", 12, 90, {1, true, 3, 100, 2}},
        Case{"TwoErrorsCoverage80", 13, 70, {2, true, 1, 80, 3}},
        Case{"FirstFit", 14, 50, {3, false, 1, 100, 4}}, Case{"FirstFitTight", 13, 80, {4, false, 1, 100, 2}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.Name; });

// With a need no near column can make up for, every accepted column lies within the errors of a
// kept one, whatever the tries reorder; the tries never do worse than the first and run the same
// twice.
TEST(TotogolReduction, EveryAcceptedColumnIsWithinTheErrorsOfAKeptOne)
{
    for (int errors : {1, 2}) {
        const plain::Settings s{errors, true, 99, 100, errors + 1};
        const std::vector<uint32_t> columns = AcceptedColumns(13, 75, 5);
        std::vector<uint32_t> kept[2];
        uint32_t best = 0;
        for (int run = 0; run < 2; ++run) {
            ExpansionRunState state;
            ColumnBuffers buffers(state);
            FillBuffers(buffers, columns);
            TotogolReduction reduction(ParametersOf(s, 9), 100, false);
            reduction.Reduce(buffers, state);
            EXPECT_EQ(state.Counters.ReductionTriesDone, 9u);
            kept[run] = SetsOf(WorkAreaRecords(buffers));
            best = state.Counters.BestReducedCount;
        }
        EXPECT_EQ(kept[0], kept[1]);
        EXPECT_EQ(kept[0].size(), best);
        ExpansionRunState one;
        ColumnBuffers oneBuffers(one);
        FillBuffers(oneBuffers, columns);
        TotogolReduction oneTry(ParametersOf(s, 1), 100, false);
        oneTry.Reduce(oneBuffers, one);
        EXPECT_LE(best, one.Counters.BestReducedCount);
        for (uint32_t a : columns) {
            int nearest = 8;
            for (uint32_t k : kept[0])
                nearest = std::min(nearest, 8 - Shared(a, k));
            ASSERT_LE(nearest, errors);
        }
    }
}

// The buffers fill twice. Method 2 keeps comparing with every column kept so far, so the first
// column of a later batch is kept only when none of them covers it; method 1 reduces each batch on
// its own.
TEST(TotogolReduction, IntermediatePassesBatchByBatch)
{
    for (const plain::Settings& s : {plain::Settings{3, false, 1, 100, 3}, plain::Settings{1, false, 2, 100, 2}}) {
        const TReductionParameters p = ParametersOf(s);
        const std::vector<uint32_t> columns = AcceptedColumns(15, 100, 1);
        ASSERT_EQ(columns.size(), 6435u);
        ExpansionRunState state;
        ColumnBuffers buffers(state);
        ColumnBufferLimits limits;
        limits.ExpansionBlockLimit = 1;
        buffers.SetLimits(limits);
        TotogolReduction reduction(p, 100, false);
        std::vector<uint32_t> kept;
        std::vector<uint32_t> expected;
        size_t at = 0;
        buffers.IntermediatePass = [&](ColumnBuffers& b) {
            ASSERT_EQ(b.StoredColumnCount, 3000u);
            ASSERT_TRUE(reduction.IntermediatePass(b, state));
            const std::vector<uint32_t> batch(columns.begin() + long(at), columns.begin() + long(at + 3000));
            at += 3000;
            if (p.Method == 1) {
                for (uint32_t k : SetsOf(WorkAreaRecords(b)))
                    kept.push_back(k);
                for (uint32_t k : plain::CoveragePass(batch, s))
                    expected.push_back(k);
                b.FreeReductionWorkBlocks();
            } else {
                plain::FirstFitPass(batch, s, expected);
            }
            b.FreeColumnBuffers();
            b.InitColumnBuffers(TGame::Totogol);
        };
        FillBuffers(buffers, columns);
        ASSERT_EQ(at, 6000u);
        reduction.Reduce(buffers, state);
        for (uint32_t k : SetsOf(WorkAreaRecords(buffers)))
            kept.push_back(k);
        const std::vector<uint32_t> last(columns.begin() + 6000, columns.end());
        if (p.Method == 1) {
            for (uint32_t k : plain::CoveragePass(last, s))
                expected.push_back(k);
        } else {
            plain::FirstFitPass(last, s, expected);
        }
        EXPECT_EQ(kept, expected) << "method " << p.Method;
    }
}

TEST(TotogolReduction, ARecordOfOtherThanEightBoxesStopsTheRun)
{
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, {BoxesOf({1, 2, 3, 4, 5, 6, 7, 8}), BoxesOf({1, 2, 3, 4, 5, 6, 7, 9, 10})});
    TotogolReduction reduction(ParametersOf({1, false, 1, 100, 2}), 100, false);
    reduction.Reduce(buffers, state);
    EXPECT_TRUE(state.StopRequested());
    EXPECT_TRUE(WorkAreaRecords(buffers).empty());
}

TEST(TotogolGuaranteedWins, EachColumnCountedByTheKeptColumnsNearIt)
{
    const std::vector<uint32_t> accepted = AcceptedColumns(13, 60, 9);
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < accepted.size(); i += 7)
        kept.push_back(accepted[i]);
    // and a column far from all of them
    kept.push_back(BoxesOf({25, 26, 27, 28, 29, 30, 31, 32}));
    TGuaranteedWins wins;
    ASSERT_TRUE(CountGuaranteedWinsTotogol(MasksOfSets(accepted), MasksOfSets(kept), wins, {}));
    TGuaranteedWins expected;
    for (uint32_t a : accepted) {
        uint32_t c[3] = {0, 0, 0};
        for (uint32_t k : kept)
            if (Shared(a, k) >= 6)
                ++c[8 - Shared(a, k)];
        if (c[0] != 0 || c[1] != 0)
            ++expected.Totogol[c[0]][c[1]];
        else
            ++expected.TotogolRest[c[2]];
    }
    EXPECT_EQ(wins.Totogol, expected.Totogol);
    EXPECT_EQ(wins.TotogolRest, expected.TotogolRest);
}

// The plain merging: every set of 10 boxes, then of 9, in ascending order of its boxes, whose
// columns of 8 are all records in play (the first of each column) merges them into its first record.
std::vector<SignRecord> PlainCondensation(std::vector<SignRecord> records, bool nine, bool ten)
{
    uint32_t all = 0;
    for (const SignRecord& r : records)
        all |= TotogolSetOf(r.Masks);
    for (int size : {10, 9}) {
        if ((size == 10 && !ten) || (size == 9 && !nine))
            continue;
        for (uint32_t set : SubsetsOf(all, size)) {
            std::vector<size_t> members;
            for (uint32_t column : SubsetsOf(set, 8)) {
                size_t i = 0;
                while (i < records.size() &&
                       !(records[i].Status == RecordInPlay && TotogolSetOf(records[i].Masks) == column))
                    ++i;
                if (i == records.size())
                    break;
                members.push_back(i);
            }
            if (members.size() != (size == 10 ? 45u : 9u))
                continue;
            std::sort(members.begin(), members.end());
            records[members[0]] = {TotogolMasksOf(set), RecordCompound};
            for (size_t m = 1; m < members.size(); ++m)
                records[members[m]].Status = RecordMergedTotogol;
        }
    }
    return records;
}

std::vector<SignRecord> RecordsOf(const std::vector<uint32_t>& sets)
{
    std::vector<SignRecord> out;
    for (uint32_t s : sets)
        out.push_back({TotogolMasksOf(s), RecordInPlay});
    return out;
}

// The single columns the records in play hold, each as often as it is held.
std::multiset<uint32_t> ColumnsHeld(const std::vector<SignRecord>& records)
{
    std::multiset<uint32_t> out;
    for (const SignRecord& r : records)
        if (r.Status == RecordInPlay || r.Status == RecordCompound)
            for (uint32_t c : SubsetsOf(TotogolSetOf(r.Masks), 8))
                out.insert(c);
    return out;
}

TEST(TotogolCondensation, NineColumnsOfOneSetBecomeOneColumnOfNineBoxes)
{
    const uint32_t set = BoxesOf({2, 5, 7, 11, 13, 20, 25, 30, 32});
    std::vector<uint32_t> columns = SubsetsOf(set, 8);
    std::reverse(columns.begin(), columns.end());
    columns.insert(columns.begin() + 3, BoxesOf({1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<SignRecord> records = RecordsOf(columns);
    const CondensationResult result = CondenseTotogolRecords(records, {true, true}, {});
    EXPECT_EQ(result.Merges, 8u);
    EXPECT_FALSE(result.Stopped);
    EXPECT_EQ(TotogolSetOf(records[0].Masks), set);
    EXPECT_EQ(records[0].Status, RecordCompound);
    EXPECT_EQ(records[3].Status, RecordInPlay);
    EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const SignRecord& r) { return r.Status == 255; }), 8);
    // the 9-box column costs its 9 columns
    EXPECT_EQ(CostOfRecordsTotogol(records, 800), 10u * 800);
    EXPECT_TRUE(IsMultipleColumnTotogol(records[0].Masks));
    EXPECT_FALSE(IsMultipleColumnTotogol(records[3].Masks));
}

TEST(TotogolCondensation, MergesAsThePlainWalkOfEverySetAndHoldsTheSameColumns)
{
    struct Merge {
        uint32_t KeepPercent;
        bool Nine, Ten;
        bool Twice;
    };
    for (const Merge& m : {Merge{100, true, true, false}, Merge{100, true, true, true}, Merge{97, true, true, false}, Merge{96, false, true, false},
                           Merge{90, true, false, false}}) {
        std::vector<uint32_t> columns = AcceptedColumns(12, m.KeepPercent, 31);
        // a filtered file may hold a column twice: the second may be merged when the first was
        if (m.Twice)
            for (size_t i = 0; i < 60; i += 4)
                columns.push_back(columns[i]);
        std::vector<SignRecord> records = RecordsOf(columns);
        const CondensationResult result = CondenseTotogolRecords(records, {m.Nine, m.Ten}, {});
        const std::vector<SignRecord> expected = PlainCondensation(RecordsOf(columns), m.Nine, m.Ten);
        ASSERT_EQ(records.size(), expected.size());
        uint32_t merged = 0, tens = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].Masks, expected[i].Masks) << i;
            EXPECT_EQ(records[i].Status, expected[i].Status) << i;
            merged += records[i].Status == RecordMergedTotogol;
            tens += std::popcount(TotogolSetOf(records[i].Masks)) == 10;
        }
        EXPECT_EQ(result.Merges, merged);
        EXPECT_GT(merged, 0u) << m.KeepPercent;
        EXPECT_EQ(tens > 0, m.Ten) << m.KeepPercent;
        EXPECT_EQ(ColumnsHeld(records), std::multiset<uint32_t>(columns.begin(), columns.end()));
        EXPECT_EQ(CostOfRecordsTotogol(records, 3), columns.size() * 3);
    }
}

TEST(TotogolCondensation, AStopRequestEndsTheMerging)
{
    std::vector<SignRecord> records = RecordsOf(AcceptedColumns(12, 100, 1));
    const CondensationResult result = CondenseTotogolRecords(records, {true, true}, [] { return true; });
    EXPECT_TRUE(result.Stopped);
}

}  // namespace
