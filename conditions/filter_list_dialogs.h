// What the filter-list windows of every game share around their edit menus: the small dialogs run
// on a record of their own, the number fields of the block dialogs, and the reading and writing of a
// list's file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TableMemory;
struct TFilterBlockResult;

constexpr uint16_t FilterEditMenuCancelled = 9999;

// The dialog of the key run on the record; false when cancelled or missing.
bool RunFilterRecordDialog(std::string_view key, std::span<uint8_t> record);
// The item chosen in an edit menu ("DgEditCol", ...), FilterEditMenuCancelled when cancelled.
uint16_t ExecFilterEditMenu(std::string_view key);

// The four-character number fields of the block dialogs, one after another.
struct TBlockDialogFields {
    std::vector<uint8_t> Bytes;
    explicit TBlockDialogFields(size_t bytes) : Bytes(bytes, 0) {}
    void Set(size_t at, long n);
    // A field that is not a number reads as 0, which no command takes for a position.
    long Get(size_t at) const;
    uint16_t Word(size_t at) const { return uint16_t(Bytes[at] | (Bytes[at + 1] << 8)); }
};

// A safe save of the bytes (a temporary file renamed over the old one).
bool WriteFilterListFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFilterListFile(const std::string& path, std::vector<uint8_t>& bytes);
// The name of a path without its directory.
std::string FilterListFileName(const std::string& path);

// Where the lists take their nodes: the condition store's memory.
TableMemory& FilterListMemory();
// A block command's messages shown one by one.
void ShowFilterBlockMessages(const TFilterBlockResult& result);

// The block of a copy or move ("DgCopiaFil", "DgSpostaFil": first 1, last the count, target the count
// + 1): false when a move of a single element is refused (with its message) or the dialog cancelled.
bool AskCopyOrMoveBlock(bool move, int count, int& first, int& last, int& target);
// The block to delete ("DgEliminaFil", first = last = the position): false when the list has a single
// element (with its message) or the dialog is cancelled.
bool AskDeleteBlock(int count, int position, int& first, int& last);
