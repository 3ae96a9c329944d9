// The files of the sign games' filter lists: a block of a list saved as its whole nodes (the chain
// words written as zero) or, for the filter columns, exported as a column file of their signs; and
// the records of such a file read back as nodes, the older 160-byte filter-column records converted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/filter_columns_totogol.h"
#include "conditions/filter_node_list.h"
#include "core/game.h"

class TableMemory;

constexpr size_t OlderFilterColumnRecordBytes1X2 = 160;

// Elements first..last (checked by the caller) as a filter-list file, or as a column file with its
// trailer (the count, then the flags word: the game's matches, plus 0x0010 when a cell held more
// than one sign).
std::vector<uint8_t> SaveFilterElements1X2(TConditionKind kind, TGame game, const TFilterNodeList& list, int first,
                                           int last, bool columnFile);

// The nodes a file holds; none (nullopt) when the file is damaged or of another kind: a size that is
// no whole number of records, a text longer than its field, a column file whose trailer does not
// fit its records. Filter columns: 145-byte nodes, or the older 160-byte records when the size is a
// multiple of 160 and not of 145.
std::optional<std::vector<std::vector<uint8_t>>> FilterElementsOfFile1X2(TConditionKind kind, TGame game,
                                                                        std::span<const uint8_t> bytes,
                                                                        bool columnFile);

// The nodes into the list from start (the count: the last element is replaced; count + 1: they
// follow it). The position becomes the last element loaded; after a memory shortage what was
// loaded stays.
TFilterBlockResult LoadFilterElements1X2(TConditionKind kind, TGame game, TFilterNodeList& list, int& position,
                                         int start, const std::vector<std::vector<uint8_t>>& nodes,
                                         TableMemory& memory);

// An older 160-byte filter-column record as a node.
std::vector<uint8_t> NodeOfOlderFilterColumn1X2(std::span<const uint8_t> record);
// The older record's two presence texts merged, the recovery letters under the presences that had
// them ("2", "57" and "AB" give "257" and " AB").
void MergePresenceTexts1X2(const std::string& plain, const std::string& withLevel, const std::string& letters,
                           std::string& presences, std::string& recovery);
