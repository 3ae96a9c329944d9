// The layout of the system files of the six games: the signatures and their versions, the state
// words of each game in file order, the order of the data blocks and their sizes in each version.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/game.h"

// Every file is written as version 8; versions 1 to 6 are read too (there is no 7).
constexpr int SystemFileLatestVersion = 8;
constexpr size_t SystemFileSignatureBytes = 9;

// The signature of a version ("VLMR40" .. "VLMR48" as a string[8]: length 6, the text, two zeros).
std::array<uint8_t, SystemFileSignatureBytes> SystemFileSignature(int version);
// The version of a signature, 0 for anything but the seven signatures (the length byte counts).
int SystemFileVersion(std::span<const uint8_t> signature);
// The versions that exist, oldest first.
std::span<const int> SystemFileVersions();

enum class TStateWordRole : uint8_t {
    Condition,  // the State of Kind
    Dropped,    // read and ignored, written as 0 (the advanced-limits words of a Totip file)
    HighestRecoveryLevel,
    CrossedRecoveryLevelState,
    LinkUpperBound,
    CrossLinkState,
};

struct TStateWord {
    TStateWordRole Role = TStateWordRole::Condition;
    TConditionKind Kind = TConditionKind::Forecast1X2;
};

// The state words of the game's file of a version, in file order.
std::vector<TStateWord> StateWordsOf(TGame game, int version);
// The kinds whose blocks follow the state words when set, in file order.
std::span<const TConditionKind> DataOrderOf(TGame game);
// The bytes of a kind's block in a file of a version: its record, or its first part. A filter list's
// block has nodes instead (ListNodeBytesInFile).
size_t StoredRecordBytes(TConditionKind kind, int version);
// The bytes of node 2 and later of a list in a file of a version (the Tris filter columns of files
// below version 4 lack 20 bytes of each).
size_t StoredListNodeBytes(TConditionKind kind, int version);

// The Totip forecast block is followed by the plus-race record.
constexpr size_t PlusRaceRecordBytes = 5;
constexpr size_t SystemCommentBytes = 244;
// After the comment come the game's weekly-data record (WeeklyDataRecordSize bytes; Totogol older
// files: 864) and the expansion data.
constexpr size_t ExpansionSettingsBytes = 18;
constexpr size_t ReductionSettingsBytes = 20;
constexpr size_t AnalysisSelectionBytes = 2;
// The expansion data at the end of a file (Tris files have no reduction settings).
size_t ExpansionDataBytesOf(TGame game);

// Totogol files below version 8 keep the box masks (forecast, filter-column nodes) in the older
// arrangement: word 1 bits 0..14 boxes 1..15, word 2 bits 0..15 boxes 16..31. The current one has
// box b at bit b-1 of the two words taken as one 32-bit set.
void ConvertOldTotogolBoxMasks(uint8_t* words);
