// The bookkeeping of Links, crossed Links and recovery levels on hand-worked columns: each column is
// a list of condition rows (verdict byte, Link, measured value) counted as the loop counts them, then
// the checks at its end; every verdict path decides where the column is rejected.
#include "expand/link_bookkeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Row {
    uint8_t Verdict;
    uint8_t Link;
    uint16_t Value;
};

// Where the column went: "row k" (rejected while counting row k, from 1), "links", "crossed",
// "levels", or "accepted".
std::string RunColumn(ColumnLinkBookkeeping& b, const std::vector<Row>& rows)
{
    const LinkWorkingCopies& c = b.Copies;
    if (c.RecoveryLevelsInUse())
        b.ResetRecoveryLevelCounters();
    if (c.LinksInUse()) {
        b.ResetLinkCounters();
        if (c.CrossLinksInUse())
            b.ResetCrossLinkCounters();
    }
    for (size_t r = 0; r < rows.size(); ++r)
        if (!b.CountVerdict(rows[r].Verdict, rows[r].Link, rows[r].Value))
            return "row " + std::to_string(r + 1);
    if (c.LinksInUse()) {
        if (!b.CheckLinks())
            return "links";
        if (c.CrossLinksInUse() && !b.CheckCrossLinks())
            return "crossed";
    }
    if (c.RecoveryLevelsInUse() && !b.CheckRecoveryLevels())
        return "levels";
    return "accepted";
}

// Link 7: three rows of which exactly two must hold. Link 5: three rows, 1..3 holding, points 4..9,
// at most one row scoring 2. Links 1, 2, 3: one row each, which must hold; Links 1 and 2 form a
// crossed Link of which one or two may hold. Levels: 1 up to one miss, 4 up to two, 6 exactly one;
// the total up to three; the crossed group of levels 1 and 4 up to one. The Links in use are those
// a column's rows name, and those named besides.
struct Fixture {
    std::shared_ptr<LinkLimitTables> limits = std::make_shared<LinkLimitTables>();
    LinkWorkingCopies copies;

    Fixture(bool crossed, bool singlePoints, bool crossedLevels)
    {
        LinkLimitTables& t = *limits;
        t.LinkLimits[7] = {2, 2, 1, 0, PointSumLimit};
        t.LinkLimits[5] = {1, 3, 2, 4, 9};
        for (uint8_t l : {1, 2, 3})
            t.LinkLimits[l] = {1, 1, 0, 0, PointSumLimit};
        for (auto& max : t.SinglePointMax)
            max.fill(SinglePointLimit);
        t.SinglePointMax[5][2] = 1;
        t.RecoveryLevelLimits[1] = {0, 1};
        t.RecoveryLevelLimits[4] = {0, 2};
        t.RecoveryLevelLimits[6] = {1, 1};
        t.RecoveryLevelLimits[37] = {0, 3};
        t.LevelsInUse = {6, 4, 1};
        TCrossedRecoveryLevelGroup group;
        group.LevelCount = 2;
        group.Levels[0] = 1;
        group.Levels[1] = 4;
        group.Min = 0;
        group.Max = 1;
        t.CrossedGroups.push_back(group);
        if (crossed) {
            TCrossLinkEntry entry;
            entry.MemberFlags[1] = entry.MemberFlags[2] = 1;
            entry.AllowedPresences[1] = entry.AllowedPresences[2] = 1;
            entry.MemberCount = 2;
            entry.HighestMember = 2;
            entry.AllowedFailures = 1;
            t.CrossLinkEntries.push_back(entry);
            t.CrossLinkEntriesOfLink[1] = {0};
            t.CrossLinkEntriesOfLink[2] = {0};
        }
        copies.HighestRecoveryLevel = 6;
        copies.LinkUpperBound = 8;
        copies.CrossLinkState = crossed ? 1 : 0;
        copies.SinglePointLimitsOn = singlePoints;
        copies.CrossedRecoveryLevelsOn = crossedLevels;
        copies.Limits = limits;
    }
};

// The rows every column carries so that the levels' lower side and the single-row Links hold.
std::vector<Row> With(std::vector<Row> rows)
{
    rows.push_back({0x81, 3, 0});  // Link 3 holds
    rows.push_back({7, 0, 0});     // one miss of level 6
    return rows;
}

TEST(LinkBookkeeping, EveryVerdictPathDecidesTheColumn)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        const char* expected;
        bool crossed = false;
        bool singlePoints = false;
        bool crossedLevels = false;
        std::vector<uint8_t> alsoInUse = {};
    };
    const Row hold7{0x81, 7, 1}, miss7{0x80, 7, 1}, hold1{0x81, 1, 0}, miss1{0x80, 1, 0}, miss2{0x80, 2, 0};
    const Case cases[] = {
        {"a plain row not allowed rejects at once", With({{1, 0, 0}, {0, 0, 0}, {1, 0, 0}}), "row 2"},
        {"plain rows that hold", With({{1, 0, 0}, {1, 0, 0}}), "accepted"},
        {"a recovered row counts one miss of its level", With({{2, 0, 0}}), "accepted"},
        {"the second miss of level 1 is above its maximum", With({{2, 0, 0}, {1, 0, 0}, {2, 0, 0}}), "row 3"},
        {"Link 7: two of three rows hold", With({hold7, miss7, hold7}), "accepted"},
        {"Link 7: a linked row not allowed does not reject by itself", With({miss7, hold7, hold7}), "accepted"},
        {"Link 7: the third hold exceeds its maximum at that row", With({hold7, hold7, hold7}), "row 3"},
        {"Link 7: the second miss leaves no room for the minimum", With({miss7, hold7, miss7}), "row 3"},
        {"Link 7: a row missing leaves it below its minimum at the end", With({hold7}), "links"},
        {"0x85 on Link 7: a hold for the Link and a miss in level 4", With({{0x85, 7, 1}, hold7, miss7}), "accepted"},
        {"0x85 twice and a plain miss of 4: three misses of level 4", With({{0x85, 7, 1}, {0x85, 7, 1}, {5, 0, 0}}),
         "row 3"},
        {"0x82 on Link 7 and 0x85: levels 1 and 4 overflow their crossed group",
         With({{0x85, 7, 1}, {0x82, 7, 1}}), "levels", false, false, true},
        {"the same without crossed levels holds", With({{0x85, 7, 1}, {0x82, 7, 1}}), "accepted"},
        {"four misses exceed the total of three", With({{2, 0, 0}, {5, 0, 0}, {5, 0, 0}}), "levels"},
        {"level 6 never missed is below its minimum", {{0x81, 3, 0}}, "levels"},
        {"Link 5: the point sum 3 is below 4", With({{0x81, 5, 1}, {0x81, 5, 2}, {0x80, 5, 0}}), "links"},
        {"Link 5: the point sum 6 holds", With({{0x81, 5, 1}, {0x81, 5, 2}, {0x80, 5, 3}}), "accepted"},
        {"Link 5: two rows scoring 2 with single-point limits", With({{0x81, 5, 2}, {0x81, 5, 2}, {0x80, 5, 1}}),
         "links", false, true},
        {"Link 5: the same without single-point limits", With({{0x81, 5, 2}, {0x81, 5, 2}, {0x80, 5, 1}}), "accepted"},
        {"Link 1 failing without crossed Links rejects", With({miss1, {0x81, 2, 0}}), "row 1"},
        {"crossed: Link 1 failing is tolerated, one of the two holds", With({miss1, {0x81, 2, 0}}), "accepted", true},
        {"crossed: both failing overflow the crossed Link", With({miss1, miss2}), "row 2", true},
        {"crossed: Link 1 failing twice counts once", With({miss1, miss1, {0x81, 2, 0}}), "accepted", true},
        {"crossed: Link 2 not held at the end is a second failure", With({miss1, hold1}), "links", true, false, false,
         {2}},
        {"crossed: Link 1 failing at the end only", With({{0x81, 2, 0}}), "accepted", true, false, false, {1}},
        {"crossed: Link 3 belongs to no crossed Link and keeps its limit", {{0x80, 3, 0}, {7, 0, 0}, hold1, {0x81, 2, 0}},
         "row 1", true},
        {"crossed: Link 7 outside them fails at the end", With({hold7, hold1, {0x81, 2, 0}}), "links", true},
    };
    for (const Case& c : cases) {
        Fixture f(c.crossed, c.singlePoints, c.crossedLevels);
        std::vector<uint8_t> inUse = c.alsoInUse;
        for (const Row& r : c.rows)
            if (r.Verdict & 0x80)
                inUse.push_back(r.Link);
        std::sort(inUse.begin(), inUse.end(), std::greater<>());
        inUse.erase(std::unique(inUse.begin(), inUse.end()), inUse.end());
        f.limits->LinksInUse = inUse;
        ColumnLinkBookkeeping b;
        b.Copies = f.copies;
        // counters left by an earlier column never count for the next one
        RunColumn(b, With({{0x85, 7, 1}, {0x85, 5, 2}, miss1, miss1}));
        EXPECT_EQ(RunColumn(b, c.rows), c.expected) << c.what;
    }
}

TEST(LinkBookkeeping, CountersOfOneColumn)
{
    Fixture f(true, true, false);
    f.limits->LinksInUse = {7, 5, 3, 1};
    ColumnLinkBookkeeping b;
    b.Copies = f.copies;
    RunColumn(b, With({{0x85, 7, 3}, {0x80, 7, 4}, {0x80, 1, 0}, {0x80, 1, 0}, {0x81, 5, 13}, {0x81, 5, 14}}));
    const LinkCounters& n = b.Counters;
    EXPECT_EQ(n.HeldCount[7], 1);
    EXPECT_EQ(n.MissedCount[7], 1);
    EXPECT_EQ(n.PointSum[7], 7);
    EXPECT_EQ(n.LevelMisses[4], 1);
    EXPECT_EQ(n.LevelMisses[6], 1);
    EXPECT_EQ(n.TotalMisses, 2);
    EXPECT_EQ(n.CrossLinkOverflow[0], 1);
    // a value past 13 has no single-point counter; its point sum still counts
    EXPECT_EQ(n.SinglePointCounts[5][13], 1);
    EXPECT_EQ(n.PointSum[5], 27);
}

TEST(LinkBookkeeping, WithoutLimitsEveryLinkedRowOverflows)
{
    ColumnLinkBookkeeping b;
    b.Copies.LinkUpperBound = 1;
    b.ResetLinkCounters();
    EXPECT_FALSE(b.CountVerdict(0x81, 0, 0));
    EXPECT_TRUE(b.CheckLinks());
    // a level outside 1..36 absorbs nothing
    EXPECT_FALSE(b.CountRecoveryLevelMiss(0));
    EXPECT_FALSE(b.CountRecoveryLevelMiss(37));
}

// A weighted record adds its value to the held or missed count of its Link: a count that would pass
// its largest value is an overflow, not a small count that fits the limits again.
TEST(LinkBookkeeping, WeightedRecordsOverflowAlsoPastTheLargestCount)
{
    Fixture f(false, false, false);
    f.limits->LinkLimits[7] = {0, 65535, 65535, 0, PointSumLimit};
    f.limits->LinksInUse = {7};
    ColumnLinkBookkeeping b;
    b.Copies = f.copies;
    b.ResetLinkCounters();
    EXPECT_TRUE(b.CountWeightedRecord(7, 3, true, 65530));
    EXPECT_TRUE(b.CountWeightedRecord(7, 4, false, 2));
    EXPECT_FALSE(b.CountWeightedRecord(7, 3, true, 10));
    EXPECT_EQ(b.Counters.HeldCount[7], 65535);
    EXPECT_EQ(b.Counters.MissedCount[7], 2);
    EXPECT_EQ(b.Counters.PointSum[7], 10);
}

}  // namespace
