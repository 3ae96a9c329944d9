// The listing's progress window.
#include "reports/listing_progress.h"

#include <algorithm>

#include "slips/print_services.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/drawbuffer.h"
#include "tv/program.h"
#include "ui/click_button.h"

namespace {

// Drawn again once this much time has passed: a listing does not spend its time on the screen, and
// Stop still answers within a fifth of a second.
constexpr uint64_t RedrawIntervalMs = 40;

}  // namespace

// Shows the progress of a listing and turns Stop into an answer the print loop can read. Update
// stores the slip and copy in TListingProgress, and this window's Draw reads them back through its
// reference, so the progress object must outlive the window. The window is never run as a modal
// dialog: Update hands it the waiting events itself, and HandleEvent records cmCancel in stopped_,
// which makes Update answer false.
class TListingProgressWindow : public TDialog {
public:
    explicit TListingProgressWindow(TListingProgress& progress)
        : TDialog(TRect(0, 0, 52, 10), "Stampa del tabulato in corso..."), progress_(progress)
    {
        Options |= ofCentered;
        Flags = wfMove;
        Palette = wpGrayWindow;
        auto* stop = new TClickButton(TRect(19, 6, 33, 8), "Stop", cmCancel, bfNormal, kbEsc);
        stop->HelpCtx = hcListingProgressStop;
        Insert(stop);
        SelectNext(false);
    }

    // Both text rows are first filled with blanks over the width inside the frame (52 - 2 = 50).
    // They lie at rows 2 and 3, above the button, which starts at row 6.
    void Draw() override
    {
        TDialog::Draw();
        const int width = Size.x - 2;
        const uint8_t color = uint8_t(GetColor(1));
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, width);
        b.MoveStr(0, "  " + progress_.fileName_, color);
        WriteLine(1, 2, width, 1, b);
        b.MoveChar(0, ' ', color, width);
        b.MoveStr(0, TListingProgress::Line(progress_.slip_, progress_.lastSlip_, progress_.copy_, progress_.copies_),
                  color);
        WriteLine(1, 3, width, 1, b);
    }

    void HandleEvent(TEvent& event) override
    {
        TDialog::HandleEvent(event);
        if (event.What == evCommand && event.Command == cmCancel) {
            progress_.stopped_ = true;
            ClearEvent(event);
        }
    }

private:
    TListingProgress& progress_;
};

TListingProgress::TListingProgress(std::string fileName, int32_t lastSlip, int copies)
    : fileName_(std::move(fileName)), lastSlip_(lastSlip), copies_(copies)
{
}

TListingProgress::~TListingProgress()
{
    // No window exists if Update was never called or found no desktop. Otherwise it leaves its
    // owner before it is deleted, so the desktop keeps no pointer to it, and the flush brings the
    // screen up to date.
    if (!window_) return;
    if (window_->Owner) window_->Owner->Delete(window_);
    delete window_;
    if (TProgram::Application) TProgram::Application->Flush();
}

std::string TListingProgress::Line(int32_t slip, int32_t lastSlip, int copy, int copies)
{
    return "  Schedina n° "_cp + std::to_string(std::min(slip, lastSlip)) + " di " + std::to_string(lastSlip) +
           " - copia " + std::to_string(copy) + " di " + std::to_string(copies);
}

bool TListingProgress::Update(int32_t slipsRead, int copy)
{
    slip_ = slipsRead;
    copy_ = copy;
    if (stopped_) return false;
    // Without a desktop the listing goes on unseen, and nothing can stop it from here.
    if (!TProgram::Desktop || !TProgram::Application) return true;
    const uint64_t now = PrintServices().NowMs();
    if (!window_) {
        window_ = new TListingProgressWindow(*this);
        TProgram::Desktop->Insert(window_);
    }
    // Zero means never drawn, so a clock reading of 0 is stored as 1. After a drawing at 1000 ms,
    // an update at 1030 draws nothing and one at 1040 draws again.
    if (drawnMs_ == 0 || now - drawnMs_ >= RedrawIntervalMs) {
        window_->DrawView();
        TProgram::Application->Flush();
        drawnMs_ = now == 0 ? 1 : now;
    }
    TEvent event;
    // Empties the queue between two blocks, also when nothing was redrawn. The events go straight
    // to this window, so no other view acts on them here, and the loop ends as soon as one of them
    // stops the listing.
    while (!stopped_ && TProgram::Application->TakeReadyEvent(event)) {
        if (event.What == evNothing) break;
        window_->HandleEvent(event);
    }
    return !stopped_;
}
