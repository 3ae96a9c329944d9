// The tiled backgrounds.
#include "ui/tiled_background.h"

#include <array>
#include <vector>

#include "tv/codepage.h"
#include "tv/drawbuffer.h"

namespace {

// Covers the desktop with a repeated tile of text. NewFaceBackground picks the rows of a face by
// the game's number and joins them into one string, which Draw cuts back into rows of TileWidth
// characters. Both sides therefore depend on one byte standing for one character cell.
struct TFaceTile {
    uint8_t Width;
    std::vector<const char*> Rows;  // UTF-8; ▒ is the shade character
};

const std::array<TFaceTile, 7>& FaceTiles()
{
    static const std::array<TFaceTile, 7> tiles = {{
        {8, {"▒▒▒▒▒▒▒▒", "▒Velmar4", "▒▒▒▒▒▒▒▒", "r4▒Velma", "▒▒▒▒▒▒▒▒", "mar4▒Vel", "▒▒▒▒▒▒▒▒", "elmar4▒V"}},
        {11,
         {"▒▒▒▒▒▒▒▒▒▒▒", "▒Totocalcio", "▒▒▒▒▒▒▒▒▒▒▒", "io▒Totocalc", "▒▒▒▒▒▒▒▒▒▒▒", "lcio▒Totoca",
          "▒▒▒▒▒▒▒▒▒▒▒", "calcio▒Toto", "▒▒▒▒▒▒▒▒▒▒▒", "tocalcio▒To"}},
        {7, {"▒▒▒▒▒▒▒", "▒Totip+", "▒▒▒▒▒▒▒", "ip+▒Tot", "▒▒▒▒▒▒▒", "otip+▒T"}},
        {9, {"▒▒▒▒▒▒▒▒▒", "▒*Super*▒", "▒▒▒▒▒▒▒▒▒", "to▒Enalot", "▒▒▒▒▒▒▒▒▒", "er*▒▒*Sup", "▒▒▒▒▒▒▒▒▒", "alotto▒En"}},
        {8, {"▒▒▒▒▒▒▒▒", "▒Totogol", "▒▒▒▒▒▒▒▒", "ol▒Totog", "▒▒▒▒▒▒▒▒", "ogol▒Tot", "▒▒▒▒▒▒▒▒", "otogol▒T"}},
        {5, {"▒▒▒▒▒", "▒Tris", "▒▒▒▒▒", "is▒Tr", "▒▒▒▒▒", "Tris▒"}},
        {6, {"▒▒▒▒▒▒", "▒Lotto", "▒▒▒▒▒▒", "to▒Lot", "▒▒▒▒▒▒", "otto▒L"}},
    }};
    return tiles;
}

}  // namespace

TTiledBackground::TTiledBackground(const TRect& bounds, uint8_t tileWidth, uint8_t tileHeight, std::string tile)
    : TBackground(bounds, ' '), TileWidth(tileWidth), TileHeight(tileHeight), Tile(std::move(tile))
{
    // A 16 x 16 tile needs 256 characters, so after this cut Draw falls back to the plain
    // background.
    if (Tile.size() > 255) Tile.resize(255);
}

void TTiledBackground::Draw()
{
    // A zero width or height would keep the loops below from advancing, and a short string could
    // put substr past its end.
    if (TileWidth == 0 || TileHeight == 0 || Tile.size() < size_t(TileWidth) * TileHeight) {
        TBackground::Draw();
        return;
    }
    uint8_t color = uint8_t(GetColor(1));
    for (int i = 0; i < TileHeight && i < Size.y; ++i) {
        std::string_view row = std::string_view(Tile).substr(size_t(i) * TileWidth, TileWidth);
        TDrawBuffer b;
        for (int x = 0; x < Size.x && x < TDrawBuffer::MaxViewWidth; x += TileWidth) b.MoveStr(x, row, color);
        for (int y = i; y < Size.y; y += TileHeight) WriteLine(0, y, Size.x, 1, b);
    }
}

TTiledBackground* NewFaceBackground(const TRect& bounds, TGame game)
{
    // A value beyond Lotto takes tile 0.
    const TFaceTile& face = FaceTiles()[size_t(game) <= size_t(TGame::Lotto) ? size_t(game) : 0];
    std::string tile;
    // Converted before joining, because the shade character takes three bytes in UTF-8 but one in
    // code page 437.
    for (const char* row : face.Rows) tile += Utf8ToCp437(row);
    return new TTiledBackground(bounds, face.Width, uint8_t(face.Rows.size()), tile);
}
