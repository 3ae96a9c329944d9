// The screen-saver dialog.
#include "gadgets/screen_saver_dialog.h"

#include "gadgets/settings_buttons.h"
#include "tv/filter_validator.h"
#include "tv/label.h"
#include "ui/arrow_clusters.h"
#include "ui/field_input_lines.h"
#include "ui/panel.h"

namespace {

// Builds the screen-saver settings in one constructor, with no event handling of its own. The nine
// text lines sit in a panel, followed by the minutes and the kind; this order of insertion is also
// that of the data record, because the framework moves a group's data view by view, so the two
// must change together.
constexpr uint16_t hcSaverLines = 431;
constexpr uint16_t hcSaverMinutes = 432;
constexpr uint16_t hcSaverKind = 433;
constexpr uint16_t hcSaverDialog = 436;

}  // namespace

TScreenSaverDialog::TScreenSaverDialog() : TDialog(TRect(0, 0, 68, 18), "Salva Schermo")
{
    Options |= ofCentered;
    HelpCtx = hcSaverDialog;
    auto* panel = new TPanel(TRect(3, 2, 65, 11), true);
    panel->Options |= ofFramed;
    for (int line = 0; line < 9; ++line) {
        // Rows 0 to 8 fill the panel's height of 11 - 2 = 9 exactly.
        auto* input = new TArrowInputLine(TRect(0, line, 62, line + 1), 60);
        input->HelpCtx = hcSaverLines;
        panel->Insert(input);
    }
    panel->SelectNext(false);
    Insert(panel);
    Insert(new TLabel(TRect(3, 1, 15, 2), "~T~esto", panel));
    auto* minutes = new TArrowInputLine(TRect(31, 12, 35, 13), 2);
    // Two characters could hold 99; the validator sets the limit at 60.
    minutes->SetValidator(new TRangeValidator(0, 60));
    minutes->HelpCtx = hcSaverMinutes;
    Insert(minutes);
    Insert(new TLabel(TRect(2, 12, 30, 13), "T~e~mpo di attivazione (min.)", minutes));
    auto* kind = new TArrowRadioButtons(TRect(39, 13, 65, 16), {"Testo", "Testo + musica", "Dramelix"});
    kind->HelpCtx = hcSaverKind;
    Insert(kind);
    Insert(new TLabel(TRect(39, 12, 52, 13), "T~i~po", kind));
    InsertSettingsButtons(*this, TRect(1, 14, 13, 16), TRect(13, 14, 25, 16), TRect(25, 14, 37, 16), hcSaverDialog);
    SelectNext(false);
}
