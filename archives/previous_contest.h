// The result of the contest before the weekly data's, as the archives give it: the sign games'
// repetitions condition and the analysis of a run compare the columns with it. The archives fill it
// through ArchiveCommands().LoadPreviousContestResult.
#pragma once

#include <optional>

#include "core/game.h"
#include "core/sign_columns.h"

// The three sign masks (1, X, 2) of the previous contest's winning column; all zero while none is
// known.
SignMasks& PreviousWinningColumn();

// Whether the column holds a sign on each of the game's first `positions` matches, one sign each:
// only then can the columns be compared with it.
bool PreviousWinningColumnKnown(int positions);

class TArchive;

// The week's contest and season of the game's weekly data (Totocalcio and Totogol the season's
// first year, Totip the year, both four digits); nothing for a text that is not a number.
struct TWeekContest {
    int Contest = 0;
    int SeasonYear = 0;
};
std::optional<TWeekContest> WeekContestOfWeeklyData(TGame game);

// The winning column of the contest before week in the archive: scanning back from the last record,
// the first of the same season with a lower contest, or of an earlier season; without a week, the
// last record. All zero when there is none.
SignMasks PreviousContestResult(const TArchive& archive, const std::optional<TWeekContest>& week);

// Sets PreviousWinningColumn for game from its archive and weekly data (Totocalcio, Totip, Totogol;
// nothing for the others). Without an archive the column stays as it was: a missing one without a
// word (a first start has none), one that cannot be read told.
void LoadPreviousContestResult(TGame game);
