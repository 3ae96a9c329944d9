// The Totogol expansion: the measures of a column, the verdicts with their Links and levels, the
// bounds of the positions, and the column file of the eight levels against columns enumerated and
// filtered here, with and without the cuts, on one thread and on several.
#include "expand/totogol_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>

#include "core/byte_sink.h"
#include "core/totogol_boxes.h"
#include "expand/expansion_runner.h"
#include "tests/expand/recording_analysis_parts.h"
#include "tests/expand/totogol_columns.h"

namespace {

TotogolTest TestOf(int number)
{
    for (const TotogolTestSlot& slot : TotogolLoopTests())
        if (slot.Number == number)
            return slot.Test;
    return nullptr;
}

TotogolColumn Column(Numbers n)
{
    return MakeTotogolColumn(n);
}

std::vector<uint8_t> Boxes(int first, int last)
{
    std::vector<uint8_t> b;
    for (int i = first; i <= last; ++i)
        b.push_back(uint8_t(i));
    return b;
}

struct RunResult {
    std::vector<uint8_t> Records;
    ExpansionCounters Counters;
};

RunResult Expand(TotogolExpansionJob job, uint16_t options = OptionWriteColumnFile | OptionProgress)
{
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Totogol, options, 0, false);
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), ColumnRecordSizeTotogol, StopRunOnWriteFailure(state));
    ExpandTotogol(job, state, TotogolOutputs{&writer, nullptr, nullptr});
    writer.WriteColumnFileTrailer(state.Counters.AcceptedColumnCount, 15);
    RunResult r{bytes->Bytes(), state.Counters};
    r.Records.resize(r.Records.size() - ColumnFileTrailerSize);
    return r;
}

TotogolExpansionJob Job(const std::vector<uint8_t>& boxes, TotogolConditionSetup setup = {})
{
    TotogolExpansionJob job;
    job.Conditions = std::move(setup);
    job.Matches = boxes;
    int64_t c = 1;
    for (int i = 0; i < 8; ++i)
        c = c * (int64_t(boxes.size()) - i) / (i + 1);
    job.ForecastColumnCount = int32_t(c);
    job.CostPerColumn = 800;
    job.Threads = 1;
    return job;
}

TEST(TotogolMeasures, RunsConvergenceAndPairsOfColumns)
{
    const struct {
        Numbers n;
        std::array<int, 9> runs;        // exact runs of length 1..8
        std::array<int, 4> convergence;  // centres direct, inverse; arms direct, inverse
        int symmetric, parallel, even;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 0, 0, 0, 1}, {-1, -1, -1, -1}, 0, 0, 4},
        {{1, 2, 4, 5, 7, 8, 10, 11}, {0, 0, 4, 0, 0, 0, 0, 0, 0}, {-1, -1, -1, -1}, 0, 0, 4},
        {{1, 3, 5, 7, 9, 11, 13, 15}, {0, 8, 0, 0, 0, 0, 0, 0, 0}, {5, 4, 7, 7}, 0, 0, 0},
        // (16, 17) is a symmetric pair and (16, 32) a parallel one like any other
        {{1, 16, 17, 18, 20, 25, 31, 32}, {0, 3, 1, 1, 0, 0, 0, 0, 0}, {-1, -1, -1, -1}, 2, 2, 4},
        {{2, 4, 6, 8, 18, 20, 22, 24}, {0, 8, 0, 0, 0, 0, 0, 0, 0}, {5, 4, 7, 7}, 0, 4, 8},
    };
    for (const auto& c : cases) {
        const TotogolColumn col = Column(c.n);
        const std::array<int, 9> runs = ExactRunCounts(c.n);
        for (int l = 1; l <= 8; ++l)
            EXPECT_EQ(runs[size_t(l)], c.runs[size_t(l)]) << int(c.n[0]) << " length " << l;
        if (c.convergence[0] >= 0) {
            EXPECT_EQ(ParityConvergenceMeasures(c.n), c.convergence);
        }
        EXPECT_EQ(std::popcount(SymmetricPairBits(col)), c.symmetric);
        EXPECT_EQ(std::popcount(ParallelPairBits(col)), c.parallel);
        EXPECT_EQ(EvenCountTotogol(col), c.even);
    }
    // The walks always end with a centre 1..8 and arms 1..7, whatever the parities.
    ForEachColumn(Boxes(1, 12), [](const Numbers& n) {
        const std::array<int, 4> m = ParityConvergenceMeasures(n);
        EXPECT_TRUE(m[0] >= 1 && m[0] <= 8 && m[1] >= 1 && m[1] <= 8 && m[2] >= 1 && m[2] <= 7 && m[3] >= 1 &&
                    m[3] <= 7);
    });
    // The run of a filter column's boxes skips the boxes it does not mark; a missing one ends it.
    TotogolFilterColumn f;
    f.MaskLow = uint16_t((1u << 0) | (1u << 2) | (1u << 4) | (1u << 6));  // 1 3 5 7
    f.MaskHigh = uint16_t(1u << 0);                                       // 17
    EXPECT_EQ(FilterRunLength(f, Column({1, 3, 5, 8, 9, 10, 11, 17})), 3);
    EXPECT_EQ(FilterRunLength(f, Column({3, 5, 7, 9, 10, 11, 12, 17})), 4);
    EXPECT_EQ(FilterRunLength(f, Column({2, 4, 6, 8, 10, 12, 14, 16})), 0);
}

TEST(TotogolTests, VerdictsRangesLinksAndLevels)
{
    TotogolConditionSetup setup;
    TotogolCompiledConditions& c = setup.Compiled;
    // The first range that holds the sum decides: 100..120 level 1 shadows 110..130 plain.
    setup.WorkingStates[ConditionAllowedSumsTotogol] = 1;
    c.AllowedSums.Count = 2;
    c.AllowedSums.Min = {100, 110};
    c.AllowedSums.Max = {120, 130};
    c.AllowedSums.Levels = {1, 0};
    // Sums above 214 can be excluded too.
    setup.WorkingStates[ConditionExcludedSumsTotogol] = 1;
    c.ExcludedSumTable[228] = 1;
    // Both percentage lists must hold; a level in the first leads on to the second.
    setup.WorkingStates[ConditionPercentageSumTotogol] = 1;
    c.PercentageSum1.Count = 1;
    c.PercentageSum1.Min[0] = 0;
    c.PercentageSum1.Max[0] = 80;
    c.PercentageSum1.Levels[0] = 2;
    c.PercentageSum2.Count = 1;
    c.PercentageSum2.Min[0] = 0;
    c.PercentageSum2.Max[0] = 40;
    setup.TechnicalPercent.fill(10);
    setup.PlayedPercent.fill(5);
    setup.Links = Levels({{1, 1}, {2, 1}});

    const struct {
        Numbers n;
        uint8_t sums, excluded, percentages;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 20, 31}, 1, 1, 1},        // 72: no range holds it
        {{10, 11, 12, 13, 14, 15, 16, 19}, 1, 1, 1},  // 110: level 1 once
        {{10, 11, 12, 13, 14, 15, 16, 30}, 1, 1, 1},  // 121: plain
        {{25, 26, 27, 28, 29, 30, 31, 32}, 0, 0, 1},  // 228: excluded, in no range
    };
    for (const auto& k : cases) {
        ConditionResultsTotogol results{};
        results.fill(9);
        TestColumnTotogol(setup, Column(k.n), results);
        int sum = 0;
        for (uint8_t b : k.n)
            sum += b;
        EXPECT_EQ(results[ConditionAllowedSumsTotogol], (sum >= 100 && sum <= 130) ? 1 : 0) << sum;
        EXPECT_EQ(results[ConditionExcludedSumsTotogol], sum == 228 ? 0 : 1) << sum;
        EXPECT_EQ(results[ConditionPercentageSumTotogol], 1);
        EXPECT_EQ(results[ConditionPositionsTotogol], 9) << "an inactive condition keeps its entry";
        EXPECT_EQ(results[ConditionRecoveryLevelsTotogol], 1);
    }
    // The played percentages of 8 boxes at 6 are 48: the second list refuses.
    setup.PlayedPercent.fill(6);
    ConditionResultsTotogol results{};
    TestColumnTotogol(setup, Column({10, 11, 12, 13, 14, 15, 16, 30}), results);
    EXPECT_EQ(results[ConditionPercentageSumTotogol], 0);

    // A Link row whose value is not allowed counts a miss for the Link: Link 7 of two members may
    // miss one; a second miss fails.
    TotogolConditionSetup linked;
    linked.WorkingStates[ConditionSymmetriesTotogol] = 1;
    linked.Compiled.SymmetricPairVerdicts = {0x81, 0x80, 0x80, 0x80, 0x80, 0x80};
    linked.Compiled.SymmetricPairLink = 7;
    linked.Compiled.SymmetricRunVerdicts = {0x81, 0x81, 0x80, 0x80, 0x80, 0x80};
    linked.Compiled.SymmetricRunLink = 7;
    auto limits = std::make_shared<LinkLimitTables>();
    limits->LinkLimits[7] = {1, 2, 1, 0, 65525};
    limits->LinksInUse = {7};
    linked.Links.LinkUpperBound = 8;
    linked.Links.Limits = limits;
    auto ctx = std::make_unique<TotogolTestContext>(MakeTotogolTestContext(linked));
    const std::pair<Numbers, bool> columns[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, true},        // no pair: both rows hold
        {{1, 3, 5, 7, 9, 11, 13, 32}, true},     // one pair, run 1: one miss
        {{1, 2, 3, 5, 7, 30, 31, 32}, false},    // three pairs in a run: two misses
    };
    for (const auto& [n, passes] : columns) {
        SetTotogolColumn(*ctx, Column(n));
        ctx->Links.ResetColumnCounters();
        EXPECT_EQ(TestOf(ConditionSymmetriesTotogol)(*ctx) && ctx->Links.ColumnChecksHold(), passes) << int(n[1]);
    }
}

TEST(TotogolBounds, FromIntervalsPositionsAndSums)
{
    TotogolConditionSetup setup;
    TotogolPositionBounds b = ComputeTotogolPositionBounds(setup);
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(b.Low[size_t(p)], p);
        EXPECT_EQ(b.High[size_t(p)], p + 24);
    }
    // At least 3 boxes of 1..10: positions 1..3 at most 8, 9, 10. Position 2 in 5..12 or 14..20
    // with a level. Sums up to 60: position 1 at most 4 (4 + 5 + ... + 11 = 60).
    TotogolCompiledConditions& c = setup.Compiled;
    setup.WorkingStates[ConditionIntervalsTotogol] = 1;
    c.IntervalCount = 1;
    c.IntervalMin[0] = 1;
    c.IntervalMax[0] = 10;
    c.IntervalPresenceVerdicts[0] = {0, 0, 0, 1, 1, 1, 1, 1, 1};
    setup.WorkingStates[ConditionPositionsTotogol] = 1;
    for (int p = 1; p <= 8; ++p) {
        c.PositionMin[size_t(p)] = 1;
        c.PositionMax[size_t(p)] = 32;
    }
    c.PositionMin[2] = 5;
    c.PositionMax[2] = 12;
    c.PositionRecoveryMin[2] = 14;
    c.PositionRecoveryMax[2] = 20;
    c.PositionLevels[2] = 1;
    setup.WorkingStates[ConditionAllowedSumsTotogol] = 1;
    c.AllowedSums.Count = 1;
    c.AllowedSums.Min[0] = 36;
    c.AllowedSums.Max[0] = 60;
    b = ComputeTotogolPositionBounds(setup);
    EXPECT_EQ(b.High[1], 4);
    EXPECT_EQ(b.High[2], 5);  // 6 + 7 + ... + 12 = 63 > 60
    EXPECT_EQ(b.Low[2], 5);
    EXPECT_EQ(b.High[3], 7);
    EXPECT_EQ(b.Low[3], 6);    // made increasing
}

// A run of conditions with their plain meaning: the file is every column of the boxes that the
// plain rules keep, in order.
TEST(TotogolExpansion, FileEqualsPlainEnumerationAndFilter)
{
    TotogolConditionSetup setup;
    TotogolCompiledConditions& c = setup.Compiled;
    auto on = [&](int number) { setup.WorkingStates[size_t(number)] = 1; };
    on(ConditionPositionsTotogol);  // position 1 in 1..6, position 8 in 18..30
    for (int p = 1; p <= 8; ++p) {
        c.PositionMin[size_t(p)] = 1;
        c.PositionMax[size_t(p)] = 32;
    }
    c.PositionMax[1] = 6;
    c.PositionMin[8] = 18;
    c.PositionMax[8] = 30;
    on(ConditionEvenOddTotogol);  // 3..5 even boxes
    c.EvenCountVerdicts = {0, 0, 0, 1, 1, 1, 0, 0, 0};
    on(ConditionIntervalsTotogol);  // 2..4 boxes of 8..15
    c.IntervalCount = 1;
    c.IntervalMin[0] = 8;
    c.IntervalMax[0] = 15;
    c.IntervalMaskLow[0] = uint16_t(0x7F80);
    c.IntervalPresenceVerdicts[0] = {0, 0, 1, 1, 1, 0, 0, 0, 0};
    on(ConditionAllowedSumsTotogol);  // 90..130
    c.AllowedSums.Count = 1;
    c.AllowedSums.Min[0] = 90;
    c.AllowedSums.Max[0] = 130;
    on(ConditionExcludedSumsTotogol);  // not 100
    c.ExcludedSumTable[100] = 1;
    on(ConditionRemaindersTotogol);  // not a multiple of 3
    c.RemainderVerdicts3 = {0, 1, 1};
    c.RemainderVerdicts4 = {1, 1, 1, 1};
    c.RemainderVerdicts9.fill(1);
    on(ConditionMinDistanceTotogol);  // no two neighbours
    c.MinDistance.Count = 1;
    c.MinDistance.Min[0] = 2;
    c.MinDistance.Max[0] = 4;
    on(ConditionExcludedCombinationsTotogol);  // never 3 and 5 together, never 6 and 19 (a box of 17..32)
    c.ExcludedCombinationCount = 2;
    c.ExcludedCombinationLow[0] = uint16_t((1u << 2) | (1u << 4));
    c.ExcludedCombinationLow[1] = uint16_t(1u << 5);
    c.ExcludedCombinationHigh[1] = uint16_t(1u << 2);
    on(ConditionInterruptionsTotogol);  // every gap above 1: all allowed, the rows always read
    c.GapCountVerdicts.fill(1);
    c.GapRunVerdicts.fill(1);

    auto keep = [](const Numbers& n) {
        int sum = 0, even = 0, inInterval = 0, minGap = 99;
        bool three = false, five = false, six = false, nineteen = false;
        for (size_t i = 0; i < 8; ++i) {
            sum += n[i];
            even += n[i] % 2 == 0;
            inInterval += n[i] >= 8 && n[i] <= 15;
            three |= n[i] == 3;
            five |= n[i] == 5;
            six |= n[i] == 6;
            nineteen |= n[i] == 19;
            if (i > 0)
                minGap = std::min(minGap, n[i] - n[i - 1]);
        }
        return n[0] <= 6 && n[7] >= 18 && n[7] <= 30 && even >= 3 && even <= 5 && inInterval >= 2 &&
               inInterval <= 4 && sum >= 90 && sum <= 130 && sum != 100 && sum % 3 != 0 && minGap >= 2 &&
               minGap <= 4 && !(three && five) && !(six && nineteen);
    };
    const std::vector<uint8_t> boxes = {1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 19, 20, 22, 23, 26, 27, 29, 31};
    std::vector<uint8_t> expected;
    uint32_t count = 0;
    ForEachColumn(boxes, [&](const Numbers& n) {
        if (keep(n)) {
            AppendRecord(expected, n);
            ++count;
        }
    });
    ASSERT_GT(count, 100u);
    for (bool cuts : {true, false})
        for (int threads : {1, 4}) {
            TotogolExpansionJob job = Job(boxes, setup);
            job.Cuts = cuts;
            job.Threads = threads;
            job.ChunkColumns = 2000;
            const RunResult r = Expand(job);
            EXPECT_EQ(r.Counters.AcceptedColumnCount, count) << cuts << " " << threads;
            EXPECT_EQ(r.Counters.AcceptedColumnsCost, count * 800);
            EXPECT_EQ(r.Counters.ColumnsTried, uint32_t(job.ForecastColumnCount));
            EXPECT_TRUE(r.Records == expected) << cuts << " " << threads;
        }
}

// Where nothing at the last box can refuse a column (no condition, or only the plain bounds of the
// positions and their parities), each column in bounds is written as it is: every box of the file's
// three words, 15 and 16, 30 and 31, in its place.
TEST(TotogolExpansion, ColumnsThatNoTestRefusesAreWrittenWhole)
{
    const std::vector<uint8_t> boxes = {1, 2, 4, 7, 9, 14, 15, 16, 17, 21, 25, 29, 30, 31, 32};
    struct Case {
        const char* name;
        std::function<void(TotogolConditionSetup&)> set;
        std::function<bool(const Numbers&)> keep;
    };
    const std::vector<Case> cases = {
        {"no condition", [](TotogolConditionSetup&) {}, [](const Numbers&) { return true; }},
        {"positions",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionPositionsTotogol] = 1;
             for (int p = 1; p <= 8; ++p) {
                 s.Compiled.PositionMin[size_t(p)] = 1;
                 s.Compiled.PositionMax[size_t(p)] = 32;
             }
             s.Compiled.PositionMax[1] = 4;
             s.Compiled.PositionMin[8] = 25;
             s.Compiled.PositionMax[8] = 31;
         },
         [](const Numbers& n) { return n[0] <= 4 && n[7] >= 25 && n[7] <= 31; }},
        {"parities of the positions",
         [](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionEvenOddPositionsTotogol] = 1;
             s.Compiled.EvenPositionVerdicts.fill(1);
             s.Compiled.OddPositionVerdicts.fill(1);
             s.Compiled.EvenPositionVerdicts[8] = 0;  // the last box odd
             s.Compiled.OddPositionVerdicts[2] = 0;   // the second even
         },
         [](const Numbers& n) { return n[7] % 2 == 1 && n[1] % 2 == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TotogolConditionSetup setup;
        c.set(setup);
        std::vector<uint8_t> expected;
        ForEachColumn(boxes, [&](const Numbers& n) {
            if (c.keep(n))
                AppendRecord(expected, n);
        });
        ASSERT_FALSE(expected.empty());
        for (int threads : {1, 3}) {
            TotogolExpansionJob job = Job(boxes, setup);
            job.Threads = threads;
            job.ChunkColumns = 300;
            const RunResult r = Expand(job);
            EXPECT_EQ(r.Counters.AcceptedColumnCount, expected.size() / 6) << threads;
            EXPECT_TRUE(r.Records == expected) << threads;
        }
    }
}

// The runs of consecutive numbers, the interruptions and the symmetric pairs are carried by the
// levels and decided there when their verdicts are a plain yes or no; a column that counts no level
// is judged once for all. Each setup accepts some columns and refuses others, with the cuts exactly
// as the tests without them.
TEST(TotogolExpansion, MeasuresCarriedByTheLevelsDecideAsTheTestsDo)
{
    struct Case {
        const char* name;
        std::function<void(TotogolConditionSetup&)> set;
    };
    auto plainRow = [](auto& verdicts, std::initializer_list<int> allowed) {
        verdicts.fill(0);
        for (int v : allowed)
            verdicts[size_t(v)] = 1;
    };
    const std::vector<Case> cases = {
        {"longest run of consecutive numbers exactly 3",
         [&](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionConsecutiveNumbersTotogol] = 1;
             plainRow(s.Compiled.ConsecutiveRunVerdicts, {3});
         }},
        {"no two consecutive numbers",
         [&](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionConsecutiveNumbersTotogol] = 1;
             plainRow(s.Compiled.ConsecutiveRunVerdicts, {1});
         }},
        {"five or six interruptions, the longest run of them at least 3",
         [&](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionInterruptionsTotogol] = 1;
             plainRow(s.Compiled.GapCountVerdicts, {5, 6});
             plainRow(s.Compiled.GapRunVerdicts, {3, 4, 5, 6, 7});
         }},
        {"one or two symmetric pairs, never side by side",
         [&](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionSymmetriesTotogol] = 1;
             plainRow(s.Compiled.SymmetricPairVerdicts, {1, 2});
             plainRow(s.Compiled.SymmetricRunVerdicts, {1});
         }},
        {"a run of 4 counts level 1, longer ones refused, the level at most once",
         [&](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionConsecutiveNumbersTotogol] = 1;
             plainRow(s.Compiled.ConsecutiveRunVerdicts, {1, 2, 3});
             s.Compiled.ConsecutiveRunVerdicts[4] = 2;
             s.Links = Levels({{1, 1}});
         }},
        {"four even numbers count level 1, which must be counted once",
         [&](TotogolConditionSetup& s) {
             s.WorkingStates[ConditionEvenOddTotogol] = 1;
             s.Compiled.EvenCountVerdicts = {0, 0, 1, 1, 2, 1, 1, 0, 0};
             s.Links = Levels({{1, 1}});
             auto limits = std::make_shared<LinkLimitTables>(*s.Links.Limits);
             limits->RecoveryLevelLimits[1].Min = 1;
             s.Links.Limits = limits;
         }},
    };
    const std::vector<uint8_t> boxes = {1, 2, 3, 4, 5, 7, 8, 10, 13, 16, 17, 18, 20, 24, 25, 26, 27, 30, 31, 32};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TotogolConditionSetup setup;
        c.set(setup);
        TotogolExpansionJob plain = Job(boxes, setup);
        plain.Cuts = false;
        const RunResult reference = Expand(plain);
        ASSERT_GT(reference.Counters.AcceptedColumnCount, 0u);
        ASSERT_LT(reference.Counters.AcceptedColumnCount, uint32_t(plain.ForecastColumnCount));
        for (int threads : {1, 3}) {
            TotogolExpansionJob job = Job(boxes, setup);
            job.Threads = threads;
            job.ChunkColumns = 5000;
            const RunResult r = Expand(job);
            EXPECT_EQ(r.Counters.AcceptedColumnCount, reference.Counters.AcceptedColumnCount) << threads;
            EXPECT_TRUE(r.Records == reference.Records) << threads;
        }
    }
}

// Conditions drawn at random, levels and Links among them: the cuts and the threads never change
// which columns are accepted or their order.
TEST(TotogolExpansion, CutsAndThreadsKeepTheAcceptedColumns)
{
    uint32_t seed = 12345;
    auto draw = [&](uint32_t n) {
        seed = seed * 134775813u + 1u;
        return uint32_t((uint64_t(seed) * n) >> 32);
    };
    // every third round has only plain verdicts and ranges, which the last level decides itself
    bool plainRound = false;
    auto verdict = [&] {
        const uint32_t v = draw(10);
        return uint8_t(v < 1 ? 0 : v < 8 || plainRound ? 1 : 2 + draw(2));  // refused, allowed, level 1 or 2
    };
    const std::vector<uint8_t> boxes = {1, 2, 4, 5, 7, 9, 10, 12, 13, 16, 17, 18, 21, 24, 26, 28, 30, 32};
    int accepting = 0;
    for (int round = 0; round < 12; ++round) {
        plainRound = round % 3 == 0;
        TotogolConditionSetup setup;
        TotogolCompiledConditions& c = setup.Compiled;
        for (int number = 2; number <= 23; ++number)
            setup.WorkingStates[size_t(number)] = draw(3) == 0 ? 1 : 0;
        for (int p = 1; p <= 8; ++p) {
            c.PositionMin[size_t(p)] = uint8_t(1 + draw(4));
            c.PositionMax[size_t(p)] = uint8_t(c.PositionMin[size_t(p)] + 16 + draw(16));
            c.PositionRecoveryMin[size_t(p)] = uint8_t(1 + draw(30));
            c.PositionRecoveryMax[size_t(p)] = uint8_t(c.PositionRecoveryMin[size_t(p)] + draw(5));
            c.PositionLevels[size_t(p)] = plainRound ? 0 : uint8_t(draw(3));
            c.EvenPositionVerdicts[size_t(p)] = verdict();
            c.OddPositionVerdicts[size_t(p)] = verdict();
        }
        for (auto& v : c.EvenCountVerdicts) v = verdict();
        c.IntervalCount = uint16_t(1 + draw(3));
        for (int k = 0; k < c.IntervalCount; ++k) {
            const int lo = 1 + int(draw(20)), hi = lo + 3 + int(draw(10));
            c.IntervalMin[size_t(k)] = uint16_t(lo);
            c.IntervalMax[size_t(k)] = uint16_t(std::min(hi, 32));
            for (int b = lo; b <= std::min(hi, 32); ++b)
                (b <= 16 ? c.IntervalMaskLow[size_t(k)] : c.IntervalMaskHigh[size_t(k)]) |=
                    uint16_t(1u << ((b - 1) % 16));
            for (auto& v : c.IntervalPresenceVerdicts[size_t(k)]) v = verdict();
        }
        auto ranges = [&](TotogolRangeList<uint8_t>& list, int lo, int span, int width) {
            list.Count = uint16_t(1 + draw(3));
            for (int i = 0; i < list.Count; ++i) {
                list.Min[size_t(i)] = uint8_t(lo + draw(uint32_t(span)));
                list.Max[size_t(i)] = uint8_t(list.Min[size_t(i)] + width + draw(uint32_t(span)));
                list.Levels[size_t(i)] = plainRound ? 0 : uint8_t(draw(3));
            }
        };
        ranges(c.AllowedSums, 70, 40, 40);
        ranges(c.MinDistance, 1, 2, 1);
        ranges(c.MaxDistance, 3, 4, 4);
        ranges(c.GlobalDistance, 18, 8, 6);
        for (int s = 36; s <= 228; ++s)
            c.ExcludedSumTable[size_t(s)] = draw(10) == 0 ? 1 : 0;
        for (auto& v : c.RemainderVerdicts3) v = verdict();
        for (auto& v : c.RemainderVerdicts4) v = verdict();
        for (auto& v : c.RemainderVerdicts9) v = verdict();
        c.ExcludedCombinationCount = 2;
        c.ExcludedCombinationLow = {uint16_t(1u << draw(16)), uint16_t(1u << draw(16))};
        // the first with a box of 17..32 too
        c.ExcludedCombinationHigh = {uint16_t(1u << draw(16)), 0};
        c.ExcludedCombinationLevels = {plainRound ? uint8_t(0) : uint8_t(draw(3)), 0};
        // the row kinds: each row in use or not, with its verdicts
        auto rows = [&](auto& verdicts, auto& inUse) {
            for (size_t r = 0; r < verdicts.size(); ++r) {
                inUse[r] = uint8_t(draw(2));
                for (auto& v : verdicts[r]) v = verdict();
            }
        };
        rows(c.ParityChangeVerdicts, c.ParityChangeRowInUse);
        rows(c.SameParityRunVerdicts, c.SameParityRunRowInUse);
        rows(c.ExactDistanceVerdicts, c.ExactDistanceRowInUse);
        rows(c.ExactRunVerdicts, c.ExactRunRowInUse);
        rows(c.CircularConvergenceVerdicts, c.CircularConvergenceRowInUse);
        for (auto* v : {&c.GapCountVerdicts, &c.GapRunVerdicts})
            for (auto& x : *v) x = verdict();
        for (auto* v : {&c.ParallelPairVerdicts, &c.ParallelRunVerdicts})
            for (auto& x : *v) x = verdict();
        for (auto& x : c.ConsecutiveRunVerdicts) x = verdict();
        for (auto& x : c.SymParVerdicts) x = verdict();
        // a Link row: symmetric pairs on Link 3, which may miss once
        c.SymmetricPairVerdicts = {0x81, 0x81, 0x80, 0x80, 0x80, 0x80};
        c.SymmetricPairLink = 3;
        c.SymmetricRunVerdicts.fill(1);
        setup.Links = Levels({{1, 3}, {2, 2}});
        auto limits = std::make_shared<LinkLimitTables>(*setup.Links.Limits);
        limits->LinkLimits[3] = {0, 1, 1, 0, 65525};
        limits->LinksInUse = {3};
        setup.Links.LinkUpperBound = 4;
        setup.Links.Limits = limits;

        TotogolExpansionJob plain = Job(boxes, setup);
        plain.Cuts = false;
        const RunResult reference = Expand(plain);
        TotogolExpansionJob fast = Job(boxes, setup);
        fast.Threads = 3;
        fast.ChunkColumns = 500;
        const RunResult r = Expand(fast);
        EXPECT_EQ(r.Counters.AcceptedColumnCount, reference.Counters.AcceptedColumnCount) << "round " << round;
        EXPECT_TRUE(r.Records == reference.Records) << "round " << round;
        accepting += reference.Counters.AcceptedColumnCount > 0 ? 1 : 0;
    }
    EXPECT_GE(accepting, 6) << "the conditions drawn refuse too much to prove anything";
}

TEST(TotogolExpansion, EightBoxesGiveOneColumnAndAStopKeepsTheCountsSoFar)
{
    RunResult one = Expand(Job({3, 7, 9, 12, 20, 21, 30, 32}));
    std::vector<uint8_t> record;
    AppendRecord(record, {3, 7, 9, 12, 20, 21, 30, 32});
    EXPECT_EQ(one.Counters.AcceptedColumnCount, 1u);
    EXPECT_EQ(one.Records, record);
    EXPECT_EQ(one.Counters.ColumnsTried, 1u);

    // A stop seen at a poll ends the loop: what was accepted is in the file and counted.
    ExpansionRunState state;
    state.ResetExpansionState();
    state.Switches = RunSwitchesForOptions(TGame::Totogol, OptionWriteColumnFile | OptionProgress, 0, false);
    state.PollHook = [](ExpansionRunState& s) {
        if (s.Counters.ProgressCells == 3)
            s.RequestStop(StopRun);
    };
    auto sink = std::make_unique<TMemorySink>();
    TMemorySink* bytes = sink.get();
    ColumnFileWriter writer(std::move(sink), ColumnRecordSizeTotogol);
    TotogolExpansionJob job = Job(Boxes(1, 20));
    job.ChunkColumns = 100;
    ExpandTotogol(job, state, TotogolOutputs{&writer, nullptr, nullptr});
    writer.CloseStoppedColumnFile(15);
    EXPECT_TRUE(state.StopRequested());
    EXPECT_GT(state.Counters.AcceptedColumnCount, 0u);
    EXPECT_LT(state.Counters.AcceptedColumnCount, uint32_t(job.ForecastColumnCount));
    EXPECT_EQ(bytes->Bytes().size(), state.Counters.AcceptedColumnCount * 6 + 6);
}

// Counted in parts on the testing threads, the analysis gets every accepted column once, in the
// file's order; when the view stops the run inside a chunk, that chunk's columns counted before the
// stop come one by one.
class PartsHooksTotogol : public RecordingPartsHooks<AcceptedColumnHooksTotogol> {
public:
    int pages = 0;
    int stopAtPage = 0;
    void CollectAnalysisTotogol(const TotogolColumn& c) override { Record({c.Numbers.begin(), c.Numbers.end()}); }
    void ShowViewPage(ExpansionRunState& s) override
    {
        if (++pages == stopAtPage)
            s.RequestStop();
    }
};

TEST(TotogolExpansion, AnalysisInPartsCountsEachAcceptedColumnOnce)
{
    TotogolConditionSetup setup;
    setup.WorkingStates[ConditionEvenOddTotogol] = 1;  // four even boxes
    setup.Compiled.EvenCountVerdicts = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    std::vector<RecordedColumn> expected;
    ForEachColumn(Boxes(1, 14), [&](const Numbers& n) {
        if (std::count_if(n.begin(), n.end(), [](uint8_t b) { return b % 2 == 0; }) == 4)
            expected.emplace_back(n.begin(), n.end());
    });
    TotogolExpansionJob job = Job(Boxes(1, 14), setup);
    job.Threads = 4;
    job.ChunkColumns = 50;
    // Pages of two columns: the 400th, which shows the 800th column, ends the run.
    for (int stopAtPage : {0, 400}) {
        SCOPED_TRACE(stopAtPage);
        ExpansionRunState state;
        state.ResetExpansionState();
        state.Switches = RunSwitchesForOptions(TGame::Totogol, OptionAnalysis | OptionView, 0, false);
        PartsHooksTotogol hooks;
        hooks.stopAtPage = stopAtPage;
        ExpandTotogol(job, state, TotogolOutputs{nullptr, nullptr, &hooks});
        const size_t accepted = state.Counters.AcceptedColumnCount;
        ASSERT_EQ(accepted, stopAtPage ? 799u : expected.size());
        EXPECT_EQ(hooks.Analysed, std::vector<RecordedColumn>(expected.begin(), expected.begin() + ptrdiff_t(accepted)));
        EXPECT_GT(hooks.PartsAdded, 0);
    }
}

// The cost of every column of 32 boxes at 1000 lire passes 2^31: it stays at the overflow mark.
TEST(TotogolExpansion, TheCostSaturatesAtTheOverflowMark)
{
    TotogolExpansionJob job = Job(Boxes(1, 32));
    job.CostPerColumn = 1000;
    job.Threads = 0;
    const RunResult r = Expand(job, OptionProgress);
    EXPECT_EQ(r.Counters.AcceptedColumnCount, 10518300u);
    EXPECT_EQ(r.Counters.AcceptedColumnsCost, CostOverflowMark);
}

}  // namespace
