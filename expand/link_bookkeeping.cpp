// The per-column resets of the Link and recovery counters, the row check of a verdict byte, and
// the placeholders of the counting and checking calls.
#include "expand/link_bookkeeping.h"

#include <algorithm>

void ColumnLinkBookkeeping::ResetRecoveryLevelCounters()
{
    std::fill_n(Counters.LevelMisses.begin() + 1, std::min<int>(Copies.HighestRecoveryLevel, RecoveryLevelCount), 0);
    Counters.TotalMisses = 0;
}

void ColumnLinkBookkeeping::ResetLinkCounters()
{
    const int links = std::min<int>(Copies.LinkUpperBound, LinkCount);
    std::fill_n(Counters.HeldCount.begin(), links, 0);
    std::fill_n(Counters.MissedCount.begin(), links, 0);
    std::fill_n(Counters.PointSum.begin(), links, 0);
    if (Copies.SinglePointLimitsOn)
        for (int l = 0; l < links; ++l)
            Counters.SinglePointCounts[size_t(l)].fill(0);
}

void ColumnLinkBookkeeping::ResetCrossLinkCounters()
{
    std::fill_n(Counters.CrossLinkOverflow.begin(), std::min<int>(Copies.CrossLinkState, CrossLinkEntriesMax), 0);
}

bool ColumnLinkBookkeeping::CountVerdict(uint8_t verdict, uint8_t link, uint16_t value)
{
    if (verdict == 0)
        return false;
    if (verdict == 1)
        return true;
    if (verdict & 0x80) {
        const uint8_t c = verdict & 0x7F;
        if (!CountLinkedCondition(link, value, c))
            return false;
        return c <= 1 || CountRecoveryLevelMiss(uint8_t(c - 1));
    }
    return CountRecoveryLevelMiss(uint8_t(verdict - 1));
}

// Placeholders until the Links and recovery levels are compiled (see the file's head).
bool ColumnLinkBookkeeping::CountLinkedCondition(uint8_t, uint16_t, uint16_t)
{
    return true;
}

bool ColumnLinkBookkeeping::CountRecoveryLevelMiss(uint8_t)
{
    return true;
}

bool ColumnLinkBookkeeping::CheckLinks()
{
    return true;
}

bool ColumnLinkBookkeeping::CheckCrossLinks()
{
    return true;
}

bool ColumnLinkBookkeeping::CheckRecoveryLevels()
{
    return true;
}
