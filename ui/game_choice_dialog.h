// The dialog whose buttons choose the game (the About box of the start): a game's button closes it
// and switches to the game, its quit button ends the program, its support button shows how to get
// help.
#pragma once

#include "tv/dialog.h"

// Stream form (1122): the dialog's.
class TGameChoiceDialog : public TDialog {
public:
    using TDialog::TDialog;
    TGameChoiceDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    // 3001..3006 and cmQuit end the dialog and go again to the application once it has closed;
    // 10200 runs the support box.
    void HandleEvent(TEvent& event) override;
};
