// Placeholder until the archive studies are built: no previous result is known.
#include "archives/previous_contest.h"

SignMasks& PreviousWinningColumn()
{
    static SignMasks column{};
    return column;
}

void LoadPreviousContestResult(int) {}
