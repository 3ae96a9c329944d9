// The read-only text window.
#include "ui/text_view_window.h"

#include <filesystem>

#include "tv/codepage.h"
#include "tv/file_editor.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

// Makes an editor window for reading only, on a file or on a text handed in by the caller. Both
// constructors set the editor read-only, HandleEvent filters the keys before the base window sees
// them, and Valid puts shared shell flags back on closing.
TTextViewWindow::TTextViewWindow(const TRect& bounds, std::string_view fileName, int16_t number)
    : TEditWindow(bounds, fileName, number)
{
    if (!Editor) return;
    Editor->ReadOnly = true;
    // an editor takes a missing file for a new one; there is nothing to view
    if (Editor->IsValid && !Editor->FileLoaded) {
        AppMessageBoxText("Non trovo il file "_cp + Editor->DisplayName() + ".", mfError | mfOKButton);
        Editor->IsValid = false;
    }
}

TTextViewWindow::TTextViewWindow(const TRect& bounds, std::string_view fileName, int16_t number,
                                 std::string_view text)
    : TEditWindow(bounds, "", number)
{
    if (!Editor) return;
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(std::string(fileName)), ec);
    // An absolute, normalised path: "a/../b.txt" under /w becomes /w/b.txt. If it cannot be
    // resolved, the name stays as given.
    Editor->FileName = ec ? std::string(fileName) : path.lexically_normal().string();
    Editor->SetText(text);
    Editor->ReadOnly = true;
}

void TTextViewWindow::HandleEvent(TEvent& event)
{
    if (event.What == evKeyDown) {
        switch (event.KeyCode) {
        case kbCtrlPgUp:
        case kbCtrlPgDn:
        case kbPgUp:
        case kbPgDn:
        case kbHome:
        case kbEnd:
        case kbLeft:
        case kbRight:
        case kbUp:
        case kbDown:
            break;
        case kbEsc:
            // Esc is rewritten in place and leaves the switch as a close command for the base. The
            // null InfoPtr addresses no particular window.
            event.What = evCommand;
            event.Command = cmClose;
            event.InfoPtr = nullptr;
            break;
        default:
            ClearEvent(event);
            return;
        }
    }
    TEditWindow::HandleEvent(event);
}

bool TTextViewWindow::Valid(uint16_t command)
{
    // A close is granted without asking the base; other commands keep its checks.
    if (command != cmClose) return TEditWindow::Valid(command);
    TShellState& shell = Shell();
    shell.SummaryViewerOpen = false;
    shell.MenuStaysOpen = shell.SavedMenuStaysOpen;
    return true;
}
