// The checks of the number games' forecast and conditions: what each refuses and says, what it
// compiles, the filter columns with their blocks and files, and the summary's words.
#include <gtest/gtest.h>

#include <memory>

#include "conditions/condition_store.h"
#include "conditions/filter_columns_lotto_enalotto.h"
#include "conditions/short_string.h"
#include "core/column_file.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/table_memory.h"
#include "editors/condition_summary_lotto_enalotto_editor.h"
#include "editors/filter_columns_lotto_enalotto_editor.h"
#include "editors/interval_conditions_lotto_enalotto_editor.h"
#include "editors/remainders_exclusions_lotto_enalotto_editor.h"
#include "editors/row_conditions_lotto_enalotto_editor.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// Keeps the wording and the order of the messages and drops the rest of each one, so an
// expectation built on it fails on a changed, missing or swapped text but not on a changed message
// kind.
std::vector<std::string> Texts(const std::vector<EngineMessage>& messages)
{
    std::vector<std::string> t;
    for (const EngineMessage& m : messages)
        t.push_back(m.Text);
    return t;
}

// Fills the number cells from the first one on and leaves the remaining cells as the condition's
// constructor made them. The loop has no bound of its own, so a caller may pass at most as many
// texts as NumberTexts holds. The texts go in exactly as given, blanks and leading zeros included,
// because the tests below depend on how the check reads them.
TForecastLottoEnalottoCondition Forecast(std::vector<std::string> numbers, uint16_t betType, uint16_t wheels = 1)
{
    TForecastLottoEnalottoCondition f;
    for (size_t i = 0; i < numbers.size(); ++i)
        f.NumberTexts[i] = numbers[i];
    f.BetType = betType;
    f.Wheels = wheels;
    return f;
}

TEST(NumberForecastCheck, RefusesWhatNoRunCanTake)
{
    // Name serves the failure trace alone. Messages is compared as a whole list, so an extra
    // message fails a case just as a missing one does.
    struct Case {
        const char* Name;
        TGame Game;
        TForecastLottoEnalottoCondition Forecast;
        bool Accepted;
        std::vector<std::string> Messages;
    };
    // The cases pair refusals with near neighbours that pass: zero wheels stop Lotto but not
    // Enalotto, and the bit for all wheels is enough with no single wheel beside it. The numbers 7
    // and 07 are compared by value, yet the message quotes the second text as typed. After 91 is
    // refused the six numbers left draw no message of their own, so a single text is expected.
    const std::vector<Case> cases = {
        {"five numbers for sestine", TGame::Lotto, Forecast({"1", "2", "3", "4", "5"}, 4), false,
         {ColumnSizeAboveNumbersMessage}},
        {"no wheel", TGame::Lotto, Forecast({"1", "2", "3"}, 0, 0), false, {NoWheelMessage}},
        {"all wheels alone", TGame::Lotto, Forecast({"1", "2", "3"}, 0, AllWheelsBit), true, {}},
        {"7 and 07", TGame::Enalotto, Forecast({"7", "1", "07", "2", "3", "4", "5", "6"}, 0), false,
         {"Numero ripetuto : 07"}},
        {"a number past 90, read on", TGame::Enalotto, Forecast({"91", "1", "2", "3", "4", "5", "6"}, 0), false,
         {"Sono validi solo i numeri compresi tra 1 e 90"}},
        {"Enalotto has no wheels", TGame::Enalotto, Forecast({"1", "2", "3", "4", "5", "6"}, 0, 0), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The check takes the forecast by reference and may rewrite its texts, as the next test
        // shows with a trailing blank. A copy is needed because the case is const.
        TForecastLottoEnalottoCondition f = c.Forecast;
        const ForecastLottoEnalottoResult r = CheckForecastLottoEnalotto(f, c.Game);
        EXPECT_EQ(r.Accepted, c.Accepted);
        EXPECT_EQ(Texts(r.Messages), c.Messages);
    }
}

TEST(NumberForecastCheck, KeepsTheTypedOrderAndWorksOutTheRanges)
{
    // 20 numbers, 15 of them even, typed descending (and one with a blank, cut as read).
    std::vector<std::string> numbers;
    // Fifteen even numbers from 30 down to 2 take the indexes 0 to 14 and the four odd ones 15 to
    // 18. The text with the blank therefore lands at index 19, the one looked at after the check.
    for (int v = 30; v >= 2; v -= 2)
        numbers.push_back(std::to_string(v));
    for (int v : {1, 3, 5, 7})
        numbers.push_back(std::to_string(v));
    numbers.push_back("9 ");
    TForecastLottoEnalottoCondition f = Forecast(numbers, 0);
    const ForecastLottoEnalottoResult r = CheckForecastLottoEnalotto(f, TGame::Enalotto);
    ASSERT_TRUE(r.Accepted);
    EXPECT_EQ(f.NumberTexts[19], "9");
    // The first number stays 30, which shows that the table is not sorted. The separate ascending
    // flag tells users of the table that they cannot rely on its order.
    EXPECT_EQ(r.Tables.ForecastNumbers.front(), 30);
    EXPECT_FALSE(r.Tables.ForecastAscending);
    EXPECT_EQ(r.Tables.ColumnSize, 6);
    const FeasibleRangesLottoEnalottoRecord& fr = r.Tables.FeasibleRanges;
    // With six numbers a column and only five odd ones (1, 3, 5, 7, 9), at least one must be even.
    // The fifteen even numbers could fill the column alone, so the least odd count is 0 and the
    // largest even count is cut from 15 to the column's 6.
    EXPECT_EQ(fr.MinEven, 1);
    EXPECT_EQ(fr.EvenInPlay, 6);
    EXPECT_EQ(fr.MinOdd, 0);
    EXPECT_EQ(fr.OddInPlay, 5);
    // The limits come from the six smallest and the six largest forecast numbers, whatever order
    // they were typed in: 21 and 150.
    EXPECT_EQ(fr.MinSum, 1 + 2 + 3 + 4 + 5 + 6);
    EXPECT_EQ(fr.MaxSum, 30 + 28 + 26 + 24 + 22 + 20);
    // The expected count is above 5.7 million million, far beyond 32 bits, so a product or a
    // result narrowed to 32 bits would show here.
    EXPECT_EQ(CombinationCount64(90, 10), 5720645481903ull);
}

// A row kind's record: per row the values, the letters and the Link, then the has-recovery word.
std::vector<uint8_t> RowRecord(size_t valuesLength, std::vector<std::array<std::string, 3>> rows)
{
    // A text of n characters takes n + 1 bytes. With valuesLength 11 a row is 12 for the values,
    // 12 for the letters and 4 for the Link of three characters, 28 bytes in all, and two rows
    // with the closing word make 58.
    const size_t rowBytes = (valuesLength + 1) * 2 + 4;
    std::vector<uint8_t> r(rowBytes * rows.size() + 2, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        SetShortTextAt(r, i * rowBytes, valuesLength, rows[i][0]);
        SetShortTextAt(r, i * rowBytes + valuesLength + 1, valuesLength, rows[i][1]);
        SetShortTextAt(r, i * rowBytes + 2 * (valuesLength + 1), 3, rows[i][2]);
    }
    return r;
}

// Gives the row test its limits through the real forecast check instead of filling the record by
// hand. The ten numbers from 2 to 20 are all even, so the only odd count a column can have is 0.
// The result's Accepted flag is not looked at here.
FeasibleRangesLottoEnalottoRecord TenEvenFiveAColumn()
{
    std::vector<std::string> numbers;
    for (int v = 2; v <= 20; v += 2)
        numbers.push_back(std::to_string(v));
    TForecastLottoEnalottoCondition f = Forecast(numbers, 3);
    return CheckForecastLottoEnalotto(f, TGame::Lotto).Tables.FeasibleRanges;
}

TEST(NumberRowChecks, StatesMessagesAndCompiledRows)
{
    // One set of compiled tables serves the whole test. The kinds compiled below are read back
    // from different members, so an earlier result does not stand in for a later one.
    LottoEnalottoCompiledConditions t;
    const FeasibleRangesLottoEnalottoRecord feasible = TenEvenFiveAColumn();

    std::vector<uint8_t> empty = RowRecord(11, {{"", "", ""}, {"", "", ""}});
    EXPECT_EQ(CompileRowConditionLottoEnalotto(K::EvenOddLottoEnalotto, empty, t, &feasible).State, 0);

    // Ten even numbers, five a column: three odd numbers can never be.
    std::vector<uint8_t> odd = RowRecord(11, {{"", "", ""}, {"03", " B", ""}});
    // The letters run parallel to the values: in "03" with " B" the blank belongs to 0 and the B
    // to 3. The impossible 3 is refused, yet the state stays 1 and the row is compiled all the
    // same, unlike a bad Link further down, which gives state 2.
    const NumberKindResult r = CompileRowConditionLottoEnalotto(K::EvenOddLottoEnalotto, odd, t, &feasible);
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(Texts(r.Check.Messages), std::vector<std::string>{"Condizioni sbagliate, 3 Numeri Dispari non ammessi !"});
    // An allowed value without a letter is stored as 1, leaving 0 for a value that is not allowed.
    // That is why a level has to be shifted up by one: B is level 2 and is stored as 3.
    EXPECT_EQ(t.EvenOdd[1].Allow[0], 1);
    EXPECT_EQ(t.EvenOdd[1].Allow[3], 3);  // level B + 1
    // The compile writes back into the record it was given: the closing word was zero when built
    // and is 1 once a letter has been found in the rows.
    EXPECT_EQ(RecordWord(odd, odd.size() - 2), 1);

    // Values 0 and 2 with Link 7: a value not listed counts as missed on the Link.
    std::vector<uint8_t> linked = RowRecord(6, {{"02", "", "7"}, {"", "", ""}});
    EXPECT_TRUE(CompileRowConditionLottoEnalotto(K::SymmetriesLottoEnalotto, linked, t, nullptr).Accepted);
    // On a row with a Link the entries carry 0x80. The listed 0 has 0x80 + 1 = 0x81, while the
    // unlisted 1 has the bare 0x80 and not 0, which without a Link would mean a refused value.
    EXPECT_EQ(t.SymmetricPair.Link, 7);
    EXPECT_EQ(t.SymmetricPair.Allow[0], 0x81);
    EXPECT_EQ(t.SymmetricPair.Allow[1], 0x80);
    // The empty second row allows every value.
    EXPECT_EQ(t.SymmetricRun.Allow, (std::array<uint8_t, 6>{1, 1, 1, 1, 1, 1}));

    // A Link with no values beside it has nothing to count, so this kind stays unset with state 0
    // instead of being refused.
    std::vector<uint8_t> linkOnly = RowRecord(11, {{"", "", "5"}});
    EXPECT_EQ(CompileRowConditionLottoEnalotto(K::ConsecutiveNumbersLottoEnalotto, linkOnly, t, nullptr).State, 0);

    // The text 300 fits the three characters of the field, so it reaches the check whole and is
    // turned down for its value. The assertion on the size must come before the message is read by
    // index.
    std::vector<uint8_t> badLink = RowRecord(10, {{"12", "", "300"}, {"", "", ""}});
    const NumberKindResult bad = CompileRowConditionLottoEnalotto(K::InterruptionsLottoEnalotto, badLink, t, nullptr);
    EXPECT_EQ(bad.State, 2);
    EXPECT_FALSE(bad.Accepted);
    ASSERT_EQ(bad.Check.Messages.size(), 1u);
    EXPECT_NE(bad.Check.Messages[0].Text.find("300"), std::string::npos);
}

// Lays out five rows whatever the number given, so rows may hold at most five pairs. A row is the
// range text with its extra byte and four bytes for the letter: 11 bytes for length 6, which with
// the closing word makes a record of 57.
std::vector<uint8_t> RangeRecord(size_t rangeLength, std::vector<std::pair<std::string, std::string>> rows)
{
    std::vector<uint8_t> r((rangeLength + 1 + 4) * 5 + 2, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        SetShortTextAt(r, i * (rangeLength + 5), rangeLength, rows[i].first);
        SetShortTextAt(r, i * (rangeLength + 5) + rangeLength + 1, 3, rows[i].second);
    }
    return r;
}

TEST(NumberRangeChecks, LimitsAndTheirMessages)
{
    LottoEnalottoCompiledConditions t;
    FeasibleRangesLottoEnalottoRecord feasible;
    // The sum limits are set by hand, so the case of sums has known bounds to cross: 20 lies just
    // under 21. The other fields keep their defaults.
    feasible.SumLow = 21;
    feasible.SumHigh = 300;
    struct Case {
        const char* Name;
        K Kind;
        size_t Length;
        std::vector<std::pair<std::string, std::string>> Rows;
        uint16_t State;
        std::vector<std::string> Messages;
    };
    // The expected texts are compared byte by byte with messages in code page 437, where the
    // accented letter is one byte and not the two of UTF-8. Without the conversion the comparison
    // would fail on wording that is right.
    const std::string notValid = Utf8ToCp437(" non è valido o completo : ");
    // The message quotes the limit as read, not as typed: in "1.90" the separator of two dots is
    // missing, the maximum comes out as 0 and the minimum draws no complaint. The distance 90 is
    // one too many because two numbers from 1 to 90 lie at most 89 apart. An empty first row keeps
    // its place, so the second is still named Intervallo 2.
    const std::vector<Case> cases = {
        {"one dot", K::MinDistanceLottoEnalotto, 6, {{"1.90", ""}}, 2,
         {"Intervallo 1 : il limite massimo inserito per la distanza minima dei numeri" + notValid + "0 !"}},
        {"a distance of 90", K::MaxDistanceLottoEnalotto, 6, {{"", ""}, {"5..90", "A"}}, 2,
         {"Intervallo 2 : il limite massimo inserito per la distanza Massima dei numeri" + notValid + "90 !"}},
        {"sums below the smallest", K::AllowedSumsLottoEnalotto, 10, {{"20..100", ""}}, 2,
         {"Intervallo 1 : il limite minimo inserito per la somma dei numeri" + notValid + "20 !"}},
        {"percentages whatever the week", K::PercentageSumLottoEnalotto, 8, {{"0..990", ""}}, 1, {}},
        {"nothing typed", K::GlobalDistanceLottoEnalotto, 6, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A record is built afresh for each case because the compile takes it as writable bytes,
        // while the compiled tables are shared by the cases.
        std::vector<uint8_t> record = RangeRecord(c.Length, c.Rows);
        const NumberKindResult r = CompileRangeConditionLottoEnalotto(c.Kind, record, t, &feasible);
        EXPECT_EQ(r.State, c.State);
        EXPECT_EQ(Texts(r.Check.Messages), c.Messages);
    }
    // Two ranges holding the same sum: the first decides, with its level.
    std::vector<uint8_t> sums = RangeRecord(10, {{"100..200", "B"}, {"150..250", ""}});
    CompileRangeConditionLottoEnalotto(K::AllowedSumsLottoEnalotto, sums, t, &feasible);
    // Both ranges are kept with their own limits although they overlap between 150 and 200, and in
    // typed order, which is what lets the first decide. Here B is stored as the plain level 2,
    // without the shift by one that the row tables use.
    EXPECT_EQ(t.AllowedSums.Count, 2);
    EXPECT_EQ(t.AllowedSums.Level[0], 2);
    EXPECT_EQ(t.AllowedSums.Hi[1], 250);
}

TEST(NumberRangeChecks, IntervalsAndPositions)
{
    LottoEnalottoCompiledConditions t;
    // Only row 3: stored first, named by its row.
    std::vector<uint8_t> intervals(126, 0);
    // A row of this record is 31 bytes and the third starts at 62. Four such rows and the closing
    // word make up the 126 bytes. The presences follow the range, which takes 7 bytes.
    SetShortTextAt(intervals, 2 * 31, 6, "10..40");
    SetShortTextAt(intervals, 2 * 31 + 7, 11, "23");
    NumberKindResult r = CompileRangeConditionLottoEnalotto(K::IntervalsLottoEnalotto, intervals, t, nullptr);
    EXPECT_EQ(r.State, 1);
    // Empty rows are squeezed out, so the third row lands at index 0 and the count is 1. The
    // presences "23" then mark entry 2 of that first compiled interval.
    EXPECT_EQ(t.IntervalCount, 1);
    EXPECT_EQ(t.IntervalLo[0], 10);
    EXPECT_EQ(t.IntervalPresenceAllowance[0][2], 1);
    // Taking the presences away leaves a range that nothing can satisfy. The message must still
    // say interval 3, the typed row, and not the compiled index 0.
    SetShortTextAt(intervals, 2 * 31 + 7, 11, "");
    r = CompileRangeConditionLottoEnalotto(K::IntervalsLottoEnalotto, intervals, t, nullptr);
    EXPECT_EQ(Texts(r.Check.Messages),
              std::vector<std::string>{"Intervallo 3 : non hai indicato alcuna presenza ammessa !"});

    // Position 1 with only a recovery range and its letter: 40..60 only as a recovery.
    std::vector<uint8_t> positions(98, 0);
    // A position takes 16 bytes: the normal range at 0, the recovery range at 7 and its letter at
    // 14. Leaving the bytes at 0 empty is what makes this a position with recoveries alone.
    SetShortTextAt(positions, 7, 6, "40..60");
    SetShortTextAt(positions, 14, 1, "C");
    r = CompileRangeConditionLottoEnalotto(K::PositionsEnalotto, positions, t, nullptr);
    EXPECT_EQ(r.State, 1);
    // A lower limit of 90 above an upper limit of 0 is a range no number falls in, so the position
    // cannot be met except through the recovery from 40, at level 3 for C. The untouched second
    // position stays open up to 90.
    EXPECT_EQ(t.PositionLo[0], 90);
    EXPECT_EQ(t.PositionHi[0], 0);
    EXPECT_EQ(t.PositionRecoveryLo[0], 40);
    EXPECT_EQ(t.PositionLevels[0], 3);
    EXPECT_EQ(t.PositionHi[1], 90);
    // Without its letter the recovery range has no level to be counted on, so the same record is
    // now refused.
    SetShortTextAt(positions, 14, 1, "");
    r = CompileRangeConditionLottoEnalotto(K::PositionsEnalotto, positions, t, nullptr);
    EXPECT_EQ(Texts(r.Check.Messages),
              std::vector<std::string>{"1a Posizione : con i Recuperi devi inserire anche un Link corrispondente !"});
}

TEST(NumberOtherChecks, RemaindersAndExcludedCombinations)
{
    LottoEnalottoCompiledConditions t;
    std::vector<uint8_t> remainders(76, 0);
    // The word holds one bit per remainder: 0x000A is binary 1010, bits 1 and 3. The division by 3
    // has no bit set, and that means no restriction, so its three entries come out as 1 and not as
    // 0.
    SetRecordWord(remainders, 2, 0x000A);  // by 4: 1 and 3
    NumberKindResult r = CompileRemaindersLottoEnalotto(remainders, t);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(t.RemainderAllowance4, (std::array<uint8_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(t.RemainderAllowance3, (std::array<uint8_t, 3>{1, 1, 1}));
    SetShortTextAt(remainders, 6 + 12 + 28 + 4 * 2, 3, "A");  // a letter on remainder 2 by 10, not ticked
    // No bit is set for the division by 10, so the letter has no ticked value to belong to. The
    // valid choice by 4 is still in the record, yet the state goes from 1 to 2.
    r = CompileRemaindersLottoEnalotto(remainders, t);
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(Texts(r.Check.Messages),
              std::vector<std::string>{"Hai inserito un Link in un valore di Resto a 10 non in gioco !"});

    // Ten combinations of six cells, at three bytes a cell, fill the first 180 bytes. Their ten
    // letters follow at four bytes each, and the closing word brings the record to 222.
    std::vector<uint8_t> excluded(222, 0);
    SetShortTextAt(excluded, 0, 2, "12");
    SetShortTextAt(excluded, 3, 2, "45");
    SetShortTextAt(excluded, 180, 3, "A");
    SetShortTextAt(excluded, 2 * 18, 2, "7");
    SetShortTextAt(excluded, 180 + 8, 3, "C");
    r = CompileExcludedCombinationsLottoEnalotto(excluded, t);
    EXPECT_EQ(r.State, 1);
    // The second combination is empty and left out, so the third, with number 7 and letter C,
    // becomes compiled index 1 with level 3. Numbers and levels must be squeezed together or a
    // level would pass to a different combination.
    EXPECT_EQ(t.ExcludedCombinationCount, 2);
    EXPECT_EQ(t.ExcludedCombinations[0][1], 45);
    EXPECT_EQ(t.ExcludedCombinationLevels[1], 3);
    // A field that holds no number is refused: skipped, it could leave a combination that every
    // column holds.
    SetShortTextAt(excluded, 3 * 18, 2, "xx");
    r = CompileExcludedCombinationsLottoEnalotto(excluded, t);
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(Texts(r.Check.Messages), std::vector<std::string>{ExcludedNumberMessage(4, "xx")});
}

// Stands in for the table memory with a fixed allowance, so a test can make an allocation fail at
// a chosen point without using up real memory.
class Budget : public TableMemory {
public:
    explicit Budget(size_t bytes) : left_(bytes) {}
    bool Grant(size_t bytes) override
    {
        // The comparison comes before the subtraction because size_t has no negative values:
        // taking more than is left would wrap round to a huge allowance. A refused request costs
        // nothing, so a smaller one may still pass later.
        if (bytes > left_)
            return false;
        left_ -= bytes;
        return true;
    }

private:
    size_t left_;
};

using Node = FilterColumnNodeLottoEnalotto;

// Writes one filter column at a position counted from 1, adding nodes until the list reaches it.
// The node is reset first, so nothing of an earlier content survives beside the new cells. The
// Link and the runs are written even when left at their defaults.
void SetColumn(TFilterNodeList& list, int at, std::vector<std::string> cells, const std::string& presences,
               const std::string& link = "0", const std::string& runs = "")
{
    while (list.Count() < at)
        list.Append(DefaultTableMemory());
    std::span<uint8_t> n = list.Node(at);
    ResetFilterColumnNodeLottoEnalotto(n);
    for (size_t c = 0; c < cells.size(); ++c)
        Node::SetCell(n, int(c + 1), cells[c]);
    Node::SetText(n, Node::PresencesAt, presences);
    Node::SetText(n, Node::RunsAt, runs);
    Node::SetText(n, Node::LinkAt, link);
}

TCompiledRecordBlocks MakeBlocks()
{
    TCompiledRecordBlocks blocks;
    blocks.RecordBytes = FilterColumnRecordBytesLottoEnalotto;
    return blocks;
}

// Holds what one compile needs: the list, the blocks it fills and a forecast of the numbers 1 to
// 30 with six numbers a column. A number such as 45 is therefore valid for the game but not in
// play.
struct FilterFixture {
    TFilterColumnsLottoEnalotto List;
    TCompiledRecordBlocks Blocks = MakeBlocks();
    std::vector<uint8_t> Forecast;
    FilterFixture()
    {
        for (int v = 1; v <= 30; ++v)
            Forecast.push_back(uint8_t(v));
    }
    NumberKindResult Compile(TableMemory& memory = DefaultTableMemory())
    {
        return CompileFilterColumnsLottoEnalotto(List, Forecast, 6, Blocks, memory);
    }
    NumberFilterColumn Record(size_t i) const
    {
        // A block holds 500 records, so record 500 is the first of the second block. The index is
        // not checked and must be below the number of records compiled.
        return DecodeFilterColumn(Blocks.Blocks[i / 500].get() + (i % 500) * FilterColumnRecordBytesLottoEnalotto);
    }
};

TEST(NumberFilterColumns, NewSetAndWhatTheCheckSays)
{
    FilterFixture f;
    EXPECT_EQ(f.List.Count(), 1);
    EXPECT_EQ(Node::Text(f.List.Node(1), Node::LinkAt), "0");
    EXPECT_EQ(Node::Text(f.List.Node(1), Node::ValueAt), "1");

    struct Case {
        const char* Name;
        std::function<void(TFilterNodeList&)> Fill;
        uint16_t State;
        std::vector<std::string> Messages;
        int Records;
    };
    // Refusing a column and leaving it out are different outcomes. Missing presences or a bad Link
    // give state 2 with no record, while a number not in play, a repeated one or seven presences
    // give state 2 with the record still compiled. Numbers missing altogether count as an empty
    // column, with state 0 and no message.
    const std::vector<Case> cases = {
        {"numbers without presences stop it", [](TFilterNodeList& l) { SetColumn(l, 1, {"1", "2"}, ""); }, 2,
         {"Colonna Filtro N. 1, manca la scelta delle Presenze ammesse !"}, 0},
        {"presences without numbers: nothing", [](TFilterNodeList& l) { SetColumn(l, 1, {}, "12"); }, 0, {}, 0},
        {"a number not in play, the others read",
         [](TFilterNodeList& l) { SetColumn(l, 1, {"1", "45", "2", "2"}, "1"); }, 2,
         {"Colonna N. 1 , numero non in gioco : 45", "Colonna N. 1 , numero ripetuto : 2"}, 1},
        {"seven presences in six numbers",
         [](TFilterNodeList& l) { SetColumn(l, 1, {"1", "2", "3", "4", "5", "6", "7", "8"}, "7"); }, 2,
         {"Condizioni sbagliate, Colonna Filtro N. 1, 7 Presenze non ammesse !"}, 1},
        // An empty Link is no Link: the column is compiled, not dropped without a word.
        {"an empty Link", [](TFilterNodeList& l) { SetColumn(l, 1, {"1", "2"}, "1", ""); }, 1, {}, 1},
        // A Link past 255 is refused, not cut to its low byte.
        {"Link 300", [](TFilterNodeList& l) { SetColumn(l, 1, {"1", "2"}, "1", "300"); }, 2,
         {"Link 300 del Colonna Filtro N. 1 non valido !"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets its own fixture because the list and the blocks would otherwise carry
        // the columns and records of the case before.
        FilterFixture g;
        c.Fill(g.List);
        const NumberKindResult r = g.Compile();
        EXPECT_EQ(r.State, c.State);
        EXPECT_EQ(Texts(r.Check.Messages), c.Messages);
        EXPECT_EQ(g.Blocks.UsedInLastBlock, c.Records);
    }
}

TEST(NumberFilterColumns, BlocksEmptyColumnsAndMemory)
{
    FilterFixture f;
    for (int c = 1; c <= 501; ++c)
        SetColumn(f.List, c, {std::to_string(c % 30 + 1)}, "01", std::to_string(c % 200 + 1), "1");
    ASSERT_EQ(f.Compile().State, 1);
    // The name suggests a count that starts again with each block, but with two blocks in being it
    // reads 501, so it runs on across them. The last column is record 500, with number 501 % 30 +
    // 1 = 22 and Link 501 % 200 + 1 = 102.
    EXPECT_EQ(f.Blocks.Blocks.size(), 2u);
    EXPECT_EQ(f.Blocks.UsedInLastBlock, 501);
    EXPECT_EQ(f.Record(500).Numbers[0], 501 % 30 + 1);
    EXPECT_EQ(f.Record(500).Link, 501 % 200 + 1);
    EXPECT_EQ(f.Record(500).RunInUse, 1);

    // Without the memory for the second block the check refuses and says so.
    FilterFixture g;
    for (int c = 1; c <= 501; ++c)
        SetColumn(g.List, c, {"1"}, "1");
    // The allowance covers exactly one block of 500 records, so the first request uses it up and
    // column 501 meets the refusal.
    Budget oneBlock(500 * FilterColumnRecordBytesLottoEnalotto);
    const NumberKindResult r = g.Compile(oneBlock);
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(Texts(r.Check.Messages), std::vector<std::string>{FilterBlockMemoryMessage});

    // Three empty columns after one: the first and the third go, the second stays.
    FilterFixture h;
    SetColumn(h.List, 1, {"1"}, "1");
    SetColumn(h.List, 4, {}, "");
    SetColumn(h.List, 2, {}, "");
    SetColumn(h.List, 3, {}, "");
    ASSERT_EQ(h.List.Count(), 4);
    // The compile changes the list it reads: four nodes become two. Positions noted before it may
    // no longer point at the same columns afterwards.
    h.Compile();
    EXPECT_EQ(h.List.Count(), 2);
}

TEST(NumberFilterColumns, FilesRoundTrip)
{
    TFilterColumnsLottoEnalotto list;
    SetColumn(list, 1, {"5", "16", "90"}, "12", "3", "2");
    SetColumn(list, 2, {"1", "2", "3", "4", "5", "6", "7"}, "6");
    // The filter-list file keeps the nodes whole.
    const std::vector<uint8_t> cf = FilterListFileBytesLottoEnalotto(list, 1, 2);
    // The file is the bare nodes one after the other with no header, so its length alone tells how
    // many there are. This is also why a file one byte short is refused further down.
    ASSERT_EQ(cf.size(), 2 * FilterNodeBytesLottoEnalotto);
    std::vector<std::vector<uint8_t>> nodes;
    ASSERT_TRUE(FilterListFileNodesLottoEnalotto(cf, nodes));
    TFilterColumnsLottoEnalotto loaded;
    ASSERT_TRUE(PutFilterColumnNodes(loaded, 1, nodes, DefaultTableMemory()));
    // A new set already has one node, so a count of 2 shows that the first loaded node replaced it
    // instead of being added behind it.
    ASSERT_EQ(loaded.Count(), 2);
    // The comparison stops at the data bytes of a node. What follows them in memory is not part of
    // what a round trip must keep.
    for (int p = 1; p <= 2; ++p)
        EXPECT_TRUE(std::equal(list.Node(p).begin(), list.Node(p).begin() + FilterNodeDataBytesLottoEnalotto,
                               loaded.Node(p).begin()));
    EXPECT_FALSE(FilterListFileNodesLottoEnalotto(std::span<const uint8_t>(cf).first(cf.size() - 1), nodes));

    // The column file: one number set a column, 5 in bit 4 of word 1, 16 in bit 0 of word 2, 90 in
    // bit 14 of word 6; seven filled cells set the flag 16.
    const std::vector<uint8_t> sch = ColumnFileBytesOfFilterColumns(list, 1, 2);
    ASSERT_EQ(sch.size(), 2 * NumberSetRecordSize + ColumnFileTrailerSize);
    const NumberSetWords w = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(sch.data(), NumberSetRecordSize));
    // A word takes fifteen numbers, so number n sits in word (n - 1) / 15, bit (n - 1) % 15. For
    // 16 that is 15 / 15 = 1 and bit 0, and for 90 it is 89 / 15 = 5 and bit 14, with words
    // counted from 0 in the array.
    EXPECT_EQ(w, (NumberSetWords{1u << 4, 1u << 0, 0, 0, 0, 1u << 14}));
    const TColumnFileTrailerRecord trailer =
        DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize>(sch.data() + sch.size() - 6, ColumnFileTrailerSize));
    EXPECT_EQ(trailer.ColumnCount, 2u);
    EXPECT_EQ(trailer.Flags, 16);
    ASSERT_TRUE(ColumnFileNodesLottoEnalotto(sch, TGame::Enalotto, nodes));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(Node::Cell(nodes[0], 1), "5");
    EXPECT_EQ(Node::Cell(nodes[0], 3), "90");
    EXPECT_EQ(Node::Cell(nodes[0], 4), "");
    // The column file carries numbers but no Links, so the Link 3 given to the first column is
    // gone and the node comes back with the defaults of a new one.
    EXPECT_EQ(Node::Text(nodes[0], Node::LinkAt), "0");
    EXPECT_EQ(Node::Text(nodes[0], Node::ValueAt), "1");
    EXPECT_EQ(Node::Cell(nodes[1], 7), "7");
}

class NumberSummary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The states are global, so both games are cleared before a test and again after it.
        // Otherwise a state left here could change what another test sees.
        for (TGame g : {TGame::Enalotto, TGame::Lotto})
            for (const TConditionKindInfo& info : KindsOfFamily(TConditionFamily::LottoEnalotto))
                KindState(g, info.Kind) = ConditionNotSet;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(NumberSummary, SwitchesOnlyWhatExists)
{
    KindState(TGame::Enalotto, K::EvenOddLottoEnalotto) = ConditionActive;
    KindState(TGame::Enalotto, K::PositionsEnalotto) = ConditionSuspended;
    KindState(TGame::Enalotto, K::PercentageSumLottoEnalotto) = ConditionActive;
    const SummaryWordsLottoEnalotto w = SummaryWordsOf(TGame::Enalotto);
    // The first word tells which conditions are active and FirstEnabled which ones exist. The
    // active even and odd condition has bit 0 in both, while the suspended positions have bit 15
    // in the second word alone, which gives 0x8001.
    EXPECT_EQ(w.First, 0x0001);
    EXPECT_EQ(w.FirstEnabled, 0x8001);
    EXPECT_EQ(w.Second, 0x0002);
    // Bit 0 is now off and bit 15 on, so the two conditions trade states. Bit 2 belongs to a
    // condition that was not set, and a box cannot create one. The result is true here, where
    // states change, and false below, where nothing does.
    EXPECT_TRUE(ApplySummaryWords(TGame::Enalotto, 0x8000 | 0x0004, 0x0002));
    EXPECT_EQ(KindState(TGame::Enalotto, K::EvenOddLottoEnalotto), ConditionSuspended);
    EXPECT_EQ(KindState(TGame::Enalotto, K::PositionsEnalotto), ConditionActive);
    EXPECT_EQ(KindState(TGame::Enalotto, K::EvenOddInterruptionsLottoEnalotto), ConditionNotSet);

    // Lotto has no positions: its box stays off whatever the word holds.
    KindState(TGame::Lotto, K::PositionsEnalotto) = ConditionSuspended;
    EXPECT_EQ(SummaryWordsOf(TGame::Lotto).FirstEnabled, 0);
    EXPECT_FALSE(ApplySummaryWords(TGame::Lotto, 0xFFFF, 0));
    EXPECT_EQ(KindState(TGame::Lotto, K::PositionsEnalotto), ConditionSuspended);
}

}  // namespace
