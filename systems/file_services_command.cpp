// The file services command.
#include "systems/file_services_command.h"

#include <memory>

#include "core/game_tables.h"
#include "systems/column_file_dialog.h"
#include "systems/game_directory_pairs.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

// Asks for the kind of files, enters the matching directory, runs the file dialog there and leaves
// the directory again.
void ExecFileServicesDialog(const std::string& wildCard)
{
    TProgram* app = TProgram::Application;
    if (!app || !TProgram::Desktop) return;
    // 0 systems, 1 column files, 2 all files
    uint16_t choice = 0;
    if (app->ExecuteDialog(LoadResource<TDialog>("DgTipoFileServizi").release(), &choice) == cmCancel) return;
    TGame game = Shell().CurrentGame;
    std::string wild = wildCard;
    if (choice == 0) {
        // When no game is current the mask is a bare "*".
        wild = "*" + std::string(IsGame(game) ? GameFacts(game).Extension : "");
        // A failed enter returns at once, so the leave at the end is reached only after a
        // successful enter.
        if (!EnterSystemsDir()) return;
    } else if (choice == 1) {
        wild = "*.SCH";
        if (!EnterColumnsDir()) return;
    }
    TView* d = app->ValidView(new TColumnFileDialog(wild, "Servizi Files", "~N~ome", fdFileServiceButtons | fdHelpButton,
                                                    100, 1511, 1512, 1513, 0));
    // ValidView may give null; the directory must still be left below, so there is no early return
    // here.
    if (d) {
        TProgram::Desktop->ExecView(d);
        delete d;
    }
    if (choice == 0) LeaveSystemsDir();
    if (choice == 1) LeaveColumnsDir();
}
