// Dialogs that draw a box around every control marked for it: the passive frame drawn around a
// control, the history button in the same style, and the dialog that inserts the frames.
#pragma once

#include "tv/dialog.h"
#include "tv/history.h"
#include "ui/frame_button.h"

// Stands one cell outside the control whose bounds it is given, behind it; only its edges are drawn.
// Stream form: the view's.
class TControlFrame : public TView {
public:
    explicit TControlFrame(const TRect& controlBounds);
    TControlFrame(StreamableInit, TStream& s) : TView(streamableInit, s) {}

    void Draw() override;
    virtual TFrameChars GetFrameChars();
};

// A history button three lines high drawn as a box with the down arrow. Stream form: the history's.
class TFrameHistory : public THistory {
public:
    using THistory::THistory;
    TFrameHistory(StreamableInit, TStream& s) : THistory(streamableInit, s) {}

    void Draw() override;
};

// Stream form: the dialog's.
class TFramedDialog : public TDialog {
public:
    using TDialog::TDialog;
    TFramedDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    // A view with ofFramed gets a TControlFrame inserted just before it.
    virtual void InsertFramed(TView* p);
};
