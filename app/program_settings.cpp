// The About, support and user-heading dialogs, the option that keeps menus open, the prices.
#include "app/program_settings.h"

#include <memory>

#include "app/bet_systems_app.h"
#include "app/menu_paths.h"
#include "core/game_settings.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/menus.h"
#include "tv/static_text.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

void RunAndDispose(std::unique_ptr<TDialog> d)
{
    if (TProgram::Application) TProgram::Application->ExecuteDialog(d.release(), nullptr);
}

}  // namespace

void ExecAboutDialog()
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgInfo");
    if (!d) return;
    // the product name in capitals with two blanks between its letters, four blanks, the major version
    std::string title = "\x03";
    for (char c : std::string(ProductStem)) {
        if (title.size() > 1) title += "  ";
        title += c;
    }
    title += "    " + std::string(VersionText).substr(0, 1) + "\r";
    d->Insert(new TStaticText(TRect(8, 2, 65, 3), title));
    d->Insert(new TStaticText(TRect(10, 11, 63, 12), std::string("           Versione : ") + VersionText +
                                                          " - Revisione : " + RevisionText + "          "));
    RunAndDispose(std::move(d));
}

void ExecUserDialog()
{
    if (!RunRecordsBuilt()) return;
    OpaqueRecord<117>& user = RunRecords().UserData;
    ExecResourceDialog("DgUtente", user.data(), user.size());
}

void ToggleMenuStaysOpen()
{
    // in a game's bar the first item of the "≡" menu, in the main bar its third; its submenu's ninth
    TMenuItem* item = MenuBarPathItem(char(0xF0), Shell().CurrentGame == TGame::None ? "3>9" : "1>9");
    if (!item) return;
    if (item->Param == "Si") {
        item->Param = "No";
        Shell().MenuStaysOpen = false;
    } else {
        item->Param = "Si";
        Shell().MenuStaysOpen = true;
    }
}

