// The filter columns of Enalotto and Lotto as the condition store keeps them: the 334-byte node (90
// number cells, the presences and consecutiveness texts with their letters, the Link and the value),
// the list object of each number game, and the two files a list is saved to: the filter-list file
// (".CF3", ".CF6": the nodes one after another) and a column file of one 12-byte number set a column.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/filter_node_list.h"
#include "core/number_sets.h"

constexpr size_t FilterNodeBytesLottoEnalotto = 334;
constexpr size_t FilterNodeDataBytesLottoEnalotto = 326;  // the node without its two chain words

// The fields of a node (a record of FilterNodeBytesLottoEnalotto, or its data part).
struct FilterColumnNodeLottoEnalotto {
    static constexpr size_t PresencesAt = 270, PresenceLettersAt = 282, RunsAt = 294, RunLettersAt = 306,
                            LinkAt = 318, ValueAt = 322;
    static std::string Cell(std::span<const uint8_t> node, int cell);  // cell 1..90, string[2]
    static void SetCell(std::span<uint8_t> node, int cell, const std::string& text);
    static std::string Text(std::span<const uint8_t> node, size_t at);  // the string[11] or string[3] there
    static void SetText(std::span<uint8_t> node, size_t at, const std::string& text);
    static bool AnyCell(std::span<const uint8_t> node);
};

// The list object of a number game's filter-column slot: its first node has Link "0" and value "1".
class TFilterColumnsLottoEnalotto : public TFilterNodeList {
public:
    TFilterColumnsLottoEnalotto();
};

// A filled number cell: the column counts in the preparation, whatever its Link field holds.
bool IsFilterColumnUsedLottoEnalotto(std::span<const uint8_t> node);
// No cell and none of the four presence and consecutiveness texts (the Link and value do not count).
bool IsFilterColumnEmptyLottoEnalotto(std::span<const uint8_t> node);
// No cell and no presences (the insert commands leave such a column when they move on).
bool IsFilterColumnUnsetLottoEnalotto(std::span<const uint8_t> node);
// A node zero-filled but for Link "0" and value "1".
void ResetFilterColumnNodeLottoEnalotto(std::span<uint8_t> node);

// Nodes from..to (1-based) as filter-list file records (the chain words zero).
std::vector<uint8_t> FilterListFileBytesLottoEnalotto(const TFilterNodeList& list, int from, int to);
// Nodes from..to as a column file: each a number set of its filled cells (a text that is no number
// 1..90 adds nothing), then the trailer with the count and the flags 0, or 16 when some column has
// more than six filled cells.
std::vector<uint8_t> ColumnFileBytesOfFilterColumns(const TFilterNodeList& list, int from, int to);

// The records a file gives: the node records of a filter-list file (false when its size is not a
// whole number of nodes), or one node for each column of a column file, its cells the numbers
// ascending, Link "0" and value "1" (false when it is no column file of 12-byte records).
bool FilterListFileNodesLottoEnalotto(std::span<const uint8_t> bytes, std::vector<std::vector<uint8_t>>& nodes);
bool ColumnFileNodesLottoEnalotto(std::span<const uint8_t> bytes, TGame game, std::vector<std::vector<uint8_t>>& nodes);

// Puts the nodes into the list from position start (Count: the last one is overwritten; Count + 1:
// appended); false when memory ran out (what was put in stays).
bool PutFilterColumnNodes(TFilterNodeList& list, int start, const std::vector<std::vector<uint8_t>>& nodes,
                          TableMemory& memory);
