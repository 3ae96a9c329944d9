// The sign games' reduction on the column buffers: the kept columns against the plain scans of the
// reference for every kind of setting (method 1 with and without the neighbours, needs, tries with
// their cycle, reversals, random swaps and annealing, coverage below 100%; method 2), the guarantee
// checked column by column, a try ended on request, and the passes run when the buffers fill.
#include <gtest/gtest.h>

#include "reduce/sign_games_reduction.h"
#include "tests/reduce/sign_test_columns.h"

namespace {

struct Case {
    const char* Name;
    TGame Game;
    int Open;  // matches in play with three signs
    uint32_t KeepPercent;
    uint16_t Errors;
    bool Refine;
    uint8_t StartNeed;
    uint32_t Tries;
    uint16_t Coverage;
    int SecondTolerance;
    bool Duplicates = false;
};

TReductionParameters ParametersOf(const Case& c)
{
    TReductionParameters p;
    p.Game = c.Game;
    p.Matches = GameFacts(c.Game).Positions;
    p.AllowedErrors = c.Errors;
    p.ScoreThreshold = p.Matches - c.Errors - 1;
    p.NeighbourThreshold = p.ScoreThreshold - 1;
    p.StartNeed = c.StartNeed;
    p.Tries = c.Tries;
    p.CoveragePercent = c.Coverage;
    p.Tolerance = p.Matches - c.SecondTolerance;
    p.RefineNeighbours = c.Refine;
    p.Method = ReductionMethodFor(c.Game, c.Errors);
    return p;
}

class ReductionAgainstScans : public ::testing::TestWithParam<Case> {};

TEST_P(ReductionAgainstScans, KeepsWhatThePlainScansKeep)
{
    const Case& c = GetParam();
    const TReductionParameters p = ParametersOf(c);
    const std::vector<SignMasks> columns = RandomAcceptedColumns(p.Matches, c.Open, c.KeepPercent, 4242, c.Duplicates);
    ASSERT_GT(columns.size(), 100u);

    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns, c.Game);
    SignGamesReduction reduction(p, 250, false);
    reduction.Reduce(buffers, state);
    ASSERT_FALSE(state.StopRequested());

    literal::SignReduction reference(LiteralSettingsOf(p, 250));
    reference.Buffer = LiteralRecords(columns);
    reference.Reduce();

    EXPECT_EQ(MasksOfRecords(WorkAreaRecords(buffers)), LiteralMasks(reference.WorkArea));
    EXPECT_EQ(state.Counters.BestReducedCount, reference.BestCount);
    EXPECT_EQ(state.Counters.BestReducedCost, reference.BestCost);
    EXPECT_EQ(reduction.Random().Seed, reference.Seed());
    if (p.Method == 1) {
        EXPECT_EQ(state.Counters.ReductionTriesDone, c.Tries);
    }
    // The buffered records come back in the order the tries left them, with the needs of the last
    // pass.
    std::vector<SignRecord> order;
    for (const literal::Record& r : reference.Buffer)
        order.push_back({{r.Masks[0], r.Masks[1], r.Masks[2]}, r.Status});
    if (p.Method == 1) {
        EXPECT_EQ(ExpandedRecords(buffers), order);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ReductionAgainstScans,
    ::testing::Values(Case{"OneTryNoNeighbours", TGame::Totocalcio, 7, 60, 1, false, 1, 1, 100, 2},
                      Case{"OneTryNeighbours", TGame::Totocalcio, 7, 60, 1, true, 1, 1, 100, 2},
                      Case{"ExactWithNeedTwo", TGame::Totocalcio, 6, 70, 0, true, 2, 9, 100, 1},
                      Case{"NeedThreeCoverage90", TGame::Totocalcio, 7, 50, 1, true, 3, 17, 90, 2},
                      Case{"TotipTenTries", TGame::Totip, 7, 55, 1, true, 1, 10, 100, 2},
                      Case{"TotipTwoErrors", TGame::Totip, 7, 60, 2, true, 2, 8, 100, 3},
                      Case{"ThreeBatchesOfTries", TGame::Totocalcio, 6, 80, 1, true, 1, 25, 100, 2},
                      Case{"SwapsAcrossBlocks", TGame::Totocalcio, 8, 60, 1, false, 2, 17, 100, 2},
                      Case{"BufferedTwice", TGame::Totocalcio, 7, 60, 1, true, 2, 9, 100, 2, true},
                      Case{"FirstFitTotocalcio", TGame::Totocalcio, 8, 50, 2, false, 1, 5, 100, 3},
                      Case{"FirstFitTotip", TGame::Totip, 7, 60, 3, true, 1, 1, 100, 4}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.Name; });

// A column buffered hundreds of times (a filtered file may hold it so) counts as often as it is there.
TEST(SignGamesReduction, ManyCopiesOfOneColumnCountEach)
{
    Case c{"", TGame::Totocalcio, 6, 70, 1, true, 2, 9, 100, 2};
    const TReductionParameters p = ParametersOf(c);
    std::vector<SignMasks> columns = RandomAcceptedColumns(13, 6, 70, 8);
    const SignMasks copied = columns[columns.size() / 2];
    for (int k = 0; k < 300; ++k)
        columns.insert(columns.begin() + long(k % columns.size()), copied);
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns);
    SignGamesReduction reduction(p, 100, false);
    reduction.Reduce(buffers, state);
    literal::SignReduction reference(LiteralSettingsOf(p, 100));
    reference.Buffer = LiteralRecords(columns);
    reference.Reduce();
    EXPECT_EQ(MasksOfRecords(WorkAreaRecords(buffers)), LiteralMasks(reference.WorkArea));
}

// Every accepted column lies within the guaranteed errors of a kept column once the coverage is 100%
// and the need is too high for near columns to make up for it. (Without errors the neighbours are
// no help: a neighbour only ever comes near its record.)
TEST(SignGamesReduction, EveryAcceptedColumnIsWithinTheErrorsOfAKeptOne)
{
    for (bool refine : {false, true})
        for (uint16_t errors : {uint16_t(0), uint16_t(1)}) {
            if (refine && errors == 0)
                continue;
            Case c{"", TGame::Totocalcio, 6, 75, errors, refine, 99, 3, 100, 2};
            const TReductionParameters p = ParametersOf(c);
            const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 6, 75, 99);
            ExpansionRunState state;
            ColumnBuffers buffers(state);
            FillBuffers(buffers, columns);
            SignGamesReduction reduction(p, 100, false);
            reduction.Reduce(buffers, state);
            const std::vector<SignMasks> kept = MasksOfRecords(WorkAreaRecords(buffers));
            ASSERT_FALSE(kept.empty());
            EXPECT_LE(kept.size(), columns.size());
            for (const SignMasks& a : columns) {
                int nearest = 99;
                for (const SignMasks& k : kept)
                    nearest = std::min(nearest, Differences(a, k, 13));
                ASSERT_LE(nearest, errors) << "refine " << refine;
            }
        }
}

// Method 2 keeps the first column and then each one no kept column reaches within the second
// tolerance less one difference.
TEST(SignGamesReduction, FirstFitKeepsExactlyTheUncoveredColumns)
{
    Case c{"", TGame::Totocalcio, 7, 40, 2, false, 1, 1, 100, 3};
    const TReductionParameters p = ParametersOf(c);
    ASSERT_EQ(p.Method, 2);
    const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 7, 40, 7);
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns);
    SignGamesReduction reduction(p, 100, false);
    reduction.Reduce(buffers, state);
    std::vector<SignMasks> expected;
    for (const SignMasks& a : columns) {
        bool covered = false;
        for (const SignMasks& k : expected)
            covered = covered || Differences(a, k, 13) <= 2;
        if (expected.empty() || !covered)
            expected.push_back(a);
    }
    EXPECT_EQ(MasksOfRecords(WorkAreaRecords(buffers)), expected);
    EXPECT_EQ(state.Counters.BestReducedCost, expected.size() * 100);
}

// A single try stores as it goes and draws no random number.
TEST(SignGamesReduction, OneTryDrawsNothing)
{
    Case c{"", TGame::Totocalcio, 6, 80, 1, true, 2, 1, 100, 2};
    const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 6, 80, 5);
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns);
    SignGamesReduction reduction(ParametersOf(c), 100, false);
    reduction.Reduce(buffers, state);
    EXPECT_EQ(reduction.Random().Seed, 0u);
    EXPECT_EQ(state.Counters.ReductionTriesDone, 1u);
    EXPECT_EQ(WorkAreaRecords(buffers).size(), state.Counters.BestReducedCount);
}

// Alt-F1 during a try ends that try only; it is never taken as the best one, and the first try
// always runs whole.
TEST(SignGamesReduction, ATryEndedOnRequestIsNotTheBest)
{
    Case c{"", TGame::Totocalcio, 7, 60, 1, true, 1, 2, 100, 2};
    const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 7, 60, 11);
    ExpansionRunState oneTryState;
    ColumnBuffers oneTryBuffers(oneTryState);
    FillBuffers(oneTryBuffers, columns);
    Case single = c;
    single.Tries = 1;
    SignGamesReduction oneTry(ParametersOf(single), 100, false);
    oneTry.Reduce(oneTryBuffers, oneTryState);

    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns);
    SignGamesReduction reduction(ParametersOf(c), 100, false);
    state.RequestStop(StopReductionTry);  // pressed before the first try: it is dropped
    reduction.BetterResult = [](ExpansionRunState& s) { s.RequestStop(StopReductionTry); };
    reduction.Reduce(buffers, state);
    EXPECT_FALSE(state.StopRequested());
    EXPECT_EQ(state.StopRequest.load(), StopNone);
    EXPECT_EQ(state.Counters.ReductionTriesDone, 2u);
    EXPECT_EQ(state.Counters.BestReducedCount, oneTryState.Counters.BestReducedCount);
    EXPECT_EQ(MasksOfRecords(WorkAreaRecords(buffers)), MasksOfRecords(WorkAreaRecords(oneTryBuffers)));
}

// A stop during the tries ends the reduction after the try it came in.
TEST(SignGamesReduction, AStopEndsTheTries)
{
    Case c{"", TGame::Totocalcio, 7, 60, 1, true, 1, 50, 100, 2};
    const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 7, 60, 12);
    ExpansionRunState state;
    ColumnBuffers buffers(state);
    FillBuffers(buffers, columns);
    SignGamesReduction reduction(ParametersOf(c), 100, false);
    reduction.BetterResult = [](ExpansionRunState& s) { s.RequestStop(StopRun); };
    reduction.Reduce(buffers, state);
    EXPECT_TRUE(state.StopRequested());
    EXPECT_EQ(state.Counters.ReductionTriesDone, 1u);
}

// The buffers fill twice: two intermediate passes store what they keep batch by batch, and the
// driver after the loop makes one try over the last batch, adding to the counts.
TEST(SignGamesReduction, IntermediatePassesAsTheScansMakeThem)
{
    for (uint16_t errors : {uint16_t(1), uint16_t(2)}) {
        Case c{"", TGame::Totocalcio, 9, 40, errors, true, 2, 9, 100, 3};
        const TReductionParameters p = ParametersOf(c);
        const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 9, 40, 21);
        ASSERT_GT(columns.size(), 6000u);
        ExpansionRunState state;
        ColumnBuffers buffers(state);
        ColumnBufferLimits limits;
        limits.ExpansionBlockLimit = 1;
        buffers.SetLimits(limits);
        SignGamesReduction reduction(p, 100, false);
        std::vector<SignMasks> kept;
        int passes = 0;
        buffers.IntermediatePass = [&](ColumnBuffers& b) {
            ++passes;
            ASSERT_EQ(b.StoredColumnCount, 3000u);
            ASSERT_TRUE(reduction.IntermediatePass(b, state));
            if (p.Method == 1) {
                for (const SignMasks& m : MasksOfRecords(WorkAreaRecords(b)))
                    kept.push_back(m);
                b.FreeReductionWorkBlocks();
            }
            b.FreeColumnBuffers();
            b.InitColumnBuffers(TGame::Totocalcio);
        };
        FillBuffers(buffers, columns);
        EXPECT_EQ(passes, int(columns.size() / 3000));
        EXPECT_TRUE(reduction.IntermediatePassDone());
        reduction.Reduce(buffers, state);
        for (const SignMasks& m : MasksOfRecords(WorkAreaRecords(buffers)))
            kept.push_back(m);

        uint32_t count = 0;
        const std::vector<SignMasks> expected = LiteralKeptInBatches(LiteralSettingsOf(p, 100), columns, 3000, &count);
        EXPECT_EQ(kept, expected) << "errors " << errors;
        EXPECT_EQ(state.Counters.BestReducedCount, count);
        EXPECT_EQ(state.Counters.BestReducedCount, kept.size());
        EXPECT_EQ(state.Counters.ReductionTriesDone, p.Method == 1 ? 1u : 0u);
    }
}

}  // namespace
