// The table of the expansion's families.
#include "expand/expansion_family.h"

#include "expand/sign_games_family.h"
#include "expand/tris_family.h"

const TExpansionFamily* ExpansionFamilyOf(TGame game)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames: return &SignGamesFamily();
    case TGameFamily::Tris: return &TrisFamily();
    // the number games, Totogol and Tris add their rows with their drivers
    default: return nullptr;
    }
}
