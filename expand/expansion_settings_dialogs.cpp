// The settings dialogs of the current game (commands 157, 158 and 159): each edits its record in
// the run records, where the configuration file keeps it, and the run reads it at its start.
#include "expand/expansion_commands.h"

#include <memory>
#include <string_view>

#include "core/run_records.h"
#include "expand/expansion_settings.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

TGame SettingsGame()
{
    const TGame game = Shell().CurrentGame;
    return IsGame(game) && RunRecordsBuilt() && TProgram::Desktop ? game : TGame::None;
}

enum class TSettingsDialogEnd { Missing, Cancelled, Confirmed };

// Runs the dialog of key on the bytes: they are read back unless it ended with Cancel.
TSettingsDialogEnd RunSettingsDialog(std::string_view key, void* bytes)
{
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>(key);
    if (!dialog)
        return TSettingsDialogEnd::Missing;
    dialog->SetData(bytes);
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
        return TSettingsDialogEnd::Cancelled;
    dialog->GetData(bytes);
    return TSettingsDialogEnd::Confirmed;
}

// A text typed with a blank after its number keeps the number alone; a blank first stays.
template <size_t N>
void CutBeforeBlank(TShortString<N>& text)
{
    const std::string s = text.Get();
    const size_t blank = s.find(' ');
    if (blank != std::string::npos && blank > 0)
        text.Set(s.substr(0, blank));
}

std::string_view ExpansionSettingsKey(TGame game)
{
    switch (game) {
    case TGame::Tris: return "DgConfiguraSviTris";
    case TGame::Enalotto:
    case TGame::Lotto: return "DgConfiguraSviLotto";
    default: return "DgConfiguraSvi";
    }
}

std::string_view ReductionSettingsKey(TGame game)
{
    switch (game) {
    case TGame::Totip: return "DgConfiguraRid12";
    case TGame::Enalotto: return "DgConfiguraRidEna";
    case TGame::Totogol: return "DgConfiguraRidTTG";
    case TGame::Lotto: return "DgConfiguraRidLot";
    default: return "DgConfiguraRid";
    }
}

}  // namespace

void ExecExpansionSettingsDialog()
{
    const TGame game = SettingsGame();
    if (game == TGame::None)
        return;
    auto& bytes = RunRecords().ExpansionSettingsTable[size_t(game)];
    RunSettingsDialog(ExpansionSettingsKey(game), bytes.data());
    // The texts are cut in any case: the run reads the block limit and the shares from them.
    TExpansionSettingsRecord record = DecodeExpansionSettings(bytes);
    CutBeforeBlank(record.BlockLimit);
    CutBeforeBlank(record.ShareCount);
    EncodeExpansionSettings(record, bytes);
}

void ExecReductionSettingsDialog()
{
    const TGame game = SettingsGame();
    // Tris is never reduced.
    if (game == TGame::None || game == TGame::Tris)
        return;
    auto& bytes = RunRecords().ReductionSettingsTable[size_t(game)];
    RunSettingsDialog(ReductionSettingsKey(game), bytes.data());
    TReductionSettingsRecord record = DecodeReductionSettings(bytes);
    CutBeforeBlank(record.StartNeed);
    CutBeforeBlank(record.Tries);
    EncodeReductionSettings(record, bytes);
}

void ExecCondensationSettingsTotogolDialog()
{
    if (SettingsGame() == TGame::None)
        return;
    RunSettingsDialog("DgConfiguraAcc", &RunRecords().CondensationOptionsTotogol);
}

void ExecCondensationSettingsTrisDialog()
{
    if (SettingsGame() == TGame::None)
        return;
    uint16_t& types = RunRecords().CondensationOptionsTris;
    // OK is not taken without a ticket type; Cancel leaves the word as it was.
    uint16_t edited = types;
    for (;;) {
        const TSettingsDialogEnd end = RunSettingsDialog("DgConfiguraAccTris", &edited);
        if (end != TSettingsDialogEnd::Confirmed)
            return;
        if (edited != 0) {
            types = edited;
            return;
        }
        Beep();
    }
}
