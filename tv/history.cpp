// History buttons, their windows and viewers.
#include "tv/history.h"

#include <algorithm>
#include <memory>

#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/scroll_bar.h"
#include "tv/stream.h"

// ---------------------------------------------------------------- viewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                               uint16_t historyId)
    : TListViewer(bounds, 1, hScrollBar, vScrollBar), HistoryId(historyId)
{
    // The number of texts is taken once, here; the list does not follow later additions to the
    // history.
    SetRange(HistoryCount(historyId));
    // the first text is normally the one in the line already
    if (Range > 1) FocusItem(1);
    // The range ends two past the plain overflow: a longest text of 30 in a viewer 20 wide gives 0
    // to 12. Texts at least two columns shorter than the viewer give 0, so there is nothing to
    // scroll.
    if (HScrollBar) HScrollBar->SetRange(0, std::max(HistoryWidth() - Size.x + 2, 0));
}

const TPalette& THistoryViewer::GetPalette() const
{
    static const TPalette p = MakePalette({6, 6, 7, 6, 6});
    return p;
}

std::string THistoryViewer::GetText(int item, int maxLen)
{
    std::string s = HistoryStr(HistoryId, item);
    // A negative maxLen means no limit.
    if (maxLen >= 0 && int(s.size()) > maxLen) s.resize(size_t(maxLen));
    return s;
}

int THistoryViewer::HistoryWidth() const
{
    int width = 0;
    for (int i = 0, n = HistoryCount(HistoryId); i < n; ++i)
        width = std::max(width, int(HistoryStr(HistoryId, i).size()));
    return width;
}

void THistoryViewer::HandleEvent(TEvent& event)
{
    if ((event.What == evMouseDown && event.Double) || (event.What == evKeyDown && event.KeyCode == kbEnter)) {
        // Ends the modal state that THistory::HandleEvent started with ExecView; cmOK there means
        // that the focused text is to be fetched with GetSelection.
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.What == evKeyDown && event.KeyCode == kbEsc) ||
               (event.What == evCommand && event.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

// ---------------------------------------------------------------- window

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId) : TWindow(bounds, "", wnNoNumber)
{
    // Only the close icon is left, so the window can be neither moved, resized nor zoomed.
    Flags = wfClose;
    InitViewer(historyId);
}

const TPalette& THistoryWindow::GetPalette() const
{
    // frame passive, frame active, frame icons, bar page, bar icons, viewer text, viewer selection
    static const TPalette p = MakePalette({19, 19, 21, 24, 25, 19, 20});
    return p;
}

void THistoryWindow::InitViewer(uint16_t historyId)
{
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = new THistoryViewer(r, h, v, historyId);
    Insert(Viewer);
}

std::string THistoryWindow::GetSelection()
{
    // 255 is also the length HistoryAdd cuts texts to, so nothing stored is shortened here.
    return Viewer ? Viewer->GetText(Viewer->Focused, 255) : std::string();
}

// ---------------------------------------------------------------- button

THistory::THistory(const TRect& bounds, TInputLine* link, uint16_t historyId)
    : TView(bounds), Link(link), HistoryId(historyId)
{
    // Post-processing lets the button see the Down key after the focused input line has left it
    // unhandled.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

THistory::THistory(StreamableInit, TStream& s) : TView(streamableInit, s), Link(nullptr)
{
    s.GetPeerViewPtr(Link);
    HistoryId = s.ReadU16();
}

void THistory::Store(TStream& s) const
{
    TView::Store(s);
    s.PutPeerViewPtr(Link);
    s.WriteU16(HistoryId);
}

const TPalette& THistory::GetPalette() const
{
    // arrow, sides
    static const TPalette p = MakePalette({22, 23});
    return p;
}

void THistory::Draw()
{
    TDrawBuffer b;
    // The low byte of the colour pair, entry 2, paints the sides; the high byte, entry 1, paints
    // the arrow between the tildes.
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));  // ▐↓▌
    WriteLine(0, 0, Size.x, Size.y, b);
}

bool THistory::LinkAlive() const
{
    // the line is looked for among the button's fellows, so a line already gone is never touched
    return Owner && IsFellow(Link);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds)
{
    auto* w = new THistoryWindow(bounds, HistoryId);
    // Link is used unchecked, so this may be called only after LinkAlive has said yes, as
    // HandleEvent does.
    w->HelpCtx = Link->HelpCtx;
    return w;
}

void THistory::RecordHistory(const std::string& s)
{
    HistoryAdd(HistoryId, s);
}

void THistory::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (!LinkAlive()) return;
    bool open = event.What == evMouseDown ||
                (event.What == evKeyDown && CtrlToArrow(event.KeyCode) == kbDown && (Link->State & sfFocused));
    if (open) {
        // When the line cannot get the focus no list opens, but the event is still used up.
        if (!Link->Focus()) {
            ClearEvent(event);
            return;
        }
        // Recorded before the window is built, because the viewer counts the texts in its
        // constructor.
        RecordHistory(Link->Data);
        // the window opens over the line, its first row on the line itself, reaching down at most
        // seven rows and staying inside the owner
        TRect r = Link->GetBounds();
        // Worked through for a line at (10,5)-(30,6): the rectangle grows to (9,4)-(31,13) and the
        // last step makes it (9,4)-(31,12). The frame's top is then on row 4, the list on rows 5
        // to 10. In an owner 10 rows high, clipping gives 10 and the last step 9, which leaves the
        // owner's bottom row free.
        r.a.x--;
        r.b.x++;
        r.b.y += 7;
        r.a.y--;
        r.Intersect(Owner->GetExtent());
        r.b.y--;
        if (std::unique_ptr<THistoryWindow> w{InitHistoryWindow(r)}) {
            uint16_t c = Owner->ExecView(w.get());
            if (c == cmOK) {
                // The unique_ptr keeps the window alive after ExecView returns, so its viewer can
                // still be asked for the focused text.
                std::string s = w->GetSelection();
                if (int(s.size()) > Link->MaxLen) s.resize(size_t(Link->MaxLen));
                Link->Data = s;
                Link->SelectAll(true);
                Link->DrawView();
            }
        }
        ClearEvent(event);
    } else if (event.What == evBroadcast) {
        // Losing the focus concerns only the button of that line, whereas cmRecordHistory makes
        // each button that receives it record. The broadcast is not cleared, so that it can reach
        // the others.
        if ((event.Command == cmReleasedFocus && event.InfoPtr == Link) || event.Command == cmRecordHistory)
            RecordHistory(Link->Data);
    }
}
