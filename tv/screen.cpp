// The screen buffer.
#include "tv/screen.h"

#include <algorithm>

// Keeps the program's one screen as a single array of cells, row after row. Resize raises the size
// to the minimum, then keeps the top left part that both sizes share and leaves new cells blank.
void TScreen::Resize(int width, int height)
{
    width = std::max(width, MinWidth);
    height = std::max(height, MinHeight);
    if (width == width_ && height == height_) return;
    std::vector<TCell> cells(size_t(width) * height);
    // A new width moves the cells: (5, 2) goes from index 165 at 80 columns to 205 at 100. At
    // still counts with the old width_, so the members change only after the copy.
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x) cells[size_t(y) * width + x] = At(x, y);
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
}

void TScreen::Fill(TCell c)
{
    std::fill(cells_.begin(), cells_.end(), c);
}

TScreen& Screen()
{
    static TScreen screen;
    return screen;
}
