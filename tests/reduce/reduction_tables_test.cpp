// What the reduction reads and counts besides its passes: the column numbers and the columns within
// reach of one, the parameters from the settings texts and the method they call for, the coverage
// limit, and the guaranteed-win tables with their "or more" cells.
#include <gtest/gtest.h>

#include <set>

#include "reduce/guaranteed_wins.h"
#include "reduce/reduction_parameters.h"
#include "reduce/sign_column_codes.h"
#include "reduce/sign_column_set.h"
#include "tests/reduce/sign_test_columns.h"

namespace {

TEST(SignColumnCodes, NumbersAndTheColumnsWithinReach)
{
    // Match 1 is the lowest digit: 1 X 2 1 ... reads 0 + 1*3 + 2*9.
    std::vector<int> signs(13, 0);
    signs[1] = 1;
    signs[2] = 2;
    EXPECT_EQ(SignColumnCode(ColumnOf(signs), 13), 21);
    EXPECT_EQ(SignColumnMasks(21, 13), ColumnOf(signs));
    EXPECT_EQ(SignColumnCode({0x1FFF, 0x0001, 0}, 13), -1);  // a double
    EXPECT_EQ(SignColumnCode({0x0FFE, 0, 0}, 13), -1);       // match 1 without a sign
    EXPECT_EQ(SignColumnCode({0x1FFF, 0, 0}, 12), -1);       // a sign past the last match

    for (int matches : {12, 13})
        for (int radius : {0, 1, 2, 3, 4, 5}) {
            std::vector<int> pattern{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
            pattern.resize(size_t(matches));
            const uint32_t centre = uint32_t(SignColumnCode(ColumnOf(pattern), matches));
            std::set<uint32_t> seen;
            const SignSteps steps(centre, matches);
            ForEachSignColumnWithin(steps, centre, radius, [&](uint32_t c, int d, SignPath path) {
                EXPECT_TRUE(seen.insert(c).second);
                EXPECT_EQ(d, Differences(SignColumnMasks(c, matches), SignColumnMasks(centre, matches), matches));
                EXPECT_LE(d, radius);
                // The matches where it differs, ascending, with its signs there.
                const SignMasks m = SignColumnMasks(c, matches);
                for (int k = 0; k < d; ++k) {
                    const int step = SignPathStep(path, d, k);
                    const int at = step / 2;
                    EXPECT_TRUE(k == 0 || at > SignPathStep(path, d, k - 1) / 2);
                    EXPECT_TRUE(m[steps.Sign[size_t(step)]] & (1u << at));
                    EXPECT_FALSE(SignColumnMasks(centre, matches)[steps.Sign[size_t(step)]] & (1u << at));
                }
            });
            EXPECT_EQ(seen.size(), SignBallSize(matches, radius));
        }
    EXPECT_EQ(SignBallSize(13, 2), 339u);
    EXPECT_EQ(SignBallSize(13, 13), 1594323u);

    // Every number of both games goes to its masks and back.
    for (int matches : {12, 13})
        for (uint32_t code = 0; code < SignCodeSpace(matches); ++code)
            ASSERT_EQ(SignColumnCode(SignColumnMasks(code, matches), matches), int32_t(code)) << matches;
}

// The neighbourhoods of two columns taken a word at a time hold exactly the columns within reach of
// one of them, also where the first three matches and the rest both differ.
TEST(SignColumnSet, HoldsTheColumnsWithinReachOfThoseAdded)
{
    for (int matches : {12, 13})
        for (int radius : {-1, 1, 2, 5}) {
            std::vector<int> a{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
            std::vector<int> b{2, 2, 1, 1, 0, 0, 2, 2, 1, 1, 0, 0, 2};
            a.resize(size_t(matches));
            b.resize(size_t(matches));
            const SignMasks first = ColumnOf(a);
            const SignMasks second = ColumnOf(b);
            SignColumnSet set;
            set.Clear(matches);
            set.AddWithin(uint32_t(SignColumnCode(first, matches)), radius);
            set.AddWithin(uint32_t(SignColumnCode(second, matches)), radius);
            uint32_t held = 0;
            for (uint32_t code = 0; code < SignCodeSpace(matches); ++code) {
                const SignMasks m = SignColumnMasks(code, matches);
                const bool near = std::min(Differences(m, first, matches), Differences(m, second, matches)) <= radius;
                ASSERT_EQ(set.Contains(code), near) << matches << " matches, radius " << radius << ", column " << code;
                held += near;
            }
            EXPECT_EQ(held == 0, radius < 0);
        }
}

TEST(ReductionParameters, FromTheSettingsTexts)
{
    struct Row {
        TGame Game;
        uint16_t Errors;
        const char *Need, *Tries, *Coverage, *Tolerance;
        uint16_t Refine;
        uint16_t Method;
        int Threshold;
        uint8_t StartNeed;
        uint32_t TriesRead;
        uint16_t CoverageRead;
        int ToleranceRead;
    };
    const Row rows[] = {
        // Empty fields: need 1, one try, all columns covered, the tolerance of the errors.
        {TGame::Totocalcio, 1, "", "", "", "", 0, 1, 11, 1, 1, 100, 11},
        {TGame::Totip, 1, "", "", "", "", 0, 1, 10, 1, 1, 100, 10},
        {TGame::Totocalcio, 0, "3", "250", "95", "1", 1, 1, 12, 3, 250, 95, 12},
        // A typed 0 as need or tries counts as 1; the coverage stops at 255; text after a blank is cut.
        {TGame::Totocalcio, 1, "0", "0", "300", "2", 0x0100, 1, 11, 1, 1, 255, 11},
        {TGame::Totocalcio, 1, "2 x", "40 tentativi", "80", "3", 1, 1, 11, 2, 40, 80, 10},
        {TGame::Totocalcio, 2, "", "", "", "", 0, 2, 10, 1, 1, 100, 10},
        {TGame::Totip, 2, "", "", "", "", 0, 1, 9, 1, 1, 100, 9},
        {TGame::Totip, 3, "", "", "", "4", 0, 2, 8, 1, 1, 100, 8},
    };
    for (const Row& r : rows) {
        TReductionSettingsRecord s;
        s.AllowedErrors = r.Errors;
        s.NeighbourRefinement = r.Refine;
        s.StartNeed.Set(r.Need);
        s.Tries.Set(r.Tries);
        s.Coverage.Set(r.Coverage);
        s.SecondTolerance.Set(r.Tolerance);
        const TReductionParameters p = ReductionParametersFor(r.Game, s);
        SCOPED_TRACE(testing::Message() << "game " << r.Game << " errors " << r.Errors << " need '" << r.Need << "'");
        EXPECT_EQ(p.Method, r.Method);
        EXPECT_EQ(p.ScoreThreshold, r.Threshold);
        EXPECT_EQ(p.NeighbourThreshold, r.Threshold - 1);
        EXPECT_EQ(p.StartNeed, r.StartNeed);
        EXPECT_EQ(p.Tries, r.TriesRead);
        EXPECT_EQ(p.CoveragePercent, r.CoverageRead);
        EXPECT_EQ(p.Tolerance, r.ToleranceRead);
        EXPECT_EQ(p.RefineNeighbours, (r.Refine & 0xFF) != 0);
    }
    EXPECT_EQ(CoverageLimit(100, 1296), 1296u);
    EXPECT_EQ(CoverageLimit(50, 3), 2u);  // 1.5 rounds up
    EXPECT_EQ(CoverageLimit(33, 3), 1u);  // 0.99
    EXPECT_EQ(CoverageLimit(0, 3), 0u);
}

TEST(GuaranteedWins, EachAcceptedColumnInTheCellOfItsCounts)
{
    const std::vector<int> ones(13, 0);
    std::vector<int> near = ones, far = ones;
    near[0] = 1;
    far[0] = 1;
    far[1] = 1;
    const SignMasks a = ColumnOf(ones), b = ColumnOf(near), c = ColumnOf(far);
    TGuaranteedWins wins;
    // Kept: a and b. Against a: one 13 (a), one 12 (b). Against b: one 13, one 12. Against c: 0 and 1.
    CountGuaranteedWins1X2(TGame::Totocalcio, {a, b, c}, {a, b}, wins);
    EXPECT_EQ(wins.Totocalcio[1][1], 2u);
    EXPECT_EQ(wins.Totocalcio[0][1], 1u);

    // 25 copies of one kept column: the 13s land in the cell of 20 or more.
    wins.Clear();
    CountGuaranteedWins1X2(TGame::Totocalcio, {a}, std::vector<SignMasks>(25, a), wins);
    EXPECT_EQ(wins.Totocalcio[20][0], 1u);
    wins.Clear();
    CountGuaranteedWins1X2(TGame::Totocalcio, {a}, std::vector<SignMasks>(40, b), wins);
    EXPECT_EQ(wins.Totocalcio[0][30], 1u);

    // Totip: a 12 or an 11 counts in the main table with the tens or more; else the tens alone.
    const std::vector<int> ones12(12, 0);
    std::vector<int> two12 = ones12;
    two12[3] = 2;
    two12[4] = 2;
    const SignMasks t = ColumnOf(ones12), t2 = ColumnOf(two12);
    wins.Clear();
    CountGuaranteedWins1X2(TGame::Totip, {t, t2}, {t, t2}, wins);
    EXPECT_EQ(wins.Totip[1][0][2], 2u);
    wins.Clear();
    CountGuaranteedWins1X2(TGame::Totip, {t}, std::vector<SignMasks>(300, t2), wins);
    EXPECT_EQ(wins.TotipRest[255], 1u);
    wins.Clear();
    CountGuaranteedWins1X2(TGame::Totip, {t}, std::vector<SignMasks>(40, t), wins);
    EXPECT_EQ(wins.Totip[20][0][30], 1u);
}

}  // namespace
