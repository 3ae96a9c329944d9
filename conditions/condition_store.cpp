// The condition stores of the six games: their slots, the objects that come and go with the States,
// and the work tables that the games of a family share.
#include "conditions/condition_store.h"

#include <new>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store_services.h"
#include "conditions/filter_node_list.h"
#include "conditions/link_counts.h"
#include "conditions/short_string.h"
#include "core/forecast_state.h"
#include "core/system_state.h"
#include "core/table_memory.h"

namespace {

// Builds and frees what the games' States call for. ClearConditionStates zeroes the States,
// CreateConditionObjects makes the objects of those set since and clears the State of a kind it
// could not build, and DisposeConditionObjects removes the objects but leaves the States. A data
// object belongs to one game, while side buffers and compiled blocks belong to the kind and serve
// its whole family, so they go only when no other game there holds an object of that kind. Memory
// is asked of the store's own TableMemory when one is set, otherwise of the default one.
TableMemory& Memory()
{
    TConditionStore& store = ConditionStore();
    return store.Memory ? *store.Memory : DefaultTableMemory();
}

template <class T>
std::unique_ptr<T> MakeObject()
{
    return AllocateTable<T>(Memory());
}

// A refused grant and a failed allocation both come back as null, so callers have a single failure
// to handle.
std::unique_ptr<std::vector<uint8_t>> MakeBuffer(size_t bytes)
{
    if (!Memory().Grant(bytes)) return nullptr;
    try {
        return std::make_unique<std::vector<uint8_t>>(bytes, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<TConditionData> MakeData(const TConditionKindInfo& info)
{
    if (info.IsFilterList()) {
        // A maker given by the kind's hook takes over completely, including the asking for memory,
        // which is not done here for it.
        TConditionDataMaker maker = ConditionKindHooks(info.Kind).MakeData;
        if (maker) return maker(info.Kind);
        // until the list's own constructor is given, a plain node list of its layout stands for it
        const TFilterListLayout* layout = FilterListLayout(info.Kind);
        // A kind without a layout asks for 64 bytes, since there is no NodeBytes to read.
        if (!Memory().Grant(layout ? layout->NodeBytes : 64)) return nullptr;
        try {
            return std::make_unique<TFilterNodeList>(info.Kind);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    if (!Memory().Grant(info.DataBytes)) return nullptr;
    std::unique_ptr<TConditionData> data;
    try {
        data = std::make_unique<TConditionRecord>(info.DataBytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::span<uint8_t> rec = data->Record();
    switch (info.Init) {
    // The record's last two bytes become a 16-bit 1, low byte first: in a 10-byte record, rec[8] =
    // 1 and rec[9] = 0.
    case TDataInit::BandCountOne:
        rec[rec.size() - 2] = 1;
        rec[rec.size() - 1] = 0;
        break;
    case TDataInit::PayoutLinkTexts:
        // The three texts start 64 bytes apart and read "0" instead of empty; the rest of the
        // record stays zero.
        for (size_t offset : {60u, 124u, 188u}) SetShortTextAt(rec, offset, 3, "0");
        break;
    default: break;
    }
    return data;
}

// Whether a game of the family other than this one still uses the kind's tables. Its object tells:
// it exists exactly while its State is not 0, apart from a dialog that runs on a new one, and it is
// still there for a game whose objects are disposed later with the State left as it was.
bool OtherGameHolds(TGame game, TConditionKind kind)
{
    // The game itself is skipped, so the answer is the same before and after its own object is
    // reset.
    for (TGame g : GamesOfFamily(KindInfo(kind).Family))
        if (g != game && GameHasKind(g, kind) && KindData(g, kind) != nullptr) return true;
    return false;
}

// Can be repeated: tables already there are kept with their contents, as another game may be using
// them. After a failure the tables made so far remain, and CreateSingle decides whether to free
// them.
bool AllocateSharedTables(TConditionKind kind)
{
    const TConditionKindInfo& info = KindInfo(kind);
    TConditionStore& store = ConditionStore();
    for (size_t i = 0; i < info.SideBuffers.size(); ++i) {
        const uint32_t bytes = info.SideBuffers[i].Bytes;
        auto& buffer = store.SideBuffers[KindIndex(kind)][i];
        // A size of 0 means that the kind has no buffer at this index.
        if (bytes == 0 || buffer) continue;
        buffer = MakeBuffer(bytes);
        if (!buffer) return false;
    }
    if (info.CompiledRecordBytes != 0) {
        TCompiledRecordBlocks& blocks = store.BlockLists[KindIndex(kind)];
        // Must be set before AppendBlock, which takes the block size from it and refuses a size of
        // 0. A 10-byte record gives blocks of 500 * 10 = 5000 bytes.
        blocks.RecordBytes = info.CompiledRecordBytes;
        if (blocks.BlockCount == 0 && !blocks.AppendBlock(Memory())) return false;
    }
    return true;
}

void FreeSharedTables(TConditionKind kind)
{
    TConditionStore& store = ConditionStore();
    for (auto& buffer : store.SideBuffers[KindIndex(kind)]) buffer.reset();
    TCompiledRecordBlocks& blocks = store.BlockLists[KindIndex(kind)];
    blocks.Blocks.clear();
    // The counts must go back to 0 with the blocks: AllocateSharedTables looks at BlockCount to
    // see whether a first block is needed.
    blocks.BlockCount = 0;
    blocks.UsedInLastBlock = 0;
}

// One kind's object and tables, without the sub-kinds of a group.
bool CreateSingle(TGame game, TConditionKind kind)
{
    TConditionSlot& slot = KindSlot(game, kind);
    // Remembers whether the object is new, so that a later failure does not throw away one that
    // held data before the call.
    const bool made = !slot.Data;
    if (made) {
        slot.Data = MakeData(KindInfo(kind));
        if (!slot.Data) return false;
        // The Corsa+ choice lives in the store and not in the forecast's object, so a new Totip
        // forecast has to reset it separately.
        if (kind == TConditionKind::Forecast1X2 && game == TGame::Totip)
            ConditionStore().PlusRacesTotip = TPlusRaceSelection{};
    }
    if (!AllocateSharedTables(kind)) {
        if (made) slot.Data.reset();
        // The allocation may have stopped halfway; its tables are dropped unless another game of
        // the family holds the kind.
        if (!OtherGameHolds(game, kind)) FreeSharedTables(kind);
        return false;
    }
    return true;
}

void DisposeSingle(TGame game, TConditionKind kind)
{
    KindSlot(game, kind).Data.reset();
    if (!OtherGameHolds(game, kind)) FreeSharedTables(kind);
}

}  // namespace

// ------------------------------------------------------------------ the store

TConditionStore& ConditionStore()
{
    // Built on the first call, so it is ready whichever code asks for it first.
    static TConditionStore store;
    return store;
}

TGameConditions& GameConditions(TGame game)
{
    return ConditionStore().Games[size_t(game)];
}

uint16_t& KindState(TGame game, TConditionKind kind)
{
    // A forecast's State is kept outside the slots, so code that reads KindSlot(...).State for a
    // forecast misses the real value. Go through this function instead.
    if (KindInfo(kind).IsForecast) return ForecastStates().ForecastState[size_t(game)];
    return KindSlot(game, kind).State;
}

TConditionSlot& KindSlot(TGame game, TConditionKind kind)
{
    return GameConditions(game).Slots[KindIndex(kind)];
}

TConditionData* KindData(TGame game, TConditionKind kind)
{
    return KindSlot(game, kind).Data.get();
}

std::span<uint8_t> SideBuffer(TConditionKind kind, int index)
{
    auto& buffer = ConditionStore().SideBuffers[KindIndex(kind)][size_t(index)];
    // The span points into the shared buffer and dangles once FreeSharedTables has run, so it
    // should not be kept across a dispose.
    return buffer ? std::span<uint8_t>(*buffer) : std::span<uint8_t>();
}

TCompiledRecordBlocks& BlockList(TConditionKind kind)
{
    return ConditionStore().BlockLists[KindIndex(kind)];
}

bool TCompiledRecordBlocks::AppendBlock(TableMemory& memory)
{
    const size_t bytes = BlockBytes();
    if (bytes == 0 || !memory.Grant(bytes)) return false;
    try {
        // The closing parentheses zero the bytes. The unique_ptr owns the block before push_back
        // runs, so nothing leaks if the vector itself cannot grow.
        Blocks.push_back(std::unique_ptr<uint8_t[]>(new uint8_t[bytes]()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    BlockCount = uint16_t(Blocks.size());
    return true;
}

void TCompiledRecordBlocks::KeepFirstBlock()
{
    // The test matters for an empty list, where resize(1) would add a null block. The bytes of the
    // kept block are not cleared.
    if (Blocks.size() > 1) Blocks.resize(1);
    BlockCount = uint16_t(Blocks.size());
    UsedInLastBlock = 0;
}

bool CreateKindObject(TGame game, TConditionKind kind)
{
    if (!GameHasKind(game, kind)) return false;
    // Read before CreateSingle, after which the object exists in either case. Only a group that
    // was new to this call is disposed when a sub-kind fails.
    const bool groupExisted = KindData(game, kind) != nullptr;
    if (!CreateSingle(game, kind)) return false;
    for (TConditionKind sub : SubKindsOf(kind)) {
        if (!CreateSingle(game, sub)) {
            if (!groupExisted) DisposeKindObject(game, kind);
            return false;
        }
    }
    return true;
}

void DisposeKindObject(TGame game, TConditionKind kind)
{
    for (TConditionKind sub : SubKindsOf(kind)) DisposeSingle(game, sub);
    DisposeSingle(game, kind);
}

bool CreateCrossedRecoveryLevelTable(TGame game)
{
    TGameConditions& gc = GameConditions(game);
    if (!gc.CrossedRecoveryLevels) gc.CrossedRecoveryLevels = MakeObject<TCrossedRecoveryLevelTable>();
    return gc.CrossedRecoveryLevels != nullptr;
}

void DisposeCrossedRecoveryLevelTable(TGame game)
{
    GameConditions(game).CrossedRecoveryLevels.reset();
}

namespace {

bool OtherGameHasCrossLinks(TGame game)
{
    // Looks at all games and not just the family, because CrossLinkEntries is one buffer for every
    // game.
    for (TGame g : AllGames)
        if (g != game && GameConditions(g).CrossLinks) return true;
    return false;
}

}  // namespace

bool CreateCrossLinkList(TGame game)
{
    TGameConditions& gc = GameConditions(game);
    TConditionStore& store = ConditionStore();
    const bool made = !gc.CrossLinks;
    if (made) {
        gc.CrossLinks = MakeObject<TCrossLinkList>();
        if (!gc.CrossLinks) return false;
    }
    if (!store.CrossLinkEntries) {
        store.CrossLinkEntries = MakeObject<std::array<TCrossLinkEntry, CompiledCrossLinkEntriesMax>>();
        if (!store.CrossLinkEntries) {
            // A list that was there before the call is kept; only one made just now is taken back.
            if (made) gc.CrossLinks.reset();
            return false;
        }
    }
    return true;
}

void DisposeCrossLinkList(TGame game)
{
    GameConditions(game).CrossLinks.reset();
    if (!OtherGameHasCrossLinks(game)) {
        TConditionStore& store = ConditionStore();
        // The compiled Links may still point into the buffer about to be freed. Pointer and count
        // are cleared first, and only if they refer to this buffer.
        if (store.CrossLinkEntries && CompiledLinks().CrossLinkEntries == store.CrossLinkEntries->data()) {
            CompiledLinks().CrossLinkEntries = nullptr;
            CompiledLinks().CrossLinkEntryCount = 0;
        }
        store.CrossLinkEntries.reset();
    }
}

void MarkSystemChanged(TGame game)
{
    TSystemState& systems = SystemState();
    systems.SystemSavedFlags[size_t(game)] = false;
    systems.ConditionsPreparedFlags[size_t(game)] = false;
}

// ------------------------------------------------------------------ the three operations

void ClearConditionStates(TGame game)
{
    TLinkCounts& counts = LinkCounts();
    counts.HighestRecoveryLevel[size_t(game)] = 0;
    counts.CrossedRecoveryLevelState[size_t(game)] = ConditionNotSet;
    counts.LinkUpperBound[size_t(game)] = 0;
    counts.CrossLinkState[size_t(game)] = 0;
    // Walks the kinds of all families and lets GameHasKind pick the game's own; KindState also
    // reaches the forecast's State.
    for (const TConditionKindInfo& info : ConditionKinds())
        if (GameHasKind(game, info.Kind)) KindState(game, info.Kind) = ConditionNotSet;
}

bool CreateConditionObjects(TGame game)
{
    TGameConditions& gc = GameConditions(game);
    TLinkCounts& counts = LinkCounts();
    bool complete = true;
    if (!gc.Comment) gc.Comment = MakeObject<TBetSystemComment>();
    if (!gc.RecoveryLevels) gc.RecoveryLevels = MakeObject<TRecoveryLevelTable>();
    complete = gc.Comment && gc.RecoveryLevels;
    if (counts.CrossedRecoveryLevelState[size_t(game)] != ConditionNotSet && !CreateCrossedRecoveryLevelTable(game)) {
        // A State left set without its table would send later readers to a null pointer, so it is
        // cleared with the failure.
        counts.CrossedRecoveryLevelState[size_t(game)] = ConditionNotSet;
        complete = false;
    }
    if (!gc.Links) gc.Links = MakeObject<TLinkTable>();
    complete = complete && gc.Links;
    if (counts.CrossLinkState[size_t(game)] != 0 && !CreateCrossLinkList(game)) {
        counts.CrossLinkState[size_t(game)] = 0;
        complete = false;
    }
    for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
        // Sub-kinds are passed over because CreateKindObject makes them together with their group.
        if (!GameHasKind(game, info.Kind) || info.IsSubKind()) continue;
        uint16_t& state = KindState(game, info.Kind);
        if (state == ConditionNotSet) continue;
        if (!CreateKindObject(game, info.Kind)) {
            state = ConditionNotSet;
            // The sub-kinds lost their objects with the group, so their States have to go too.
            for (TConditionKind sub : SubKindsOf(info.Kind)) KindState(game, sub) = ConditionNotSet;
            complete = false;
        }
    }
    return complete;
}

void DisposeConditionObjects(TGame game)
{
    TGameConditions& gc = GameConditions(game);
    gc.Comment.reset();
    gc.RecoveryLevels.reset();
    DisposeCrossedRecoveryLevelTable(game);
    gc.Links.reset();
    if (gc.CrossLinks) DisposeCrossLinkList(game);
    for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
        if (!GameHasKind(game, info.Kind) || info.IsSubKind()) continue;
        // Both are tested because an object can exist while its State is 0, as when a dialog runs
        // on a new one.
        if (KindData(game, info.Kind) || KindState(game, info.Kind) != ConditionNotSet)
            DisposeKindObject(game, info.Kind);
    }
}
