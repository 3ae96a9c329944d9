// Builders of the framework's views, menus, status lines and validators.
#include "resources/compiler/view_builders.h"

#include <map>
#include <utility>

#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/framework_types.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/menus.h"
#include "tv/param_text.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"
#include "tv/static_text.h"
#include "tv/statusline.h"
#include "tv/validators.h"
#include "tv/window.h"

namespace {

// Builds views, menus, status lines and validators from parsed nodes, and registers a builder for
// each type name. A view's builder makes the object, then ApplyViewFields sets the fields common
// to views. Groups go through InsertRezViews, which pushes a scope, builds the subviews, resolves
// their links and pops the scope; in between, ApplyViewFields files names and LinkRezField files
// links in the scope on top. That shared stack ties each name to the group being built. Menu items
// and status definitions are not registered and are read here directly into linked lists.
constexpr int64_t kWord = 65535;

// The views of the group being built, by the names the source gives them, and the links to them that
// wait for the whole group: a label may come before its control.
struct TRezGroupScope {
    // Plain pointers: the views belong to their builders and then to the group, and stay where
    // they are in memory.
    std::map<std::string, TView*> names;
    // pos and what serve the error message, which is written long after the field was read.
    struct Link {
        std::string name;
        TRezPos pos;
        std::function<bool(TView*)> set;  // false when the named view cannot stand there
        std::string what;
    };
    std::vector<Link> links;
};
// A stack, innermost group last; empty means that no group's views are being built, so names and
// links are refused.
std::vector<TRezGroupScope> scopes;

// Declared ahead because menus and items call each other for submenus.
TMenu* BuildMenu(const std::vector<TRezValue>& items, const TRezValue* defaultItem);

// Makes one item from an object read here directly: Item, SubMenu and Line are names tested in
// this function, not looked up among the builders. The caller receives a plain pointer and must
// link it; until then a thrown error frees the item.
TMenuItem* BuildMenuItem(const TRezValue& v)
{
    if (v.kind != TRezValue::Kind::Object) throw TRezError(v.pos, "a menu item is Item, SubMenu or Line");
    TRezNode n(v);
    auto item = std::make_unique<TMenuItem>();
    if (n.TypeName() == "Line") {
        // nothing else
    } else if (n.TypeName() == "Item") {
        item->Name = n.Text("name", 255);
        if (item->Name.empty()) throw TRezError(v.pos, "an item needs a name");
        // Zero is refused for a command, while key and helpCtx may be left out and are then 0.
        item->Command = uint16_t(n.Number("command", 1, kWord));
        item->KeyCode = uint16_t(n.Number("key", 0, kWord, 0));
        item->HelpCtx = uint16_t(n.Number("helpCtx", 0, kWord, 0));
        item->Param = n.Text("param", 255, "");
        item->Disabled = n.Bool("disabled", false);
    } else if (n.TypeName() == "SubMenu") {
        item->Name = n.Text("name", 255);
        if (item->Name.empty()) throw TRezError(v.pos, "a submenu needs a name");
        item->HelpCtx = uint16_t(n.Number("helpCtx", 0, kWord, 0));
        // Submenus nest by calling BuildMenu again, with their own default.
        item->SubMenu = BuildMenu(n.List("items"), n.OptionalField("default"));
    } else {
        throw TRezError(v.pos, "a menu item is Item, SubMenu or Line, not " + n.TypeName());
    }
    // These objects do not pass through BuildRezObject, so the check for unread fields is made
    // here, after each branch has read its own; a Line reads none.
    n.CheckAllUsed();
    return item.release();
}

// Chains the items in source order. tail points at the link to fill next, first the menu's Items
// and then the last item's Next, so the first item needs no special case.
TMenu* BuildMenu(const std::vector<TRezValue>& items, const TRezValue* defaultItem)
{
    auto menu = std::make_unique<TMenu>();
    TMenuItem** tail = &menu->Items;
    for (const TRezValue& v : items) {
        *tail = BuildMenuItem(v);
        tail = &(*tail)->Next;
    }
    menu->Default = menu->Items;
    if (defaultItem) {
        int64_t d = RezNumber(*defaultItem, 1, int64_t(items.size()));
        TMenuItem* p = menu->Items;
        // Counts from 1, separator lines included: default = 3 takes two steps from the first
        // item.
        for (int64_t i = 1; i < d; ++i) p = p->Next;
        menu->Default = p;
    }
    return menu.release();
}

// Shared by the menu views. The menu is built before the view, whose constructor needs it, and the
// common view fields come last.
template <class T>
std::unique_ptr<TStreamable> BuildMenuView(TRezNode& n)
{
    TMenu* menu = BuildMenu(n.List("items"), n.OptionalField("default"));
    std::unique_ptr<T> view;
    // An exact type match: TMenuBox has a third constructor argument and gets OwnsMenu, while
    // TMenuBar and TMenuPopup take the other branch.
    if constexpr (std::is_same_v<T, TMenuBox>) {
        view = std::make_unique<T>(n.Rect("bounds"), menu, nullptr);
        view->OwnsMenu = true;
    } else {
        view = std::make_unique<T>(n.Rect("bounds"), menu);
    }
    ApplyViewFields(n, *view);
    return view;
}

std::unique_ptr<TStreamable> BuildStatusLine(TRezNode& n)
{
    auto view = std::make_unique<TStatusLine>(n.Rect("bounds"), BuildRezStatusDefs(n));
    ApplyViewFields(n, *view);
    return view;
}

// Makes the framework's constants usable by name in the sources. Each is paired with its own
// spelling, so ofCentered in a source stands for the value this program was compiled with.
void RegisterSymbols()
{
    static const std::pair<const char*, int64_t> symbols[] = {
        // commands
        {"cmValid", cmValid}, {"cmQuit", cmQuit}, {"cmError", cmError}, {"cmMenu", cmMenu}, {"cmClose", cmClose},
        {"cmZoom", cmZoom}, {"cmResize", cmResize}, {"cmNext", cmNext}, {"cmPrev", cmPrev}, {"cmHelp", cmHelp},
        {"cmOK", cmOK}, {"cmCancel", cmCancel}, {"cmYes", cmYes}, {"cmNo", cmNo}, {"cmDefault", cmDefault},
        {"cmCut", cmCut}, {"cmCopy", cmCopy}, {"cmPaste", cmPaste}, {"cmUndo", cmUndo}, {"cmClear", cmClear},
        {"cmTile", cmTile}, {"cmCascade", cmCascade}, {"cmNew", cmNew}, {"cmOpen", cmOpen}, {"cmSave", cmSave},
        {"cmSaveAs", cmSaveAs}, {"cmSaveAll", cmSaveAll}, {"cmChangeDir", cmChangeDir}, {"cmDosShell", cmDosShell},
        {"cmCloseAll", cmCloseAll},
        // keys
        {"kbNoKey", kbNoKey}, {"kbEsc", kbEsc}, {"kbEnter", kbEnter}, {"kbTab", kbTab}, {"kbShiftTab", kbShiftTab},
        {"kbBack", kbBack}, {"kbUp", kbUp}, {"kbDown", kbDown}, {"kbLeft", kbLeft}, {"kbRight", kbRight},
        {"kbHome", kbHome}, {"kbEnd", kbEnd}, {"kbPgUp", kbPgUp}, {"kbPgDn", kbPgDn}, {"kbIns", kbIns},
        {"kbDel", kbDel}, {"kbCtrlPgUp", kbCtrlPgUp}, {"kbCtrlPgDn", kbCtrlPgDn}, {"kbAltSpace", kbAltSpace},
        {"kbF1", kbF1}, {"kbF2", kbF2}, {"kbF3", kbF3}, {"kbF4", kbF4}, {"kbF5", kbF5}, {"kbF6", kbF6},
        {"kbF7", kbF7}, {"kbF8", kbF8}, {"kbF9", kbF9}, {"kbF10", kbF10}, {"kbF11", kbF11}, {"kbF12", kbF12},
        {"kbShiftF1", kbShiftF1}, {"kbShiftF2", kbShiftF2}, {"kbShiftF3", kbShiftF3}, {"kbShiftF4", kbShiftF4},
        {"kbShiftF5", kbShiftF5}, {"kbShiftF6", kbShiftF6}, {"kbShiftF7", kbShiftF7}, {"kbShiftF8", kbShiftF8},
        {"kbShiftF9", kbShiftF9}, {"kbShiftF10", kbShiftF10},
        {"kbCtrlF1", kbCtrlF1}, {"kbCtrlF2", kbCtrlF2}, {"kbCtrlF3", kbCtrlF3}, {"kbCtrlF4", kbCtrlF4},
        {"kbCtrlF5", kbCtrlF5}, {"kbCtrlF6", kbCtrlF6}, {"kbCtrlF7", kbCtrlF7}, {"kbCtrlF8", kbCtrlF8},
        {"kbCtrlF9", kbCtrlF9}, {"kbCtrlF10", kbCtrlF10},
        {"kbAltF1", kbAltF1}, {"kbAltF2", kbAltF2}, {"kbAltF3", kbAltF3}, {"kbAltF4", kbAltF4},
        {"kbAltF5", kbAltF5}, {"kbAltF6", kbAltF6}, {"kbAltF7", kbAltF7}, {"kbAltF8", kbAltF8},
        {"kbAltF9", kbAltF9}, {"kbAltF10", kbAltF10},
        {"kbAltA", kbAltA}, {"kbAltB", kbAltB}, {"kbAltC", kbAltC}, {"kbAltD", kbAltD}, {"kbAltE", kbAltE},
        {"kbAltF", kbAltF}, {"kbAltG", kbAltG}, {"kbAltH", kbAltH}, {"kbAltI", kbAltI}, {"kbAltJ", kbAltJ},
        {"kbAltK", kbAltK}, {"kbAltL", kbAltL}, {"kbAltM", kbAltM}, {"kbAltN", kbAltN}, {"kbAltO", kbAltO},
        {"kbAltP", kbAltP}, {"kbAltQ", kbAltQ}, {"kbAltR", kbAltR}, {"kbAltS", kbAltS}, {"kbAltT", kbAltT},
        {"kbAltU", kbAltU}, {"kbAltV", kbAltV}, {"kbAltW", kbAltW}, {"kbAltX", kbAltX}, {"kbAltY", kbAltY},
        {"kbAltZ", kbAltZ},
        // option, grow-mode, button and window flags
        {"ofSelectable", ofSelectable}, {"ofTopSelect", ofTopSelect}, {"ofFirstClick", ofFirstClick},
        {"ofFramed", ofFramed}, {"ofPreProcess", ofPreProcess}, {"ofPostProcess", ofPostProcess},
        {"ofBuffered", ofBuffered}, {"ofTileable", ofTileable}, {"ofCenterX", ofCenterX},
        {"ofCenterY", ofCenterY}, {"ofCentered", ofCentered}, {"ofValidate", ofValidate},
        {"gfGrowLoX", gfGrowLoX}, {"gfGrowLoY", gfGrowLoY}, {"gfGrowHiX", gfGrowHiX}, {"gfGrowHiY", gfGrowHiY},
        {"gfGrowAll", gfGrowAll}, {"gfGrowRel", gfGrowRel},
        {"bfNormal", bfNormal}, {"bfDefault", bfDefault}, {"bfLeftJust", bfLeftJust},
        {"bfBroadcast", bfBroadcast}, {"bfGrabFocus", bfGrabFocus},
        {"wfMove", wfMove}, {"wfGrow", wfGrow}, {"wfClose", wfClose}, {"wfZoom", wfZoom},
        {"wpBlueWindow", wpBlueWindow}, {"wpCyanWindow", wpCyanWindow}, {"wpGrayWindow", wpGrayWindow},
        {"evMouseDown", evMouseDown}, {"evKeyDown", evKeyDown}, {"evCommand", evCommand},
        {"evBroadcast", evBroadcast},
        {"voFill", voFill}, {"voTransfer", voTransfer}, {"voOnAppend", voOnAppend},
        {"cfOneBit", cfOneBit}, {"cfTwoBits", cfTwoBits}, {"cfFourBits", cfFourBits}, {"cfEightBits", cfEightBits},
    };
    for (const auto& [name, value] : symbols) RegisterRezSymbol(name, value);
}

}  // namespace

// Builds the definitions as a linked list, each with its own list of items, in source order. The
// caller gets the first one and takes over the chain; an empty defs list gives null.
TStatusDef* BuildRezStatusDefs(TRezNode& n)
{
    TStatusDef* defs = nullptr;
    TStatusDef** tail = &defs;
    // Frees the definitions linked so far; next is read before its owner is deleted.
    auto own = [&defs] {
        for (TStatusDef* d = defs; d;) {
            TStatusDef* next = d->Next;
            delete d;
            d = next;
        }
    };
    try {
        for (const TRezValue& dv : n.List("defs")) {
            TRezNode d(dv);
            if (d.TypeName() != "Def") throw TRezError(dv.pos, "a status definition is a Def");
            const std::vector<TRezValue>& range = RezTuple(d.Field("range"), 2);
            // Linked into the chain as soon as it exists, so that own finds it if one of its items
            // fails.
            auto* def = new TStatusDef(uint16_t(RezNumber(range[0], 0, kWord)), uint16_t(RezNumber(range[1], 0, kWord)), nullptr);
            *tail = def;
            tail = &def->Next;
            TStatusItem** itemTail = &def->Items;
            for (const TRezValue& iv : d.List("items")) {
                const std::vector<TRezValue>& t = RezTuple(iv, 3);
                *itemTail = new TStatusItem(RezText(t[0], 255), uint16_t(RezNumber(t[1], 0, kWord)),
                                            uint16_t(RezNumber(t[2], 0, kWord)));
                itemTail = &(*itemTail)->Next;
            }
            d.CheckAllUsed();
        }
    } catch (...) {
        // The chain is held by plain pointers, so nothing else would free it when an error passes
        // through.
        own();
        throw;
    }
    return defs;
}

// Only records the link, as the named view may not be built yet. InsertRezViews calls set when the
// whole group is there, and puts what into the error if set says no.
void LinkRezField(TRezNode& n, const std::string& field, const std::string& what, std::function<bool(TView*)> set)
{
    const TRezValue* v = n.OptionalField(field);
    if (!v) return;
    if (scopes.empty()) throw TRezError(v->pos, "a link to another view needs a group around both");
    // The top scope is that of the group around this view, since a view is built while its group's
    // scope is open.
    scopes.back().links.push_back({RezText(*v, 255), v->pos, std::move(set), what});
}

// Sets the fields that views share; builders call it once the object exists, since it changes what
// the constructor set.
void ApplyViewFields(TRezNode& n, TView& view)
{
    if (const TRezValue* name = n.OptionalField("name")) {
        if (scopes.empty()) throw TRezError(name->pos, "only the views of a group have names");
        std::string s = RezText(*name, 255);
        // The address stays good after the view is handed to the group, as only the owner changes.
        // Names need to be unique within one group, not across groups.
        if (!scopes.back().names.emplace(s, &view).second) throw TRezError(name->pos, "the name " + s + " is given twice");
    }
    if (n.Has("helpCtx")) view.HelpCtx = uint16_t(n.Number("helpCtx", 0, kWord));
    // Added to the constructor's bits: a source can switch options on but not off. The same goes
    // for eventMask, while growMode replaces the old value.
    if (n.Has("options")) view.Options |= uint16_t(n.Flags("options", 0));
    if (n.Has("growMode")) view.GrowMode = uint8_t(n.Flags("growMode", 0));
    if (n.Has("eventMask")) view.EventMask |= uint16_t(n.Flags("eventMask", 0));
    // disabled = false is the same as leaving it out; the state is not cleared.
    if (n.Bool("disabled", false)) view.State |= sfDisabled;
}

void ApplyWindowRezFields(TRezNode& n, TWindow& window)
{
    // Replaces the constructor's flags, unlike options: flags = wfMove | wfClose leaves a window
    // with those two alone.
    if (n.Has("flags")) window.Flags = uint8_t(n.Flags("flags", 0));
    if (n.Has("palette")) window.Palette = int16_t(n.Number("palette", 0, 2));
    // Sets the same bits as options = ofCentered would, and both may be given, as ApplyViewFields
    // only adds.
    if (n.Bool("centered", false)) window.Options |= ofCentered;
    ApplyViewFields(n, window);
}

// Works in three steps: build and insert the views, resolve the links with the names now complete,
// and set the focus. A view that fails stops the whole group.
void InsertRezViews(TRezNode& n, TGroup& group)
{
    std::vector<TView*> views;
    // A nested group pushes its own scope on top, so its names stay apart from those outside.
    scopes.emplace_back();
    try {
        for (const TRezValue& v : n.ListOr("views")) {
            std::unique_ptr<TView> view = BuildRezObjectAs<TView>(v, "a view");
            if (!view) throw TRezError(v.pos, "a group holds views, not nil");
            // Kept for the focus, which counts views in source order.
            views.push_back(view.get());
            group.Insert(view.release());
        }
        for (const TRezGroupScope::Link& link : scopes.back().links) {
            auto it = scopes.back().names.find(link.name);
            if (it == scopes.back().names.end()) throw TRezError(link.pos, "no view of the group is named " + link.name);
            // set returns false for a view of the wrong kind, such as a button where a history
            // wants an input line.
            if (!link.set(it->second)) throw TRezError(link.pos, link.name + " is not " + link.what);
        }
    } catch (...) {
        // CompileResources goes on after an error, so a scope left behind would wrongly accept
        // names and links in the next resource.
        scopes.pop_back();
        throw;
    }
    scopes.pop_back();
    if (const TRezValue* focus = n.OptionalField("focus")) {
        // Counted from 1: focus = 2 takes views[1].
        TView* v = views.at(size_t(RezNumber(*focus, 1, int64_t(views.size())) - 1));
        // The options were set when the view was built, so ofSelectable may come from the
        // constructor or from the source.
        if (!(v->Options & ofSelectable)) throw TRezError(focus->pos, "the focus goes to a view that cannot take it");
        group.SetCurrent(v, normalSelect);
    }
}

void RegisterViewRezBuilders()
{
    if (AlreadyRegistered<RegisterViewRezBuilders>())
        return;
    // The stream types are registered along with the builders because PutBuilt refuses an object
    // whose type is not registered.
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterApp();
    RegisterValidate();
    RegisterSymbols();

    RegisterRezBuilder("TDialog", [](TRezNode& n) { return BuildRezDialog<TDialog>(n); });
    RegisterRezBuilder("TWindow", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto w = std::make_unique<TWindow>(n.Rect("bounds"), n.Text("title", 255, ""), int16_t(n.Number("number", 0, 9, 0)));
        ApplyWindowRezFields(n, *w);
        InsertRezViews(n, *w);
        return w;
    });
    RegisterRezBuilder("TGroup", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto g = std::make_unique<TGroup>(n.Rect("bounds"));
        ApplyViewFields(n, *g);
        InsertRezViews(n, *g);
        return g;
    });
    RegisterRezBuilder("TButton", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        // Unlike a menu item, a button may have command 0.
        auto b = std::make_unique<TButton>(n.Rect("bounds"), n.Text("title", 255), uint16_t(n.Number("command", 0, kWord)),
                                           uint8_t(n.Flags("flags", bfNormal)));
        ApplyViewFields(n, *b);
        return b;
    });
    RegisterRezBuilder("TStaticText", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto t = std::make_unique<TStaticText>(n.Rect("bounds"), n.Text("text", 65535));
        ApplyViewFields(n, *t);
        return t;
    });
    RegisterRezBuilder("TInputLine", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto line = std::make_unique<TInputLine>(n.Rect("bounds"), int(n.Number("maxLen", 1, 255)));
        // release gives the validator to the line as a plain pointer.
        if (n.Has("validator")) line->SetValidator(BuildRezObjectAs<TValidator>(n.Field("validator"), "a validator").release());
        ApplyViewFields(n, *line);
        return line;
    });
    RegisterRezBuilder("TLabel", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        // The control starts as null; Link is filled when the group is complete.
        auto label = std::make_unique<TLabel>(n.Rect("bounds"), n.Text("text", 255), nullptr);
        LinkRezField(n, "link", "a view", label->Link);
        ApplyViewFields(n, *label);
        return label;
    });
    RegisterRezBuilder("TParamText", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto t = std::make_unique<TParamText>(n.Rect("bounds"), n.Text("text", 255), int(n.Number("paramCount", 0, 64, 0)));
        ApplyViewFields(n, *t);
        return t;
    });
    RegisterRezBuilder("TRadioButtons", [](TRezNode& n) { return BuildRezCluster<TRadioButtons>(n); });
    RegisterRezBuilder("TCheckBoxes", [](TRezNode& n) { return BuildRezCluster<TCheckBoxes>(n); });
    RegisterRezBuilder("TMultiCheckBoxes", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto c = std::make_unique<TMultiCheckBoxes>(n.Rect("bounds"), n.Texts("items", 255), uint8_t(n.Number("selRange", 2, 255)),
                                                    uint16_t(n.Number("flags", 0, kWord)), n.Text("states", 255));
        ApplyViewFields(n, *c);
        return c;
    });
    RegisterRezBuilder("TScrollBar", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto b = std::make_unique<TScrollBar>(n.Rect("bounds"));
        ApplyViewFields(n, *b);
        return b;
    });
    RegisterRezBuilder("TListBox", [](TRezNode& n) { return BuildRezListBox<TListBox>(n); });
    RegisterRezBuilder("TSortedListBox", [](TRezNode& n) { return BuildRezListBox<TSortedListBox>(n); });
    RegisterRezBuilder("THistory", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto h = std::make_unique<THistory>(n.Rect("bounds"), nullptr, uint16_t(n.Number("historyId", 0, kWord)));
        LinkRezField(n, "link", "an input line", h->Link);
        ApplyViewFields(n, *h);
        return h;
    });
    RegisterRezBuilder("TMenuBar", [](TRezNode& n) { return BuildMenuView<TMenuBar>(n); });
    RegisterRezBuilder("TMenuBox", [](TRezNode& n) { return BuildMenuView<TMenuBox>(n); });
    RegisterRezBuilder("TMenuPopup", [](TRezNode& n) { return BuildMenuView<TMenuPopup>(n); });
    RegisterRezBuilder("TStatusLine", BuildStatusLine);

    RegisterRezBuilder("TPXPictureValidator", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto v = std::make_unique<TPXPictureValidator>(n.Text("picture", 255), n.Bool("autoFill", false));
        // The constructor reports a bad picture through Status, so it is tested here, while the
        // position of the field is at hand.
        if (v->Status != vsOk) throw TRezError(n.Field("picture").pos, "the picture is not well formed");
        if (n.Bool("incompleteValid", false)) v->Options |= voIncompleteValid;
        return v;
    });
    RegisterRezBuilder("TFilterValidator", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto v = std::make_unique<TFilterValidator>(TCharSet(n.Text("chars", 255)));
        return v;
    });
    RegisterRezBuilder("TRangeValidator", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        // Each bound takes the full range of 32 bits with sign.
        auto v = std::make_unique<TRangeValidator>(int32_t(n.Number("min", INT32_MIN, INT32_MAX)),
                                                   int32_t(n.Number("max", INT32_MIN, INT32_MAX)));
        if (n.Bool("transfer", false)) v->Options |= voTransfer;
        return v;
    });
    RegisterRezBuilder("TStringLookupValidator", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        auto v = std::make_unique<TStringLookupValidator>(n.Texts("strings", 255));
        return v;
    });
}
