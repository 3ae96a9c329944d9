// The type of the dialogs that hold study buttons: a study command pressed in one runs that study at
// once, as the command table would run it, while the dialog stays open.
#pragma once

#include <cstdint>

#include "ui/base_dialogs.h"
#include "ui/hook.h"

// The study codes such a dialog runs itself (of Totocalcio and Totip, Totogol, Tris, Lotto and
// Enalotto); the other study codes take the dialog's ordinary way.
bool IsDialogStudyCommand(uint16_t command);

// Stream form (1121): the change-tracking dialog's.
class TStudiesDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TStudiesDialog(StreamableInit, TStream& s) : TChangeTrackingDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// The studies live above the shell: the command table runs them. A hook table that the application
// fills at start.
struct TStudiesDialogHooks {
    THook<void(uint16_t command)> RunStudy{"StudiesDialog.RunStudy"};
};

TStudiesDialogHooks& StudiesDialogHooks();
