// The Link and recovery-level counters: the States kept per game (and stored in the system file) and
// the scratch counts of the current game that CountLinks recomputes.
#pragma once

#include <array>
#include <cstdint>

struct TLinkCounts {
    // Per game 1..6.
    std::array<uint16_t, 7> HighestRecoveryLevel{};       // 0 none, else the highest level in use
    std::array<uint16_t, 7> LinkUpperBound{};             // 0 none, else one more than the highest Link
    std::array<uint16_t, 7> CrossedRecoveryLevelState{};  // a condition state: not set, active or suspended
    std::array<uint16_t, 7> CrossLinkState{};             // crossed Links in play, 0 none
    // Of the current game: per Link 0..255 its members; Link 0 the filters without a Link.
    std::array<uint16_t, 256> LinkUseCounts{};
    uint16_t LinksInUse = 0;
    // Levels 1..36 at their numbers, the total at 37.
    std::array<uint16_t, 38> RecoveryLevelUseCounts{};

    uint16_t RecoveryLevelTotal() const { return RecoveryLevelUseCounts[37]; }
};

TLinkCounts& LinkCounts();

// The method groups of Totocalcio are set and active (their sub-conditions can be chosen).
bool FuturoGroupsActive();
bool SectionGroupsActive();
