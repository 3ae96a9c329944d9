// The two bases of the program's dialogs: one that clears all its fields on command 813, and one that
// also knows whether the user typed anything in it.
#pragma once

#include "tv/dialog.h"
#include "ui/program_commands.h"

// The "C~a~ncella" button's command cmClearDialog (app/program_commands.h) empties every field.
// Stream form: the dialog's.
class TClearableDialog : public TDialog {
public:
    using TDialog::TDialog;
    TClearableDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// Stream form: the dialog's, then Modified (1 byte).
class TChangeTrackingDialog : public TClearableDialog {
public:
    using TClearableDialog::TClearableDialog;
    TChangeTrackingDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    // A typed character, Backspace or Del marks the dialog modified before the focused control sees
    // the key, whether or not the control takes it.
    void HandleEvent(TEvent& event) override;

    bool Modified = false;
};

// The change-tracking dialog that holds v (through its groups), null when there is none.
TChangeTrackingDialog* OwningChangeTrackingDialog(TView* v);
