// The node layouts, defaults and tests of the sign games' filter lists.
#include "conditions/filter_nodes_1x2.h"

#include <new>
#include <string>

#include "conditions/condition_store.h"
#include "conditions/filter_column_node_tris.h"
#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/table_memory.h"
#include "ui/shell_state.h"

namespace {

using K = TConditionKind;

// Handles filter nodes as raw bytes through one table of offsets, so that the same code fills and
// tests the nodes of different kinds. The fields are short strings, and a cell takes one byte more
// than its text length. A zero-filled node first gets its defaults; later the tests read it back,
// a used node having a filled cell and an empty one having neither cells nor counts. A node can be
// neither of the two, and a kind outside the table fails both tests.
const TFilterListFacts1X2 facts[] = {
    {K::FilterColumns1X2, FilterColumnNode1X2::Bytes, 0, 4, 3, 13, true, FilterColumnNode1X2::LinkAt,
     FilterColumnNode1X2::ValueAt, FilterColumnNode1X2::ChainAt},
    {K::SequenceFilters1X2, SequenceFilterNode1X2::Bytes, 0, 4, 3, 8, false, SequenceFilterNode1X2::LinkAt,
     SequenceFilterNode1X2::ValueAt, SequenceFilterNode1X2::ChainAt},
    {K::PointsColumns1X2, PointsColumnNode1X2::Bytes, 0, 2, 1, 13, true, PointsColumnNode1X2::LinkAt,
     PointsColumnNode1X2::ValueAt, PointsColumnNode1X2::ChainAt},
    {K::WeightColumns1X2, WeightColumnNode1X2::Bytes, 0, 9, 8, 13, true, WeightColumnNode1X2::LinkAt,
     WeightColumnNode1X2::ValueAt, WeightColumnNode1X2::ChainAt},
    // The Tris filter columns take the same block commands: their 30 horses are the cells.
    {K::FilterColumnsTris, FilterNodeTris::Bytes, 0, 4, 3, 30, false, FilterNodeTris::LinkAt, FilterNodeTris::ValueAt,
     FilterNodeTris::ChainAt},
};

bool AnyCellFilled(const TFilterListFacts1X2& f, TGame game, std::span<const uint8_t> node)
{
    // Totip has 12 matches, so text left in a thirteenth cell does not count there. The sequences
    // and Tris go through their full cell count whatever the game.
    const int cells = f.RowsOfGame ? FilterPositionCount1X2(game) : f.CellCount;
    for (int c = 0; c < cells; ++c)
        if (!ShortTextAt(node, f.CellsAt + size_t(c) * f.CellBytes, f.CellLength).empty())
            return true;
    return false;
}

bool Empty(std::span<const uint8_t> node, size_t at, size_t n)
{
    return ShortTextAt(node, at, n).empty();
}

}  // namespace

const TFilterListFacts1X2* FilterListFacts1X2(TConditionKind kind)
{
    for (const TFilterListFacts1X2& f : facts)
        if (f.Kind == kind)
            return &f;
    return nullptr;
}

int FilterPositionCount1X2(TGame game)
{
    return GameFacts(game).Positions;
}

// Writes only the fields named here and leaves the other bytes alone, so the node must come
// zero-filled if its cells are to be blank.
void SetNewNodeDefaults1X2(TConditionKind kind, TGame game, std::span<uint8_t> node)
{
    const TFilterListFacts1X2* f = FilterListFacts1X2(kind);
    if (!f)
        return;
    SetShortTextAt(node, f->LinkAt, 3, "0");
    SetShortTextAt(node, f->ValueAt, 3, "1");
    if (kind == K::FilterColumns1X2)
        SetShortTextAt(node, FilterColumnNode1X2::ControlKindAt, 20, NewFilterColumnKind1X2);
    if (kind == K::SequenceFilters1X2) {
        using namespace SequenceFilterNode1X2;
        SetShortTextAt(node, StepAt, 3, "1");
        SetShortTextAt(node, StartAt, 3, "1");
        SetShortTextAt(node, EndAt, 3, std::to_string(FilterPositionCount1X2(game)));
    }
}

// The two spans must be different nodes: the defaults go in first and would overwrite the Link
// with "0" before it is read. After a node with Link "5", the new one has Link "5" and Value "1".
void SetAppendedNodeDefaults1X2(TConditionKind kind, TGame game, std::span<const uint8_t> previous,
                                std::span<uint8_t> node)
{
    const TFilterListFacts1X2* f = FilterListFacts1X2(kind);
    if (!f)
        return;
    SetNewNodeDefaults1X2(kind, game, node);
    SetShortTextAt(node, f->LinkAt, 3, ShortTextAt(previous, f->LinkAt, 3));
    if (kind == K::SequenceFilters1X2)
        SetShortTextAt(node, SequenceFilterNode1X2::StepAt, 3, ShortTextAt(previous, SequenceFilterNode1X2::StepAt, 3));
}

bool IsFilterNodeUsed1X2(TConditionKind kind, TGame game, std::span<const uint8_t> node)
{
    const TFilterListFacts1X2* f = FilterListFacts1X2(kind);
    if (!f || !AnyCellFilled(*f, game, node))
        return false;
    if (kind == K::SequenceFilters1X2) {
        using namespace SequenceFilterNode1X2;
        // A sequence with filled cells still stays out of the compile while its step, start or end
        // is blank.
        return !Empty(node, StepAt, 3) && !Empty(node, StartAt, 3) && !Empty(node, EndAt, 3);
    }
    return true;
}

// For the sign games the Link, the Value and the other fields filled by default are not looked at;
// otherwise a node just appended would never be found empty.
bool IsFilterNodeEmpty1X2(TConditionKind kind, TGame game, std::span<const uint8_t> node)
{
    const TFilterListFacts1X2* f = FilterListFacts1X2(kind);
    if (!f || AnyCellFilled(*f, game, node))
        return false;
    switch (kind) {
    case K::FilterColumns1X2: {
        using namespace FilterColumnNode1X2;
        return Empty(node, PresencesAt, 14) && Empty(node, MinimumRunsAt, 12) && Empty(node, MaximumRunsAt, 12);
    }
    case K::SequenceFilters1X2: {
        using namespace SequenceFilterNode1X2;
        return Empty(node, PresencesAt, 14) && Empty(node, MinimumRunsAt, 12) && Empty(node, MaximumRunsAt, 12);
    }
    case K::PointsColumns1X2:
        return Empty(node, PointsColumnNode1X2::PresencesAt, 27) &&
               Empty(node, PointsColumnNode1X2::RecoveryLettersAt, 27);
    case K::WeightColumns1X2:
        return Empty(node, WeightColumnNode1X2::AllowedSumsAt, 10) &&
               Empty(node, WeightColumnNode1X2::RecoveryLetterAt, 1);
    case K::FilterColumnsTris: return IsFilterColumnEmptyTris(node);
    default: return false;
    }
}

std::unique_ptr<TConditionData> MakeFilterList1X2(TConditionKind kind)
{
    const TFilterListFacts1X2* f = FilterListFacts1X2(kind);
    TConditionStore& store = ConditionStore();
    TableMemory& memory = store.Memory ? *store.Memory : DefaultTableMemory();
    // The list's constructor does not ask the memory for its first node, so the grant is asked
    // here, before anything is allocated.
    if (!f || !memory.Grant(f->NodeBytes))
        return nullptr;
    try {
        auto list = std::make_unique<TFilterNodeList>(kind);
        // With a game other than Totip current, the defaults are those of Totocalcio. It matters
        // for the end of a sequence, which is "12" for Totip and "13" otherwise.
        const TGame game = Shell().CurrentGame == TGame::Totip ? TGame::Totip : TGame::Totocalcio;
        SetNewNodeDefaults1X2(kind, game, list->Node(1));
        return list;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
