// The Futuro and Section methods and the Totip match pairs without the screen: the rankings of a week
// worked out by hand, the band and limit checks with their messages and compiled forms, the Section
// match order, and the column tests on hand-made compiled tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "conditions/condition_store.h"
#include "conditions/method_band_records.h"
#include "core/sign_columns.h"
#include "editors/method_band_conditions.h"
#include "editors/method_limit_conditions.h"
#include "expand/method_band_tests.h"
#include "expand/method_ranking.h"
#include "tests/editors/hand_worked_week.h"

namespace {

// Ranks a week worked out by hand, writes bands and limits into raw record bytes, compiles them
// and runs the column tests on the result. The typed views such as TMethodBandsRecord lie over the
// same bytes that the compile functions read and tidy, so a change made through one shows in the
// other. A ranking has to exist before its rank masks are filled, and the masks before bands are
// compiled. The column tests take no compiled form as argument: they read the shared
// CompiledFuturo() and CompiledMatchPairsTotip(), which a test must fill first.
const std::string Mark(1, char(CheckMarkChar));

TEST(MethodRanking, HandWorkedWeek)
{
    TMethodRanking ranking;
    // Three trios of 27 outcomes and one quartet of 81 make 162 entries, the quartet's starting at
    // 81. Each holds the logarithm of the sum of the products up to that rank, so the last of a
    // trio is ln(100^3).
    std::array<int32_t, 162> logs{};
    RankMethodGroups(HandWeek(), ranking, logs);
    // trio 1: 111 and 1X1 tie at 168000 (the smaller number first), then 121, X11, XX1 at 84000,
    // 11X and 1XX at 48000, X21 at 42000
    const uint8_t order1[] = {1, 4, 7, 10, 13, 2, 5, 16};
    // A trio is numbered 9a + 3b + c + 1 with 1, X, 2 counting as 0, 1, 2: X21 is 9 + 6 + 0 + 1 =
    // 16. Its product multiplies the percentages, here 30 x 20 x 70 = 42000.
    const int32_t products1[] = {168000, 168000, 84000, 84000, 84000, 48000, 48000, 42000};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(ranking.TrioOrder[0][k], order1[k]) << "rank " << k + 1;
        EXPECT_EQ(ranking.TrioProducts[0][k], products1[k]) << "rank " << k + 1;
    }
    // trio 2 on 50/30/20: 111, then the three with one X in number order
    const uint8_t order2[] = {1, 2, 4, 10};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(ranking.TrioOrder[1][k], order2[k]);
    EXPECT_EQ(ranking.TrioProducts[1][1], 75000);
    EXPECT_EQ(ranking.QuartetOrder[0], 1);
    EXPECT_EQ(ranking.QuartetProducts[0], 6250000);
    // ln(336000) and ln(10^6) on the scale of 10^7; the quartet's last is ln(10^8)
    EXPECT_EQ(logs[1], 127248664);
    EXPECT_EQ(logs[26], 138155106);
    EXPECT_EQ(logs[161], 184206807);

    // TrioSigns is indexed by the outcome's number less one and not by rank: rank 3 is number 7,
    // so the signs 121 are at index 6.
    const uint8_t* signs3 = ranking.TrioSigns[0][size_t(order1[2] - 1)].data();
    EXPECT_EQ(MethodCellText(3, signs3, 3, false), " 03 121    ");
    // A cell has 11 characters, and the mark is at index 9 for three signs as for four. Choose
    // below depends on that place.
    EXPECT_EQ(MethodCellText(27, ranking.TrioSigns[0][26].data(), 3, true), " 27 222  " + Mark + " ");
    EXPECT_EQ(MethodCellText(81, ranking.QuartetSigns[80].data(), 4, true), " 81 2222 " + Mark + " ");
}

TEST(MethodRanking, SectionOrderBySpread)
{
    TMatchPercentages same{};
    for (auto& m : same)
        m = {40, 30, 30};
    const std::array<uint8_t, 13> natural = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // With equal percentages the matches must keep their natural order, so ties are broken by
    // match number.
    EXPECT_EQ(OrderMatchesBySpread(same), natural);
    TMatchPercentages p = same;
    p[4] = {34, 33, 33};   // the most balanced
    p[0] = {90, 5, 5};     // the most one-sided
    p[7] = {34, 33, 33};   // as balanced as match 5: after it
    const std::array<uint8_t, 13> expected = {5, 8, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 1};
    EXPECT_EQ(OrderMatchesBySpread(p), expected);
}

TEST(MethodRanking, ManualOrderChecks)
{
    std::array<std::string, 13> texts;
    // Thirteen empty texts are accepted but give no order, so a caller has to test Order as well
    // as Accepted.
    TManualOrderCheck c = CheckManualOrderTexts(texts);
    EXPECT_TRUE(c.Accepted);
    EXPECT_FALSE(c.Order);
    EXPECT_TRUE(c.Message.empty());

    for (size_t i = 0; i < 13; ++i)
        texts[i] = std::to_string(13 - i);
    c = CheckManualOrderTexts(texts);
    ASSERT_TRUE(c.Order);
    EXPECT_EQ((*c.Order)[0], 13);
    EXPECT_EQ((*c.Order)[12], 1);

    // The fault is put on the later of two equal numbers, so position 7 is named and position 1,
    // which also holds 13, is not. Position 3 is named because 14 is no match number.
    texts[6] = "13";  // a repeat of position 1
    texts[2] = "14";
    c = CheckManualOrderTexts(texts);
    EXPECT_FALSE(c.Accepted);
    EXPECT_FALSE(c.Order);
    EXPECT_EQ(c.Message, "Ordine partite sbagliato, posizione :3 7 ");
}

// A method whose rank masks come from the hand-made week.
struct MethodFixture : ::testing::Test {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(TMethodBandsRecord::Size, 0);
    // A view on bytes, so bytes has to be declared, and thereby built, before it.
    TMethodBandsRecord record{bytes};
    TCompiledMethod compiled;
    TMethodRanking ranking;
    void SetUp() override
    {
        std::array<int32_t, 162> logs{};
        RankMethodGroups(HandWeek(), ranking, logs);
        std::copy(logs.begin(), logs.end(), compiled.CumulativeLogs.begin());
        // The masks tie each ranked outcome to its matches. The argument false selects the Futuro
        // method; true stands for Section, as the message texts in Faults show.
        FillRankMasks(ranking, MethodMatches(false), compiled);
        record.SetBandCount(1);
    }
    // Bands and ranks count from 1, groups from 0: groups 0 to 2 are the trios and 3 is the
    // quartet. Only the mark is written, without number or signs, and that is enough for the
    // outcome to count as chosen.
    void Choose(int band, int group, int rank)
    {
        std::string cell(11, ' ');
        cell[9] = char(CheckMarkChar);
        record.SetCell(band, group, rank, cell);
    }
    // Writes two short texts into the band, presences at 0 and levels at 6. Nothing checks the
    // length: more than five presences would run over the length byte of the levels.
    void Presences(int band, const std::string& presences, const std::string& levels = "")
    {
        std::span<uint8_t> r = record.BandRecord(band);
        r[0] = uint8_t(presences.size());
        std::memcpy(&r[1], presences.data(), presences.size());
        r[6] = uint8_t(levels.size());
        std::memcpy(&r[7], levels.data(), levels.size());
    }
};

using MethodBands = MethodFixture;

TEST_F(MethodBands, OneRankOfTrioOne)
{
    Choose(1, 0, 3);
    Presences(1, "1");
    const TBandsPrepareResult r = CompileMethodBands(bytes, false, compiled, ranking);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, 1);
    const TCompiledMethodBand& b = compiled.Bands[0];
    EXPECT_EQ(b.TrioChosenCount, (std::array<uint8_t, 3>{1, 0, 0}));
    EXPECT_EQ(b.QuartetChosenCount, 0);
    EXPECT_EQ(b.PresenceValue, (std::array<uint8_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(b.MaxPresence, 1);
    // The four groups less the smallest presence allowed: 4 - 1 = 3. Groups without a chosen rank
    // count among the absent ones.
    EXPECT_EQ(b.MaxAbsence, 3);
    // rank 3 of trio 1 is 121 on matches 1-3
    EXPECT_EQ(b.TrioEntries[0][0], (SignMasks{0x5, 0, 0x2}));
    EXPECT_EQ(ranking.BandTrioMinSum[0], 3);
    EXPECT_EQ(ranking.BandTotalMaxSum[0], 3);
    EXPECT_EQ(record.Chosen(1, 0, 3), 1);
}

TEST_F(MethodBands, Faults)
{
    // more presences than groups in play, a band without presences, each reported with its number
    Choose(1, 1, 1);
    // Only one group has a rank chosen, so presence 2 is out of reach. The fault does not end the
    // check, and band 2 is still reported.
    Presences(1, "012");
    record.SetBandCount(2);
    Choose(2, 3, 5);
    const TBandsPrepareResult r = CompileMethodBands(bytes, true, compiled, ranking);
    EXPECT_FALSE(r.Accepted);
    EXPECT_EQ(r.State, 2);
    ASSERT_EQ(r.Messages.size(), 2u);
    EXPECT_EQ(r.Messages[0].Text, "Condizioni sbagliate, Fascia Section N. 1, in gioco pi\x97 presenze di quelle possibili !");
    EXPECT_EQ(r.Messages[1].Text, "Condizioni sbagliate, Fascia Section N. 2, manca la scelta delle presenze !");
}

TEST_F(MethodBands, LevelsIncludingLowerCase)
{
    Choose(1, 0, 1);
    Choose(1, 1, 1);
    Choose(1, 2, 1);
    Choose(1, 3, 1);
    Presences(1, "024", "A c");
    ASSERT_TRUE(CompileMethodBands(bytes, false, compiled, ranking).Accepted);
    // Indexed by the number of groups present; 0 means not allowed, 1 allowed without a level, and
    // a letter adds its place in the alphabet. "024" with "A c" pairs 0 with A, 2 with the blank
    // and 4 with c, which gives 2, 1 and 4.
    EXPECT_EQ(compiled.Bands[0].PresenceValue, (std::array<uint8_t, 5>{2, 0, 1, 0, 4}));
    EXPECT_EQ(compiled.Bands[0].MaxAbsence, 4);
}

TEST_F(MethodBands, AnEmptyBandIsDroppedAlone)
{
    record.SetBandCount(3);
    Choose(1, 0, 1);
    Presences(1, "1");
    Presences(2, "0");  // nothing chosen
    Choose(3, 3, 7);
    Presences(3, "01");
    // Band 2 has presences but no mark and goes without a message. Band 3 moves into its place in
    // the record as well as in the compiled form, and the slot it leaves is cleared.
    const TBandsPrepareResult r = CompileMethodBands(bytes, false, compiled, ranking);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(record.BandCount(), 2);
    EXPECT_EQ(compiled.BandCount, 2);
    EXPECT_EQ(record.Presences(2), "01");
    EXPECT_TRUE(record.CellMarked(2, 3, 7));
    EXPECT_EQ(compiled.Bands[1].QuartetChosenCount, 1);
    EXPECT_EQ(record.Presences(3), "");

    // a mark cleared from its cell is no longer chosen, whatever the flag held; no band left: not set
    record.SetCell(1, 0, 1, std::string(11, ' '));
    // The band typed as number 3 has to be addressed as 2 from here on, since the compile above
    // moved it.
    record.SetCell(2, 3, 7, std::string(11, ' '));
    const TBandsPrepareResult none = CompileMethodBands(bytes, false, compiled, ranking);
    EXPECT_EQ(none.State, 0);
    EXPECT_EQ(record.BandCount(), 0);
}

// Pairs count from 1 to 6, unlike the groups of the methods, and the outcomes from 1 to 9 by 3a +
// b + 1: 1X is 2, XX is 5 and X2 is 6.
TEST(MatchPairBands, CompileAndDrop)
{
    std::vector<uint8_t> bytes(TMatchPairBandsRecord::Size, 0);
    TMatchPairBandsRecord record(bytes);
    record.SetBandCount(3);
    // band 1 empty, band 2: " 1X" of pair 1, band 3: every pair's "XX" with presences 0 and 6
    record.SetCell(2, 1, 2, MatchPairCellText(2, true));
    std::span<uint8_t> r2 = record.BandRecord(2);
    r2[0] = 1;
    r2[1] = '1';
    for (int q = 1; q <= 6; ++q)
        record.SetCell(3, q, 5, MatchPairCellText(5, true));
    std::span<uint8_t> r3 = record.BandRecord(3);
    r3[0] = 2;
    r3[1] = '0';
    r3[2] = '6';
    // Up to seven presences, 0 to 6, come before the levels, so the levels' length byte is at 8
    // here and not at 6. The blank pairs with presence 0 and B with 6, giving the values 1 and 3
    // checked below.
    r3[8] = 2;
    r3[9] = ' ';
    r3[10] = 'B';
    TCompiledMatchPairs compiled;
    const TBandsPrepareResult r = CompileMatchPairBands(bytes, compiled);
    EXPECT_TRUE(r.Accepted);
    ASSERT_EQ(compiled.BandCount, 2);
    EXPECT_EQ(record.BandCount(), 2);
    const TCompiledMatchPairBand& b = compiled.Bands[0];
    EXPECT_EQ(b.PairChosenCount, (std::array<uint8_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.PairEntries[0][0], (SignMasks{0x1, 0x2, 0}));
    EXPECT_EQ(b.PresenceValue, (std::array<uint8_t, 7>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.MaxPresence, 1);
    EXPECT_EQ(b.MaxAbsence, 5);
    EXPECT_EQ(compiled.Bands[1].PresenceValue[0], 1);
    EXPECT_EQ(compiled.Bands[1].PresenceValue[6], 3);

    // no presences typed: reported with the band's number
    std::span<uint8_t> first = record.BandRecord(1);
    std::fill(first.begin(), first.end(), 0);
    const TBandsPrepareResult missing = CompileMatchPairBands(bytes, compiled);
    ASSERT_EQ(missing.Messages.size(), 1u);
    EXPECT_EQ(missing.Messages[0].Text, "Condizioni sbagliate, Fascia Accoppiate N. 1, manca la scelta delle presenze !");
    EXPECT_EQ(missing.State, 2);
}

// Length byte first, then the characters, with no check of the field's width. "10..40" fills bytes
// 0 to 6 exactly, and the next field starts at 7.
void PutText(std::vector<uint8_t>& record, size_t at, const std::string& text)
{
    record[at] = uint8_t(text.size());
    std::memcpy(&record[at + 1], text.data(), text.size());
}

TEST(MethodLimits, AllowedSums)
{
    // An interval takes 20 bytes: trio sums at 0, total at 7, level at 16. In the second, 50..40
    // runs backwards and 163 is above the highest total of ranks, 3 x 27 + 81 = 162. Both faults
    // are reported, and the faulty interval still counts in Compiled.Count.
    std::vector<uint8_t> record(AllowedSumsRecordSize, 0);
    PutText(record, 0, "10..40");
    PutText(record, 7, "20..100");
    PutText(record, 20, "50..40");
    PutText(record, 27, "0..163");
    PutText(record, 36, "b");
    const auto r = CompileAllowedSums(record);
    EXPECT_EQ(r.Compiled.Count, 2);
    EXPECT_EQ(r.Compiled.TrioMin[0], 10);
    EXPECT_EQ(r.Compiled.TrioMax[0], 40);
    EXPECT_EQ(r.Compiled.TotalMin[0], 20);
    EXPECT_EQ(r.Compiled.TotalMax[0], 100);
    EXPECT_EQ(r.Compiled.Level[1], 2);
    ASSERT_EQ(r.Messages.size(), 2u);
    EXPECT_EQ(r.Messages[0].Text, "Intervallo Terzine 2 : Limite Massimo non valido o maggiore di quello possibile !");
    EXPECT_EQ(r.Messages[1].Text, "Intervallo Totale 2 : Limite Massimo non valido o maggiore di quello possibile !");
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(CompileAllowedSums(std::vector<uint8_t>(AllowedSumsRecordSize, 0)).State, 0);
}

TEST(MethodLimits, AllowedProducts)
{
    std::vector<uint8_t> record(AllowedProductsRecordSize, 0);
    // The first of the four values of level A. Once one is filled the other three are required,
    // and each missing one brings its own message.
    PutText(record, 0, "5");
    const auto r = CompileAllowedProducts(record, false);
    ASSERT_EQ(r.Messages.size(), 3u);
    EXPECT_EQ(r.Messages[0].Text, "Valore Massimo del Livello A non valido !");
    EXPECT_EQ(r.Messages[1].Text, "Valore Minimo del Livello A non valido !");
    EXPECT_EQ(r.Messages[2].Text, "Valore Massimo del Livello A non valido !");

    std::vector<uint8_t> zero(AllowedProductsRecordSize, 0);
    PutText(zero, 32, "0");
    PutText(zero, 40, "27 x");
    PutText(zero, 48, "1");
    PutText(zero, 56, "1594323");
    // The same bytes are refused for Futuro and accepted for Section, so the flag changes the
    // rules and not just the wording. The filled second level lands at index 0 because the blank
    // first one is skipped. 27 x 27 x 27 x 81 = 1594323 is the greatest product of four ranks.
    EXPECT_FALSE(CompileAllowedProducts(zero, false).Accepted);
    const auto section = CompileAllowedProducts(zero, true);
    EXPECT_TRUE(section.Accepted);
    EXPECT_EQ(section.Compiled.Count, 1);
    EXPECT_EQ(section.Compiled.TrioMax[0], 27u);
    EXPECT_EQ(section.Compiled.TotalMax[0], 1594323u);
}

TEST(MethodLimits, TotalProbabilityAndAdvanced)
{
    std::vector<uint8_t> record(TotalProbabilityRecordSize, 0);
    PutText(record, 5, "50");
    PutText(record, 10, "0");
    PutText(record, 15, "2.5");
    PutText(record, 20, "30");
    PutText(record, 25, "20");
    // Limits are kept as ln(percent) x 10^7: 50 gives 39120230. A minimum of 0 has no logarithm
    // and becomes NoLowerProbabilityLimit like an empty one. The third row, 30 to 20, runs
    // backwards and is reported, yet it is counted.
    const auto r = CompileTotalProbability(record);
    ASSERT_EQ(r.Compiled.Count, 3);
    // an empty minimum is no lower limit
    EXPECT_EQ(r.Compiled.Min[0], NoLowerProbabilityLimit);
    EXPECT_EQ(r.Compiled.Max[0], 39120230);
    EXPECT_EQ(r.Compiled.Min[1], NoLowerProbabilityLimit);
    EXPECT_EQ(r.Compiled.Max[1], 9162907);
    ASSERT_EQ(r.Messages.size(), 1u);
    EXPECT_EQ(r.Messages[0].Text, "Valore Massimo del Limite non valido !");

    std::vector<uint8_t> advanced(AdvancedLimitsRecordSize, 0);
    EXPECT_EQ(CompileAdvancedLimits(advanced).State, 0);
    // Sixteen boxes in two bytes, low byte first: bit 0 of byte 6 is box 0 and bit 7 of byte 7 is
    // box 15. With no difference typed the maximum is 80, the widest gap between ranks 1 and 81.
    advanced[6] = 0x01;
    advanced[7] = 0x80;
    const auto boxes = CompileAdvancedLimits(advanced);
    EXPECT_EQ(boxes.State, 1);
    EXPECT_EQ(boxes.Compiled.Allowed[0], 1);
    EXPECT_EQ(boxes.Compiled.Allowed[1], 0);
    EXPECT_EQ(boxes.Compiled.Allowed[15], 1);
    EXPECT_EQ(boxes.Compiled.MaxDifference, 80);
    PutText(advanced, 0, "27");
    PutText(advanced, 3, "9");
    EXPECT_EQ(CompileAdvancedLimits(advanced).Messages.size(), 1u);
}

// Match i + 1 is bit i, in the mask of its sign. A character other than 1 or X counts as a 2, so a
// typing slip in a test column goes unnoticed.
SignMasks ColumnOf(const std::string& signs)
{
    SignMasks m{};
    for (size_t i = 0; i < signs.size(); ++i)
        m[signs[i] == '1' ? 0 : signs[i] == 'X' ? 1 : 2] |= uint16_t(1u << i);
    return m;
}

using MethodTests = MethodFixture;

TEST_F(MethodTests, BandsAndLimitsOnColumns)
{
    // band 1: trio 2 rank 1 (111 on matches 4-6) alone, present; band 2: every group rank 1, no
    // absence allowed
    Choose(1, 1, 1);
    Presences(1, "1");
    record.SetBandCount(2);
    for (int g = 0; g < 4; ++g)
        Choose(2, g, 1);
    Presences(2, "4");
    ASSERT_TRUE(CompileMethodBands(bytes, false, compiled, ranking).Accepted);
    ColumnTestContext ctx;
    // The column test reads this shared copy, so later changes have to go through m; the fixture's
    // own compiled no longer has an effect on it.
    CompiledFuturo() = compiled;
    ctx.TestColumn = ColumnOf("1111111111111");
    EXPECT_TRUE(TestFuturoGroups(ctx));
    EXPECT_EQ(MethodRanks(compiled, ctx.TestColumn), (std::array<int, 4>{1, 1, 1, 1}));
    // The last match turns the quartet into 1112, which is not rank 1. Band 1 still holds, but
    // band 2 now has three groups present where it wants four.
    ctx.TestColumn = ColumnOf("1111111111112");
    EXPECT_FALSE(TestFuturoGroups(ctx));

    // ranks 1, 1, 1, 1: sums 3 and 4, products 1 and 1, every rank odd, no difference
    TCompiledMethod& m = CompiledFuturo();
    ctx.TestColumn = ColumnOf("1111111111111");
    m.Sums = {};
    m.Sums.Count = 1;
    m.Sums.TrioMin[0] = 3;
    m.Sums.TrioMax[0] = 3;
    m.Sums.TotalMin[0] = 4;
    m.Sums.TotalMax[0] = 4;
    m.Products = {};
    m.Products.Count = 1;
    m.Products.TrioMin[0] = m.Products.TrioMax[0] = m.Products.TotalMin[0] = m.Products.TotalMax[0] = 1;
    m.Advanced = {};
    m.Advanced.Allowed[15] = 1;
    // The flags switch on sums, products, total probability and advanced limits, in that order.
    // The steps below break one limit at a time and restore it before the next, so each refusal
    // has a single cause.
    SetMethodLimitsInForce(m, true, true, false, true);
    EXPECT_TRUE(TestFuturoGroups(ctx));
    // Box 15 is the pattern of four odd ranks, which is what 1, 1, 1, 1 gives.
    m.Advanced.Allowed[15] = 0;
    EXPECT_FALSE(TestFuturoGroups(ctx));
    m.Advanced.Allowed[15] = 1;
    m.Advanced.MinDifference = 1;
    EXPECT_FALSE(TestFuturoGroups(ctx));
    m.Advanced.MinDifference = 0;
    m.Sums.TotalMin[0] = 5;
    m.Sums.TotalMax[0] = 5;
    EXPECT_FALSE(TestFuturoGroups(ctx));

    // the total probability: rank 1 everywhere is 0.168 x 0.125 x 0.125 x 0.0625 in percent
    SetMethodLimitsInForce(m, false, false, true, false);
    m.Probability = {};
    m.Probability.Count = 1;
    // Same scale as the compiled limits. The column has 0.01640625 percent, which lies between
    // 0.0163 and 0.0165 but above the 0.01635 set further down.
    m.Probability.Min[0] = int32_t(std::llround(std::log(0.0163) * 1e7));
    m.Probability.Max[0] = int32_t(std::llround(std::log(0.0165) * 1e7));
    EXPECT_TRUE(TestFuturoGroups(ctx));
    m.Probability.Max[0] = int32_t(std::llround(std::log(0.01635) * 1e7));
    EXPECT_FALSE(TestFuturoGroups(ctx));
}

TEST(MatchPairTests, ChosenPairsOfARace)
{
    std::vector<uint8_t> bytes(TMatchPairBandsRecord::Size, 0);
    TMatchPairBandsRecord record(bytes);
    record.SetBandCount(1);
    // race 3: X2 chosen; present in exactly one race
    record.SetCell(1, 3, 6, MatchPairCellText(6, true));
    std::span<uint8_t> r = record.BandRecord(1);
    r[0] = 1;
    r[1] = '1';
    ASSERT_TRUE(CompileMatchPairBands(bytes, CompiledMatchPairsTotip()).Accepted);
    ColumnTestContext ctx;
    ctx.CurrentGame = TGame::Totip;
    ctx.PositionCount = 12;
    ctx.TestColumn = ColumnOf("1111X2111111");
    EXPECT_TRUE(TestMatchPairsTotip(ctx));
    ctx.TestColumn = ColumnOf("1111XX111111");
    EXPECT_FALSE(TestMatchPairsTotip(ctx));
    // the part tests see races 1-4 and 5-6 only: with no absence allowed, race 3 absent in a first
    // part fails at once
    r[1] = '6';
    ASSERT_TRUE(CompileMatchPairBands(bytes, CompiledMatchPairsTotip()).Accepted);
    // Refers to ctx and does not copy it: the two checks that follow differ only in the TestColumn
    // set on ctx afterwards.
    PartTestContext first{ctx};
    ctx.TestColumn = ColumnOf("11111111");
    EXPECT_FALSE(TestMatchPairsTotipPart(first));
    // Eight signs are races 1 to 4. Races 1, 2 and 4 have no pair chosen and do not count as
    // absent here, so the X2 in race 3 is enough to pass.
    ctx.TestColumn = ColumnOf("1111X211");
    EXPECT_TRUE(TestMatchPairsTotipPart(first));
}

}  // namespace
