// The lean steps of the Tris tests and the plan that runs them over a block of tris.
#include "expand/tris_steps.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

using Verdicts = std::vector<uint8_t>;

// A verdict byte of the tests (0 refuses, 1 passes, v >= 2 costs a miss in level v - 1): a level past
// the last is a miss nothing absorbs.
constexpr TrisStepVerdict OfVerdictByte(uint8_t v)
{
    if (v <= 1)
        return TrisStepVerdict(v);
    return v - 1 <= RecoveryLevelCount ? TrisExact : TrisReject;
}

// An interval's level: 0 passes, 1..36 costs a miss, past 36 refuses.
constexpr TrisStepVerdict OfLevel(uint8_t level)
{
    if (level == 0)
        return TrisPass;
    return level <= RecoveryLevelCount ? TrisExact : TrisReject;
}

// Both verdicts together: a refusal refuses, else a miss to count makes the tris the test's own.
constexpr TrisStepVerdict Both(TrisStepVerdict a, TrisStepVerdict b)
{
    return a == TrisReject || b == TrisReject ? TrisReject : std::max(a, b);
}

// The verdict of each value 0..last by the first interval of the list that holds it (none refuses).
Verdicts OfIntervals(const TrisIntervalList& list, unsigned last)
{
    Verdicts v(last + 1, TrisReject);
    for (unsigned value = 0; value <= last; ++value)
        for (int i = 0; i < std::min<int>(list.Count, int(list.Intervals.size())); ++i) {
            const TrisInterval& in = list.Intervals[size_t(i)];
            if (in.Low <= value && value <= in.High) {
                v[value] = OfLevel(in.Level);
                break;
            }
        }
    return v;
}

bool AnyExact(const Verdicts& v)
{
    return std::find(v.begin(), v.end(), uint8_t(TrisExact)) != v.end();
}

// The smaller and larger gap of three different horses and their span, as DistancesOf says them.
struct Gaps {
    unsigned Min, Mean, Max;
};
inline Gaps GapsOf(unsigned f, unsigned s, unsigned t)
{
    const unsigned lo = std::min({f, s, t}), hi = std::max({f, s, t}), mid = f + s + t - lo - hi;
    const unsigned g1 = mid - lo, g2 = hi - mid;
    return {std::min(g1, g2), std::max(g1, g2), hi - lo};
}

constexpr unsigned HighestSum = 30 + 29 + 28;
constexpr unsigned SumRoom = HighestSum + 1;
constexpr unsigned HighestGap = TrisHorses - 1;

// The kinds. Each has a Run made from the compiled conditions, the verdict of a tris from it, and
// whether any tris can get TrisExact.

struct PlacedHorsesKind {
    struct Run {
        uint64_t Placed = 0;
        bool Never = false;  // a horse no tris can carry
    };
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        for (int i = 0; i < std::min<int>(c.PlacedHorseCount, TrisHorses); ++i) {
            const uint8_t h = c.PlacedHorses[size_t(i)];
            if (h < 1 || h > TrisHorses)
                r.Never = true;
            else
                r.Placed |= uint64_t(1) << h;
        }
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        const uint64_t tris = (uint64_t(1) << f) | (uint64_t(1) << s) | (uint64_t(1) << t);
        return !r.Never && (r.Placed & ~tris) == 0 ? TrisPass : TrisReject;
    }
    static bool NeedsExact(const Run&) { return false; }
    static constexpr int Cost = 1;
};

// The even/odd and the rising/falling formulas: a verdict per index of the three horses.
struct EvenOddKind {
    using Run = std::array<uint8_t, 8>;
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = OfVerdictByte(c.EvenOddFormulas[i]);
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r[4 * (f & 1) + 2 * (s & 1) + (t & 1)]);
    }
    static bool NeedsExact(const Run& r) { return std::find(r.begin(), r.end(), TrisExact) != r.end(); }
    static constexpr int Cost = 1;
    static constexpr TrisScreenGroup Group = TrisScreenGroup::Shape;
};

struct RisingFallingKind {
    using Run = std::array<uint8_t, 8>;
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        for (size_t i = 0; i < r.size(); ++i)
            r[i] = OfVerdictByte(c.RisingFallingFormulas[i]);
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r[4 * (f > s) + 2 * (s > t) + (f > t)]);
    }
    static bool NeedsExact(const Run& r) { return std::find(r.begin(), r.end(), TrisExact) != r.end(); }
    static constexpr int Cost = 1;
    static constexpr TrisScreenGroup Group = TrisScreenGroup::Shape;
};

// The horse intervals: each horse carries, two bits per interval, whether it lies inside, so that
// the three horses' numbers add up to the count inside each interval and one lookup judges them all.
struct IntervalsKind {
    struct Run {
        std::array<uint8_t, TrisHorses + 1> Inside{};
        std::array<uint8_t, 256> Verdicts{};
    };
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        const int n = std::min<int>(c.HorseIntervalCount, int(c.HorseIntervals.size()));
        for (int i = 0; i < n; ++i) {
            const TrisHorseInterval& in = c.HorseIntervals[size_t(i)];
            for (int h = 1; h <= TrisHorses; ++h)
                if (in.Low <= h && h <= in.High)
                    r.Inside[size_t(h)] = uint8_t(r.Inside[size_t(h)] | (1 << (2 * i)));
        }
        for (unsigned packed = 0; packed < r.Verdicts.size(); ++packed) {
            TrisStepVerdict v = TrisPass;
            for (int i = 0; i < n; ++i)
                v = Both(v, OfVerdictByte(c.HorseIntervals[size_t(i)].Verdicts[(packed >> (2 * i)) & 3]));
            r.Verdicts[packed] = v;
        }
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r.Verdicts[unsigned(r.Inside[f]) + r.Inside[s] + r.Inside[t]]);
    }
    static bool NeedsExact(const Run& r)
    {
        return std::find(r.Verdicts.begin(), r.Verdicts.end(), TrisExact) != r.Verdicts.end();
    }
    static constexpr int Cost = 1;
};

// The kinds that read the sum of the three horses: a verdict per sum.
struct AllowedSumsKind {
    using Run = Verdicts;
    static Run Take(const CompiledConditionsTris& c) { return OfIntervals(c.AllowedSums, HighestSum); }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r[f + s + t]);
    }
    static bool NeedsExact(const Run& r) { return AnyExact(r); }
    static constexpr int Cost = 1;
    static constexpr TrisScreenGroup Group = TrisScreenGroup::Sum;
};

struct ExcludedSumsKind {
    using Run = Verdicts;
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r(SumRoom, TrisPass);
        for (unsigned sum = 1; sum <= HighestSum; ++sum)
            r[sum] = c.ExcludedSums[sum - 1] == 1 ? TrisReject : TrisPass;
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r[f + s + t]);
    }
    static bool NeedsExact(const Run&) { return false; }
    static constexpr int Cost = 1;
    static constexpr TrisScreenGroup Group = TrisScreenGroup::Sum;
};

struct RemaindersKind {
    using Run = Verdicts;
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r(SumRoom);
        for (unsigned sum = 0; sum <= HighestSum; ++sum)
            r[sum] = Both(Both(OfVerdictByte(c.RemaindersBy3[sum % 3]), OfVerdictByte(c.RemaindersBy4[sum % 4])),
                          OfVerdictByte(c.RemaindersBy10[sum % 10]));
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r[f + s + t]);
    }
    static bool NeedsExact(const Run& r) { return AnyExact(r); }
    static constexpr int Cost = 1;
    static constexpr TrisScreenGroup Group = TrisScreenGroup::Sum;
};

// The product goes up to 24,360: its intervals are searched as the test searches them.
struct AllowedProductsKind {
    struct Run {
        int Count = 0;
        std::array<TrisInterval, 5> Intervals{};
        std::array<uint8_t, 5> Verdicts{};
    };
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        r.Count = std::min<int>(c.AllowedProducts.Count, int(r.Intervals.size()));
        for (int i = 0; i < r.Count; ++i) {
            r.Intervals[size_t(i)] = c.AllowedProducts.Intervals[size_t(i)];
            r.Verdicts[size_t(i)] = OfLevel(r.Intervals[size_t(i)].Level);
        }
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        const unsigned p = f * s * t;
        for (int i = 0; i < r.Count; ++i)
            if (r.Intervals[size_t(i)].Low <= p && p <= r.Intervals[size_t(i)].High)
                return TrisStepVerdict(r.Verdicts[size_t(i)]);
        return TrisReject;
    }
    static bool NeedsExact(const Run& r)
    {
        return std::find(r.Verdicts.begin(), r.Verdicts.begin() + r.Count, TrisExact) != r.Verdicts.begin() + r.Count;
    }
    static constexpr int Cost = 2;
};

// The three distances: a verdict per gap.
template <unsigned Gaps::*Gap, TrisIntervalList CompiledConditionsTris::*List>
struct DistanceKind {
    using Run = Verdicts;
    static Run Take(const CompiledConditionsTris& c) { return OfIntervals(c.*List, HighestGap); }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r[GapsOf(f, s, t).*Gap]);
    }
    static bool NeedsExact(const Run& r) { return AnyExact(r); }
    static constexpr int Cost = 2;
    static constexpr TrisScreenGroup Group = TrisScreenGroup::Gaps;
};
using MinDistanceKind = DistanceKind<&Gaps::Min, &CompiledConditionsTris::MinDistance>;
using MeanDistanceKind = DistanceKind<&Gaps::Mean, &CompiledConditionsTris::MeanDistance>;
using MaxDistanceKind = DistanceKind<&Gaps::Max, &CompiledConditionsTris::MaxDistance>;

// The excluded tris: every set that holds the three horses excludes them, or costs its level.
struct ExcludedKind {
    struct Run {
        // [horse]: the sets that hold it, one bit each; the sets that exclude, that cost a miss
        std::array<uint16_t, TrisHorses + 1> Holding{};
        uint16_t Excluding = 0;
        uint16_t Missing = 0;
    };
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        const int count = std::min<int>(c.ExcludedCount, int(c.ExcludedMasks.size()));
        for (int i = 0; i < count; ++i) {
            for (int h = 1; h <= TrisHorses; ++h)
                if (c.ExcludedMasks[size_t(i)] & TrisHorseBit(h))
                    r.Holding[size_t(h)] = uint16_t(r.Holding[size_t(h)] | 1u << i);
            const uint8_t level = c.ExcludedLevels[size_t(i)];
            if (level == 0 || OfLevel(level) == TrisReject)
                r.Excluding = uint16_t(r.Excluding | 1u << i);
            else
                r.Missing = uint16_t(r.Missing | 1u << i);
        }
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        const unsigned sets = unsigned(r.Holding[f]) & r.Holding[s] & r.Holding[t];
        return sets & r.Excluding ? TrisReject : sets & r.Missing ? TrisExact : TrisPass;
    }
    static bool NeedsExact(const Run& r) { return r.Missing != 0; }
    static constexpr int Cost = 1;
};

// The percentage sum: the three places' percentages added, a verdict per sum.
struct PercentageSumKind {
    struct Run {
        std::array<std::array<uint8_t, TrisHorses + 1>, 3> Percent{};
        Verdicts Sums;
    };
    static Run Take(const CompiledConditionsTris& c)
    {
        Run r;
        for (size_t p = 0; p < 3; ++p)
            for (int h = 1; h <= TrisHorses; ++h)
                r.Percent[p][size_t(h)] = c.TechnicalPercent[p][size_t(h - 1)];
        r.Sums = OfIntervals(c.PercentageSum, 3 * 255);
        return r;
    }
    static TrisStepVerdict Verdict(const Run& r, unsigned f, unsigned s, unsigned t)
    {
        return TrisStepVerdict(r.Sums[unsigned(r.Percent[0][f]) + r.Percent[1][s] + r.Percent[2][t]]);
    }
    static bool NeedsExact(const Run& r) { return AnyExact(r.Sums); }
    static constexpr int Cost = 2;
};

// The loop of every screen: judge(c) says whether candidate c is kept and which tests it marks (with
// Marks only).
template <bool Marks, class Judge>
size_t ScreenCandidates(const TrisBlock& block, const TrisCandidate* in, size_t count, TrisCandidate* out, Judge judge)
{
    uint16_t* exacts = block.Exacts;
    size_t kept = 0;
    for (size_t k = 0; k < count; ++k) {
        const TrisCandidate c = in[k];
        const auto [keep, marks] = judge(c);
        out[kept] = c;
        kept += keep;
        if constexpr (Marks)
            exacts[PlaceOf(c)] = uint16_t(exacts[PlaceOf(c)] | marks);
    }
    return kept;
}

struct Judged {
    bool Keep;
    uint16_t Marks;
};

// The two screens of a step from its Judge(f, c), a Judged, and whether it Marks().
template <class Step>
class JudgedStep : public TrisStep {
public:
    size_t Screen(const TrisBlock& block, const TrisCandidate* in, size_t count, TrisCandidate* out) const override
    {
        const Step& step = static_cast<const Step&>(*this);
        auto judge = [&step, f = unsigned(block.First)](TrisCandidate c) { return step.Judge(f, c); };
        return step.Marks() ? ScreenCandidates<true>(block, in, count, out, judge)
                            : ScreenCandidates<false>(block, in, count, out, judge);
    }
};

template <class Kind>
class TrisKindStep final : public JudgedStep<TrisKindStep<Kind>> {
public:
    TrisKindStep(const CompiledConditionsTris& c, TrisTest test) : run_(Kind::Take(c))
    {
        this->Test = test;
        this->NeedsExact = Kind::NeedsExact(run_);
        this->Cost = Kind::Cost;
        if constexpr (requires { Kind::Group; })
            this->Group = Kind::Group;
    }

    bool Marks() const { return this->ExactBit != 0; }
    Judged Judge(unsigned f, TrisCandidate c) const
    {
        const TrisStepVerdict v = Kind::Verdict(run_, f, SecondOf(c), ThirdOf(c));
        return {v != TrisReject, uint16_t(v == TrisExact ? this->ExactBit : 0)};
    }

    TrisStepVerdict VerdictOf(unsigned first, unsigned second, unsigned third) const override
    {
        return Kind::Verdict(run_, first, second, third);
    }

private:
    typename Kind::Run run_;
};

// A test with no lean form (the filter columns, which count on their Links): called for every tris.
class FunctionStep final : public TrisStep {
public:
    explicit FunctionStep(TrisTest test)
    {
        Test = test;
        Screens = false;
    }
    size_t Screen(const TrisBlock&, const TrisCandidate* in, size_t count, TrisCandidate* out) const override
    {
        std::copy_n(in, count, out);
        return count;
    }
    TrisStepVerdict VerdictOf(unsigned, unsigned, unsigned) const override { return TrisExact; }
};

// The keys of the screen groups: what the group's tests read of a tris.
struct SumKey {
    static constexpr size_t Size = SumRoom;
    static size_t Of(unsigned f, unsigned s, unsigned t) { return f + s + t; }
};
struct ShapeKey {
    static constexpr size_t Size = 64;
    static size_t Of(unsigned f, unsigned s, unsigned t)
    {
        return 8 * (4 * (f & 1) + 2 * (s & 1) + (t & 1)) + 4 * (f > s) + 2 * (s > t) + (f > t);
    }
};
// The lower and the upper gap in their order: the smaller, the larger and the span follow from them.
struct GapsKey {
    static constexpr size_t Size = (HighestGap + 1) * (HighestGap + 1);
    static size_t Of(unsigned f, unsigned s, unsigned t)
    {
        const unsigned lo = std::min({f, s, t}), hi = std::max({f, s, t}), mid = f + s + t - lo - hi;
        return (mid - lo) * (HighestGap + 1) + (hi - mid);
    }
};

// For each key a tris that has it (First 0: none has).
struct TrisOfKey {
    uint8_t First = 0, Second = 0, Third = 0;
};
template <class Key>
const std::array<TrisOfKey, Key::Size>& TrisOfKeys()
{
    static const std::array<TrisOfKey, Key::Size> keys = [] {
        std::array<TrisOfKey, Key::Size> k{};
        for (unsigned f = 1; f <= TrisHorses; ++f)
            for (unsigned s = 1; s <= TrisHorses; ++s)
                for (unsigned t = 1; t <= TrisHorses; ++t)
                    if (f != s && f != t && s != t && k[Key::Of(f, s, t)].First == 0)
                        k[Key::Of(f, s, t)] = {uint8_t(f), uint8_t(s), uint8_t(t)};
        return k;
    }();
    return keys;
}

// The screen of several tests that read the same of a tris: their verdicts together per key, so that
// one lookup screens for all. Their exact verdicts stay with each test's own step.
template <class Key>
class GroupStep final : public JudgedStep<GroupStep<Key>> {
public:
    explicit GroupStep(const std::vector<const TrisStep*>& members)
    {
        this->NeedsExact = false;
        const std::array<TrisOfKey, Key::Size>& tris = TrisOfKeys<Key>();
        for (size_t key = 0; key < Key::Size; ++key) {
            TrisStepVerdict v = TrisPass;
            if (tris[key].First != 0)
                for (const TrisStep* m : members) {
                    const TrisStepVerdict mv = m->VerdictOf(tris[key].First, tris[key].Second, tris[key].Third);
                    v = Both(v, mv);
                    if (mv == TrisExact)
                        exactBits_[key] = uint16_t(exactBits_[key] | m->ExactBit);
                }
            table_[key] = v;
            anyExact_ = anyExact_ || exactBits_[key] != 0;
        }
        for (const TrisStep* m : members)
            this->Cost = std::max(this->Cost, m->Cost);
    }

    bool Marks() const { return anyExact_; }
    Judged Judge(unsigned f, TrisCandidate c) const
    {
        const size_t key = Key::Of(f, SecondOf(c), ThirdOf(c));
        return {table_[key] != TrisReject, exactBits_[key]};
    }

    TrisStepVerdict VerdictOf(unsigned f, unsigned s, unsigned t) const override
    {
        return TrisStepVerdict(table_[Key::Of(f, s, t)]);
    }

private:

    std::array<uint8_t, Key::Size> table_{};
    // The members whose own counting decides the tris of a key.
    std::array<uint16_t, Key::Size> exactBits_{};
    bool anyExact_ = false;
};

template <class Key>
std::unique_ptr<TrisStep> MakeGroupStep(const std::vector<const TrisStep*>& members)
{
    return std::make_unique<GroupStep<Key>>(members);
}

// A test that holds for every tris (a list of filter columns left empty): no step at all.
class PassStep final : public TrisStep {
public:
    explicit PassStep(TrisTest test)
    {
        Test = test;
        Screens = false;
        NeedsExact = false;
    }
    size_t Screen(const TrisBlock&, const TrisCandidate* in, size_t count, TrisCandidate* out) const override
    {
        std::copy_n(in, count, out);
        return count;
    }
    TrisStepVerdict VerdictOf(unsigned, unsigned, unsigned) const override { return TrisPass; }
};

// The filter columns judged with their Links, when nothing of theirs can cost a recovery miss and
// no crossed Link takes a failed one: each record's presences and held or missed count into a Link
// of a few counted here, as CountWeightedRecord counts them, and the Links in use are checked at the
// end as CheckLinks checks them. No other Tris test counts on a Link, so the tris's verdict on its
// Links is settled here, and the plan checks only the recovery levels after the tests.
class FilterColumnsStep final : public JudgedStep<FilterColumnsStep> {
public:
    static constexpr size_t SlotCount = 8;

    // Null when the records need the test's own counting.
    static std::unique_ptr<FilterColumnsStep> Make(const CompiledConditionsTris& c, const LinkWorkingCopies& links,
                                                   TrisTest test)
    {
        if (!links.LinksInUse() || links.CrossLinksInUse() || links.SinglePointLimitsOn || !links.Limits)
            return nullptr;
        auto step = std::unique_ptr<FilterColumnsStep>(new FilterColumnsStep);
        step->Test = test;
        step->NeedsExact = false;
        step->SettlesLinks = true;
        step->Cost = 4;
        const LinkLimitTables& limits = *links.Limits;
        auto slotOf = [&](uint8_t link) -> int {
            for (size_t k = 0; k < step->slots_.size(); ++k)
                if (step->slots_[k].Link == link)
                    return int(k);
            if (step->slots_.size() == SlotCount)
                return -1;
            step->slots_.push_back({link, limits.LinkLimits[link], false});
            return int(step->slots_.size() - 1);
        };
        for (uint8_t link : limits.LinksInUse) {
            const int slot = slotOf(link);
            if (slot < 0)
                return nullptr;
            step->slots_[size_t(slot)].Checked = true;
        }
        for (const FilterColumnRecordTris& r : c.FilterColumns) {
            if (r.RunsInUse || r.Link >= links.LinkUpperBound)
                return nullptr;
            Record record;
            for (size_t p = 0; p < 3; ++p)
                for (int h = 1; h <= TrisHorses; ++h) {
                    if (r.Places[p][size_t(h - 1)] > 1)
                        return nullptr;
                    record.Places[p][size_t(h)] = r.Places[p][size_t(h - 1)];
                }
            for (size_t presences = 0; presences <= 3; ++presences) {
                const TrisStepVerdict v = OfVerdictByte(r.PresenceVerdicts[presences]);
                if (v == TrisExact)
                    return nullptr;
                record.Held[presences] = v == TrisPass;
            }
            const int slot = slotOf(r.Link);
            if (slot < 0)
                return nullptr;
            record.Slot = uint8_t(slot);
            record.Value = r.Value;
            step->records_.push_back(record);
        }
        // few records: the presences of each in two bits of a number that the three horses' numbers
        // add up to, and the verdict of every such number worked out once
        if (step->records_.size() <= TabledRecords) {
            for (size_t r = 0; r < step->records_.size(); ++r)
                for (size_t p = 0; p < 3; ++p)
                    for (int h = 1; h <= TrisHorses; ++h)
                        step->packed_[p][size_t(h)] =
                            uint16_t(step->packed_[p][size_t(h)] | step->records_[r].Places[p][size_t(h)] << (2 * r));
            step->table_.resize(size_t(1) << (2 * step->records_.size()));
            for (size_t packed = 0; packed < step->table_.size(); ++packed)
                step->table_[packed] = step->VerdictOfPresences([packed](size_t r) { return (packed >> (2 * r)) & 3; });
        }
        return step;
    }

    bool Marks() const { return false; }
    Judged Judge(unsigned f, TrisCandidate c) const
    {
        return {VerdictOf(f, SecondOf(c), ThirdOf(c)) != TrisReject, 0};
    }

    TrisStepVerdict VerdictOf(unsigned f, unsigned s, unsigned t) const override
    {
        if (!table_.empty())
            return TrisStepVerdict(table_[packed_[0][f] + packed_[1][s] + packed_[2][t]]);
        return VerdictOfPresences([&](size_t r) {
            const Record& record = records_[r];
            return unsigned(record.Places[0][f]) + record.Places[1][s] + record.Places[2][t];
        });
    }

    // The verdict of the records' presences (presenceOf(r) of record r), counted into their Links.
    template <class PresenceOf>
    TrisStepVerdict VerdictOfPresences(PresenceOf presenceOf) const
    {
        // No count passes its limit, at most 65535, before the tris is rejected: none reaches the
        // largest value CountWeightedRecord stops at.
        struct Counts {
            uint32_t Held, Missed;
            uint16_t Points;
        };
        std::array<Counts, SlotCount> counts;
        const size_t slots = slots_.size();
        for (size_t k = 0; k < slots; ++k)
            counts[k] = {0, 0, 0};
        for (size_t n = 0; n < records_.size(); ++n) {
            const Record& r = records_[n];
            const unsigned p = presenceOf(n);
            const Slot& slot = slots_[r.Slot];
            Counts& c = counts[r.Slot];
            c.Points = uint16_t(c.Points + p);
            if (r.Held[p]) {
                c.Held += r.Value;
                if (c.Held > slot.Limits.MaxFilters)
                    return TrisReject;
            } else {
                c.Missed += r.Value;
                if (c.Missed > slot.Limits.AllowedMisses)
                    return TrisReject;
            }
        }
        for (size_t k = 0; k < slots; ++k) {
            const Slot& slot = slots_[k];
            const Counts& c = counts[k];
            if (slot.Checked && (c.Held < slot.Limits.MinFilters || c.Held > slot.Limits.MaxFilters ||
                                 c.Points < slot.Limits.MinPointSum || c.Points > slot.Limits.MaxPointSum))
                return TrisReject;
        }
        return TrisPass;
    }

private:
    FilterColumnsStep() = default;

    struct Record {
        std::array<std::array<uint8_t, TrisHorses + 1>, 3> Places{};
        std::array<bool, 4> Held{};
        uint8_t Slot = 0;
        uint8_t Value = 0;
    };
    struct Slot {
        uint8_t Link;
        TLinkLimitRecord Limits;
        bool Checked;  // a Link in use, which CheckLinks checks
    };
    std::vector<Record> records_;
    std::vector<Slot> slots_;
    static constexpr size_t TabledRecords = 5;
    std::array<std::array<uint16_t, TrisHorses + 1>, 3> packed_{};
    std::vector<uint8_t> table_;
};

template <class Kind>
std::unique_ptr<TrisStep> MakeKindStep(const CompiledConditionsTris& c, const LinkWorkingCopies&, TrisTest test)
{
    return std::make_unique<TrisKindStep<Kind>>(c, test);
}

std::unique_ptr<TrisStep> MakeFilterColumnsStep(const CompiledConditionsTris& c, const LinkWorkingCopies& links,
                                                TrisTest test)
{
    if (c.FilterColumns.empty())
        return std::make_unique<PassStep>(test);
    if (std::unique_ptr<FilterColumnsStep> step = FilterColumnsStep::Make(c, links, test))
        return step;
    return std::make_unique<FunctionStep>(test);
}

struct TrisStepKind {
    TrisTest Test;
    std::unique_ptr<TrisStep> (*Make)(const CompiledConditionsTris&, const LinkWorkingCopies&, TrisTest);
};

// Each test of TrisTestOfNumber with its lean form.
const TrisStepKind StepKinds[] = {
    {TestPlacedHorsesTris, MakeKindStep<PlacedHorsesKind>},
    {TestEvenOddTris, MakeKindStep<EvenOddKind>},
    {TestRisingFallingTris, MakeKindStep<RisingFallingKind>},
    {TestIntervalsTris, MakeKindStep<IntervalsKind>},
    {TestAllowedSumsTris, MakeKindStep<AllowedSumsKind>},
    {TestExcludedSumsTris, MakeKindStep<ExcludedSumsKind>},
    {TestAllowedProductsTris, MakeKindStep<AllowedProductsKind>},
    {TestRemaindersTris, MakeKindStep<RemaindersKind>},
    {TestMinDistanceTris, MakeKindStep<MinDistanceKind>},
    {TestMeanDistanceTris, MakeKindStep<MeanDistanceKind>},
    {TestMaxDistanceTris, MakeKindStep<MaxDistanceKind>},
    {TestExcludedTris, MakeKindStep<ExcludedKind>},
    {TestFilterColumnsTris, MakeFilterColumnsStep},
    {TestPercentageSumTris, MakeKindStep<PercentageSumKind>},
};

}  // namespace

uint32_t PlaceBlock(const TrisBlock& block, const TrisCandidate* pairs, size_t count, TrisCandidate* out)
{
    uint32_t place = 0;
    if (!block.Holding) {
        for (size_t k = 0; k < count; ++k) {
            out[place] = pairs[k] | place << 16;
            place += SecondOf(pairs[k]) != block.First && ThirdOf(pairs[k]) != block.First;
        }
        return place;
    }
    // the runs between the pairs that hold the first horse, each in one loop the compiler unrolls
    size_t from = 0;
    for (size_t h = 0; h <= block.HoldingCount; ++h) {
        const size_t to = h < block.HoldingCount ? block.Holding[h] : count;
        for (size_t k = from; k < to; ++k)
            out[place + (k - from)] = pairs[k] | uint32_t(place + (k - from)) << 16;
        place += uint32_t(to - from);
        from = to + 1;
    }
    return place;
}

std::unique_ptr<TrisStep> MakeTrisStep(const CompiledConditionsTris& conditions, const LinkWorkingCopies& links,
                                       TrisTest test)
{
    for (const TrisStepKind& kind : StepKinds)
        if (kind.Test == test)
            return kind.Make(conditions, links, test);
    return nullptr;
}

TrisStepPlan::TrisStepPlan(const CompiledConditionsTris& conditions, std::span<const TrisTest> tests,
                           const LinkWorkingCopies& links)
    : conditions_(conditions)
{
    for (TrisTest test : tests) {
        std::unique_ptr<TrisStep> step = MakeTrisStep(conditions, links, test);
        linksSettled_ = linksSettled_ || (step && step->SettlesLinks);
        steps_.push_back(step ? std::move(step) : std::make_unique<FunctionStep>(test));
    }
    // the tests that count, each with its bit in the marks of the tris they must decide
    for (const auto& step : steps_)
        if (step->NeedsExact) {
            step->ExactBit = uint16_t(1u << exacts_.size());
            exacts_.push_back(step.get());
        }
    // the tests of a group screened together, by one lookup
    constexpr std::pair<TrisScreenGroup, std::unique_ptr<TrisStep> (*)(const std::vector<const TrisStep*>&)>
        groups[] = {{TrisScreenGroup::Sum, MakeGroupStep<SumKey>},
                    {TrisScreenGroup::Shape, MakeGroupStep<ShapeKey>},
                    {TrisScreenGroup::Gaps, MakeGroupStep<GapsKey>}};
    std::vector<std::unique_ptr<TrisStep>> groupSteps;
    for (const auto& [group, make] : groups) {
        std::vector<const TrisStep*> members;
        for (const auto& step : steps_)
            if (step->Group == group && step->Screens)
                members.push_back(step.get());
        if (members.size() < 2)
            continue;
        groupSteps.push_back(make(members));
        for (const auto& step : steps_)
            if (step->Group == group)
                step->Screens = false;
    }
    for (const auto& step : steps_) {
        if (step->Screens)
            screens_.push_back(step.get());
        else if (step->Group == TrisScreenGroup::None)
            alwaysExact_ = uint16_t(alwaysExact_ | step->ExactBit);
    }
    for (auto& step : groupSteps) {
        screens_.push_back(step.get());
        steps_.push_back(std::move(step));
    }
    std::stable_sort(screens_.begin(), screens_.end(),
                     [](const TrisStep* a, const TrisStep* b) { return a->Cost < b->Cost; });
    checks_ = links.LinksInUse() || links.RecoveryLevelsInUse();
    if (checks_) {
        TrisTestContext nothing;
        nothing.Links.Copies = links;
        nothing.Links.ResetColumnCounters();
        checksOfNothing_ = FinalChecks(nothing);
    }
}

bool TrisStepPlan::ExactOne(unsigned first, unsigned second, unsigned third, unsigned exacts,
                            TrisTestContext& ctx) const
{
    if (exacts == 0)
        return checksOfNothing_;
    ctx.First = uint8_t(first);
    ctx.Second = uint8_t(second);
    ctx.Third = uint8_t(third);
    ctx.Links.ResetColumnCounters();
    // in the tests' order, as the loop of functions counts them
    for (; exacts != 0; exacts &= exacts - 1)
        if (!exacts_[size_t(std::countr_zero(exacts))]->Test(conditions_, ctx))
            return false;
    return FinalChecks(ctx);
}

void TrisStepPlan::OrderScreens(const TrisBlock& block, const TrisCandidate* pairs, size_t pairCount)
{
    if (screens_.size() < 2 || pairCount == 0)
        return;
    std::vector<TrisCandidate> all(pairCount);
    const size_t count = PlaceBlock(block, pairs, pairCount, all.data());
    // every third tris of the block is sample enough
    std::vector<TrisCandidate> sample, kept;
    for (size_t k = 0; k < count; k += 3)
        sample.push_back(all[k]);
    kept.resize(sample.size());
    // each next the screen that rejects most of what the ones before it kept, for its cost
    std::vector<const TrisStep*> left = screens_, order;
    while (!left.empty()) {
        size_t best = 0;
        double bestRank = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            const size_t passed = left[i]->Screen(block, sample.data(), sample.size(), kept.data());
            const double rank = left[i]->Cost * double(sample.size() + 1) / double(sample.size() - passed + 1);
            if (i == 0 || rank < bestRank) {
                best = i;
                bestRank = rank;
            }
        }
        sample.resize(left[best]->Screen(block, sample.data(), sample.size(), sample.data()));
        order.push_back(left[best]);
        left.erase(left.begin() + std::ptrdiff_t(best));
    }
    screens_ = order;
}

bool TrisStepPlan::FinalChecks(TrisTestContext& ctx) const
{
    if (!linksSettled_)
        return ctx.Links.ColumnChecksHold();
    return !ctx.Links.Copies.RecoveryLevelsInUse() || ctx.Links.CheckRecoveryLevels();
}

size_t TrisStepPlan::Accept(const TrisBlock& block, const TrisCandidate* pairs, size_t count, TrisCandidate* out,
                            uint32_t& tried, TrisTestContext& ctx) const
{
    size_t left = tried = PlaceBlock(block, pairs, count, out);
    if (!exacts_.empty())
        std::fill_n(block.Exacts, left, uint16_t(0));
    for (const TrisStep* step : screens_)
        left = step->Screen(block, out, left, out);
    if (exacts_.empty())
        return checks_ && !checksOfNothing_ ? 0 : left;
    size_t kept = 0;
    for (size_t k = 0; k < left; ++k) {
        const TrisCandidate c = out[k];
        out[kept] = c;
        kept += ExactOne(block.First, SecondOf(c), ThirdOf(c), block.Exacts[PlaceOf(c)] | alwaysExact_, ctx);
    }
    return kept;
}
