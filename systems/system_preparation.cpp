// The preparation of a loaded system.
#include "systems/system_preparation.h"

#include "systems/system_hooks.h"
#include "systems/weekly_data_commands.h"

// Converts the percentages before the Totocalcio rankings that are computed from them, then has
// the game's conditions prepared.
void PrepareLoadedSystem(TGame game)
{
    ConvertGamePercentages(game);
    if (game == TGame::Totocalcio)
        SystemHooks().ComputeMethodRankings();
    SystemHooks().PrepareAllConditions(game);
}
