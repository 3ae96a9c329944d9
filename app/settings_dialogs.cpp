// The hook table of the settings dialogs and the summary viewer, and the settings dialogs
// themselves: each runs its resource dialog on the record the configuration file keeps.
#include "app/settings_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/game_switch.h"
#include "core/game_settings.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "systems/working_directories.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

TSettingsDialogs& SettingsDialogs()
{
    static TSettingsDialogs dialogs;
    return dialogs;
}

std::string GameSettingsProblem(const TGameSettingsRecord& settings)
{
    // the texts are taken up to their first blank, as the conversion takes them; an empty text is a
    // cost or a price not set yet
    std::string cost = settings.CostPerColumnText.Text();
    CostFromText(cost);
    if (!cost.empty() && (!std::all_of(cost.begin(), cost.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                          std::strtol(cost.c_str(), nullptr, 10) > 32767))
        return "Il costo di una colonna è un numero intero di lire, da 0 a 32767."_cp;
    std::string price = settings.PriceText.Text();
    ScaledPriceFromText(price);
    char* end = nullptr;
    const double value = price.empty() ? 0 : std::strtod(price.c_str(), &end);
    if (!price.empty() && (price[0] == ' ' || *end != '\0' || !(value >= 0 && value * 100 <= 65535)))
        return "Il prezzo di una colonna è un numero con il punto decimale, per esempio 0.8."_cp;
    return {};
}

void ExecGameSettingsDialog(TGame game)
{
    if (!IsGame(game)) return;
    // the texts typed before a Cancel leave neither the record nor the prices
    TGameSettingsRecord edited = GameSettings(game);
    for (;;) {
        std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgPersonGioco");
        if (!d) return;
        d->Title = "Personalizzazione " + std::string(GameFacts(game).Name);
        if (ExecResourceDialog(std::move(d), &edited, sizeof edited) == cmCancel) return;
        // a cost or a price that would count as 0 is shown again to be put right
        const std::string problem = GameSettingsProblem(edited);
        if (problem.empty()) break;
        AppMessageBox(problem, mfError | mfOKButton);
    }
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
