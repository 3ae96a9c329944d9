// The text screen: a buffer of cells (a code page 437 character and a colour attribute) as large as
// the terminal, at least 80 x 25, which the driver shows.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/geometry.h"

struct TCell {
    uint8_t Char = ' ';
    uint8_t Attr = 0x07;
    friend bool operator==(const TCell&, const TCell&) = default;
};

enum TScreenMode : uint16_t {
    smBW80 = 0x0002,
    smCO80 = 0x0003,
    smMono = 0x0007,
    smFont8x8 = 0x0100,
};

class TScreen {
public:
    static constexpr int MinWidth = 80;
    static constexpr int MinHeight = 25;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The terminal's size; never below 80 x 25 (a smaller terminal shows the top left part).
    void Resize(int width, int height);

    TCell& At(int x, int y) { return cells_[size_t(y) * width_ + x]; }
    const TCell& At(int x, int y) const { return cells_[size_t(y) * width_ + x]; }
    TCell* Row(int y) { return &cells_[size_t(y) * width_]; }
    const std::vector<TCell>& Cells() const { return cells_; }
    std::vector<TCell>& Cells() { return cells_; }

    void Fill(TCell c);

    // The hardware cursor: shown at Cursor when CursorVisible; CursorInsert asks for the block shape.
    TPoint Cursor;
    bool CursorVisible = false;
    bool CursorInsert = false;

    uint16_t ScreenMode = smCO80;

private:
    int width_ = MinWidth;
    int height_ = MinHeight;
    std::vector<TCell> cells_ = std::vector<TCell>(size_t(MinWidth) * MinHeight);
};

// The one screen of the program.
TScreen& Screen();
