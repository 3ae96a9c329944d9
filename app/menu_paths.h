// Menu items reached by their places: the n-th item of a menu, and the item at the end of a path of
// places such as "3>1>10>1" below an item of the menu bar on screen.
#pragma once

#include <string_view>

struct TMenu;
struct TMenuItem;

// The item at place (from 1) of the menu; null when the menu is null or holds fewer items.
TMenuItem* NthMenuItem(TMenu* menu, int place);
// Below the menu bar's item with the hot key, one step a place in the submenu reached so far; the
// bar's item itself for an empty path. Null when there is no menu bar, or any item on the way is
// missing.
TMenuItem* MenuBarPathItem(char hotKey, std::string_view path);
