// The Lotto tools' routines into their hooks.
#include "archives/lotto_tool_hooks_filling.h"

#include "archives/dream_book.h"
#include "archives/lotto_number_groups.h"
#include "archives/lotto_stake_progression.h"
#include "conditions/condition_window_services.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/hook.h"

// Installs the number group expansion in the forecast tools and puts a handler in front of the
// condition windows' hook.
void FillLottoToolHooks()
{
    ForecastTools().ExpandNumberGroup = ExpandNumberGroupRecord;
    // Read before the hook is replaced and kept by value in the handler, which passes it the
    // windows it does not open itself.
    auto earlier = ConditionWindows().ShowConditionWindow.Filling();
    ConditionWindows().ShowConditionWindow = [earlier](TConditionWindow window, uint8_t kind) {
        switch (window) {
        case TConditionWindow::StakeProgression: ExecStakeProgressionDialog(); return;
        case TConditionWindow::DreamBook: ExecDreamBookDialog(); return;
        default: break;
        }
        if (earlier)
            earlier(window, kind);
        else
            ShowFunctionNotActive();
    };
}
