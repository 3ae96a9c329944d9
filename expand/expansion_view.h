// The on-screen view of the expanded columns: the sign games' pages written beside the progress
// window while the run goes, and the list window of Tris, Lotto and Enalotto at its end.
#pragma once

#include "core/sign_columns.h"
#include "expand/expansion_state.h"

// Switches the view on for a run of the game (off when a reduction or condensation follows, except
// for the number games) and empties it; gives whether the view is on.
bool InitExpansionView(int game, uint16_t options);
// Adds an accepted sign column to the page.
void AddColumnToView(int game, const SignMasks& column);
// Shows the page and empties it; may ask the run to stop.
void ShowViewPage(int game, ExpansionRunState& state);
// The list window of Tris, Lotto and Enalotto.
void ShowExpandedTicketsWindow(int game);
