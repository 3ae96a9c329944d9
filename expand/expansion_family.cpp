// The table of the expansion's families.
#include "expand/expansion_family.h"

#include "expand/number_games_family.h"
#include "expand/sign_games_family.h"
#include "expand/tris_family.h"
#include "expand/totogol_family.h"

// Picks the expansion row by the family in the game's facts; only the number games' row also
// depends on the game, and null makes RunExpansion refuse the run.
const TExpansionFamily* ExpansionFamilyOf(TGame game)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames: return &SignGamesFamily();
    case TGameFamily::Tris: return &TrisFamily();
    case TGameFamily::Totogol: return &TotogolFamily();
    case TGameFamily::NumberGames: return &NumberGamesFamily(game);
    default: return nullptr;
    }
}
