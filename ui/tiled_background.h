// The desktop background of the program's faces: a rectangular tile of text repeated across and down,
// one tile for the main menu and one for each game.
#pragma once

#include <string>

#include "core/game.h"
#include "tv/desktop.h"

class TTiledBackground : public TBackground {
public:
    // tile: tileWidth x tileHeight characters, row after row.
    TTiledBackground(const TRect& bounds, uint8_t tileWidth, uint8_t tileHeight, std::string tile);

    void Draw() override;

    uint8_t TileWidth;
    uint8_t TileHeight;
    std::string Tile;
};

// The background of the face: 0 the main menu (and the start), 1..6 the games.
TTiledBackground* NewFaceBackground(const TRect& bounds, TGame game);
