// The index of a help file: the position of each help context's topic in the file (type 10001).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tv/streamable.h"

// Stream form (ours): the number of contexts (32 bits), then for each in ascending order the context
// (16 bits) and the position of its topic (32 bits). Contexts out of order, or a negative position,
// are a read error. Several contexts may share a topic.
class THelpIndex : public TStreamable {
public:
    THelpIndex() = default;
    THelpIndex(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // The position of the context's topic; -1 when the file has none.
    int32_t Position(uint16_t context) const;
    // Sets the position of a context's topic (replacing one given before).
    void Add(uint16_t context, int32_t pos);
    int Count() const { return int(positions_.size()); }
    // The contexts in ascending order.
    std::vector<uint16_t> Contexts() const;

private:
    std::map<uint16_t, int32_t> positions_;
};
