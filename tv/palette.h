// Palettes: entry i (from 1) of a view's palette is an index into its owner's palette, and so on up
// to the application, whose palette holds the attributes themselves.
#pragma once

#include <cstdint>
#include <string>

using TPalette = std::string;

// Builds a palette from its entries: Palette({0x71, 0x70}) or from a string of bytes.
inline TPalette MakePalette(std::initializer_list<uint8_t> entries)
{
    return TPalette(entries.begin(), entries.end());
}

// The attribute shown for a colour index that the palettes do not map (blinking white on red).
constexpr uint8_t ErrorAttr = 0xCF;
// The attribute of the cells in a window's shadow.
constexpr uint8_t ShadowAttr = 0x08;
