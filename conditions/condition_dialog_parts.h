// The parts that many condition dialogs share: the contest heading with a label per row (match or
// placing), and beside the rows the current forecast with the size of the system.
#pragma once

class TGroup;

// Totocalcio, Totip and Totogol; nothing for the other games. Works on CurrentGame's weekly data.
void InsertContestRowLabels(TGroup& dialog);
// The forecast's signs per row (Totogol: its boxes in play) and the summary line; nothing while the
// game has no forecast object.
void InsertForecastColumn(TGroup& dialog);

// The Tris race header and horse grid (the Tris editors give them).
void InsertRaceHeaderTris(TGroup& dialog);
void InsertHorseGridTris(TGroup& dialog);
