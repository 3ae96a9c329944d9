// The Totogol condition editors: the checks of every family of kinds with their messages and the
// tables they compile, the states they leave, what the Link recount finds, and the summary's switch
// between active and suspended.
#include "tests/conditions/condition_fixture.h"

#include "conditions/short_string.h"
#include "core/forecast_state.h"
#include "core/forecast_totogol.h"
#include "editors/forecast_totogol_editor.h"
#include "editors/totogol_choice_conditions_editor.h"
#include "editors/totogol_editors.h"
#include "editors/totogol_interval_conditions_editor.h"
#include "editors/totogol_row_conditions_editor.h"
#include "editors/totogol_summary_editor.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

std::vector<uint8_t> Record(K kind)
{
    return std::vector<uint8_t>(KindInfo(kind).DataBytes, 0);
}

void Text(std::vector<uint8_t>& r, size_t at, size_t n, const char* text)
{
    SetShortTextAt(r, at, n, text);
}

void Word(std::vector<uint8_t>& r, size_t at, uint16_t v)
{
    r[at] = uint8_t(v & 0xFF);
    r[at + 1] = uint8_t(v >> 8);
}

std::vector<std::string> Texts(const TotogolCheck& check)
{
    std::vector<std::string> out;
    for (const EngineMessage& m : check.Messages)
        out.push_back(Cp437ToUtf8(m.Text));
    return out;
}

// A row kind's record from its rows' texts.
std::vector<uint8_t> Rows(K kind, const std::vector<TotogolConditionRow>& rows)
{
    std::vector<uint8_t> r = Record(kind);
    TotogolRowsToRecord(*TotogolRowKindOf(kind), rows, r);
    return r;
}

using TotogolEditorTest = ConditionTest;

TEST_F(TotogolEditorTest, TheForecastWantsEightBoxes)
{
    ForecastTablesTotogol tables;
    ForecastTotogolResult r = PrepareForecastTotogol({0x00FF, 0}, tables);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(tables.ForecastColumnCount, 1);
    r = PrepareForecastTotogol({0xFFFF, 0xFFFF}, tables);
    EXPECT_EQ(tables.ForecastColumnCount, 10518300);
    EXPECT_EQ(tables.TotogolMatches[31], 32);
    r = PrepareForecastTotogol({0x007F, 0}, tables);
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.ForecastState, 0);
    ASSERT_TRUE(r.Message);
    EXPECT_EQ(r.Message->Text, "Pronostico insufficiente: hai messo in gioco meno di 8 partite !");
    // The record's two words: box 17 is bit 0 of the second.
    std::array<uint8_t, 4> record{};
    ForecastTotogolToRecord({0x8001, 0x0001}, record);
    EXPECT_EQ(record, (std::array<uint8_t, 4>{0x01, 0x80, 0x01, 0x00}));
}

TEST_F(TotogolEditorTest, RowKindsCompileTheirValuesLettersAndLinks)
{
    const TotogolRowKind& gaps = *TotogolRowKindOf(K::InterruptionsTotogol);
    // A row of "Interruzioni" left empty while the other has values allows every value 0..7.
    TotogolRowsCheck c = CompileTotogolRows(gaps, Rows(K::InterruptionsTotogol, {{"345", "  B", ""}, {"", "", ""}}));
    EXPECT_TRUE(c.Accepted);
    EXPECT_EQ(c.State, 1);
    EXPECT_TRUE(c.HasRecovery);
    EXPECT_EQ(c.Rows[0].Verdicts[3], 1);
    EXPECT_EQ(c.Rows[0].Verdicts[5], 3);  // level B + 1
    EXPECT_EQ(c.Rows[0].Verdicts[2], 0);
    for (int v = 0; v <= 7; ++v)
        EXPECT_EQ(c.Rows[1].Verdicts[size_t(v)], 1) << v;
    // A row with a Link and no values is in use: every value counts as missed on the Link.
    const TotogolRowKind& exact = *TotogolRowKindOf(K::ExactDistancesTotogol);
    std::vector<TotogolConditionRow> rows(8);
    rows[2] = {"", "", "12"};
    rows[4] = {"0123", "", ""};
    c = CompileTotogolRows(exact, Rows(K::ExactDistancesTotogol, rows));
    EXPECT_EQ(c.State, 1);
    EXPECT_EQ(c.Rows[2].InUse, 1);
    EXPECT_EQ(c.Rows[2].Link, 12);
    EXPECT_EQ(c.Rows[2].Verdicts[0], 0x80);
    EXPECT_EQ(c.Rows[2].Verdicts[7], 0x80);
    EXPECT_EQ(c.Rows[0].InUse, 0);
    // "Consecutivi" without values is off, whatever its Link says; a wrong Link is refused.
    const TotogolRowKind& runs = *TotogolRowKindOf(K::ConsecutiveNumbersTotogol);
    c = CompileTotogolRows(runs, Rows(K::ConsecutiveNumbersTotogol, {{"", "", "300"}}));
    EXPECT_TRUE(c.Accepted);
    EXPECT_EQ(c.State, 0);
    c = CompileTotogolRows(runs, Rows(K::ConsecutiveNumbersTotogol, {{"2348", "", "300"}}));
    EXPECT_FALSE(c.Accepted);
    EXPECT_EQ(c.State, 2);
    EXPECT_EQ(Texts(c), std::vector<std::string>{"Link sulla condizione non valido : 300"});
    EXPECT_EQ(c.Messages[0].Options, MessageInformationOk);
    c = CompileTotogolRows(runs, Rows(K::ConsecutiveNumbersTotogol, {{"2348", "", ""}}));
    EXPECT_EQ(c.Rows[0].Verdicts[8], 1);
    EXPECT_FALSE(c.HasRecovery);
}

// A value no column of eight boxes reaches (eight interruptions, five symmetries, a run of ten) is
// refused and told, each value once, in every row kind, instead of being left out of the table or
// taken for a row that allows everything.
TEST_F(TotogolEditorTest, ValuesNoColumnReachesAreRefused)
{
    struct Case {
        K kind;
        std::vector<TotogolConditionRow> rows;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {K::InterruptionsTotogol, {{"99", "", ""}, {"", "", ""}}, {"Condizioni sbagliate, 9 Interruzioni non ammesse !"}},
        {K::InterruptionsTotogol,
         {{"07", "", ""}, {"981", "", "4"}},
         {"Condizioni sbagliate, 8 Interruzioni Consecutive non ammesse !",
          "Condizioni sbagliate, 9 Interruzioni Consecutive non ammesse !"}},
        {K::EvenOddInterruptionsTotogol,
         {{"8", "", ""}, {"", "", ""}},
         {"Condizioni sbagliate, 8 Interruzioni Pari e Dispari non ammesse !"}},
        {K::EvenOddInterruptionsTotogol,
         {{"", "", ""}, {"29", "", ""}},
         {"Condizioni sbagliate, 9 Interruzioni Pari e Dispari Consecutive non ammesse !"}},
        {K::InterruptionsTotogol, {{"01234567", "", ""}, {"7", "", ""}}, {}},
        {K::ConsecutiveEvenOddTotogol,
         {{"0A", "", ""}, {"89", "", ""}},
         {"Condizioni sbagliate, 10 Numeri Pari Consecutivi non ammessi !",
          "Condizioni sbagliate, 9 Numeri Dispari Consecutivi non ammessi !"}},
        {K::ExactDistancesTotogol,
         {{"9", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"18", "", ""}},
         {"Condizioni sbagliate, 9 Distanze di 1 non ammesse !", "Condizioni sbagliate, 8 Distanze di 8 non ammesse !"}},
        {K::ExactDistancesTotogol, {{"07", "", ""}, {"", "", ""}}, {}},
        {K::ConsecutiveNumbersTotogol, {{"89A", "", ""}},
         {"Condizioni sbagliate, 9 Numeri Consecutivi non ammessi !",
          "Condizioni sbagliate, 10 Numeri Consecutivi non ammessi !"}},
        {K::ExactConsecutiveNumbersTotogol,
         {{"", "", ""}, {"", "", ""}, {"9", "", ""}},
         {"Condizioni sbagliate, 9 Serie di 3 Consecutivi non ammesse !"}},
        {K::SymmetriesTotogol, {{"5", "", ""}, {"", "", ""}}, {"Condizioni sbagliate, 5 Simmetrie non ammesse !"}},
        {K::SymmetriesTotogol, {{"", "", ""}, {"45", " B", ""}},
         {"Condizioni sbagliate, 5 Simmetrie Consecutive non ammesse !"}},
        {K::ParallelsTotogol, {{"5", "", ""}, {"5", "", ""}},
         {"Condizioni sbagliate, 5 Paralleli non ammessi !", "Condizioni sbagliate, 5 Paralleli Consecutivi non ammessi !"}},
        {K::SymmetriesPlusParallelsTotogol, {{"089", "", ""}},
         {"Condizioni sbagliate, 9 Simmetrie + Paralleli non ammessi !"}},
        {K::CircularConvergenceTotogol,
         {{"9", "", ""}, {"8", "", ""}, {"", "", ""}, {"79", "", ""}},
         {"Condizioni sbagliate, 9 come Centro della Convergenza Diretta non ammesso !",
          "Condizioni sbagliate, 9 Bracci della Convergenza Inversa non ammessi !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindInfo(c.kind).SlotName) + " " + c.rows[0].Values);
        const TotogolRowsCheck check = CompileTotogolRows(*TotogolRowKindOf(c.kind), Rows(c.kind, c.rows));
        EXPECT_EQ(Texts(check), c.messages);
        EXPECT_EQ(check.Accepted, c.messages.empty());
        EXPECT_EQ(check.State, c.messages.empty() ? 1 : 2);
        for (const EngineMessage& m : check.Messages) EXPECT_EQ(m.Options, MessageInformationOk);
    }
}

TEST_F(TotogolEditorTest, RowKindsPrepareIntoTheTablesAndTheRecordsFlag)
{
    CreateKindObject(TGame::Totogol, K::SymmetriesTotogol);
    TConditionData& data = *KindData(TGame::Totogol, K::SymmetriesTotogol);
    const std::vector<uint8_t> r = Rows(K::SymmetriesTotogol, {{"01", " C", ""}, {"", "", "9"}});
    std::copy(r.begin(), r.end(), data.Record().begin());
    uint16_t state = 0;
    EXPECT_TRUE(PrepareTotogolRowKind(TGame::Totogol, K::SymmetriesTotogol, data, state));
    EXPECT_EQ(state, 1);
    const TotogolCompiledConditions& c = CompiledConditionsTotogol();
    EXPECT_EQ(c.SymmetricPairVerdicts[0], 1);
    EXPECT_EQ(c.SymmetricPairVerdicts[1], 4);
    // the second row had no values: it is left out and allows every value
    EXPECT_EQ(c.SymmetricRunVerdicts[3], 1);
    EXPECT_EQ(c.SymmetricRunLink, 0);
    EXPECT_TRUE(RecordHasRecovery(data.Record()));
}

TEST_F(TotogolEditorTest, IntervalKindsReportEachFaultyBound)
{
    TotogolCompiledConditions c;
    // Rows 1 and 3 filled: two intervals; a fault in row 3 names row 3.
    std::vector<uint8_t> r = Record(K::IntervalsTotogol);
    Text(r, 0, 6, "1..10");
    Text(r, 7, 9, "23");
    Text(r, 17, 9, " A");
    Text(r, 54, 6, "20..40");
    Text(r, 61, 9, "1");
    TotogolCheck check = CompileTotogolIntervalKind(K::IntervalsTotogol, r, c);
    EXPECT_EQ(Texts(check), std::vector<std::string>{
                                "Intervallo 3 : il limite massimo inserito per le partite non è valido o completo : 40 !"});
    EXPECT_EQ(check.State, 2);
    Text(r, 54, 6, "20..32");
    check = CompileTotogolIntervalKind(K::IntervalsTotogol, r, c);
    EXPECT_TRUE(check.Accepted);
    EXPECT_EQ(c.IntervalCount, 2);
    EXPECT_EQ(c.IntervalMaskLow[0], 0x03FF);
    EXPECT_EQ(c.IntervalMaskLow[1], 0);  // boxes 20..32
    EXPECT_EQ(c.IntervalMaskHigh[1], 0xFFF8);
    EXPECT_EQ(c.IntervalPresenceVerdicts[0][3], 2);
    EXPECT_TRUE(check.HasRecovery);

    // Allowed sums reach 228, the sum of 25..32; the bounds are checked both ways.
    const struct {
        const char* range;
        const char* message;
    } sums[] = {
        {"36..214", nullptr},
        {"215..228", nullptr},
        {"30..40", "Intervallo 1 : il limite minimo inserito per la somma delle partite non è valido o completo : 30 !"},
        {"100..90", "Intervallo 1 : il limite massimo inserito per la somma delle partite non è valido o completo : 90 !"},
        {"100..229", "Intervallo 1 : il limite massimo inserito per la somma delle partite non è valido o completo : 229 !"},
    };
    for (const auto& s : sums) {
        std::vector<uint8_t> sr = Record(K::AllowedSumsTotogol);
        Text(sr, 0, 8, s.range);
        check = CompileTotogolIntervalKind(K::AllowedSumsTotogol, sr, c);
        EXPECT_EQ(check.Accepted, s.message == nullptr) << s.range;
        if (s.message)
            EXPECT_EQ(Texts(check), std::vector<std::string>{s.message});
        else
            EXPECT_EQ(c.AllowedSums.Max[0], std::stoi(std::string(s.range).substr(std::string(s.range).find("..") + 2)));
    }

    // "Somma Percentuali" takes 0..0; the second list stands apart, with its rows numbered again.
    std::vector<uint8_t> p = Record(K::PercentageSumTotogol);
    Text(p, 0, 8, "0..0");
    Text(p, 13 * 6, 8, "10..900");
    check = CompileTotogolIntervalKind(K::PercentageSumTotogol, p, c);
    EXPECT_EQ(Texts(check),
              std::vector<std::string>{
                  "Intervallo 2 : il limite massimo inserito per la somma delle % Tecniche non è valido o completo : 900 !"});
    Text(p, 13 * 6, 8, "10..90");
    check = CompileTotogolIntervalKind(K::PercentageSumTotogol, p, c);
    EXPECT_TRUE(check.Accepted);
    EXPECT_EQ(c.PercentageSum1.Count, 1);
    EXPECT_EQ(c.PercentageSum2.Count, 1);
    EXPECT_EQ(c.PercentageSum2.Min[0], 10);
}

TEST_F(TotogolEditorTest, PositionsWithRecoveryRanges)
{
    TotogolCompiledConditions c;
    std::vector<uint8_t> r = Record(K::PositionsTotogol);
    // Position 2: only a recovery range with its letter; position 5: a range and a recovery range
    // without a letter.
    Text(r, 16 + 7, 6, "3..9");
    Text(r, 16 + 14, 1, "B");
    Text(r, 64, 6, "10..20");
    Text(r, 64 + 7, 6, "21..25");
    TotogolCheck check = CompileTotogolIntervalKind(K::PositionsTotogol, r, c);
    EXPECT_EQ(Texts(check), std::vector<std::string>{
                                "5a Posizione : con i Recuperi devi inserire anche un Link corrispondente !"});
    Text(r, 64 + 14, 1, "A");
    check = CompileTotogolIntervalKind(K::PositionsTotogol, r, c);
    EXPECT_TRUE(check.Accepted);
    EXPECT_EQ(check.State, 1);
    EXPECT_EQ(c.PositionMin[1], 1);
    EXPECT_EQ(c.PositionMax[1], 32);
    EXPECT_EQ(c.PositionMin[2], 32);  // every number of position 2 goes through the recovery range
    EXPECT_EQ(c.PositionMax[2], 0);
    EXPECT_EQ(c.PositionRecoveryMin[2], 3);
    EXPECT_EQ(c.PositionLevels[2], 2);
    EXPECT_EQ(c.PositionLevels[5], 1);
    // A faulty recovery bound names the recoveries.
    Text(r, 64 + 7, 6, "0..25");
    check = CompileTotogolIntervalKind(K::PositionsTotogol, r, c);
    EXPECT_EQ(Texts(check), std::vector<std::string>{
                                "5a Posizione : il limite minimo inserito per i recuperi non è valido o completo : 0 !"});
}

TEST_F(TotogolEditorTest, CheckBoxKinds)
{
    TotogolCompiledConditions c;
    // Only 4 even and 4 odd: every other parity count refused.
    std::vector<uint8_t> r = Record(K::EvenOddTotogol);
    Word(r, 0, 1u << 4);
    TotogolCheck check = CompileTotogolChoiceKind(K::EvenOddTotogol, r, c);
    EXPECT_EQ(check.State, 1);
    EXPECT_EQ(c.EvenCountVerdicts, (std::array<uint8_t, 9>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // All nine with one letter stays active: only that formula counts a miss.
    Word(r, 0, 0x01FF);
    Text(r, 2 + 4 * 2, 3, "C");
    check = CompileTotogolChoiceKind(K::EvenOddTotogol, r, c);
    EXPECT_EQ(check.State, 1);
    EXPECT_EQ(c.EvenCountVerdicts[6], 4);
    EXPECT_EQ(c.EvenCountVerdicts[5], 1);
    // A letter on a formula not ticked is refused.
    Word(r, 0, 0x01FB);
    check = CompileTotogolChoiceKind(K::EvenOddTotogol, r, c);
    EXPECT_EQ(Texts(check), std::vector<std::string>{"Hai inserito un Recupero in una formula Pari-Dispari non in gioco !"});

    // A position with no parity ticked is stored with both, in the record too.
    std::vector<uint8_t> pos = Record(K::EvenOddPositionsTotogol);
    Word(pos, 0, 0x0001);
    Word(pos, 2, 0x0002);
    check = CompileTotogolChoiceKind(K::EvenOddPositionsTotogol, pos, c);
    EXPECT_EQ(check.State, 1);
    EXPECT_EQ(pos[0], 0xFD);  // positions 1 and 3..8 even
    EXPECT_EQ(pos[2], 0xFE);
    EXPECT_EQ(c.OddPositionVerdicts[1], 0);
    EXPECT_EQ(c.EvenPositionVerdicts[3], 1);
    EXPECT_EQ(c.OddPositionVerdicts[3], 1);

    // Only remainder 0 by 3: every remainder by 4 and by 9 allowed.
    std::vector<uint8_t> rem = Record(K::RemaindersTotogol);
    Word(rem, 0, 0x0001);
    check = CompileTotogolChoiceKind(K::RemaindersTotogol, rem, c);
    EXPECT_EQ(c.RemainderVerdicts3, (std::array<uint8_t, 3>{1, 0, 0}));
    EXPECT_EQ(c.RemainderVerdicts4, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(c.RemainderVerdicts9[8], 1);
    Text(rem, 34 + 4 * 5, 3, "A");
    check = CompileTotogolChoiceKind(K::RemaindersTotogol, rem, c);
    EXPECT_EQ(Texts(check), std::vector<std::string>{"Hai inserito un Link in un valore di Resto a 9 non in gioco !"});

    // The excluded sums: 36..213 by 16 and 2 in turn, 214..228 in the twentieth word.
    EXPECT_EQ(ExcludedSumBox(36).Word, 0);
    EXPECT_EQ(ExcludedSumBox(52).Word, 1);
    EXPECT_EQ(ExcludedSumBox(54).Word, 2);
    EXPECT_EQ(ExcludedSumBox(213).Word, 18);
    EXPECT_EQ(ExcludedSumBox(213).Bit, 15);
    EXPECT_EQ(ExcludedSumBox(228).Word, 19);
    EXPECT_EQ(ExcludedSumBox(228).Bit, 14);
    std::vector<uint8_t> sums = Record(K::ExcludedSumsTotogol);
    Word(sums, 2 * 19, uint16_t(1u << 6));  // 220
    check = CompileTotogolChoiceKind(K::ExcludedSumsTotogol, sums, c);
    EXPECT_EQ(check.State, 1);
    EXPECT_EQ(c.ExcludedSumTable[220], 1);
    EXPECT_EQ(c.ExcludedSumTable[219], 0);
}

TEST_F(TotogolEditorTest, ExcludedCombinationsSayWhatTheyCannotRead)
{
    TotogolCompiledConditions c;
    std::vector<uint8_t> r = Record(K::ExcludedCombinationsTotogol);
    Text(r, 0, 2, "3");
    Text(r, 3, 2, "20");
    Text(r, 36, 2, "32");  // row 3
    Text(r, 90 + 8, 3, "D");
    TotogolCheck check = CompileTotogolChoiceKind(K::ExcludedCombinationsTotogol, r, c);
    EXPECT_TRUE(check.Accepted);
    EXPECT_EQ(c.ExcludedCombinationCount, 2);
    EXPECT_EQ(c.ExcludedCombinationLow[0], 0x0004);
    EXPECT_EQ(c.ExcludedCombinationHigh[0], 0x0008);
    EXPECT_EQ(c.ExcludedCombinationLevels[1], 4);  // the letter of row 3 on the second combination
    EXPECT_TRUE(check.HasRecovery);
    // A box that is no number 1..32 is said and refuses the condition: a combination never holds
    // less than was typed, and never nothing.
    Text(r, 18, 2, "40");
    Text(r, 21, 2, "X");
    check = CompileTotogolChoiceKind(K::ExcludedCombinationsTotogol, r, c);
    EXPECT_EQ(check.State, 2);
    EXPECT_EQ(Texts(check), (std::vector<std::string>{
                                "Combinazione 2 : il numero di partita inserito non è valido : 40 !",
                                "Combinazione 2 : il numero di partita inserito non è valido : X !"}));
    // A letter on a row without boxes.
    std::vector<uint8_t> l = Record(K::ExcludedCombinationsTotogol);
    Text(l, 90, 3, "A");
    check = CompileTotogolChoiceKind(K::ExcludedCombinationsTotogol, l, c);
    EXPECT_EQ(Texts(check), std::vector<std::string>{"Hai inserito un Link in una combinazione senza partite in gioco !"});
}

TEST_F(TotogolEditorTest, TheRecountFindsTheLinksAndLevelsOfTheActiveKinds)
{
    RegisterTotogolEditors();
    Shell().CurrentGame = TGame::Totogol;
    CreateKindObject(TGame::Totogol, K::ExactDistancesTotogol);
    std::vector<TotogolConditionRow> rows(8);
    rows[0] = {"12", "A ", "7"};
    rows[1] = {"3", "", "7"};
    const std::vector<uint8_t> r = Rows(K::ExactDistancesTotogol, rows);
    TConditionData& data = *KindData(TGame::Totogol, K::ExactDistancesTotogol);
    std::copy(r.begin(), r.end(), data.Record().begin());
    uint16_t& state = KindState(TGame::Totogol, K::ExactDistancesTotogol);
    ASSERT_TRUE(PrepareTotogolRowKind(TGame::Totogol, K::ExactDistancesTotogol, data, state));
    CreateKindObject(TGame::Totogol, K::AllowedSumsTotogol);
    TConditionData& sums = *KindData(TGame::Totogol, K::AllowedSumsTotogol);
    SetShortTextAt(sums.Record(), 0, 8, "100..150");
    SetShortTextAt(sums.Record(), 9, 3, "A");
    SetShortTextAt(sums.Record(), 13, 8, "151..160");
    SetShortTextAt(sums.Record(), 22, 3, "A");
    uint16_t& sumState = KindState(TGame::Totogol, K::AllowedSumsTotogol);
    ASSERT_TRUE(PrepareTotogolIntervalKind(TGame::Totogol, K::AllowedSumsTotogol, sums, sumState));
    CountLinks(TGame::Totogol);
    const TLinkCounts& counts = LinkCounts();
    EXPECT_EQ(counts.LinkUseCounts[7], 2);
    EXPECT_EQ(counts.LinkUpperBound[size_t(TGame::Totogol)], 8);
    // level A: one row of the distances, and the sums once however many of their ranges name it
    EXPECT_EQ(counts.RecoveryLevelUseCounts[1], 2);
    EXPECT_EQ(counts.HighestRecoveryLevel[size_t(TGame::Totogol)], 1);
    // Suspended kinds count nothing.
    state = ConditionSuspended;
    CountLinks(TGame::Totogol);
    EXPECT_EQ(counts.LinkUseCounts[7], 0);
    EXPECT_EQ(counts.RecoveryLevelUseCounts[1], 1);
}

TEST_F(TotogolEditorTest, TheSummarySwitchesSetConditionsOnly)
{
    CreateKindObject(TGame::Totogol, K::EvenOddTotogol);
    CreateKindObject(TGame::Totogol, K::SymmetriesPlusParallelsTotogol);
    CreateKindObject(TGame::Totogol, K::FilterColumnsTotogol);
    KindState(TGame::Totogol, K::EvenOddTotogol) = ConditionActive;
    KindState(TGame::Totogol, K::SymmetriesPlusParallelsTotogol) = ConditionSuspended;
    KindState(TGame::Totogol, K::FilterColumnsTotogol) = ConditionActive;
    const TotogolSummaryWords w = SummaryWordsTotogol(TGame::Totogol);
    EXPECT_EQ(w.First, 0x0001);
    EXPECT_EQ(w.Second, 0x0004);
    EXPECT_EQ(w.FirstDisabled, 0x7FFEu);  // all but bits 0 and 15
    EXPECT_EQ(w.SecondDisabled, 0x000Bu);
    // Everything ticked: the suspended one comes back without its check, those not set stay unset;
    // the filter columns unticked are suspended.
    ApplySummaryWordsTotogol(TGame::Totogol, 0xFFFF, 0x0000);
    EXPECT_EQ(KindState(TGame::Totogol, K::SymmetriesPlusParallelsTotogol), ConditionActive);
    EXPECT_EQ(KindState(TGame::Totogol, K::IntervalsTotogol), ConditionNotSet);
    EXPECT_EQ(KindState(TGame::Totogol, K::FilterColumnsTotogol), ConditionSuspended);
    EXPECT_EQ(KindState(TGame::Totogol, K::EvenOddTotogol), ConditionActive);
}

}  // namespace
