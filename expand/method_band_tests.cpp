// The band and limit tests of the Futuro and Section methods and the Totip match-pair test.
#include "expand/method_band_tests.h"

#include <bit>
#include <cstdlib>

namespace {

// Every match of the group holds the combination's sign: the group's size in agreeing matches.
inline bool Matches(const SignMasks& entry, const SignMasks& column, int size)
{
    // The bitwise AND keeps just the bits where entry and column agree on a sign, so matches
    // outside the group drop out. An entry 1X2 on matches 1 to 3 against a column starting 1XX
    // gives 1 + 1 + 0 = 2, short of size 3, so it does not match.
    return std::popcount(unsigned(entry[0] & column[0])) + std::popcount(unsigned(entry[1] & column[1])) +
               std::popcount(unsigned(entry[2] & column[2])) ==
           size;
}

// Searched from the last chosen entry to the first, as the compiled lists are read.
inline bool Among(const SignMasks* entries, int count, const SignMasks& column, int size)
{
    for (int i = count - 1; i >= 0; --i)
        if (Matches(entries[i], column, size))
            return true;
    return false;
}

// A band's presences and absences over the groups that choose something; false as soon as either
// passes the band's limit. Groups outside 'tested' are skipped (the part tests).
template <class Band, class Entries>
bool CountBand(const Band& band, int groups, unsigned tested, Entries entriesOf, const SignMasks& column,
               int& presences)
{
    int absences = 0;
    presences = 0;
    for (int g = 0; g < groups; ++g) {
        // Bit g of the mask stands for group g: 0xF tests all four groups of a method, 0x3F all
        // six pairs.
        if (!(tested & (1u << g)))
            continue;
        int count = 0;
        int size = 0;
        const SignMasks* entries = entriesOf(band, g, count, size);
        // A group with nothing chosen counts neither as present nor as absent. Without this skip
        // it would fall through to the absence branch and use up MaxAbsence.
        if (count == 0)
            continue;
        if (Among(entries, count, column, size)) {
            // The count goes up before the comparison, so a limit of 2 lets two groups through and
            // refuses at the third. When this returns false, presences holds a partial count and
            // must not be used.
            if (++presences > band.MaxPresence)
                return false;
        } else if (++absences > band.MaxAbsence) {
            return false;
        }
    }
    return true;
}

// Groups 0 to 2 are the trios and 3 is the quartet, the same order as in MethodRanks. Just the
// first count entries of the returned array are filled, so the caller must stay within that count.
const SignMasks* MethodEntries(const TCompiledMethodBand& band, int g, int& count, int& size)
{
    if (g < 3) {
        count = band.TrioChosenCount[size_t(g)];
        size = 3;
        return band.TrioEntries[size_t(g)].data();
    }
    count = band.QuartetChosenCount;
    size = 4;
    return band.QuartetEntries.data();
}

const SignMasks* PairEntries(const TCompiledMatchPairBand& band, int g, int& count, int& size)
{
    count = band.PairChosenCount[size_t(g)];
    size = 2;
    return band.PairEntries[size_t(g)].data();
}

inline bool PresenceVerdict(uint8_t v, ColumnTestContext& ctx)
{
    // Values 0 and 1 decide at once and leave the recovery levels alone. A higher value charges a
    // miss to a level, so 5 counts on level 4 and the verdict is whatever that count returns.
    if (v <= 1)
        return v == 1;
    return ctx.Links.CountRecoveryLevelMiss(uint8_t(v - 1));
}

bool TestMethodBands(const TCompiledMethod& method, ColumnTestContext& ctx)
{
    for (int b = 0; b < method.BandCount && b < MethodBandsMax; ++b) {
        const TCompiledMethodBand& band = method.Bands[size_t(b)];
        int presences = 0;
        // CountBand must succeed before PresenceValue is read, because only then is presences the
        // full count. With four groups it runs from 0 to 4, which fits the five entries of the
        // table.
        if (!CountBand(band, 4, 0xF, MethodEntries, ctx.TestColumn, presences))
            return false;
        if (!PresenceVerdict(band.PresenceValue[size_t(presences)], ctx))
            return false;
    }
    return true;
}

bool TestMethod(const TCompiledMethod& method, ColumnTestContext& ctx)
{
    // Bands go first: a column they refuse never reaches the rank search, nor the level counts of
    // the sums. Misses already counted on levels by earlier bands are not taken back here when a
    // later band refuses.
    if (!TestMethodBands(method, ctx))
        return false;
    // With no limit in force the ranks are not needed, which saves up to 3 x 27 + 81 = 162 mask
    // comparisons per column.
    if (!method.SumsInForce && !method.ProductsInForce && !method.ProbabilityInForce && !method.AdvancedInForce)
        return true;
    return TestMethodLimits(method, MethodRanks(method, ctx.TestColumn), ctx);
}

int RankAmong(const SignMasks* masks, int count, const SignMasks& column, int size)
{
    // The masks lie in rank order, so index k holds rank k + 1. Callers subtract 1 again when they
    // index a table by rank.
    for (int k = 0; k < count; ++k)
        if (Matches(masks[k], column, size))
            return k + 1;
    // every combination of a group is ranked, so a whole column always finds one
    return count;
}

}  // namespace

TCompiledMethod& CompiledFuturo()
{
    // There is one object per method for the whole program. ComputeProducts fills its rank masks
    // and logarithms, and the column tests read them through this same reference.
    static TCompiledMethod compiled;
    return compiled;
}

TCompiledMethod& CompiledSection()
{
    static TCompiledMethod compiled;
    return compiled;
}

TCompiledMatchPairs& CompiledMatchPairsTotip()
{
    static TCompiledMatchPairs compiled;
    return compiled;
}

std::array<int, 4> MethodRanks(const TCompiledMethod& method, const SignMasks& column)
{
    return {RankAmong(method.TrioRankMasks[0].data(), TrioRanks, column, 3),
            RankAmong(method.TrioRankMasks[1].data(), TrioRanks, column, 3),
            RankAmong(method.TrioRankMasks[2].data(), TrioRanks, column, 3),
            RankAmong(method.QuartetRankMasks.data(), QuartetRanks, column, 4)};
}

bool TestMethodLimits(const TCompiledMethod& method, const std::array<int, 4>& r, ColumnTestContext& ctx)
{
    if (method.SumsInForce) {
        const TMethodAllowedSums& s = method.Sums;
        const int trio = r[0] + r[1] + r[2];
        const int total = trio + r[3];
        // Rows are tried from the last to the first and the search stops at the first hit. The
        // order matters when rows overlap, because the row found supplies the level. Ranks 5, 10,
        // 3 and 40 give a trio sum of 18 and a total of 58, and one row must admit both.
        int k = s.Count;
        for (; k >= 1; --k) {
            const size_t i = size_t(k - 1);
            if (s.TrioMin[i] <= trio && trio <= s.TrioMax[i] && s.TotalMin[i] <= total && total <= s.TotalMax[i])
                break;
        }
        // No row admitted the sums. An empty table ends here too, so sums in force with no rows
        // refuse every column.
        if (k == 0)
            return false;
        // Level 0 accepts the row outright; any other level has a miss counted on it, and the
        // column goes on only if that count returns true.
        const uint8_t level = s.Level[size_t(k - 1)];
        if (level != 0 && !ctx.Links.CountRecoveryLevelMiss(level))
            return false;
    }
    return OtherMethodLimitsHold(method, r);
}

bool OtherMethodLimitsHold(const TCompiledMethod& method, const std::array<int, 4>& r)
{
    if (method.ProductsInForce) {
        const TMethodAllowedProducts& p = method.Products;
        // The largest trio product is 27 x 27 x 27 = 19683, which fits 16 bits. Multiplied by a
        // quartet rank of 81 it reaches 1594323, hence the 32-bit total.
        const uint16_t trio = uint16_t(r[0] * r[1] * r[2]);
        const uint32_t total = uint32_t(trio) * uint32_t(r[3]);
        bool held = false;
        for (int k = p.Count; k >= 1 && !held; --k) {
            const size_t i = size_t(k - 1);
            held = uint16_t(p.TrioMin[i]) <= trio && trio <= uint16_t(p.TrioMax[i]) && p.TotalMin[i] <= total &&
                   total <= p.TotalMax[i];
        }
        if (!held)
            return false;
    }
    if (method.ProbabilityInForce) {
        const TMethodTotalProbability& t = method.Probability;
        // The logarithms lie as three blocks of 27 and one of 81, so the blocks start at 0, 27, 54
        // and 81, and rank 1 is the first entry of each. Widening the first term makes the whole
        // sum 64-bit.
        const int64_t value = int64_t(method.CumulativeLogs[size_t(r[0] - 1)]) +
                              method.CumulativeLogs[size_t(TrioRanks + r[1] - 1)] +
                              method.CumulativeLogs[size_t(2 * TrioRanks + r[2] - 1)] +
                              method.CumulativeLogs[size_t(3 * TrioRanks + r[3] - 1)] - CumulativeLogOffset;
        bool held = false;
        for (int k = 0; k < t.Count && !held; ++k)
            held = t.Min[size_t(k)] <= value && value <= t.Max[size_t(k)];
        if (!held)
            return false;
    }
    if (method.AdvancedInForce) {
        const TMethodAdvancedLimits& a = method.Advanced;
        // Ranks 5, 10, 3 and 40 are odd, even, odd, even, which gives 8 + 0 + 2 + 0 = 10.
        const int index = 8 * (r[0] & 1) + 4 * (r[1] & 1) + 2 * (r[2] & 1) + (r[3] & 1);
        bool held = a.Allowed[size_t(index)] != 0;
        // Just neighbouring ranks are compared, r1 with r3 for instance is not. Ranks 5, 10, 3 and
        // 40 differ by 5, 7 and 37, and each difference must lie within the limits.
        for (int d : {std::abs(r[0] - r[1]), std::abs(r[1] - r[2]), std::abs(r[2] - r[3])})
            if (d < a.MinDifference || d > a.MaxDifference)
                held = false;
        if (!held)
            return false;
    }
    return true;
}

bool TestFuturoGroups(ColumnTestContext& ctx)
{
    return TestMethod(CompiledFuturo(), ctx);
}

bool TestSectionGroups(ColumnTestContext& ctx)
{
    return TestMethod(CompiledSection(), ctx);
}

bool TestMatchPairsTotip(ColumnTestContext& ctx)
{
    const TCompiledMatchPairs& pairs = CompiledMatchPairsTotip();
    for (int b = 0; b < pairs.BandCount && b < MethodBandsMax; ++b) {
        const TCompiledMatchPairBand& band = pairs.Bands[size_t(b)];
        int presences = 0;
        if (!CountBand(band, 6, 0x3F, PairEntries, ctx.TestColumn, presences))
            return false;
        if (!PresenceVerdict(band.PresenceValue[size_t(presences)], ctx))
            return false;
    }
    return true;
}

bool TestFuturoGroupsPart(PartTestContext& part)
{
    const TCompiledMethod& method = CompiledFuturo();
    // trio 3 spans both parts
    const unsigned tested = part.SecondPart ? 0x8u : 0x3u;
    // Counts over some of the groups can only grow when the rest are added, so a limit passed here
    // is passed by the whole column as well. The presence count itself is not judged, since it is
    // still incomplete, and no recovery level is touched.
    for (int b = 0; b < method.BandCount && b < MethodBandsMax; ++b) {
        int presences = 0;
        if (!CountBand(method.Bands[size_t(b)], 4, tested, MethodEntries, part.Column.TestColumn, presences))
            return false;
    }
    return true;
}

bool TestMatchPairsTotipPart(PartTestContext& part)
{
    const TCompiledMatchPairs& pairs = CompiledMatchPairsTotip();
    // Bits 0 to 3 are the first four pairs and bits 4 and 5 the last two, so between them the two
    // parts cover every pair once.
    const unsigned tested = part.SecondPart ? 0x30u : 0x0Fu;
    for (int b = 0; b < pairs.BandCount && b < MethodBandsMax; ++b) {
        int presences = 0;
        if (!CountBand(pairs.Bands[size_t(b)], 6, tested, PairEntries, part.Column.TestColumn, presences))
            return false;
    }
    return true;
}

void SetMethodLimitsInForce(TCompiledMethod& method, bool sums, bool products, bool probability, bool advanced)
{
    method.SumsInForce = sums;
    method.ProductsInForce = products;
    method.ProbabilityInForce = probability;
    method.AdvancedInForce = advanced;
}

void RegisterMethodBandTests()
{
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (slot.Number == ConditionFuturoGroups)
            slot.Test = TestFuturoGroups;
        if (slot.Number == ConditionSectionGroups)
            slot.Test = TestSectionGroups;
        if (slot.Number == ConditionMatchPairsTotip)
            slot.Test = TestMatchPairsTotip;
    }
    // Both halves get the same function, which tells them apart by SecondPart. Section has no part
    // test here: its groups follow SectionMatchOrder, so which matches a group holds is not fixed.
    for (PartTestSlot1X2& slot : PartTestTable1X2()) {
        if (slot.Number == ConditionFuturoGroups) {
            slot.First = TestFuturoGroupsPart;
            slot.Second = TestFuturoGroupsPart;
        }
        if (slot.Number == ConditionMatchPairsTotip) {
            slot.First = TestMatchPairsTotipPart;
            slot.Second = TestMatchPairsTotipPart;
        }
    }
}
