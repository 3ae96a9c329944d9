// Enalotto's coverage passes: the best of several tries is never larger than the first, and the
// guarantee holds with each starting need.
#include "reduce/enalotto_coverage_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/number_combinations.h"

namespace {

// Each set of six the enumeration hands over is copied into the fixed-size record that Reduce
// takes. Six out of eleven numbers make 462 combinations, six out of seven make 7.
std::vector<EnalottoCombination> Combinations(const std::vector<int>& numbers)
{
    std::vector<EnalottoCombination> all;
    EnumerateCombinationRecords(numbers, 6, [&](const TestNumbers& x) {
        EnalottoCombination c{};
        std::copy(x.begin(), x.end(), c.begin());
        all.push_back(c);
        return false;
    });
    return all;
}

// Every combination is covered as the passes count it: a share above the threshold ends its need, a
// share equal to it lowers it by one.
bool Covers(const std::vector<EnalottoCombination>& kept, const std::vector<EnalottoCombination>& all,
            const EnalottoReductionParameters& p)
{
    // The need starts afresh for each combination and every kept one may lower it, so one
    // combination left with a positive need fails the whole cover.
    for (const EnalottoCombination& x : all) {
        int need = p.StartNeed;
        for (const EnalottoCombination& k : kept) {
            const auto common = std::count_if(x.begin(), x.end(), [&](uint8_t v) {
                return std::find(k.begin(), k.end(), v) != k.end();
            });
            // A share above the threshold subtracts the need from itself, which gives 0. With a
            // need of 2, two equal shares give 1 and then 0. A third gives -1, which a larger
            // share brings back to 0, so a need once met never turns positive again.
            need -= common > p.ScoreThreshold() ? need : common == p.ScoreThreshold() ? 1 : 0;
        }
        if (need > 0)
            return false;
    }
    return true;
}

TEST(EnalottoCoverageReduction, TriesKeepTheSmallestCover)
{
    const std::vector<int> numbers = {3, 8, 15, 22, 31, 40, 47, 58, 66, 71, 80};
    const std::vector<EnalottoCombination> all = Combinations(numbers);
    for (int errors : {1, 2})
        for (uint8_t need : {uint8_t(1), uint8_t(2)})
            for (bool neighbours : {false, true}) {
                SCOPED_TRACE(std::to_string(errors) + " errors, need " + std::to_string(need) +
                             (neighbours ? ", neighbours" : ""));
                EnalottoReductionParameters p;
                p.AllowedErrors = errors;
                p.StartNeed = need;
                p.RefineNeighbours = neighbours;
                std::vector<uint8_t> forecast(numbers.begin(), numbers.end());
                ExpansionRunState one, many;
                // The first reduction runs before p.Tries is raised, with a run state of its own,
                // so its result and counters stay apart from those of the 24 tries.
                EnalottoCoverageReduction first(p, forecast, 1000);
                ASSERT_TRUE(first.Reduce(all, one));
                p.Tries = 24;
                EnalottoCoverageReduction tries(p, forecast, 1000);
                ASSERT_TRUE(tries.Reduce(all, many));
                // Covers reads only the starting need and the threshold, so the changed number of
                // tries does not matter to either check.
                EXPECT_TRUE(Covers(first.Kept(), all, p));
                EXPECT_TRUE(Covers(tries.Kept(), all, p));
                EXPECT_LE(tries.Kept().size(), first.Kept().size());
                EXPECT_EQ(many.Counters.BestReducedCount, tries.Kept().size());
                // The cost is the 1000 given to the constructor times the columns kept.
                EXPECT_EQ(many.Counters.BestReducedCost, 1000 * tries.Kept().size());
                EXPECT_EQ(many.Counters.ReductionTriesDone, 24u);
            }
}

TEST(EnalottoCoverageReduction, AStopEndsTheTries)
{
    EnalottoReductionParameters p;
    p.Tries = 1000;
    ExpansionRunState state;
    // The stop is asked for before Reduce starts: the call fails and not one of the 1000 tries is
    // counted.
    state.RequestStop(StopRun);
    EnalottoCoverageReduction r(p, {1, 2, 3, 4, 5, 6, 7}, 1000);
    EXPECT_FALSE(r.Reduce(Combinations({1, 2, 3, 4, 5, 6, 7}), state));
    EXPECT_EQ(state.Counters.ReductionTriesDone, 0u);
}

}  // namespace
