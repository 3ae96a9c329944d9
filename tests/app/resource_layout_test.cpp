// The resources as the user sees them: every label and every item of a cluster in the dialogs shows
// its whole text, and the status line's hint of the bare desktop fits the game in hand.
#include "tests/app/program_fixture.h"

#include "app/desktop_views.h"
#include "app/game_switch.h"

#include "tv/cluster.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/label.h"
#include "tv/screen.h"
#include "tv/static_text.h"
#include "ui/compact_check_boxes.h"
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
        // the dialog fits the desktop of an 80 x 25 screen, above the status line
        EXPECT_LE(d->Size.y, 23) << key;
        EXPECT_LE(d->Size.x, 80) << key;
        // the title stands clear of the close icon: a blank between them (the frame leaves the
        // width less 10 to a title, centred)
        if (d->Flags & wfClose) {
            EXPECT_LE(CStrLen(d->Title) + 12, d->Size.x) << key << ": \"" << Cp437ToUtf8(d->Title) << "\"";
        }
        // every control lies inside the frame; a caption may stand on its top line
        for (TView* v : d->Subviews()) {
            if (dynamic_cast<TFrame*>(v) || (dynamic_cast<TStaticText*>(v) && v->Origin.y == 0 && v->Size.y == 1))
                continue;
            const TRect r = v->GetBounds();
            EXPECT_TRUE(r.a.x >= 1 && r.a.y >= 1 && r.b.x <= d->Size.x - 1 && r.b.y <= d->Size.y - 1)
                << key << ": a " << typeid(*v).name() << " at (" << r.a.x << "," << r.a.y << ")-(" << r.b.x << ","
                << r.b.y << ") in " << d->Size.x << " x " << d->Size.y;
        }
        d->ForEach([&](TView* v) {
            // the compact boxes draw a cell each, without their texts
            if (auto* cluster = dynamic_cast<TCluster*>(v);
                cluster && cluster->Size.y > 0 && !dynamic_cast<TCompactCheckBoxes*>(v)) {
                // items in columns of Size.y, each after its five columns of marker (four for a box
                // without a text); a column as wide as its longest item and a gap
                const int rows = cluster->Size.y;
                int x = 0;
                for (size_t first = 0; first < cluster->Strings.size(); first += size_t(rows)) {
                    int widest = 0;
                    for (size_t i = first; i < std::min(cluster->Strings.size(), first + size_t(rows)); ++i) {
                        widest = std::max(widest, CStrLen(cluster->Strings[i]));
                        const int len = CStrLen(cluster->Strings[i]);
                        EXPECT_LE(x + (len > 0 ? len + 5 : 4), cluster->Size.x)
                            << key << ": \"" << Cp437ToUtf8(cluster->Strings[i]) << "\"";
                    }
                    x += widest + 6;
                }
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

// The reduction's settings say what each count of errors guarantees, as the expansion's window does
// ("Colonne Ridotto N-1" for 0 errors): one error more than those allowed, with the starting need 1.
TEST_F(ResourceLayoutTest, TheReductionSettingsStateTheGuaranteeOfEachCountOfErrors)
{
    Start();
    TResourceFile* rez = ResourceFile();
    ASSERT_NE(rez, nullptr);
    for (const char* key : {"DgConfiguraRid", "DgConfiguraRid12", "DgConfiguraRidTTG", "DgConfiguraRidEna"}) {
        std::unique_ptr<TDialog> d = rez->GetAs<TDialog>(key);
        ASSERT_NE(d, nullptr) << key;
        TCluster* errors = nullptr;
        d->ForEach([&](TView* v) {
            if (auto* c = dynamic_cast<TCluster*>(v); c && !c->Strings.empty() && c->Strings[0].rfind("~0~", 0) == 0)
                errors = c;
        });
        ASSERT_NE(errors, nullptr) << key;
        for (size_t e = 0; e < errors->Strings.size(); ++e)
            EXPECT_NE(errors->Strings[e].find("garantito N-" + std::to_string(e + 1)), std::string::npos)
                << key << ": " << errors->Strings[e];
    }
}

// A long submenu opened low on the screen stays above the status line, which keeps its keys and
// the hint of the item.
TEST_F(ResourceLayoutTest, ALongSubmenuStaysAboveTheStatusLine)
{
    Start();
    std::string status, above;
    Steps({Keys({kbEnter}), Idles(2), Then([] { SelectGame(TGame::Totocalcio); }), Idles(2),
           Keys({kbAltP, 'c', 'd'}), Idles(2), Then([&] {
               status = driver->Line(24);
               above = driver->Line(23);
           }, {kbEsc, kbEsc, kbEsc}),
           Then([] {}, {kbAltX})});
    app->Run();
    EXPECT_NE(status.find("Alt-X Esci"), std::string::npos) << status;
    EXPECT_NE(above.find("\xe2\x94\x98"), std::string::npos) << "the box's last line just above it: " << above;
}

// The tool bar stands at the bottom of the desktop on a screen of any height, below the game's
// system window: on 80 x 25 the games with a tall window (Enalotto, Totogol, Tris, Lotto) get the
// buttons' two caption lines in the two rows the window leaves, the others the whole buttons.
TEST_F(ResourceLayoutTest, TheToolBarStandsBelowTheSystemWindowOfEveryGame)
{
    for (const auto& [w, h] : {std::pair{80, 25}, std::pair{120, 40}}) {
        Start(w, h);
        for (TGame g : AllGames) {
            SelectGame(g);
            CreateToolBar();
            ASSERT_NE(ToolBar(), nullptr);
            const TRect bar = ToolBar()->GetBounds();
            const int buttons = bar.a.y + 4 == TProgram::Desktop->Size.y ? 4 : 2;
            EXPECT_EQ(bar.a.y + buttons, TProgram::Desktop->Size.y) << w << " x " << h << " " << GameFacts(g).Name;
            EXPECT_GE(bar.a.y, SystemWindowBounds(g).b.y) << w << " x " << h << " " << GameFacts(g).Name;
            if (w == 80 && h == 25) {
                EXPECT_EQ(buttons, g == TGame::Totocalcio || g == TGame::Totip ? 4 : 2) << GameFacts(g).Name;
            }
            // the captions show on the screen's rows of the bar, each button between its side lines
            ToolBar()->Show();
            TProgram::Application->Redraw();
            driver->Flush(Screen());
            const int top = TProgram::Desktop->Origin.y + bar.a.y + (buttons == 4 ? 1 : 0);
            EXPECT_NE(driver->Line(top).find("\xe2\x94\x82  Apri  \xe2\x94\x82"), std::string::npos)
                << GameFacts(g).Name << ": " << driver->Line(top);
            EXPECT_NE(driver->Line(top + 1).find("\xe2\x94\x82Storico \xe2\x94\x82"), std::string::npos)
                << GameFacts(g).Name << ": " << driver->Line(top + 1);
        }
        app.reset();
        SetDriver(nullptr);
    }
}

}  // namespace
