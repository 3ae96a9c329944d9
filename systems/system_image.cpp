// Taking the current system into an image and putting an image in its place.
#include "systems/system_image.h"

#include <algorithm>
#include <cstring>

#include "conditions/condition_store_services.h"
#include "conditions/filter_node_list.h"
#include "conditions/link_counts.h"
#include "core/game_tables.h"
#include "core/table_memory.h"
#include "systems/system_commands.h"
#include "systems/system_file_layout.h"
#include "tv/codepage.h"
#include "ui/file_dialogs.h"

namespace {

// Copies one game's system between the live store and a standalone image, in both directions.
// Capture takes the state words first and lets them choose which records and lists to copy. Apply
// empties the game, sets the state words, has the condition objects created and only then fills
// them, so the states of an image must agree with its records and lists. Memory refused during
// apply is reported and passed over, with no rollback of what was already placed.
TableMemory& StoreMemory()
{
    TConditionStore& store = ConditionStore();
    return store.Memory ? *store.Memory : DefaultTableMemory();
}

void ReportError(const std::string& message)
{
    // The hook may be unfilled; the message is then dropped and the apply goes on.
    if (FileDialogs().Error) FileDialogs().Error(message);
}

void ZeroChainWords(std::vector<uint8_t>& node, const TFilterListLayout& layout)
{
    // With ChainAt 20 and NodeBytes 24, bytes 20 to 23 are cleared; a node shorter than NodeBytes
    // is left as it is.
    if (node.size() >= layout.NodeBytes) std::fill(node.begin() + layout.ChainAt, node.begin() + layout.NodeBytes, 0);
}

void CaptureList(const TFilterNodeList* list, TConditionKind kind, TStoredList& stored)
{
    // The kind must have a list layout; the caller tests that before coming here.
    const TFilterListLayout& layout = *FilterListLayout(kind);
    stored.Nodes.clear();
    // A set kind without a list object still yields one node of zeros, which keeps the rule of at
    // least one node.
    if (!list) {
        stored.Nodes.emplace_back(layout.NodeBytes, uint8_t(0));
        return;
    }
    stored.LinksCompiled = list->LinksCompiled;
    // List nodes are numbered from 1, the stored vector from 0.
    for (int i = 1; i <= list->Count(); ++i) {
        std::span<const uint8_t> node = list->Node(i);
        stored.Nodes.emplace_back(node.begin(), node.end());
        ZeroChainWords(stored.Nodes.back(), layout);
    }
}

void ApplyList(const TStoredList& stored, TFilterNodeList& list)
{
    // The list keeps one node, so stored node 0 is copied into it and only the later ones need
    // Append.
    list.KeepFirst();
    list.LinksCompiled = stored.LinksCompiled;
    for (size_t i = 0; i < stored.Nodes.size(); ++i) {
        if (i > 0 && !list.Append(StoreMemory())) {
            // the list keeps the nodes it could take and counts only them
            ReportError(std::string(list.Layout().MemoryMessage));
            continue;
        }
        // The target is the list's last node, not number i + 1: if the second of three nodes is
        // refused and the third is granted, the third lands in position 2.
        std::span<uint8_t> node = list.Node(list.Count());
        const std::vector<uint8_t>& from = stored.Nodes[i];
        std::copy_n(from.begin(), std::min(from.size(), node.size()), node.begin());
        // The chain words are cleared whatever the image held there.
        std::fill(node.begin() + list.Layout().ChainAt, node.end(), 0);
    }
}

void ApplyCrossLinks(const std::vector<TCrossLinkNode>& nodes, TCrossLinkList& list)
{
    list.Resize(1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0) {
            // Append takes no memory argument here, so the bytes are asked for beforehand; a
            // refusal skips this node and the loop still tries the next.
            if (!StoreMemory().Grant(sizeof(TCrossLinkNode))) {
                ReportError("Memoria insufficiente per caricare tutti i Link Incrociati !");
                continue;
            }
            list.Append();
        }
        TCrossLinkNode& node = list.Node(list.Count());
        node = nodes[i];
        std::memset(node.ChainWords, 0, sizeof(node.ChainWords));
    }
}

void CopyWeeklyRecord(TGame game, const TWeeklyData& from, TWeeklyData& to)
{
    // Only the record of this game is assigned, so the weekly data of the other games in the
    // target stay as they were.
    switch (game) {
    case TGame::Totocalcio: to.Totocalcio = from.Totocalcio; break;
    case TGame::Totip: to.Totip = from.Totip; break;
    case TGame::Enalotto: to.Enalotto = from.Enalotto; break;
    case TGame::Totogol: to.Totogol = from.Totogol; break;
    case TGame::Tris: to.Tris = from.Tris; break;
    case TGame::Lotto: to.Lotto = from.Lotto; break;
    default: break;
    }
}

}  // namespace

std::array<uint8_t, 5> PlusRaceRecordOf(const TPlusRaceSelection& selection)
{
    // The mask is stored low byte first, then a length byte and two characters: mask 0x0205 with
    // count "12" gives 05 02 02 31 32 in hex. A shorter text leaves zeros behind it.
    std::array<uint8_t, 5> r{};
    r[0] = uint8_t(selection.RaceMask);
    r[1] = uint8_t(selection.RaceMask >> 8);
    const size_t n = std::min<size_t>(selection.CountText.size(), 2);
    r[2] = uint8_t(n);
    std::memcpy(&r[3], selection.CountText.data(), n);
    return r;
}

TPlusRaceSelection PlusRaceSelectionOf(const std::array<uint8_t, 5>& record)
{
    TPlusRaceSelection s;
    s.RaceMask = uint16_t(record[0] | record[1] << 8);
    // The length byte is held to 2, the room the record has, so a stored 9 still reads two
    // characters.
    s.CountText.assign(reinterpret_cast<const char*>(&record[3]), std::min<size_t>(record[2], 2));
    return s;
}

std::unique_ptr<TSystemImage> CaptureSystemImage(TGame game)
{
    auto image = std::make_unique<TSystemImage>();
    image->Game = game;
    // Words of the other roles are not kind states; their values come from the Link counts further
    // down.
    for (const TStateWord& word : StateWordsOf(game, SystemFileLatestVersion))
        if (word.Role == TStateWordRole::Condition) image->States[KindIndex(word.Kind)] = KindState(game, word.Kind);
    for (TConditionKind kind : DataOrderOf(game)) {
        const size_t k = KindIndex(kind);
        if (image->States[k] == ConditionNotSet) continue;
        if (FilterListLayout(kind)) {
            CaptureList(FilterNodeListOf(game, kind), kind, image->Lists[k]);
            continue;
        }
        // The record gets its full size before the data object is looked up, so a set kind without
        // an object is captured as zeros.
        image->Records[k].assign(KindInfo(kind).DataBytes, 0);
        if (TConditionData* data = KindData(game, kind)) {
            std::span<uint8_t> rec = data->Record();
            std::copy_n(rec.begin(), std::min(rec.size(), image->Records[k].size()), image->Records[k].begin());
        }
    }
    if (game == TGame::Totip) image->PlusRaceRecord = PlusRaceRecordOf(ConditionStore().PlusRacesTotip);

    const TLinkCounts& counts = LinkCounts();
    image->HighestRecoveryLevel = counts.HighestRecoveryLevel[size_t(game)];
    image->CrossedRecoveryLevelState = counts.CrossedRecoveryLevelState[size_t(game)];
    image->LinkUpperBound = counts.LinkUpperBound[size_t(game)];
    image->CrossLinkState = counts.CrossLinkState[size_t(game)];
    const TGameConditions& gc = GameConditions(game);
    // A table the game does not have leaves the image's zeroed one in place.
    if (gc.RecoveryLevels) image->RecoveryLevels = *gc.RecoveryLevels;
    if (gc.CrossedRecoveryLevels) image->CrossedRecoveryLevels = *gc.CrossedRecoveryLevels;
    if (gc.Links) *image->Links = *gc.Links;
    if (gc.CrossLinks) {
        // A new image starts with one blank node, which must go before the real ones are added;
        // without a list that blank node stays.
        image->CrossLinks.clear();
        for (int i = 1; i <= gc.CrossLinks->Count(); ++i) {
            image->CrossLinks.push_back(gc.CrossLinks->Node(i));
            std::memset(image->CrossLinks.back().ChainWords, 0, sizeof(TCrossLinkNode::ChainWords));
        }
    }
    if (gc.Comment) image->Comment = *gc.Comment;

    CopyWeeklyRecord(game, WeeklyData(), image->Weekly);
    // Until the run records are built, the three expansion fields keep their zeros.
    if (RunRecordsBuilt()) {
        RunRecordSet& run = RunRecords();
        image->ExpansionSettings = run.ExpansionSettingsTable[size_t(game)];
        image->ReductionSettings = run.ReductionSettingsTable[size_t(game)];
        image->AnalysisSelection = run.AnalysisSelection[size_t(game)];
    }
    return image;
}

void ApplySystemImage(const TSystemImage& image, TApplyChoice choice)
{
    const TGame game = image.Game;
    // The reset comes first, since it would otherwise wipe what is placed below.
    ResetBetSystem(game);
    for (const TStateWord& word : StateWordsOf(game, SystemFileLatestVersion))
        if (word.Role == TStateWordRole::Condition) KindState(game, word.Kind) = image.States[KindIndex(word.Kind)];
    TLinkCounts& counts = LinkCounts();
    counts.HighestRecoveryLevel[size_t(game)] = image.HighestRecoveryLevel;
    counts.CrossedRecoveryLevelState[size_t(game)] = image.CrossedRecoveryLevelState;
    counts.LinkUpperBound[size_t(game)] = image.LinkUpperBound;
    counts.CrossLinkState[size_t(game)] = image.CrossLinkState;
    // A failure does not stop the apply: the null tests below pass over whatever has no object.
    if (!CreateConditionObjects(game))
        ReportError("Non c'è abbastanza memoria per completare l'operazione."_cp);

    for (TConditionKind kind : DataOrderOf(game)) {
        const size_t k = KindIndex(kind);
        // The state is read back from the store, so a change made to it while the objects were
        // created is respected.
        if (KindState(game, kind) == ConditionNotSet) continue;
        if (FilterListLayout(kind)) {
            if (TFilterNodeList* list = FilterNodeListOf(game, kind)) ApplyList(image.Lists[k], *list);
            continue;
        }
        TConditionData* data = KindData(game, kind);
        if (!data) continue;
        std::span<uint8_t> rec = data->Record();
        const std::vector<uint8_t>& from = image.Records[k];
        std::copy_n(from.begin(), std::min(from.size(), rec.size()), rec.begin());
    }
    // Without a forecast the store keeps the plus races as the reset left them.
    if (game == TGame::Totip && KindState(game, TConditionKind::Forecast1X2) != ConditionNotSet)
        ConditionStore().PlusRacesTotip = PlusRaceSelectionOf(image.PlusRaceRecord);

    TGameConditions& gc = GameConditions(game);
    // Each table is copied only when its count or state says it is in use; otherwise it stays as
    // the reset and the creation left it.
    if (gc.RecoveryLevels && image.HighestRecoveryLevel != 0) *gc.RecoveryLevels = image.RecoveryLevels;
    if (gc.CrossedRecoveryLevels && counts.CrossedRecoveryLevelState[size_t(game)] != ConditionNotSet)
        *gc.CrossedRecoveryLevels = image.CrossedRecoveryLevels;
    if (gc.Links && image.LinkUpperBound != 0) *gc.Links = *image.Links;
    if (gc.CrossLinks && counts.CrossLinkState[size_t(game)] != 0) ApplyCrossLinks(image.CrossLinks, *gc.CrossLinks);
    if (gc.Comment) *gc.Comment = image.Comment;

    if (choice.WeeklyData) CopyWeeklyRecord(game, image.Weekly, WeeklyData());
    if (choice.ExpansionData && RunRecordsBuilt()) {
        RunRecordSet& run = RunRecords();
        run.ExpansionSettingsTable[size_t(game)] = image.ExpansionSettings;
        // Tris files carry no reduction settings, so the image has none to offer and the current
        // ones are kept.
        if (game != TGame::Tris) run.ReductionSettingsTable[size_t(game)] = image.ReductionSettings;
        run.AnalysisSelection[size_t(game)] = image.AnalysisSelection;
    }
}
