// The hook table of the settings dialogs and the summary viewer, and the settings dialogs
// themselves: each runs its resource dialog on the record the configuration file keeps.
#include "app/settings_dialogs.h"

#include <memory>

#include "app/game_switch.h"
#include "core/game_settings.h"
#include "core/run_records.h"
#include "systems/working_directories.h"
#include "tv/dialog.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

TSettingsDialogs& SettingsDialogs()
{
    static TSettingsDialogs dialogs;
    return dialogs;
}

void ExecGameSettingsDialog(TGame game)
{
    if (!IsGame(game)) return;
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgPersonGioco");
    if (!d) return;
    d->Title = "Personalizzazione " + std::string(GameFacts(game).Name);
    // the texts typed before a Cancel leave neither the record nor the prices
    TGameSettingsRecord edited = GameSettings(game);
    if (ExecResourceDialog(std::move(d), &edited, sizeof edited) == cmCancel) return;
    GameSettings(game) = edited;
    DeriveGamePrices(game);
    // a directory typed anew is there for the game's next file
    CreateGameDirectories();
}

void ExecFormatSettingsDialog()
{
    if (!RunRecordsBuilt()) return;
    OpaqueRecord<1088>& formats = RunRecords().FormatSettings;
    ExecResourceDialog("DgPersonFormati", formats.data(), formats.size());
}

void ExecFormatSettingsTotogolDialog()
{
    if (!RunRecordsBuilt()) return;
    OpaqueRecord<272>& formats = RunRecords().FormatSettingsTotogol;
    ExecResourceDialog("DgPersonFormatiTotogol", formats.data(), formats.size());
}

void ExecDesktopSettingsDialog()
{
    uint16_t& options = Shell().DesktopOptions;
    ExecResourceDialog("DgSfondo", &options, sizeof options);
    // whatever ended the dialog, the desktop shows what the options say now
    ApplyDesktopOptions();
}

void ExecUserOptionsDialog()
{
    if (!RunRecordsBuilt()) return;
    uint16_t& options = RunRecords().UserOptions;
    ExecResourceDialog("DgPersOpzioni", &options, sizeof options);
}
