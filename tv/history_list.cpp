// The history lists of the whole program.
#include "tv/history_list.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

// Keeps the texts of all history ids in one program-wide map of deques, newest at the front, which
// the functions below reach through this accessor. The map is built on first use, so it is ready
// even for calls made during static initialisation.
std::map<uint16_t, std::deque<std::string>>& Lists()
{
    static std::map<uint16_t, std::deque<std::string>> lists;
    return lists;
}

}  // namespace

void HistoryAdd(uint16_t id, std::string_view s)
{
    if (s.empty()) return;
    // Cut before the search, so long texts that agree in their first 255 bytes count as repeats.
    std::string text(s.substr(0, 255));
    auto& list = Lists()[id];
    auto it = std::find(list.begin(), list.end(), text);
    if (it != list.end()) list.erase(it);
    list.push_front(std::move(text));
    while (int(list.size()) > MaxHistoryEntries) list.pop_back();
}

int HistoryCount(uint16_t id)
{
    auto it = Lists().find(id);
    // Looking up with find creates no empty list for an unknown id.
    return it == Lists().end() ? 0 : int(it->second.size());
}

std::string HistoryStr(uint16_t id, int index)
{
    auto it = Lists().find(id);
    if (it == Lists().end() || index < 0 || index >= int(it->second.size())) return {};
    return it->second[size_t(index)];
}

void ClearHistory()
{
    Lists().clear();
}
