// The Links and recovery levels: the recount over the active conditions, the checks of the user's
// ranges with every message, and the compiled tables byte for byte.
#include "tests/conditions/condition_fixture.h"

#include <cstring>

#include "core/run_records.h"
#include "tv/codepage.h"
#include "ui/message_box.h"

namespace {

using K = TConditionKind;

// A test layout of a condition with rows: 14 codes a row, then one Link byte a row.
void CountThreeRows(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    // Bytes 0..41 hold the codes of three rows and bytes 42..44 their Links, so row 1 passes codes
    // 14..27 with the Link in byte 43. Row gets both together because the levels and the Link are
    // counted a row at a time.
    std::span<uint8_t> rec = slot.Data->Record();
    for (size_t r = 0; r < 3; ++r) usage.Row(rec.subspan(14 * r, 14), rec[42 + r]);
}

// 27 formula codes counted once.
void CountFormulas(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    // The 27 codes go in as one span, so a level tagged on several formulas adds one use for the
    // whole condition, unlike the rows above, where it adds one a row.
    usage.OnceFormulaCodes(slot.Data->Record().subspan(0, 27));
}

// Three filter entries without Link, Values 1, 1 and 2.
void CountFilters(TGame, const TConditionSlot&, TLinkUsage& usage)
{
    // The value is the number of members added, not a Link: Link 0 ends with 1 + 1 + 2 = 4.
    for (uint16_t value : {1, 1, 2}) usage.AddToLink(0, value);
}

// Two kinds of test share this fixture. The recount tests hang the counting functions above on the
// condition hooks and call CountLinks; the others write the use counts directly with UseLinks or
// UseLevels and call one of the Prepare functions. Both then read the shared counts, the collected
// messages and the compiled tables.
class LinkChecksTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        Shell().CurrentGame = TGame::Totocalcio;
    }

    // State 1 makes the condition active for the recount. A failed ASSERT here leaves this helper
    // alone, with the state unset, while the test that called it goes on.
    static void Set(TConditionKind kind, TGame game = TGame::Totocalcio)
    {
        ASSERT_TRUE(CreateKindObject(game, kind));
        KindState(game, kind) = 1;
    }

    // The counts are cleared first, so a Link that is not named has no members and its ranges are
    // not read. LinkUpperBound is left as it was.
    static void UseLinks(std::initializer_list<std::pair<int, uint16_t>> counts)
    {
        LinkCounts().LinkUseCounts.fill(0);
        for (auto [link, n] : counts) LinkCounts().LinkUseCounts[size_t(link)] = n;
    }

    // Slots 1..36 belong to the levels and slot 37 to their total, which must agree with them
    // because the range of the total is checked against it: {1, 2} and {27, 1} give 3.
    static void UseLevels(std::initializer_list<std::pair<int, uint16_t>> counts)
    {
        LinkCounts().RecoveryLevelUseCounts.fill(0);
        uint16_t total = 0;
        for (auto [level, n] : counts) {
            LinkCounts().RecoveryLevelUseCounts[size_t(level)] = n;
            total = uint16_t(total + n);
        }
        LinkCounts().RecoveryLevelUseCounts[37] = total;
    }
};

TEST_F(LinkChecksTest, RowsCountEachLevelOnceARowAndFormulasOnceACondition)
{
    // The test's own counting functions replace those of the two kinds, so the expected totals
    // follow from the bytes written below.
    ConditionKindHooks(K::Presences1X2).CountUsage = CountThreeRows;
    ConditionKindHooks(K::CPDFormula1X2).CountUsage = CountFormulas;
    Set(K::Presences1X2);
    std::span<uint8_t> rows = KindData(TGame::Totocalcio, K::Presences1X2)->Record();
    // Code 1 is a value without a level and higher codes carry one: 2 is level 1 (A), 3 is level 2
    // (B). Filling the rows with 1 leaves the tags set below as the only ones.
    std::fill(rows.begin(), rows.begin() + 42, 1);
    rows[3] = 2;          // sign 1, value 3 tagged A
    // 0x82 without bit 7 is 2, level A again. It stands in the same row as rows[3], so the two
    // tags must add a single use.
    rows[7] = 0x82;       // sign 1, value 7 tagged A (bit 7 is no part of the level)
    rows[14 + 5] = 2;     // sign X, value 5 tagged A
    // Byte 42 is the Link of the first row. The row counts as one member of Link 7, however many
    // values it holds.
    rows[42] = 7;         // sign 1 row on Link 7
    Set(K::CPDFormula1X2);
    std::span<uint8_t> formulas = KindData(TGame::Totocalcio, K::CPDFormula1X2)->Record();
    // Three codes of the same level in one condition, to be counted once.
    formulas[0] = formulas[4] = formulas[20] = 3;  // three formulas tagged B
    formulas[1] = 1;

    CountLinks(TGame::Totocalcio);
    const TLinkCounts& c = LinkCounts();
    // One use from row 0, where A is tagged twice, and one from row 1.
    EXPECT_EQ(c.RecoveryLevelUseCounts[1], 2);
    EXPECT_EQ(c.RecoveryLevelUseCounts[2], 1);
    EXPECT_EQ(c.RecoveryLevelTotal(), 3);
    EXPECT_EQ(c.HighestRecoveryLevel[1], 2);
    EXPECT_EQ(c.LinkUseCounts[7], 1);
    // The upper bound is the highest Link in use plus one, 7 + 1 = 8, so that 0 can mean that no
    // Link is in use.
    EXPECT_EQ(c.LinkUpperBound[1], 8);
    EXPECT_EQ(c.LinksInUse, 1);

    // a suspended condition counts nothing
    KindState(TGame::Totocalcio, K::Presences1X2) = 2;
    // The recount starts from zero, so what the suspended condition added before is gone. The
    // reference c reads the same shared counts after each recount.
    CountLinks(TGame::Totocalcio);
    EXPECT_EQ(c.RecoveryLevelUseCounts[1], 0);
    EXPECT_EQ(c.LinkUpperBound[1], 0);
    // The formulas are still active and hold level B, so the highest level stays 2.
    EXPECT_EQ(c.HighestRecoveryLevel[1], 2);
}

TEST_F(LinkChecksTest, UnlinkedFiltersMakeLinkZero)
{
    ConditionKindHooks(K::FilterColumns1X2).CountUsage = CountFilters;
    Set(K::FilterColumns1X2, TGame::Totip);
    CountLinks(TGame::Totip);
    EXPECT_EQ(LinkCounts().LinkUseCounts[0], 4);
    // Link 0 alone gives the bound 0 + 1 = 1. This tells a game with unlinked filters from one
    // with no filters, whose bound is 0.
    EXPECT_EQ(LinkCounts().LinkUpperBound[2], 1);
    EXPECT_EQ(LinkCounts().LinksInUse, 1);
    // another game's recount does not see them
    CountLinks(TGame::Totocalcio);
    // The use counts are one table for the game counted last, while the upper bounds are kept a
    // game: Totocalcio's recount clears the first and leaves Totip's bound in slot 2.
    EXPECT_EQ(LinkCounts().LinkUseCounts[0], 0);
    EXPECT_EQ(LinkCounts().LinkUpperBound[1], 0);
    EXPECT_EQ(LinkCounts().LinkUpperBound[2], 1);
}

TEST_F(LinkChecksTest, ConditionLinkFields)
{
    // 1 and 255 are the two ends of the accepted range. Link 0 stands for unlinked filters and is
    // refused as an entry.
    EXPECT_TRUE(CheckConditionLink("255"));
    EXPECT_TRUE(CheckConditionLink("1"));
    EXPECT_TRUE(CollectedMessages().empty());
    // Values just outside the range, then texts that are not purely digits. A leading blank is
    // refused too, so the text is not trimmed before it is read.
    for (const char* bad : {"0", "256", "1a", "-3", " 4"}) {
        CollectedMessages().clear();
        EXPECT_FALSE(CheckConditionLink(bad)) << bad;
        ASSERT_EQ(CollectedMessages().size(), 1u);
        EXPECT_EQ(CollectedMessages()[0].Text, std::string("Link sulla condizione non valido : ") + bad);
        EXPECT_EQ(CollectedMessages()[0].Options, mfInformation | mfOKButton);
    }
}

TEST_F(LinkChecksTest, LinksCompileTheirRangesWithTheirDefaults)
{
    // Link 3 is left out on purpose, and Link 1 gets no text below, so that one shows a skipped
    // Link and the other the defaults.
    UseLinks({{0, 3}, {1, 5}, {2, 5}, {4, 2}});
    TLinkTable table;
    // Link 2 has 5 members. A minimum of 3 lets 5 - 3 = 2 of them fail, which is the third
    // compiled word.
    table.Link(2).FiltersRange.Set("3..5");
    table.Link(2).PointSumRange.Set("10..40");
    // The index of a single-point range is the score it limits, 0..13, so this one allows the
    // score 13 at most twice.
    table.Link(2).SinglePointRange[13].Set("0..2");
    table.Link(3).FiltersRange.Set("junk");  // Link 3 has no members: not read
    table.Link(4).SinglePointRange[0].Set("1..1");
    ASSERT_TRUE(PrepareLinks(TGame::Totocalcio, table));
    EXPECT_TRUE(CollectedMessages().empty());

    // The defaults are written back into the user's table. A blank filter range becomes
    // count..count, here 5..5, so without a range all the members must hold.
    EXPECT_EQ(table.Link(1).FiltersRange.Get(), "5..5");
    EXPECT_EQ(table.Link(1).PointSumRange.Get(), "0..65525");
    EXPECT_EQ(table.Link(1).SinglePointRange[7].Get(), "0..9999");
    EXPECT_EQ(table.Link(3).FiltersRange.Get(), "junk");

    const TCompiledLinkTables& t = CompiledLinks();
    struct Expected {
        int link;
        uint16_t words[5];
    };
    // The five words are minimum filters, maximum filters, allowed misses, minimum points and
    // maximum points. Link 0 has no range from the user and still gets an entry, with its 3
    // members required.
    const Expected expected[] = {
        {0, {3, 3, 0, 0, 65525}},
        {1, {5, 5, 0, 0, 65525}},
        {2, {3, 5, 2, 10, 40}},
        {4, {2, 2, 0, 0, 65525}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.link);
        // The comparison covers ten bytes, so it also fixes the order and width of the fields:
        // five 16-bit words with nothing between them.
        EXPECT_EQ(std::memcmp(&t.LinkLimits[size_t(e.link)], e.words, sizeof e.words), 0);
    }
    EXPECT_TRUE(t.AnySinglePointLimit);
    const auto& singles = RunRecords().LinkSinglePointLimits;
    // Links without a single-point range still get 0..9999 for each of the 14 scores, in the run
    // records and not in the compiled Link tables.
    for (int link : {0, 1}) {
        for (int s = 0; s < 14; ++s) {
            EXPECT_EQ(singles[size_t(link)].Min[size_t(s)], 0);
            EXPECT_EQ(singles[size_t(link)].Max[size_t(s)], 9999);
        }
    }
    EXPECT_EQ(singles[2].Max[13], 2);
    EXPECT_EQ(singles[4].Min[0], 1);
    EXPECT_EQ(singles[4].Max[0], 1);

    // only the unlinked filters: nothing to check, and no single-point limit
    UseLinks({{0, 3}});
    TLinkTable fresh;
    EXPECT_TRUE(PrepareLinks(TGame::Totocalcio, fresh));
    // The call above left this flag true, so the test also shows that preparing again resets it.
    EXPECT_FALSE(CompiledLinks().AnySinglePointLimit);
}

TEST_F(LinkChecksTest, EveryFaultOfALinkIsReportedInTurn)
{
    // Link 1 has five members and Link 9 two; the faults below are measured against these counts.
    UseLinks({{1, 5}, {9, 2}});
    TLinkTable table;
    // one dot is no range: not 1..5, and told with the dot
    table.Link(1).FiltersRange.Set("1.15");
    // 70000 is above the limit of 65525. Cut to 16 bits it would be 4464 and pass, so the limit
    // has to be tested before the number is narrowed.
    table.Link(1).PointSumRange.Set("0..70000");
    // With two members the minimum 3 is too high. The maximum 1 would fit by itself, but it lies
    // below the minimum and is reported as well.
    table.Link(9).FiltersRange.Set("3..1");
    table.Link(9).PointSumRange.Set("70000..70000");
    // Both numbers are within 0..9999; the maximum is refused because 4 is below the minimum 5.
    table.Link(9).SinglePointRange[4].Set("5..4");
    // A minimum that is no number and a maximum one above 9999, so both halves of the same range
    // are reported.
    table.Link(9).SinglePointRange[5].Set("x..10000");
    EXPECT_FALSE(PrepareLinks(TGame::Totocalcio, table));
    // Checking does not stop at the first fault. Links come in rising order, and within a Link the
    // filters, the point sum and then the single points, the minimum before the maximum. The
    // quoted text is the half as the user typed it.
    const std::vector<std::string> expected = {
        "Link 1 : Numero Massimo di Filtri non valido o maggiore di quelli in gioco : .15 !",
        "Link 1 : Somma Massima Punti non valida o maggiore di quella possibile : 70000 !",
        "Link 9 : Numero Minimo di Filtri non valido o maggiore di quelli in gioco : 3 !",
        "Link 9 : Numero Massimo di Filtri non valido o maggiore di quelli in gioco : 1 !",
        "Link 9 : Somma Minima Punti non valida o maggiore di quella possibile : 70000 !",
        "Link 9 : Somma Massima Punti non valida o maggiore di quella possibile : 70000 !",
        "Link 9 : Massimo Punti Singoli non valido o maggiore di quella possibile : 4 !",
        "Link 9 : Minimo Punti Singoli non valido o maggiore di quella possibile : x !",
        "Link 9 : Massimo Punti Singoli non valido o maggiore di quella possibile : 10000 !",
    };
    EXPECT_EQ(MessageTexts(), expected);
    for (const TCollectedMessage& m : CollectedMessages()) EXPECT_EQ(m.Options, mfError | mfOKButton);
    // the valid parts are compiled all the same
    EXPECT_EQ(CompiledLinks().LinkLimits[1].MinFilters, 1);
    // Link 1 has five members and a valid minimum of 1, so 5 - 1 = 4 may fail, although its
    // maximum was refused. A false result therefore does not mean that the tables are untouched.
    EXPECT_EQ(CompiledLinks().LinkLimits[1].AllowedMisses, 4);
}

// The faults of a level name it as the Links' messages do, "Link " and its number 1..36.
TEST_F(LinkChecksTest, RecoveryLevelsNameTheLevelByItsNumber)
{
    UseLevels({{1, 2}, {27, 1}});
    TRecoveryLevelTable table;
    ASSERT_TRUE(PrepareRecoveryLevels(TGame::Totocalcio, table));
    // A blank level range becomes 0..count, which limits nothing, while a blank filter range of a
    // Link becomes count..count. Level 2 has no uses and stays blank.
    EXPECT_EQ(table.Level(1).Range.Get(), "0..2");
    EXPECT_EQ(table.Level(27).Range.Get(), "0..1");
    EXPECT_EQ(table.Total().Range.Get(), "0..3");
    EXPECT_TRUE(table.Level(2).Range.Empty());
    // UseLevels does not write this field; PrepareRecoveryLevels finds it from the counts.
    EXPECT_EQ(LinkCounts().HighestRecoveryLevel[1], 27);
    const TCompiledLinkTables& t = CompiledLinks();
    // Two pairs of minimum and maximum, 4 bytes each: the first for level 1, the second, at
    // expected + 2, for level 27.
    const uint16_t expected[] = {0, 2, 0, 1};
    EXPECT_EQ(std::memcmp(&t.RecoveryLevelLimits[1], expected, 4), 0);
    EXPECT_EQ(std::memcmp(&t.RecoveryLevelLimits[27], expected + 2, 4), 0);
    EXPECT_EQ(t.RecoveryLevelLimits[37].Min, 0);
    EXPECT_EQ(t.RecoveryLevelLimits[37].Max, 3);

    table.Level(1).Range.Set("1..1");
    // Level 27 is used once, so 2 and 5 are both too high. The total range 4..9 fails in the same
    // way against 3 uses.
    table.Level(27).Range.Set("2..5");
    table.Total().Range.Set("4..9");
    EXPECT_FALSE(PrepareRecoveryLevels(TGame::Totocalcio, table));
    const std::vector<std::string> messages = {
        "Link 27 : Numero Minimo di Condizioni non valido o maggiore di quelle in gioco : 2 !",
        "Link 27 : Numero Massimo di Condizioni non valido o maggiore di quelle in gioco : 5 !",
        "Totale : Numero Minimo di Condizioni non valido o maggiore di quelle in gioco : 4 !",
        "Totale : Numero Massimo di Condizioni non valido o maggiore di quelle in gioco : 9 !",
    };
    EXPECT_EQ(MessageTexts(), messages);
    // The range of level 1 is valid and gets compiled although the call as a whole failed.
    EXPECT_EQ(t.RecoveryLevelLimits[1].Min, 1);
    EXPECT_EQ(t.RecoveryLevelLimits[1].Max, 1);
}

TEST_F(LinkChecksTest, CrossedRecoveryLevels)
{
    // Levels A, B and C are in use; D is not, which the third part of the test relies on.
    UseLevels({{1, 2}, {2, 1}, {3, 4}});
    TCrossedRecoveryLevelTable table;
    table.Rows[0].Levels.Set("AB");
    table.Rows[0].Range.Set("1..2");
    // Reading stops at the first blank, so X is dropped without a message and the text is cut to
    // CA. Had X been read, it would have been reported as a level not in play.
    table.Rows[4].Levels.Set("CA  X");
    ASSERT_TRUE(PrepareCrossedRecoveryLevels(TGame::Totocalcio, table));
    // The state is 1 when the crossed levels are accepted, 2 when they are refused and 0 when no
    // row is filled in.
    EXPECT_EQ(LinkCounts().CrossedRecoveryLevelState[1], 1);
    EXPECT_EQ(table.Rows[4].Levels.Get(), "CA");
    // The default maximum is the number of levels crossed in the row, two here, not the number of
    // their uses.
    EXPECT_EQ(table.Rows[4].Range.Get(), "0..2");
    const TCompiledLinkTables& t = CompiledLinks();
    // Blank rows are skipped, so rows 0 and 4 become groups 0 and 1. The levels keep the order
    // typed: CA gives 3, 1.
    ASSERT_EQ(t.CrossedRecoveryLevelGroupCount, 2);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[0].LevelCount, 2);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[0].Levels[0], 1);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[0].Levels[1], 2);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[0].Min, 1);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[0].Max, 2);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[1].Levels[0], 3);
    EXPECT_EQ(t.CrossedRecoveryLevelGroups[1].Levels[1], 1);

    // Two levels are crossed in this row, so at most two can hold and 3 is refused.
    table.Rows[0].Range.Set("0..3");
    EXPECT_FALSE(PrepareCrossedRecoveryLevels(TGame::Totocalcio, table));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Numero massimo dei Livelli incrociati ammessi non valido o "
                                                       "maggiore di quelli in gioco : 3 !"});
    EXPECT_EQ(LinkCounts().CrossedRecoveryLevelState[1], 2);

    CollectedMessages().clear();
    table.Rows[0].Range.Set("0..1");
    // D is a level without uses and z is no level letter; each gets its own message. The row is
    // named by its index plus one, so Rows[2] is 3). The expected texts are converted because
    // messages are kept in the screen's code page.
    table.Rows[2].Levels.Set("Dz");
    EXPECT_FALSE(PrepareCrossedRecoveryLevels(TGame::Totocalcio, table));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Il Livello D da incrociare in 3) non è in gioco !"_cp,
                                                        "Il Livello z da incrociare in 3) non è in gioco !"_cp}));

    TCrossedRecoveryLevelTable none;
    EXPECT_TRUE(PrepareCrossedRecoveryLevels(TGame::Totocalcio, none));
    EXPECT_EQ(LinkCounts().CrossedRecoveryLevelState[1], 0);
}

TEST_F(LinkChecksTest, CrossedLinksCompileIntoTheirEntries)
{
    // The list must exist before it is dereferenced below. It starts with one node, so Node(1) can
    // be filled without an Append.
    ASSERT_TRUE(CreateCrossLinkList(TGame::Totocalcio));
    UseLinks({{0, 2}, {1, 3}, {2, 1}, {7, 2}});
    TCrossLinkList& list = *GameConditions(TGame::Totocalcio).CrossLinks;
    list.Node(1).Links[0].Set("1");
    // The gap in slots 1 and 2 is allowed, and the text is cut at the blank to 2.
    list.Node(1).Links[3].Set("2 x");
    list.Node(1).Presences.Set("1");
    list.Append();  // empty: removed
    list.Append();
    list.Node(3).Links[0].Set("7");
    list.Node(3).Links[1].Set("0");
    // Link 7 entered twice counts as one member, so this node has two members, 7 and 0.
    list.Node(3).Links[2].Set("7");
    // A stands for 10 presences, more than the two members allow. The question mark draws no
    // message and sets no byte.
    list.Node(3).Presences.Set("A21?");
    // The blank second node is removed before the numbering, so the message calls the third node
    // N. 2. The removal and the cut text stay in the list although the check fails.
    ASSERT_FALSE(PrepareCrossLinks(TGame::Totocalcio, list));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Condizioni sbagliate, Link Incrociato N. 2, 10 Presenze "
                                                       "non ammesse !"});
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Node(1).Links[3].Get(), "2");
    EXPECT_EQ(LinkCounts().CrossLinkState[1], 0);

    CollectedMessages().clear();
    list.Node(2).Presences.Set("21?");
    ASSERT_TRUE(PrepareCrossLinks(TGame::Totocalcio, list));
    EXPECT_TRUE(CollectedMessages().empty());
    EXPECT_EQ(LinkCounts().CrossLinkState[1], 2);
    const TCompiledLinkTables& t = CompiledLinks();
    ASSERT_EQ(t.CrossLinkEntryCount, 2);
    ASSERT_EQ(t.CrossLinkEntries, ConditionStore().CrossLinkEntries->data());

    // Bytes 0..255 flag the Links crossed and the bytes from 256 on the presences admitted, so
    // presence 1 is byte 257. Byte 275 holds 2, the highest Link here, and byte 276 the number of
    // members.
    uint8_t expected[277] = {};
    expected[1] = expected[2] = 1;
    expected[256 + 1] = 1;
    expected[274] = 1;  // two members, at least one must hold
    expected[275] = 2;
    expected[276] = 2;
    EXPECT_EQ(std::memcmp(&t.CrossLinkEntries[0], expected, 277), 0);
    uint8_t second[277] = {};
    second[0] = second[7] = 1;
    // The presences 2 and 1 are flagged by value, so the order typed does not matter. Byte 274 is
    // the two members less the smallest presence: 2 - 1 = 1 may fail.
    second[256 + 1] = second[256 + 2] = 1;
    second[274] = 1;
    second[275] = 7;
    second[276] = 2;
    EXPECT_EQ(std::memcmp(&t.CrossLinkEntries[1], second, 277), 0);
}

TEST_F(LinkChecksTest, CrossedLinksReportWrongLinksAndPresences)
{
    ASSERT_TRUE(CreateCrossLinkList(TGame::Totocalcio));
    UseLinks({{1, 3}, {2, 1}});
    TCrossLinkList& list = *GameConditions(TGame::Totocalcio).CrossLinks;
    list.Node(1).Links[0].Set("1");
    list.Node(1).Links[1].Set("2");
    // Two Links are crossed, so three can never hold together.
    list.Node(1).Presences.Set("3");
    list.Append();
    list.Node(2).Links[0].Set("5");
    // Neither 5, which has no members, nor 1b, which is no number, counts as a member. The node is
    // left with none, so even 1 presence is refused and the bad Links draw a third message.
    list.Node(2).Links[1].Set("1b");
    list.Node(2).Presences.Set("1");
    EXPECT_FALSE(PrepareCrossLinks(TGame::Totocalcio, list));
    const std::vector<std::string> expected = {
        "Condizioni sbagliate, Link Incrociato N. 1, 3 Presenze non ammesse !",
        "Link Incrociato N. 2 : Link 5 non valido !",
        "Link Incrociato N. 2 : Link 1b non valido !",
        "Condizioni sbagliate, Link Incrociato N. 2, 1 Presenze non ammesse !",
    };
    EXPECT_EQ(MessageTexts(), expected);
}

TEST_F(LinkChecksTest, MoreThanAHundredCrossedLinksAreRefused)
{
    ASSERT_TRUE(CreateCrossLinkList(TGame::Totocalcio));
    UseLinks({{1, 1}, {2, 1}});
    TCrossLinkList& list = *GameConditions(TGame::Totocalcio).CrossLinks;
    // Each node must be filled, because blank ones are removed and would not count towards the
    // hundred.
    auto fill = [](TCrossLinkNode& node) {
        node.Links[0].Set("1");
        node.Links[1].Set("2");
        node.Presences.Set("12");
    };
    fill(list.Node(1));
    for (int i = 2; i <= 100; ++i) {
        list.Append();
        fill(list.Node(i));
    }
    ASSERT_TRUE(PrepareCrossLinks(TGame::Totocalcio, list));
    EXPECT_EQ(LinkCounts().CrossLinkState[1], 100);
    list.Append();
    fill(list.Node(101));
    // Two nodes over the limit still give one message: the list is refused as a whole, not node by
    // node.
    list.Append();
    fill(list.Node(102));
    EXPECT_FALSE(PrepareCrossLinks(TGame::Totocalcio, list));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{CrossLinksTooManyMessage});
    // The earlier call left 100 here. The refusal resets both the state and the entry count, so no
    // entries of the old list stay in force.
    EXPECT_EQ(LinkCounts().CrossLinkState[1], 0);
    EXPECT_EQ(CompiledLinks().CrossLinkEntryCount, 0);
}

TEST_F(LinkChecksTest, CrossLinkNodePredicates)
{
    // Empty means neither a Link nor presences; used means both. A half-filled node is neither, so
    // the two predicates are not opposites.
    TCrossLinkNode node;
    EXPECT_TRUE(IsCrossLinkNodeEmpty(node));
    EXPECT_FALSE(IsCrossLinkNodeUsed(node));
    // Slot 9 is the last of the ten, so the test also shows that the search covers them to the
    // end.
    node.Links[9].Set("3");
    EXPECT_FALSE(IsCrossLinkNodeEmpty(node));
    EXPECT_FALSE(IsCrossLinkNodeUsed(node));
    node.Presences.Set("1");
    EXPECT_TRUE(IsCrossLinkNodeUsed(node));
    node.Links[9].Set("");
    EXPECT_FALSE(IsCrossLinkNodeEmpty(node));
    EXPECT_FALSE(IsCrossLinkNodeUsed(node));
}

TEST(RangeTexts, MinimumBeforeTheDotsMaximumAfterThem)
{
    struct Case {
        const char* text;
        const char* min;
        const char* max;
        bool dot;
    };
    // The minimum is the text before the first dot. A pair of dots is dropped and the rest is the
    // maximum, so 1...6 leaves .6, which is no number either.
    const Case cases[] = {
        {"3..5", "3", "5", true}, {"7", "7", "", false}, {"", "", "", false}, {"..9", "", "9", true},
        {"1..", "1", "", true},   {"1...6", "1", ".6", true},
        // one dot is no range: the maximum keeps the dot, so it reads as no number
        {"3.5", "3", ".5", true}, {"1.16", "1", ".16", true}, {"2.x12", "2", ".x12", true}, {"4.", "4", ".", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TRangeParts p = SplitRangeText(c.text);
        EXPECT_EQ(p.MinText, c.min);
        EXPECT_EQ(p.MaxText, c.max);
        // HasDot is what tells 7 from 7.. since both have an empty maximum.
        EXPECT_EQ(p.HasDot, c.dot);
    }
    EXPECT_EQ(ReadRangeNumber("65525"), 65525);
    // -1 marks a text that is not a number, an empty one included. As no range admits negative
    // numbers, the text -1 can give the same result without confusion.
    EXPECT_EQ(ReadRangeNumber(""), -1);
    EXPECT_EQ(ReadRangeNumber("-1"), -1);
    EXPECT_EQ(ReadRangeNumber("1 "), -1);
}

}  // namespace
