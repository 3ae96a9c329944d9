// The history lists: the texts entered earlier in the input lines, kept per history id, the most
// recent first, without repeats and bounded in number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// At most this many texts are kept per id; the oldest go first.
constexpr int MaxHistoryEntries = 20;

// Puts s at the front of the id's list (an empty text is not kept; a text already there moves up).
void HistoryAdd(uint16_t id, std::string_view s);
int HistoryCount(uint16_t id);
// The index-th text of the id's list, 0 the most recent; empty past the end.
std::string HistoryStr(uint16_t id, int index);
void ClearHistory();
