// Menus: the menu bar, the drop-down boxes and the pop-up menu, over a tree of items.
#pragma once

#include <functional>

#include <string>

#include "tv/view.h"

struct TMenu;

struct TMenuItem {
    ~TMenuItem();

    TMenuItem* Next = nullptr;
    // The item's text with its "~" hot letter; an empty name is a separator line.
    std::string Name;
    // The command sent; 0 for an item that opens SubMenu.
    uint16_t Command = 0;
    bool Disabled = false;
    uint16_t KeyCode = kbNoKey;
    uint16_t HelpCtx = hcNoContext;
    // The text shown at the right of the item (a key name, a check mark, "Si"/"No").
    std::string Param;
    TMenu* SubMenu = nullptr;

    bool IsLine() const { return Name.empty(); }
};

struct TMenu {
    explicit TMenu(TMenuItem* items = nullptr) : Items(items), Default(items) {}
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* Items;
    // The item the menu opens on: the one last chosen.
    TMenuItem* Default;
};

TMenuItem* NewItem(std::string_view name, std::string_view param, uint16_t keyCode, uint16_t command,
                   uint16_t helpCtx, TMenuItem* next = nullptr);
TMenuItem* NewLine(TMenuItem* next = nullptr);
TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* subMenu, TMenuItem* next = nullptr);
TMenu* NewMenu(TMenuItem* items);

// What the program says of a disabled item chosen (Enter or a click on it): when Waits says the
// command has a reason told, the menu closes and Tell says it over the desktop; otherwise the menu
// stays open and nothing is said.
struct TDisabledMenuChoice {
    std::function<bool(uint16_t command)> Waits;
    std::function<void(uint16_t command)> Tell;
};
TDisabledMenuChoice& DisabledMenuChoice();

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu = nullptr);
    // Stream form: the view's, then the menu tree: for each menu the number of items, each item's
    // name, command, disabled flag, key, help context and param, whether a submenu follows (then the
    // submenu), and last the menu's default item (0 for none, else its place from 1). A view read from
    // a stream owns its menu.
    TMenuView(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    // The menu bar owns its menu tree; the boxes it opens only borrow theirs.
    ~TMenuView() override;

    // Runs the menu modally; gives the chosen command, or 0.
    uint16_t Execute() override;
    // The item of this menu whose hot letter is ch (either case), or null.
    TMenuItem* FindItem(char ch);
    // The item anywhere in the tree whose key is keyCode, or null.
    TMenuItem* HotKey(uint16_t keyCode);
    virtual TRect GetItemRect(TMenuItem* item);
    virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
    uint16_t GetHelpCtx() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    TMenuView* ParentMenu;
    TMenu* Menu;
    TMenuItem* Current = nullptr;
    bool OwnsMenu = false;

protected:
    bool IsBar() const { return Size.y == 1; }
    TMenuView* TopMenu();
    void NextItem();
    void PrevItem();
    void MoveToItem(bool forwards);
    bool MouseInParentItem(const TEvent& event);
    bool MouseInMenus(const TEvent& event);
    void TrackMouse(const TEvent& event, bool& mouseActive);
    // Updates the items' disabled flags from the enabled commands; true when any changed.
    bool UpdateDisabled(TMenu* menu);
};

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu* menu);
    TMenuBar(StreamableInit, TStream& s) : TMenuView(streamableInit, s) {}
    void Draw() override;
    TRect GetItemRect(TMenuItem* item) override;
};

class TMenuBox : public TMenuView {
public:
    // Sizes itself to its items within bounds.
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
    TMenuBox(StreamableInit, TStream& s) : TMenuView(streamableInit, s) {}
    void Draw() override;
    TRect GetItemRect(TMenuItem* item) override;
};

// A menu box that stands alone: opened at a place, it answers the items' keys directly.
class TMenuPopup : public TMenuBox {
public:
    TMenuPopup(const TRect& bounds, TMenu* menu);
    TMenuPopup(StreamableInit, TStream& s) : TMenuBox(streamableInit, s) {}
    void HandleEvent(TEvent& event) override;
};
