// Between the box list of a Totogol column and its column-file words.
#include "core/totogol_boxes.h"

#include <bit>

// Converts between box lists and column words. The words are joined into one mask whose lowest set
// bit is taken and cleared at each step, which gives ascending boxes.
PositionBytes BitsToPositions32(const TotogolColumnWords& words)
{
    PositionBytes boxes{};
    TotogolBoxMask mask = ColumnWordsToBoxMask(words);
    size_t n = 0;
    while (mask != 0 && n < boxes.size()) {
        boxes[n++] = uint8_t(std::countr_zero(mask) + 1);
        mask &= mask - 1;
    }
    return boxes;
}

TotogolColumnWords PositionsToBits32(const PositionBytes& boxes)
{
    TotogolColumnWords words{};
    // Bits are merged with OR, so order and duplicates do not matter. Box 17 sets bit 1 of the
    // second word.
    for (int i = 0; i < TotogolColumnBoxes; ++i) {
        const int b = boxes[i];
        if (b >= 1 && b <= 15)
            words[0] |= uint16_t(1u << (b - 1));
        else if (b >= 16 && b <= 30)
            words[1] |= uint16_t(1u << (b - 16));
        else if (b >= 31 && b <= 32)
            words[2] |= uint16_t(1u << (b - 31));
    }
    return words;
}
