// The test of the shop systems' multiple columns, on columns worked out by hand: every single column
// of a sign record within the errors allowed, the Tris record taken whole, and the sort of the bytes.
#include "expand/bank_columns.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// Condition 2: no sign 2 on match 1. Condition 3: at most four signs X.
bool NoTwoFirst(ColumnTestContext& c)
{
    return !(c.TestColumn[2] & 1);
}
bool FewXs(ColumnTestContext& c)
{
    return std::popcount(unsigned(c.TestColumn[1])) <= 4;
}

SignConditionSetup TwoConditions()
{
    std::array<uint16_t, ConditionNumberLimit1X2> states{};
    states[2] = 1;
    states[3] = 1;
    SignConditionSetup setup = MakeSignConditionSetup(TGame::Totocalcio, states, 0);
    setup.Tests[2] = NoTwoFirst;
    setup.Tests[3] = FewXs;
    return setup;
}

std::array<uint8_t, 32> Record(std::initializer_list<uint8_t> sets)
{
    std::array<uint8_t, 32> r{};
    size_t k = 0;
    for (uint8_t s : sets)
        r[k++] = s;
    return r;
}

TEST(BankColumns, EverySingleColumnWithinTheErrorsAllowed)
{
    const SignConditionSetup setup = TwoConditions();
    struct Case {
        std::array<uint8_t, 32> column;
        int maxErrors;
        bool within;
    };
    const Case cases[] = {
        // 1X on match 1, X on three others: every single column passes both; on four, X first
        // makes five
        {Record({3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 0, true},
        {Record({3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}), 0, false},
        // triples on matches 1..3, 27 single columns: the nine with 2 first fail condition 2
        {Record({7, 7, 7, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 0, false},
        {Record({7, 7, 7, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 1, true},
        // 2 first and X on five: two failures at once
        {Record({4, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}), 1, false},
        {Record({4, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}), 2, true},
        // the X on match 13 counts too: the second part of the column is tested
        {Record({1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2}), 0, true},
        {Record({1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 6}), 0, false},
        // a match without a sign holds no single column
        {Record({4, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0, 1}), 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BankColumnWithin1X2(setup, c.column, c.maxErrors), c.within)
            << "case " << (&c - cases);
}

TEST(BankColumns, TotogolAsItsCombinationsOfEight)
{
    // sums 36..45 allowed
    TotogolConditionSetup setup;
    setup.WorkingStates[ConditionAllowedSumsTotogol] = 1;
    setup.Compiled.AllowedSums.Count = 1;
    setup.Compiled.AllowedSums.Min[0] = 36;
    setup.Compiled.AllowedSums.Max[0] = 45;
    // boxes 1..8 sum to 36; with 10 in place of one of them 38..45: all nine combinations pass
    EXPECT_TRUE(BankColumnWithinTotogol(setup, Record({10, 3, 1, 8, 2, 7, 4, 6, 5}), 0));
    // with 11 the combination without box 1 sums to 46, without 2 to 45: one fails
    EXPECT_FALSE(BankColumnWithinTotogol(setup, Record({11, 3, 1, 8, 2, 7, 4, 6, 5}), 0));
    EXPECT_TRUE(BankColumnWithinTotogol(setup, Record({11, 3, 1, 8, 2, 7, 4, 6, 5}), 1));
    // the list ends at its first 0; fewer than eight boxes hold no column; a box beyond 32 is none
    EXPECT_TRUE(BankColumnWithinTotogol(setup, Record({1, 2, 3, 4, 5, 6, 7, 8, 0, 30}), 0));
    EXPECT_TRUE(BankColumnWithinTotogol(setup, Record({31, 32, 30}), 0));
    EXPECT_FALSE(BankColumnWithinTotogol(setup, Record({1, 2, 3, 4, 5, 6, 7, 33}), 5));
}

TEST(BankColumns, NumbersTakenWholeAsTheirCount)
{
    // the sums 21..30 allowed
    NumberConditionSetup setup;
    setup.ColumnSize = 6;
    setup.WorkingStates[ConditionAllowedSumsLE] = 1;
    setup.Tables.AllowedSums.Count = 1;
    setup.Tables.AllowedSums.Lo[0] = 21;
    setup.Tables.AllowedSums.Hi[0] = 30;
    EXPECT_TRUE(BankColumnWithinNumbers(setup, Record({6, 1, 5, 2, 4, 3}), 0));      // 21
    EXPECT_FALSE(BankColumnWithinNumbers(setup, Record({6, 1, 5, 2, 4, 13}), 0));    // 31
    EXPECT_TRUE(BankColumnWithinNumbers(setup, Record({6, 1, 5, 2, 4, 13}), 1));
    // seven numbers are one column of seven; the list ends at its first 0
    EXPECT_TRUE(BankColumnWithinNumbers(setup, Record({1, 2, 3, 4, 5, 6, 7, 0, 90}), 0));   // 28
    // a number beyond 90 is no number of these games
    EXPECT_FALSE(BankColumnWithinNumbers(setup, Record({1, 2, 3, 4, 5, 91}), 30));
}

// The shop systems of 11 to 30 numbers: the numbers are one column of their count, held to the
// conditions like any other; a count no condition row reaches is refused by that condition.
TEST(BankColumns, SystemsOfMoreThanTenNumbersPassOrFailByTheirConditions)
{
    NumberConditionSetup setup;
    setup.ColumnSize = 6;
    setup.WorkingStates[ConditionAllowedSumsLE] = 1;
    setup.Tables.AllowedSums.Count = 1;
    setup.Tables.AllowedSums.Lo[0] = 60;
    setup.Tables.AllowedSums.Hi[0] = 80;
    // five or six even numbers
    setup.WorkingStates[ConditionEvenOddLE] = 1;
    setup.Tables.EvenOdd[0].InUse = 1;
    setup.Tables.EvenOdd[0].Allow[5] = 1;
    setup.Tables.EvenOdd[0].Allow[6] = 1;
    auto numbers = [](int from, int count, int step) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i) v.push_back(from + i * step);
        return v;
    };
    struct Case {
        std::vector<int> numbers;
        int maxErrors;
        bool within;
    };
    const Case cases[] = {
        {numbers(1, 11, 1), 0, true},     // 1..11: sum 66, five even
        {numbers(1, 12, 1), 0, true},     // 1..12: sum 78, six even
        {numbers(1, 20, 1), 0, false},    // 1..20: sum 210, ten even: both fail
        {numbers(1, 20, 1), 1, false},
        {numbers(1, 20, 1), 2, true},
        {numbers(3, 11, 1), 0, false},    // 3..13: sum 88, five even: the sum fails
        {numbers(3, 11, 1), 1, true},
        {numbers(2, 12, 2), 1, false},    // twelve even numbers: sum 156 and a count beyond the row
        {numbers(2, 12, 2), 2, true},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 32> record{};
        std::copy(c.numbers.rbegin(), c.numbers.rend(), record.begin());  // in any order
        EXPECT_EQ(BankColumnWithinNumbers(setup, record, c.maxErrors), c.within)
            << c.numbers.size() << " numbers from " << c.numbers.front() << ", " << c.maxErrors << " errors";
    }
}

TEST(BankColumns, TrisTakenWhole)
{
    TrisExpansionJob job;
    job.WorkingStates[ConditionExcludedSumsTris] = 1;
    job.Conditions.ExcludedSums[10 - 1] = 1;
    EXPECT_TRUE(BankColumnWithinTris(job, Record({1, 2, 4}), 0));
    EXPECT_FALSE(BankColumnWithinTris(job, Record({2, 3, 5}), 0));
    EXPECT_TRUE(BankColumnWithinTris(job, Record({2, 3, 5}), 1));
    // a horse outside 1..30 is no tris
    EXPECT_FALSE(BankColumnWithinTris(job, Record({1, 2, 31}), 3));
    EXPECT_FALSE(BankColumnWithinTris(job, Record({0, 2, 3}), 3));
}

TEST(BankColumns, SortBytesAscending)
{
    uint8_t bytes[] = {32, 5, 17, 5, 1, 9, 30, 2, 8};
    SortBytes(bytes, sizeof bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof bytes), (std::vector<uint8_t>{1, 2, 5, 5, 8, 9, 17, 30, 32}));
    SortBytes(bytes, 0);
}

}  // namespace
