// The closing buttons of the desk's settings dialogs.
#include "gadgets/settings_buttons.h"

#include "tv/group.h"
#include "ui/click_button.h"

namespace {

// Creates the three buttons at the caller's rectangles and inserts them into the dialog, OK first;
// OK and cancel get the same help context in every dialog, while the help button takes the one
// passed in.
constexpr uint16_t hcOkButton = 1001;
constexpr uint16_t hcCancelButton = 1002;

}  // namespace

void InsertSettingsButtons(TGroup& dialog, const TRect& ok, const TRect& cancel, const TRect& help, uint16_t helpCtx)
{
    auto* okButton = new TClickButton(ok, "O~K~", cmOK, bfDefault, kbAltK);
    okButton->HelpCtx = hcOkButton;
    dialog.Insert(okButton);
    auto* cancelButton = new TClickButton(cancel, "Annulla", cmCancel, bfNormal, kbEsc);
    cancelButton->HelpCtx = hcCancelButton;
    dialog.Insert(cancelButton);
    auto* helpButton = new TClickButton(help, "Aiuto", cmHelp, bfNormal, kbF1);
    helpButton->HelpCtx = helpCtx;
    dialog.Insert(helpButton);
}
