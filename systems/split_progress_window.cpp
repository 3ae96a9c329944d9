// The split's progress window.
#include "systems/split_progress_window.h"

#include <algorithm>
#include <cmath>

#include "tv/driver.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/window.h"

namespace {

// Draws and advances a percentage bar from one shared state record. InitProgressThresholds must
// set the thresholds before the first UpdateProgressBar, which then moves the percentage according
// to the running count and redraws. The view keeps no values of its own and builds its lines from
// the state at each draw. The state holds a single window pointer, so one window has to be closed
// before the next is opened.
constexpr int kBoxColumn = 4;

// The inside of the window: the box drawn from the state.
class TProgressBoxView : public TView {
public:
    explicit TProgressBoxView(const TRect& bounds) : TView(bounds) {}
    void Draw() override
    {
        TDrawBuffer b;
        b.MoveChar(0, ' ', uint8_t(GetColor(6)), Size.x);
        for (int y = 0; y < Size.y; ++y) WriteLine(0, y, Size.x, 1, b);
        const auto lines = ProgressBoxLines(SplitProgress().Shown);
        // lines 2..4 and column 4 of the window, inside its frame
        for (int i = 0; i < 3; ++i) WriteStr(kBoxColumn - 1, 1 + i, lines[size_t(i)], 6);
    }
};

}  // namespace

TSplitProgressState& SplitProgress()
{
    static TSplitProgressState state;
    return state;
}

std::array<std::string, 3> ProgressBoxLines(uint8_t shown)
{
    std::string top = "\xDA" + std::string(20, '\xC4') + "\xBF";
    std::string middle = "\xB3" + std::string(20, '\xB0') + "\xB3";
    std::string bottom = "\xC0" + std::string(20, '\xC4') + "\xD9";
    if (shown > 0) {
        std::string pct = std::to_string(shown);
        // A single digit gets a leading blank, so that 7 and 42 both take three characters with
        // the percent sign; 100 takes four.
        if (pct.size() < 2) pct.insert(0, 1, ' ');
        pct += '%';
        // column 13 of the window is the tenth character of the box
        top.replace(13 - kBoxColumn, pct.size(), pct);
        // One cell for each full 5 percent: 37 fills cells 1 to 7, and 100 fills 1 to 20. Index 0
        // and index 21 are the side lines and stay untouched.
        for (int p = 5; p <= shown; ++p) middle[size_t(p / 5)] = '\xB1';
    }
    return {top, middle, bottom};
}

void InitProgressThresholds(int32_t total)
{
    TSplitProgressState& s = SplitProgress();
    // With a total of 250 the thresholds are 2.5, 5, 7.5 and so on up to 250; doubles keep the
    // fractions.
    for (int i = 1; i <= 100; ++i) s.Thresholds[size_t(i - 1)] = double(total) / 100.0 * i;
    s.Percentage = 1;
    s.NextThreshold = s.Thresholds[0];
    s.NextThresholdCount = int32_t(std::trunc(s.NextThreshold));
    s.EscapePressed = false;
    s.Shown = 0;
}

void OpenProgressWindow(TGroup* owner, int x, int y, const std::string& title)
{
    TSplitProgressState& s = SplitProgress();
    auto* w = new TWindow(TRect(x, y, x + 30, y + 7), title, wnNoNumber);
    w->Flags &= uint8_t(~(wfMove | wfGrow | wfClose | wfZoom));
    w->Palette = wpGrayWindow;
    w->HelpCtx = 7;
    TRect inside = w->GetExtent();
    inside.Grow(-1, -1);
    w->Insert(new TProgressBoxView(inside));
    s.Window = w;
    if (owner) {
        owner->Insert(w);
        w->DrawView();
    }
}

void UpdateProgressBar(double count)
{
    TSplitProgressState& s = SplitProgress();
    // The body runs before the test, so each call advances at least one percent until 100. With a
    // total of 200, percentage 1 and count 7, it steps to 2 (threshold 4), 3 (threshold 6) and
    // stops at 4 (threshold 8).
    do {
        if (s.Percentage < 100) ++s.Percentage;
        s.Shown = s.Percentage;
    } while (count > s.Thresholds[size_t(s.Percentage - 1)] && s.Percentage < 100);
    s.NextThreshold = s.Thresholds[size_t(s.Percentage - 1)];
    // The limit keeps the conversion within the range of int32_t.
    s.NextThresholdCount = int32_t(std::min(std::trunc(s.NextThreshold), 2147483647.0));
    if (s.Window) s.Window->DrawView();
    if (TDriver* driver = CurrentDriver()) {
        TEvent e;
        // Esc only sets the flag; stopping the work is up to whoever reads it.
        if (driver->PollEvent(e, 0) && e.What == evKeyDown && e.KeyCode == kbEsc) s.EscapePressed = true;
    }
    if (TProgram::Application) {
        TProgram::Application->Idle();
        TProgram::Application->Flush();
    }
}

void CloseProgressWindow(TGroup* owner)
{
    TSplitProgressState& s = SplitProgress();
    if (!s.Window) return;
    // The window leaves its owner before it is deleted, so the group keeps no pointer to it.
    // Clearing the state's pointer afterwards makes a second close do nothing.
    if (owner && s.Window->Owner == owner) owner->Delete(s.Window);
    delete s.Window;
    s.Window = nullptr;
}
