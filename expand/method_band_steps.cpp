// The lean steps of the Futuro, Section and Totip match-pair tests.
#include "expand/method_band_steps.h"

#include <bit>
#include <cstdlib>
#include <vector>

#include "expand/method_band_tests.h"
#include "expand/sign_games_steps.h"

namespace {

constexpr int GroupsMax = 6;
constexpr int CodesMax = QuartetRanks;

// Which group each match belongs to and its weight in the group's code: the signs counted 0 ("1"), 1
// ("X"), 2 ("2"), the group's lowest match the units. Any numbering does, as long as the bands, the
// ranks and the part entries all use this one.
struct TGroupCodes {
    int Groups = 0;
    std::array<int8_t, 16> GroupOf{};
    std::array<uint8_t, 16> Weight{};
};

// The groups from one whole combination of each (its three masks together hold the group's matches).
TGroupCodes GroupsOf(std::span<const SignMasks> wholeCombinations)
{
    TGroupCodes groups;
    groups.Groups = int(wholeCombinations.size());
    groups.GroupOf.fill(-1);
    for (size_t g = 0; g < wholeCombinations.size(); ++g) {
        const SignMasks& m = wholeCombinations[g];
        const unsigned bits = unsigned(m[0] | m[1] | m[2]);
        uint8_t weight = 1;
        for (int i = 0; i < 16; ++i)
            if (bits >> i & 1) {
                groups.GroupOf[size_t(i)] = int8_t(g);
                groups.Weight[size_t(i)] = weight;
                weight = uint8_t(weight * 3);
            }
    }
    return groups;
}

// The code of a combination's masks in group g; none when the masks do not hold every match of it.
int CodeOf(const TGroupCodes& groups, int g, const SignMasks& m)
{
    int code = 0;
    for (int i = 0; i < 16; ++i) {
        if (groups.GroupOf[size_t(i)] != g)
            continue;
        const int sign = (m[0] >> i & 1) ? 0 : (m[1] >> i & 1) ? 1 : (m[2] >> i & 1) ? 2 : -1;
        if (sign < 0)
            return -1;
        code += groups.Weight[size_t(i)] * sign;
    }
    return code;
}

// A part entry's share of every group's code, a byte per group: the two parts' shares of a column
// add up to its codes without a carry (no code passes 80).
using GroupCodesPartial = uint64_t;

GroupCodesPartial PartialCodes(const TGroupCodes& groups, const PartColumnEntry& e, bool secondPart)
{
    GroupCodesPartial p = 0;
    for (int b = 0; b < 8; ++b) {
        const int match = secondPart ? 8 + b : b;
        const int g = groups.GroupOf[size_t(match)];
        if (g < 0)
            continue;
        const int sign = (e.Masks[0] >> b & 1) ? 0 : (e.Masks[1] >> b & 1) ? 1 : (e.Masks[2] >> b & 1) ? 2 : 0;
        p += GroupCodesPartial(groups.Weight[size_t(match)] * sign) << (8 * g);
    }
    return p;
}

inline int CodeAt(GroupCodesPartial codes, int g)
{
    return int(codes >> (8 * g) & 0xFF);
}

// The bands as bits: per group and code the bands that chose it, per presence count the bands where
// it passes and those where it is charged to a recovery level.
struct TBandBits {
    std::array<std::array<uint32_t, CodesMax>, GroupsMax> Chosen{};
    uint32_t All = 0;
    std::array<uint32_t, GroupsMax + 1> Pass{}, Counted{};
};

void AddPresences(TBandBits& bits, int band, std::span<const uint8_t> presenceValue)
{
    bits.All |= 1u << band;
    for (size_t k = 0; k < presenceValue.size(); ++k) {
        if (presenceValue[k] == 1)
            bits.Pass[k] |= 1u << band;
        else if (presenceValue[k] > 1)
            bits.Counted[k] |= 1u << band;
    }
}

void AddChosen(TBandBits& bits, const TGroupCodes& groups, int band, int g, const SignMasks* entries, int count)
{
    for (int i = 0; i < count; ++i)
        if (const int code = CodeOf(groups, g, entries[i]); code >= 0)
            bits.Chosen[size_t(g)][size_t(code)] |= 1u << band;
}

// Every band's presences counted at once in three bit planes; a presence count that a band does not
// allow rejects (so do more presences or absences than it allows: their counts are never allowed).
StepVerdict1X2 BandsVerdict(const TBandBits& bits, int groups, GroupCodesPartial codes)
{
    uint32_t p0 = 0, p1 = 0, p2 = 0;
    for (int g = 0; g < groups; ++g) {
        const uint32_t m = bits.Chosen[size_t(g)][size_t(CodeAt(codes, g))];
        const uint32_t c0 = p0 & m;
        p0 ^= m;
        const uint32_t c1 = p1 & c0;
        p1 ^= c0;
        p2 |= c1;
    }
    uint32_t pass = 0, counted = 0;
    for (int k = 0; k <= groups; ++k) {
        const uint32_t eq = ((k & 1) ? p0 : ~p0) & ((k & 2) ? p1 : ~p1) & ((k & 4) ? p2 : ~p2);
        pass |= eq & bits.Pass[size_t(k)];
        counted |= eq & bits.Counted[size_t(k)];
    }
    if (((pass | counted) & bits.All) != bits.All)
        return VerdictReject;
    return counted ? VerdictExact : VerdictPass;
}

inline StepVerdict1X2 Worse(StepVerdict1X2 a, StepVerdict1X2 b)
{
    if (a == VerdictReject || b == VerdictReject)
        return VerdictReject;
    return a == VerdictExact || b == VerdictExact ? VerdictExact : VerdictPass;
}

struct TMethodRun {
    TGroupCodes Groups;
    TBandBits Bands;
    std::array<std::array<uint8_t, CodesMax>, 4> RankOf{};
    TCompiledMethod Limits;  // the limit tables and cumulative logarithms (its bands are not read)
    bool AnyLimit = false;
    // By trio sum 0..81 and total 0..162: the verdict of the allowed sums.
    std::vector<uint8_t> Sums;
    bool AnyExact = false;
};

constexpr int SumsTotals = 163;

TMethodRun TakeMethod(const TCompiledMethod& m)
{
    TMethodRun run;
    const std::array<SignMasks, 4> whole = {m.TrioRankMasks[0][0], m.TrioRankMasks[1][0], m.TrioRankMasks[2][0],
                                            m.QuartetRankMasks[0]};
    run.Groups = GroupsOf(whole);
    for (int g = 0; g < 4; ++g) {
        const int ranks = g < 3 ? TrioRanks : QuartetRanks;
        const SignMasks* masks = g < 3 ? m.TrioRankMasks[size_t(g)].data() : m.QuartetRankMasks.data();
        // a code no rank holds gets the last rank, as the search through the ranks ends there
        run.RankOf[size_t(g)].fill(uint8_t(ranks));
        for (int k = ranks - 1; k >= 0; --k)
            if (const int code = CodeOf(run.Groups, g, masks[k]); code >= 0)
                run.RankOf[size_t(g)][size_t(code)] = uint8_t(k + 1);
    }
    for (int b = 0; b < m.BandCount && b < MethodBandsMax; ++b) {
        const TCompiledMethodBand& band = m.Bands[size_t(b)];
        for (int g = 0; g < 3; ++g)
            AddChosen(run.Bands, run.Groups, b, g, band.TrioEntries[size_t(g)].data(), band.TrioChosenCount[size_t(g)]);
        AddChosen(run.Bands, run.Groups, b, 3, band.QuartetEntries.data(), band.QuartetChosenCount);
        AddPresences(run.Bands, b, band.PresenceValue);
    }
    run.Limits = m;
    run.AnyLimit = m.SumsInForce || m.ProductsInForce || m.ProbabilityInForce || m.AdvancedInForce;
    run.AnyExact = run.Bands.Counted != decltype(run.Bands.Counted){};
    if (m.SumsInForce) {
        run.Sums.assign(size_t(82 * SumsTotals), VerdictReject);
        const TMethodAllowedSums& s = m.Sums;
        for (int trio = 0; trio <= 81; ++trio)
            for (int total = trio; total < SumsTotals; ++total)
                for (int k = s.Count; k >= 1; --k) {
                    const size_t i = size_t(k - 1);
                    if (s.TrioMin[i] <= trio && trio <= s.TrioMax[i] && s.TotalMin[i] <= total && total <= s.TotalMax[i]) {
                        const bool level = s.Level[i] != 0;
                        run.Sums[size_t(trio * SumsTotals + total)] = level ? VerdictExact : VerdictPass;
                        run.AnyExact = run.AnyExact || level;
                        break;
                    }
                }
    }
    return run;
}

StepVerdict1X2 LimitsVerdict(const TMethodRun& run, GroupCodesPartial codes)
{
    std::array<int, 4> r{};
    for (int g = 0; g < 4; ++g)
        r[size_t(g)] = run.RankOf[size_t(g)][size_t(CodeAt(codes, g))];
    const TCompiledMethod& m = run.Limits;
    StepVerdict1X2 verdict = VerdictPass;
    if (m.SumsInForce) {
        const int trio = r[0] + r[1] + r[2];
        verdict = StepVerdict1X2(run.Sums[size_t(trio * SumsTotals + trio + r[3])]);
        if (verdict == VerdictReject)
            return VerdictReject;
    }
    if (!OtherMethodLimitsHold(m, r))
        return VerdictReject;
    return verdict;
}

template <TCompiledMethod& (*Source)(), ColumnTest1X2 Test>
struct MethodKind {
    using Run = TMethodRun;
    using Partial = GroupCodesPartial;
    static Run Take(const SignConditionSetup&) { return TakeMethod(Source()); }
    static Partial PartialOf(const Run& run, const PartColumnEntry& e, bool secondPart)
    {
        return PartialCodes(run.Groups, e, secondPart);
    }
    static StepVerdict1X2 Verdict(const Run& run, Partial a, Partial b)
    {
        const GroupCodesPartial codes = a + b;
        const StepVerdict1X2 bands = BandsVerdict(run.Bands, 4, codes);
        if (bands == VerdictReject || !run.AnyLimit)
            return bands;
        return Worse(bands, LimitsVerdict(run, codes));
    }
    static bool NeedsExact(const Run& run) { return run.AnyExact; }
    static bool Exact(const Run&, Partial, Partial, ColumnTestContext& ctx) { return Test(ctx); }
};

struct TMatchPairsRun {
    TGroupCodes Groups;
    TBandBits Bands;
    bool AnyExact = false;
};

struct MatchPairsKind {
    using Run = TMatchPairsRun;
    using Partial = GroupCodesPartial;
    static Run Take(const SignConditionSetup&)
    {
        const TCompiledMatchPairs& pairs = CompiledMatchPairsTotip();
        Run run;
        std::array<SignMasks, 6> whole{};
        for (int q = 0; q < 6; ++q)
            whole[size_t(q)][0] = uint16_t(3u << (2 * q));  // both placings of race q + 1
        run.Groups = GroupsOf(whole);
        for (int b = 0; b < pairs.BandCount && b < MethodBandsMax; ++b) {
            const TCompiledMatchPairBand& band = pairs.Bands[size_t(b)];
            for (int q = 0; q < 6; ++q)
                AddChosen(run.Bands, run.Groups, b, q, band.PairEntries[size_t(q)].data(), band.PairChosenCount[size_t(q)]);
            AddPresences(run.Bands, b, band.PresenceValue);
        }
        run.AnyExact = run.Bands.Counted != decltype(run.Bands.Counted){};
        return run;
    }
    static Partial PartialOf(const Run& run, const PartColumnEntry& e, bool secondPart)
    {
        return PartialCodes(run.Groups, e, secondPart);
    }
    static StepVerdict1X2 Verdict(const Run& run, Partial a, Partial b) { return BandsVerdict(run.Bands, 6, a + b); }
    static bool NeedsExact(const Run& run) { return run.AnyExact; }
    static bool Exact(const Run&, Partial, Partial, ColumnTestContext& ctx) { return TestMatchPairsTotip(ctx); }
};

}  // namespace

std::unique_ptr<ColumnStep1X2> MakeFuturoStep1X2(const SignConditionSetup& setup, std::span<const PartColumnEntry> first,
                                                 std::span<const PartColumnEntry> second)
{
    return MakeKindStep1X2<MethodKind<CompiledFuturo, TestFuturoGroups>>(setup, first, second);
}

std::unique_ptr<ColumnStep1X2> MakeSectionStep1X2(const SignConditionSetup& setup, std::span<const PartColumnEntry> first,
                                                  std::span<const PartColumnEntry> second)
{
    return MakeKindStep1X2<MethodKind<CompiledSection, TestSectionGroups>>(setup, first, second);
}

std::unique_ptr<ColumnStep1X2> MakeMatchPairsStep1X2(const SignConditionSetup& setup,
                                                     std::span<const PartColumnEntry> first,
                                                     std::span<const PartColumnEntry> second)
{
    return MakeKindStep1X2<MatchPairsKind>(setup, first, second);
}
