// The mouse options dialog.
#include "gadgets/mouse_dialog.h"

#include "gadgets/settings_buttons.h"
#include "tv/codepage.h"
#include "tv/drawbuffer.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "ui/arrow_clusters.h"

namespace {

// Lays out the mouse options dialog and tries the double-click interval live. A move of the bar
// comes back to the dialog as a broadcast; the dialog writes the value into the framework's
// interval, and the test line above the bar reacts at once. The interval found at construction is
// kept and written back on cancel; on other endings nothing is undone.
constexpr uint16_t hcDelayBar = 301;
constexpr uint16_t hcButtonSwap = 302;
constexpr uint16_t hcMouseDialog = 303;

}  // namespace

TDoubleClickTester::TDoubleClickTester(const TRect& bounds, std::string_view text) : TStaticText(bounds, text) {}

void TDoubleClickTester::Draw()
{
    TDrawBuffer b;
    uint8_t colour = GetColor(Clicked ? 2 : 1);
    b.MoveChar(0, ' ', colour, Size.x);
    b.MoveStr(0, Text, colour);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette& TDoubleClickTester::GetPalette() const
{
    static const TPalette p = MakePalette({7, 8});
    return p;
}

void TDoubleClickTester::HandleEvent(TEvent& event)
{
    TStaticText::HandleEvent(event);
    // The base class has had the event first; a press it leaves is consumed here, single or
    // double, so that it goes no further.
    if (event.What != evMouseDown) return;
    if (event.Double) {
        Clicked = !Clicked;
        DrawView();
    }
    ClearEvent(event);
}

TMouseDialog::TMouseDialog() : TDialog(TRect(0, 0, 40, 11), "Opzioni Mouse")
{
    Options |= ofCentered;
    HelpCtx = hcMouseDialog;
    DelayBar = new TScrollBar(TRect(7, 4, 34, 5));
    // The range 1 to 20 always fits the byte the interval is narrowed to in HandleEvent.
    DelayBar->SetParams(TProgram::DoubleDelay, 1, 20, 20, 1);
    DelayBar->Options |= ofSelectable;
    DelayBar->HelpCtx = hcDelayBar;
    Insert(DelayBar);
    Insert(new TLabel(TRect(6, 2, 25, 3), "~D~oppio click mouse", DelayBar));
    Insert(new TDoubleClickTester(TRect(7, 3, 34, 4), "Veloce     Medio      Lento"));
    auto* swap = new TArrowCheckBoxes(TRect(7, 6, 34, 7), {"~I~nverti i pulsanti"});
    swap->HelpCtx = hcButtonSwap;
    Insert(swap);
    InsertSettingsButtons(*this, TRect(2, 8, 14, 10), TRect(14, 8, 26, 10), TRect(26, 8, 38, 10), hcMouseDialog);
    OldDelay = TProgram::DoubleDelay;
    SelectNext(false);
}

void TMouseDialog::HandleEvent(TEvent& event)
{
    // The sender is compared as well, so a broadcast from another scroll bar goes on to the base
    // class.
    if (event.What == evBroadcast && event.Command == cmScrollBarChanged && event.InfoPtr == DelayBar) {
        // tried on the line above the bar while the dialog is open
        TProgram::DoubleDelay = uint8_t(DelayBar->Value);
        ClearEvent(event);
        return;
    }
    // Esc and the close box come here as cmCancel too; the check comes before the dialog ends
    if (event.What == evCommand && event.Command == cmCancel) TProgram::DoubleDelay = uint8_t(OldDelay);
    TDialog::HandleEvent(event);
}
