// One game's system as its file holds it, apart from the program's store: what a file is read into
// before it replaces the current system, and what the current system is taken into to be written.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/condition_store.h"
#include "conditions/link_records.h"
#include "core/game.h"
#include "core/run_records.h"
#include "core/weekly_data_records.h"

// A filter list: whole nodes (chain words zero), at least one.
struct TStoredList {
    uint16_t LinksCompiled = 0;
    std::vector<std::vector<uint8_t>> Nodes;
};

struct TSystemImage {
    TGame Game = TGame::None;
    // By kind; only the kinds of the game's file are used.
    std::array<uint16_t, ConditionKindCount> States{};
    // The record of every set kind that is not a filter list, at the size of its data object.
    std::array<std::vector<uint8_t>, ConditionKindCount> Records;
    std::array<TStoredList, ConditionKindCount> Lists;
    // Totip: the plus-race record (16-bit race mask, string[2] count).
    std::array<uint8_t, 5> PlusRaceRecord{};

    uint16_t HighestRecoveryLevel = 0;
    uint16_t CrossedRecoveryLevelState = ConditionNotSet;
    uint16_t LinkUpperBound = 0;
    uint16_t CrossLinkState = 0;
    TRecoveryLevelTable RecoveryLevels{};
    TCrossedRecoveryLevelTable CrossedRecoveryLevels{};
    std::unique_ptr<TLinkTable> Links = std::make_unique<TLinkTable>();
    std::vector<TCrossLinkNode> CrossLinks = std::vector<TCrossLinkNode>(1);

    TBetSystemComment Comment;
    // Only the game's record is used.
    TWeeklyData Weekly{};
    OpaqueRecord<18> ExpansionSettings{};
    OpaqueRecord<20> ReductionSettings{};
    uint16_t AnalysisSelection = 0;
};

// The current system of the game (its store, weekly data and expansion settings).
std::unique_ptr<TSystemImage> CaptureSystemImage(TGame game);

// What of a read file replaces the current system: the conditions, Links and comment always; the
// weekly data and the expansion settings when the user wants them.
struct TApplyChoice {
    bool WeeklyData = true;
    bool ExpansionData = true;
};

// Empties the game's system and puts the image in its place. Objects or list nodes that the memory
// refuses are left out, each with its message.
void ApplySystemImage(const TSystemImage& image, TApplyChoice choice);

// The plus-race record of the store's Totip system, and back.
std::array<uint8_t, 5> PlusRaceRecordOf(const TPlusRaceSelection& selection);
TPlusRaceSelection PlusRaceSelectionOf(const std::array<uint8_t, 5>& record);
