// The menu marks on the menu bars of the games: every mark path reaches the item of its condition in
// every game of its family, the marks follow the States, a setter of another game changes nothing,
// and the fixed places of the bars (the option that keeps menus open, the menu defaults).
#include <map>

#include "app/game_switch.h"
#include "app/menu_marks.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "tests/app/program_fixture.h"
#include "tv/menus.h"
#include "ui/program_commands.h"

namespace {

// The command of each marked condition kind (its dispatcher's code).
const std::map<std::string, uint16_t> slotCommands = {
    {"Presences1X2Slot", 105}, {"CPDFormula1X2Slot", 106}, {"Consecutiveness1X2Slot", 107},
    {"Interruptions1X2Slot", 108}, {"Symmetries1X2Slot", 109}, {"Parallels1X2Slot", 110},
    {"SymmetriesPlusParallels1X2Slot", 111}, {"CircularConvergence1X2Slot", 112}, {"Repetitions1X2Slot", 113},
    {"MonoSequenceCount1X2Slot", 114}, {"MonoSequenceLength1X2Slot", 115}, {"PairSequences1X2Slot", 116},
    {"TripleSequences1X2Slot", 117}, {"QuadSequences1X2Slot", 118}, {"MatchPairsTotipSlot", 150},
    {"FilterColumns1X2Slot", 120}, {"SequenceFilters1X2Slot", 119}, {"PointsColumns1X2Slot", 121},
    {"WeightColumns1X2Slot", 122}, {"PercentageSum1X2Slot", 134}, {"LogarithmSum1X2Slot", 135},
    {"BVSPresences1X2Slot", 138}, {"BVSCPDFormula1X2Slot", 141}, {"BVSConsecutiveness1X2Slot", 139},
    {"BVSInterruptions1X2Slot", 140}, {"FirstCategoryPayouts1X2Slot", 136}, {"SecondCategoryPayouts1X2Slot", 137},
    {"FuturoGroupsSlot", 123}, {"FuturoAllowedSumsSlot", 124}, {"FuturoAllowedProductsSlot", 125},
    {"FuturoTotalProbabilitySlot", 126}, {"FuturoAdvancedLimitsSlot", 127}, {"SectionManualOrderSlot", 128},
    {"SectionGroupsSlot", 129}, {"SectionAllowedSumsSlot", 130}, {"SectionAllowedProductsSlot", 131},
    {"SectionTotalProbabilitySlot", 132}, {"SectionAdvancedLimitsSlot", 133},
    {"EvenOddTotogolSlot", 105}, {"EvenOddPositionsTotogolSlot", 122}, {"ConsecutiveEvenOddTotogolSlot", 126},
    {"EvenOddInterruptionsTotogolSlot", 123}, {"CircularConvergenceTotogolSlot", 131}, {"IntervalsTotogolSlot", 106},
    {"AllowedSumsTotogolSlot", 107}, {"ExcludedSumsTotogolSlot", 124}, {"RemaindersTotogolSlot", 108},
    {"MinDistanceTotogolSlot", 109}, {"MaxDistanceTotogolSlot", 110}, {"GlobalDistanceTotogolSlot", 111},
    {"ExactDistancesTotogolSlot", 125}, {"ConsecutiveNumbersTotogolSlot", 112},
    {"ExactConsecutiveNumbersTotogolSlot", 130}, {"InterruptionsTotogolSlot", 120}, {"SymmetriesTotogolSlot", 114},
    {"ParallelsTotogolSlot", 115}, {"SymmetriesPlusParallelsTotogolSlot", 116}, {"PositionsTotogolSlot", 119},
    {"ExcludedCombinationsTotogolSlot", 113}, {"FilterColumnsTotogolSlot", 117}, {"PercentageSumTotogolSlot", 118},
    {"EvenOddTrisSlot", 105}, {"RisingFallingTrisSlot", 114}, {"IntervalsTrisSlot", 106},
    {"AllowedSumsTrisSlot", 107}, {"ExcludedSumsTrisSlot", 124}, {"RemaindersTrisSlot", 108},
    {"AllowedProductsTrisSlot", 125}, {"MinDistanceTrisSlot", 109}, {"MeanDistanceTrisSlot", 111},
    {"MaxDistanceTrisSlot", 110}, {"ExcludedTrisSlot", 115}, {"MultipleWinsTrisSlot", 112},
    {"FilterColumnsTrisSlot", 117}, {"PercentageSumTrisSlot", 118},
    {"EvenOddLottoEnalottoSlot", 105}, {"ConsecutiveEvenOddLottoEnalottoSlot", 126},
    {"EvenOddInterruptionsLottoEnalottoSlot", 123}, {"WhiteBlackLottoEnalottoSlot", 114},
    {"IntervalsLottoEnalottoSlot", 106}, {"AllowedSumsLottoEnalottoSlot", 107}, {"RemaindersLottoEnalottoSlot", 108},
    {"MinDistanceLottoEnalottoSlot", 109}, {"MaxDistanceLottoEnalottoSlot", 110},
    {"GlobalDistanceLottoEnalottoSlot", 111}, {"ExcludedCombinationsLottoEnalottoSlot", 115},
    {"ConsecutiveNumbersLottoEnalottoSlot", 121}, {"InterruptionsLottoEnalottoSlot", 120},
    {"SymmetriesLottoEnalottoSlot", 122}, {"ParallelsLottoEnalottoSlot", 124}, {"PositionsEnalottoSlot", 119},
    {"FilterColumnsLottoEnalottoSlot", 117}, {"PercentageSumLottoEnalottoSlot", 118},
};

// The square root sign of code page 437, which serves as the check mark. A condition in use has it
// in its item's Param, a suspended one has "?" and one not in use a blank.
const std::string check = "\xFB";

// Goes through the tree depth first, each item before its submenu, and appends to out without
// clearing it. The order depends only on the menu, so two lists taken from the same bar can be
// compared place by place.
void CollectParams(TMenuItem* items, std::vector<std::string>& out)
{
    for (TMenuItem* p = items; p; p = p->Next) {
        out.push_back(p->Param);
        if (p->SubMenu) CollectParams(p->SubMenu->Items, out);
    }
}

// Runs the application with its menu bars but feeds the marks from the fixture's own tables, so
// that a test can set a condition's state without creating the condition. The link bound, the
// highest recovery level and the forecast state have no replacement here: tests set them in the
// global counters and TearDown clears them.
class MenuMarksTest : public ShellProgramTest {
protected:
    void SetUp() override
    {
        ShellProgramTest::SetUp();
        Start();
        MarkSources().SlotState = [this](TGame game, std::string_view slot) {
            auto it = states.find({game, std::string(slot)});
            // A slot with no entry reads as 0, not in use, so a test lists only the states it
            // cares about.
            return it == states.end() ? uint16_t(0) : it->second;
        };
        MarkSources().CrossedRecoveryLevelState = [this](TGame game) { return crossedLevels[size_t(game)]; };
        MarkSources().CrossLinkState = [this](TGame game) { return crossLinks[size_t(game)]; };
        MarkSources().HasComment = [this](TGame game) { return comments[size_t(game)]; };
    }
    void TearDown() override
    {
        // The functions installed by SetUp hold a pointer to this fixture, so they have to be
        // replaced before it is destroyed; otherwise a later marking would call into a dead
        // object.
        MarkSources() = StoreMarkSources();
        LinkCounts() = TLinkCounts();
        ForecastStates().ForecastState.fill(0);
        ShellProgramTest::TearDown();
    }
    // A path has one number for each menu level, parted by ">". A path that leads nowhere gives a
    // text that no mark equals, so the comparison fails with a readable message instead of
    // following a null pointer.
    std::string ParamAt(std::string_view path)
    {
        TMenuItem* item = FindMarkedItem(path);
        return item ? item->Param : "<missing>";
    }
    // A copy of every Param on the current bar. Compared before and after a call, it also catches
    // a mark set on the wrong item, which looking at one path would miss. It has to be taken again
    // after each change of game, because the bar is then another.
    std::vector<std::string> AllParams()
    {
        std::vector<std::string> params;
        CollectParams(TProgram::MenuBar->Menu->Items, params);
        return params;
    }

    // By game and slot name: 0 not in use, 1 in use, 2 suspended.
    std::map<std::pair<TGame, std::string>, uint16_t> states;
    // Seven places, because these arrays are indexed by the game's number: 0 is no game and 1 to 6
    // are the games.
    std::array<uint16_t, 7> crossedLevels{};
    std::array<uint16_t, 7> crossLinks{};
    std::array<bool, 7> comments{};
};

TEST_F(MenuMarksTest, EveryPathReachesTheItemOfItsConditionInEveryGameOfItsFamily)
{
    // The command expected at path "2", by game number. Place 0 is never read, since the loop goes
    // over the games only.
    const std::array<uint16_t, 7> forecast = {0, 3205, 3205, 3210, 3208, 3209, 3210};
    for (TGame game : AllGames) {
        SelectGame(game);
        SCOPED_TRACE(game);
        int checked = 0;
        for (const TConditionMarkRow& row : ConditionMarkRows()) {
            if (row.Family != MarkFamilyOfGame(game)) continue;
            // Totip shares the family of Totocalcio but its menu is laid out differently, so a row
            // carries a second path for it. An empty path means that the condition has no item in
            // this game.
            std::string_view path = game == TGame::Totip ? row.TotipPath : row.Path;
            if (path.empty()) continue;
            TMenuItem* item = FindMarkedItem(path);
            // Lotto and Enalotto share their rows, so the row for the positions comes up for Lotto
            // as well, where no item may be found.
            if (game == TGame::Lotto && row.Slot == "PositionsEnalottoSlot") {
                EXPECT_EQ(item, nullptr);  // Lotto's menu stops before Enalotto's positions
                continue;
            }
            // Has to end the test on a null item, because the next line reads its Command.
            ASSERT_NE(item, nullptr) << row.Slot << " at " << path;
            // Looked up by slot name, as the codes repeat between families: 105 is
            // Presences1X2Slot in one and EvenOddTotogolSlot in another. A marked slot absent from
            // slotCommands makes at() throw, so a new row needs its entry there too.
            EXPECT_EQ(item->Command, slotCommands.at(std::string(row.Slot))) << row.Slot << " at " << path;
            ++checked;
        }
        // Keeps the loop from passing with nothing checked, for instance if no row matched the
        // family. The bound has to stay below the shortest family, Tris, which has 14 slots in the
        // table.
        EXPECT_GT(checked, 12);
        EXPECT_EQ(FindMarkedItem("2")->Command, forecast[size_t(game)]);
        EXPECT_EQ(FindMarkedItem("5")->Command, cmSystemComment);
        bool totip = game == TGame::Totip;
        // Totip has one more entry before these in the third menu, so the recovery levels move
        // from 3>5 to 3>6 and the links from 3>6 to 3>7.
        EXPECT_EQ(FindMarkedItem(totip ? "3>6>1" : "3>5>1")->Command, cmRecoveryLevels);
        EXPECT_EQ(FindMarkedItem(totip ? "3>6>2" : "3>5>2")->Command, cmCrossedRecoveryLevels);
        EXPECT_EQ(FindMarkedItem(totip ? "3>7>1" : "3>6>1")->Command, cmLinks);
        EXPECT_EQ(FindMarkedItem(totip ? "3>7>2" : "3>6>2")->Command, cmCrossLinks);
    }
}

TEST_F(MenuMarksTest, AMarkFollowsTheStateOfItsCondition)
{
    SelectGame(TGame::Totocalcio);
    EXPECT_EQ(ParamAt("3>1>1"), " ");  // the switch marked every item
    states[{TGame::Totocalcio, "Presences1X2Slot"}] = 1;
    // Changing the state does not touch the menu; the mark is renewed when the setter is called,
    // and reads the state at that moment.
    MarkConditionSlotItem("Presences1X2Slot");
    EXPECT_EQ(ParamAt("3>1>1"), check);
    states[{TGame::Totocalcio, "Presences1X2Slot"}] = 2;  // suspended by the summary
    MarkConditionSlotItem("Presences1X2Slot");
    EXPECT_EQ(ParamAt("3>1>1"), "?");
    states[{TGame::Totocalcio, "Presences1X2Slot"}] = 0;  // its values emptied
    MarkConditionSlotItem("Presences1X2Slot");
    EXPECT_EQ(ParamAt("3>1>1"), " ");

    // all at once, on the bar of the game switched to
    states[{TGame::Totogol, "PositionsTotogolSlot"}] = 1;
    states[{TGame::Totogol, "FilterColumnsTotogolSlot"}] = 2;
    // Totogol's number is 4, here and in comments. These are set before SelectGame, because the
    // switch itself marks the whole new bar and no setter is called after it.
    ForecastStates().ForecastState[4] = 1;
    comments[4] = true;
    SelectGame(TGame::Totogol);
    EXPECT_EQ(ParamAt("3>1>10>1"), check);
    EXPECT_EQ(ParamAt("3>2>1"), "?");
    // An item whose state was not set must come out blank, which shows that the switch did not
    // simply mark everything.
    EXPECT_EQ(ParamAt("3>1>1>1"), " ");
    EXPECT_EQ(ParamAt("2"), check);
    EXPECT_EQ(ParamAt("5"), check);
}

TEST_F(MenuMarksTest, TheSignGamesPlaceTheirMarksEachOnItsOwnItems)
{
    // Both sign games get the same three states, including the one that belongs only to the other,
    // so a mark that appears in the wrong game can be seen.
    states[{TGame::Totip, "FilterColumns1X2Slot"}] = 1;
    states[{TGame::Totip, "MatchPairsTotipSlot"}] = 1;
    states[{TGame::Totocalcio, "FilterColumns1X2Slot"}] = 1;
    states[{TGame::Totocalcio, "MatchPairsTotipSlot"}] = 1;
    states[{TGame::Totocalcio, "FuturoGroupsSlot"}] = 1;
    states[{TGame::Totip, "FuturoGroupsSlot"}] = 1;

    SelectGame(TGame::Totip);
    // The same slot has two places: 3>3>1 in Totip, where 3>2 is the match pairs item, and 3>2>1
    // in Totocalcio.
    EXPECT_EQ(ParamAt("3>3>1"), check);
    EXPECT_EQ(ParamAt("3>2"), check);
    std::vector<std::string> before = AllParams();
    MarkConditionSlotItem("FuturoGroupsSlot");  // Totocalcio's only
    // The state of this slot is 1 for Totip too, so it is the missing path that keeps the bar
    // unchanged, not the state.
    EXPECT_EQ(AllParams(), before);

    SelectGame(TGame::Totocalcio);
    EXPECT_EQ(ParamAt("3>2>1"), check);
    EXPECT_EQ(ParamAt("3>3>5>1"), check);
    before = AllParams();
    MarkConditionSlotItem("MatchPairsTotipSlot");  // Totip's only
    MarkConditionSlotItem("EvenOddTotogolSlot");   // another family
    EXPECT_EQ(AllParams(), before);
}

TEST_F(MenuMarksTest, TheLinkAndRecoveryLevelMarksReadTheirCounters)
{
    SelectGame(TGame::Totip);
    LinkCounts().LinkUpperBound[2] = 1;  // only Link 0 in use
    LinkCounts().HighestRecoveryLevel[2] = 3;
    crossLinks[2] = 1;
    // The counters were changed after SelectGame had marked the bar, so all the marks are renewed
    // here in one call.
    UpdateConditionMarks();
    // The bound is one past the highest link, so 1 means Link 0 alone and leaves the item blank;
    // with 2, set below, it gets the check mark.
    EXPECT_EQ(ParamAt("3>7>1"), " ");
    EXPECT_EQ(ParamAt("3>6>1"), check);
    EXPECT_EQ(ParamAt("3>7>2"), check);
    EXPECT_EQ(ParamAt("3>6>2"), " ");
    LinkCounts().LinkUpperBound[2] = 2;
    crossedLevels[2] = 1;
    // Each of these two renews its own item; the whole bar is not marked again after the second
    // change.
    MarkLinkItem();
    MarkCrossedRecoveryLevelsItem();
    EXPECT_EQ(ParamAt("3>7>1"), check);
    EXPECT_EQ(ParamAt("3>6>2"), check);
}

TEST_F(MenuMarksTest, LottoHasNoPositionsItemAndItsSetterChangesNothing)
{
    // Active in both games, so that Lotto's unchanged bar comes from the absent item and not from
    // a state of 0.
    states[{TGame::Lotto, "PositionsEnalottoSlot"}] = 1;
    states[{TGame::Enalotto, "PositionsEnalottoSlot"}] = 1;
    SelectGame(TGame::Lotto);
    std::vector<std::string> before = AllParams();
    MarkConditionSlotItem("PositionsEnalottoSlot");
    EXPECT_EQ(AllParams(), before);
    SelectGame(TGame::Enalotto);
    EXPECT_EQ(ParamAt("3>1>11"), check);
}

TEST_F(MenuMarksTest, TheBarsKeepTheirFixedPlaces)
{
    // Starts from 0, the main menu, whose bar has its own layout and default.
    for (int n = 0; n <= GameCount; ++n) {
        const TGame game = TGame(n);
        SCOPED_TRACE(game);
        if (game == TGame::None)
            ReturnToMainMenu();
        else
            SelectGame(game);
        TMenuView* bar = TProgram::MenuBar;
        ASSERT_NE(bar, nullptr);
        // The system menu is found by its character, ≡ in code page 437.
        TMenuItem* system = bar->FindItem(char(0xF0));
        ASSERT_TRUE(system && system->SubMenu);
        TMenuItem* settings = system->SubMenu->Items;
        // Steps to the settings entry: two steps, to the third item, in the main menu; no step,
        // the first item, in a game.
        for (int i = 1; i < (game == TGame::None ? 3 : 1); ++i) settings = settings->Next;
        ASSERT_TRUE(settings && settings->SubMenu);
        TMenuItem* option = settings->SubMenu->Items;
        // Eight steps from the first item reach the ninth. The loop stops at a null, so a menu
        // that is too short fails at the check below.
        for (int i = 1; option && i < 9; ++i) option = option->Next;
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->Command, cmToggleMenuStaysOpen);
        EXPECT_EQ(option->Param, "No");
        ASSERT_NE(bar->FindItem('G'), nullptr);
        if (game == TGame::None) {
            EXPECT_EQ(bar->Menu->Default, bar->FindItem('G'));
            continue;
        }
        TMenuItem* file = bar->FindItem('F');
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(bar->Menu->Default, file);
        EXPECT_EQ(file->SubMenu->Default, file->SubMenu->Items);
        // Moves two defaults at once: the bar's goes from F to P, and the one inside P goes to its
        // second item. The call after it brings the inner one back to the first.
        SetForecastMenuDefaultSecond();
        TMenuItem* p = bar->FindItem('P');
        EXPECT_EQ(bar->Menu->Default, p);
        EXPECT_EQ(p->SubMenu->Default, p->SubMenu->Items->Next);
        SetForecastMenuDefaultFirst();
        EXPECT_EQ(p->SubMenu->Default, p->SubMenu->Items);
    }
}

}  // namespace
