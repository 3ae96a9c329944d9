// The plain message box.
#include "tv/message_box.h"

#include <algorithm>
#include <vector>

#include "tv/button.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace {

// Sizes a dialog to its text and buttons, fills it and runs it modally. The width is settled
// first, because the row count from RowsFor depends on it, and the height follows from the rows.
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

// The rows a word-wrapped text takes in a given width (an estimate that never falls short).
int RowsFor(const std::string& text, int width)
{
    int rows = 1, used = 0;
    size_t p = 0;
    while (p < text.size()) {
        size_t end = text.find(' ', p);
        if (end == std::string::npos) end = text.size();
        int word = int(end - p);
        // The space before a word counts: at width 10, two five-letter words need 11 columns and
        // so take two rows.
        if (used > 0 && used + 1 + word > width) {
            ++rows;
            used = 0;
        }
        used += (used > 0 ? 1 : 0) + word;
        // A word longer than a row is cut: 25 letters at width 10 add two rows and leave 5 used.
        while (used > width) {
            ++rows;
            used -= width;
        }
        p = end + 1;
    }
    return rows;
}

}  // namespace

uint16_t MessageBox(const std::string& text, uint16_t options)
{
    TDeskTop* desk = TProgram::Desktop;
    if (!TProgram::Application || !desk) return cmCancel;

    static const char* const titles[] = {"Attenzione", "Errore", "Informazione", "Conferma"};
    struct Choice {
        uint16_t bit;
        const char* label;
        uint16_t command;
    };
    const Choice choices[] = {
        {mfYesButton, "~S~ì", cmYes},
        {mfNoButton, "~N~o", cmNo},
        {mfOKButton, "O~K~", cmOK},
        {mfCancelButton, "Annulla", cmCancel},
    };
    // The table's order is the order on screen, and the first button taken is the default: Yes for
    // mfYesNoCancel.
    std::vector<const Choice*> buttons;
    for (const Choice& c : choices)
        if (options & c.bit) buttons.push_back(&c);
    if (buttons.empty()) buttons.push_back(&choices[2]);

    int buttonsWidth = int(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    int maxWidth = std::max(desk->Size.x - 2, 40);
    // Widens by 10 until the text fits in four rows or the limit is reached; 4 columns go to the
    // frame and margins.
    int width = 40;
    while (width < maxWidth && RowsFor(text, width - 4) > 4) width = std::min(width + 10, maxWidth);
    width = std::max(width, buttonsWidth + 4);
    int rows = std::min(RowsFor(text, width - 4), std::max(desk->Size.y - 7, 1));
    // With 2 text rows the height is 8: text on rows 2 and 3, buttons on 5 and 6.
    int height = rows + 6;

    size_t kind = options & mfKindMask;
    // The mask lets through kinds 4 to 7, which have no title and take the first.
    auto* d = new TDialog(TRect(0, 0, width, height), kind < 4 ? titles[kind] : titles[0]);
    d->Options |= ofCentered;
    d->Insert(new TStaticText(TRect(2, 2, width - 2, 2 + rows), "\x03" + text));
    int x = (width - buttonsWidth) / 2;
    for (const Choice* c : buttons) {
        d->Insert(new TButton(TRect(x, height - 3, x + kButtonWidth, height - 1), Utf8ToCp437(c->label), c->command,
                              c == buttons.front() ? bfDefault : bfNormal));
        x += kButtonWidth + kButtonGap;
    }
    d->SelectNext(false);
    return TProgram::Application->ExecuteDialog(d, nullptr);
}
