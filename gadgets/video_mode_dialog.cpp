// The video-mode dialog.
#include "gadgets/video_mode_dialog.h"

#include "gadgets/settings_buttons.h"
#include "ui/arrow_clusters.h"

namespace {

// Builds a centred dialog with five mode choices above the shared closing buttons; the constructor
// applies no mode.
constexpr uint16_t hcVideoModes = 401;
constexpr uint16_t hcVideoModeDialog = 406;

}  // namespace

TVideoModeDialog::TVideoModeDialog() : TDialog(TRect(0, 0, 41, 11), "Modo Video")
{
    Options |= ofCentered;
    HelpCtx = hcVideoModeDialog;
    InsertSettingsButtons(*this, TRect(2, 8, 14, 10), TRect(14, 8, 26, 10), TRect(26, 8, 38, 10), hcVideoModeDialog);
    // The bottom edge is exclusive, so 2 to 7 gives five rows, one per choice.
    auto* modes = new TArrowRadioButtons(TRect(8, 2, 33, 7), {"~C~olori", "~B~ianco e Nero", "~M~onocromatico",
                                                              "~E~GA/VGA 43/50 righe", "~V~GA Decorativo"});
    modes->HelpCtx = hcVideoModes;
    Insert(modes);
    // Select works through the owner, so it must follow Insert.
    modes->Select();
}
