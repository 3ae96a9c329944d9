// The condensation of sign columns: the merges of a small example worked out by hand, columns that
// never merge, every accepted column held exactly once by the condensed records, the merges of the
// plain scans on random sets (also with a column buffered twice), a stop, and the record costs.
#include <gtest/gtest.h>

#include <algorithm>

#include "reduce/sign_condensation.h"
#include "tests/reduce/sign_test_columns.h"

namespace {

std::vector<SignRecord> RecordsOf(const std::vector<SignMasks>& columns)
{
    std::vector<SignRecord> records;
    for (const SignMasks& c : columns)
        records.push_back({c, RecordInPlay});
    return records;
}

std::vector<int> Ones(int matches)
{
    return std::vector<int>(size_t(matches), 0);
}

TEST(SignCondensation, ThreeColumnsDifferingOnOneMatchBecomeOneTriple)
{
    std::vector<int> x = Ones(13), two = Ones(13);
    x[4] = 1;
    two[4] = 2;
    std::vector<SignRecord> records = RecordsOf({ColumnOf(Ones(13)), ColumnOf(x), ColumnOf(two)});
    const CondensationResult result = CondenseSignRecords(records, 13, {});
    EXPECT_EQ(result.Merges, 2u);
    // The first record takes the second in the first pass, then the third.
    EXPECT_EQ(records[0].Status, RecordMerged);
    EXPECT_EQ(records[1].Status, RecordMerged);
    ASSERT_EQ(records[2].Status, RecordInPlay);
    EXPECT_EQ(records[2].Masks, (SignMasks{uint16_t(0x1FFF), 0x0010, 0x0010}));
    EXPECT_EQ(CostOfRecords1X2(records, 13, 250), 750u);
}

TEST(SignCondensation, ColumnsDifferingOnTwoMatchesNeverMerge)
{
    std::vector<int> other = Ones(13);
    other[2] = 1;
    other[9] = 2;
    std::vector<SignRecord> records = RecordsOf({ColumnOf(Ones(13)), ColumnOf(other)});
    EXPECT_EQ(CondenseSignRecords(records, 13, {}).Merges, 0u);
    EXPECT_EQ(records[0].Status, RecordInPlay);
    EXPECT_EQ(records[1].Status, RecordInPlay);
}

// The whole forecast condenses into its own multiple column.
TEST(SignCondensation, AFullForecastBecomesOneColumn)
{
    const std::vector<SignMasks> columns = RandomAcceptedColumns(12, 6, 100, 1);
    std::vector<SignRecord> records = RecordsOf(columns);
    const CondensationResult result = CondenseSignRecords(records, 12, {});
    EXPECT_EQ(result.Merges, columns.size() - 1);
    const auto inPlay = std::count_if(records.begin(), records.end(), [](const SignRecord& r) { return r.Status == 0; });
    EXPECT_EQ(inPlay, 1);
}

// Every accepted column is held by exactly one condensed record, the costs add up, and the merges
// are those of the plain scans.
TEST(SignCondensation, EachAcceptedColumnHeldOnceAsTheScansMergeThem)
{
    for (bool duplicates : {false, true})
        for (uint32_t seed : {3u, 17u, 91u}) {
            const std::vector<SignMasks> columns = RandomAcceptedColumns(13, 7, 55, seed, duplicates);
            std::vector<SignRecord> records = RecordsOf(columns);
            const CondensationResult result = CondenseSignRecords(records, 13, {});

            std::vector<literal::Record> reference = LiteralRecords(columns);
            EXPECT_EQ(result.Merges, literal::Condense(reference, 13));
            for (size_t i = 0; i < records.size(); ++i) {
                ASSERT_EQ(records[i].Status, reference[i].Status) << i;
                ASSERT_EQ(records[i].Masks, (SignMasks{reference[i].Masks[0], reference[i].Masks[1], reference[i].Masks[2]}));
            }

            std::vector<SignMasks> held;
            for (const SignRecord& r : records)
                if (r.Status == RecordInPlay)
                    for (const SignMasks& s : SingleColumnsOf(r.Masks, 13))
                        held.push_back(s);
            std::vector<SignMasks> accepted = columns;
            std::sort(held.begin(), held.end());
            std::sort(accepted.begin(), accepted.end());
            EXPECT_EQ(held, accepted) << "seed " << seed;
            EXPECT_EQ(ColumnsOfRecords1X2(records, 13), columns.size());
            EXPECT_EQ(CostOfRecords1X2(records, 13, 300), columns.size() * 300);
            EXPECT_LT(std::count_if(records.begin(), records.end(), [](const SignRecord& r) { return r.Status == 0; }),
                      long(columns.size()));
        }
}

TEST(SignCondensation, AStopEndsIt)
{
    std::vector<SignRecord> records = RecordsOf(RandomAcceptedColumns(13, 6, 100, 1));
    int asked = 0;
    const CondensationResult result = CondenseSignRecords(records, 13, [&] { return ++asked == 10; });
    EXPECT_TRUE(result.Stopped);
    EXPECT_LE(result.Merges, 10u);
}

TEST(SignCondensation, RecordCosts)
{
    // 1X on match 1, 1X2 on match 2, single elsewhere: 2 x 3 columns.
    const SignMasks multiple{uint16_t(0x1FFF), 0x0003, 0x0002};
    EXPECT_EQ(RecordCost1X2(multiple, 13, 500), 3000u);
    EXPECT_TRUE(IsMultipleColumn1X2(multiple));
    EXPECT_FALSE(IsMultipleColumn1X2(ColumnOf(Ones(13))));
    // Totogol: the single columns of 8 boxes a record holds, at the game's price.
    EXPECT_EQ(RecordCostTotogol(0x00FF, 0, 1000), 1000u);
    EXPECT_EQ(RecordCostTotogol(0x01FF, 0, 1000), 9000u);
    EXPECT_EQ(RecordCostTotogol(0x00FF, 0x0003, 1000), 45000u);
    EXPECT_EQ(RecordCostTotogol(0x007F, 0, 1000), 0u);
    // Merged records cost nothing; the sum stops at the overflow mark.
    std::vector<SignRecord> records{{multiple, RecordInPlay}, {multiple, RecordMerged}};
    EXPECT_EQ(CostOfRecords1X2(records, 13, 500), 3000u);
    records.assign(3, SignRecord{{0x1FFF, 0x1FFF, 0x1FFF}, RecordInPlay});
    EXPECT_EQ(CostOfRecords1X2(records, 13, 1000), CostOverflowMark);
}

}  // namespace
