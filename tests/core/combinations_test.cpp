// Combination counts and the Enalotto two-group slip price.
#include "core/combinations.h"

#include <gtest/gtest.h>

TEST(CountCombinations, Values)
{
    struct Case {
        int n, k;
        int32_t value;
    };
    for (const Case& c : {Case{90, 6, 622614630}, Case{90, 5, 43949268}, Case{20, 6, 38760},
                          Case{32, 8, 10518300}, Case{10, 0, 1}, Case{7, 7, 1}, Case{1, 1, 1},
                          Case{0, 0, 1}, Case{5, 7, 0}, Case{0, 1, 0}, Case{33, 16, 1166803110},
                          Case{34, 17, CombinationLimit}, Case{90, 10, CombinationLimit},
                          Case{255, 127, CombinationLimit}, Case{255, 254, 255}}) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.k);
        EXPECT_EQ(CountCombinations(c.n, c.k), c.value);
    }
}

TEST(EnalottoSystemCost, ColumnsOfBothGroupsTimesTheCost)
{
    EXPECT_EQ(EnalottoSystemCost(10, 10, 3, 1), 14400);
    EXPECT_EQ(EnalottoSystemCost(10, 10, 3, 800), 14400 * 800);
    EXPECT_EQ(EnalottoSystemCost(6, 5, 1, 1000), 6 * 1 * 1000);
    // The largest slip still allowed, at the highest cost, needs more than 31 bits.
    EXPECT_EQ(EnalottoSystemCost(10, 153, 5, 65535), int64_t(153 * 252) * 65535);
    EXPECT_EQ(EnalottoSystemCost(5, 19, 2, 1), 38760);  // C(19, 4) x C(5, 2): just at the limit
}

TEST(EnalottoSystemCost, RefusedSlipsCostNothing)
{
    struct Case {
        int first, second, taken;
    };
    for (const Case& c : {Case{20, 20, 3},  // 1,299,600 columns exceed the limit
                          Case{10, 10, 0}, Case{10, 10, 6}, Case{3, 3, 3}, Case{2, 10, 3},
                          Case{10, 2, 3}, Case{11, 84, 5},  // 38,808 columns, the least above
                          Case{90, 90, 3},                   // products past 32 bits
                          Case{255, 255, 1}}) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << c.taken);
        EXPECT_EQ(EnalottoSystemCost(c.first, c.second, c.taken, 1000), 0);
    }
}
