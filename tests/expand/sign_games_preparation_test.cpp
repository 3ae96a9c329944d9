// The preparation of Totocalcio and Totip before a run: the forecast compiled at every run, the
// active conditions in their compile order only while the game is unprepared, a refused condition
// suspended without stopping the others, the method groups refused without technical percentages,
// and the working copies of the run.
#include "tests/conditions/condition_fixture.h"
#include "tests/expand/kept_condition_hooks.h"

#include "core/forecast_state.h"
#include "core/weekly_data_state.h"
#include "editors/forecast_1x2_editor.h"
#include "expand/sign_games_preparation.h"

namespace {

using K = TConditionKind;

// The hooks are plain functions with no context argument, so the call log lives in a static that
// outlasts each test. SetUp empties it, and a test that runs the preparation twice has to clear it
// in between, or the second expectation would also see the kinds of the first run.
std::vector<K>& Prepared()
{
    static std::vector<K> kinds;
    return kinds;
}

bool Record(TGame, K kind, TConditionData&, uint16_t&)
{
    Prepared().push_back(kind);
    return true;
}

// Logs the kind before refusing it, so a refused condition still shows in Prepared(). The hook
// writes the suspended state itself through the reference.
bool Refuse(TGame, K kind, TConditionData&, uint16_t& state)
{
    Prepared().push_back(kind);
    ShowConditionMessage("rifiutata", 0x0401);
    state = ConditionSuspended;
    return false;
}

class PreparationTest : public ConditionTest {
protected:
    KeptConditionHooks keptHooks;
    void SetUp() override
    {
        ConditionTest::SetUp();
        Prepared().clear();
        // With Record in place of the real hooks, a test sees which kinds are compiled and in what
        // order, whatever their data holds. A test that needs another outcome must replace the
        // hook after this point.
        for (const TConditionKindInfo& info : KindsOfFamily(TConditionFamily::Signs1X2))
            ConditionKindHooks(info.Kind).Prepare = Record;
        WeeklyDataState().TechnicalPercentagesPresent.fill(false);
    }

    static void Activate(TGame game, K kind)
    {
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on with
        // the condition not activated.
        ASSERT_TRUE(CreateKindObject(game, kind));
        KindSlot(game, kind).State = ConditionActive;
    }

    // Rows are copied from the first match on, and the list must not be longer than f.Rows. A
    // short list such as {"1"} is enough where Record stands in for the forecast hook, since
    // nothing checks the rows.
    static void SetForecast(TGame game, std::initializer_list<const char*> rows)
    {
        ASSERT_TRUE(CreateKindObject(game, K::Forecast1X2));
        TForecast1X2Condition f;
        std::copy(rows.begin(), rows.end(), f.Rows.begin());
        ForecastToRecord(f, KindData(game, K::Forecast1X2)->Record());
        // Marks the forecast as in force by hand. With 0 here the preparation skips the forecast,
        // as the end of the first test shows.
        ForecastStates().ForecastState[size_t(game)] = 1;
    }
};

TEST_F(PreparationTest, CompileOrderAndTheSecondRun)
{
    SetForecast(TGame::Totocalcio, {"1"});
    // Activated in a scrambled order, payouts first, so that the expected sequence can only come
    // from the compile order.
    for (K kind : {K::FirstCategoryPayouts1X2, K::PointsColumns1X2, K::Presences1X2, K::SequenceFilters1X2,
                   K::PercentageSum1X2})
        Activate(TGame::Totocalcio, kind);
    // The flags are indexed by game: 1 for Totocalcio, 2 for Totip. While the flag is true the
    // active conditions are not compiled.
    SystemState().ConditionsPreparedFlags[1] = false;
    ASSERT_TRUE(PrepareAllConditions1X2(TGame::Totocalcio));
    // The filter sequences before the points columns, the payouts last.
    EXPECT_EQ(Prepared(), (std::vector<K>{K::Forecast1X2, K::Presences1X2, K::SequenceFilters1X2, K::PointsColumns1X2,
                                          K::PercentageSum1X2, K::FirstCategoryPayouts1X2}));
    EXPECT_TRUE(SystemState().ConditionsPreparedFlags[1]);

    // Nothing changed: only the forecast is compiled again.
    Prepared().clear();
    ASSERT_TRUE(PrepareAllConditions1X2(TGame::Totocalcio));
    EXPECT_EQ(Prepared(), std::vector<K>{K::Forecast1X2});

    // A suspended condition is left alone, and a game without forecast compiles none.
    Prepared().clear();
    KindSlot(TGame::Totocalcio, K::Presences1X2).State = ConditionSuspended;
    ForecastStates().ForecastState[1] = 0;
    // Without this reset the run would compile no conditions at all, and the absence of the
    // presences would prove nothing.
    SystemState().ConditionsPreparedFlags[1] = false;
    ASSERT_TRUE(PrepareAllConditions1X2(TGame::Totocalcio));
    EXPECT_EQ(Prepared(), (std::vector<K>{K::SequenceFilters1X2, K::PointsColumns1X2, K::PercentageSum1X2,
                                          K::FirstCategoryPayouts1X2}));
}

TEST_F(PreparationTest, ARefusedConditionIsSuspendedAndTheOthersGoOn)
{
    SetForecast(TGame::Totip, {"1"});
    Activate(TGame::Totip, K::Consecutiveness1X2);
    Activate(TGame::Totip, K::Repetitions1X2);
    Activate(TGame::Totip, K::MatchPairsTotip);
    ConditionKindHooks(K::Consecutiveness1X2).Prepare = Refuse;
    SystemState().ConditionsPreparedFlags[2] = false;
    // The refusal does not fail the preparation: the result is still true and the two kinds after
    // the refused one are compiled.
    ASSERT_TRUE(PrepareAllConditions1X2(TGame::Totip));
    EXPECT_EQ(Prepared(), (std::vector<K>{K::Forecast1X2, K::Consecutiveness1X2, K::Repetitions1X2, K::MatchPairsTotip}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"rifiutata"});
    EXPECT_EQ(KindState(TGame::Totip, K::Consecutiveness1X2), ConditionSuspended);

    const SignConditionSetup setup = WorkingSetup1X2(TGame::Totip, 0);
    // WorkingStates is indexed by condition number: 4 is the consecutiveness, 10 the repetitions,
    // 28 the match pairs.
    EXPECT_EQ(setup.WorkingStates[4], ConditionSuspended);
    EXPECT_EQ(setup.WorkingStates[10], ConditionActive);
    EXPECT_EQ(setup.WorkingStates[28], ConditionActive);
    EXPECT_EQ(setup.PositionCount, 12);
    // The repetitions are the highest condition in force: the loop stops after 10.
    EXPECT_EQ(setup.RemainingConditionFlags1X2[9], 0);
    EXPECT_EQ(setup.RemainingConditionFlags1X2[28], 1);
}

TEST_F(PreparationTest, MethodGroupsNeedTheTechnicalPercentages)
{
    SetForecast(TGame::Totocalcio, {"1"});
    Activate(TGame::Totocalcio, K::Presences1X2);
    Activate(TGame::Totocalcio, K::FuturoGroups);
    // Only the state is set here, with no CreateKindObject, yet the second run compiles this kind
    // right after the groups.
    KindSlot(TGame::Totocalcio, K::FuturoAllowedSums).State = ConditionActive;
    Activate(TGame::Totocalcio, K::SectionGroups);
    SystemState().ConditionsPreparedFlags[1] = false;
    EXPECT_FALSE(PrepareAllConditions1X2(TGame::Totocalcio));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{FuturoWithoutPercentagesMessage});
    // The flag stays false after a failed preparation, so the next run compiles everything again,
    // including the presences already done. That is why the second half does not reset it.
    EXPECT_FALSE(SystemState().ConditionsPreparedFlags[1]);
    EXPECT_EQ(Prepared(), (std::vector<K>{K::Forecast1X2, K::Presences1X2}));

    Prepared().clear();
    CollectedMessages().clear();
    WeeklyDataState().TechnicalPercentagesPresent[1] = true;
    EXPECT_TRUE(PrepareAllConditions1X2(TGame::Totocalcio));
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Prepared(), (std::vector<K>{K::Forecast1X2, K::Presences1X2, K::FuturoGroups, K::FuturoAllowedSums,
                                          K::SectionGroups}));
}

TEST_F(PreparationTest, TheRunNeedsAForecastInForce)
{
    // This test needs the real forecast check: Record would accept the wrong rows below and fill
    // no tables.
    RegisterForecast1X2Editor();
    // None entered.
    EXPECT_FALSE(PrepareExpansion1X2(TGame::Totocalcio));
    // Refused now: reported, and the run does not start.
    SetForecast(TGame::Totocalcio, {"1", "X", "x", "1", "1", "1", "1", "1", "1", "1", "", "1", "1"});
    EXPECT_FALSE(PrepareExpansion1X2(TGame::Totocalcio));
    // Matches are numbered from 1: the lowercase "x" is the third row and the empty string the
    // eleventh. The refusal also takes the state from the 1 set by SetForecast back to 0.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Pronostico sbagliato, partita :3 11 "});
    EXPECT_EQ(ForecastStates().ForecastState[1], 0);
    // Accepted: the compiled forecast is the one of this run.
    SetForecast(TGame::Totocalcio, {"1X2", "X", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "12"});
    EXPECT_TRUE(PrepareExpansion1X2(TGame::Totocalcio));
    // The columns are the product of the signs per match: 3 for "1X2", 2 for "12" and 1 for the
    // rest, so 3 x 2 = 6. The triple falls in the first part and the double in the second, giving
    // 3 and 2.
    EXPECT_EQ(SignForecastTables().ForecastColumnCount, 6);
    EXPECT_EQ(SignForecastTables().FirstPartColumnCount, 3);
    EXPECT_EQ(SignForecastTables().SecondPartColumnCount, 2);
}

TEST(ConditionNumbers1X2, KindsBehindTheNumbers)
{
    EXPECT_EQ(ConditionKindOfNumber1X2(2), TConditionKind::Presences1X2);
    EXPECT_EQ(ConditionKindOfNumber1X2(16), TConditionKind::FilterColumns1X2);
    EXPECT_EQ(ConditionKindOfNumber1X2(19), TConditionKind::SequenceFilters1X2);
    EXPECT_EQ(ConditionKindOfNumber1X2(28), TConditionKind::MatchPairsTotip);
    EXPECT_EQ(ConditionKindOfNumber1X2(31), TConditionKind::SecondCategoryPayouts1X2);
    // 29 is a gap inside the numbering, since 28 and 31 both have a kind.
    EXPECT_FALSE(HasConditionKind1X2(29));
    EXPECT_FALSE(HasConditionKind1X2(1));
    EXPECT_FALSE(HasConditionKind1X2(32));
    // Every number of the loop's table is compiled once.
    std::vector<int> order(CompileOrder1X2().begin(), CompileOrder1X2().end());
    // Only the copy of the compile order is sorted, so the comparison also requires the loop's
    // table to be in ascending order. A number missing or repeated in the compile order makes the
    // two lists differ.
    std::sort(order.begin(), order.end());
    std::vector<int> numbers;
    for (const ConditionTestSlot1X2& slot : ConditionTestTable1X2())
        numbers.push_back(slot.Number);
    EXPECT_EQ(order, numbers);
}

}  // namespace
