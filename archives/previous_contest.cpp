// The previous contest's winning column, kept for the whole run.
#include "archives/previous_contest.h"

SignMasks& PreviousWinningColumn()
{
    static SignMasks column{};
    return column;
}

bool PreviousWinningColumnKnown(int positions)
{
    const SignMasks& c = PreviousWinningColumn();
    const unsigned matches = (1u << positions) - 1u;
    const unsigned one = c[SignOne] & matches, x = c[SignX] & matches, two = c[SignTwo] & matches;
    return (one | x | two) == matches && (one & x) == 0 && (one & two) == 0 && (x & two) == 0;
}
