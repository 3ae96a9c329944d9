// The command table: every command chosen in a menu, on the status line or posted by the program
// reaches its operation here; a code the table does not know goes to the current game's condition
// dispatcher.
#include <functional>
#include <unordered_map>

#include "app/bet_systems_app.h"
#include "app/message_box.h"
#include "app/program_commands.h"
#include "app/program_settings.h"
#include "app/run_time_errors.h"
#include "app/shell_state.h"
#include "conditions/condition_dispatch.h"
#include "conditions/link_commands.h"
#include "expand/expansion_commands.h"
#include "systems/settings_files.h"
#include "tv/codepage.h"
#include "tv/menus.h"

namespace {

using THandler = std::function<void()>;

const std::unordered_map<uint16_t, THandler>& CommandTable()
{
    static const std::unordered_map<uint16_t, THandler> table = [] {
        std::unordered_map<uint16_t, THandler> t;
        t[cmAbout] = ExecAboutDialog;
        t[cmUserHeading] = ExecUserDialog;
        t[cmToggleMenuStaysOpen] = ToggleMenuStaysOpen;
        t[cmSaveConfig] = [] { SaveConfigFile(); };
        t[cmLoadConfig] = [] { LoadConfigFile(); };
        for (uint16_t c : {cmBbsMessage1, cmBbsMessage2, cmBbsMessage4})
            t[c] = [] { AppMessageBox("Funzione non attiva in questa versione"_cp, mfWarning | mfOKButton); };
        t[cmSupport] = ExecSupportDialog;
        t[145] = RunRecoveryLevelsCommand;
        t[146] = RunCrossedRecoveryLevelsCommand;
        t[224] = RunLinksCommand;
        t[225] = RunCrossLinksCommand;
        t[155] = ExpandSystem;
        t[156] = ExpandAndSaveColumns;
        t[226] = ExpandAndSaveColumnsClearLabels;
        t[241] = ExpandSystemFast;
        t[204] = ShowLastExpansionScreen;
        t[205] = ShowExpansionsDoneWindow;
        return t;
    }();
    return table;
}

}  // namespace

bool TBetSystemsApp::HandleTableCommand(uint16_t command)
{
    const auto& table = CommandTable();
    auto it = table.find(command);
    if (it == table.end()) return false;
    it->second();
    return true;
}

void TBetSystemsApp::HandleEvent(TEvent& event)
{
    if (event.What == evCommand && event.Command == cmDosShell) {
        DosShell();
        ClearEvent(event);
        return;
    }
    TDeskApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    TShellState& shell = Shell();
    uint16_t command = event.Command;
    bool handled = false;
    RunWithRecovery([&] {
        if (HandleTableCommand(command)) {
            handled = true;
            return;
        }
        if (shell.CurrentGame == 0 || !HandleConditionCommand(shell.CurrentGame, command)) return;
        handled = true;
        // after a condition command the fast expansion may run by itself
        if (!shell.FullExpansionRun && AutoFastExpansionWanted(shell.CurrentGame) && CommandEnabled(155))
            ExpandSystemFast();
    });
    if (!handled) return;
    if (!shell.RecoveryPointSet) {
        SetRecoveryPoint();
        shell.RecoveryPointSet = true;
    }
    ClearEvent(event);
    if (shell.MenuStaysOpen) {
        while (Pending.What != evNothing) {
            TEvent e = Pending;
            Pending = TEvent();
            HandleEvent(e);
        }
        QueueMenuReopen(MenuBar, PendingEvents);
    }
}
