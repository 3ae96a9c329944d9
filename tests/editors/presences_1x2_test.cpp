// The presences and CPD formula conditions of the sign games: the records as the dialogs exchange
// them, every message of the checks in its order, the compiled forms, the states they leave, and
// what the recount of Links and recovery levels finds in them.
#include "tests/conditions/condition_fixture.h"

#include "core/forecast_1x2.h"
#include "core/forecast_state.h"
#include "editors/cpd_formula_1x2_editor.h"
#include "editors/forecast_1x2_editor.h"
#include "editors/presences_1x2_editor.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

TPresences1X2Condition Rows(std::initializer_list<std::array<const char*, 3>> rows,
                            std::initializer_list<std::array<const char*, 2>> formulas = {})
{
    TPresences1X2Condition c;
    size_t i = 0;
    for (const auto& r : rows) {
        c.Rows[i].Allowed = r[0];
        c.Rows[i].Levels = r[1];
        c.Rows[i].Link = r[2];
        ++i;
    }
    i = 0;
    for (const auto& f : formulas) {
        c.Formulas[i].Text = f[0];
        c.Formulas[i].Level = f[1];
        ++i;
    }
    return c;
}

std::vector<EngineMessage> Texts(std::initializer_list<std::pair<uint16_t, const char*>> messages)
{
    std::vector<EngineMessage> out;
    for (const auto& [options, utf8] : messages)
        out.push_back({options, Utf8ToCp437(utf8)});
    return out;
}

TEST(Presences1X2Record, RoundTripAt262Bytes)
{
    TPresences1X2Condition c = Rows({{"0123", " A", "7"}, {"ABCD", "", ""}, {"5", "Z", "255"}}, {{"571", "B"}});
    c.Formulas[19].Text = "922";
    std::array<uint8_t, PresencesRecordSize1X2> record{};
    PresencesToRecord(c, record);
    EXPECT_EQ(record[0], 4);
    EXPECT_EQ(record[1], '0');
    EXPECT_EQ(record[15], 2);     // the levels of sign 1
    EXPECT_EQ(record[17], 'A');
    EXPECT_EQ(record[30], 1);     // its Link
    EXPECT_EQ(record[31], '7');
    EXPECT_EQ(record[34], 4);     // sign X
    EXPECT_EQ(record[102], 3);    // the first formula
    EXPECT_EQ(record[106], 1);
    EXPECT_EQ(record[107], 'B');
    EXPECT_EQ(record[254], 3);    // the twentieth
    const TPresences1X2Condition back = PresencesFromRecord(record);
    EXPECT_EQ(back.Rows[2].Link, "255");
    EXPECT_EQ(back.Rows[0].Levels, " A");
    EXPECT_EQ(back.Formulas[0].Text, "571");
    EXPECT_EQ(back.Formulas[19].Text, "922");
}

TEST(Presences1X2Compile, RowOfCountsWithLevels)
{
    const PresencesPrepareResult r = CompilePresences1X2(Rows({{"0123", " A", ""}}), 13, nullptr);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, 1);
    EXPECT_TRUE(r.Messages.empty());
    const TCompiledPresences1X2& p = r.Compiled;
    EXPECT_EQ(p.PresenceAllowed[0][0], 1);
    EXPECT_EQ(p.PresenceAllowed[0][1], 2);
    EXPECT_EQ(p.PresenceAllowed[0][2], 1);
    EXPECT_EQ(p.PresenceAllowed[0][3], 1);
    EXPECT_EQ(p.PresenceAllowed[0][4], 0);
    EXPECT_NE(p.PresenceInUse[0], 0);
    EXPECT_EQ(p.PresenceInUse[1], 0);
    EXPECT_EQ(p.PresenceHighest[0], 3);
    EXPECT_EQ(p.PresenceFirstPartMinimum[0], 0);

    // A count typed twice keeps its last level; the part minimums from the smallest count.
    const PresencesPrepareResult twice = CompilePresences1X2(Rows({{"9B9", "CDE", ""}}), 13, nullptr);
    EXPECT_EQ(twice.Compiled.PresenceAllowed[0][9], 1 + 5);
    EXPECT_EQ(twice.Compiled.PresenceAllowed[0][11], 1 + 4);
    EXPECT_EQ(twice.Compiled.PresenceFirstPartMinimum[0], 4);
    EXPECT_EQ(twice.Compiled.PresenceSecondPartMinimum[0], 1);
    // Totip has no thirteenth count: "D" is never met and left out.
    const PresencesPrepareResult totip = CompilePresences1X2(Rows({{"CD", "", ""}}), 12, nullptr);
    EXPECT_EQ(totip.Compiled.PresenceAllowed[0][13], 0);
    EXPECT_EQ(totip.Compiled.PresenceHighest[0], 12);
}

TEST(Presences1X2Compile, EveryFaultInItsOrder)
{
    struct Case {
        TPresences1X2Condition condition;
        int n;
        std::vector<EngineMessage> messages;
        uint16_t state;
    };
    const Case cases[] = {
        {Rows({{"5", "", ""}, {"5", "", ""}, {"2", "", ""}}), 13,
         Texts({{0x0401, "Condizioni sulle presenze impossibili, globalmente troppo basse !"}}), 2},
        {Rows({{"5", "", ""}, {"5", "", ""}, {"3", "", ""}}), 13, {}, 1},
        {Rows({}, {{"571", ""}}), 13, {}, 1},
        {Rows({}, {{"571", ""}}), 12, Texts({{0x0401, "La Formula Derivata \"571\" è impossibile !"}}), 2},
        {Rows({}, {{"57", "A"}, {"", ""}, {"1", ""}, {"9X1", ""}}), 13,
         Texts({{0x0401, "La Formula Derivata \"57\" non è completa !"},
                {0x0401, "La Formula Derivata \"1\" non è completa !"},
                {0x0401, "La Formula Derivata \"9X1\" è impossibile !"}}),
         2},
        {Rows({{"3", "", "0"}, {"4", "", "1a"}, {"5", "", "256"}}), 13,
         Texts({{0x0402, "Link sulla condizione non valido : 0"},
                {0x0402, "Link sulla condizione non valido : 1a"},
                {0x0402, "Link sulla condizione non valido : 256"}}),
         2},
        {Rows({}), 13, {}, 0},
    };
    for (const Case& c : cases) {
        const PresencesPrepareResult r = CompilePresences1X2(c.condition, c.n, nullptr);
        EXPECT_EQ(r.Messages, c.messages);
        EXPECT_EQ(r.State, c.state);
        EXPECT_EQ(r.Accepted, c.state != 2);
    }
}

TEST(Presences1X2Compile, LinkedRows)
{
    // A Link marks every entry; a row with a Link and no count takes part in both games, every
    // count then being a miss on its Link.
    for (int n : {13, 12}) {
        const PresencesPrepareResult r = CompilePresences1X2(Rows({{"45", "A", "12"}, {"", "", "9"}}), n, nullptr);
        EXPECT_EQ(r.State, 1);
        const TCompiledPresences1X2& p = r.Compiled;
        EXPECT_EQ(p.PresenceLink[0], 12);
        EXPECT_EQ(p.PresenceAllowed[0][4], 0x82);
        EXPECT_EQ(p.PresenceAllowed[0][5], 0x81);
        EXPECT_EQ(p.PresenceAllowed[0][0], 0x80);
        EXPECT_EQ(p.PresenceAllowed[1][size_t(n)], 0x80);
        EXPECT_NE(p.PresenceInUse[1], 0) << n;
        // linked rows give the pre-filter no bound
        EXPECT_EQ(p.PresenceHighest[0], n);
        EXPECT_EQ(p.PresenceFirstPartMinimum[0], 0);
    }
    // Entries that add up to 256 still take part.
    const PresencesPrepareResult r = CompilePresences1X2(Rows({{"01234567", "44444444", ""}}), 13, nullptr);
    EXPECT_NE(r.Compiled.PresenceInUse[0], 0);
}

TEST(Presences1X2Compile, CountsOutOfTheForecastsReach)
{
    FeasibleRange feasible;
    feasible.Min = {2, 0, 1};
    feasible.Max = {9, 13, 4};
    const PresencesPrepareResult r =
        CompilePresences1X2(Rows({{"0129", "", ""}, {"5", "", ""}, {"056", "", "3"}}), 13, &feasible);
    // Only unlinked counts are told, and only as information: the condition stays.
    EXPECT_EQ(r.Messages, Texts({{0x0402, "Condizioni sui segni sbagliate, 0 Segni 1 non ammessi !"},
                                 {0x0402, "Condizioni sui segni sbagliate, 1 Segni 1 non ammessi !"}}));
    EXPECT_EQ(r.State, 1);
}

TEST(CPDFormula1X2Compile, FormulasOfEachGame)
{
    TCPDFormula1X2Condition c;
    c.Chosen = 0x1000 | 0x0001 | 0x0080;  // 13, 1, 8
    c.Levels[7] = "B";
    c.Levels[12] = "C";
    uint16_t state = 9;
    TCompiledCPDFormula1X2 totocalcio = CompileCPDFormula1X2(c, 13, state);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(totocalcio.OrderTable1X2[0], 1);
    EXPECT_EQ(totocalcio.OrderTable1X2[18], 3);
    EXPECT_EQ(totocalcio.OrderTable1X2[13], 0);  // Totocalcio reads 12 formulas
    const TCompiledCPDFormula1X2 totip = CompileCPDFormula1X2(c, 12, state);
    EXPECT_EQ(totip.OrderTable1X2[13], 4);
    // The entries are the orderings: formula i fills the entry of its counts.
    const std::array<std::array<int, 3>, 13> examples = {{{1, 2, 10}, {1, 6, 6}, {1, 10, 2}, {3, 7, 3}, {4, 8, 1},
                                                         {2, 2, 9}, {6, 6, 1}, {2, 1, 10}, {6, 1, 6}, {10, 1, 2},
                                                         {9, 2, 2}, {10, 2, 1}, {4, 4, 4}}};
    for (int i = 1; i <= 13; ++i) {
        const auto& e = examples[size_t(i - 1)];
        EXPECT_EQ(CPDFormulaEntry(i), OrderIndex1X2(e[0], e[1], e[2])) << i;
    }
    c.Chosen = 0x1000;
    CompileCPDFormula1X2(c, 13, state);
    EXPECT_EQ(state, 0);

    std::array<uint8_t, CPDFormulaRecordSize1X2> record{};
    c.Chosen = 0x0102;
    CPDFormulaToRecord(c, record);
    EXPECT_EQ(record[0], 0x02);
    EXPECT_EQ(record[1], 0x01);
    EXPECT_EQ(record[2 + 4 * 7], 1);
    EXPECT_EQ(record[3 + 4 * 7], 'B');
    EXPECT_EQ(CPDFormulaFromRecord(record).Levels[12], "C");
}

class SignConditionsStore : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        RegisterForecast1X2Editor();
        RegisterPresences1X2Editor();
        RegisterCPDFormula1X2Editor();
    }
    static void Set(TGame game, K kind, const std::function<void(std::span<uint8_t>)>& fill)
    {
        ASSERT_TRUE(CreateKindObject(game, kind));
        fill(KindData(game, kind)->Record());
        KindSlot(game, kind).State = ConditionActive;
    }
};

TEST_F(SignConditionsStore, PrepareShowsTheBoxesAndCompiles)
{
    // The forecast in force: 1X2 on matches 1..8, then 1, so at most 8 Xs and 2s, at least five 1s.
    ASSERT_TRUE(CreateKindObject(TGame::Totocalcio, K::Forecast1X2));
    TForecast1X2Condition f;
    for (int r = 0; r < 13; ++r)
        f.Rows[size_t(r)] = r < 8 ? "1X2" : "1";
    ForecastToRecord(f, KindData(TGame::Totocalcio, K::Forecast1X2)->Record());
    ForecastStates().ForecastState[1] = 1;
    uint16_t forecastState = 1;
    ASSERT_TRUE(PrepareForecast1X2Kind(TGame::Totocalcio, K::Forecast1X2, *KindData(TGame::Totocalcio, K::Forecast1X2),
                                       forecastState));

    Set(TGame::Totocalcio, K::Presences1X2, [](std::span<uint8_t> r) {
        PresencesToRecord(Rows({{"3", "", ""}, {"9", "", ""}, {"0", "", ""}}, {{"57", ""}}), r);
    });
    uint16_t& state = KindSlot(TGame::Totocalcio, K::Presences1X2).State;
    EXPECT_FALSE(PreparePresences1X2(TGame::Totocalcio, K::Presences1X2, *KindData(TGame::Totocalcio, K::Presences1X2),
                                     state));
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"Condizioni sui segni sbagliate, 3 Segni 1 non ammessi !",
                                        "Condizioni sui segni sbagliate, 9 Segni X non ammessi !",
                                        "Condizioni sulle presenze impossibili, globalmente troppo basse !",
                                        Utf8ToCp437("La Formula Derivata \"57\" non è completa !")}));
    EXPECT_EQ(state, ConditionSuspended);
    // The compiled form is written even when the check refuses.
    EXPECT_EQ(CompiledPresences1X2().PresenceAllowed[2][0], 1);
    EXPECT_EQ(PresencesRangeLabel(5, 13), "(5..D)");
    EXPECT_EQ(PresencesRangeLabel(0, 8), "(0..8)");
}

TEST_F(SignConditionsStore, LinksAndLevelsCountedFromTheConditions)
{
    // Sign 1 tags 3 and 7 with A, sign X tags 5 with A: level 1 counts the two rows. Three CPD
    // formulas with B count once for level 2. Two rows on Link 4.
    Set(TGame::Totocalcio, K::Presences1X2, [](std::span<uint8_t> r) {
        PresencesToRecord(Rows({{"137", " AA", "4"}, {"56", "A", "4"}, {"4", "", ""}}, {{"733", "C"}, {"463", "C"}}), r);
    });
    Set(TGame::Totocalcio, K::CPDFormula1X2, [](std::span<uint8_t> r) {
        TCPDFormula1X2Condition c;
        c.Chosen = 0x0007;
        c.Levels = {"B", "B", "B"};
        CPDFormulaToRecord(c, r);
    });
    CountLinks(TGame::Totocalcio);
    const TLinkCounts& counts = LinkCounts();
    EXPECT_EQ(counts.RecoveryLevelUseCounts[1], 2);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[2], 1);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[3], 1);  // the formulas, once
    EXPECT_EQ(counts.RecoveryLevelTotal(), 4);
    EXPECT_EQ(counts.HighestRecoveryLevel[1], 3);
    EXPECT_EQ(counts.LinkUseCounts[4], 2);
    EXPECT_EQ(counts.LinkUpperBound[1], 5);
    // A suspended condition counts nothing.
    KindSlot(TGame::Totocalcio, K::Presences1X2).State = ConditionSuspended;
    CountLinks(TGame::Totocalcio);
    EXPECT_EQ(counts.LinkUpperBound[1], 0);
    EXPECT_EQ(counts.HighestRecoveryLevel[1], 2);
}

}  // namespace
