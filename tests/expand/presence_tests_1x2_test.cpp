// The presences and CPD-formula tests on compiled forms written by hand: the order of the rows and
// the derived formulas, the Links and levels they count, the order table, and the part test of the
// pre-filter, which may only drop parts that every column made with them fails.
#include "expand/presence_tests_1x2.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <string_view>

namespace {

// A column from its signs, match 1 first: "1X21X21X21X21".
SignMasks Column(std::string_view signs)
{
    SignMasks m{};
    for (size_t i = 0; i < signs.size(); ++i)
        m[signs[i] == '1' ? 0 : signs[i] == 'X' ? 1 : 2] |= uint16_t(1u << i);
    return m;
}

// Generous limits: Links 0..9 with up to 13 rows of either kind, levels 1..36 up to one miss.
LinkWorkingCopies Copies()
{
    auto limits = std::make_shared<LinkLimitTables>();
    for (int l = 0; l < 10; ++l)
        limits->LinkLimits[size_t(l)] = {0, 13, 13, 0, PointSumLimit};
    for (int level = 1; level <= 36; ++level)
        limits->RecoveryLevelLimits[size_t(level)] = {0, 1};
    limits->RecoveryLevelLimits[37] = {0, 36};
    LinkWorkingCopies c;
    c.LinkUpperBound = 10;
    c.HighestRecoveryLevel = 36;
    c.Limits = limits;
    return c;
}

struct Presences : ::testing::Test {
    ColumnTestContext ctx;
    TCompiledPresences1X2& p = CompiledPresences1X2();

    void SetUp() override
    {
        p = TCompiledPresences1X2{};
        CompiledCPDFormula1X2() = TCompiledCPDFormula1X2{};
        ctx.Links.Copies = Copies();
    }
    void Allow(int sign, std::initializer_list<int> counts, uint8_t verdict = 1)
    {
        for (int c : counts)
            p.PresenceAllowed[size_t(sign)][size_t(c)] = verdict;
        p.PresenceInUse[size_t(sign)] = 1;
    }
    bool Test(std::string_view signs)
    {
        ctx.TestColumn = Column(signs);
        ctx.Links.ResetLinkCounters();
        ctx.Links.ResetRecoveryLevelCounters();
        return TestPresences1X2(ctx);
    }
};

TEST_F(Presences, RowsAndTheirVerdicts)
{
    // 1: 4..6; X: 3..5 with 5 on level 2; 2: linked on Link 4, 3 and 4 held, the rest missed.
    Allow(0, {4, 5, 6});
    Allow(1, {3, 4});
    Allow(1, {5}, 3);
    for (int c = 0; c <= 13; ++c)
        p.PresenceAllowed[2][size_t(c)] = 0x80;
    Allow(2, {3, 4}, 0x81);
    p.PresenceLink[2] = 4;
    EXPECT_TRUE(Test("1111XXX222X22"));   // 4, 4, 5: the 2s missed on Link 4
    EXPECT_EQ(ctx.Links.Counters.MissedCount[4], 1);
    EXPECT_EQ(ctx.Links.Counters.PointSum[4], 5);
    EXPECT_TRUE(Test("11111XXXXX222"));   // 5, 5, 3: X recovered in level 2
    EXPECT_EQ(ctx.Links.Counters.LevelMisses[2], 1);
    EXPECT_EQ(ctx.Links.Counters.HeldCount[4], 1);
    EXPECT_FALSE(Test("1111111XXX222"));  // seven 1s
    // The rows go 2, X, 1: a column failing on X is never counted for sign 1 or its Link, but was
    // counted for sign 2.
    EXPECT_FALSE(Test("111111XX22222"));
    EXPECT_EQ(ctx.Links.Counters.MissedCount[4], 1);
}

TEST_F(Presences, DerivedFormulasDecideBeforeTheRows)
{
    p.PresenceFormulaCount = 2;
    p.PresenceFormulas[0] = {5, 7, 1, 0};
    p.PresenceFormulas[1] = {4, 4, 5, 6};
    // Only formulas: a column that matches none fails.
    EXPECT_TRUE(Test("11111XXXXXXX2"));
    EXPECT_FALSE(Test("1111XXXXXXX22"));
    // With level 6 the match counts a miss; the second one is above the maximum.
    EXPECT_TRUE(Test("1111XXXX22222"));
    EXPECT_EQ(ctx.Links.Counters.LevelMisses[6], 1);
    ctx.TestColumn = Column("1111XXXX22222");
    EXPECT_FALSE(TestPresences1X2(ctx));
    // With a row: a formula match passes whatever the row says; no match goes on to the row.
    Allow(0, {3, 4});
    EXPECT_TRUE(Test("11111XXXXXXX2"));
    EXPECT_TRUE(Test("111XXXXXX2222"));
    EXPECT_FALSE(Test("11111111XXXXX"));
}

TEST_F(Presences, CPDOrderTable)
{
    // Formula 1 alone, 1s < Xs < 2s; formula 13 (all equal) with level 2.
    TCompiledCPDFormula1X2& cpd = CompiledCPDFormula1X2();
    cpd.OrderTable1X2[0] = 1;
    cpd.OrderTable1X2[13] = 3;
    auto test = [&](std::string_view signs) {
        ctx.TestColumn = Column(signs);
        return TestCPDFormula1X2(ctx);
    };
    EXPECT_TRUE(test("11XXXX2222222"));   // 2, 4, 7
    EXPECT_FALSE(test("11XXXXXXX2222"));  // 2, 7, 4
    ctx.Links.ResetRecoveryLevelCounters();
    EXPECT_TRUE(test("1111XXXX2222"));    // Totip: 4, 4, 4
    EXPECT_EQ(ctx.Links.Counters.LevelMisses[2], 1);
    EXPECT_FALSE(test("1111XXXX2222"));   // a second miss of level 2
    EXPECT_EQ(OrderIndex1X2(4, 4, 4), 13);
    EXPECT_EQ(OrderIndex1X2(5, 7, 1), 9 * 0 + 3 * 2 + 2);
}

// Every first part of 3^8 and second part of 3^5 (or 3^4): wherever the part test drops a part, no
// column made with it passes the full test.
TEST_F(Presences, PartTestDropsOnlyWhatTheFullTestRejects)
{
    auto parts = [](int width) {
        std::vector<SignMasks> all{SignMasks{}};
        for (int r = 0; r < width; ++r) {
            std::vector<SignMasks> next;
            for (const SignMasks& m : all)
                for (int s = 0; s < 3; ++s) {
                    SignMasks e = m;
                    e[size_t(s)] |= uint16_t(1u << r);
                    next.push_back(e);
                }
            all = std::move(next);
        }
        return all;
    };
    struct Setup {
        std::vector<int> ones, xs, twos;
        std::vector<TPresenceFormula1X2> formulas;
    };
    const Setup setups[] = {
        {{7, 8, 9}, {2, 3}, {}, {}},
        {{0, 1}, {}, {10, 11}, {{2, 1, 10, 0}}},
        {{}, {}, {}, {{9, 4, 0, 0}, {1, 1, 11, 3}}},
        {{6}, {6}, {1}, {{13, 0, 0, 0}}},
    };
    for (int n : {13, 12}) {
        const std::vector<SignMasks> first = parts(8), second = parts(n - 8);
        for (const Setup& s : setups) {
            p = TCompiledPresences1X2{};
            for (int c : s.ones) Allow(0, {c});
            for (int c : s.xs) Allow(1, {c});
            for (int c : s.twos) Allow(2, {c}, 2);
            for (int sign = 0; sign < 3; ++sign) {
                int lowest = -1;
                for (int c = 0; c <= n; ++c)
                    if (p.PresenceAllowed[size_t(sign)][size_t(c)]) {
                        if (lowest < 0) lowest = c;
                        p.PresenceHighest[size_t(sign)] = uint8_t(c);
                    }
                p.PresenceFirstPartMinimum[size_t(sign)] = uint8_t(std::max(0, lowest - 5));
                p.PresenceSecondPartMinimum[size_t(sign)] = uint8_t(std::max(0, lowest - 8));
            }
            p.PresenceFormulaCount = uint8_t(s.formulas.size());
            std::copy(s.formulas.begin(), s.formulas.end(), p.PresenceFormulas.begin());
            ctx.PositionCount = n;

            auto partPasses = [&](const SignMasks& m, bool secondPart) {
                PartTestContext part{ctx};
                part.SecondPart = secondPart;
                part.Width = secondPart ? n - 8 : 8;
                ctx.TestColumn = secondPart ? SignMasks{uint16_t(m[0] << 8), uint16_t(m[1] << 8), uint16_t(m[2] << 8)} : m;
                return TestPresencesPart1X2(part);
            };
            // The full test depends on the three counts alone.
            int memo[14][14][14];
            std::fill(&memo[0][0][0], &memo[0][0][0] + 14 * 14 * 14, -1);
            auto passes = [&](int c1, int cX, int c2) {
                int& known = memo[c1][cX][c2];
                if (known < 0)
                    known = Test(std::string(size_t(c1), '1') + std::string(size_t(cX), 'X') + std::string(size_t(c2), '2'));
                return known == 1;
            };
            std::vector<bool> firstKept, secondKept;
            for (const SignMasks& m : first) firstKept.push_back(partPasses(m, false));
            for (const SignMasks& m : second) secondKept.push_back(partPasses(m, true));
            size_t dropped = 0;
            for (size_t i = 0; i < first.size(); ++i)
                for (size_t j = 0; j < second.size(); ++j) {
                    if (firstKept[i] && secondKept[j]) continue;
                    ++dropped;
                    int c[3];
                    for (size_t k = 0; k < 3; ++k)
                        c[k] = std::popcount(unsigned(first[i][k])) + std::popcount(unsigned(second[j][k]));
                    ASSERT_FALSE(passes(c[0], c[1], c[2])) << n << " " << i << " " << j;
                }
            EXPECT_GT(dropped, 0u) << "the pre-filter drops something";
        }
    }
}

}  // namespace
