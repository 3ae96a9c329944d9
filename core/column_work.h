// The shared work records of the current column, which callers fill before a conversion and read
// after it: sign masks or Totogol box words, per-position bytes, the Tris ticket and horse list,
// the number set and number list.
#pragma once

#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/tris_tickets.h"

struct ColumnWorkArea {
    SignMasks WorkColumnMasks{};  // a sign column, or the three words of a Totogol box set
    PositionBytes WorkPositionBytes{};
    TTrisTicketRecord WorkTrisTicket{};
    THorseList HorseList{};
    FixedHorsePair FixedHorses{};
    NumberSetWords NumberWords{};
    NumberListBytes NumberList{};
};

// The program's one work area, for the user-interface thread; a worker keeps its own.
ColumnWorkArea& ColumnWork();
