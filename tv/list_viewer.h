// The list viewer: Range items shown in NumCols columns, one of them Focused, scrolled by the
// keyboard, the mouse and its scroll bars; a double click or Space selects the focused item.
#pragma once

#include <string>

#include "tv/view.h"

class TScrollBar;

// Stream form: the view's, then HScrollBar and VScrollBar as references to views of the same owner,
// NumCols, TopItem, Focused and Range (16-bit each).
class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    TListViewer(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    // The scroll bars show while the viewer is active and visible.
    void SetState(uint16_t aState, bool enable) override;

    // The text of an item, at most maxLen characters.
    virtual std::string GetText(int item, int maxLen);
    virtual bool IsSelected(int item);
    // Focuses an item and scrolls it into sight.
    virtual void FocusItem(int item);
    // Broadcasts cmListItemSelected to the owner.
    virtual void SelectItem(int item);
    void SetRange(int range);
    // FocusItem with the item brought into 0 .. Range - 1.
    void FocusItemNum(int item);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int16_t NumCols;
    int16_t TopItem = 0;
    int16_t Focused = 0;
    int16_t Range = 0;

    // What an empty list shows in its first row.
    static const char* EmptyText;

private:
    int ItemAt(TPoint mouse) const;
};
