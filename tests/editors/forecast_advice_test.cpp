// The forecast advice: the values chosen from the counts and written in ascending order, the trials
// drawn from seed 1 as the run time's generator gives them (held against a loop of the test's own),
// a forecast that fixes every row, the points of the sign advice, and a row that no draw can give.
#include <gtest/gtest.h>

#include <bit>

#include "core/game_tables.h"
#include "core/sign_tables.h"
#include "editors/forecast_advice.h"

namespace {

class ForecastAdvice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BuildGameTables()); }
};

TEST_F(ForecastAdvice, ValuesByFrequencyUntilTheThresholdInAscendingText)
{
    struct Case {
        std::vector<std::pair<int, uint32_t>> counts;  // value, count
        int highest;
        int coverage;
        const char* text;
    };
    const Case cases[] = {
        // 12, 3 and 10 are needed to pass 50 %: the text is ascending whatever the frequencies
        {{{12, 2000}, {3, 1500}, {10, 1000}, {5, 500}}, 13, 80, "3AC"},
        // equal counts: the smaller value first; 2500 is not above the threshold, so one more
        {{{4, 2500}, {2, 2500}}, 13, 50, "24"},
        {{{4, 2500}, {2, 2500}}, 13, 49, "2"},
        // 100 %: every value that occurred, none that did not
        {{{0, 1}, {7, 4998}, {13, 1}}, 13, 100, "07D"},
        // a value above the highest offered is never chosen
        {{{20, 4000}, {1, 1000}}, 13, 90, "1"},
    };
    for (const Case& c : cases) {
        std::array<uint32_t, AdviceValueCount> counts{};
        for (auto [value, count] : c.counts) counts[size_t(value)] = count;
        EXPECT_EQ(ChooseAdviceValues(counts, c.highest, AdviceThreshold(c.coverage)), c.text) << c.coverage;
    }
    EXPECT_EQ(AdviceThreshold(1), 50);
    EXPECT_EQ(AdviceThreshold(33), 1650);
    EXPECT_EQ(AdviceThreshold(100), 5000);
}

TAdviceInputs Week(int rows)
{
    TAdviceInputs in;
    in.Rows = rows;
    for (int r = 0; r < rows; ++r) {
        in.RowSigns[size_t(r)] = r % 3 == 0 ? 7 : r % 3 == 1 ? 3 : 6;  // 1X2, 1X, X2
        in.Percent[size_t(r)] = {uint8_t(30 + 3 * r), uint8_t(20 + r), uint8_t(50 - 4 * r)};
    }
    return in;
}

// The trials as the advice words them: seed 1, seed := seed x 134775813 + 1, a draw of 100 is
// (seed x 100) div 2^32; u := draw + 1 is sign 1 up to t1, sign 2 above 100 - t2, else X; a sign the
// row does not allow is drawn again.
std::array<uint32_t, AdviceValueCount> TrialsInWords(const TAdviceInputs& in, int (*value)(const SignMasks&))
{
    std::array<uint32_t, AdviceValueCount> counts{};
    uint32_t seed = 1;
    for (int t = 0; t < 5000; ++t) {
        SignMasks m{};
        for (int r = 0; r < in.Rows; ++r) {
            for (;;) {
                seed = seed * 134775813u + 1u;
                const int u = int((uint64_t(seed) * 100) >> 32) + 1;
                const auto& p = in.Percent[size_t(r)];
                const int sign = u <= p[0] ? 0 : u > 100 - p[2] ? 2 : 1;
                if (in.RowSigns[size_t(r)] & (1 << sign)) {
                    m[size_t(sign)] |= uint16_t(1u << r);
                    break;
                }
            }
        }
        ++counts[size_t(value(m))];
    }
    return counts;
}

TEST_F(ForecastAdvice, TrialsFromSeedOneAsWorded)
{
    for (int rows : {13, 12}) {
        const TAdviceInputs in = Week(rows);
        const auto ones = ForecastAdviceCounts(1801, in);
        ASSERT_TRUE(ones);
        EXPECT_EQ(*ones, TrialsInWords(in, [](const SignMasks& m) { return std::popcount(unsigned(m[0])); }));
        const auto draws = ForecastAdviceCounts(1802, in);
        ASSERT_TRUE(draws);
        EXPECT_EQ(*draws, TrialsInWords(in, [](const SignMasks& m) { return std::popcount(unsigned(m[1])); }));
        // the same forecast gives the same advice
        EXPECT_EQ(ForecastAdviceCounts(1801, in), ones);
    }
}

TEST_F(ForecastAdvice, AForecastOfSingleSignsGivesItsOwnValue)
{
    TAdviceInputs in = Week(13);
    // 1 1 1 X X 2 2 2 2 1 X 2 1: four 1s, three Xs, six 2s; runs of 1 of length 3 and 1
    const char* signs = "111XX22221X21";
    for (int r = 0; r < 13; ++r) in.RowSigns[size_t(r)] = signs[r] == '1' ? 1 : signs[r] == 'X' ? 2 : 4;
    for (int r = 0; r < 13; ++r) in.Percent[size_t(r)] = {34, 33, 33};
    struct Case {
        uint16_t helpCtx;
        const char* text;
    };
    for (const Case& c : {Case{1801, "5"}, Case{1802, "3"}, Case{1803, "5"}, Case{1820, "3"}, Case{1822, "4"}}) {
        const auto counts = ForecastAdviceCounts(c.helpCtx, in);
        ASSERT_TRUE(counts);
        EXPECT_EQ(ChooseAdviceValues(*counts, 13, AdviceThreshold(100)), c.text) << c.helpCtx;
    }
    // the rows of a filter column whose sign is in the row's set
    for (int r = 0; r < 13; ++r) in.RowCodes[size_t(r)] = r < 6 ? 3 : 0;  // "1X" on rows 1-6
    const auto inCodes = ForecastAdviceCounts(1894, in);
    ASSERT_TRUE(inCodes);
    EXPECT_EQ(ChooseAdviceValues(*inCodes, 13, AdviceThreshold(50)), "5");
}

TEST_F(ForecastAdvice, SignAdviceCountsThePointsOfTheLetters)
{
    TAdviceInputs in = Week(13);
    const char* signs = "111XX22221X21";
    for (int r = 0; r < 13; ++r) in.RowSigns[size_t(r)] = signs[r] == '1' ? 1 : signs[r] == 'X' ? 2 : 4;
    // "C" on every row: 2 for a 1, 1 for an X, 0 for a 2 = 5 x 2 + 3 = 13; "P" 2, 1, 2 = 23
    TAdviceRowLetters letters{};
    letters.fill(1);
    auto counts = SignAdviceCounts(in, letters);
    ASSERT_TRUE(counts);
    EXPECT_EQ((*counts)[13], 5000u);
    EXPECT_EQ(ChooseAdviceValues(*counts, 26, AdviceThreshold(100)), "D");
    letters.fill(3);
    counts = SignAdviceCounts(in, letters);
    ASSERT_TRUE(counts);
    EXPECT_EQ(ChooseAdviceValues(*counts, 26, AdviceThreshold(10)), "N");
    // rows without a letter score nothing
    letters.fill(0);
    letters[0] = 4;  // "F" on a 1: 0
    letters[5] = 2;  // "X" on a 2: 1
    counts = SignAdviceCounts(in, letters);
    ASSERT_TRUE(counts);
    EXPECT_EQ((*counts)[1], 5000u);
}

TEST_F(ForecastAdvice, ARowThatNoDrawCanGiveEndsWithoutAdvice)
{
    TAdviceInputs in = Week(13);
    in.RowSigns[4] = 1;                 // only sign 1 ...
    in.Percent[4] = {0, 60, 40};        // ... which the percentages never give
    EXPECT_FALSE(ForecastAdviceCounts(1801, in));
    EXPECT_FALSE(SignAdviceCounts(in, TAdviceRowLetters{}));
    in.RowSigns[4] = 0;                 // no sign allowed at all
    in.Percent[4] = {30, 30, 40};
    EXPECT_FALSE(ForecastAdviceCounts(1801, in));
}

}  // namespace
