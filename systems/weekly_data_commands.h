// The weekly-data dialog of each game (command 3201) and the conversion of each game's percentages
// that the game switch, the dialog and a loaded system run.
#pragma once

#include <string>

#include "core/game.h"

class TDialog;

void EditWeeklyDataTotocalcio();
void EditWeeklyDataTotip();
void EditWeeklyDataEnalotto();
void EditWeeklyDataTotogol();
void EditWeeklyDataTris();
void EditWeeklyDataLotto();
// For Totocalcio or Totip: the percentages into PercentageTable1X2 and BVSRankRows, and the game's
// flags of percentages present; a row that adds up to neither 100 nor 0 is reported.
void ConvertWeeklyPercentages(TGame game);
// The game's weekly percentages into the tables its conditions read: the sign games' above, the
// others' in core/percentage_conversions.h.
void ConvertGamePercentages(TGame game);

// Deletes the column files (*.SCH) of the current game's generated column files directory; nothing
// when that directory cannot be entered.
void DeleteReadyColumnFiles();
// The question asked after a save when that directory exists, naming it.
std::string ReadyColumnFilesQuestion(const std::string& dir);

// "Numero e/o data del Concorso incompleti." for a short contest heading (every game but Lotto and
// Enalotto), "Data del Concorso incompleta." for a short draw date; empty when the heading is whole.
std::string IncompleteHeadingMessage(TGame game);
// For a whole heading whose date is not a day of the calendar (31/02/1999): the message; else empty.
std::string InvalidDateMessage(TGame game);
// For Enalotto and Lotto, numbers drawn that the archive's draw editor would refuse (outside 1..90,
// repeated in a wheel, a wheel or the Enalotto seven typed in part): its message; else empty. A draw
// not made yet, all empty, is no fault.
std::string InvalidDrawnNumbersMessage(TGame game);

// Where the dialogs of the resource file are found (tests give their own).
using TWeeklyDialogLoader = TDialog* (*)(TGame game);
void SetWeeklyDialogLoader(TWeeklyDialogLoader loader);
