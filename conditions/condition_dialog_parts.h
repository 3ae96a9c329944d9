// The parts that many condition dialogs share: the contest heading with a label per row (match or
// placing), and beside the rows the current forecast with the size of the system.
#pragma once

#include "core/game.h"
#include "ui/hook.h"

class TGroup;

// The rows whose texts stand in the frame colour, in alternating groups (Totocalcio 1-3 and 7-9,
// Totip the races 1, 3 and 5, Totogol 1-5 and 11-15 of each column of 16).
bool ContestRowBanded(TGame game, int row);

// Totocalcio, Totip and Totogol; nothing for the other games. Works on CurrentGame's weekly data.
void InsertContestRowLabels(TGroup& dialog);
// The forecast's signs per row (Totogol: its boxes in play) and the summary line; nothing while the
// game has no forecast object.
// Enalotto and Lotto: the number grid.
void InsertForecastColumn(TGroup& dialog);
// The 6 x 15 grid of the numbers 1..90 at columns 2..31 of lines 1..15, those of the forecast marked,
// and the count line of the last forecast check on line 17.
void InsertNumberGridLottoEnalotto(TGroup& dialog);

// The Tris race header and horse grid, which the Tris editors give: a hook table filled at start;
// while it is not, the Tris dialogs show neither.
struct TTrisDialogPartHooks {
    THook<void(TGroup& dialog)> InsertRaceHeaderTris{"TrisDialogParts.InsertRaceHeaderTris", THookUnfilled::Quiet};
    THook<void(TGroup& dialog)> InsertHorseGridTris{"TrisDialogParts.InsertHorseGridTris", THookUnfilled::Quiet};
};

TTrisDialogPartHooks& TrisDialogParts();
