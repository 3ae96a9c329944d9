// The table of the expansion's families.
#include "expand/expansion_family.h"

#include "expand/sign_games_family.h"

const TExpansionFamily* ExpansionFamilyOf(int game)
{
    switch (game) {
    case 1:
    case 2: return &SignGamesFamily();
    // Enalotto and Lotto, Totogol and Tris add their rows with their drivers.
    default: return nullptr;
    }
}
