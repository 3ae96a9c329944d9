// The progress window of the checks.
#include "check/scrutiny_progress.h"

#include <algorithm>

#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/window.h"

namespace {

// The line inside the window: the percentage and how to stop.
class TProgressLine : public TView {
public:
    TProgressLine(const TRect& bounds, const int& shown) : TView(bounds), shown_(shown) {}
    void Draw() override
    {
        TDrawBuffer b;
        const uint8_t color = uint8_t(GetColor(6));
        b.MoveChar(0, ' ', color, Size.x);
        std::string text = " Letto il " + std::to_string(shown_) + "%   Esc interrompe";
        b.MoveStr(1, text, color);
        WriteLine(0, 0, Size.x, 1, b);
    }

private:
    const int& shown_;
};

}  // namespace

TScrutinyProgress::TScrutinyProgress(std::string title, uint64_t total)
    : title_(std::move(title)), total_(total), start_(std::chrono::steady_clock::now())
{
}

TScrutinyProgress::~TScrutinyProgress()
{
    Close();
}

void TScrutinyProgress::SetTotal(uint64_t total, uint64_t base)
{
    total_ = total;
    base_ = base;
}

void TScrutinyProgress::Open()
{
    if (window_ || !TProgram::Desktop)
        return;
    auto* w = new TWindow(TRect(0, 0, 40, 5), title_, wnNoNumber);
    w->Flags &= uint8_t(~(wfMove | wfGrow | wfClose | wfZoom));
    w->Palette = wpGrayWindow;
    w->Options |= ofCentered;
    // it only shows how far the scan is: the window it comes over (a modal one, which is not
    // selectable while it runs) keeps the focus when it comes and when it goes
    w->Options &= uint16_t(~ofSelectable);
    w->Insert(new TProgressLine(TRect(1, 2, 39, 3), shown_));
    TProgram::Desktop->Insert(w);
    window_ = w;
}

void TScrutinyProgress::Close()
{
    if (!window_)
        return;
    if (TProgram::Desktop)
        TProgram::Desktop->Delete(window_);
    delete window_;
    window_ = nullptr;
}

bool TScrutinyProgress::Poll(uint64_t done)
{
    if (stopped_)
        return false;
    if (TDriver* driver = CurrentDriver()) {
        TEvent e;
        while (driver->PollEvent(e, 0))
            if (e.What == evKeyDown && e.KeyCode == kbEsc) {
                stopped_ = true;
                return false;
            }
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < ScrutinyProgressDelay)
        return true;
    Open();
    if (window_ && now - drawn_ >= std::chrono::milliseconds(100)) {
        const uint64_t at = base_ + done;
        shown_ = total_ ? int(std::min<uint64_t>(100, at * 100 / total_)) : 0;
        window_->DrawView();
        if (TProgram::Application)
            TProgram::Application->Flush();
        drawn_ = now;
    }
    return true;
}
