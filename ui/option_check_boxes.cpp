// The check boxes of an option word.
#include "ui/option_check_boxes.h"

#include "tv/stream.h"

TOptionCheckBoxes::TOptionCheckBoxes(const TRect& bounds, std::vector<std::string> strings, std::vector<uint8_t> bits)
    : TArrowCheckBoxes(bounds, std::move(strings)), Bits(std::move(bits))
{
}

TOptionCheckBoxes::TOptionCheckBoxes(StreamableInit, TStream& s) : TArrowCheckBoxes(streamableInit, s)
{
    // The count is a single byte, so the stream form holds at most 255 items.
    const uint8_t count = s.ReadU8();
    for (uint8_t i = 0; i < count; ++i)
        Bits.push_back(s.ReadU8());
}

void TOptionCheckBoxes::Store(TStream& s) const
{
    TArrowCheckBoxes::Store(s);
    s.WriteU8(uint8_t(Bits.size()));
    for (uint8_t b : Bits)
        s.WriteU8(b);
}

// Gives the mask of an item's bit, or 0 without one. With Bits {0, 3, 5}, item 1 gives 8; a bit
// number of 16 or more gives 0, which keeps changes within a 16-bit word.
uint32_t TOptionCheckBoxes::BitOf(int item) const
{
    // an item past the list has no bit of its own
    if (item < 0 || size_t(item) >= Bits.size() || Bits[size_t(item)] >= 16)
        return 0;
    return uint32_t(1) << Bits[size_t(item)];
}

bool TOptionCheckBoxes::Mark(int item)
{
    return (Value & BitOf(item)) != 0;
}

void TOptionCheckBoxes::Press(int item)
{
    // Only the item's own bit flips: 21h with mask 8 becomes 29h, and a second press restores it.
    // A mask of 0 changes nothing.
    Value ^= BitOf(item);
}
