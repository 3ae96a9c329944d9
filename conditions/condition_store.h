// Each game's condition store: per condition kind a slot with the kind's State and its data object,
// the system comment, the Link and recovery-level data, and the work tables that the games of a
// family share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "conditions/compiled_links.h"
#include "conditions/condition_kinds.h"
#include "conditions/link_records.h"
#include "core/forecast_1x2.h"
#include "core/game.h"

class TableMemory;

// The data object of a condition kind. Its record (the bytes after the object's type link) is the
// data record of the kind's dialog and the kind's block in the system file.
class TConditionData {
public:
    virtual ~TConditionData() = default;
    virtual std::span<uint8_t> Record() = 0;
};

// The plain data objects: a zero-filled record of the kind's exact size.
class TConditionRecord : public TConditionData {
public:
    explicit TConditionRecord(size_t bytes) : bytes_(bytes, 0) {}
    std::span<uint8_t> Record() override { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

struct TConditionSlot {
    uint16_t State = ConditionNotSet;
    std::unique_ptr<TConditionData> Data;
};

struct TBetSystemComment {
    std::array<uint8_t, 244> Bytes{};
};

// The compiled records of a filter list, 500 to a block. While a list is compiled UsedInLastBlock
// counts the records of the last block; once its prepare routine is done it holds the total.
struct TCompiledRecordBlocks {
    uint16_t RecordBytes = 0;
    uint16_t BlockCount = 0;
    uint16_t UsedInLastBlock = 0;
    std::vector<std::unique_ptr<uint8_t[]>> Blocks;

    size_t BlockBytes() const { return size_t(RecordBytes) * CompiledRecordsPerBlock; }
    // A zero-filled block at the end; false when the memory refuses it.
    bool AppendBlock(TableMemory& memory);
    // Keeps the first block only (the start of a compile).
    void KeepFirstBlock();
};

struct TGameConditions {
    // Indexed by kind; only the kinds of the game's family (and of the game) are used.
    std::array<TConditionSlot, ConditionKindCount> Slots;
    std::unique_ptr<TBetSystemComment> Comment;
    std::unique_ptr<TRecoveryLevelTable> RecoveryLevels;
    std::unique_ptr<TCrossedRecoveryLevelTable> CrossedRecoveryLevels;
    std::unique_ptr<TLinkTable> Links;
    std::unique_ptr<TCrossLinkList> CrossLinks;
};

struct TConditionStore {
    std::array<TGameConditions, 7> Games;  // games 1..6
    // A kind's work tables, one set for the games of its family.
    std::array<std::array<std::unique_ptr<std::vector<uint8_t>>, 2>, ConditionKindCount> SideBuffers;
    std::array<TCompiledRecordBlocks, ConditionKindCount> BlockLists;
    // The compiled crossed Links, one buffer for every game that has crossed Links.
    std::unique_ptr<std::array<TCrossLinkEntry, CompiledCrossLinkEntriesMax>> CrossLinkEntries;
    // The Totip system's Corsa+ choice.
    TPlusRaceSelection PlusRacesTotip;
    // Where the objects take their memory; tests give one that runs out.
    TableMemory* Memory = nullptr;
};

TConditionStore& ConditionStore();
TGameConditions& GameConditions(TGame game);

// The State of a kind in a game; the forecast's is the game's ForecastState.
uint16_t& KindState(TGame game, TConditionKind kind);
TConditionSlot& KindSlot(TGame game, TConditionKind kind);
// The kind's data object, null while it does not exist.
TConditionData* KindData(TGame game, TConditionKind kind);
// A side buffer of the kind (index 0 or 1), empty while it is not allocated.
std::span<uint8_t> SideBuffer(TConditionKind kind, int index = 0);
TCompiledRecordBlocks& BlockList(TConditionKind kind);

// Creates the kind's data object for the game when it does not exist, with its side buffers and
// first block when they are not there yet; a group brings its sub-kinds' objects and tables. False
// when memory ran out: what this call made is taken back.
bool CreateKindObject(TGame game, TConditionKind kind);
// Disposes the kind's object (a group's sub-kinds' too) and frees the family's tables of the kind
// when no other game of the family has it set.
void DisposeKindObject(TGame game, TConditionKind kind);

// The crossed-recovery-level table and the crossed-Link list of a game, made for their dialogs and
// by CreateConditionObjects; the list brings CrossLinkEntries when no game has it yet.
bool CreateCrossedRecoveryLevelTable(TGame game);
void DisposeCrossedRecoveryLevelTable(TGame game);
bool CreateCrossLinkList(TGame game);
void DisposeCrossLinkList(TGame game);

// The game's system was changed: it is unsaved and its conditions unprepared.
void MarkSystemChanged(TGame game);
