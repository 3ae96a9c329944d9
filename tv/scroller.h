// The scroller: a view onto a larger area (Limit) whose top left corner (Delta) follows its scroll
// bars.
#pragma once

#include "tv/view.h"

class TScrollBar;

// Stream form: the view's, then HScrollBar and VScrollBar as references to views of the same owner,
// Delta and Limit (two 16-bit numbers each).
class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    TScroller(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    const TPalette& GetPalette() const override;
    void ChangeBounds(const TRect& bounds) override;
    void HandleEvent(TEvent& event) override;
    // The bars show while the scroller is active and selected.
    void SetState(uint16_t aState, bool enable) override;

    // Takes Delta from the bars and redraws when it changed.
    virtual void ScrollDraw();
    void ScrollTo(int x, int y);
    // The size of the whole area; the bars' ranges and page steps follow.
    void SetLimit(int x, int y);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    TPoint Delta;
    TPoint Limit;

protected:
    void CheckDraw();
    int DrawLock = 0;
    bool DrawFlag = false;

private:
    void ShowSBar(TScrollBar* bar);
};
