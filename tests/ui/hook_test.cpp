// A hook runs what fills it; unfilled, it gives its fallback and, when the user asked for it, says
// "Funzione non attiva in questa versione" in the program's box. Every hook is listed by its name for
// as long as its table exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/tv/test_app.h"
#include "tv/dialog.h"
#include "ui/hook.h"

namespace {

// Runs f on a desktop; gives the text of the box it opened (empty when none), which Enter closes.
std::string BoxShownBy(const std::function<void()>& f)
{
    TTestScreen t;
    std::string seen;
    t.driver.onIdle = [&] {
        if (seen.empty() && dynamic_cast<TDialog*>(ModalTopView())) {
            seen = t.driver.Text();
            t.driver.PushKey(kbEnter);
        }
    };
    f();
    return seen;
}

bool Listed(const std::string& name)
{
    const std::vector<const THookBase*> hooks = AllHooks();
    return std::any_of(hooks.begin(), hooks.end(), [&](const THookBase* h) { return h->Name() == name; });
}

TEST(Hook, AFilledHookRunsItsRoutine)
{
    THook<int(int)> twice{"Test.Twice"};
    EXPECT_FALSE(twice.Filled());
    twice = [](int n) { return 2 * n; };
    EXPECT_TRUE(twice.Filled());
    std::string box = BoxShownBy([&] { EXPECT_EQ(twice(21), 42); });
    EXPECT_EQ(box, "");
    twice.Clear();
    EXPECT_FALSE(twice.Filled());
}

TEST(Hook, AnUnfilledCommandSaysItIsNotActiveAndGivesItsFallback)
{
    THook<bool(int, uint16_t&)> choose{"Test.Choose", THookUnfilled::SaysNotActive, [](int, uint16_t& out) {
                                           out = 7;
                                           return true;
                                       }};
    uint16_t out = 0;
    bool result = false;
    const std::string box = BoxShownBy([&] { result = choose(1, out); });
    EXPECT_NE(box.find("Funzione non attiva in questa"), std::string::npos) << box;
    EXPECT_NE(box.find("Attenzione"), std::string::npos) << box;
    EXPECT_TRUE(result);
    EXPECT_EQ(out, 7);

    // without a fallback the result is the type's empty value
    THook<int()> count{"Test.Count"};
    int n = -1;
    EXPECT_NE(BoxShownBy([&] { n = count(); }), "");
    EXPECT_EQ(n, 0);
}

TEST(Hook, AnUnfilledFeedSaysNothing)
{
    THook<void*()> view{"Test.View", THookUnfilled::Quiet};
    void* made = &view;
    EXPECT_EQ(BoxShownBy([&] { made = view(); }), "");
    EXPECT_EQ(made, nullptr);
}

TEST(Hook, EveryHookIsListedWhileItExists)
{
    std::optional<THook<void()>> hook;
    hook.emplace("Test.Listed");
    EXPECT_TRUE(Listed("Test.Listed"));
    const std::vector<std::string> unfilled = UnfilledHookNames();
    EXPECT_NE(std::find(unfilled.begin(), unfilled.end(), "Test.Listed"), unfilled.end());
    *hook = [] {};
    const std::vector<std::string> after = UnfilledHookNames();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Test.Listed"), after.end());
    hook.reset();
    EXPECT_FALSE(Listed("Test.Listed"));
}

}  // namespace
