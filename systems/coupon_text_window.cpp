// The coupon text window.
#include "systems/coupon_text_window.h"

#include "systems/coupon_text.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/file_editor.h"
#include "ui/message_box.h"

namespace {

// Asks about a changed coupon text when the window closes or the program quits, and on Yes saves
// it and rebuilds the column file. Valid decides whether closing may go on;
// RebuildCouponColumnFile does the work and reports its own errors.
void ShowError(const std::string& message)
{
    AppMessageBoxText(message, mfError | mfOKButton);
}

}  // namespace

// The base class is built first, so Editor can already be asked for its form of the name.
TCouponTextWindow::TCouponTextWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : TEditWindow(bounds, fileName, number), FileName(Editor ? Editor->FileName : std::string(fileName))
{
}

bool TCouponTextWindow::Valid(uint16_t command)
{
    if (command != cmClose && command != cmQuit) {
        // the load check of a new window; focus changes and the rest pass
        if (command == cmValid) return TEditWindow::Valid(command);
        return true;
    }
    if (!Editor || !Editor->Valid(cmValid) || !Editor->Modified) return true;
    switch (AppMessageBox("Vuoi salvare il file bollette ? ", mfWarning | mfYesNoCancel)) {
    case cmYes: return RebuildCouponColumnFile(*this);
    case cmNo: return true;
    // Any answer but Yes or No keeps the window open.
    default: return false;
    }
}

void TCouponTextWindow::HandleEvent(TEvent& event)
{
    // Changed before the base class sees it, so Esc takes the same way as the close icon.
    if (event.What == evKeyDown && event.KeyCode == kbEsc) {
        event.What = evCommand;
        event.Command = cmClose;
        event.InfoPtr = nullptr;
    }
    TEditWindow::HandleEvent(event);
}

bool RebuildCouponColumnFile(TCouponTextWindow& window)
{
    // The rebuild reads the file from disk, so the text must be saved first.
    if (!window.Editor || !window.Editor->SaveFile()) return false;
    window.FileName = window.Editor->FileName;
    std::string message;
    if (!RebuildColumnFileFromText(window.FileName, message)) {
        ShowError(message);
        return false;
    }
    return true;
}
