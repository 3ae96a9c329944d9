// Editor windows.
#include "tv/edit_window.h"

#include "tv/frame.h"
#include "tv/indicator.h"
#include "tv/scroll_bar.h"

namespace {

// The columns of the bottom frame line that the indicator takes, and where the horizontal bar starts.
constexpr int kIndicatorFrom = 2;
constexpr int kIndicatorTo = 16;
constexpr int kHBarFrom = 18;

}  // namespace

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, int16_t number, size_t maxSize)
    : TWindow(bounds, {}, number)
{
    Options |= ofTileable;
    auto* hBar = new TScrollBar(TRect(kHBarFrom, Size.y - 1, Size.x - 2, Size.y));
    hBar->Hide();
    Insert(hBar);
    auto* vBar = new TScrollBar(TRect(Size.x - 1, 1, Size.x, Size.y - 1));
    vBar->Hide();
    Insert(vBar);
    Indicator = new TIndicator(TRect(kIndicatorFrom, Size.y - 1, kIndicatorTo, Size.y));
    Indicator->Hide();
    Insert(Indicator);
    TRect r = GetExtent();
    r.Grow(-1, -1);
    // The editor comes last because it takes the bars and the indicator, which stay hidden until
    // the editor becomes active and shows them.
    Editor = new TFileEditor(r, hBar, vBar, Indicator, fileName, maxSize);
    Insert(Editor);
}

std::string TEditWindow::GetTitle(int maxSize)
{
    // Editor is still null while the constructor inserts the bars and the indicator, so a title
    // asked for then is the untitled name.
    std::string title = !Editor || Editor->FileName.empty() ? TFileEditor::UntitledName : Editor->FileName;
    if (maxSize < 0 || int(title.size()) <= maxSize) return title;
    if (maxSize <= 3) return title.substr(title.size() - size_t(std::max(maxSize, 0)));
    // With maxSize 10, "LONGNAME.TXT" becomes "...AME.TXT": three dots and the last seven
    // characters.
    return "..." + title.substr(title.size() - size_t(maxSize - 3));
}

void TEditWindow::HandleEvent(TEvent& event)
{
    TWindow::HandleEvent(event);
    if (event.What == evBroadcast && event.Command == cmUpdateTitle) {
        if (Frame) Frame->DrawView();
        ClearEvent(event);
    }
}

void TEditWindow::SizeLimits(TPoint& min, TPoint& max)
{
    TWindow::SizeLimits(min, max);
    // At 23 columns the horizontal bar still gets columns 18 to 20, and at 6 rows the vertical bar
    // gets four.
    min = {23, 6};
}
