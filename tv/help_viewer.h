// The help viewer: a scroller showing a help topic, whose cross references can be selected and
// followed, with a history to go back along.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help_file.h"
#include "tv/scroller.h"

// Keys: Tab and Shift-Tab select the next and the previous reference (round the topic), Enter follows
// the selected one, Backspace or Alt-F1 goes back to the topic shown before; the window's scroll bars
// take the cursor keys. A click on a reference selects it, a double click follows it. The command
// cmHelpTopicSwitch with a help context in the event's InfoLong shows that context's topic.
//
// Palette: 1 text, 2 cross reference, 3 selected cross reference (the window's text, reserved and
// selected text entries).
//
// The text stands one column in from each side; running text wraps to the width left between them.
class THelpViewer : public TScroller {
public:
    // Owns the help file from now on.
    THelpViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, std::unique_ptr<THelpFile> file,
                uint16_t context);
    ~THelpViewer() override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Lays the topic out again at the new width; the selected reference stays selected and in view.
    void ChangeBounds(const TRect& bounds) override;

    // Shows a context's topic from its start, nothing selected; the topic shown so far goes onto the
    // back history.
    void SwitchToTopic(uint16_t context);
    // Back to the topic shown before, at the place and with the reference it had; false when the
    // history is empty.
    bool GoBack();
    // Follows the selected reference; false when none is selected.
    bool FollowSelected();
    // Selects reference i (-1: none) and scrolls it into view.
    void SelectCrossRef(int i);

    uint16_t Context() const { return context_; }
    const THelpTopic& Topic() const { return *topic_; }
    int Selected() const { return selected_; }
    int HistoryDepth() const { return int(history_.size()); }
    THelpFile& File() { return *file_; }
    // The width the running text wraps to.
    int TextWidth() const;

    static constexpr int Margin = 1;
    // The oldest topics are forgotten beyond this many.
    static constexpr int MaxHistory = 64;

private:
    struct TVisit {
        uint16_t context;
        TPoint delta;
        int selected;
    };
    void ShowTopic(uint16_t context);
    void UpdateLimit();
    void ScrollToPlace(TPoint d);
    void MakeVisible(int i);

    std::unique_ptr<THelpFile> file_;
    std::unique_ptr<THelpTopic> topic_;
    uint16_t context_;
    int selected_ = -1;
    std::vector<TVisit> history_;
};
