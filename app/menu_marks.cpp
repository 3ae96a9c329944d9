// The menu marks, driven by one table of the marked condition items.
#include "app/menu_marks.h"

#include <array>

#include "app/menu_paths.h"
#include "conditions/condition_kinds.h"
#include "conditions/condition_mark_states.h"
#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/game_tables.h"
#include "tv/menus.h"
#include "ui/shell_state.h"

namespace {

using F = TMarkFamily;

// Each row ties a condition slot to its menu item. A path gives the item's place at each menu
// level, so "3>1>10>2" has four steps. The last column is read for Totip alone; other games use
// the first path, and an empty path means no mark. Totip has an extra item at "3>2", which moves
// the later groups down by one: the filter columns are at "3>2>1" in Totocalcio and "3>3>1" in
// Totip. A change in a menu's order must be repeated here.
constexpr TConditionMarkRow kRows[] = {
    // the sign games: Totocalcio's path, Totip's path
    {"Presences1X2Slot", F::SignGames, "3>1>1", "3>1>1"},
    {"CPDFormula1X2Slot", F::SignGames, "3>1>2", "3>1>2"},
    {"Consecutiveness1X2Slot", F::SignGames, "3>1>3", "3>1>3"},
    {"Interruptions1X2Slot", F::SignGames, "3>1>4", "3>1>4"},
    {"Symmetries1X2Slot", F::SignGames, "3>1>5", "3>1>5"},
    {"Parallels1X2Slot", F::SignGames, "3>1>6", "3>1>6"},
    {"SymmetriesPlusParallels1X2Slot", F::SignGames, "3>1>7", "3>1>7"},
    {"CircularConvergence1X2Slot", F::SignGames, "3>1>8", "3>1>8"},
    {"Repetitions1X2Slot", F::SignGames, "3>1>9", "3>1>9"},
    {"MonoSequenceCount1X2Slot", F::SignGames, "3>1>10>1", "3>1>10>1"},
    {"MonoSequenceLength1X2Slot", F::SignGames, "3>1>10>2", "3>1>10>2"},
    {"PairSequences1X2Slot", F::SignGames, "3>1>11>1", "3>1>11>1"},
    {"TripleSequences1X2Slot", F::SignGames, "3>1>11>2", "3>1>11>2"},
    {"QuadSequences1X2Slot", F::SignGames, "3>1>11>3", "3>1>11>3"},
    {"MatchPairsTotipSlot", F::SignGames, "", "3>2"},
    {"FilterColumns1X2Slot", F::SignGames, "3>2>1", "3>3>1"},
    {"SequenceFilters1X2Slot", F::SignGames, "3>2>2", "3>3>2"},
    {"PointsColumns1X2Slot", F::SignGames, "3>2>3", "3>3>3"},
    {"WeightColumns1X2Slot", F::SignGames, "3>2>4", "3>3>4"},
    {"PercentageSum1X2Slot", F::SignGames, "3>3>1", "3>4>1"},
    {"LogarithmSum1X2Slot", F::SignGames, "3>3>2", "3>4>2"},
    {"BVSPresences1X2Slot", F::SignGames, "3>3>3>1", "3>4>3>1"},
    {"BVSCPDFormula1X2Slot", F::SignGames, "3>3>3>2", "3>4>3>2"},
    {"BVSConsecutiveness1X2Slot", F::SignGames, "3>3>3>3", "3>4>3>3"},
    {"BVSInterruptions1X2Slot", F::SignGames, "3>3>3>4", "3>4>3>4"},
    {"FirstCategoryPayouts1X2Slot", F::SignGames, "3>3>4>1", "3>4>4>1"},
    {"SecondCategoryPayouts1X2Slot", F::SignGames, "3>3>4>2", "3>4>4>2"},
    {"FuturoGroupsSlot", F::SignGames, "3>3>5>1", ""},
    {"FuturoAllowedSumsSlot", F::SignGames, "3>3>5>2", ""},
    {"FuturoAllowedProductsSlot", F::SignGames, "3>3>5>3", ""},
    {"FuturoTotalProbabilitySlot", F::SignGames, "3>3>5>4", ""},
    {"FuturoAdvancedLimitsSlot", F::SignGames, "3>3>5>5", ""},
    {"SectionManualOrderSlot", F::SignGames, "3>3>6>1", ""},
    {"SectionGroupsSlot", F::SignGames, "3>3>6>2", ""},
    {"SectionAllowedSumsSlot", F::SignGames, "3>3>6>3", ""},
    {"SectionAllowedProductsSlot", F::SignGames, "3>3>6>4", ""},
    {"SectionTotalProbabilitySlot", F::SignGames, "3>3>6>5", ""},
    {"SectionAdvancedLimitsSlot", F::SignGames, "3>3>6>6", ""},
    // Totogol
    {"EvenOddTotogolSlot", F::Totogol, "3>1>1>1", ""},
    {"EvenOddPositionsTotogolSlot", F::Totogol, "3>1>1>2", ""},
    {"ConsecutiveEvenOddTotogolSlot", F::Totogol, "3>1>1>3", ""},
    {"EvenOddInterruptionsTotogolSlot", F::Totogol, "3>1>1>4", ""},
    {"CircularConvergenceTotogolSlot", F::Totogol, "3>1>1>5", ""},
    {"IntervalsTotogolSlot", F::Totogol, "3>1>2", ""},
    {"AllowedSumsTotogolSlot", F::Totogol, "3>1>3>1", ""},
    {"ExcludedSumsTotogolSlot", F::Totogol, "3>1>3>2", ""},
    {"RemaindersTotogolSlot", F::Totogol, "3>1>3>3", ""},
    {"MinDistanceTotogolSlot", F::Totogol, "3>1>4>1", ""},
    {"MaxDistanceTotogolSlot", F::Totogol, "3>1>4>2", ""},
    {"GlobalDistanceTotogolSlot", F::Totogol, "3>1>4>3", ""},
    {"ExactDistancesTotogolSlot", F::Totogol, "3>1>4>4", ""},
    {"ConsecutiveNumbersTotogolSlot", F::Totogol, "3>1>5>1", ""},
    {"ExactConsecutiveNumbersTotogolSlot", F::Totogol, "3>1>5>2", ""},
    {"InterruptionsTotogolSlot", F::Totogol, "3>1>6", ""},
    {"SymmetriesTotogolSlot", F::Totogol, "3>1>7", ""},
    {"ParallelsTotogolSlot", F::Totogol, "3>1>8", ""},
    {"SymmetriesPlusParallelsTotogolSlot", F::Totogol, "3>1>9", ""},
    {"PositionsTotogolSlot", F::Totogol, "3>1>10>1", ""},
    {"ExcludedCombinationsTotogolSlot", F::Totogol, "3>1>11", ""},
    {"FilterColumnsTotogolSlot", F::Totogol, "3>2>1", ""},
    {"PercentageSumTotogolSlot", F::Totogol, "3>3>1", ""},
    // Tris
    {"EvenOddTrisSlot", F::Tris, "3>1>1", ""},
    {"RisingFallingTrisSlot", F::Tris, "3>1>2", ""},
    {"IntervalsTrisSlot", F::Tris, "3>1>3", ""},
    {"AllowedSumsTrisSlot", F::Tris, "3>1>4>1", ""},
    {"ExcludedSumsTrisSlot", F::Tris, "3>1>4>2", ""},
    {"RemaindersTrisSlot", F::Tris, "3>1>4>3", ""},
    {"AllowedProductsTrisSlot", F::Tris, "3>1>5", ""},
    {"MinDistanceTrisSlot", F::Tris, "3>1>6>1", ""},
    {"MeanDistanceTrisSlot", F::Tris, "3>1>6>2", ""},
    {"MaxDistanceTrisSlot", F::Tris, "3>1>6>3", ""},
    {"ExcludedTrisSlot", F::Tris, "3>1>7", ""},
    {"MultipleWinsTrisSlot", F::Tris, "3>1>8", ""},
    {"FilterColumnsTrisSlot", F::Tris, "3>2>1", ""},
    {"PercentageSumTrisSlot", F::Tris, "3>3>1", ""},
    // Enalotto and Lotto (the positions item is Enalotto's only: Lotto's menu stops before it)
    {"EvenOddLottoEnalottoSlot", F::NumberGames, "3>1>1>1", ""},
    {"ConsecutiveEvenOddLottoEnalottoSlot", F::NumberGames, "3>1>1>2", ""},
    {"EvenOddInterruptionsLottoEnalottoSlot", F::NumberGames, "3>1>1>3", ""},
    {"WhiteBlackLottoEnalottoSlot", F::NumberGames, "3>1>2", ""},
    {"IntervalsLottoEnalottoSlot", F::NumberGames, "3>1>3", ""},
    {"AllowedSumsLottoEnalottoSlot", F::NumberGames, "3>1>4>1", ""},
    {"RemaindersLottoEnalottoSlot", F::NumberGames, "3>1>4>2", ""},
    {"MinDistanceLottoEnalottoSlot", F::NumberGames, "3>1>5>1", ""},
    {"MaxDistanceLottoEnalottoSlot", F::NumberGames, "3>1>5>2", ""},
    {"GlobalDistanceLottoEnalottoSlot", F::NumberGames, "3>1>5>3", ""},
    {"ExcludedCombinationsLottoEnalottoSlot", F::NumberGames, "3>1>6", ""},
    {"ConsecutiveNumbersLottoEnalottoSlot", F::NumberGames, "3>1>7", ""},
    {"InterruptionsLottoEnalottoSlot", F::NumberGames, "3>1>8", ""},
    {"SymmetriesLottoEnalottoSlot", F::NumberGames, "3>1>9", ""},
    {"ParallelsLottoEnalottoSlot", F::NumberGames, "3>1>10", ""},
    {"PositionsEnalottoSlot", F::NumberGames, "3>1>11", ""},
    {"FilterColumnsLottoEnalottoSlot", F::NumberGames, "3>2>1", ""},
    {"PercentageSumLottoEnalottoSlot", F::NumberGames, "3>3>1", ""},
};

// The public marking functions start with this test. A value that is not a game becomes None and
// they stop, so it never serves as an index into the per-game arrays.
TGame CurrentMarkedGame()
{
    TGame game = Shell().CurrentGame;
    return IsGame(game) ? game : TGame::None;
}

// Writes the mark into the item at the end of the path; a missing item changes nothing.
void SetMark(std::string_view path, const std::string& mark)
{
    if (path.empty()) return;
    // The mark replaces the item's parameter text, the place at the right of a menu line where a
    // shortcut's name normally stands.
    if (TMenuItem* item = FindMarkedItem(path)) item->Param = mark;
}

// A single byte in code page 437, where 0xFB is the root sign that serves as a tick. It must not
// be turned into UTF-8.
const std::string checkMark = "\xFB";

// Brings one row's item up to date, and does nothing when the row belongs to another family or the
// game has no such item.
void MarkRow(const TConditionMarkRow& row, TGame game)
{
    // The families reuse the same paths: "3>1>1" is in the rows of both the sign games and Tris.
    // Without this test a row of another family would write its state over an item of the current
    // menu.
    if (MarkFamilyOfGame(game) != row.Family) return;
    std::string_view path = game == TGame::Totip ? row.TotipPath : row.Path;
    if (path.empty()) return;
    const TMarkSources& sources = MarkSources();
    // An unfilled source counts as state 0, which gives a blank mark.
    uint16_t state = sources.SlotState ? sources.SlotState(game, row.Slot) : 0;
    // Written for every state, since the blank is what removes a mark left from before.
    SetMark(path, MarkForState(state));
}

// Off gives a space, the same blank that MarkForState uses, so that writing it wipes out an
// earlier tick.
std::string CheckIf(bool on)
{
    return on ? checkMark : std::string(" ");
}

}  // namespace

// Totocalcio and Totip share the default branch. They are told apart later, when MarkRow picks the
// path.
TMarkFamily MarkFamilyOfGame(TGame game)
{
    switch (GameFacts(game).Family) {
    case TGameFamily::Totogol:
        return F::Totogol;
    case TGameFamily::Tris:
        return F::Tris;
    case TGameFamily::NumberGames:
        return F::NumberGames;
    default:
        return F::SignGames;
    }
}

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const TConditionMarkRow> ConditionMarkRows()
{
    return kRows;
}

// The values are matched to the members by position, so their order here must follow the order in
// which TMarkSources declares them.
TMarkSources StoreMarkSources()
{
    return TMarkSources{ConditionSlotState, CrossedRecoveryLevelStateOf, CrossLinkStateOf, SystemHasComment};
}

// The sources are set up from the store at the first call. The reference lets a caller replace or
// empty one of them, which is why the marking functions test a source before they call it. A
// replaced source shows only when the items are marked again.
TMarkSources& MarkSources()
{
    static TMarkSources sources = StoreMarkSources();
    return sources;
}

// State 1 gives the tick and 2 a question mark; 0 and any other value give the blank.
std::string MarkForState(uint16_t state)
{
    switch (state) {
    case 1:
        return checkMark;
    case 2:
        return "?";
    default:
        return " ";
    }
}

// The result is null when the path leads to no item, and SetMark relies on that.
TMenuItem* FindMarkedItem(std::string_view path)
{
    return MenuBarPathItem('P', path);
}

// For use after a change to a single condition. The name must equal a row's slot text exactly, and
// an unknown name marks nothing.
void MarkConditionSlotItem(std::string_view slotName)
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    for (const TConditionMarkRow& row : kRows)
        if (row.Slot == slotName) MarkRow(row, game);
}

void MarkForecastItem()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    // Only state 1 earns the tick; any other value clears it.
    SetMark("2", CheckIf(ForecastStates().ForecastState[size_t(game)] == 1));
}

void MarkRecoveryLevelsItem()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    // Totip's extra item moves this group too, from 3>5 to 3>6. One recovery level is enough for
    // the tick.
    SetMark(game == TGame::Totip ? "3>6>1" : "3>5>1", CheckIf(LinkCounts().HighestRecoveryLevel[size_t(game)] > 0));
}

void MarkCrossedRecoveryLevelsItem()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    const TMarkSources& sources = MarkSources();
    // An unfilled source counts as not set. The tick then needs exactly the active state, so a
    // state that is set but not active leaves the item blank.
    uint16_t state = sources.CrossedRecoveryLevelState ? sources.CrossedRecoveryLevelState(game) : uint16_t(ConditionNotSet);
    SetMark(game == TGame::Totip ? "3>6>2" : "3>5>2", CheckIf(state == ConditionActive));
}

void MarkLinkItem()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    // The bound has to pass 1: a value of 1 leaves the item blank and 2 ticks it.
    SetMark(game == TGame::Totip ? "3>7>1" : "3>6>1", CheckIf(LinkCounts().LinkUpperBound[size_t(game)] > 1));
}

void MarkCrossLinkItem()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    const TMarkSources& sources = MarkSources();
    // Here any state above 0 ticks the item, unlike the crossed recovery levels, which must be
    // active. An unfilled source gives 0 and so a blank.
    uint16_t state = sources.CrossLinkState ? sources.CrossLinkState(game) : 0;
    SetMark(game == TGame::Totip ? "3>7>2" : "3>6>2", CheckIf(state > 0));
}

void MarkCommentItem()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    const TMarkSources& sources = MarkSources();
    // The source is tested before it is called, so an unfilled one simply leaves the comment item
    // blank.
    SetMark("5", CheckIf(sources.HasComment && sources.HasComment(game)));
}

// The full refresh, needed when the game or the whole system changes. Blanks are written as well
// as ticks, so nothing stays behind from the earlier state. The single items and the table's rows
// have different paths, so the order of the calls does not matter.
void UpdateConditionMarks()
{
    TGame game = CurrentMarkedGame();
    if (game == TGame::None) return;
    MarkForecastItem();
    MarkRecoveryLevelsItem();
    MarkCrossedRecoveryLevelsItem();
    MarkLinkItem();
    MarkCrossLinkItem();
    MarkCommentItem();
    for (const TConditionMarkRow& row : kRows) MarkRow(row, game);
}
