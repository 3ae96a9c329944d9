// The row conditions and sign sequences of the sign games: their records as the dialogs exchange
// them, what the checks compile and warn of, the states they leave, the repetitions without a
// previous winning column, and what the recount of Links and recovery levels finds in them.
#include "tests/conditions/condition_fixture.h"

#include "archives/previous_contest.h"
#include "conditions/link_counts.h"
#include "editors/row_conditions_1x2_editor.h"
#include "editors/sequence_conditions_1x2_editor.h"
#include "expand/row_tests_1x2.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

const TRowConditionInfo1X2& InfoOf(K kind)
{
    return kind >= K::MonoSequenceCount1X2 ? SequenceConditionInfo1X2(kind) : RowConditionInfo1X2(kind);
}

std::vector<TConditionRow1X2> Rows(std::initializer_list<std::array<const char*, 3>> rows, size_t count)
{
    std::vector<TConditionRow1X2> out(count);
    size_t r = 0;
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    for (const auto& row : rows)
        out[r++] = {text(row[0]), text(row[1]), text(row[2])};
    return out;
}

std::vector<std::string> Texts(const RowConditionPrepareResult& r)
{
    std::vector<std::string> texts;
    for (const EngineMessage& m : r.Messages)
        texts.push_back(m.Text);
    return texts;
}

TEST(RowConditions1X2Record, EveryKindAtItsSizeAndBack)
{
    for (K kind : {K::Consecutiveness1X2, K::Interruptions1X2, K::Symmetries1X2, K::Parallels1X2,
                   K::SymmetriesPlusParallels1X2, K::CircularConvergence1X2, K::Repetitions1X2,
                   K::MonoSequenceCount1X2, K::MonoSequenceLength1X2, K::PairSequences1X2, K::TripleSequences1X2,
                   K::QuadSequences1X2}) {
        const TRowConditionInfo1X2& info = InfoOf(kind);
        SCOPED_TRACE(KindInfo(kind).SlotName);
        EXPECT_EQ(info.RecordBytes(), KindInfo(kind).DataBytes);
        std::vector<TConditionRow1X2> rows(size_t(info.RowCount));
        const std::string full(size_t(info.FieldSize), '3');
        rows.front() = {full, "A", "255"};
        rows.back() = {"1", full, ""};
        std::vector<uint8_t> record(info.RecordBytes(), 0);
        RowsToRecord(info, rows, record);
        // Row 1: the length byte, the text, then the levels' string at a + 1.
        EXPECT_EQ(record[0], info.FieldSize);
        EXPECT_EQ(record[size_t(info.FieldSize) + 1], 1);
        EXPECT_EQ(record[size_t(info.FieldSize) + 2], 'A');
        const std::vector<TConditionRow1X2> back = RowsFromRecord(info, record);
        EXPECT_EQ(back.front().Allowed, full);
        EXPECT_EQ(back.front().Link, "255");
        EXPECT_EQ(back.back().Levels, full);
    }
}

TEST(RowConditions1X2Compile, VerdictsBoundsAndStates)
{
    const struct {
        K kind;
        int n;
        std::vector<TConditionRow1X2> rows;
        int row;  // 1-based
        std::vector<std::pair<int, int>> entries;  // value, verdict
        int highest, firstMinimum, secondMinimum;
        uint16_t state;
    } cases[] = {
        // Row 2 of the interruptions never bounds the parts from below; row 1 from 9 does.
        {K::Interruptions1X2, 13, Rows({{"9ABC", "", ""}, {"67", "", ""}}, 5), 2, {{6, 1}, {7, 1}, {5, 0}}, 7, 0, 0, 1},
        {K::Interruptions1X2, 13, Rows({{"9ABC", "", ""}, {"67", "", ""}}, 5), 1, {{9, 1}, {12, 1}, {8, 0}}, 12, 4, 1, 1},
        // A level under each value: 1 + its level.
        {K::Consecutiveness1X2, 13, Rows({{"0D", " B", ""}}, 4), 1, {{0, 1}, {13, 3}}, 13, 0, 0, 1},
        // Only a Link: every value of the row counts on it, none held.
        {K::Symmetries1X2, 13, Rows({{"", "", "5"}}, 5), 1, {{0, 0x80}, {6, 0x80}}, 6, 0, 0, 1},
        // Eight values of level 31 add up to 256: the row still takes part.
        {K::MonoSequenceLength1X2, 13, Rows({{"01234567", "44444444", ""}}, 7), 1, {{0, 32}, {7, 32}, {8, 0}}, 7, 0,
         0, 1},
        // Allowed "0" alone puts the row in use.
        {K::PairSequences1X2, 13, Rows({{"0", "", ""}}, 6), 1, {{0, 1}, {1, 0}}, 0, 0, 0, 1},
        // Totip's convergence runs to 11: the C typed is no value of the row.
        {K::CircularConvergence1X2, 12, Rows({{"BC", "", ""}}, 4), 1, {{11, 1}, {12, 0}}, 11, 0, 0, 1},
        {K::QuadSequences1X2, 13, Rows({}, 8), 1, {{0, 0}}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindInfo(c.kind).SlotName) + " row " + std::to_string(c.row));
        const RowConditionPrepareResult r = CompileRowCondition1X2(InfoOf(c.kind), c.rows, c.n, nullptr);
        EXPECT_EQ(r.State, c.state);
        EXPECT_TRUE(r.Accepted);
        const size_t p = size_t(c.row - 1);
        for (const auto& [value, verdict] : c.entries)
            EXPECT_EQ(r.Compiled.Allowed[p][size_t(value)], verdict) << value;
        EXPECT_EQ(r.Compiled.InUse[p] != 0, c.state != 0);
        EXPECT_EQ(r.Compiled.Highest[p], c.highest);
        EXPECT_EQ(r.Compiled.FirstPartMinimum[p], c.firstMinimum);
        EXPECT_EQ(r.Compiled.SecondPartMinimum[p], c.secondMinimum);
    }
}

TEST(RowConditions1X2Compile, WarningsAndFaultsInTheirOrder)
{
    FeasibleRanges1X2Record feasible;
    feasible.Symmetries.Min = {1, 0, 0, 0, 0};
    feasible.Symmetries.Max = {4, 2, 3, 3, 3};
    feasible.MonoSequenceCount.Max = {6, 13, 7, 7, 7};
    feasible.Interruptions.Max = {11, 11, 11, 11, 11};
    const struct {
        K kind;
        int n;
        std::vector<TConditionRow1X2> rows;
        std::vector<std::string> messages;
        uint16_t state;
    } cases[] = {
        // Out of the forecast's reach, and a linked row that warns of nothing.
        {K::Symmetries1X2, 13, Rows({{"056", "", ""}, {"6", "", "3"}, {"34", " A", ""}}, 5),
         {"Condizioni sui segni sbagliate, 0 Simmetrie In Generale non ammesse !",
          "Condizioni sui segni sbagliate, 5 Simmetrie In Generale non ammesse !",
          "Condizioni sui segni sbagliate, 6 Simmetrie In Generale non ammesse !",
          "Condizioni sui segni sbagliate, 4 Simmetrie Segni 1 non ammesse !"},
         1},
        // Odd-length sequences of the wrong parity: three with 12 rows, none with 13.
        {K::MonoSequenceCount1X2, 12, Rows({{}, {"135", "", ""}}, 5),
         {"Condizioni sui segni sbagliate, 1 Sequenze Monotermine Dispari non ammesse !",
          "Condizioni sui segni sbagliate, 3 Sequenze Monotermine Dispari non ammesse !",
          "Condizioni sui segni sbagliate, 5 Sequenze Monotermine Dispari non ammesse !"},
         1},
        {K::MonoSequenceCount1X2, 13, Rows({{}, {"135", "", ""}}, 5), {}, 1},
        // A value past Totip's last interruption is told, not compiled.
        {K::Interruptions1X2, 12, Rows({{"BC", "", ""}}, 5),
         {"Condizioni sui segni sbagliate, 12 Interruzioni In Generale non ammesse !"}, 1},
        // A bad Link refuses the condition; the other rows still warn.
        {K::Symmetries1X2, 13, Rows({{"1", "", "300"}, {"", "", ""}, {"5", "", ""}}, 5),
         {"Link sulla condizione non valido : 300",
          "Condizioni sui segni sbagliate, 5 Simmetrie Segni 1 non ammesse !"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindInfo(c.kind).SlotName) + " " + std::to_string(c.n));
        const RowConditionPrepareResult r = CompileRowCondition1X2(InfoOf(c.kind), c.rows, c.n, &feasible);
        EXPECT_EQ(Texts(r), c.messages);
        EXPECT_EQ(r.State, c.state);
        EXPECT_EQ(r.Accepted, c.state != 2);
    }
}

class RowConditionsStore : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        RegisterRowConditions1X2Editors();
        RegisterSequenceConditions1X2Editors();
        PreviousWinningColumn() = {};
    }
    void TearDown() override
    {
        PreviousWinningColumn() = {};
        ConditionTest::TearDown();
    }
    static TConditionData& Set(K kind, std::initializer_list<std::array<const char*, 3>> rows)
    {
        EXPECT_TRUE(CreateKindObject(TGame::Totocalcio, kind));
        const TRowConditionInfo1X2& info = InfoOf(kind);
        RowsToRecord(info, Rows(rows, size_t(info.RowCount)), KindData(TGame::Totocalcio, kind)->Record());
        KindSlot(TGame::Totocalcio, kind).State = ConditionActive;
        return *KindData(TGame::Totocalcio, kind);
    }
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const TCollectedMessage& m : CollectedMessages())
            texts.push_back(m.Text);
        return texts;
    }
};

TEST_F(RowConditionsStore, RepetitionsNeedThePreviousWinningColumn)
{
    TConditionData& data = Set(K::Repetitions1X2, {{"3456", "", ""}});
    uint16_t& state = KindSlot(TGame::Totocalcio, K::Repetitions1X2).State;
    EXPECT_FALSE(PrepareRepetitions1X2(TGame::Totocalcio, K::Repetitions1X2, data, state));
    EXPECT_EQ(state, ConditionSuspended);
    EXPECT_EQ(Shown(), std::vector<std::string>{NoPreviousWinningColumnMessage()});
    // The menu entry says so too, and leaves the condition as it was.
    CollectedMessages().clear();
    ConditionKindHooks(K::Repetitions1X2).Editor(TGame::Totocalcio, K::Repetitions1X2, data, state);
    EXPECT_EQ(Shown(), std::vector<std::string>{NoPreviousWinningColumnMessage()});
    EXPECT_EQ(state, ConditionSuspended);

    // An incomplete column is none either; a whole one puts the condition in force on it.
    PreviousWinningColumn() = {0x0FFF, 0, 0};
    EXPECT_FALSE(PrepareRepetitions1X2(TGame::Totocalcio, K::Repetitions1X2, data, state));
    PreviousWinningColumn() = {0x0FFF, 0x1000, 0};
    CollectedMessages().clear();
    EXPECT_TRUE(PrepareRepetitions1X2(TGame::Totocalcio, K::Repetitions1X2, data, state));
    EXPECT_EQ(state, ConditionActive);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(CompiledRepetitions1X2().Previous, &PreviousWinningColumn());
    EXPECT_EQ(CompiledRepetitions1X2().Allowed[0][4], 1);

    // Nothing entered needs no column.
    PreviousWinningColumn() = {};
    TConditionData& empty = Set(K::Repetitions1X2, {});
    EXPECT_TRUE(PrepareRepetitions1X2(TGame::Totocalcio, K::Repetitions1X2, empty, state));
    EXPECT_EQ(state, ConditionNotSet);
}

TEST_F(RowConditionsStore, PrepareStoresTheCompiledRowsOfItsKind)
{
    uint16_t state = 0;
    TConditionData& data = Set(K::TripleSequences1X2, {{}, {"34", "", ""}, {}, {}, {}, {}, {}, {"1", "C", "9"}});
    EXPECT_TRUE(PrepareTripleSequences1X2(TGame::Totocalcio, K::TripleSequences1X2, data, state));
    EXPECT_EQ(state, ConditionActive);
    const TCompiledTripleSequences1X2& t = CompiledTripleSequences1X2();
    EXPECT_EQ(t.InUse[0], 0);
    EXPECT_EQ(t.Allowed[1][3], 1);
    EXPECT_EQ(t.Allowed[1][4], 1);
    EXPECT_EQ(t.Allowed[7][1], 0x80 | 4);
    EXPECT_EQ(t.Allowed[7][0], 0x80);
    EXPECT_EQ(t.Link[7], 9);
}

TEST_F(RowConditionsStore, LinksAndLevelsCountedFromTheRows)
{
    // Interruptions: two rows on Link 4, letters A and B; pairs: one row with A on two values.
    Set(K::Interruptions1X2, {{"12", "AB", "4"}, {"3", "", "4"}});
    Set(K::PairSequences1X2, {{"123", " AA", ""}});
    CountLinks(TGame::Totocalcio);
    const TLinkCounts& counts = LinkCounts();
    EXPECT_EQ(counts.LinkUseCounts[4], 2);
    EXPECT_EQ(counts.LinkUpperBound[1], 5);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[1], 2);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[2], 1);
    EXPECT_EQ(counts.HighestRecoveryLevel[1], 2);
    KindSlot(TGame::Totocalcio, K::Interruptions1X2).State = ConditionSuspended;
    CountLinks(TGame::Totocalcio);
    EXPECT_EQ(counts.LinkUpperBound[1], 0);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[2], 0);
}

}  // namespace
