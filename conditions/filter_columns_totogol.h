// The filter columns of Totogol: the 60-byte node of the list (a set of boxes, the presences and run
// lengths a played column may have with their recovery letters, the Link and the Value), the check
// that compiles the list into 27-byte records for the expansion, the block commands of the editor
// (copy, move, delete, insert, change points) and the records of the filter-list file, of its older
// 80-byte form and of a column file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "conditions/filter_node_list.h"
#include "core/engine_messages.h"
#include "core/game.h"

constexpr size_t FilterNodeBytesTotogol = 60;
constexpr size_t FilterNodeDataBytesTotogol = 52;  // the editor's data record
constexpr size_t OlderFilterRecordBytesTotogol = 80;
constexpr size_t FilterEntryBytesTotogol = 27;

// The data part of a node, field by field.
struct TFilterColumnTotogol {
    uint16_t Boxes1To16 = 0;   // bit i: box i+1
    uint16_t Boxes17To32 = 0;  // bit i: box i+17
    std::string Presences;        // string[9]: the allowed presence counts, digits "0".."8"
    std::string PresenceLetters;  // string[9]: the recovery letter of each, a blank for none
    std::string Runs;             // string[9]: the allowed lengths of the longest run
    std::string RunLetters;       // string[9]
    std::string Link = "0";       // string[3]
    std::string Value = "1";      // string[3]
};

TFilterColumnTotogol FilterColumnFromNode(std::span<const uint8_t> node);
// The data part only; the two chain words stay as they are.
void FilterColumnToNode(const TFilterColumnTotogol& column, std::span<uint8_t> node);

// In use: a Link text and at least one box. Empty: no box and none of the four texts. Unset (the
// insert command's test): no box, no presences and no runs.
bool IsFilterColumnUsedTotogol(std::span<const uint8_t> node);
bool IsFilterColumnEmptyTotogol(std::span<const uint8_t> node);
bool IsFilterColumnUnsetTotogol(std::span<const uint8_t> node);

// A new list: one node, Link "0" and Value "1". Null when memory ran out.
std::unique_ptr<TFilterNodeList> MakeFilterColumnsTotogol();
// The node of a new column: zero-filled, Link "0" and Value "1".
void ResetFilterColumnNodeTotogol(std::span<uint8_t> node);

// The compiled record of one column.
struct TFilterColumnEntryTotogol {
    uint16_t Boxes1To16 = 0;
    uint16_t Boxes17To32 = 0;
    // per count 0..8: 0 not allowed, 1 allowed, n + 1 allowed with recovery level n
    std::array<uint8_t, 9> PresenceTable{};
    uint8_t MaxPresence = 0;
    std::array<uint8_t, 9> RunTable{};
    uint8_t MaxRun = 9;  // 9: no run choice
    uint8_t Link = 0;
    uint8_t Value = 0;
    uint8_t HasRuns = 0;
};
void EncodeFilterEntryTotogol(const TFilterColumnEntryTotogol& entry, uint8_t* out);
TFilterColumnEntryTotogol DecodeFilterEntryTotogol(const uint8_t* in);

// The compiled records of the last successful check, in the list's order.
std::vector<TFilterColumnEntryTotogol> CompiledFilterEntriesTotogol();

// The check: each fault reported with its message (some end the walk), the list's empty columns
// after a column dropped, the records compiled into the kind's block list. The state becomes 1,
// 2 after a fault (false), or 0 when no column is in use.
bool PrepareFilterColumnsTotogol(TFilterNodeList& list, uint16_t& state);

// The block commands of the editor on the list and the position of the current column (1..Count).
// Each gives the messages to show, in order; a refused command changes nothing.
struct TFilterBlockResult {
    bool Done = false;
    std::vector<EngineMessage> Messages;
};
// Copy (Whole: every field, else the boxes only) or move the columns From..To to Dest; a From of 0
// counts as 1. Dest may be Count + 1, appending.
TFilterBlockResult CopyOrMoveFilterColumnsTotogol(TFilterNodeList& list, int& position, int from, int to, int dest,
                                                  bool move, bool whole);
// Removes First..Last (1 <= First <= Last <= Count, not every column), keeping the position on the
// column it stood on or the one that takes its place.
void DeleteFilterColumnBlockTotogol(TFilterNodeList& list, int& position, int first, int last);
// The delete command's checks, then the block removed.
TFilterBlockResult DeleteFilterColumnsTotogol(TFilterNodeList& list, int& position, int from, int to);
// A new column at k (the position moves there first, dropping an unset last column left behind).
TFilterBlockResult InsertFilterColumnTotogol(TFilterNodeList& list, int& position, int k);
// The six texts into every column From..To (the boxes stay).
TFilterBlockResult ChangeFilterColumnPointsTotogol(TFilterNodeList& list, int from, int to,
                                                   const TFilterColumnTotogol& points);

// The files. A filter-list file holds 60-byte nodes (chain words 0); a file whose size is no
// multiple of 60 holds the older 80-byte records. A column file holds the 6-byte records of the
// boxes and the trailer (the count and the flags 15, with 16 when a column marks more than 8 boxes).
enum : uint16_t { FilterListFileKind = 0, FilterColumnFileKind = 1 };
// The bytes of columns From..To saved as the kind.
std::vector<uint8_t> SaveFilterColumnsTotogol(const TFilterNodeList& list, int from, int to, uint16_t kind);
// The columns a file of the kind holds, as nodes (the whole records, whatever their length; a short
// tail is left out).
std::vector<std::vector<uint8_t>> FilterColumnsOfFileTotogol(std::span<const uint8_t> bytes, uint16_t kind);
// The nodes into the list from Start (Count: the last column is replaced; Count + 1: appended);
// false with the memory message when a column could not be added (what was loaded stays). The
// position becomes the last column loaded.
TFilterBlockResult LoadFilterColumnsTotogol(TFilterNodeList& list, int& position, int start,
                                            const std::vector<std::vector<uint8_t>>& nodes);

// The older record's two presence texts and their letters merged into one text with letters, sorted
// together by digit ("2" and "57" with "AB" give "257" and " AB").
void MergePresenceTextsTotogol(const std::string& plain, const std::string& withLevel, const std::string& letters,
                               std::string& digits, std::string& levelLetters);
