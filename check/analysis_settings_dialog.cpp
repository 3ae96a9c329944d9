// The settings dialog of the analysis on the current game's selection word.
#include "check/analysis_settings_dialog.h"

#include <cstdint>
#include <memory>

#include "core/run_records.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

// Lets the user edit the current game's analysis selection word in a dialog loaded from the
// resources. The game's family chooses the resource key, and the word goes into the dialog as two
// bytes and comes back the same way unless it is cancelled.
std::string_view AnalysisSettingsKey(TGame game)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::Totogol: return "DgConfiguraAnaTTG";
    case TGameFamily::Tris: return "DgConfiguraAnaTri";
    case TGameFamily::NumberGames: return "DgConfiguraAnaLot";
    default: return "DgConfiguraAna";
    }
}

void ExecAnalysisSettingsDialog()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game) || !RunRecordsBuilt() || !TProgram::Desktop)
        return;
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>(AnalysisSettingsKey(game));
    if (!dialog)
        return;
    uint16_t& selection = RunRecords().AnalysisSelection[size_t(game)];
    // The low byte goes first whatever the machine's byte order: 0x0102 becomes 02, 01, and the
    // line after GetData joins them in the same order.
    uint8_t word[2] = {uint8_t(selection & 0xFF), uint8_t(selection >> 8)};
    dialog->SetData(word);
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
        return;
    dialog->GetData(word);
    selection = uint16_t(word[0] | word[1] << 8);
}
