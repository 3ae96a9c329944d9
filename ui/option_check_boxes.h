// Check boxes over a word of option bits in which not every bit has a box: item i shows and
// switches bit Bits[i], and the bits without a box keep what they held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/arrow_clusters.h"

// Stream form: the cluster's, then the number of items' bits (8-bit) and one bit number a byte.
class TOptionCheckBoxes : public TArrowCheckBoxes {
public:
    TOptionCheckBoxes(const TRect& bounds, std::vector<std::string> strings, std::vector<uint8_t> bits);
    TOptionCheckBoxes(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    bool Mark(int item) override;
    void Press(int item) override;

    std::vector<uint8_t> Bits;

private:
    uint32_t BitOf(int item) const;
};
