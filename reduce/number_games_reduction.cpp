// The reduction checks of the number games.
#include "reduce/number_games_reduction.h"

#include "core/forecast_lotto_enalotto.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "tv/codepage.h"
#include "ui/hook.h"
#include "ui/message_box.h"

const char* const LottoColumnsTooSmallMessage = "Sviluppo in combinazioni troppo piccole per la riduzione richiesta !";

uint16_t NumberReductionMethod(TGame game, int columnSize, uint16_t allowedErrors, uint16_t mode)
{
    if (game == TGame::Lotto)
        return 2;
    return allowedErrors >= 3 || columnSize > 6 || (mode & 0xFF) == 2 ? 2 : 1;
}

bool ValidateReductionNumbers(TGame game, uint16_t& reductionMethod)
{
    reductionMethod = 0;
    const uint16_t options = ExpansionOptions(game);
    const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
    const int k = forecast.Game == game ? forecast.ColumnSize : 0;
    if (!(options & OptionFilterFile) && game == TGame::Enalotto && forecast.NumberCount() == 6 && k == 6) {
        AppMessageBox("Un sistema di una sola colonna non è riducibile !"_cp, mfWarning | mfOKButton);
        SetExpansionOptions(game, uint16_t(options & ~OptionReduce));
        return false;
    }
    const TReductionSettingsRecord settings = ReductionSettings(game);
    if (game == TGame::Lotto && k < 6 - int(settings.AllowedErrors)) {
        AppMessageBox(LottoColumnsTooSmallMessage, mfError | mfOKButton);
        return false;
    }
    const uint16_t method = NumberReductionMethod(game, k, settings.AllowedErrors, settings.NeighbourRefinement);
    // The coverage passes of Enalotto after the loop are not there yet.
    if (game == TGame::Enalotto && method == 1) {
        ShowFunctionNotActive();
        return false;
    }
    reductionMethod = method;
    return true;
}
