// String lists and their writer.
#include "tv/string_list.h"

#include <algorithm>

#include "tv/stream.h"

// Reads and writes one stream form, a count followed by key and text pairs, both sides keeping
// their entries in a map. The reading and the writing class can share number 52 because the writer
// is registered without a Load function.
TStringList::TStringList(StreamableInit, TStream& s)
{
    int count = s.ReadU16();
    // Every entry takes at least three bytes.
    if (s.Status == stOk && count > s.Remaining() / 3) {
        // With 20 bytes left, 20 / 3 gives 6, so a count of 7 is refused before any entry is read.
        s.Error(stReadError, 0);
        return;
    }
    for (int i = 0; i < count && s.Status == stOk; ++i) {
        uint16_t key = s.ReadU16();
        std::string text = s.ReadStr();
        strings_.emplace(key, std::move(text));
    }
}

std::string TStringList::Get(uint16_t key) const
{
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

bool TStrListMaker::Put(uint16_t key, std::string_view text)
{
    // The stream form's length byte counts to 255, so a longer text is cut here.
    return strings_.emplace(key, std::string(text.substr(0, std::min<size_t>(text.size(), 255)))).second;
}

void TStrListMaker::Store(TStream& s) const
{
    s.WriteU16(uint16_t(strings_.size()));
    for (const auto& [key, text] : strings_) {
        s.WriteU16(key);
        s.WriteStr(text);
    }
}

void RegisterStringList()
{
    static const bool registered = [] {
        RegisterType<TStringList>(52);
        return true;
    }();
    (void)registered;
}

void RegisterStrListMaker()
{
    static const bool registered = [] {
        RegisterWriterType<TStrListMaker>(52);
        return true;
    }();
    (void)registered;
}
