// The help file's index of topic positions.
#include "tv/help_index.h"

#include "tv/stream.h"

namespace {

// Keeps topic positions by context in a sorted map, so Store writes the ascending order that the
// stream constructor demands when reading back.
constexpr int32_t kEntrySize = 6;

}  // namespace

THelpIndex::THelpIndex(StreamableInit, TStream& s)
{
    uint32_t count = s.ReadU32();
    // Checked before the loop so that a damaged count is refused at once: 20 bytes left hold 3
    // entries, so a count of 4 is an error.
    if (s.Status == stOk && count > uint32_t(s.Remaining() / kEntrySize)) {
        s.Error(stReadError, 0);
        return;
    }
    for (uint32_t i = 0; i < count && s.Status == stOk; ++i) {
        uint16_t context = s.ReadU16();
        int32_t pos = s.ReadI32();
        if (s.Status != stOk) return;
        // Equal contexts are refused too, so each new key belongs at the map's end and the hint
        // holds.
        if (pos < 0 || (!positions_.empty() && context <= positions_.rbegin()->first)) {
            s.Error(stReadError, 0);
            return;
        }
        positions_.emplace_hint(positions_.end(), context, pos);
    }
}

void THelpIndex::Store(TStream& s) const
{
    s.WriteU32(uint32_t(positions_.size()));
    for (const auto& [context, pos] : positions_) {
        s.WriteU16(context);
        s.WriteI32(pos);
    }
}

int32_t THelpIndex::Position(uint16_t context) const
{
    auto it = positions_.find(context);
    return it == positions_.end() ? -1 : it->second;
}

void THelpIndex::Add(uint16_t context, int32_t pos)
{
    positions_[context] = pos;
}

std::vector<uint16_t> THelpIndex::Contexts() const
{
    std::vector<uint16_t> contexts;
    contexts.reserve(positions_.size());
    for (const auto& entry : positions_) contexts.push_back(entry.first);
    return contexts;
}
