// The Lindoret estimate of the Totogol percentages: the weight of the contest number, the 800 points
// shared by the matches' values as the test works them out, the ranks with their ties, the last
// match taking what rounding leaves, and a week of zeros that gives no estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "systems/lindoret_estimate.h"

namespace {

TEST(LindoretEstimate, TheContestNumberWeighsFromOneToFiftyElseTwentyFive)
{
    struct Case {
        const char* number;
        double weight;
    } cases[] = {{"1", 1}, {"50", 50}, {"07", 7}, {"00", 25}, {"51", 25}, {"x", 25}, {"", 25}};
    for (const Case& c : cases)
        EXPECT_EQ(LindoretWeight(c.number), c.weight) << c.number;
}

TEST(LindoretEstimate, TheMatchesShareEightHundredPointsByTheirValues)
{
    TLindoretValues values{};
    for (size_t i = 0; i < 32; ++i)
        values[i] = {double(i % 7), double((i * 3) % 5), double(i % 4), double((i + 2) % 6)};
    // Matches 5 and 12 hold the same values: the lower one ranks first.
    values[12] = values[5] = {9, 9, 9, 9};
    const std::optional<LindoretEstimate> e = EstimateLindoretShares(values, 7);
    ASSERT_TRUE(e);
    std::array<double, 32> own{};
    double sum = 0;
    for (size_t i = 0; i < 32; ++i) {
        const auto& v = values[i];
        own[i] = v[0] + v[3] + 1.01 * (v[1] + v[2]);
        sum += own[i];
    }
    int rounded = 0;
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_NEAR(e->Share[i], own[i] / sum * 800, 1e-9) << i;
        if (i < 31) {
            EXPECT_EQ(e->Technical[i], int(std::lround(own[i] / sum * 800))) << i;
            rounded += e->Technical[i];
        }
    }
    EXPECT_EQ(e->Technical[31], 800 - rounded);
    // The weight scales every value alike: the shares do not move.
    const std::optional<LindoretEstimate> heavier = EstimateLindoretShares(values, 50);
    ASSERT_TRUE(heavier);
    EXPECT_EQ(heavier->Technical, e->Technical);
    // Ranks 1..32 once each, larger shares first, equal ones by match number.
    std::array<int, 32> ranks = e->Rank;
    std::sort(ranks.begin(), ranks.end());
    for (int r = 0; r < 32; ++r)
        EXPECT_EQ(ranks[size_t(r)], r + 1);
    EXPECT_EQ(e->Rank[5], 1);
    EXPECT_EQ(e->Rank[12], 2);
    for (size_t i = 0; i < 32; ++i)
        for (size_t j = 0; j < 32; ++j)
            if (e->Share[i] > e->Share[j]) {
                EXPECT_LT(e->Rank[i], e->Rank[j]) << i << " " << j;
            }
}

TEST(LindoretEstimate, AWeekOfZerosGivesNoEstimateAndTextsKeepTwoCharacters)
{
    EXPECT_FALSE(EstimateLindoretShares(TLindoretValues{}, 25));
    EXPECT_EQ(LindoretPercentText(7), "7");
    EXPECT_EQ(LindoretPercentText(42), "42");
    EXPECT_EQ(LindoretPercentText(123), "12");
    EXPECT_EQ(LindoretPercentText(-3), "-3");
}

}  // namespace
