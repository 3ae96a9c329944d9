// MarkSpacing: the blank graphic columns sent after every cell by the horizontal Totip and Tris
// drivers, which the Enalotto Sprint 900 drivers set to their own base gap. One byte for the run of
// the program, never saved; each game's spacing question offers that game's own last answer.
#pragma once

#include <cstdint>

#include "core/game.h"

// The spacing the drivers send (0 when the program starts); a driver that has its own spacing (the
// Enalotto Sprint 900: 14 or 7) sets it here or through SetMarkSpacing, and it stays for the drivers
// after it.
uint8_t& MarkSpacing();
void SetMarkSpacing(uint8_t value);

// What the spacing question of game's driver offers: the answer last given to that game's question
// (0 before the first). What another game's driver left in MarkSpacing is not offered, so that an
// Enalotto print never puts its gap into the Totip or Tris question.
uint8_t MarkSpacingOffered(TGame game);
// The answer to game's question: it becomes MarkSpacing and what game's question offers next.
void MarkSpacingAnswered(TGame game, uint8_t value);

// Back to the start of a run: every value 0.
void ResetMarkSpacing();
