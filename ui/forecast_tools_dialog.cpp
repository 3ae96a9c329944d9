// The forecast dialogs' type.
#include "ui/forecast_tools_dialog.h"

#include "ui/program_commands.h"
#include "ui/shell_state.h"

TForecastToolHooks& ForecastTools()
{
    static TForecastToolHooks hooks;
    return hooks;
}

void TForecastToolsDialog::HandleEvent(TEvent& event)
{
    const bool input = event.What == evKeyDown || event.What == evMouseDown;
    bool cleared = false;
    if (event.What == evCommand) {
        switch (event.Command) {
        case cmPlusRacesTotip:
            if (Shell().CurrentGame == TGame::Totip) {
                ForecastTools().ExecPlusRacesDialog();
                ClearEvent(event);
            }
            break;
        case cmClearDialog:
            cleared = true;
            break;
        default:
            break;
        }
    }
    TChangeTrackingDialog::HandleEvent(event);
    if ((input || cleared) && Owner)
        Message(Owner, evBroadcast, cmRedrawIndicators, this);
}
