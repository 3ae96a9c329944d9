// Collecting the help contexts of the compiled resources.
#include "resources/compiler/rez_help_contexts.h"

#include "tv/group.h"
#include "tv/menus.h"
#include "tv/view.h"

namespace {

// Walks an object read back and notes the help contexts in it, then prints them as a list.
// CollectHelpContexts takes the view's own context, then its menu items through CollectMenu, then
// calls itself for a group's subviews. They all store through Add, where emplace keeps the first
// key found for a context. The map is ordered, so the list comes out by rising number.
void Add(uint16_t context, const std::string& key, std::map<uint16_t, std::string>& contexts)
{
    if (context != hcNoContext) contexts.emplace(context, key);
}

void CollectMenu(const TMenu* menu, const std::string& key, std::map<uint16_t, std::string>& contexts)
{
    if (!menu) return;
    for (const TMenuItem* item = menu->Items; item; item = item->Next) {
        if (item->IsLine()) continue;
        Add(item->HelpCtx, key, contexts);
        CollectMenu(item->SubMenu, key, contexts);
    }
}

}  // namespace

void CollectHelpContexts(const TStreamable& obj, const std::string& key, std::map<uint16_t, std::string>& contexts)
{
    const auto* view = dynamic_cast<const TView*>(&obj);
    // String lists and other objects that are not views add nothing.
    if (!view) return;
    Add(view->HelpCtx, key, contexts);
    if (const auto* menu = dynamic_cast<const TMenuView*>(view)) CollectMenu(menu->Menu, key, contexts);
    if (const auto* group = dynamic_cast<const TGroup*>(view))
        for (const TView* v : group->Subviews()) CollectHelpContexts(*v, key, contexts);
}

std::string HelpContextList(const std::map<uint16_t, std::string>& contexts)
{
    std::string text = "# The help contexts of the resource file, each with the first key that names it (written by\n"
                       "# the resource compiler).\n";
    for (const auto& [context, key] : contexts) text += std::to_string(context) + "  # " + key + "\n";
    return text;
}
