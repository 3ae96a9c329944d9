// Menu items by their places.
#include "app/menu_paths.h"

#include "tv/menus.h"
#include "tv/program.h"

// Place 1 takes no step; a null menu or a place past the end gives null.
TMenuItem* NthMenuItem(TMenu* menu, int place)
{
    TMenuItem* p = menu ? menu->Items : nullptr;
    for (int i = 1; p && i < place; ++i) p = p->Next;
    return p;
}

TMenuItem* MenuBarPathItem(char hotKey, std::string_view path)
{
    TMenuView* bar = TProgram::MenuBar;
    if (!bar) return nullptr;
    TMenuItem* item = bar->FindItem(hotKey);
    while (item && !path.empty()) {
        size_t sep = path.find('>');
        std::string_view step = path.substr(0, sep);
        // Without a further ">" the rest becomes empty, so this step is the last.
        path = sep == std::string_view::npos ? std::string_view() : path.substr(sep + 1);
        int place = 0;
        // Steps must be plain digits: "10" gives 1, then 1 * 10 + 0 = 10.
        for (char c : step) place = place * 10 + (c - '0');
        item = NthMenuItem(item->SubMenu, place);
    }
    return item;
}
