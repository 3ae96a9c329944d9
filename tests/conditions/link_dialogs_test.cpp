// The Link and recovery-level dialogs of the resource file, run by keys as the user types them: the
// ranges entered page by page, checked and compiled into the tables of the expansion.
#include "tests/conditions/condition_fixture.h"

#include <cstring>

#include "conditions/link_commands.h"
#include "conditions/link_dialogs.h"
#include "core/run_records.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"

namespace {

uint16_t Char(char c)
{
    // A key event holds the scan code in the high byte and the character in the low one. The casts
    // to uint8_t keep a character above 127 from spreading its sign into the scan code.
    return uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c));
}

// A command runs its dialog to the end before it returns, so a test queues its keys first and
// checks the results afterwards. What must be typed later, once the dialog has reacted, is pushed
// from the driver's onIdle.
class LinkDialogsTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        screen = std::make_unique<TTestScreen>();
        // The dialogs are read from the resource file as streamed objects, so their types must be
        // registered before one is loaded.
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterValidate();
        RegisterSharedControlTypes();
        RegisterLinkDialogTypes();
        std::string error;
        ASSERT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
        // a dialog still open when the keys run out is cancelled
        screen->driver.onIdle = [this] {
            // Without this Esc, a dialog left open by a wrong key sequence would wait forever. The
            // count makes that case visible: a test that expects 0 knows its own keys closed the
            // dialog.
            if (screen->driver.Pending() == 0) {
                ++cancelled;
                screen->driver.PushKey(kbEsc);
            }
        };
        Shell().CurrentGame = TGame::Totocalcio;
    }

    void TearDown() override
    {
        // The setup is undone in reverse: the resource file, then the screen, then the base
        // fixture.
        CloseResourceFile();
        screen.reset();
        ConditionTest::TearDown();
    }

    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) screen->driver.PushKey(k);
    }
    void Type(std::string_view text)
    {
        for (char c : text) screen->driver.PushKey(Char(c));
    }

    // Besides the counts this sets the game's upper bound to the highest Link plus one, as the
    // recount would: Links 0, 1, 2 and 5 give 6. The dialog takes its last page from the Links in
    // use, here 5.
    static void UseLinks(TGame game, std::initializer_list<std::pair<int, uint16_t>> counts)
    {
        TLinkCounts& c = LinkCounts();
        c.LinkUseCounts.fill(0);
        int upper = 0;
        for (auto [link, n] : counts) {
            c.LinkUseCounts[size_t(link)] = n;
            upper = std::max(upper, link + 1);
        }
        c.LinkUpperBound[size_t(game)] = uint16_t(upper);
    }

    std::unique_ptr<TTestScreen> screen;
    int cancelled = 0;
};

TEST_F(LinkDialogsTest, LinksEnteredPageByPageCompileByteForByte)
{
    // Links 3 and 4 have no members but lie between used ones, so they still have pages.
    UseLinks(TGame::Totocalcio, {{0, 2}, {1, 5}, {2, 3}, {5, 4}});
    Type("3..5");
    Keys({kbTab});
    Type("10..30");
    // The plus turns the page and is not typed into the field. The focus stays on the point sum,
    // so Shift-Tab is needed to get back to the filters.
    Keys({Char('+'), kbShiftTab});  // Link 2
    Type("2..3");
    Keys({kbEnd});      // Link 5, the last in use
    // Two Tabs from the filter range pass the point sum and reach the single points for score 0.
    Keys({kbTab, kbTab});
    Type("1..2");       // Link 5 scoring 0 points
    Keys({Char('+')});  // stays on 5
    Keys({kbHome, kbEnter});
    RunLinksCommand();
    EXPECT_EQ(cancelled, 0) << MessageTexts().size();
    // The text after << is evaluated only when the assertion fails, so MessageTexts()[0] is not
    // read while the list is empty.
    ASSERT_TRUE(CollectedMessages().empty()) << MessageTexts()[0];

    TLinkTable& table = *GameConditions(TGame::Totocalcio).Links;
    EXPECT_EQ(table.Link(1).FiltersRange.Get(), "3..5");
    EXPECT_EQ(table.Link(1).PointSumRange.Get(), "10..30");
    EXPECT_EQ(table.Link(2).FiltersRange.Get(), "2..3");
    EXPECT_EQ(table.Link(5).SinglePointRange[0].Get(), "1..2");
    EXPECT_TRUE(table.Link(3).FiltersRange.Empty()) << "a Link without members is not filled";

    // One row a Link, 0..5. The blank rows 3 and 4 keep the index equal to the Link and are not
    // compared. Link 1 has 5 members and a minimum of 3, so 2 may fail; Link 2 has 3 and a minimum
    // of 2, so 1 may.
    const uint16_t expected[6][5] = {
        {2, 2, 0, 0, 65525}, {3, 5, 2, 10, 30}, {2, 3, 1, 0, 65525}, {}, {}, {4, 4, 0, 0, 65525},
    };
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[0], expected[0], sizeof expected[0]), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[1], expected[1], sizeof expected[1]), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[2], expected[2], sizeof expected[2]), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[5], expected[5], sizeof expected[5]), 0);
    EXPECT_TRUE(CompiledLinks().AnySinglePointLimit);
    EXPECT_EQ(RunRecords().LinkSinglePointLimits[5].Min[0], 1);
    EXPECT_EQ(RunRecords().LinkSinglePointLimits[5].Max[0], 2);
}

// Every screen seen while a dialog waited for keys, as UTF-8 lines.
std::string ScreenNow(const TMemoryDriver& driver)
{
    // The 25 lines are joined with a line feed after each, so a test can search the whole screen
    // or split it again by row.
    std::string all;
    for (int y = 0; y < 25; ++y) all += driver.Line(y) + "\n";
    return all;
}

TEST_F(LinkDialogsTest, PagingGoingToAndAFaultThatReopensOnLinkOne)
{
    // Link 5 is the last in use and has two members, which makes the 3..3 typed below a fault.
    UseLinks(TGame::Totocalcio, {{1, 1}, {2, 1}, {5, 2}});
    std::vector<std::string> screens;
    // the screens are taken whenever the keys run out; the first time, the fault is mended
    screen->driver.onIdle = [this, &screens] {
        // This handler replaces the one of the fixture, so it must send the Esc itself if the
        // dialog waits a second time.
        if (screen->driver.Pending() != 0) return;
        screens.push_back(ScreenNow(screen->driver));
        // The first wait comes after the fault, when the dialog has opened again. The screen is
        // saved before the new keys go in, so it shows the reopened page unchanged.
        if (screens.size() == 1) {
            Keys({kbHome});
            Type("0..1");
            // Alt-V asks for a Link to go to; the 2 and Enter answer it, and the next text goes
            // into the filters of Link 2.
            Keys({kbAltV});
            Type("2");
            Keys({kbEnter});
            Type("1..1");
            Keys({kbEnd});
            Type("1..2");
            Keys({kbEnter});
        } else {
            ++cancelled;
            screen->driver.PushKey(kbEsc);
        }
    };
    Keys({Char('+'), Char('+'), Char('+')});  // Links 2, 3, 4
    Keys({kbAltV});
    Type("9");
    Keys({kbEnter});  // no Link 9: a beep, still on 4
    // The range typed next ends up on Link 5, which proves that the refused jump to 9 left the
    // dialog on 4.
    Keys({Char('+')});
    Type("3..3");     // Link 5 has two members
    Keys({kbEnter});
    RunLinksCommand();
    // One screen means one wait: the second set of keys was accepted and closed the dialog.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(cancelled, 0);
    const std::vector<std::string> faults = {
        "Link 5 : Numero Minimo di Filtri non valido o maggiore di quelli in gioco : 3 !",
        "Link 5 : Numero Massimo di Filtri non valido o maggiore di quelli in gioco : 3 !",
    };
    EXPECT_EQ(MessageTexts(), faults);
    // reopened on Link 1, with its header
    EXPECT_NE(screens[0].find("Link Nº 01 : 1 Filtri Inseriti"), std::string::npos) << screens[0];
    // The last page is 5, the highest Link in use, not the number of Links in use, which is 3.
    EXPECT_NE(screens[0].find("su 05"), std::string::npos);
    TLinkTable& table = *GameConditions(TGame::Totocalcio).Links;
    EXPECT_EQ(table.Link(5).FiltersRange.Get(), "1..2");
    EXPECT_EQ(table.Link(1).FiltersRange.Get(), "0..1");
    EXPECT_EQ(table.Link(2).FiltersRange.Get(), "1..1");
    EXPECT_TRUE(table.Link(4).FiltersRange.Empty());
    // Link 1 has one member and the range 0..1, so 1 - 0 = 1 may fail.
    EXPECT_EQ(CompiledLinks().LinkLimits[1].AllowedMisses, 1);
    EXPECT_FALSE(SystemState().SystemSavedFlags[1]) << "typing marked the system changed";
}

TEST_F(LinkDialogsTest, CrossedLinksGrowByPlusOnceTheyHaveALink)
{
    UseLinks(TGame::Totocalcio, {{0, 1}, {1, 2}, {2, 1}});
    std::vector<std::string> screens;
    // Each wait is one step: fill the first node and add a second, fill that and confirm, and
    // cancel if the dialog still waits.
    screen->driver.onIdle = [this, &screens] {
        if (screen->driver.Pending() != 0) return;
        screens.push_back(ScreenNow(screen->driver));
        if (screens.size() == 1) {
            Type("1");
            Keys({kbDown});
            Type("2");
            // The ten Link fields come before the presences. From the second field nine Downs lead
            // to the eleventh.
            for (int i = 0; i < 9; ++i) Keys({kbDown});
            Type("12");
            // Node 1 now has Links, so this plus adds a node, while the one sent before the dialog
            // opened did nothing.
            Keys({Char('+')});
        } else if (screens.size() == 2) {
            Type("0");
            Keys({kbDown});
            Type("2");
            for (int i = 0; i < 9; ++i) Keys({kbDown});
            Type("2");
            Keys({kbEnter});
        } else {
            ++cancelled;
            screen->driver.PushKey(kbEsc);
        }
    };
    Keys({Char('+')});  // a first node without Links does not grow
    RunCrossLinksCommand();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(CollectedMessages().empty());
    EXPECT_NE(screens[0].find("su 01"), std::string::npos);
    EXPECT_NE(screens[1].find("su 02"), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("Nº  02"), std::string::npos);

    ASSERT_TRUE(GameConditions(TGame::Totocalcio).CrossLinks);
    EXPECT_EQ(GameConditions(TGame::Totocalcio).CrossLinks->Count(), 2);
    EXPECT_EQ(LinkCounts().CrossLinkState[1], 2);
    const TCompiledLinkTables& t = CompiledLinks();
    ASSERT_EQ(t.CrossLinkEntryCount, 2);
    uint8_t first[277] = {};
    first[1] = first[2] = 1;
    // Presences 12 are two digits, 1 and 2, not twelve. The smallest is 1, so byte 274 is 2 - 1 =
    // 1.
    first[256 + 1] = first[256 + 2] = 1;
    first[274] = 1;
    first[275] = 2;
    first[276] = 2;
    EXPECT_EQ(std::memcmp(&t.CrossLinkEntries[0], first, 277), 0);
    uint8_t second[277] = {};
    second[0] = second[2] = 1;
    second[256 + 2] = 1;
    // Both members must hold: the one presence admitted is 2, and 2 - 2 = 0 may fail.
    second[274] = 0;
    second[275] = 2;
    second[276] = 2;
    EXPECT_EQ(std::memcmp(&t.CrossLinkEntries[1], second, 277), 0);
}

TEST_F(LinkDialogsTest, OnlyUnlinkedFiltersLeaveTheCrossedLinksOff)
{
    // Link 0 alone gives nothing to cross. The command tells the user so and returns without a
    // dialog, which is why no keys are queued.
    UseLinks(TGame::Totocalcio, {{0, 3}});
    RunCrossLinksCommand();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{Utf8ToCp437(CrossLinksOffMessage)});
    EXPECT_EQ(CollectedMessages()[0].Options, mfInformation | mfOKButton);
    // Neither the list nor the storage for its entries is created when the command is refused.
    EXPECT_FALSE(GameConditions(TGame::Totocalcio).CrossLinks);
    EXPECT_FALSE(ConditionStore().CrossLinkEntries);
}

TEST_F(LinkDialogsTest, DeletingTheFirstNodeBringsTheSecondForward)
{
    UseLinks(TGame::Totocalcio, {{1, 1}, {2, 1}, {3, 1}});
    // The state is set to match the three nodes built below, as if they had been entered and
    // accepted before.
    LinkCounts().CrossLinkState[1] = 3;
    ASSERT_TRUE(CreateCrossLinkList(TGame::Totocalcio));
    TCrossLinkList& list = *GameConditions(TGame::Totocalcio).CrossLinks;
    for (int i = 1; i <= 3; ++i) {
        // The new list already has node 1, so only nodes 2 and 3 are appended.
        if (i > 1) list.Append();
        list.Node(i).Links[0].Set(std::to_string(i));
        // i % 3 + 1 gives 2, 3, 1, so the pairs are 1-2, 2-3 and 3-1: two different Links in each
        // node, and a first Link that identifies the node after the deletion.
        list.Node(i).Links[1].Set(std::to_string(i % 3 + 1));
        list.Node(i).Presences.Set("1");
    }
    Keys({kbAltE, kbEnter});
    RunCrossLinksCommand();
    EXPECT_EQ(cancelled, 0);
    ASSERT_TRUE(GameConditions(TGame::Totocalcio).CrossLinks);
    // The reference was taken before the command ran, so these reads count on the command having
    // edited that same list.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Node(1).Links[0].Get(), "2");
    EXPECT_EQ(list.Node(2).Links[0].Get(), "3");
    // Closing the dialog compiles the remaining nodes again, which brings the state from 3 down to
    // 2.
    EXPECT_EQ(LinkCounts().CrossLinkState[1], 2);
}

TEST_F(LinkDialogsTest, RecoveryLevelsShowTheirCountsAndCompile)
{
    // The counts are written by hand, so the total in slot 37 must be kept equal to 1 + 12 = 13.
    LinkCounts().RecoveryLevelUseCounts.fill(0);
    LinkCounts().RecoveryLevelUseCounts[1] = 1;
    LinkCounts().RecoveryLevelUseCounts[20] = 12;
    LinkCounts().RecoveryLevelUseCounts[37] = 13;
    LinkCounts().HighestRecoveryLevel[1] = 20;
    std::vector<std::string> screens;
    screen->driver.onIdle = [this, &screens] {
        if (screen->driver.Pending() != 0) return;
        screens.push_back(ScreenNow(screen->driver));
        if (screens.size() == 1) {
            Type("1..1");
            // The fields follow the levels in order: 19 Downs from level 1 lead to level 20.
            for (int i = 0; i < 19; ++i) Keys({kbDown});
            Type("2..10");
            Keys({kbEnter});
        } else {
            ++cancelled;
            screen->driver.PushKey(kbEsc);
        }
    };
    RunRecoveryLevelsCommand();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(CollectedMessages().empty()) << MessageTexts()[0];
    // level 1 on its line, level 20 beside level 2, the total on line 21
    const auto lines = [&] {
        std::vector<std::string> v;
        size_t at = 0;
        // Each pass cuts one line before the next line feed, so lines[n] is screen row n, counted
        // from 0.
        for (size_t nl; (nl = screens[0].find('\n', at)) != std::string::npos; at = nl + 1)
            v.push_back(screens[0].substr(at, nl - at));
        return v;
    }();
    EXPECT_NE(lines[3].find("A :    1 "), std::string::npos) << lines[3];
    // T is the twentieth letter and so names level 20. The two columns put it on the row of level
    // 2.
    EXPECT_NE(lines[4].find("T :  12 "), std::string::npos) << lines[4];
    EXPECT_NE(lines[22].find("  13"), std::string::npos) << lines[22];

    TRecoveryLevelTable& table = *GameConditions(TGame::Totocalcio).RecoveryLevels;
    EXPECT_EQ(table.Level(1).Range.Get(), "1..1");
    EXPECT_EQ(table.Level(20).Range.Get(), "2..10");
    // The total was left blank and gets its default, 0 up to the 13 uses.
    EXPECT_EQ(table.Total().Range.Get(), "0..13");
    // Three pairs of minimum and maximum, for level 1, level 20 and the total. Each comparison
    // takes one pair of 4 bytes.
    const uint16_t expected[] = {1, 1, 2, 10, 0, 13};
    EXPECT_EQ(std::memcmp(&CompiledLinks().RecoveryLevelLimits[1], expected, 4), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().RecoveryLevelLimits[20], expected + 2, 4), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().RecoveryLevelLimits[37], expected + 4, 4), 0);
}

TEST_F(LinkDialogsTest, CrossedRecoveryLevelsComeAndGoWithTheirState)
{
    LinkCounts().RecoveryLevelUseCounts.fill(0);
    LinkCounts().RecoveryLevelUseCounts[1] = 2;
    LinkCounts().RecoveryLevelUseCounts[2] = 2;
    // This Esc comes from the test itself, so the fixture's count of cancelled dialogs stays 0 for
    // the check further down.
    Keys({kbEsc});
    RunCrossedRecoveryLevelsCommand();
    EXPECT_FALSE(GameConditions(TGame::Totocalcio).CrossedRecoveryLevels) << "cancelled with nothing set";

    // The second run starts on the levels of the first row; one Down leads to its range.
    Type("AB");
    Keys({kbDown});
    Type("1..2");
    Keys({kbEnter});
    RunCrossedRecoveryLevelsCommand();
    EXPECT_EQ(cancelled, 0);
    ASSERT_TRUE(GameConditions(TGame::Totocalcio).CrossedRecoveryLevels);
    // The state 1 marks crossed levels that passed the check, and the table is now kept with the
    // game's conditions.
    EXPECT_EQ(LinkCounts().CrossedRecoveryLevelState[1], 1);
    const TCrossedRecoveryLevelGroup& g = CompiledLinks().CrossedRecoveryLevelGroups[0];
    EXPECT_EQ(CompiledLinks().CrossedRecoveryLevelGroupCount, 1);
    EXPECT_EQ(g.LevelCount, 2);
    EXPECT_EQ(g.Levels[0], 1);
    EXPECT_EQ(g.Levels[1], 2);
    EXPECT_EQ(g.Min, 1);
    EXPECT_EQ(g.Max, 2);
}

}  // namespace
