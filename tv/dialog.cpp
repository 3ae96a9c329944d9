// Dialogs.
#include "tv/dialog.h"

#include "tv/palettes.h"

// Translates Esc and Enter into a command and a broadcast, and lets the closing commands end a
// modal run. The translated events are queued with PutEvent, so they travel the normal event path
// and come back to HandleEvent as if sent by a button.
TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber)
{
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
}

const TPalette& TDialog::GetPalette() const
{
    return DialogPalette();
}

void TDialog::HandleEvent(TEvent& event)
{
    // The views inside go first, so one that uses Enter or Esc itself can clear the event before
    // the dialog translates it.
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        if (event.KeyCode == kbEsc || event.KeyCode == kbEnter) {
            TEvent e;
            if (event.KeyCode == kbEsc) {
                e.What = evCommand;
                e.Command = cmCancel;
            } else {
                e.What = evBroadcast;
                e.Command = cmDefault;
            }
            PutEvent(e);
            ClearEvent(event);
        }
    } else if (event.What == evCommand) {
        switch (event.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run the command stays uncleared for others to handle.
            if (State & sfModal) {
                EndModal(event.Command);
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
    }
}

bool TDialog::Valid(uint16_t command)
{
    if (command == cmCancel) return true;
    return TGroup::Valid(command);
}
