// The four dispatchers: their code tables family by family, and what a condition command does to the
// store (objects made for the dialog and dropped again, suspending on reselect, the forecast's menu
// default, the shared blocks of the filter lists).
#include "tests/conditions/condition_fixture.h"

#include "conditions/condition_dispatch.h"
#include "core/forecast_state.h"
#include "tests/tv/test_app.h"
#include "tv/dialog.h"
#include "ui/hint_status_line.h"

namespace {

using K = TConditionKind;
using A = TConditionCommandAction;
using W = TConditionWindow;
using F = TConditionFamily;

struct EditorScript {
    int Calls = 0;
    uint16_t NewState = 0;
    uint8_t Mark = 0;  // written into the record's first byte when not 0
    // One entry for each call; an empty record is noted as 0.
    std::vector<uint8_t> SeenFirstBytes;
};

// The editor hook is a plain function with no place for test data, so the script is one static
// object that the editor and the tests both reach.
EditorScript& Script()
{
    static EditorScript script;
    return script;
}

// Takes the place of the dialog for every kind given to Use, so Calls counts the openings of all
// of them together.
void ScriptedEditor(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    EditorScript& s = Script();
    ++s.Calls;
    std::span<uint8_t> rec = data.Record();
    // Noted before Mark is written, so that the entry shows what the dispatcher handed over and
    // not what this call leaves behind.
    s.SeenFirstBytes.push_back(rec.empty() ? 0 : rec[0]);
    if (s.Mark != 0 && !rec.empty()) rec[0] = s.Mark;
    state = s.NewState;
}

class ConditionDispatchTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        // The script outlives each test, so calls and marks of the test before must be cleared
        // here.
        Script() = EditorScript{};
    }

    // Gives the kind an editor. A test that expects a dialog to open must call this for the kind
    // first; the tests of kinds without an editor leave it out.
    void Use(TConditionKind kind) { ConditionKindHooks(kind).Editor = ScriptedEditor; }
};

struct Row {
    uint16_t code;
    A action;
    K kind;
};

// Looks each code up in the family's table and compares what it does and for which kind. The trace
// names the code, since the checks fail on the same source line for every row.
void ExpectKinds(F family, std::initializer_list<Row> rows)
{
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const TConditionCommand* c = FindConditionCommand(family, r.code);
        // Leaves this helper only: the rows after a missing code are not compared, while the
        // calling test goes on with its next check.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Action, r.action);
        EXPECT_EQ(c->Kind, r.kind);
    }
}

// The kind here is the number handed to a window that serves several distributions; windows that
// serve one have 0.
struct WindowRow {
    uint16_t code;
    W window;
    uint8_t kind;
};

// Like ExpectKinds, for the codes that open a window instead of editing a condition. All of them
// must have the window action, so the rows do not name it.
void ExpectWindows(F family, std::initializer_list<WindowRow> rows)
{
    for (const WindowRow& r : rows) {
        SCOPED_TRACE(r.code);
        const TConditionCommand* c = FindConditionCommand(family, r.code);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Action, A::Window);
        EXPECT_EQ(c->Window, r.window);
        EXPECT_EQ(c->WindowKind, r.kind);
    }
}

// Totocalcio and Totip share this table, so it also holds codes that only one of them accepts,
// such as 150 for the Totip match pairs. Refusing them for the other game is left to
// HandleConditionCommand.
TEST(ConditionCommandTables, SignGames)
{
    // The two forecast codes lead to the same kind and differ only in MenuCode, checked at the
    // end. A SubKind row depends on the Group row before it: 124 to 127 need the groups of 123,
    // and 130 to 133 those of 129.
    ExpectKinds(F::Signs1X2,
                {{3205, A::Forecast, K::Forecast1X2},          {3213, A::Forecast, K::Forecast1X2},
                 {105, A::Own, K::Presences1X2},               {106, A::Own, K::CPDFormula1X2},
                 {107, A::Own, K::Consecutiveness1X2},         {108, A::Own, K::Interruptions1X2},
                 {109, A::Own, K::Symmetries1X2},              {110, A::Own, K::Parallels1X2},
                 {111, A::Own, K::SymmetriesPlusParallels1X2}, {112, A::Own, K::CircularConvergence1X2},
                 {113, A::Own, K::Repetitions1X2},             {114, A::Own, K::MonoSequenceCount1X2},
                 {115, A::Own, K::MonoSequenceLength1X2},      {116, A::Own, K::PairSequences1X2},
                 {117, A::Own, K::TripleSequences1X2},         {118, A::Own, K::QuadSequences1X2},
                 {119, A::Own, K::SequenceFilters1X2},         {120, A::Own, K::FilterColumns1X2},
                 {121, A::Own, K::PointsColumns1X2},           {122, A::Own, K::WeightColumns1X2},
                 {123, A::Group, K::FuturoGroups},             {124, A::SubKind, K::FuturoAllowedSums},
                 {125, A::SubKind, K::FuturoAllowedProducts},  {126, A::SubKind, K::FuturoTotalProbability},
                 {127, A::SubKind, K::FuturoAdvancedLimits},   {128, A::Own, K::SectionManualOrder},
                 {129, A::Group, K::SectionGroups},            {130, A::SubKind, K::SectionAllowedSums},
                 {131, A::SubKind, K::SectionAllowedProducts}, {132, A::SubKind, K::SectionTotalProbability},
                 {133, A::SubKind, K::SectionAdvancedLimits},  {134, A::Own, K::PercentageSum1X2},
                 {135, A::Own, K::LogarithmSum1X2},            {136, A::Own, K::FirstCategoryPayouts1X2},
                 {137, A::Own, K::SecondCategoryPayouts1X2},   {138, A::Own, K::BVSPresences1X2},
                 {139, A::Own, K::BVSConsecutiveness1X2},      {140, A::Own, K::BVSInterruptions1X2},
                 {141, A::Own, K::BVSCPDFormula1X2},           {150, A::Group, K::MatchPairsTotip}});
    EXPECT_EQ(FindConditionCommand(F::Signs1X2, 144)->Action, A::Summary);
    // The window kind does not follow from the code by a fixed step: 161 gives 1 and 164 gives 2,
    // but 171 gives 13 and 173 gives 10. Each pair therefore has to be stated.
    ExpectWindows(F::Signs1X2, {{161, W::Distribution1X2, 1},
                                {162, W::DerivedFormulaDistribution1X2, 0},
                                {163, W::FormulaCPDDistribution1X2, 0},
                                {164, W::Distribution1X2, 2},
                                {166, W::Distribution1X2, 5},
                                {171, W::Distribution1X2, 13},
                                {173, W::Distribution1X2, 10},
                                {177, W::Distribution1X2, 11},
                                {187, W::Distribution1X2, 17},
                                {197, W::Distribution1X2, 27}});
    // Codes in the gaps and just past the ends of the runs, with the Totogol forecast code 3208,
    // which must not be found in this family.
    for (uint16_t unknown : {104, 142, 143, 145, 146, 151, 178, 186, 198, 224, 3208})
        EXPECT_EQ(FindConditionCommand(F::Signs1X2, unknown), nullptr) << unknown;
    // Only the code with this flag moves the default item of the forecast menu; 3213 opens the
    // same forecast and leaves the menu as it was.
    EXPECT_TRUE(FindConditionCommand(F::Signs1X2, 3205)->MenuCode);
    EXPECT_FALSE(FindConditionCommand(F::Signs1X2, 3213)->MenuCode);
}

// The codes start again at 105 in every family and mean something else in each: 117 is the filter
// columns here, while the sign games have them at 120.
TEST(ConditionCommandTables, Totogol)
{
    ExpectKinds(F::Totogol, {{3208, A::Forecast, K::ForecastTotogol},
                             {3214, A::Forecast, K::ForecastTotogol},
                             {105, A::Own, K::EvenOddTotogol},
                             {106, A::Own, K::IntervalsTotogol},
                             {107, A::Own, K::AllowedSumsTotogol},
                             {108, A::Own, K::RemaindersTotogol},
                             {109, A::Own, K::MinDistanceTotogol},
                             {110, A::Own, K::MaxDistanceTotogol},
                             {111, A::Own, K::GlobalDistanceTotogol},
                             {112, A::Own, K::ConsecutiveNumbersTotogol},
                             {113, A::Own, K::ExcludedCombinationsTotogol},
                             {114, A::Own, K::SymmetriesTotogol},
                             {115, A::Own, K::ParallelsTotogol},
                             {116, A::Own, K::SymmetriesPlusParallelsTotogol},
                             {117, A::Own, K::FilterColumnsTotogol},
                             {118, A::Own, K::PercentageSumTotogol},
                             {119, A::Own, K::PositionsTotogol},
                             {120, A::Own, K::InterruptionsTotogol},
                             {122, A::Own, K::EvenOddPositionsTotogol},
                             {123, A::Own, K::EvenOddInterruptionsTotogol},
                             {124, A::Own, K::ExcludedSumsTotogol},
                             {125, A::Own, K::ExactDistancesTotogol},
                             {126, A::Own, K::ConsecutiveEvenOddTotogol},
                             {130, A::Own, K::ExactConsecutiveNumbersTotogol},
                             {131, A::Own, K::CircularConvergenceTotogol}});
    ExpectWindows(F::Totogol, {{161, W::EvenOddFormulaDistributionTotogol, 0},
                               {164, W::MaxConsecutivesDistributionTotogol, 0},
                               {171, W::RemaindersDistributionTotogol, 0},
                               {174, W::ExactDistancesDistributionTotogol, 0},
                               {176, W::ExactConsecutivesDistributionTotogol, 0}});
    // The run of conditions has holes at 121 and from 127 to 129, and 3205 is the forecast of the
    // sign games.
    for (uint16_t unknown : {121, 127, 128, 129, 150, 175, 3205})
        EXPECT_EQ(FindConditionCommand(F::Totogol, unknown), nullptr) << unknown;
}

TEST(ConditionCommandTables, Tris)
{
    ExpectKinds(F::Tris, {{3209, A::Forecast, K::ForecastTris},  {3215, A::Forecast, K::ForecastTris},
                          {105, A::Own, K::EvenOddTris},          {106, A::Own, K::IntervalsTris},
                          {107, A::Own, K::AllowedSumsTris},      {108, A::Own, K::RemaindersTris},
                          {109, A::Own, K::MinDistanceTris},      {110, A::Own, K::MaxDistanceTris},
                          {111, A::Own, K::MeanDistanceTris},     {112, A::Own, K::MultipleWinsTris},
                          {114, A::Own, K::RisingFallingTris},    {115, A::Own, K::ExcludedTris},
                          {117, A::Own, K::FilterColumnsTris},    {118, A::Own, K::PercentageSumTris},
                          {124, A::Own, K::ExcludedSumsTris},     {125, A::Own, K::AllowedProductsTris}});
    ExpectWindows(F::Tris, {{161, W::EvenOddFormulaDistributionTris, 0},
                            {166, W::RisingFallingFormulaDistributionTris, 0},
                            {167, W::ProductDistributionTris, 0},
                            {176, W::HorsesDistributionTris, 0}});
    // Some of these codes are valid elsewhere: 121 and 245 belong to the number games, and 164
    // opens a window in each of the other families. A lookup that ignored the family would find
    // them.
    for (uint16_t unknown : {113, 116, 119, 121, 164, 165, 245})
        EXPECT_EQ(FindConditionCommand(F::Tris, unknown), nullptr) << unknown;
}

// Lotto and Enalotto share one table.
TEST(ConditionCommandTables, NumberGames)
{
    ExpectKinds(F::LottoEnalotto, {{3210, A::Forecast, K::ForecastLottoEnalotto},
                                   {3216, A::Forecast, K::ForecastLottoEnalotto},
                                   {105, A::Own, K::EvenOddLottoEnalotto},
                                   {106, A::Own, K::IntervalsLottoEnalotto},
                                   {107, A::Own, K::AllowedSumsLottoEnalotto},
                                   {108, A::Own, K::RemaindersLottoEnalotto},
                                   {109, A::Own, K::MinDistanceLottoEnalotto},
                                   {110, A::Own, K::MaxDistanceLottoEnalotto},
                                   {111, A::Own, K::GlobalDistanceLottoEnalotto},
                                   {114, A::Own, K::WhiteBlackLottoEnalotto},
                                   {115, A::Own, K::ExcludedCombinationsLottoEnalotto},
                                   {117, A::Own, K::FilterColumnsLottoEnalotto},
                                   {118, A::Own, K::PercentageSumLottoEnalotto},
                                   {119, A::Own, K::PositionsEnalotto},
                                   {120, A::Own, K::InterruptionsLottoEnalotto},
                                   {121, A::Own, K::ConsecutiveNumbersLottoEnalotto},
                                   {122, A::Own, K::SymmetriesLottoEnalotto},
                                   {123, A::Own, K::EvenOddInterruptionsLottoEnalotto},
                                   {124, A::Own, K::ParallelsLottoEnalotto},
                                   {126, A::Own, K::ConsecutiveEvenOddLottoEnalotto}});
    // One window can stand behind several codes and is told apart by its kind: the even and odd
    // distribution is 1 for code 161, 2 for 175 and 3 for 173.
    ExpectWindows(F::LottoEnalotto, {{161, W::EvenOddDistributionLottoEnalotto, 1},
                                     {164, W::SequenceDistributionLottoEnalotto, 1},
                                     {165, W::SequenceDistributionLottoEnalotto, 3},
                                     {166, W::SequenceDistributionLottoEnalotto, 4},
                                     {170, W::SequenceDistributionLottoEnalotto, 2},
                                     {173, W::EvenOddDistributionLottoEnalotto, 3},
                                     {175, W::EvenOddDistributionLottoEnalotto, 2},
                                     {179, W::WhiteBlackDistributionLottoEnalotto, 0},
                                     {245, W::StakeProgression, 0},
                                     {3211, W::DreamBook, 0},
                                     {5021, W::ColumnFileAsText, 0}});
    for (uint16_t unknown : {112, 113, 116, 125, 167, 172, 174})
        EXPECT_EQ(FindConditionCommand(F::LottoEnalotto, unknown), nullptr) << unknown;
}

TEST_F(ConditionDispatchTest, TheSameCodeOpensEachFamilysOwnKind)
{
    Use(K::EvenOddLottoEnalotto);
    Use(K::EvenOddTotogol);
    Use(K::EvenOddTris);
    Script().NewState = 1;
    // Enalotto comes first and Lotto last, both with the same kind. If they shared a state, the
    // fourth command would find an active condition and suspend it, giving state 2 and only three
    // calls.
    for (auto [game, kind] : {std::pair{TGame::Enalotto, K::EvenOddLottoEnalotto},
                              std::pair{TGame::Totogol, K::EvenOddTotogol}, std::pair{TGame::Tris, K::EvenOddTris},
                              std::pair{TGame::Lotto, K::EvenOddLottoEnalotto}}) {
        Shell().CurrentGame = game;
        EXPECT_TRUE(HandleConditionCommand(game, 105));
        EXPECT_EQ(KindState(game, kind), 1) << game;
        EXPECT_NE(KindData(game, kind), nullptr);
    }
    EXPECT_EQ(Script().Calls, 4);
}

TEST_F(ConditionDispatchTest, CodesOutsideTheFamilyChangeNothing)
{
    Shell().CurrentGame = TGame::Totocalcio;
    EXPECT_FALSE(HandleConditionCommand(TGame::Totocalcio, 178));
    Shell().CurrentGame = TGame::Tris;
    EXPECT_FALSE(HandleConditionCommand(TGame::Tris, 121));
    // No game is in play, so there is no family in which to look the code up.
    EXPECT_FALSE(HandleConditionCommand(TGame::None, 105));
    // the Totip match pairs are not Totocalcio's, the Futuro groups not Totip's
    Shell().CurrentGame = TGame::Totocalcio;
    // The family's table knows both this code and 123 below, so the refusal has to come from the
    // game and not from the lookup.
    EXPECT_FALSE(HandleConditionCommand(TGame::Totocalcio, 150));
    Shell().CurrentGame = TGame::Totip;
    EXPECT_FALSE(HandleConditionCommand(TGame::Totip, 123));
    // A refused code must not leave an object behind in any game, not just in the one it was sent
    // to.
    for (TGame g : AllGames) EXPECT_EQ(ObjectCountOfGame(g), 0);
}

TEST_F(ConditionDispatchTest, CancellingANewConditionLeavesNoObject)
{
    Use(K::Presences1X2);
    Shell().CurrentGame = TGame::Totocalcio;
    // The dispatcher makes the object before it opens the dialog, as the editor works on its
    // record. State 0 on return means that nothing was set, so the object must go again.
    Script().NewState = 0;
    // True means that the code belongs to the game, not that a condition was set, so a cancelled
    // dialog returns it too.
    EXPECT_TRUE(HandleConditionCommand(TGame::Totocalcio, 105));
    EXPECT_EQ(Script().Calls, 1);
    EXPECT_EQ(KindData(TGame::Totocalcio, K::Presences1X2), nullptr);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Presences1X2), 0);

    Script().NewState = 1;
    Script().Mark = 9;
    EXPECT_TRUE(HandleConditionCommand(TGame::Totocalcio, 105));
    ASSERT_NE(KindData(TGame::Totocalcio, K::Presences1X2), nullptr);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::Presences1X2), 1);
}

TEST_F(ConditionDispatchTest, ReselectingSuspendsThenReopensWithTheKeptValues)
{
    Use(K::Interruptions1X2);
    Shell().CurrentGame = TGame::Totip;
    Script().NewState = 1;
    Script().Mark = 7;
    ASSERT_TRUE(HandleConditionCommand(TGame::Totip, 108));
    // Set by hand to show that suspending clears them: a system saved or prepared under the active
    // condition no longer matches. Index 2 is Totip's.
    SystemState().SystemSavedFlags[2] = true;
    SystemState().ConditionsPreparedFlags[2] = true;

    // Emptied first, so that the text compared below can only come from this command.
    THintStatusLine::Notice.clear();
    ASSERT_TRUE(HandleConditionCommand(TGame::Totip, 108));
    EXPECT_EQ(Script().Calls, 1) << "an active condition is only suspended";
    EXPECT_EQ(KindState(TGame::Totip, K::Interruptions1X2), 2);
    // the status line says so, and how to take it back
    EXPECT_EQ(THintStatusLine::Notice, "Sospesa: riaprila dal menu, OK la riprende");
    THintStatusLine::Notice.clear();
    EXPECT_FALSE(SystemState().SystemSavedFlags[2]);
    EXPECT_FALSE(SystemState().ConditionsPreparedFlags[2]);
    // Suspending keeps the object, and with it the values to be shown when the condition is opened
    // again.
    ASSERT_NE(KindData(TGame::Totip, K::Interruptions1X2), nullptr);

    // With no mark the editor writes nothing, so the 7 it sees on the second call can only be the
    // one kept from the first.
    Script().Mark = 0;
    ASSERT_TRUE(HandleConditionCommand(TGame::Totip, 108));
    EXPECT_EQ(Script().Calls, 2);
    EXPECT_EQ(Script().SeenFirstBytes.back(), 7);
    EXPECT_EQ(KindState(TGame::Totip, K::Interruptions1X2), 1);
}

TEST_F(ConditionDispatchTest, WithoutItsEditorAKindKeepsItsRecord)
{
    // Use is not called here, so the kind has no editor to open.
    Shell().CurrentGame = TGame::Totogol;
    EXPECT_TRUE(HandleConditionCommand(TGame::Totogol, 124));
    // Neither the object nor its side buffer may stay behind when no dialog could run.
    EXPECT_EQ(KindData(TGame::Totogol, K::ExcludedSumsTotogol), nullptr);
    EXPECT_TRUE(SideBuffer(K::ExcludedSumsTotogol).empty());

    // a suspended condition read from a file stays as it is
    KindState(TGame::Totogol, K::ExcludedSumsTotogol) = 2;
    ASSERT_TRUE(CreateConditionObjects(TGame::Totogol));
    // A value in the record shows whether the command replaces or clears it.
    KindData(TGame::Totogol, K::ExcludedSumsTotogol)->Record()[3] = 5;
    EXPECT_TRUE(HandleConditionCommand(TGame::Totogol, 124));
    EXPECT_EQ(KindState(TGame::Totogol, K::ExcludedSumsTotogol), 2);
    EXPECT_EQ(KindData(TGame::Totogol, K::ExcludedSumsTotogol)->Record()[3], 5);
    EXPECT_EQ(SideBuffer(K::ExcludedSumsTotogol).size(), 214u);
}

TEST_F(ConditionDispatchTest, ForecastCommandsAndTheMenuDefault)
{
    Use(K::Forecast1X2);
    Use(K::ForecastLottoEnalotto);
    Shell().CurrentGame = TGame::Totocalcio;
    Script().NewState = 1;
    // With no forecast before and one set now, the menu moves on to its second item.
    EXPECT_EQ(HandleForecastCommand(TGame::Totocalcio, 3205), TForecastMenuDefault::Second);
    EXPECT_EQ(ForecastStates().ForecastState[1], 1);
    EXPECT_NE(KindData(TGame::Totocalcio, K::Forecast1X2), nullptr);
    // A forecast that is already set is opened again, not suspended as a condition would be, and
    // the default goes back to the first item.
    EXPECT_EQ(HandleForecastCommand(TGame::Totocalcio, 3205), TForecastMenuDefault::First) << "a forecast already set";

    // Takes the forecast away, so that 3213 also starts from none. Its answer is then due to the
    // code and not to a forecast already there.
    ResetAllGames();
    Shell().CurrentGame = TGame::Totocalcio;
    EXPECT_EQ(HandleForecastCommand(TGame::Totocalcio, 3213), TForecastMenuDefault::Unchanged);
    EXPECT_EQ(ForecastStates().ForecastState[1], 1);

    // cancelled without a forecast: the object goes again
    Script().NewState = 0;
    Shell().CurrentGame = TGame::Lotto;
    EXPECT_EQ(HandleForecastCommand(TGame::Lotto, 3210), TForecastMenuDefault::First);
    EXPECT_EQ(KindData(TGame::Lotto, K::ForecastLottoEnalotto), nullptr);
    EXPECT_EQ(ForecastStates().ForecastState[6], 0);
    // The general handler accepts the forecast codes too, but returns only whether the code was
    // handled, not a menu default.
    EXPECT_TRUE(HandleConditionCommand(TGame::Lotto, 3216));
    // One call for each of the five commands: 3205 twice, then 3213, 3210 and 3216. None was
    // answered without opening the editor.
    EXPECT_EQ(Script().Calls, 5);
}

TEST_F(ConditionDispatchTest, TheSignGamesShareTheBlocksOfTheirFilterLists)
{
    Use(K::FilterColumns1X2);
    Script().NewState = 1;
    Shell().CurrentGame = TGame::Totocalcio;
    ASSERT_TRUE(HandleConditionCommand(TGame::Totocalcio, 120));
    // The list is asked for by kind alone, without a game, so Totocalcio and Totip get the same
    // one.
    TCompiledRecordBlocks& blocks = BlockList(K::FilterColumns1X2);
    ASSERT_EQ(blocks.BlockCount, 1);
    // The bare address is kept to show later that the block was left alone and not freed and made
    // anew.
    uint8_t* first = blocks.Blocks[0].get();

    // Totip opens the same kind and cancels. Dropping its new object must not free the blocks
    // while the other game still has an object that uses them.
    Script().NewState = 0;
    Shell().CurrentGame = TGame::Totip;
    ASSERT_TRUE(HandleConditionCommand(TGame::Totip, 120));
    EXPECT_EQ(Script().Calls, 2);
    EXPECT_EQ(KindData(TGame::Totip, K::FilterColumns1X2), nullptr);
    ASSERT_EQ(blocks.BlockCount, 1) << "Totocalcio still uses them";
    EXPECT_EQ(blocks.Blocks[0].get(), first);
}

TEST_F(ConditionDispatchTest, SubKindsWorkOnTheObjectsOfTheirGroup)
{
    Use(K::FuturoGroups);
    Use(K::FuturoAdvancedLimits);
    Shell().CurrentGame = TGame::Totocalcio;
    Script().NewState = 1;
    // The code is handled, but without an object of the groups there is nothing for the
    // sub-condition to work on, so the editor stays closed.
    EXPECT_TRUE(HandleConditionCommand(TGame::Totocalcio, 127));
    EXPECT_EQ(Script().Calls, 0) << "no group, no sub-condition";
    ASSERT_TRUE(HandleConditionCommand(TGame::Totocalcio, 123));
    ASSERT_TRUE(HandleConditionCommand(TGame::Totocalcio, 127));
    // One call for the groups and one for the limits; the first try added none.
    EXPECT_EQ(Script().Calls, 2);
    EXPECT_EQ(KindState(TGame::Totocalcio, K::FuturoAdvancedLimits), 1);

    // the group emptied takes its sub-conditions with it
    KindState(TGame::Totocalcio, K::FuturoGroups) = 2;
    Script().NewState = 0;
    ASSERT_TRUE(HandleConditionCommand(TGame::Totocalcio, 123));
    EXPECT_EQ(KindData(TGame::Totocalcio, K::FuturoGroups), nullptr);
    EXPECT_EQ(KindData(TGame::Totocalcio, K::FuturoAdvancedLimits), nullptr);
}

TEST_F(ConditionDispatchTest, TheSummaryIsTheFamilysOwn)
{
    // The editor below is a lambda without captures and can only count in a static. It is set to 0
    // again on the next line because the initial value is given once per process, even when the
    // test is repeated.
    static int summaries = 0;
    summaries = 0;
    ConditionSummaryEditor(F::Tris) = [](TGame game) { summaries += GameNumber(game); };
    Shell().CurrentGame = TGame::Tris;
    EXPECT_TRUE(HandleConditionCommand(TGame::Tris, 144));
    Shell().CurrentGame = TGame::Enalotto;
    EXPECT_TRUE(HandleConditionCommand(TGame::Enalotto, 144));
    // The editor is set for Tris alone, so the sum must be the number of Tris, 5. A summary looked
    // up without regard to the family would add the number of Enalotto as well.
    EXPECT_EQ(summaries, 5);
}

// A menu item whose editor, or whose family's summary, is not there yet says so instead of doing
// nothing.
TEST_F(ConditionDispatchTest, AnEditorNotBuiltYetSaysItIsNotActive)
{
    TTestScreen t;
    std::vector<std::string> boxes;
    // The command does not return while its message box is open, so the box is read and closed
    // from the idle hook. The text is taken before Enter is pushed, as the box is gone afterwards.
    t.driver.onIdle = [&] {
        if (dynamic_cast<TDialog*>(ModalTopView())) {
            boxes.push_back(t.driver.Text());
            t.driver.PushKey(kbEnter);
        }
    };
    Shell().CurrentGame = TGame::Totogol;
    EXPECT_TRUE(HandleConditionCommand(TGame::Totogol, 124));
    EXPECT_EQ(KindData(TGame::Totogol, K::ExcludedSumsTotogol), nullptr);
    EXPECT_TRUE(HandleConditionCommand(TGame::Totogol, 144));
    // One box for the condition and one for the summary. Another count would mean that a command
    // stayed silent or that a box was read twice.
    ASSERT_EQ(boxes.size(), 2u);
    for (const std::string& box : boxes)
        EXPECT_NE(box.find("Funzione non attiva in questa"), std::string::npos) << box;
}

TEST_F(ConditionDispatchTest, OutOfMemoryTheDialogDoesNotOpen)
{
    // Refuses every request, whatever its size, so that making the object fails at the first one.
    class NoMemory : public TableMemory {
    public:
        bool Grant(size_t) override { return false; }
    } memory;
    ConditionStore().Memory = &memory;
    Use(K::Presences1X2);
    Shell().CurrentGame = TGame::Totocalcio;
    // The command still counts as handled: the user is told by the message, not by the return
    // value.
    EXPECT_TRUE(HandleConditionCommand(TGame::Totocalcio, 105));
    // The editor needs a record to work on, so it must not run when none could be made.
    EXPECT_EQ(Script().Calls, 0);
    ASSERT_EQ(CollectedMessages().size(), 1u);
    EXPECT_EQ(CollectedMessages()[0].Text, ConditionMemoryMessage);
}

}  // namespace
