// The shop systems: the check of the group data with its messages, the weighted draw, and the
// generation of every game into a column file whose records are read back against the groups and the
// forecast; a seeded run repeated gives the same bytes.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "core/byte_sink.h"
#include "core/column_file.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/tris_tickets.h"
#include "reduce/shop_system_generation.h"

namespace {

// Fills one group of a table from strings, picking the branch at compile time by the members the
// record type has. The strings go in the order Count and then the sizes as that branch assigns
// them. Groups that are not set keep the empty Count of the zeroed table and so are not used.
template <class Record>
void SetGroup(TBankGroupTable<Record>& table, int g, std::initializer_list<const char*> fields)
{
    // The iterator is advanced without a check against the end, so the caller must pass one string
    // for each field of the record, with "" for an empty one.
    auto it = fields.begin();
    table[size_t(g)].Count.Assign(*it++);
    if constexpr (requires { table[0].Triples; }) {
        table[size_t(g)].Triples.Assign(*it++);
        table[size_t(g)].Doubles.Assign(*it++);
    } else if constexpr (requires { table[0].Boxes; }) {
        table[size_t(g)].Boxes.Assign(*it++);
    } else if constexpr (requires { table[0].Kind; }) {
        table[size_t(g)].Kind.Assign(*it++);
    } else if constexpr (requires { table[0].Taken; }) {
        // This branch has to be tested before the last one, since this record has First and Second
        // too. The order is First, Taken, Second: {"1", "4", "5", "8"} gives a first group of 4, 5
        // taken and a second group of 8.
        table[size_t(g)].First.Assign(*it++);
        table[size_t(g)].Taken.Assign(*it++);
        table[size_t(g)].Second.Assign(*it++);
    } else {
        table[size_t(g)].First.Assign(*it++);
        table[size_t(g)].Second.Assign(*it++);
    }
}

// Totocalcio: row 1 "1X2", row 2 "1X", row 3 "X2", row 4 "12", the others "1"; 40/30/30 everywhere.
TBankForecast Forecast1X2()
{
    TBankForecast f;
    f.Game = TGame::Totocalcio;
    f.Rows = 13;
    // A row set is a mask with bit 0 for "1", bit 1 for "X" and bit 2 for "2", so 7 is "1X2", 3 is
    // "1X", 6 is "X2" and 5 is "12". One row can hold a triple and four rows can hold a double,
    // limits the group checks rely on.
    f.RowSets.fill(1);
    f.RowSets[0] = 7;
    f.RowSets[1] = 3;
    f.RowSets[2] = 6;
    f.RowSets[3] = 5;
    for (auto& p : f.RowPercent) p = {40, 30, 30};
    return f;
}

// Totogol: boxes 1..12 in play, box b weighs b.
TBankForecast ForecastTotogol()
{
    TBankForecast f;
    f.Game = TGame::Totogol;
    f.Boxes = 0x0FFF;
    // All 32 boxes get a weight, also those outside the mask, so a draw that went by the weights
    // alone would show up as a box that is not in play.
    for (int b = 1; b <= 32; ++b) f.BoxPercent[size_t(b - 1)] = uint8_t(b);
    return f;
}

// Lotto or Enalotto: numbers 1..20 in play, each weighing 5, and a few more numbers that are not.
TBankForecast ForecastNumbers(TGame game)
{
    TBankForecast f;
    f.Game = game;
    // Every number weighs the same whether in play or not, so only Numbers keeps 21..90 out of a
    // draw. The tests for numbers up to 20 depend on this.
    for (int n = 1; n <= 90; ++n) f.NumberPercent[size_t(n - 1)] = 5;
    for (int n = 1; n <= 20; ++n) f.Numbers[size_t(n - 1)] = true;
    f.Wheels = 0x0011;
    return f;
}

// Tris: horses 1..8 in every placing, each weighing 10.
TBankForecast ForecastTris()
{
    TBankForecast f;
    f.Game = TGame::Tris;
    for (size_t p = 0; p < 3; ++p)
        for (size_t h = 0; h < 8; ++h) {
            f.Placings[p][h] = true;
            f.HorsePercent[p][h] = 10;
        }
    return f;
}

// What a generation wrote, taken apart: the records without the trailer, Count and Flags as
// decoded from the trailer, and Bytes as the whole file, trailer included.
struct TWrittenFile {
    std::vector<std::vector<uint8_t>> Records;
    uint32_t Count = 0;
    uint16_t Flags = 0;
    std::vector<uint8_t> Bytes;
};

// Runs one generation into memory and splits the result by the record size of the game. Each call
// makes its own random generator from the seed, so calls share no state. Written is expected to be
// true even when a stop cut the run short.
TWrittenFile Generate(const TBankForecast& f, const std::vector<TBankGroup>& groups, uint32_t seed,
                      std::function<bool(std::span<const uint8_t, 32>)> passes = {}, std::function<bool()> stop = {},
                      bool enalotto5 = false)
{
    auto sink = std::make_unique<TMemorySink>();
    // The pointer is taken before the sink is moved into the writer, which owns it from then on.
    // It can be used only while the writer lives, so the bytes are copied out inside this
    // function.
    TMemorySink* bytes = sink.get();
    const size_t size = ColumnRecordSize(f.Game);
    ColumnFileWriter writer(std::move(sink), size);
    TBankGeneration run;
    // The run keeps a pointer to the forecast, not a copy, so f must stay alive until the
    // generation returns.
    run.Forecast = &f;
    run.Groups = groups;
    run.Enalotto5 = enalotto5;
    run.Passes = std::move(passes);
    run.StopRequested = std::move(stop);
    TRandom random(seed);
    const TBankGenerationResult result = GenerateBankSystems(run, random, writer);
    EXPECT_TRUE(result.Written);
    TWrittenFile file;
    file.Bytes = bytes->Bytes();
    // The trailer is the last part of the file and the records fill everything before it. The
    // remainder check below shows that no partial record was written.
    const size_t records = (file.Bytes.size() - ColumnFileTrailerSize) / size;
    EXPECT_EQ((file.Bytes.size() - ColumnFileTrailerSize) % size, 0u);
    EXPECT_EQ(records, result.Records);
    for (size_t i = 0; i < records; ++i)
        file.Records.emplace_back(file.Bytes.begin() + long(i * size), file.Bytes.begin() + long((i + 1) * size));
    // The trailer starts right after the last whole record, at records * size.
    const TColumnFileTrailerRecord trailer = DecodeTrailer(
        std::span<const uint8_t, ColumnFileTrailerSize>(file.Bytes.data() + records * size, ColumnFileTrailerSize));
    file.Count = trailer.ColumnCount;
    file.Flags = trailer.Flags;
    return file;
}

// Sets only the index and the count. The other members keep their defaults, which the tests use as
// they are: a Totocalcio group without doubles or triples gives single columns, and a Tris group
// without a kind gives "T" tickets.
TBankGroup Group(int index, uint32_t count)
{
    TBankGroup g;
    g.Index = index;
    g.Count = count;
    return g;
}

// Probes each number from 1 to 90, so the result is in ascending order and holds no number twice.
std::vector<int> NumbersOf(const std::vector<uint8_t>& record)
{
    const NumberSetWords words = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record.data(), NumberSetRecordSize));
    std::vector<int> numbers;
    for (int n = 1; n <= 90; ++n)
        if (NumberInSet(words, n)) numbers.push_back(n);
    return numbers;
}

TEST(BankGroupCheck, FieldsAreReadAsTheGroupsOfEachGameAndFaultsGiveTheirMessages)
{
    const TBankForecast f1x2 = Forecast1X2();
    {
        TBankGroupTable<TBankGroupRecord1X2> t{};
        SetGroup(t, 0, {"3", "1", "2"});
        SetGroup(t, 2, {"2 x", "", ""});  // cut at the blank; empty sizes are single columns
        SetGroup(t, 4, {" 7", "9", "9"});  // a Count that begins with a blank: not used
        const TBankGroupCheck c = CheckBankGroups(t, f1x2);
        ASSERT_TRUE(c.Ok()) << c.Messages.front();
        // Three groups were filled in but only two are used, and the result holds them without
        // gaps. The second entry is therefore table index 2, and its letter still comes from that
        // index: 'C'.
        ASSERT_EQ(c.Groups.size(), 2u);
        EXPECT_EQ(c.Groups[0].Count, 3u);
        EXPECT_EQ(c.Groups[0].Triples, 1);
        EXPECT_EQ(c.Groups[0].Doubles, 2);
        EXPECT_EQ(c.Groups[1].Letter(), 'C');
        EXPECT_EQ(c.Groups[1].Doubles + c.Groups[1].Triples, 0);
    }
    // The check is run while the list of cases is built; the loop below only compares its messages
    // with the expected ones, in order.
    struct Case {
        const char* what;
        std::vector<std::string> expected;
        TBankGroupCheck check;
    };
    const auto table1X2 = [&](int g, std::initializer_list<const char*> fields) {
        TBankGroupTable<TBankGroupRecord1X2> t{};
        SetGroup(t, g, fields);
        return CheckBankGroups(t, f1x2);
    };
    const auto tableTrisLotto = [](const TBankForecast& f, int g, std::initializer_list<const char*> fields) {
        TBankGroupTable<TBankGroupRecordTrisLotto> t{};
        SetGroup(t, g, fields);
        return CheckBankGroups(t, f);
    };
    TBankGroupTable<TBankGroupRecordTotogol> totogol{};
    SetGroup(totogol, 1, {"1", "7"});
    TBankGroupTable<TBankGroupRecordTotogol> totogolLarge{};
    SetGroup(totogolLarge, 0, {"1", "13"});
    TBankGroupTable<TBankGroupRecordEnalotto> enalotto{};
    // 5 numbers are to be taken from a first group of only 4, which is a fault of the group
    // itself, whatever the forecast holds.
    SetGroup(enalotto, 3, {"1", "4", "5", "8"});
    // The letter in a message is the table index counted from 'A', so index 14 gives 'O'. Sizes
    // impossible in themselves give the fault message: 7 triples and 7 doubles need 14 rows of 13.
    // Sizes that only this forecast cannot hold give the too large message: 2 triples against one
    // row of three signs, or 5 doubles against four rows of two or three.
    const std::vector<Case> cases = {
        {"Count 0", {BankGroupFaultMessage('B')}, table1X2(1, {"0", "", ""})},
        {"Count not a number", {BankGroupFaultMessage('A')}, table1X2(0, {"1a", "", ""})},
        {"Triples + Doubles over the rows", {BankGroupFaultMessage('A')}, table1X2(0, {"1", "7", "7"})},
        {"two triples, one in the forecast", {BankGroupTooLargeMessage('A')}, table1X2(0, {"1", "2", "0"})},
        {"five doubles, four rows of two or three signs", {BankGroupTooLargeMessage('O')}, table1X2(14, {"1", "0", "5"})},
        {"Totogol of 7 boxes", {BankGroupFaultMessage('B')}, CheckBankGroups(totogol, ForecastTotogol())},
        {"Totogol larger than the boxes in play", {BankGroupTooLargeMessage('A')}, CheckBankGroups(totogolLarge, ForecastTotogol())},
        {"Tris kind unknown", {BankGroupKindMessage('A'), BankGroupFaultMessage('A')}, tableTrisLotto(ForecastTris(), 0, {"1", "X3"})},
        {"Tris N with 2 horses", {BankGroupFaultMessage('A')}, tableTrisLotto(ForecastTris(), 0, {"1", "N2"})},
        {"Tris N with more horses than the forecast", {BankGroupNotDrawableMessage('A')}, tableTrisLotto(ForecastTris(), 0, {"1", "N9"})},
        {"Lotto of 11 numbers", {BankGroupFaultMessage('C')}, tableTrisLotto(ForecastNumbers(TGame::Lotto), 2, {"1", "11"})},
        {"Enalotto taking more than the first group", {BankGroupFaultMessage('D')}, CheckBankGroups(enalotto, ForecastNumbers(TGame::Enalotto))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.check.Messages, c.expected) << c.what;
        // A check that reports a message hands over no groups, so a caller cannot go on with part
        // of the table.
        EXPECT_TRUE(c.check.Groups.empty()) << c.what;
    }
    TBankForecast few = ForecastNumbers(TGame::Lotto);
    few.Numbers = {};
    // The index is n and not n - 1, so the numbers in play are 2 to 5. They are four in all, one
    // fewer than the slip of 5 asks for, and this gives two messages in a fixed order.
    for (int n = 1; n <= 4; ++n) few.Numbers[size_t(n)] = true;
    EXPECT_EQ(tableTrisLotto(few, 0, {"1", "5"}).Messages,
              (std::vector<std::string>{BankGroupSlipsTooLargeMessage('A'), BankGroupFaultMessage('A')}));
}

TEST(BankGroupCheck, TrisKindsAndTheEnalottoFiveNumberDefaults)
{
    TBankGroupTable<TBankGroupRecordTrisLotto> t{};
    // The kind is read in either case and a blank may stand between the letter and the number of
    // horses; "T" needs no number.
    SetGroup(t, 0, {"1", "n5"});
    SetGroup(t, 1, {"1", "v 3"});
    SetGroup(t, 2, {"1", "T"});
    const TBankGroupCheck c = CheckBankGroups(t, ForecastTris());
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(c.Groups[0].TrisKind, 'N');
    EXPECT_EQ(c.Groups[0].Horses, 5);
    EXPECT_EQ(c.Groups[1].TrisKind, 'V');
    EXPECT_EQ(c.Groups[1].Horses, 3);
    EXPECT_EQ(c.Groups[2].TrisKind, 'T');

    TBankGroupTable<TBankGroupRecordEnalotto5> e{};
    // The first group is left empty and becomes 6. This record has no field for Taken, which comes
    // back as 1.
    SetGroup(e, 0, {"2", "", "9"});
    const TBankGroupCheck c5 = CheckBankGroups(e, ForecastNumbers(TGame::Enalotto));
    ASSERT_TRUE(c5.Ok());
    EXPECT_EQ(c5.Groups[0].First, 6);
    EXPECT_EQ(c5.Groups[0].Second, 9);
    EXPECT_EQ(c5.Groups[0].Taken, 1);
}

// Draws that could never complete are refused before anything is drawn, instead of looping.
TEST(BankGroupCheck, AGroupThatCanNeverBeDrawnIsRefusedWithItsMessage)
{
    TBankForecast f = Forecast1X2();
    f.RowSets[5] = 1;
    f.RowPercent[5] = {0, 50, 50};  // the forecast's one sign has no percentage
    TBankGroupTable<TBankGroupRecord1X2> t{};
    SetGroup(t, 0, {"1", "", ""});
    EXPECT_EQ(CheckBankGroups(t, f).Messages, std::vector<std::string>{BankGroupNotDrawableMessage('A')});

    TBankForecast g = ForecastTotogol();
    for (int b = 1; b <= 4; ++b) g.BoxPercent[size_t(b - 1)] = 0;  // 8 boxes left that can be drawn
    TBankGroupTable<TBankGroupRecordTotogol> tt{};
    // Boxes 5 to 12 still have a weight, so a group of 8 is exactly at the limit and must pass.
    SetGroup(tt, 0, {"1", "8"});
    EXPECT_TRUE(CheckBankGroups(tt, g).Ok());
    // 9 boxes are fewer than the 12 in play, so the group is not too large for the forecast; it is
    // refused because only 8 of them have a weight above zero.
    SetGroup(tt, 0, {"1", "9"});
    EXPECT_EQ(CheckBankGroups(tt, g).Messages, std::vector<std::string>{BankGroupNotDrawableMessage('A')});

    TBankGroupTable<TBankGroupRecordEnalotto> te{};
    // The two groups of a system share no number, so 12 + 9 needs 21 different ones. Taking 2 from
    // a first group of 12 is valid in itself, which leaves the draw as the only reason for the
    // refusal.
    SetGroup(te, 0, {"1", "12", "2", "9"});  // 21 numbers, 20 in play
    EXPECT_EQ(CheckBankGroups(te, ForecastNumbers(TGame::Enalotto)).Messages,
              std::vector<std::string>{BankGroupNotDrawableMessage('A')});

    TBankForecast tris = ForecastTris();
    tris.Placings = {};
    // The first and the second placing both allow horse 1 alone, so three different horses can
    // never be found, although each placing has a horse with a weight.
    tris.Placings[0][0] = tris.Placings[1][0] = tris.Placings[2][0] = true;  // one horse for all placings
    tris.Placings[2][1] = true;
    TBankGroupTable<TBankGroupRecordTrisLotto> tr{};
    SetGroup(tr, 0, {"1", "T"});
    EXPECT_EQ(CheckBankGroups(tr, tris).Messages, std::vector<std::string>{BankGroupNotDrawableMessage('A')});
}

// Works out the expected item from the seed apart from WeightedDraw, so it fixes both the order in
// which the weights are walked and the way a random number becomes a position in 1..45.
TEST(BankWeightedDraw, ItemsAreTakenInOrderOfDecreasingWeightTiesLowerFirst)
{
    // weights: 1 -> 5, 2 -> 20, 3 -> 20, 4 -> 0; walked as 2 (1..20), 3 (21..40), 1 (41..45)
    const std::array<uint8_t, 4> weights{5, 20, 20, 0};
    std::map<int, int> seen;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        TRandom random(seed);
        // One step of the generator, wrapping at 32 bits. The product with 45 shifted down by 32
        // gives 0..44, and 1 is added. Seed 20 gives 29, which falls in 21..40 and so draws item
        // 3; seed 30 gives 43 and draws item 1.
        const uint32_t next = seed * 134775813u + 1u;
        const uint32_t r = uint32_t((uint64_t(next) * 45) >> 32) + 1;
        const int expected = r <= 20 ? 2 : r <= 40 ? 3 : 1;
        // 45 is the sum of the weights, 5 + 20 + 20 + 0. The predicate accepts every item, so the
        // first draw decides.
        const int got = WeightedDraw(random, weights, 45, [](int) { return true; });
        EXPECT_EQ(got, expected) << seed;
        ++seen[got];
    }
    // The seeds reach all three items that have a weight; item 4 weighs 0 and must not turn up.
    EXPECT_EQ(seen.size(), 3u);
    // a draw that is not allowed is drawn again
    TRandom random(7);
    // Item 1 holds 5 of the 45 positions, about one draw in nine, so these calls have to draw
    // again many times before they return.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(WeightedDraw(random, weights, 45, [](int item) { return item == 1; }), 1);
}

TEST(BankGeneration, TotocalcioSystemsHoldTheirDoublesAndTriplesInsideTheForecast)
{
    const TBankForecast f = Forecast1X2();
    TBankGroup a = Group(0, 6);
    a.Triples = 1;
    a.Doubles = 2;
    TBankGroup b = Group(3, 4);
    const TWrittenFile file = Generate(f, {a, b}, 12345);
    ASSERT_EQ(file.Records.size(), 10u);
    for (size_t i = 0; i < file.Records.size(); ++i) {
        const SignMasks m = ReadThreeWordRecord(std::span<const uint8_t, 6>(file.Records[i].data(), 6));
        // Turns the three sign planes into one mask for each row, with the same bits as RowSets,
        // so the two can be compared directly.
        const PositionBytes rows = UnpackSignPlanes(m);
        int doubles = 0, triples = 0;
        for (int r = 0; r < 13; ++r) {
            const uint8_t set = rows[size_t(r)];
            EXPECT_NE(set, 0);
            EXPECT_EQ(set & ~f.RowSets[size_t(r)], 0) << "row " << r + 1 << " outside the forecast";
            doubles += std::popcount(unsigned(set)) == 2;
            triples += std::popcount(unsigned(set)) == 3;
        }
        // The records follow the order of the groups: the first 6 belong to group a, the last 4 to
        // group b.
        EXPECT_EQ(doubles, i < 6 ? 2 : 0);
        EXPECT_EQ(triples, i < 6 ? 1 : 0);
    }
    // The trailer counts single columns, not records. One triple and two doubles make 3 x 2 x 2 =
    // 12 columns, so the ten records count 72 + 4 = 76.
    EXPECT_EQ(file.Count, 6u * 12 + 4);
    EXPECT_EQ(file.Flags, 13 | ColumnFileCondensed);
    // single columns only: the condensed bit stays clear
    EXPECT_EQ(Generate(f, {b}, 1).Flags, 13);
}

TEST(BankGeneration, TotogolGroupsOfTenAndEightBoxes)
{
    const TBankForecast f = ForecastTotogol();
    TBankGroup a = Group(0, 3);
    a.Boxes = 10;
    TBankGroup c = Group(2, 2);
    c.Boxes = 8;
    const TWrittenFile file = Generate(f, {a, c}, 99);
    ASSERT_EQ(file.Records.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const SignMasks w = ReadThreeWordRecord(std::span<const uint8_t, 6>(file.Records[i].data(), 6));
        // Each word carries 15 boxes, so the second starts at bit 15 and the third at bit 30. Box
        // b ends up at bit b - 1, as in the forecast's mask.
        const uint32_t mask = uint32_t(w[0]) | (uint32_t(w[1]) << 15) | (uint32_t(w[2]) << 30);
        EXPECT_EQ(std::popcount(mask), i < 3 ? 10 : 8);
        EXPECT_EQ(mask & ~f.Boxes, 0u);
    }
    // A record of 10 boxes covers the 45 ways to choose 8 of them and a record of 8 covers one, so
    // the count is 135 + 2 = 137.
    EXPECT_EQ(file.Count, 3u * 45 + 2);
    EXPECT_EQ(file.Flags, 15 | ColumnFileCondensed);
}

TEST(BankGeneration, TrisTicketsOfEveryKindCountTheTrisTheyCover)
{
    TBankForecast f = ForecastTris();
    // horse 8 only for the first placing
    f.Placings[1][7] = f.Placings[2][7] = false;
    TBankGroup t = Group(0, 5);
    TBankGroup n = Group(1, 2);
    n.TrisKind = 'N';
    n.Horses = 4;
    TBankGroup v = Group(2, 2);
    v.TrisKind = 'V';
    v.Horses = 3;
    const TWrittenFile file = Generate(f, {t, n, v}, 4242);
    ASSERT_EQ(file.Records.size(), 9u);
    // The tickets come in group order: 0 to 4 are "T", 5 and 6 are "N", 7 and 8 are "V".
    for (size_t i = 0; i < 9; ++i) {
        const TTrisTicketRecord ticket =
            ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize>(file.Records[i].data(), TrisTicketRecordSize));
        std::array<int, 3> counts{};
        std::set<int> horses;
        for (int p = 0; p < 3; ++p)
            for (int h = 1; h <= 30; ++h)
                if (HorseInPlacing(ticket.Placings[size_t(p)], h)) {
                    ++counts[size_t(p)];
                    // The set counts a horse once even if it stands in two placings, so its size
                    // shows whether a ticket repeats a horse.
                    horses.insert(h);
                    // "N" and "V" draw all their horses from the first placing's
                    EXPECT_TRUE(f.Placings[i < 5 ? size_t(p) : 0][size_t(h - 1)]) << "horse " << h << " placing " << p + 1;
                }
        if (i < 5) {
            EXPECT_EQ(counts, (std::array<int, 3>{1, 1, 1}));
            EXPECT_EQ(horses.size(), 3u);
            EXPECT_EQ(ticket.BetType, 1);
            EXPECT_EQ(ticket.Multiplier, 1);
        } else if (i < 7) {
            // All horses of an "N" ticket stand in the first placing and the other two stay empty.
            // Four horses fill three places in 4 x 3 x 2 = 24 orders, the multiplier.
            EXPECT_EQ(counts, (std::array<int, 3>{4, 0, 0}));
            EXPECT_EQ(ticket.BetType, 78);
            EXPECT_EQ(ticket.Multiplier, 24);
        } else {
            // A "V" ticket has one horse in the first placing and its three others in the second.
            // The multiplier is 3 x 2 = 6, and the four different horses show that the single one
            // is not repeated among the three.
            EXPECT_EQ(counts, (std::array<int, 3>{1, 3, 0}));
            EXPECT_EQ(horses.size(), 4u);
            EXPECT_EQ(ticket.BetType, 134);
            EXPECT_EQ(ticket.Multiplier, 6);
        }
    }
    EXPECT_EQ(file.Count, 5u + 2 * 24 + 2 * 6);
    EXPECT_EQ(file.Flags, 3 | ColumnFileCondensed);
    EXPECT_EQ(Generate(f, {t}, 1).Flags, 3);
}

TEST(BankGeneration, LottoSlipsAndEnalottoSystemsOfTwoGroups)
{
    const TBankForecast lotto = ForecastNumbers(TGame::Lotto);
    TBankGroup l = Group(0, 4);
    l.Numbers = 5;
    const TWrittenFile slips = Generate(lotto, {l}, 5);
    ASSERT_EQ(slips.Records.size(), 4u);
    for (const auto& r : slips.Records) {
        const std::vector<int> numbers = NumbersOf(r);
        EXPECT_EQ(numbers.size(), 5u);
        for (int n : numbers) EXPECT_LE(n, 20);
    }
    EXPECT_EQ(slips.Count, 4u);
    // For Lotto the trailer's flags are the mask of the wheels, with no condensed bit added here.
    EXPECT_EQ(slips.Flags, lotto.Wheels);

    const TBankForecast ena = ForecastNumbers(TGame::Enalotto);
    TBankGroup e = Group(0, 4);
    e.First = 8;
    e.Taken = 2;
    e.Second = 5;
    const TWrittenFile systems = Generate(ena, {e}, 6);
    // Each Enalotto system is written as two records, the first group and then the second, so 4
    // systems give 8 records and the loop goes in steps of two.
    ASSERT_EQ(systems.Records.size(), 8u);
    for (size_t i = 0; i < 8; i += 2) {
        const std::vector<int> first = NumbersOf(systems.Records[i]);
        const std::vector<int> second = NumbersOf(systems.Records[i + 1]);
        EXPECT_EQ(first.size(), 8u);
        EXPECT_EQ(second.size(), 5u);
        for (int n : second) EXPECT_EQ(std::count(first.begin(), first.end(), n), 0) << n << " in both groups";
        for (int n : first) EXPECT_LE(n, 20);
    }
    // The count follows the records here, not the 4 systems.
    EXPECT_EQ(systems.Count, 8u);
    EXPECT_EQ(systems.Flags, 6);
    // the five-number variant with a group above 6 is condensed
    e.First = 7;
    e.Taken = 1;
    EXPECT_EQ(Generate(ena, {e}, 6, {}, {}, true).Flags, 6 | ColumnFileCondensed);
}

TEST(BankGeneration, TheSameSeedGivesTheSameFileAndAnotherSeedAnother)
{
    TBankGroup a = Group(0, 20);
    a.Triples = 1;
    a.Doubles = 1;
    const TBankForecast f = Forecast1X2();
    // The whole files are compared, trailer included, so everything written has to depend on the
    // seed and the settings alone.
    EXPECT_EQ(Generate(f, {a}, 777).Bytes, Generate(f, {a}, 777).Bytes);
    EXPECT_NE(Generate(f, {a}, 777).Bytes, Generate(f, {a}, 778).Bytes);
    TBankGroup t = Group(0, 20);
    t.Boxes = 9;
    EXPECT_EQ(Generate(ForecastTotogol(), {t}, 3).Bytes, Generate(ForecastTotogol(), {t}, 3).Bytes);
}

TEST(BankGeneration, ConditionedSystemsAreDrawnAgainUntilTheyPassAndAStopKeepsWhatWasWritten)
{
    const TBankForecast f = ForecastNumbers(TGame::Lotto);
    TBankGroup l = Group(0, 30);
    l.Numbers = 3;
    int tested = 0;
    // the test refuses every slip holding number 1 or 2
    const TWrittenFile file = Generate(f, {l}, 11, [&](std::span<const uint8_t, 32> list) {
        ++tested;
        return std::find(list.begin(), list.begin() + 3, 1) == list.begin() + 3 &&
               std::find(list.begin(), list.begin() + 3, 2) == list.begin() + 3;
    });
    ASSERT_EQ(file.Records.size(), 30u);
    // More tests than slips means that some were refused. A refused slip is drawn again and does
    // not use up the group's count, which still reaches 30.
    EXPECT_GT(tested, 30);
    for (const auto& r : file.Records)
        for (int n : NumbersOf(r)) EXPECT_GT(n, 2);

    int polls = 0;
    // The fourth poll asks for the stop when three slips are written, so it is polled once before
    // each slip. It answers true only that one time, so the generation has to end at the first
    // true.
    const TWrittenFile stopped = Generate(f, {l}, 11, {}, [&] { return ++polls == 4; });
    EXPECT_EQ(stopped.Records.size(), 3u);
    // The trailer is still written after a stop and counts only the slips that are in the file.
    EXPECT_EQ(stopped.Count, 3u);
}

}  // namespace
