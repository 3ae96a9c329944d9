// The builders of the framework's views, menus, status lines and validators, and the symbols of its
// commands, keys and flags.
//
// Fields every view takes (besides its own): bounds = (ax, ay, bx, by) (required), helpCtx,
// options (added to the type's own), growMode (replaces it), eventMask (added), disabled = true,
// name = "..." (within its group, for the links of other views).
//
// TDialog / TWindow  title, number (windows), flags (wfMove | ...; the type's own when missing),
//                    palette, centered = true (ofCentered), views = [...] in insertion order,
//                    focus = n (the n-th of views, from 1; otherwise the last selectable one)
// TGroup             views, focus
// TButton            title, command, flags
// TStaticText        text                      TParamText   text, paramCount
// TInputLine         maxLen, validator = TPXPictureValidator {...} (or another validator)
// TLabel             text, link = "name"        THistory     link = "name" (an input line), historyId
// TRadioButtons / TCheckBoxes   items = ["~U~no", ...], enableMask
// TMultiCheckBoxes   items, selRange, flags (cfTwoBits ...), states
// TScrollBar         (a vertical bar when taller than wide)
// TListBox / TSortedListBox     numCols, scrollBar = "name"
// TMenuBar / TMenuBox / TMenuPopup
//                    items = [Item {...}, SubMenu {...}, Line {}], default = n (the n-th item)
//                      Item     name, command, key, helpCtx, param, disabled
//                      SubMenu  name, helpCtx, items, default
// TStatusLine        defs = [Def { range = (min, max), items = [("text", key, command), ...] }]
// TPXPictureValidator picture, autoFill       TFilterValidator chars
// TRangeValidator    min, max, transfer        TStringLookupValidator strings = ["text", ...]
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "resources/compiler/rez_builder.h"

class TView;
class TGroup;
class TWindow;
struct TStatusDef;

void RegisterViewRezBuilders();

// For the builders of other libraries: the fields every view takes, applied to a built view, and the
// views of a group inserted in order with its focus.
void ApplyViewFields(TRezNode& node, TView& view);
void InsertRezViews(TRezNode& node, TGroup& group);
// The fields every window takes (flags, palette, centered) and those of every view.
void ApplyWindowRezFields(TRezNode& node, TWindow& window);
// A dialog of type T, made on bounds and title, with the fields of every window and its views.
template <class T>
std::unique_ptr<T> BuildRezDialog(TRezNode& node)
{
    auto d = std::make_unique<T>(node.Rect("bounds"), node.Text("title", 255, ""));
    ApplyWindowRezFields(node, *d);
    InsertRezViews(node, *d);
    return d;
}
// A link field: the name of another view of the same group, set once the whole group is built; set
// answers false when the named view cannot stand there ("what" says what it must be).
void LinkRezField(TRezNode& node, const std::string& field, const std::string& what, std::function<bool(TView*)> set);
// The same for a link kept in slot: the named view must be a T.
template <class T>
void LinkRezField(TRezNode& node, const std::string& field, const std::string& what, T*& slot)
{
    LinkRezField(node, field, what, [&slot](TView* v) {
        T* t = dynamic_cast<T*>(v);
        if (t) slot = t;
        return t != nullptr;
    });
}
// A cluster of type T (items, enableMask) and a list box of type T (numCols, scrollBar = "name").
template <class T>
std::unique_ptr<T> BuildRezCluster(TRezNode& node)
{
    auto c = std::make_unique<T>(node.Rect("bounds"), node.Texts("items", 255));
    if (node.Has("enableMask")) c->EnableMask = uint32_t(node.Number("enableMask", 0, 0xFFFFFFFF));
    ApplyViewFields(node, *c);
    return c;
}
template <class T>
std::unique_ptr<T> BuildRezListBox(TRezNode& node)
{
    auto b = std::make_unique<T>(node.Rect("bounds"), int(node.Number("numCols", 1, 16, 1)), nullptr);
    LinkRezField(node, "scrollBar", "a scroll bar", b->VScrollBar);
    ApplyViewFields(node, *b);
    return b;
}
// The definitions of a status line (defs = [...]), for the status lines of other libraries.
TStatusDef* BuildRezStatusDefs(TRezNode& node);
