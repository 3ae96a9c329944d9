// The analysis's routines in the hook tables of the commands, the condition menus and the expansion.
#include "check/analysis_hooks_filling.h"

#include "check/analysis_commands.h"
#include "check/analysis_run.h"
#include "check/analysis_settings_dialog.h"
#include "check/check_commands.h"
#include "check/condition_analysis.h"
#include "check/guaranteed_wins_window.h"
#include "conditions/condition_window_services.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_run.h"
#include "expand/expansion_workers.h"
#include "ui/hook.h"

void FillAnalysisHooks()
{
    TCheckCommands& commands = CheckCommands();
    commands.ExecAnalysisSettingsDialog = ExecAnalysisSettingsDialog;
    commands.ShowSignPresenceDistribution = ShowSignPresenceDistribution;
    commands.ShowPointsDistribution = ShowPointsDistribution;
    commands.RunConditionAnalysis = RunConditionAnalysis;
    commands.ShowGuaranteedWins = ShowGuaranteedWins;
    // The condition menus' windows of the analysis; the others of that table are not built yet.
    ConditionWindows().ShowConditionWindow = [](TConditionWindow window, uint8_t kind) {
        if (!ShowDistributionWindow(window, kind))
            ShowFunctionNotActive();
    };
    TExpansionHooks& expansion = ExpansionHooks();
    expansion.StartAnalysis = [](TGame game) {
        return StartAnalysisRun(game, ExpansionThreadCount(ExpansionResults().Threads));
    };
}
