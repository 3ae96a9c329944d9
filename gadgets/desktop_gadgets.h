// The views of the desk that the game switch places and removes: the clock, the free-memory and
// free-bytes views of the top line, the calculator window and the agenda window.
#pragma once

#include "tv/geometry.h"

class TView;

// Each is a new view on bounds, owned by the caller until inserted; null while the gadget is missing.
TView* NewClockView(const TRect& bounds);
TView* NewHeapView(const TRect& bounds);
TView* NewFreeBytesView(const TRect& bounds);
// The calculator dialog ("Calcolatore"), at its own place; the caller moves it.
TView* NewCalculatorWindow();
// The open agenda window, or null.
TView* FindAgendaWindow();
