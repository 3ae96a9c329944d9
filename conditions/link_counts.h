// The counts of Links and recovery levels in use per game, as the idle rules read them.
#pragma once

#include <array>
#include <cstdint>

struct TLinkCounts {
    std::array<int, 7> HighestRecoveryLevel{};  // 0: no level in use
    std::array<int, 7> LinkUpperBound{};        // the highest Link in use
    std::array<uint32_t, 256> LinkUseCounts{};  // of the current game; [0] the conditions without a Link
    // The method groups of the sign games (Futuro, Section) are active for the current game.
    bool FuturoGroupsActive = false;
    bool SectionGroupsActive = false;
};

TLinkCounts& LinkCounts();
