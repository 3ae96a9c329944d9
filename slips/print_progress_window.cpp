// The print progress window.
#include "slips/print_progress_window.h"

#include "slips/print_services.h"
#include "slips/slip_print_state.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/drawbuffer.h"
#include "tv/program.h"
#include "ui/click_button.h"

namespace {

// The window is drawn again when this much time has passed since its last drawing: a print of many
// slips does not spend its time on the screen, and Stop still answers within a fifth of a second.
constexpr uint64_t RedrawIntervalMs = 40;

// Both values outlive a window. OpenPrintProgress clears only drawnOnce, which is enough: the time
// is not looked at until a first drawing has set it.
uint64_t lastDrawMs = 0;
bool drawnOnce = false;

}  // namespace

TPrintProgressWindow::TPrintProgressWindow() : TDialog(TRect(1, 1, 50, 10), "Stampa in corso...")
{
    Options |= ofCentered;
    Flags = wfMove;
    Palette = wpGrayWindow;
    EventMask |= evBroadcast;
    auto* stop = new TClickButton(TRect(17, 4, 32, 8), "Stop", cmCancel, bfNormal, kbEsc);
    stop->HelpCtx = hcPrintProgressStop;
    Insert(stop);
    SelectNext(false);
}

std::string PrintProgressLine(int32_t slip, int64_t cost, int64_t total)
{
    return "  Schedina n° "_cp + std::to_string(slip) + " - £ "_cp + std::to_string(cost) + " - Tot. £ "_cp +
           std::to_string(total);
}

void TPrintProgressWindow::Draw()
{
    TDialog::Draw();
    const TSlipPrintState& s = SlipPrint();
    TDrawBuffer b;
    // Two columns less than the window, written from column 1, leave the sides of the frame alone:
    // a window 49 wide gives a line of 47.
    const int width = Size.x - 2;
    const uint8_t color = uint8_t(GetColor(1));
    // The blanks come first so that the cells after a short text are filled too.
    b.MoveChar(0, ' ', color, width);
    b.MoveStr(0, PrintProgressLine(s.ProgressSlipNumber, s.SlipCost, s.PrintTotalCost), color);
    WriteLine(1, 2, width, 1, b);
}

void TPrintProgressWindow::HandleEvent(TEvent& event)
{
    TDialog::HandleEvent(event);
    // The base handler runs first, so this sees only a cmCancel that it left unconsumed. Only the
    // flag changes here: UpdatePrintProgress is still using the window when this returns.
    if (event.What == evCommand && event.Command == cmCancel) {
        SlipPrint().PrintStopState = psStopped;
        ClearEvent(event);
    }
}

void OpenPrintProgress()
{
    TSlipPrintState& s = SlipPrint();
    // A second call while the window is open changes nothing, so the pointer to the first one is
    // not lost.
    if (s.PrintProgressView || !TProgram::Desktop) return;
    s.PrintProgressView = new TPrintProgressWindow();
    TProgram::Desktop->Insert(s.PrintProgressView);
    drawnOnce = false;
}

void UpdatePrintProgress(int32_t slipNumber)
{
    TSlipPrintState& s = SlipPrint();
    // Stored before the window is tested, so the number is kept even when nothing is on the
    // screen.
    s.ProgressSlipNumber = slipNumber;
    TPrintProgressWindow* window = s.PrintProgressView;
    if (!window) return;
    const uint64_t now = PrintServices().NowMs();
    // After a drawing at 1000 ms, a call at 1030 draws nothing and one at 1040 draws again. The
    // first call after opening draws whatever the time is.
    if (!drawnOnce || now - lastDrawMs >= RedrawIntervalMs) {
        window->DrawView();
        if (TProgram::Application) TProgram::Application->Flush();
        lastDrawMs = now;
        drawnOnce = true;
    }
    if (!TProgram::Application) return;
    TEvent event;
    // Stop changes PrintStopState and so ends the loop at once; events after it are not taken
    // here. What is taken goes to this window alone.
    while (s.PrintStopState == psPrinting && TProgram::Application->TakeReadyEvent(event)) {
        if (event.What == evNothing) break;
        window->HandleEvent(event);
    }
}

void ClosePrintProgress()
{
    TSlipPrintState& s = SlipPrint();
    if (!s.PrintProgressView) return;
    // The owner lets go of the view before it is deleted, so the desktop keeps no pointer to it;
    // the null afterwards lets OpenPrintProgress make a new one.
    if (s.PrintProgressView->Owner) s.PrintProgressView->Owner->Delete(s.PrintProgressView);
    delete s.PrintProgressView;
    s.PrintProgressView = nullptr;
    if (TProgram::Application) TProgram::Application->Flush();
}
