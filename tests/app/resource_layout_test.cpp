// The resources as the user sees them: every label and every item of a cluster in the dialogs shows
// its whole text, and the status line's hint of the bare desktop fits the game in hand.
#include "tests/app/program_fixture.h"

#include "app/game_switch.h"

#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "ui/resources.h"

namespace {

using ResourceLayoutTest = ShellProgramTest;

TEST_F(ResourceLayoutTest, EveryLabelAndClusterItemOfTheDialogsShowsItsWholeText)
{
    Start();
    TResourceFile* rez = ResourceFile();
    ASSERT_NE(rez, nullptr);
    int dialogs = 0;
    for (int k = 0; k < rez->Count(); ++k) {
        const std::string key = rez->KeyAt(k);
        std::unique_ptr<TDialog> d = rez->GetAs<TDialog>(key);
        if (!d) continue;
        ++dialogs;
        d->ForEach([&](TView* v) {
            if (auto* cluster = dynamic_cast<TCluster*>(v); cluster && int(cluster->Strings.size()) <= cluster->Size.y) {
                // one column of items, each after its five columns of marker
                for (const std::string& item : cluster->Strings)
                    EXPECT_LE(CStrLen(item) + 5, cluster->Size.x) << key << ": \"" << item << "\"";
            }
            auto* label = dynamic_cast<TLabel*>(v);
            if (!label) return;
            const size_t shown = label->Text.size() - size_t(std::count(label->Text.begin(), label->Text.end(), '~'));
            // the label's first column is its marker
            EXPECT_LE(int(shown) + 1, label->Size.x) << key << ": \"" << label->Text << "\"";
        });
    }
    EXPECT_GT(dialogs, 30);
}

TEST_F(ResourceLayoutTest, TheBareDesktopOfAGameHintsAtTheGamesMenus)
{
    Start();
    std::vector<std::string> hints;
    std::vector<std::function<bool()>> steps = {Keys({kbEnter}), Idles(2),
                                                Then([&] { hints.push_back(driver->Line(24)); })};
    // one game of each hint list
    for (TGame game : {TGame::Totocalcio, TGame::Lotto}) {
        steps.push_back(Then([game] { SelectGame(game); }));
        steps.push_back(Idles(2));
        steps.push_back(Then([&] { hints.push_back(driver->Line(24)); }));
    }
    steps.push_back(Then([] {}, {kbAltX}));
    Steps(steps);
    app->Run();
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_NE(hints[0].find("Scegli un gioco"), std::string::npos) << hints[0];
    for (size_t i = 1; i < hints.size(); ++i) {
        EXPECT_EQ(hints[i].find("Scegli un gioco"), std::string::npos) << hints[i];
        EXPECT_NE(hints[i].find("menu del gioco"), std::string::npos) << hints[i];
    }
}

}  // namespace
