// The drop-down list of an input line: a small button beside the line opens a window with the known
// texts (a collection the dialog fills); choosing one copies it into the line. It looks and answers
// like the history list.
#pragma once

#include <cstdint>
#include <string>

#include "tv/collections.h"
#include "tv/sorted_list_box.h"
#include "tv/view.h"
#include "tv/window.h"

class TInputLine;

// The command of Tab in the list: take the focused text and go on to the control after the line.
constexpr uint16_t cmComboTakeAndNext = 2200;

// The texts of a drop-down list. Stream form: the string collection's.
class TComboItems : public TStringCollection {
public:
    using TStringCollection::TStringCollection;
    TComboItems(StreamableInit, TStream& s) : TStringCollection(streamableInit, s) {}

    virtual std::string ItemText(int index);
};

// Three columns, one line, beside its input line. It owns its items unless told they are shared (the
// buttons of a dialog that all drop down one list, which the dialog's command disposes of). A mouse press opens the list, and
// so does PgDn typed in the line while the line has the focus and there is at least one item.
//
// Stream form: the view's, then Link as a reference to a view of the same owner, Items as a registered
// object and LinkFocused (one byte).
class TComboButton : public TView {
public:
    // Use NewComboButton: a button without a line or without items does not exist.
    TComboButton(const TRect& bounds, TInputLine* link, TComboItems* items);
    TComboButton(StreamableInit, TStream& s);
    ~TComboButton() override;
    void Store(TStream& s) const override;

    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    TInputLine* Link = nullptr;
    TComboItems* Items = nullptr;
    bool LinkFocused = false;
    // Not streamed: a button read from a stream owns what it read.
    bool OwnsItems = true;

private:
    void DropDown();
};

// Null (and the items destroyed) when link or items is null.
TComboButton* NewComboButton(const TRect& bounds, TInputLine* link, TComboItems* items);

// The window of the list: the close icon only; it ends with cmOK (Enter, a double click), cmCancel
// (Esc, the right mouse button) or cmComboTakeAndNext (Tab). Selection holds the focused text.
//
// Stream form: the window's, then Selection (a string[255], 256 bytes).
class TComboWindow : public TWindow {
public:
    TComboWindow(const TRect& bounds, TComboItems* items, uint16_t listHelpCtx);
    TComboWindow(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    std::string Selection;
};

// The list of the window; typed letters (in either case) search it. Stream form: the list box's.
class TComboListBox : public TSortedListBox {
public:
    TComboListBox(const TRect& bounds, int numCols, TScrollBar* scrollBar);
    TComboListBox(StreamableInit, TStream& s) : TSortedListBox(streamableInit, s) {}

    void FocusItem(int item) override;
    std::string GetText(int item, int maxLen) override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
};

// 18310 TComboItems, 18311 TComboListBox, 18312 TComboWindow, 18313 TComboButton; once however often
// it is asked.
void RegisterComboTypes();
