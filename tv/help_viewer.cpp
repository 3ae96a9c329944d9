// The help viewer: drawing a topic with its references, selecting and following them, going back.
#include "tv/help_viewer.h"

#include <algorithm>

#include "tv/scroll_bar.h"

// Shows one help topic in a scrolling view and moves between topics by key, mouse or command.
// Following a reference or receiving cmHelpTopicSwitch goes through SwitchToTopic, which saves the
// place in history_ before ShowTopic loads the new topic; GoBack pops that place and restores it.
// Measuring, drawing and finding references all use TextWidth, so limits and clicks agree with
// what is on screen.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::unique_ptr<THelpFile> file, uint16_t context)
    : TScroller(bounds, hScrollBar, vScrollBar), file_(std::move(file)), context_(context)
{
    GrowMode = gfGrowHiX | gfGrowHiY;
    topic_ = file_->GetTopic(context_);
    UpdateLimit();
}

THelpViewer::~THelpViewer() = default;

const TPalette& THelpViewer::GetPalette() const
{
    // text, cross reference, selected cross reference
    static const TPalette p = MakePalette({6, 8, 7});
    return p;
}

int THelpViewer::TextWidth() const
{
    return std::max(Size.x - 2 * Margin, 1);
}

void THelpViewer::UpdateLimit()
{
    SetLimit(topic_->MaxLineLength(TextWidth()) + 2 * Margin, topic_->NumLines(TextWidth()));
}

// The base class must set the new Size first: TextWidth depends on it, the text wraps anew, and
// the selected reference may land on another line.
void THelpViewer::ChangeBounds(const TRect& bounds)
{
    TScroller::ChangeBounds(bounds);
    UpdateLimit();
    MakeVisible(selected_);
    DrawView();
}

void THelpViewer::Draw()
{
    const uint8_t normal = uint8_t(GetColor(1));
    const uint8_t refColor = uint8_t(GetColor(2));
    const uint8_t selectedColor = uint8_t(GetColor(3));
    const std::vector<THelpLine>& lines = topic_->Layout(TextWidth());
    const std::vector<TCrossRef>& refs = topic_->CrossRefs();
    // Screen column x shows the line's character x - Margin + Delta.x.
    const int shift = Margin - Delta.x;
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', normal, Size.x);
        int n = Delta.y + y;
        if (n >= 0 && n < int(lines.size())) {
            const THelpLine& l = lines[size_t(n)];
            int len = int(l.Text.size());
            // Were Margin 1 and Delta.x 5, shift would be -4: four characters are off to the left
            // and character 4 goes to column 0.
            int first = std::max(0, -shift);
            if (first < len) b.MoveStr(first + shift, std::string_view(l.Text).substr(size_t(first)), normal);
            for (size_t i = 0; l.Offset >= 0 && i < refs.size(); ++i) {
                // Clipped to the line, so a wrapped reference is coloured on each line it covers:
                // offset 5, length 6 colours characters 5 and 6 of "aaa bbb" at 0, and all of
                // "ccc" at 8.
                int from = std::max(refs[i].Offset - l.Offset, 0);
                int to = std::min(refs[i].Offset + refs[i].Length - l.Offset, len);
                uint8_t color = int(i) == selected_ ? selectedColor : refColor;
                for (int c = from; c < to; ++c) {
                    int x = c + shift;
                    if (x >= 0 && x < Size.x) b.PutAttribute(x, color);
                }
            }
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

void THelpViewer::ScrollToPlace(TPoint d)
{
    // The inner max keeps the upper bound from falling below 0 when the text is smaller than the
    // view; std::clamp needs that.
    d.x = std::clamp(d.x, 0, std::max(Limit.x - Size.x, 0));
    d.y = std::clamp(d.y, 0, std::max(Limit.y - Size.y, 0));
    ScrollTo(d.x, d.y);
    // Without its bars the viewer keeps its place itself.
    if (Delta != d && !IsFellow(HScrollBar) && !IsFellow(VScrollBar)) {
        Delta = d;
        DrawView();
    }
}

void THelpViewer::MakeVisible(int i)
{
    TPoint loc;
    int length;
    uint16_t ref;
    // An i of -1 ends here, so callers may pass selected_ without a test.
    if (!topic_->GetCrossRef(i, TextWidth(), loc, length, ref)) return;
    TPoint d = Delta;
    if (loc.y < d.y) d.y = loc.y;
    if (loc.y >= d.y + Size.y) d.y = loc.y - Size.y + 1;
    // Delta counts the columns with the left margin: the reference and the margins beside it.
    int start = loc.x;
    int end = loc.x + length + 2 * Margin;
    // Right edge first, then left, so a reference wider than the view shows its beginning.
    if (end > d.x + Size.x) d.x = end - Size.x;
    if (start < d.x) d.x = start;
    if (d != Delta) ScrollToPlace(d);
}

void THelpViewer::SelectCrossRef(int i)
{
    selected_ = i >= 0 && i < topic_->NumCrossRefs() ? i : -1;
    MakeVisible(selected_);
    DrawView();
}

void THelpViewer::ShowTopic(uint16_t context)
{
    context_ = context;
    topic_ = file_->GetTopic(context);
    // The old index means nothing in the new topic. The limit is renewed next, since ScrollToPlace
    // clamps to it.
    selected_ = -1;
    UpdateLimit();
    ScrollToPlace({0, 0});
    DrawView();
}

void THelpViewer::SwitchToTopic(uint16_t context)
{
    history_.push_back({context_, Delta, selected_});
    if (int(history_.size()) > MaxHistory) history_.erase(history_.begin());
    ShowTopic(context);
}

bool THelpViewer::GoBack()
{
    if (history_.empty()) return false;
    TVisit v = history_.back();
    history_.pop_back();
    ShowTopic(v.context);
    ScrollToPlace(v.delta);
    // Set directly rather than by SelectCrossRef, whose MakeVisible could scroll away from the
    // restored place.
    selected_ = v.selected < topic_->NumCrossRefs() ? v.selected : -1;
    DrawView();
    return true;
}

bool THelpViewer::FollowSelected()
{
    TPoint loc;
    int length;
    uint16_t ref;
    if (!topic_->GetCrossRef(selected_, TextWidth(), loc, length, ref)) return false;
    SwitchToTopic(ref);
    return true;
}

void THelpViewer::HandleEvent(TEvent& event)
{
    TScroller::HandleEvent(event);
    switch (event.What) {
    case evKeyDown: {
        int count = topic_->NumCrossRefs();
        switch (event.KeyCode) {
        case kbTab:
            // With 3 references Tab goes from none to 0 and from 2 back to 0; Shift+Tab goes from
            // none or 0 to 2.
            if (count > 0) SelectCrossRef(selected_ < 0 ? 0 : (selected_ + 1) % count);
            break;
        case kbShiftTab:
            if (count > 0) SelectCrossRef(selected_ <= 0 ? count - 1 : selected_ - 1);
            break;
        case kbEnter:
            FollowSelected();
            break;
        case kbBack:
        case kbAltF1:
            GoBack();
            break;
        default:
            return;
        }
        ClearEvent(event);
        break;
    }
    case evMouseDown: {
        TPoint local = MakeLocal(event.Where);
        // Undoes the shift used in Draw. A click in the left margin at Delta.x 0 gives a negative
        // column, for which CrossRefAt returns -1.
        TPoint place{local.x - Margin + Delta.x, local.y + Delta.y};
        int i = topic_->CrossRefAt(place, TextWidth());
        if (i >= 0) {
            SelectCrossRef(i);
            if (event.Double) FollowSelected();
        }
        ClearEvent(event);
        break;
    }
    case evCommand:
        if (event.Command == cmHelpTopicSwitch) {
            SwitchToTopic(event.InfoWord());
            ClearEvent(event);
        }
        break;
    default:
        break;
    }
}
