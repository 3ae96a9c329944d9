// The Link and recovery-level bookkeeping of the column tests: the working copies that say which
// of them are in use, the counters of the column under test (one set per testing thread) and the
// calls the tests and the loops make per row and per column.
//
// The counting and checking calls are placeholders until the Links and recovery levels are
// compiled: they accept every column. The loops only call them while a working copy says the
// group is in use, and no prepare routine sets one yet.
#pragma once

#include <array>
#include <cstdint>

struct LinkWorkingCopies {
    uint8_t HighestRecoveryLevel = 0;  // 0: no recovery level in use
    uint16_t LinkUpperBound = 0;       // one more than the highest Link in use; 0: none
    uint16_t CrossLinkState = 0;       // crossed Links in play; 0: none
    bool CrossedRecoveryLevelsOn = false;
    bool SinglePointLimitsOn = false;

    bool RecoveryLevelsInUse() const { return HighestRecoveryLevel != 0; }
    bool LinksInUse() const { return LinkUpperBound != 0; }
    bool CrossLinksInUse() const { return CrossLinkState != 0; }
};

constexpr int LinkCount = 256;
constexpr int RecoveryLevelCount = 36;
constexpr int CrossLinkEntriesMax = 100;

// The counters of one column under test.
struct LinkCounters {
    std::array<uint16_t, LinkCount> HeldCount{};
    std::array<uint16_t, LinkCount> MissedCount{};
    std::array<uint16_t, LinkCount> PointSum{};
    std::array<std::array<uint16_t, 14>, LinkCount> SinglePointCounts{};
    std::array<uint16_t, RecoveryLevelCount + 1> LevelMisses{};  // levels 1..36
    uint16_t TotalMisses = 0;
    std::array<uint8_t, CrossLinkEntriesMax> CrossLinkOverflow{};
};

class ColumnLinkBookkeeping {
public:
    LinkWorkingCopies Copies;
    LinkCounters Counters;

    void ResetRecoveryLevelCounters();
    void ResetLinkCounters();
    void ResetCrossLinkCounters();

    // Per row.
    bool CountLinkedCondition(uint8_t link, uint16_t value, uint16_t held);
    bool CountRecoveryLevelMiss(uint8_t level);
    // The row check of a verdict byte e for the row's Link and measured value: false rejects.
    bool CountVerdict(uint8_t verdict, uint8_t link, uint16_t value);

    // Per column, after the tests.
    bool CheckLinks();
    bool CheckCrossLinks();
    bool CheckRecoveryLevels();
};
