// The previous contest's winning column, kept for the whole run.
#include "archives/previous_contest.h"

SignMasks& PreviousWinningColumn()
{
    static SignMasks column{};
    return column;
}
