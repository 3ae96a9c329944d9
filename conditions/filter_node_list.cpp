// The node lists of the filter conditions and their layouts.
#include "conditions/filter_node_list.h"

#include <new>

#include "core/table_memory.h"

namespace {

// Keeps a filter list as a vector of equal-sized byte records, whose size and chain offset come
// from a fixed layout per kind. A list starts with one zero-filled node and never falls below one,
// so a reader of node 1 needs no test. Growth first asks the table memory for a grant and then
// allocates; when either is refused the list stays as it was. A game and kind lead to their list
// through the condition store, and a kind without a layout leads to null.
constexpr std::string_view filterColumnsMessage = "Memoria insufficiente per caricare tutte le Colonne Filtro !";

// The chain offset lies 8 bytes before the node's end in each layout, here 145 - 8 = 137, which is
// the room of the two 32-bit words.
const TFilterListLayout filterColumns1X2{145, 137, false, filterColumnsMessage};
const TFilterListLayout sequenceFilters1X2{116, 108, false,
                                           "Memoria insufficiente per caricare tutte le Sequele Filtro !"};
const TFilterListLayout pointsColumns1X2{98, 90, false,
                                         "Memoria insufficiente per caricare tutte le Colonne a Punti Squadra !"};
const TFilterListLayout weightColumns1X2{146, 138, false,
                                         "Memoria insufficiente per caricare tutte le Colonne a Pesi !"};
const TFilterListLayout filterColumnsTotogol{60, 52, true, filterColumnsMessage};
const TFilterListLayout filterColumnsTris{176, 168, true, filterColumnsMessage};
const TFilterListLayout filterColumnsLottoEnalotto{334, 326, true, filterColumnsMessage};

}  // namespace

const TFilterListLayout* FilterListLayout(TConditionKind kind)
{
    switch (kind) {
    case TConditionKind::FilterColumns1X2: return &filterColumns1X2;
    case TConditionKind::SequenceFilters1X2: return &sequenceFilters1X2;
    case TConditionKind::PointsColumns1X2: return &pointsColumns1X2;
    case TConditionKind::WeightColumns1X2: return &weightColumns1X2;
    case TConditionKind::FilterColumnsTotogol: return &filterColumnsTotogol;
    case TConditionKind::FilterColumnsTris: return &filterColumnsTris;
    case TConditionKind::FilterColumnsLottoEnalotto: return &filterColumnsLottoEnalotto;
    default: return nullptr;
    }
}

// A kind without a layout gets the empty one, so layout_ is never null; the first node then has
// zero bytes.
TFilterNodeList::TFilterNodeList(TConditionKind kind) : kind_(kind), layout_(FilterListLayout(kind))
{
    static const TFilterListLayout none{};
    if (!layout_) layout_ = &none;
    nodes_.emplace_back(layout_->NodeBytes, uint8_t(0));
}

bool TFilterNodeList::Append(TableMemory& memory)
{
    // Count() narrows the size to 16 bits: with 65,536 nodes it would read 0, so the list stops
    // one short of that.
    if (nodes_.size() >= 0xFFFF || !memory.Grant(layout_->NodeBytes)) return false;
    try {
        nodes_.emplace_back(layout_->NodeBytes, uint8_t(0));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool TFilterNodeList::InsertAt(int position, TableMemory& memory)
{
    // Position Count() + 1 is accepted and puts the node at the end, as Append does.
    if (position < 1 || position > Count() + 1 || nodes_.size() >= 0xFFFF || !memory.Grant(layout_->NodeBytes))
        return false;
    try {
        nodes_.insert(nodes_.begin() + (position - 1), std::vector<uint8_t>(layout_->NodeBytes, uint8_t(0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void TFilterNodeList::RemoveAt(int position)
{
    if (position >= 1 && position <= Count() && nodes_.size() > 1)
        nodes_.erase(nodes_.begin() + (position - 1));
}

TFilterNodeList* FilterNodeListOf(TGame game, TConditionKind kind)
{
    if (!FilterListLayout(kind)) return nullptr;
    // The cast gives null both for a missing object and for one of another type, so callers have
    // one case to test.
    return dynamic_cast<TFilterNodeList*>(KindData(game, kind));
}

std::string FilterColumnPositionText(int current, int count)
{
    auto four = [](int n) {
        std::string s = std::to_string(n);
        // Pads but never cuts: 7 and 12 give "0007 su 0012", while 12345 keeps its five digits.
        return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
    };
    return four(current) + " su " + four(count);
}
