// The block commands of the sign games' filter lists.
#include "conditions/filter_list_commands_1x2.h"

#include <algorithm>

#include "conditions/filter_column_node_tris.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "core/weekly_data_records.h"

namespace {

using K = TConditionKind;

// Carries out the block commands on a filter list and answers with a result that holds a done flag
// and the messages to show. Element numbers are 1-based. The commands that add, remove or move
// elements also keep the caller's position on a suitable element, and a node refused by memory
// becomes a message. What differs between kinds sits in tables picked by a switch: the message
// words, the fields of the change-points record, the record's size and the slots of the window.
TFilterBlockResult Refused(std::string message)
{
    TFilterBlockResult r;
    r.Messages.push_back({MessageErrorOk, std::move(message)});
    return r;
}

// Success without messages. The copy command starts from this result and may still add a memory
// message to it, so a done result can carry text.
TFilterBlockResult Done()
{
    TFilterBlockResult r;
    r.Done = true;
    return r;
}

// The strings fill TFilterListWords1X2 by position, so their order must follow the struct's
// members; two swapped strings would still compile and show the wrong message.
const TFilterListWords1X2 columnWords{
    "Intervallo del blocco di colonne da cancellare sbagliato !",
    "Intervallo del blocco di colonne da copiare o spostare sbagliato !",
    "Posizione dove copiare o spostare oltre l'ultima colonna !",
    "Memoria insufficiente per aggiungere Colonne Filtro !",
    "Intervallo del blocco di colonne sbagliato !",
    "Intervallo del blocco di colonne sbagliato !",
    "Colonna di inizio caricamento non valida !",
    "Memoria insufficiente per caricare tutte le Colonne Filtro !",
    "Memoria insufficiente per una nuova Colonna Filtro !",
};
const TFilterListWords1X2 sequenceWords{
    "Intervallo del blocco di Sequele da cancellare sbagliato !",
    "Intervallo del blocco di Sequele da copiare o spostare sbagliato !",
    "Posizione dove copiare o spostare oltre l'ultima Sequela !",
    "Memoria insufficiente per aggiungere Sequele Filtro !",
    "Intervallo del blocco di Sequele sbagliato !",
    "Intervallo del blocco di Sequele sbagliato !",
    "Sequela di inizio caricamento sbagliata !",
    "Memoria insufficiente per caricare tutte le Sequele Filtro !",
    "Memoria insufficiente per una nuova Sequela Filtro !",
};
const TFilterListWords1X2 pointsWords{
    "Intervallo del blocco di Colonne a Punti da cancellare sbagliato !",
    "Intervallo del blocco di Colonne a Punti da copiare o spostare sbagliato !",
    "Posizione dove copiare o spostare oltre l'ultima Colonna a Punti !",
    "Memoria insufficiente per aggiungere Colonne a Punti Filtro !",
    "Intervallo del blocco di Punti sbagliato !",
    "Intervallo del blocco di Colonne a Punti sbagliato !",
    "Colonna a Punti di inizio caricamento sbagliata !",
    "Memoria insufficiente per caricare tutte le Colonne a Punti Filtro !",
    "Memoria insufficiente per una nuova Colonna a Punti !",
};
const TFilterListWords1X2 weightWords{
    "Intervallo del blocco di Colonne a Pesi da cancellare sbagliato !",
    "Intervallo del blocco di Colonne a Pesi da copiare o spostare sbagliato !",
    "Posizione dove copiare o spostare oltre l'ultima Colonna a Pesi !",
    "Memoria insufficiente per aggiungere Colonne a Pesi Filtro !",
    "Intervallo del blocco di Pesi sbagliato !",
    "Intervallo del blocco di Colonne a Pesi sbagliato !",
    "Colonna a Pesi di inizio caricamento sbagliata !",
    "Memoria insufficiente per caricare tutte le Colonne a Pesi Filtro !",
    "Memoria insufficiente per una nuova Colonna a Pesi !",
};

// Where a field of the change-points record goes in the node.
struct PointsField {
    // Both offsets point at the length byte of a short string, and Width counts the characters
    // after it. A field therefore takes Width + 1 bytes in the record: one at 10 with width 14 is
    // followed by the next at 25.
    size_t RecordAt;
    size_t NodeAt;
    size_t Width;
};

// The fields start at 10 because the block's first and last, two texts of 4 characters with their
// length bytes, fill bytes 0..9. A kind without a case gets an empty list, so a change of points
// leaves its nodes as they are.
std::vector<PointsField> PointsFields(K kind)
{
    switch (kind) {
    case K::FilterColumns1X2: {
        using namespace FilterColumnNode1X2;
        return {{10, PresencesAt, 14}, {25, RecoveryLettersAt, 14}, {40, MinimumRunsAt, 12},
                {53, MaximumRunsAt, 12}, {66, LinkAt, 3},           {70, ValueAt, 3},
                {74, ControlKindAt, 20}};
    }
    case K::SequenceFilters1X2: {
        using namespace SequenceFilterNode1X2;
        return {{10, PresencesAt, 14}, {25, RecoveryLettersAt, 14}, {40, MinimumRunsAt, 12},
                {53, MaximumRunsAt, 12}, {66, LinkAt, 3},           {70, ValueAt, 3}};
    }
    case K::PointsColumns1X2: {
        using namespace PointsColumnNode1X2;
        return {{10, PresencesAt, 27}, {38, RecoveryLettersAt, 27}, {66, LinkAt, 3}, {70, ValueAt, 3}};
    }
    case K::WeightColumns1X2: {
        using namespace WeightColumnNode1X2;
        return {{10, AllowedSumsAt, 10}, {21, RecoveryLetterAt, 1}, {23, LinkAt, 3}, {27, ValueAt, 3}};
    }
    case K::FilterColumnsTris: {
        // The Totogol change-points record: presences, their letters, runs, their letters, Link, Value.
        using namespace FilterNodeTris;
        return {{10, PresencesAt, 9}, {20, PresenceLevelsAt, 9}, {30, RunsAt, 9}, {40, RunLevelsAt, 9},
                {50, LinkAt, 3},      {54, ValueAt, 3}};
    }
    default: return {};
    }
}

// Writes the normalised first back to the caller: 0 becomes 1, while a negative one fails. An
// empty list fails too, since last cannot be both at least 1 and at most 0.
bool ValidBlock(int& first, int last, int count)
{
    if (first == 0)
        first = 1;
    return first >= 1 && first <= last && last <= count;
}

}  // namespace

const TFilterListWords1X2& FilterListWords1X2(TConditionKind kind)
{
    switch (kind) {
    case K::SequenceFilters1X2: return sequenceWords;
    case K::PointsColumns1X2: return pointsWords;
    case K::WeightColumns1X2: return weightWords;
    // The Tris filter columns have no case of their own and use the column words.
    default: return columnWords;
    }
}

int FilterListSlots1X2(TConditionKind kind)
{
    return kind == K::WeightColumns1X2 ? 4 : 8;
}

int FirstShownFor1X2(TConditionKind kind, int position)
{
    const int slots = FilterListSlots1X2(kind);
    // With 8 slots, positions 1..8 show the list from 1, and position 9 shows it from 2, so that
    // it falls in the last slot.
    return position > slots ? position - (slots - 1) : 1;
}

TFilterBlockResult InsertFilterElement1X2(TConditionKind kind, TGame game, TFilterNodeList& list, int& position, int k,
                                          TableMemory& memory)
{
    // The result carries no message here, so the caller has nothing to show.
    if (k <= 0 || list.Count() == 1)
        return {};
    if (k < position) {
        // Going back from an empty last element drops it: with 5 elements, position 5 empty and k
        // 2, element 5 goes and the new one is inserted at 2. Since k is below the old position,
        // it is still within the shortened list.
        const int leaving = position--;
        if (leaving == list.Count() && IsFilterNodeEmpty1X2(kind, game, list.Node(leaving)))
            list.RemoveAt(leaving);
        position = k;
    } else if (k <= list.Count()) {
        position = k;
    }
    // A k past the count has left the position alone, so the insertion is then before the current
    // element.
    if (!list.InsertAt(position, memory))
        return Refused(FilterListWords1X2(kind).MemoryToAdd);
    std::span<uint8_t> node = list.Node(position);
    std::fill(node.begin(), node.end(), uint8_t(0));
    SetNewNodeDefaults1X2(kind, game, node);
    return Done();
}

void DeleteFilterBlock1X2(TFilterNodeList& list, int& position, int first, int last)
{
    // The block's later elements slide down to first after each removal, so first stays fixed and
    // i only counts. The loop stops at one element, so the list is never emptied.
    for (int i = first; i <= last && list.Count() > 1; ++i) {
        // An element after the block follows it down: deleting 2..3 with position 5 ends at 3.
        // When the position's own element goes, the next one takes its place, unless it was the
        // last; then the position steps back to the one before.
        if (first < position || (first == position && first == list.Count()))
            --position;
        list.RemoveAt(first);
    }
    position = std::clamp(position, 1, int(list.Count()));
}

TFilterBlockResult DeleteFilterElements1X2(TConditionKind kind, TFilterNodeList& list, int& position, int first,
                                           int last)
{
    if (list.Count() == 1)
        return Refused("Non puoi cancellare un'unico filtro !");
    if (first < 1 || first > last || last > list.Count())
        return Refused(FilterListWords1X2(kind).DeleteInterval);
    if (first == 1 && last == list.Count())
        return Refused("Non puoi cancellare tutti i filtri presenti !");
    DeleteFilterBlock1X2(list, position, first, last);
    return Done();
}

TFilterBlockResult CopyOrMoveFilterElements1X2(TConditionKind kind, TGame game, TFilterNodeList& list, int& position,
                                               int first, int last, int target, bool move, bool whole,
                                               TableMemory& memory)
{
    const TFilterListWords1X2& words = FilterListWords1X2(kind);
    const TFilterListFacts1X2& facts = *FilterListFacts1X2(kind);
    if (move && list.Count() == 1)
        return Refused("Non puoi spostare un'unico filtro !");
    if (!ValidBlock(first, last, list.Count()))
        return Refused(words.BlockInterval);
    if (target > list.Count() + 1)
        return Refused(words.TargetPastEnd);
    // A target of 0 or less means the first element. Count + 1 passed the check above and means
    // the end of the list.
    target = std::max(target, 1);
    // The block as it stands before anything is written.
    std::vector<std::vector<uint8_t>> block;
    // The bytes stop before the chain words, so writing the block elsewhere leaves the links of
    // the receiving node intact.
    for (int i = first; i <= last; ++i)
        block.emplace_back(list.Node(i).begin(), list.Node(i).begin() + ptrdiff_t(facts.ChainAt));
    const int length = last - first + 1;
    if (move) {
        // A block moved onto itself stays where it is.
        if (target >= first && target <= last + 1)
            return Done();
        // The copies go in before the element at the target, then the block leaves its old place;
        // when memory runs out on the way, the copies made are taken back and nothing has moved.
        int inserted = 0;
        for (; inserted < length; ++inserted) {
            if (!list.InsertAt(target + inserted, memory))
                break;
            std::copy(block[size_t(inserted)].begin(), block[size_t(inserted)].end(), list.Node(target + inserted).begin());
        }
        if (inserted < length) {
            // The copies slide down to target as they are removed, so the same index is used for
            // each.
            for (int i = 0; i < inserted; ++i)
                list.RemoveAt(target);
            return Refused(words.MemoryToAdd);
        }
        // Copies inserted before the block push it down by length; those inserted after it leave
        // it in place. Moving 4..5 to 1 puts the copies at 1..2 and the old block at 6..7, so
        // removal starts at 6.
        const int from = target > last ? first : first + length;
        for (int i = 0; i < length; ++i)
            list.RemoveAt(from);
        // The position goes to the last element moved. For 2..3 moved to 6, the copies stand at
        // 6..7 until the old pair is removed, then at 4..5, and the position is 5.
        position = target > last ? target - 1 : target + length - 1;
        return Done();
    }
    TFilterBlockResult r = Done();
    for (int i = 0; i < length; ++i) {
        const int t = target + i;
        // A copy overwrites the elements from target on and appends past the end: with 5 elements,
        // copying 1..3 to 4 replaces 4 and 5 and adds 6.
        if (t > list.Count()) {
            if (!list.Append(memory)) {
                // The copies already made stay, the position is on the last of them, and the
                // result remains done.
                r.Messages.push_back({MessageErrorOk, words.MemoryToAdd});
                break;
            }
            // The defaults come before the copy because a copy of the cells alone leaves the other
            // fields of a new node unset.
            SetNewNodeDefaults1X2(kind, game, list.Node(t));
        }
        std::span<uint8_t> node = list.Node(t);
        const size_t bytes = whole ? facts.ChainAt : facts.CellBlockBytes();
        std::copy_n(block[size_t(i)].begin(), bytes, node.begin());
        position = t;
    }
    return r;
}

// Each size is the end of the last field listed in PointsFields, such as 74 + 20 + 1 = 95 for the
// filter columns or 27 + 3 + 1 = 31 for the weight columns. The two must change together.
size_t ChangePointsRecordBytes1X2(TConditionKind kind)
{
    switch (kind) {
    case K::FilterColumns1X2: return 95;
    case K::WeightColumns1X2: return 31;
    case K::FilterColumnsTris: return 58;
    default: return 74;
    }
}

TFilterBlockResult ChangeFilterPoints1X2(TConditionKind kind, TFilterNodeList& list, int first, int last,
                                         std::span<const uint8_t> record)
{
    if (!ValidBlock(first, last, list.Count()))
        return Refused(FilterListWords1X2(kind).ChangeInterval);
    // The record must be at least as long as ChangePointsRecordBytes1X2 gives for the kind. Its
    // own first and last texts are not read here; the block comes from the parameters.
    for (int i = first; i <= last; ++i)
        for (const PointsField& f : PointsFields(kind))
            SetShortTextAt(list.Node(i), f.NodeAt, f.Width, ShortTextAt(record, f.RecordAt, f.Width));
    return Done();
}

void FillWeightRows1X2(TGame game, bool technical, std::span<uint8_t> node)
{
    auto rowOf = [](const std::array<TText2, 3>& p) {
        return p[0].Text() + " " + p[1].Text() + " " + p[2].Text();
    };
    const TWeeklyData& weekly = WeeklyData();
    for (int i = 0; i < FilterPositionCount1X2(game); ++i) {
        std::string row;
        if (game == TGame::Totocalcio)
            row = rowOf(technical ? weekly.Totocalcio.TechnicalPercent[size_t(i)] : weekly.Totocalcio.PlayedPercent[size_t(i)]);
        else if (game == TGame::Totip)
            row = rowOf(technical ? weekly.Totip.TechnicalPercent[size_t(i)] : weekly.Totip.PlayedPercent[size_t(i)]);
        else
            return;
        // The width of 8 is exactly three two-character percentages and two spaces.
        SetShortTextAt(node, WeightColumnNode1X2::CellsAt + size_t(i) * WeightColumnNode1X2::CellBytes, 8, row);
    }
}
