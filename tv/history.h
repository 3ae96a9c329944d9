// The history button beside an input line, and the window with the list of the texts entered
// earlier under its history id; picking one puts it in the line.
#pragma once

#include <cstdint>
#include <string>

#include "tv/list_viewer.h"
#include "tv/window.h"

class TInputLine;

// The list of a history id's texts, the most recent first.
class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint16_t historyId);

    const TPalette& GetPalette() const override;
    std::string GetText(int item, int maxLen) override;
    // A double click or Enter picks the focused text (cmOK); Esc gives up (cmCancel).
    void HandleEvent(TEvent& event) override;
    // The length of the longest text.
    int HistoryWidth() const;

    uint16_t HistoryId;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, uint16_t historyId);

    const TPalette& GetPalette() const override;
    virtual std::string GetSelection();
    // Builds the two scroll bars and the viewer; the constructor calls this class's own, so a
    // window with another viewer replaces Viewer in its own constructor.
    virtual void InitViewer(uint16_t historyId);

    THistoryViewer* Viewer = nullptr;
};

// Stream form: the view's, then Link as a reference to a view of the same owner and HistoryId
// (16-bit).
class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* link, uint16_t historyId);
    THistory(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    // A click, or Down while the line has the focus, opens the list; the line's text is recorded
    // when the line loses the focus and on cmRecordHistory.
    void HandleEvent(TEvent& event) override;
    virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
    virtual void RecordHistory(const std::string& s);

    TInputLine* Link;
    uint16_t HistoryId;

private:
    bool LinkAlive() const;
};
