// The colour dialog: groups of palette entries given by the caller, the entries of the chosen group,
// foreground and background grids and a sample of the chosen attribute, over a copy of a palette.
// Built in code only: none of its views has a stream form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tv/dialog.h"
#include "tv/list_viewer.h"

// An entry of the palette: its name and its index (from 1).
struct TColorItem {
    std::string Name;
    uint8_t Index;
};

struct TColorGroup {
    std::string Name;
    std::vector<TColorItem> Items;
};

// A list of names; it reports every change of the focused item.
class TColorNameList : public TListViewer {
public:
    TColorNameList(const TRect& bounds, TScrollBar* vScrollBar);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    // Shows other names, focusing one of them.
    void SetNames(std::vector<std::string> names, int focused);

    std::vector<std::string> Names;
    std::function<void(int)> OnFocus;
};

// A grid of colours, four in a row, each three cells wide; the chosen one carries a mark. Arrows and
// the mouse choose.
class TColorSelector : public TView {
public:
    // count is 16 for foregrounds, 8 or 16 for backgrounds.
    TColorSelector(const TRect& bounds, int count);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetColor(uint8_t color);

    int Count;
    uint8_t Color = 0;
    std::function<void(uint8_t)> OnChange;

    static constexpr int CellWidth = 3;
    static constexpr int PerRow = 4;

private:
    void Choose(int color);
};

// The sample: a text in the attribute itself (not mapped through any palette).
class TColorDisplay : public TView {
public:
    TColorDisplay(const TRect& bounds, std::string_view text);

    void Draw() override;
    void SetAttr(uint8_t attr);

    std::string Text;
    uint8_t Attr = 0x07;
};

class TColorDialog : public TDialog {
public:
    // backgroundCount: 8 (the high bit of an attribute is left as it was) or 16.
    TColorDialog(const TPalette& palette, std::vector<TColorGroup> groups, int backgroundCount = 8);

    // The record is the palette's bytes.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // The group and item shown; an index outside the palette shows as 0 and takes no change.
    void ShowGroup(int group);
    void ShowItem(int item);

    // The edited copy.
    TPalette Pal;
    std::vector<TColorGroup> Groups;
    TColorNameList* GroupList;
    TColorNameList* ItemList;
    TColorSelector* Foreground;
    TColorSelector* Background;
    TColorDisplay* Display;

private:
    uint8_t* Entry();
    void ShowEntry();
    void SetForeground(uint8_t color);
    void SetBackground(uint8_t color);

    int group_ = 0;
    std::vector<int> itemOfGroup_;  // the item each group had focused
    int backgroundCount_;
};
