// The help window.
#include "tv/help_window.h"

#include "tv/codepage.h"
#include "tv/scroll_bar.h"

// Sets up a help viewer with two scroll bars inside a cyan window frame. The constructor hands the
// help file on to the viewer, so later access goes through viewer_->File(). Events pass through
// TWindow first; Esc, cancel and topic switches are dealt with here only if still uncleared.
TRect THelpWindow::DefaultBounds(0, 0, 50, 18);

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context)
    : TWindow(DefaultBounds, "Aiuto"_cp, wnNoNumber)
{
    Palette = wpCyanWindow;
    Options |= ofCentered;
    TScrollBar* vBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* hBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TRect r = GetExtent();
    r.Grow(-1, -1);
    viewer_ = new THelpViewer(r, hBar, vBar, std::move(file), context);
    Insert(viewer_);
}

bool THelpWindow::Valid(uint16_t command)
{
    // The file's status counts only for cmValid; other commands, closing included, get the base
    // class's answer.
    if (command == cmValid && viewer_->File().Status() != stOk) return false;
    return TWindow::Valid(command);
}

void THelpWindow::HandleEvent(TEvent& event)
{
    TWindow::HandleEvent(event);
    switch (event.What) {
    case evKeyDown:
        if (event.KeyCode == kbEsc) {
            ClearEvent(event);
            // A modal window may only end its modal state here, leaving its removal to whoever
            // executed it; a modeless one closes itself.
            if (State & sfModal)
                EndModal(cmCancel);
            else
                Close();
        }
        break;
    case evCommand:
        if (event.Command == cmCancel && (State & sfModal)) {
            EndModal(cmCancel);
            ClearEvent(event);
        } else if (event.Command == cmHelpTopicSwitch) {
            // It reaches the viewer first; here only when the viewer does not have the focus.
            viewer_->SwitchToTopic(event.InfoWord());
            ClearEvent(event);
        }
        break;
    default:
        break;
    }
}
