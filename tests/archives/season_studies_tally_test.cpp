// The tally of the sign games' studies: frequencies, delays, the longest gaps (the one before the
// first outing and the one after the last included), the cycle ratio and its highlighting, and the
// cell text.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "archives/season_studies_tally.h"

namespace {

// A tally of one column over records records, value 1 out at the indices given.
TStudyTally OutAt(size_t records, const std::vector<size_t>& outings, const std::vector<size_t>& inLastSeason = {})
{
    // One column with the values 0, 1 and 2; just value 1 is counted here, so the other two stay
    // never out.
    TStudyTally t(1, 3);
    for (size_t i = 0; i < records; ++i) {
        // The outings are searched again for each record, so their order is free, but an index
        // listed twice would count twice in one record.
        for (size_t o : outings)
            if (o == i) t.Count(0, 1, std::find(inLastSeason.begin(), inLastSeason.end(), i) != inLastSeason.end());
        // Records without an outing advance too, since delays and gaps are made of them.
        t.Advance();
    }
    // Closing follows the last record, so the stretch after the last outing is complete: one
    // outing at 3 of 10 expects a longest gap of 6, not 3.
    t.Close();
    return t;
}

TEST(StudyTallyTest, CountsDelaysGapsAndTheCell)
{
    struct Case {
        const char* what;
        size_t records;
        std::vector<size_t> outings, lastSeason;
        uint32_t frequency, seasonFrequency;
        size_t delay, maxGap;
        const char* cell;
        bool overdue;
    };
    // The ratio is delay times frequency over records: 5 * 12 / 100 = 0.6 in the last case. A gap
    // between outings is the difference of their indices, 9 - 0 = 9 there; a value never out in 10
    // records expects 9.
    const Case cases[] = {
        {"once at 3 of 10: 6 after it, 3 before", 10, {3}, {}, 1, 0, 6, 6, "  1 (  0)   6    6  0.6", false},
        {"never out: delay and gap are every record", 10, {}, {}, 0, 0, 9, 9, "  0 (  0)   9    9  0.0", false},
        {"only in the last record", 10, {9}, {9}, 1, 1, 0, 9, "  1 (  1)   0    9  0.0", false},
        {"at 0 and 1: gap 1, and 1 more to the end", 3, {0, 1}, {}, 2, 0, 1, 1, "  2 (  0)   1    1  0.7", false},
        {"a ratio of exactly 1.0 is not overdue", 10, {0, 4}, {}, 2, 0, 5, 5, "  2 (  0)   5    5  1.0", false},
        {"above 1.0 is overdue", 10, {0, 3}, {3}, 2, 1, 6, 6, "  2 (  1)   6    6  1.2", true},
        {"100 records, 12 outings, 5 since the last", 100, {0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 94}, {},
         12, 0, 5, 9, " 12 (  0)   5    9  0.6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TStudyTally t = OutAt(c.records, c.outings, c.lastSeason);
        EXPECT_EQ(t.Entry(0, 1).Frequency, c.frequency);
        EXPECT_EQ(t.Entry(0, 1).SeasonFrequency, c.seasonFrequency);
        EXPECT_EQ(t.Delay(0, 1), c.delay);
        EXPECT_EQ(t.Entry(0, 1).MaxGap, c.maxGap);
        EXPECT_EQ(t.CellText(0, 1), c.cell);
        EXPECT_EQ(t.Overdue(0, 1), c.overdue);
    }
}

TEST(StudyTallyTest, AValueOutsideTheColumnIsCountedNowhere)
{
    // Value 3 and column 2 are each one past the end of a table of two columns by three values.
    TStudyTally t(2, 3);
    t.Count(0, 3, true);
    t.Count(0, -1, true);
    t.Count(2, 0, true);
    t.Advance();
    t.Close();
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v < 3; ++v) EXPECT_EQ(t.Entry(c, v).Frequency, 0u);
    // The record is tallied by Advance, even though none of its three counts was accepted.
    EXPECT_EQ(t.Tallied(), 1u);
}

TEST(StudyTallyTest, TenthsAreRoundedHalvesUpwardsWithoutLosingThemToTheBinaryForm)
{
    EXPECT_EQ(TenthsText(1, 4, 4), " 0.3");    // 0.25
    EXPECT_EQ(TenthsText(1, 8, 4), " 0.1");    // 0.125
    EXPECT_EQ(TenthsText(3, 40, 4), " 0.1");   // 0.075
    EXPECT_EQ(TenthsText(7, 20, 4), " 0.4");   // 0.35, 0.34999... in binary
    EXPECT_EQ(TenthsText(1234, 10, 4), "123.4");  // wider than its room, not cut
    // A zero denominator gives zero, not a division.
    EXPECT_EQ(TenthsText(5, 0, 4), " 0.0");
    EXPECT_EQ(StudyValueChar(9), '9');
    EXPECT_EQ(StudyValueChar(10), 'A');
    EXPECT_EQ(StudyValueChar(13), 'D');
}

}  // namespace
