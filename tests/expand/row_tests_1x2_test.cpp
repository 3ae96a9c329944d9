// The part pre-filter of the consecutiveness and interruptions: on conditions drawn at random it
// removes only parts with which every column fails the full test, and it does remove some.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/game_tables.h"
#include "editors/row_conditions_1x2_editor.h"
#include "expand/expansion_state.h"
#include "expand/row_tests_1x2.h"
#include "expand/sign_games_expansion.h"
#include "tests/support/part_columns.h"

namespace {

// Packs the three 8-bit masks into the low 24 bits, so two entries share a key only when all three
// masks are equal: masks 1, 2, 4 give 0x040201.
uint32_t Key(const PartColumnEntry& e)
{
    return uint32_t(e.Masks[0]) | uint32_t(e.Masks[1]) << 8 | uint32_t(e.Masks[2]) << 16;
}

// A row of random allowed values 0..last (now and then with a letter), empty a third of the time.
std::vector<TConditionRow1X2> RandomRows(std::mt19937& draw, int count, int last)
{
    // All rows exist from the start, so a row skipped below keeps its place as an empty one.
    std::vector<TConditionRow1X2> rows(static_cast<size_t>(count));
    for (TConditionRow1X2& row : rows) {
        if (draw() % 3 == 0)
            continue;
        const int from = int(draw() % unsigned(last + 1));
        // A run covers at most five values and is cut at last: with last 11, from 9 can reach only
        // 11, which the loop writes as "9AB".
        const int to = std::min(last, from + int(draw() % 5));
        for (int v = from; v <= to; ++v) {
            row.Allowed += char(v <= 9 ? '0' + v : 'A' + v - 10);
            // Levels grows together with Allowed, so each value has its level character at the
            // same index.
            row.Levels += draw() % 8 == 0 ? 'A' : ' ';
        }
        if (draw() % 10 == 0)
            row.Link = "3";
    }
    return rows;
}

struct PartFilterTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        RegisterRowConditions1X2Editors();
    }
    void TearDown() override { FreeGameTables(); }
};

TEST_F(PartFilterTest, RemovesOnlyPartsThatNoColumnCanSave)
{
    // A fixed seed repeats the same rows on every run, so the round named in a failure can be
    // reproduced.
    std::mt19937 draw(4127);
    size_t removedParts = 0;
    for (TGame game : {TGame::Totocalcio, TGame::Totip}) {
        const int n = GameFacts(game).Positions;
        EnsurePatternTables(n);
        for (int round = 0; round < 10; ++round) {
            const bool interruptions = round % 2 == 1;
            const TConditionKind kind = interruptions ? TConditionKind::Interruptions1X2 : TConditionKind::Consecutiveness1X2;
            const int number = interruptions ? ConditionInterruptions1X2 : ConditionConsecutiveness1X2;
            const TRowConditionInfo1X2& info = RowConditionInfo1X2(kind);
            const RowConditionPrepareResult compiled =
                CompileRowCondition1X2(info, RandomRows(draw, info.RowCount, info.LastValue(n)), n, nullptr);
            info.Store(compiled.Compiled);
            std::array<uint16_t, ConditionNumberLimit1X2> states{};
            // Only this condition gets a state, so a removed part is put down to it alone and its
            // single test is enough to judge the removal.
            states[size_t(number)] = compiled.State;

            SignGamesExpansionJob job;
            job.Conditions = MakeSignConditionSetup(game, states, 0);
            job.FirstPartColumns = AllPartColumns(8);
            job.SecondPartColumns = AllPartColumns(n - 8);
            // Copied before the pre-filter shrinks the job's lists in place; the removed parts can
            // only be found by comparing with these.
            const std::vector<PartColumnEntry> first = job.FirstPartColumns, second = job.SecondPartColumns;
            PrefilterPartColumns1X2(job, ExpansionState());

            std::set<uint32_t> keptFirst, keptSecond;
            for (const PartColumnEntry& e : job.FirstPartColumns)
                keptFirst.insert(Key(e));
            for (const PartColumnEntry& e : job.SecondPartColumns)
                keptSecond.insert(Key(e));
            ColumnTestContext ctx;
            ctx.CurrentGame = game;
            ctx.PositionCount = n;
            const ColumnTest1X2 test = job.Conditions.Tests[size_t(number)];
            // The context is shared by all pairs, so the counters are reset before each test to
            // keep one column's Link and level counts out of the next verdict.
            auto fails = [&](const PartColumnEntry& a, const PartColumnEntry& b) {
                ctx.TestColumn = CombineParts(a, b);
                ctx.Links.ResetRecoveryLevelCounters();
                ctx.Links.ResetLinkCounters();
                return !test(ctx);
            };
            // Kept parts are not checked, since the filter may keep a part that no column saves. A
            // removed one must fail with the whole unfiltered second list, not just with what was
            // kept of it.
            for (const PartColumnEntry& a : first)
                if (!keptFirst.count(Key(a))) {
                    ++removedParts;
                    for (const PartColumnEntry& b : second)
                        ASSERT_TRUE(fails(a, b)) << "round " << round;
                }
            for (const PartColumnEntry& b : second)
                if (!keptSecond.count(Key(b))) {
                    ++removedParts;
                    for (const PartColumnEntry& a : first)
                        ASSERT_TRUE(fails(a, b)) << "round " << round;
                }
        }
    }
    // Summed over both lists, both games and all rounds. A filter that removed nothing would never
    // reach the assertions above, and only this line would fail.
    EXPECT_GT(removedParts, 1000u);
}

}  // namespace
