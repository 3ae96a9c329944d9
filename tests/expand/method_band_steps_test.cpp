// The lean steps of the Futuro, Section and match-pair tests against the column tests themselves, on
// bands, presences, recovery levels and limits drawn at random (a fixed sequence, so a failure
// repeats): every column a step keeps, and decides, as the column test decides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "expand/method_band_steps.h"
#include "expand/method_band_tests.h"
#include "expand/method_ranking.h"
#include "expand/sign_games_steps.h"

namespace {

// Part entries of every sign of the given number of matches.
std::vector<PartColumnEntry> AllEntries(int matches)
{
    std::vector<PartColumnEntry> entries;
    int count = 1;
    for (int i = 0; i < matches; ++i) count *= 3;
    for (int n = 0; n < count; ++n) {
        PartColumnEntry e{};
        // The digits of n in base 3 are the signs, match 0 in the lowest digit. With two matches,
        // n = 5 is 2 + 1*3: match 0 sets bit 0 of Masks[2], match 1 sets bit 1 of Masks[1].
        for (int i = 0, rest = n; i < matches; ++i, rest /= 3) e.Masks[rest % 3] |= uint8_t(1u << i);
        entries.push_back(e);
    }
    return entries;
}

// Holds one generator and one context for a whole test. A draw added or removed anywhere shifts
// the ones after it, so a failing round has to be repeated with the same draws before it.
struct StepSweep {
    std::mt19937 random{1126};
    std::shared_ptr<LinkLimitTables> limits = std::make_shared<LinkLimitTables>();
    ColumnTestContext ctx;

    StepSweep()
    {
        // levels 1 and 2 absorb one miss each, level 3 none
        for (int level = 1; level <= 2; ++level) limits->RecoveryLevelLimits[size_t(level)].Max = 1;
        ctx.Links.Copies.HighestRecoveryLevel = 3;
        ctx.Links.Copies.Limits = limits;
    }
    // Gives 0..n-1; n must be above zero, since it is the divisor.
    int Below(int n) { return int(random() % unsigned(n)); }
    // Presence values of counts 0..groups: refused, allowed, or charged to level 1..3; at least one
    // count allowed, and the highest and lowest as the prepare leaves them.
    template <class Band>
    void Presences(Band& band, int groups)
    {
        band.PresenceValue.fill(0);
        // This count stays nonzero: the loop below may overwrite it, but only with 1..4. So low
        // and high are always found.
        band.PresenceValue[size_t(Below(groups + 1))] = 1;
        for (int k = 0; k <= groups; ++k)
            if (Below(3) == 0) band.PresenceValue[size_t(k)] = uint8_t(1 + Below(4));
        int low = groups, high = 0;
        for (int k = 0; k <= groups; ++k)
            if (band.PresenceValue[size_t(k)]) {
                low = std::min(low, k);
                high = std::max(high, k);
            }
        band.MaxPresence = uint8_t(high);
        // The lowest count is kept as the number of groups that may miss: with 4 groups and a
        // lowest count of 1, it is 3.
        band.MaxAbsence = uint8_t(groups - low);
    }
    // Every column of the entries, through the step and through the test.
    void Compare(ColumnStepMaker1X2 make, ColumnTest1X2 test, std::span<const PartColumnEntry> first,
                 std::span<const PartColumnEntry> second, int& kept, int& differing)
    {
        const SignConditionSetup setup;
        // The step is made once for all the columns, so callers fill the compiled bands and limits
        // before calling Compare.
        const std::unique_ptr<ColumnStep1X2> step = make(setup, first, second);
        std::vector<uint32_t> in(second.size()), out(second.size());
        for (uint32_t j = 0; j < in.size(); ++j) in[j] = j;
        for (uint32_t i = 0; i < first.size(); ++i) {
            const size_t n = step->Screen(i, in.data(), in.size(), out.data());
            std::vector<bool> screened(second.size(), false);
            // Survivors become flags by index so that the columns dropped by Screen are compared
            // too; a column dropped wrongly would otherwise go unnoticed.
            for (size_t k = 0; k < n; ++k) screened[out[k]] = true;
            for (uint32_t j = 0; j < second.size(); ++j) {
                for (int s = 0; s < 3; ++s)
                    ctx.TestColumn[size_t(s)] = uint16_t(first[i].Masks[s] | second[j].Masks[s] << 8);
                // The step and the test run on the same context, so the counters are cleared
                // before both; a miss charged by one must not count against the other.
                ctx.Links.ResetRecoveryLevelCounters();
                bool lean = screened[j];
                // Exact is asked only about columns that passed Screen, and only if the step needs
                // it; otherwise Screen's answer is final.
                if (lean && step->NeedsExact) lean = step->Exact(i, j, ctx);
                ctx.Links.ResetRecoveryLevelCounters();
                const bool whole = test(ctx);
                // Counts what the column test keeps, not the step. The callers want it above zero,
                // because agreement on refusing everything would prove little.
                kept += whole;
                differing += lean != whole;
            }
        }
    }
};

// Each round compares 60 first parts with all 243 second parts, 14580 columns; even rounds run
// Futuro, odd ones Section.
TEST(MethodBandSteps, DecideEveryColumnAsTheColumnTests)
{
    StepSweep sweep;
    int kept = 0;
    const std::vector<PartColumnEntry> second = AllEntries(5);
    std::vector<PartColumnEntry> first = AllEntries(8);
    // Shuffled before the cut: in the order of AllEntries the first 60 entries, being fewer than
    // 81, would all have the last four of the eight matches on sign 0.
    std::shuffle(first.begin(), first.end(), sweep.random);
    first.resize(60);
    for (int round = 0; round < 10; ++round) {
        const bool section = round % 2 == 1;
        SCOPED_TRACE(testing::Message() << "round " << round << (section ? " Section" : " Futuro"));
        TMatchPercentages p{};
        for (auto& m : p) {
            // The bounds keep the third percentage at 1 or more: with one = 79, draw is 0..20 and
            // the rest 21..1.
            const int one = 10 + sweep.Below(70), draw = sweep.Below(100 - one);
            m = {uint8_t(one), uint8_t(draw), uint8_t(100 - one - draw)};
        }
        TMethodRanking ranking;
        std::array<int32_t, 162> logs{};
        RankMethodGroups(p, ranking, logs);
        if (section) {
            std::array<uint8_t, 13> order = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
            std::shuffle(order.begin(), order.end(), sweep.random);
            SectionMatchOrder() = order;
        }
        TCompiledMethod& m = section ? CompiledSection() : CompiledFuturo();
        // The reference is to the shared object, and the chosen counts below only grow, so the
        // previous use has to be cleared first.
        m = TCompiledMethod{};
        FillRankMasks(ranking, MethodMatches(section), m);
        std::copy(logs.begin(), logs.end(), m.CumulativeLogs.begin());
        m.BandCount = 1 + sweep.Below(4);
        for (int b = 0; b < m.BandCount; ++b) {
            TCompiledMethodBand& band = m.Bands[size_t(b)];
            for (int g = 0; g < 4; ++g) {
                const int ranks = g < 3 ? TrioRanks : QuartetRanks;
                if (sweep.Below(4) == 0) continue;
                const int wanted = 1 + sweep.Below(ranks / 2);
                for (int k = 0; k < ranks; ++k) {
                    // Each rank is taken with chance wanted/ranks, so wanted is the average number
                    // marked, not the exact one. A group can end up empty here as well as by the
                    // skip above.
                    if (sweep.Below(ranks) >= wanted) continue;
                    if (g < 3)
                        band.TrioEntries[size_t(g)][band.TrioChosenCount[size_t(g)]++] = m.TrioRankMasks[size_t(g)][size_t(k)];
                    else
                        band.QuartetEntries[band.QuartetChosenCount++] = m.QuartetRankMasks[size_t(k)];
                }
            }
            sweep.Presences(band, 4);
        }
        // the limits in force by turns, the allowed sums with a level on one of their rows
        m.SumsInForce = round % 4 < 2;
        // The first row spans every possible sum: three trio ranks of 1..27 give 3..81, and a
        // quartet rank of 1..81 makes the total 4..162. Only the second row is narrow.
        m.Sums.Count = 2;
        m.Sums.TrioMin = {3, 10};
        m.Sums.TrioMax = {81, 40};
        m.Sums.TotalMin = {4, 20};
        m.Sums.TotalMax = {162, 90};
        m.Sums.Level = round % 2 ? std::array<uint8_t, 5>{0, 2} : std::array<uint8_t, 5>{1, 3};
        // The limits are filled in every round and the flags choose among them. Round 2 has none
        // in force and tests the bands alone; round 9 has all four.
        m.ProductsInForce = round % 3 == 0;
        m.Products.Count = 1;
        m.Products.TrioMin[0] = 1;
        m.Products.TrioMax[0] = 3000;
        m.Products.TotalMin[0] = 1;
        m.Products.TotalMax[0] = 150000;
        m.ProbabilityInForce = round % 4 == 1;
        m.Probability.Count = 1;
        m.Probability.Min[0] = -2000000000;
        m.Probability.Max[0] = 30000000;  // about 20 %
        m.AdvancedInForce = round >= 4;
        m.Advanced.MinDifference = 1;
        m.Advanced.MaxDifference = 40;
        for (size_t i = 0; i < 16; ++i) m.Advanced.Allowed[i] = i % 3 != 0;
        // the last two rounds: bands that let every column through, so that the narrow sums decide
        // with their level, which admits no miss
        if (round >= 8) {
            m.BandCount = 1;
            // Counts 0..4 are all allowed, whatever groups were marked above. The two maxima must
            // agree with this table, as Presences would leave them.
            m.Bands[0].PresenceValue = {1, 1, 1, 1, 1};
            m.Bands[0].MaxPresence = 4;
            m.Bands[0].MaxAbsence = 4;
            m.SumsInForce = true;
            m.Sums.Level = {0, 3};
        }
        int differing = 0;
        if (section)
            sweep.Compare(MakeSectionStep1X2, TestSectionGroups, first, second, kept, differing);
        else
            sweep.Compare(MakeFuturoStep1X2, TestFuturoGroups, first, second, kept, differing);
        // Not an ASSERT, so later rounds still run and the trace names each one that differs.
        EXPECT_EQ(differing, 0);
    }
    // some rounds keep columns, and some of those on a level
    EXPECT_GT(kept, 0);
    // The compiled methods are shared by the whole program, so they are emptied for the tests that
    // follow.
    CompiledFuturo() = TCompiledMethod{};
    CompiledSection() = TCompiledMethod{};
}

// Eight and four matches make the twelve of Totip; 1500 first parts by 81 second parts give 121500
// columns a round.
TEST(MethodBandSteps, DecideEveryTotipColumnAsTheMatchPairTest)
{
    StepSweep sweep;
    int kept = 0;
    std::vector<PartColumnEntry> first = AllEntries(8);
    std::shuffle(first.begin(), first.end(), sweep.random);
    first.resize(1500);
    const std::vector<PartColumnEntry> second = AllEntries(4);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        TCompiledMatchPairs& pairs = CompiledMatchPairsTotip();
        pairs = TCompiledMatchPairs{};
        pairs.BandCount = 1 + sweep.Below(5);
        for (int b = 0; b < pairs.BandCount; ++b) {
            TCompiledMatchPairBand& band = pairs.Bands[size_t(b)];
            for (int q = 0; q < 6; ++q)
                for (int cell = 0; cell < 9; ++cell) {
                    if (sweep.Below(3) != 0) continue;
                    SignMasks entry{};
                    // A cell holds two signs, cell / 3 for the pair's first match and cell % 3 for
                    // its second. Cell 5 of q = 2 sets bit 4 in entry[1] and bit 5 in entry[2].
                    // Cell 0 puts both bits in entry[0], hence the |=.
                    entry[size_t(cell / 3)] |= uint16_t(1u << (2 * q));
                    entry[size_t(cell % 3)] |= uint16_t(1u << (2 * q + 1));
                    band.PairEntries[size_t(q)][band.PairChosenCount[size_t(q)]++] = entry;
                }
            // Six pairs can be present, so the counts run 0..6 here, against 0..4 for the method
            // bands.
            sweep.Presences(band, 6);
        }
        int differing = 0;
        sweep.Compare(MakeMatchPairsStep1X2, TestMatchPairsTotip, first, second, kept, differing);
        EXPECT_EQ(differing, 0);
    }
    EXPECT_GT(kept, 0);
    CompiledMatchPairsTotip() = TCompiledMatchPairs{};
}

}  // namespace
