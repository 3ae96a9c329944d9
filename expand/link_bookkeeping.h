// The Link and recovery-level bookkeeping of the column tests: the working copies that say which
// of them are in use with the limits compiled for the run, the counters of the column under test
// (one set per testing thread) and the calls the tests and the loops make per row and per column.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

#include "conditions/compiled_links.h"
#include "core/game.h"

constexpr int LinkCount = 256;
constexpr int RecoveryLevelCount = 36;
constexpr int CrossLinkEntriesMax = 100;
constexpr int SinglePointValues = 14;  // single-point counters of the values 0..13

// The limits of one run, taken from the compiled tables when the run is set up, so that the
// testing threads read a copy that nothing rewrites while they run.
struct LinkLimitTables {
    std::array<TLinkLimitRecord, LinkCount> LinkLimits{};
    std::array<std::array<uint16_t, SinglePointValues>, LinkCount> SinglePointMin{};
    std::array<std::array<uint16_t, SinglePointValues>, LinkCount> SinglePointMax{};
    // The Links with members, highest first: the only ones whose limits mean anything.
    std::vector<uint8_t> LinksInUse;
    // Levels 1..36 at their numbers, the total at 37.
    std::array<TRecoveryLevelLimitRecord, RecoveryLevelCount + 2> RecoveryLevelLimits{};
    // The levels that some row carries, highest first.
    std::vector<uint8_t> LevelsInUse;
    std::vector<TCrossedRecoveryLevelGroup> CrossedGroups;
    // The crossed Links in play, and for each Link the entries it belongs to.
    std::vector<TCrossLinkEntry> CrossLinkEntries;
    std::array<std::vector<uint8_t>, LinkCount> CrossLinkEntriesOfLink;
};

struct LinkWorkingCopies {
    uint8_t HighestRecoveryLevel = 0;  // 0: no recovery level in use
    uint16_t LinkUpperBound = 0;       // one more than the highest Link in use; 0: none
    uint16_t CrossLinkState = 0;       // crossed Links in play; 0: none
    bool CrossedRecoveryLevelsOn = false;
    bool SinglePointLimitsOn = false;
    // The limits; a run without them sees every limit 0.
    std::shared_ptr<const LinkLimitTables> Limits;

    bool RecoveryLevelsInUse() const { return HighestRecoveryLevel != 0; }
    bool LinksInUse() const { return LinkUpperBound != 0; }
    bool CrossLinksInUse() const { return CrossLinkState != 0; }
};

// The working copies of the game's Links and recovery levels as their checks compiled them (the
// preparation has run CountLinks and the Link checks): the states, the counts in use and the limits.
LinkWorkingCopies LinkWorkingCopiesOf(TGame game);

// The counters of one column under test.
struct LinkCounters {
    std::array<uint16_t, LinkCount> HeldCount{};
    std::array<uint16_t, LinkCount> MissedCount{};
    std::array<uint16_t, LinkCount> PointSum{};
    std::array<std::array<uint16_t, SinglePointValues>, LinkCount> SinglePointCounts{};
    // Levels 1..36; the room past 36 lets the per-column reset clear whole blocks of eight.
    std::array<uint16_t, 1 + (RecoveryLevelCount + 7) / 8 * 8> LevelMisses{};
    uint16_t TotalMisses = 0;
    // Per crossed Link: the members that failed, and which Links were counted for this column.
    std::array<uint8_t, CrossLinkEntriesMax> CrossLinkOverflow{};
    std::array<std::array<uint64_t, 4>, CrossLinkEntriesMax> CrossLinkCounted{};
};

// Clears counters 0..count-1 and up to seven past them, in blocks of eight: the arrays cleared
// this way have room for the last block.
inline void ZeroBlocks(uint16_t* counters, int count)
{
    for (int i = 0; i < count; i += 8)
        std::memset(counters + i, 0, 8 * sizeof(uint16_t));
}

static_assert(LinkCount % 8 == 0, "the Link counters are cleared in blocks of eight");

class ColumnLinkBookkeeping {
public:
    LinkWorkingCopies Copies;
    LinkCounters Counters;

    // Per column, before the tests. They clear whole blocks of eight counters with fixed-size
    // stores: a call into the library per counter array would cost more than the tests themselves.
    void ResetRecoveryLevelCounters()
    {
        ZeroBlocks(Counters.LevelMisses.data() + 1, std::min<int>(Copies.HighestRecoveryLevel, RecoveryLevelCount));
        Counters.TotalMisses = 0;
    }
    void ResetLinkCounters()
    {
        const int links = std::min<int>(Copies.LinkUpperBound, LinkCount);
        ZeroBlocks(Counters.HeldCount.data(), links);
        ZeroBlocks(Counters.MissedCount.data(), links);
        ZeroBlocks(Counters.PointSum.data(), links);
        if (Copies.SinglePointLimitsOn)
            for (int l = 0; l < links; ++l)
                Counters.SinglePointCounts[size_t(l)].fill(0);
    }
    void ResetCrossLinkCounters();

    // Per row: false rejects the column. They run for every row of every column, so they stand here
    // where the tests can take them in.
    bool CountLinkedCondition(uint8_t link, uint16_t value, uint16_t held)
    {
        const TLinkLimitRecord& limits = Limits().LinkLimits[link];
        Counters.PointSum[link] = uint16_t(Counters.PointSum[link] + value);
        const bool overflow = held != 0 ? ++Counters.HeldCount[link] > limits.MaxFilters
                                        : ++Counters.MissedCount[link] > limits.AllowedMisses;
        if (overflow && (!Copies.CrossLinksInUse() || !PassToCrossLinks(link)))
            return false;
        // Values past 13 have no counter of their own: their Link's single-point limits do not see them.
        if (Copies.SinglePointLimitsOn && value < SinglePointValues)
            ++Counters.SinglePointCounts[link][value];
        return true;
    }
    // A record of a filter list (its Link 0 when it has none) that counts into its Link with a value
    // of its own: the points go to the Link's point sum, the value to its held or missed count; a held
    // record also counts its points into the single-point counters. The count stops at its largest
    // value instead of wrapping past it, so that a Link it overflows never looks within its limits.
    // False rejects the column.
    bool CountWeightedRecord(uint8_t link, uint16_t points, bool held, uint16_t value)
    {
        const TLinkLimitRecord& limits = Limits().LinkLimits[link];
        Counters.PointSum[link] = uint16_t(Counters.PointSum[link] + points);
        uint16_t& count = held ? Counters.HeldCount[link] : Counters.MissedCount[link];
        const uint32_t sum = uint32_t(count) + value;
        count = uint16_t(std::min<uint32_t>(sum, 0xFFFF));
        const bool overflow = sum > (held ? limits.MaxFilters : limits.AllowedMisses);
        if (overflow && (!Copies.CrossLinksInUse() || !PassToCrossLinks(link)))
            return false;
        if (held && Copies.SinglePointLimitsOn && points < SinglePointValues)
            ++Counters.SinglePointCounts[link][points];
        return true;
    }
    // A payout section's outcome on its Link (Link 0 like any other): held or missed counted
    // against the Link's limits as a row's are, with nothing added to its point sum.
    bool CountLinkedOutcome(uint8_t link, bool held)
    {
        const TLinkLimitRecord& limits = Limits().LinkLimits[link];
        const bool overflow = held ? ++Counters.HeldCount[link] > limits.MaxFilters
                                   : ++Counters.MissedCount[link] > limits.AllowedMisses;
        return !overflow || (Copies.CrossLinksInUse() && PassToCrossLinks(link));
    }
    bool CountRecoveryLevelMiss(uint8_t level)
    {
        // No row carries a level outside 1..36: such a verdict is a miss nothing absorbs.
        if (level == 0 || level > RecoveryLevelCount)
            return false;
        ++Counters.TotalMisses;
        return ++Counters.LevelMisses[level] <= Limits().RecoveryLevelLimits[level].Max;
    }
    // The row check of a verdict byte for the row's Link and measured value.
    bool CountVerdict(uint8_t verdict, uint8_t link, uint16_t value)
    {
        if (verdict <= 1)
            return verdict == 1;
        if (verdict & 0x80) {
            const uint8_t c = verdict & 0x7F;
            if (!CountLinkedCondition(link, value, c))
                return false;
            return c <= 1 || CountRecoveryLevelMiss(uint8_t(c - 1));
        }
        return CountRecoveryLevelMiss(uint8_t(verdict - 1));
    }
    // A Link that failed: the crossed Links it belongs to count it once per column. False when one
    // of them has then more failed members than it allows, and also when the Link belongs to none:
    // a Link outside every crossed Link keeps its own limits.
    bool PassToCrossLinks(uint8_t link);

    // Per column, after the tests.
    bool CheckLinks();
    bool CheckCrossLinks();
    bool CheckRecoveryLevels();

    // A column's bookkeeping as every family does it: before its tests the counters of the Links,
    // crossed Links and recovery levels in use cleared; after them their checks, in that order (false
    // rejects the column).
    void ResetColumnCounters()
    {
        if (Copies.RecoveryLevelsInUse())
            ResetRecoveryLevelCounters();
        if (Copies.LinksInUse()) {
            ResetLinkCounters();
            if (Copies.CrossLinksInUse())
                ResetCrossLinkCounters();
        }
    }
    bool ColumnChecksHold()
    {
        if (Copies.LinksInUse()) {
            if (!CheckLinks())
                return false;
            if (Copies.CrossLinksInUse() && !CheckCrossLinks())
                return false;
        }
        return !Copies.RecoveryLevelsInUse() || CheckRecoveryLevels();
    }
    // The same checks each on its own into the results of a column under test (1 held, 0 not), at
    // the family's entries of the Links, the crossed Links and the recovery levels; the Links' only
    // when linksChecked.
    template <class Results>
    void RecordColumnChecks(Results& results, size_t links, size_t crossLinks, size_t levels, bool linksChecked)
    {
        if (linksChecked) {
            results[links] = CheckLinks() ? 1 : 0;
            if (Copies.CrossLinksInUse())
                results[crossLinks] = CheckCrossLinks() ? 1 : 0;
        }
        if (Copies.RecoveryLevelsInUse())
            results[levels] = CheckRecoveryLevels() ? 1 : 0;
    }

private:
    const LinkLimitTables& Limits() const { return Copies.Limits ? *Copies.Limits : NoLinkLimits(); }
    static const LinkLimitTables& NoLinkLimits();
};
