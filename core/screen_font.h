// Screen fonts (.V16 files): a signature, the character height H and the 256 glyphs of H bytes,
// one byte per scan line from the top, bit 7 the leftmost pixel. A terminal cannot take a font,
// so a file is read and checked, and nothing is sent to the screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The answers of LoadFontFile; any other value is the error code of the failing open or read
// (2 file not found, 3 path not found, 5 access denied, 100 read error or file too short).
constexpr int FontLoaded = 0;
constexpr int FontBadSignature = -1;  // also a height the character generator cannot hold
constexpr int FontNoMemory = -2;

constexpr size_t FontHeaderSize = 17;
// A slot of the character generator holds 32 scan lines.
constexpr int MaxFontHeight = 32;

struct ScreenFont {
    uint8_t Height = 0;
    std::vector<uint8_t> Glyphs;  // 256 x Height bytes, character 0 first

    std::span<const uint8_t> Glyph(uint8_t c) const
    {
        return std::span<const uint8_t>(Glyphs).subspan(size_t(c) * Height, Height);
    }
};

// The file's first 17 + 256 x H bytes into font; anything after them is ignored.
int ReadFontFile(const std::string& fileName, ScreenFont& font);
// The same check over bytes already in memory (100 when they are too few).
int ParseFontImage(std::span<const uint8_t> bytes, ScreenFont& font);

// Reads and checks the font, as the program does when it would load one; nothing is uploaded.
int LoadFontFile(const std::string& fileName);

// The VGA character-map-select value for blocks a and b: bits 0-1 a's bits 0-1, bit 4 a's bit 2,
// bits 2-3 b's bits 0-1, bit 5 b's bit 2. Kept for the video settings; no hardware is touched.
constexpr uint8_t SelectFontBlocks(uint8_t a, uint8_t b)
{
    return uint8_t((a & 3) | ((a & 4) << 2) | ((b & 3) << 2) | ((b & 4) << 3));
}
