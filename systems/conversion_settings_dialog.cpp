// The conversion settings dialog.
#include "systems/conversion_settings_dialog.h"

#include <array>
#include <memory>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "ui/message_box.h"
#include "ui/resources.h"

// Lets the user edit the pair in a dialog loaded from the resources, repeating until the codes
// differ or the dialog is cancelled.
void ExecConversionSettingsDialog(TGame game, uint16_t& source, uint16_t& target)
{
    TProgram* app = TProgram::Application;
    if (!app || !TProgram::Desktop) return;
    const char* key =
        game >= TGame::Totocalcio && game <= TGame::Enalotto ? "DgConfiguraConv" : "DgConfiguraConvTotogol";
    std::unique_ptr<TView> d(app->ValidView(LoadResource<TDialog>(key).release()));
    // GetData fills the four-byte array below, so a dialog with any other data size is not run.
    if (!d || d->DataSize() != 4) return;
    // Low byte first: a source of 0x0102 is passed as 02 01, and the lines after GetData join it
    // again.
    std::array<uint8_t, 4> rec = {uint8_t(source), uint8_t(source >> 8), uint8_t(target), uint8_t(target >> 8)};
    d->SetData(rec.data());
    for (;;) {
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return;
        d->GetData(rec.data());
        source = uint16_t(rec[0] | rec[1] << 8);
        target = uint16_t(rec[2] | rec[3] << 8);
        if (source != target) return;
        AppMessageBox("Non puoi convertire nello stesso formato", mfError | mfOKButton);
    }
}
