// The checks of the Tris forecast and conditions on their dialog records: what they compile, the
// state they leave and every message, in order.
#include "tests/conditions/condition_fixture.h"

#include "conditions/filter_node_list.h"
#include "conditions/short_string.h"
#include "core/table_memory.h"
#include "editors/forecast_tris_editor.h"
#include "editors/tris_excluded_editors.h"
#include "editors/tris_filter_columns_editor.h"
#include "editors/tris_interval_editors.h"
#include "editors/tris_pattern_editors.h"
#include "editors/tris_summary_editor.h"
#include "expand/tris_conditions.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// The messages hold code page 437 bytes, so each is converted before it meets the UTF-8 literals
// with their accented letters. The order is kept, and comparing the whole vector therefore also
// checks the sequence and the number of messages.
std::vector<std::string> Texts(const std::vector<EngineMessage>& messages)
{
    std::vector<std::string> texts;
    for (const EngineMessage& m : messages)
        texts.push_back(Cp437ToUtf8(m.Text));
    return texts;
}

// Builds a dialog record by hand: zeroed bytes first, then texts and words at byte offsets that
// the caller works out from the record layout. Nothing checks a word's offset against the size, so
// both of its bytes must lie inside the record.
std::vector<uint8_t> Record(size_t bytes, std::initializer_list<std::pair<size_t, std::string>> texts,
                            std::initializer_list<std::pair<size_t, uint16_t>> words = {}, size_t textMax = 3)
{
    std::vector<uint8_t> r(bytes, 0);
    // The stated maximum grows to the length of the text, so a longer string such as "100..50"
    // goes in whole although the default is 3.
    for (const auto& [at, text] : texts)
        SetShortTextAt(r, at, std::max(textMax, text.size()), text);
    // Words are stored low byte first, so bit 8 of a word is bit 0 of its second byte. They are
    // written after the texts and would overwrite one that shared their offset.
    for (const auto& [at, w] : words) {
        r[at] = uint8_t(w);
        r[at + 1] = uint8_t(w >> 8);
    }
    return r;
}

TEST(TrisChecks, Forecast)
{
    // Takes horse numbers as on the form, from 1, and stores each sign at index number minus one.
    // Horses left out keep an empty sign.
    auto compile = [](std::initializer_list<std::pair<int, std::string>> signs, std::string_view starters = "") {
        std::array<std::string, TrisHorses> s{};
        for (const auto& [h, sign] : signs)
            s[size_t(h - 1)] = sign;
        return CompileForecastTris(s, starters);
    };
    const ForecastPrepareTris lone = compile({{5, "N"}});
    EXPECT_FALSE(lone.Accepted);
    EXPECT_EQ(Texts(lone.Messages), std::vector<std::string>{"Hai messo in gioco in tutto meno di 3 diversi cavalli"});
    const ForecastPrepareTris one = compile({{1, "1"}, {2, "2"}, {3, "3"}});
    EXPECT_TRUE(one.Accepted);
    EXPECT_EQ(one.Tables.PlacingCounts, (std::array<uint8_t, 3>{1, 1, 1}));
    const ForecastPrepareTris placed = compile({{1, "P"}, {2, "P"}, {3, "P"}, {4, "P"}});
    EXPECT_FALSE(placed.Accepted);
    EXPECT_EQ(Texts(placed.Messages), std::vector<std::string>{"Non puoi pronosticare come piazzati più di 3 cavalli"});
    // Horses 13 and 14 lie above the 12 starters. Two messages come back and the forecast is still
    // accepted, so an accepted result can carry messages, and a caller must not take an empty list
    // as the test of success.
    const ForecastPrepareTris starters = compile({{1, "N"}, {13, "13"}, {14, "2"}}, "12");
    EXPECT_TRUE(starters.Accepted);
    EXPECT_EQ(starters.Messages.size(), 2u);
    EXPECT_EQ(starters.Messages[0].Options, MessageWarningOk);
    // "13" plays the horse first and third, not second; the lists are kept descending.
    EXPECT_EQ(starters.Tables.Ascending(0), (std::vector<uint8_t>{1, 13}));
    // Horse 1, signed "N", appears in all three places, while horse 14, signed "2", appears in the
    // second alone.
    EXPECT_EQ(starters.Tables.Ascending(1), (std::vector<uint8_t>{1, 14}));
    EXPECT_EQ(starters.Tables.Ascending(2), (std::vector<uint8_t>{1, 13}));
    EXPECT_EQ(starters.Tables.PlacingHorses[0][0], 13);
    // Three different horses satisfy the minimum, but two are signed for first place and one for
    // second, so the third place stays empty and gets its own message.
    const ForecastPrepareTris empty = compile({{1, "1"}, {2, "1"}, {3, "2"}});
    EXPECT_EQ(Texts(empty.Messages), std::vector<std::string>{"Non ci sono cavalli pronosticati in 3a posizione"});
}

TEST(TrisChecks, PatternConditions)
{
    // One compiled object serves every check in this test. Each assertion on it has to follow the
    // check that fills the field it reads.
    CompiledConditionsTris c;
    // every formula and no level: nothing to test
    TrisCheckResult r = CheckEvenOddTris(Record(36, {}, {{0, 0xFF}}), c);
    // With nothing to test the dialog is still accepted: State 0 is separate from the 2 of a
    // refused record and the 1 of a compiled condition.
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, 0);
    r = CheckRisingFallingTris(Record(28, {}, {{0, 0x3F}}), c);
    EXPECT_EQ(r.State, 0);
    // a level on an unchecked formula: one message each
    r = CheckEvenOddTris(Record(36, {{2, "A"}, {2 + 4 * 3, "B"}, {2 + 4 * 5, "C"}}, {{0, 0x08}}), c);
    // Levels start at byte 2, four bytes apart, and 0x08 checks formula 3 alone. The "B" in slot 3
    // is therefore in order, while "A" in slot 0 and "C" in slot 5 give one message each.
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(r.Messages.size(), 2u);
    r = CheckRisingFallingTris(Record(28, {{2 + 4 * 2, "C"}}, {{0, 0x05}}), c);
    EXPECT_EQ(r.State, 1);
    // Word 0x05 checks slots 0 and 2. A checked formula is stored as its level plus one: 1 without
    // a level, 4 for "C", and 0 when unchecked. Slot 2 lands in element 3, so slot and element
    // numbers are not interchangeable.
    EXPECT_EQ(c.RisingFallingFormulas, (std::array<uint8_t, 8>{1, 0, 0, 4, 0, 0, 0, 0}));
    r = CheckExcludedSumsTris(Record(14, {}, {{10, 0x2}}), c);
    EXPECT_EQ(r.State, 1);
    // The word at byte 10 is the sixth, so its bit 1 is bit 5 * 16 + 1 = 81 counted from the start
    // of the record. It lands in element 86, five higher, and the count below proves that no other
    // element was marked.
    EXPECT_EQ(c.ExcludedSums[86], 1);
    EXPECT_EQ(std::count(c.ExcludedSums.begin(), c.ExcludedSums.end(), 1), 1);
    // only remainder 1 by 3: the other divisors take every remainder
    r = CheckRemaindersTris(Record(76, {}, {{0, 0x2}}), c);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(c.RemaindersBy3, (std::array<uint8_t, 3>{0, 1, 0}));
    EXPECT_EQ(c.RemaindersBy4, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    // Six bytes of words come first, then three levels for divisor 3 and four for divisor 4, which
    // makes seven slots; nine more reach remainder 9 by 10. No remainder by 10 is checked, so a
    // level there is refused even though an unchecked divisor lets every remainder pass.
    r = CheckRemaindersTris(Record(76, {{6 + 4 * 7 + 4 * 9, "A"}}, {{0, 0x2}}), c);
    EXPECT_EQ(Texts(r.Messages), std::vector<std::string>{"Hai inserito un Link in un valore di Resto a 10 non in gioco !"});
}

TEST(TrisChecks, IntervalConditions)
{
    CompiledConditionsTris c;
    // These are the widest bounds three different horses out of 30 can give: 1 + 2 + 3 = 6 and 28
    // + 29 + 30 = 87.
    TrisCheckResult r = CheckAllowedSumsTris(Record(67, {{0, "6..87"}}), c);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(c.AllowedSums.Count, 1);
    // Rows are 13 bytes apart, so offsets 26 and 39 are rows 3 and 4. The blank row 2 is skipped
    // without a message, and the numbering follows the row, not the count of filled rows. "5..30"
    // starts below the least sum of 6, and "40" has no upper bound.
    r = CheckAllowedSumsTris(Record(67, {{0, "6..20"}, {26, "5..30"}, {39, "40"}}), c);
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(Texts(r.Messages),
              (std::vector<std::string>{
                  "Intervallo 3 : il limite minimo inserito per la somma dei cavalli non è valido o completo : 5..30 !",
                  "Intervallo 4 : il limite massimo inserito per la somma dei cavalli non è valido o completo : 40 !"}));
    // A reversed range is blamed on its upper bound, since 50 is below the 100 already read as the
    // lower one.
    r = CheckAllowedProductsTris(Record(87, {{0, "100..50"}}), c);
    EXPECT_EQ(Texts(r.Messages),
              std::vector<std::string>{"Intervallo 1 : il limite massimo inserito per il prodotto dei cavalli non è "
                                       "valido o completo : 100..50 !"});
    // Each row takes 11 bytes with its level at byte 7, so offset 18 = 11 + 7 puts "A" on the
    // second interval, where it is stored as 1.
    r = CheckMinDistanceTris(Record(57, {{0, "1..4"}, {11, "2..14"}, {18, "A"}}), c);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(c.MinDistance.Count, 2);
    EXPECT_EQ(c.MinDistance.Intervals[1], (TrisInterval{2, 14, 1}));
    // the full ranges are accepted
    EXPECT_EQ(CheckMeanDistanceTris(Record(57, {{0, "1..28"}}), c).State, 1);
    EXPECT_EQ(CheckMaxDistanceTris(Record(57, {{0, "2..29"}}), c).State, 1);
    EXPECT_EQ(CheckPercentageSumTris(Record(67, {{0, "0..297"}}), c).State, 1);
    // Three different horses span at least 2, as 1, 2, 3 do, so a lower bound of 1 is refused
    // where 2 was accepted just above.
    EXPECT_EQ(CheckMaxDistanceTris(Record(57, {{0, "1..29"}}), c).State, 2);
    // horses 1..10, presences 0 and 2, level B on the first: one or three inside refuse
    r = CheckIntervalsTris(Record(110, {{0, "1..10"}, {7, "02"}, {17, "B"}}), c);
    EXPECT_EQ(r.State, 1);
    // A verdict is the level plus one: 3 for presence 0 with level "B", 1 for presence 2 without a
    // level. Zero refuses, which is why presence 1 and those above 2 stay at 0.
    EXPECT_EQ(c.HorseIntervals[0], (TrisHorseInterval{1, 10, {3, 0, 1, 0, 0, 0, 0, 0, 0}}));
    // Rows are 27 bytes apart. The third interval has no presences, which is an error by itself in
    // the next case, yet the faulty bound of the second is the sole message here.
    r = CheckIntervalsTris(Record(110, {{27, "3..31"}, {54, "1..5"}}), c);
    EXPECT_EQ(Texts(r.Messages),
              (std::vector<std::string>{
                  "Intervallo 2 : il limite massimo inserito per i cavalli non è valido o completo : 3..31 !"}));
    r = CheckIntervalsTris(Record(110, {{0, "1..5"}}), c);
    EXPECT_EQ(Texts(r.Messages), std::vector<std::string>{"Intervallo 1 : non hai indicato alcuna presenza ammessa !"});
}

TEST(TrisChecks, ExcludedTrisAndMultipleWins)
{
    CompiledConditionsTris c;
    // A combination takes nine bytes, three per horse, and the levels follow at byte 135, four
    // apart. Offsets 18 and 21 are thus row 3, and 135 + 8 is that row's level.
    TrisCheckResult r = CheckExcludedTris(Record(197, {{0, "5"}, {3, "8"}, {6, "11"}, {18, "1"}, {21, "2"},
                                                       {135 + 8, "C"}}),
                                          c);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(c.ExcludedCount, 2);
    EXPECT_EQ(c.ExcludedMasks[0], TrisHorseBit(5) | TrisHorseBit(8) | TrisHorseBit(11));
    // Blank rows are dropped when compiling, so row 3 of the record becomes entry 1. The level is
    // stored as it is here, 3 for "C", without the added one used by the presence verdicts.
    EXPECT_EQ(c.ExcludedLevels[1], 3);
    r = CheckExcludedTris(Record(197, {{135 + 4, "A"}}), c);
    EXPECT_EQ(Texts(r.Messages), std::vector<std::string>{"Hai inserito un Link in una combinazione senza cavalli in gioco !"});
    EXPECT_EQ(r.State, 2);
    // A horse the race cannot have is refused, each one by its row, instead of leaving a combination
    // of two horses that refuses nothing.
    const struct {
        // Offsets follow the nine-byte rows: 9 opens combination 2, and 42 = 4 * 9 + 6 is the
        // third horse of combination 5.
        std::initializer_list<std::pair<size_t, std::string>> fields;
        std::vector<std::string> messages;
    } horses[] = {
        {{{0, "5"}, {3, "8"}, {6, "31"}}, {"Combinazione 1 : il cavallo inserito non è valido : 31 !"}},
        {{{9, "0"}, {12, "2"}, {15, "3"}, {42, "99"}},
         {"Combinazione 2 : il cavallo inserito non è valido : 0 !",
          "Combinazione 5 : il cavallo inserito non è valido : 99 !"}},
        {{{0, "1"}, {3, "30"}, {6, "15"}}, {}},
    };
    for (const auto& h : horses) {
        r = CheckExcludedTris(Record(197, h.fields), c);
        EXPECT_EQ(Texts(r.Messages), h.messages);
        EXPECT_EQ(r.Accepted, h.messages.empty());
        EXPECT_EQ(r.State, h.messages.empty() ? 1 : 2);
    }
    // Reads what the last case of the table compiled, so the accepted case with horses 1, 30 and
    // 15 has to stay last.
    EXPECT_EQ(c.ExcludedMasks[0], TrisHorseBit(1) | TrisHorseBit(30) | TrisHorseBit(15));
    // Signs are four bytes apart, so offset 24 is place 6; the number of wins follows thirty such
    // slots, at 120.
    r = CheckMultipleWinsTris(Record(126, {{24, "1"}, {120, "3"}}), c);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(c.MultipleWinsPlaces[6], 1);
    EXPECT_EQ(c.MultipleWinsCount, 3);
    r = CheckMultipleWinsTris(Record(126, {{24, "A"}, {120, "10"}}, {}, 5), c);
    EXPECT_EQ(Texts(r.Messages),
              std::vector<std::string>{"Condizioni sbagliate, il N. di vincite multiple deve essere compreso tra 2 e 9."});
    r = CheckMultipleWinsTris(Record(126, {{24, "P"}}), c);
    EXPECT_EQ(Texts(r.Messages), std::vector<std::string>{"Condizioni sbagliate, manca la scelta del N. di vincite multiple."});
    // Without a marked place the condition counts as not set, so even a number that cannot be read
    // passes without a message.
    r = CheckMultipleWinsTris(Record(126, {{120, "x"}}, {}, 5), c);
    EXPECT_EQ(r.State, 0);
    EXPECT_TRUE(r.Messages.empty());
}

// A memory that refuses every block past a count.
struct CountedMemory : TableMemory {
    // Blocks still to be granted. The test comes before the decrement, so a start of 0 refuses the
    // very first request, and the size asked for plays no part.
    int Left;
    explicit CountedMemory(int blocks) : Left(blocks) {}
    bool Grant(size_t) override { return Left-- > 0; }
};

class TrisFilterColumns : public ConditionTest {
protected:
    // The hook that makes the data must be in place before the object is created. An existing
    // object is reused, so nodes added earlier in a test remain. EXPECT is used because ASSERT
    // needs a function returning void.
    TFilterNodeList& List()
    {
        ConditionKindHooks(K::FilterColumnsTris).MakeData = MakeFilterColumnsTris;
        if (!KindData(TGame::Tris, K::FilterColumnsTris)) {
            EXPECT_TRUE(CreateKindObject(TGame::Tris, K::FilterColumnsTris));
        }
        return *FilterNodeListOf(TGame::Tris, K::FilterColumnsTris);
    }
    // Appends nodes until the position exists, then writes the fields. Signs are written for the
    // listed horses alone, so a second call on the same node leaves its other horses as they were.
    static void Node(TFilterNodeList& list, int position, std::initializer_list<std::pair<int, std::string>> horses,
                     std::string presences, std::string link = "0", std::string value = "1", std::string runs = "")
    {
        while (list.Count() < position)
            ASSERT_TRUE(list.Append(DefaultTableMemory()));
        std::span<uint8_t> n = list.Node(position);
        for (const auto& [h, sign] : horses)
            SetShortTextAt(n, size_t(h - 1) * 4, 3, sign);
        SetShortTextAt(n, FilterNodeTris::PresencesAt, 9, presences);
        SetShortTextAt(n, FilterNodeTris::RunsAt, 9, runs);
        SetShortTextAt(n, FilterNodeTris::LinkAt, 3, link);
        SetShortTextAt(n, FilterNodeTris::ValueAt, 3, value);
    }
    CompiledConditionsTris c;
};

TEST_F(TrisFilterColumns, CompileStatesAndMessages)
{
    TFilterNodeList& list = List();
    EXPECT_EQ(ShortTextAt(list.Node(1), FilterNodeTris::LinkAt, 3), "0");
    EXPECT_EQ(ShortTextAt(list.Node(1), FilterNodeTris::ValueAt, 3), "1");
    // only node, no horse: nothing to test, no message
    FilterColumnsCheckTris r = CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(r.State, 0);
    EXPECT_TRUE(r.Messages.empty());
    Node(list, 1, {{4, "1"}}, "1");
    r = CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(r.State, 1);
    ASSERT_EQ(c.FilterColumns.size(), 1u);
    // Places are indexed by finishing place and then by horse, both from 0, so horse 4 signed "1"
    // is found at [0][3].
    EXPECT_EQ(c.FilterColumns[0].Places[0][3], 1);
    EXPECT_EQ(c.FilterColumns[0].PresenceVerdicts[1], 1);
    // presences 3 with two marked horses; a value that is no number stops the compile there
    Node(list, 2, {{4, "1"}, {5, "2"}}, "23");
    Node(list, 3, {{6, "3"}}, "1", "0", "x");
    Node(list, 4, {{7, "3"}}, "1");
    r = CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(Texts(r.Messages), (std::vector<std::string>{"Condizioni sbagliate, Colonna Filtro N. 2, 3 Presenze non ammesse !",
                                                           "Valore x del Colonna Filtro N. 3 non valido !"}));
    // Columns remain in the compiled list after a refusal, so its size says nothing about success;
    // State has to be read.
    EXPECT_EQ(c.FilterColumns.size(), 2u);
}

// An empty Link is no Link rather than a column dropped without a word; a Link past 255 is refused
// rather than cut to its low byte; a node that marks no place is not compiled.
TEST_F(TrisFilterColumns, LinksAndNodesWithoutPlaces)
{
    TFilterNodeList& list = List();
    Node(list, 1, {{4, "1"}}, "1", "");
    Node(list, 2, {{9, "P"}}, "0", "2");
    Node(list, 3, {{5, "2"}}, "1", "7", "3");
    FilterColumnsCheckTris r = CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(r.State, 1);
    // Node 2 carries only a "P", which marks no place here, so node 3 becomes column 1.
    ASSERT_EQ(c.FilterColumns.size(), 2u);
    EXPECT_EQ(c.FilterColumns[0].Link, 0);
    EXPECT_EQ(c.FilterColumns[1].Link, 7);
    EXPECT_EQ(c.FilterColumns[1].Value, 3);
    // Only the 7 is counted: the empty Link is none, and the "2" belongs to the node that was not
    // compiled.
    EXPECT_EQ(list.LinksCompiled, 1);
    // Signing horse 9 with "1" overwrites its "P", so the node now marks a place and its Link gets
    // examined. Cut to a byte, 300 would have become 44, a valid-looking Link.
    Node(list, 2, {{9, "1"}}, "1", "300");
    r = CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(Texts(r.Messages), std::vector<std::string>{"Link 300 del Colonna Filtro N. 2 non valido !"});
    EXPECT_EQ(r.State, 2);
}

TEST_F(TrisFilterColumns, BlocksOfFiveHundredAndEmptyNodes)
{
    TFilterNodeList& list = List();
    // One node more than a block holds. The remainder keeps the horse within 1 to 30: k = 29 gives
    // 30 and k = 30 gives 1.
    for (int k = 1; k <= 501; ++k)
        Node(list, k, {{1 + k % 30, "N"}}, "01");
    FilterColumnsCheckTris r = CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(c.FilterColumns.size(), 501u);
    const TCompiledRecordBlocks& blocks = BlockList(K::FilterColumnsTris);
    EXPECT_EQ(blocks.BlockCount, 2);
    // The value is the running total over both blocks, not the single record that the second one
    // holds.
    EXPECT_EQ(blocks.UsedInLastBlock, 501);
    // Records are 111 bytes long, and the first one of the second block must read back as column
    // 500, counted from 0.
    EXPECT_EQ(FilterColumnRecordTris::Read(std::span<const uint8_t, 111>(blocks.Blocks[1].get(), 111)),
              c.FilterColumns[500]);
    // A further block that memory refuses stops the compile with a message.
    CountedMemory one(0);
    // With no grant at all 500 columns still compile, so the first block is not asked of this
    // memory; only the further one is.
    r = CompileFilterColumnsTris(list, c, one);
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(c.FilterColumns.size(), 500u);
    EXPECT_EQ(Texts(r.Messages), std::vector<std::string>{"Memoria insufficiente per compilare tutte le Colonne Filtro !"});

    // Of two empty nodes after a used one, the first goes now and the second at the next compile.
    list.KeepFirst();
    Node(list, 1, {{1, "1"}}, "1");
    Node(list, 3, {}, "");
    ASSERT_EQ(list.Count(), 3);
    // Node 2 was appended on the way to node 3 and kept the contents of a fresh node, so its
    // presences are cleared by hand to make it empty as well.
    SetShortTextAt(list.Node(2), FilterNodeTris::PresencesAt, 9, "");
    // Compiling also removes nodes from the list it is given, so positions and spans taken before
    // the call may no longer fit afterwards.
    CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(list.Count(), 2);
    CompileFilterColumnsTris(list, c, DefaultTableMemory());
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(TrisFilterColumns, SummarySwitchesTheKindsThatAreSet)
{
    KindSlot(TGame::Tris, K::EvenOddTris).State = ConditionActive;
    KindSlot(TGame::Tris, K::AllowedSumsTris).State = ConditionSuspended;
    KindSlot(TGame::Tris, K::MultipleWinsTris).State = ConditionActive;
    // Only active kinds set their bit: the suspended sums add nothing, and neither do the multiple
    // wins, which are active but have no bit in this word.
    EXPECT_EQ(SummaryWordTris(TGame::Tris), 0x0001);
    // Bits 0 and 3 are clear because those two kinds are set, whether active or suspended. The
    // cast is needed because ~ works on int and would give a negative number.
    EXPECT_EQ(SummaryDisabledTris(TGame::Tris), uint16_t(~0x0009));
    // The word moves set kinds between active and suspended. Bit 0 is missing, so even and odd is
    // suspended; bit 3 activates the sums; bit 2 names a kind that is not set and cannot switch it
    // on. Multiple wins, outside the word, stay as they were.
    ApplySummaryWordTris(TGame::Tris, 0x0008 | 0x0004);
    EXPECT_EQ(KindState(TGame::Tris, K::EvenOddTris), ConditionSuspended);
    EXPECT_EQ(KindState(TGame::Tris, K::AllowedSumsTris), ConditionActive);
    EXPECT_EQ(KindState(TGame::Tris, K::IntervalsTris), ConditionNotSet);
    EXPECT_EQ(KindState(TGame::Tris, K::MultipleWinsTris), ConditionActive);
}

}  // namespace
