// The menu bars of VELMAR.REZ: every item of every bar has a help context whose hint stands in the
// list the status line reads for that face, and the hot keys the program looks for are there.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tv/buf_stream.h"
#include "tv/framework_types.h"
#include "tv/menus.h"
#include "tv/resource_file.h"
#include "tv/string_list.h"

namespace {

void Walk(TMenuItem* items, const std::function<void(TMenuItem*)>& visit)
{
    for (TMenuItem* p = items; p; p = p->Next) {
        if (p->IsLine()) continue;
        visit(p);
        if (p->SubMenu) Walk(p->SubMenu->Items, visit);
    }
}

TEST(MenuBarsTest, EveryItemHasAHintInTheListOfItsFace)
{
    RegisterViews();
    RegisterMenus();
    RegisterStringList();
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    std::unique_ptr<TStringList> hints = rez.GetAs<TStringList>("Hints");
    std::unique_ptr<TStringList> hints2 = rez.GetAs<TStringList>("Hints2");
    ASSERT_TRUE(hints && hints2);
    const char* keys[] = {"MenuBarPrinc", "MenuBarToto", "MenuBarTotip", "MenuBarEnalo",
                          "MenuBarTotogol", "MenuBarTris", "MenuBarLotto"};
    for (int face = 0; face <= 6; ++face) {
        SCOPED_TRACE(keys[face]);
        std::unique_ptr<TMenuBar> bar = rez.GetAs<TMenuBar>(keys[face]);
        ASSERT_NE(bar, nullptr);
        const TStringList& list = face <= 3 ? *hints : *hints2;
        int items = 0;
        std::set<uint16_t> commands;
        Walk(bar->Menu->Items, [&](TMenuItem* p) {
            ++items;
            EXPECT_NE(p->HelpCtx, 0) << p->Name;
            EXPECT_FALSE(list.Get(p->HelpCtx).empty()) << p->Name << " " << p->HelpCtx;
            if (p->Command) commands.insert(p->Command);
        });
        EXPECT_NE(bar->FindItem(char(0xF0)), nullptr);
        EXPECT_NE(bar->FindItem('G'), nullptr);
        if (face == 0) continue;
        EXPECT_GT(items, 150);
        for (char c : {'F', 'P'}) EXPECT_NE(bar->FindItem(c), nullptr) << c;
        // every game reaches the main menu, the other games and its own system commands
        for (uint16_t c : {2108, 3001, 3002, 3003, 3004, 3005, 3006, 2101, 2105, 3201, 144, 155, 1010})
            EXPECT_TRUE(commands.contains(c)) << c;
        // the stake progressions are Lotto's alone
        EXPECT_EQ(commands.contains(245), face == 6);
    }
}

}  // namespace
