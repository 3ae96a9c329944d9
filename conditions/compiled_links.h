// What the Link and recovery-level checks compile for the expansion: the limits of every Link, the
// recovery levels and their crossed groups, and the crossed-Link entries. The tables hold the last
// prepared game's limits; the engine copies what it needs into the working copies of its run.
#pragma once

#include <array>
#include <cstdint>

constexpr int CompiledLinkCount = 256;           // Links 0..255
constexpr int CompiledRecoveryLevelCount = 36;   // levels 1..36
constexpr int CompiledCrossedGroupsMax = 18;
constexpr int CompiledCrossLinkEntriesMax = 100;
constexpr uint16_t PointSumLimit = 65525;        // 0FFF5h, the default maximum of a point sum
constexpr uint16_t SinglePointLimit = 9999;

struct TLinkLimitRecord {
    uint16_t MinFilters = 0;
    uint16_t MaxFilters = 0;
    uint16_t AllowedMisses = 0;  // member count - MinFilters
    uint16_t MinPointSum = 0;
    uint16_t MaxPointSum = 0;
};

struct TRecoveryLevelLimitRecord {
    uint16_t Min = 0;
    uint16_t Max = 0;
};

struct TCrossedRecoveryLevelGroup {
    uint8_t LevelCount = 0;
    std::array<uint8_t, 18> Levels{};  // in the order typed
    uint16_t Min = 0;
    uint16_t Max = 0;
};

// One compiled crossed Link, 277 bytes as the expansion reads them.
struct TCrossLinkEntry {
    // bit 0: the Link is a member; bit 1: the expansion's mark for the column under test
    std::array<uint8_t, 256> MemberFlags{};
    // indexed by the number of member Links that hold, 0..10 (11..13 stay 0): non-zero allowed
    std::array<uint8_t, 14> AllowedPresences{};
    uint8_t ColumnCounter = 0;   // byte 270, the expansion's
    uint8_t FailedMembers = 0;   // byte 271, the expansion's counter of failed members
    uint8_t Unused[2] = {};
    uint8_t AllowedFailures = 0;  // member count - the lowest allowed presence
    uint8_t HighestMember = 0;
    uint8_t MemberCount = 0;
};
static_assert(sizeof(TCrossLinkEntry) == 277);

struct TCompiledLinkTables {
    // Entry 0, the conditions without a Link: all must hold.
    std::array<TLinkLimitRecord, CompiledLinkCount> LinkLimits{};
    // Some Link in use has a single-point range other than 0..9999; the ranges themselves are in
    // the run records' LinkSinglePointLimits.
    bool AnySinglePointLimit = false;
    // Levels 1..36 at their numbers, the total at 37; entry 0 unused.
    std::array<TRecoveryLevelLimitRecord, CompiledRecoveryLevelCount + 2> RecoveryLevelLimits{};
    uint16_t CrossedRecoveryLevelGroupCount = 0;
    std::array<TCrossedRecoveryLevelGroup, CompiledCrossedGroupsMax> CrossedRecoveryLevelGroups{};
    // The entries live in the condition store's CrossLinkEntries buffer, shared by the games.
    TCrossLinkEntry* CrossLinkEntries = nullptr;
    uint16_t CrossLinkEntryCount = 0;
};

// The program's compiled tables.
TCompiledLinkTables& CompiledLinks();
