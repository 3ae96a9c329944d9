// The filter-column, points-column and weight-column tests of the sign games, their part tests,
// and the index of the second parts that the records reject outright for a first part.
#include "expand/filter_list_tests_1x2.h"

#include <bit>
#include <memory>
#include <mutex>

#include "core/sign_mask_lookups.h"
#include "expand/sequence_filter_test_1x2.h"

namespace {

// Decides whether a column passes the filter, points and weight lists. Each test works out a
// record's value on the column, turns it into held or missed, and books the record's weight on its
// Link through CountFilterRecord1X2, which ends the test once a limit is passed and no crossed
// Link takes the excess. Before the filter and points loops, RejectedOutright looks for a record
// whose miss alone is fatal, using an index shared by the threads and a cache kept by each. The
// part tests book only misses that are already certain from half a column.
// RegisterFilterListTests1X2 puts the tests into the condition tables.
unsigned Count(unsigned m)
{
    return unsigned(std::popcount(m));
}

// The bits of h that lie on P, packed: the matches of P in order become bits 0, 1, 2 ...
unsigned Pack(unsigned h, unsigned p)
{
    // p & (~p + 1) is the lowest bit left in p, and p & (p - 1) removes it. With p on bits 1, 2, 4
    // and h on bits 1, 4 the result is binary 101: the match missed between the two hits still
    // parts them, while the gap at bit 3 has vanished.
    unsigned out = 0, bit = 1;
    for (; p != 0; p &= p - 1, bit <<= 1)
        if (h & p & (~p + 1))
            out |= bit;
    return out;
}

uint8_t LongestRun(unsigned m)
{
    // The mask keeps the index to 13 matches, whatever higher bits m has.
    return SignMaskLookups::LongestRun[m & 0x1FFF];
}

// Pair k (bit k-1, k = 1..6) where both matches are hits of one same sign.
unsigned EqualHitPairs(const std::array<unsigned, 3>& hits, int n, bool parallels)
{
    unsigned pairs = 0;
    // With 13 matches match 7 belongs to no pair: parallels join 1 with 8 up to 6 with 13,
    // symmetries 1 with 13 up to 6 with 8. With 12 matches parallels join 1 with 7 up to 6 with
    // 12.
    const int parallel = n == 13 ? 7 : 6;
    for (int k = 0; k < 6; ++k) {
        const int partner = parallels ? k + parallel : n - 1 - k;
        for (unsigned h : hits)
            if (((h >> k) & 1u) && ((h >> partner) & 1u))
                pairs |= 1u << k;
    }
    return pairs;
}

std::array<unsigned, 3> Hits(const std::array<uint16_t, 3>& mask, const SignMasks& c)
{
    return {unsigned(mask[0] & c[0]), unsigned(mask[1] & c[1]), unsigned(mask[2] & c[2])};
}

// The interruptions along the filter positions, and the most of them met without a continuation.
struct InterruptionWalk {
    uint8_t Count = 0;
    uint8_t Run = 0;
};

// Compares each filter position with the next one in p, passing over matches the filter leaves
// empty. With all signs allowed on three matches, 1 X 1 gives Count 2 and Run 2, while 1 X X gives
// Count 1 and Run 1.
InterruptionWalk WalkInterruptions(const std::array<unsigned, 3>& hits, unsigned p)
{
    InterruptionWalk w;
    int current = 0;
    while (p != 0) {
        const unsigned i = p & (~p + 1);
        p &= p - 1;
        if (p == 0)
            break;
        const unsigned j = p & (~p + 1);
        // A position i without a hit finds no sign here, so it neither counts nor resets the run.
        // A hit at i followed by a miss at j does count as an interruption.
        for (unsigned h : hits) {
            if (!(h & i))
                continue;
            if (h & j) {
                current = 0;
            } else {
                ++current;
                ++w.Count;
                w.Run = uint8_t(std::max<int>(w.Run, current));
            }
            // The first sign that hits i settles the pair; going on could count one pair twice.
            break;
        }
    }
    return w;
}

const TLinkLimitRecord& LimitsOf(const ColumnLinkBookkeeping& links, uint8_t link)
{
    static const TLinkLimitRecord none{};
    // Without limit tables a default record stands in, so callers need no null check.
    return links.Copies.Limits ? links.Copies.Limits->LinkLimits[link] : none;
}

// A miss of this record rejects the column whatever else the column holds: its weight alone is
// past the misses its Link allows, and no crossed Link can take the failure.
bool MissRejects(const ColumnLinkBookkeeping& links, uint8_t link, uint8_t weight)
{
    if (weight <= LimitsOf(links, link).AllowedMisses)
        return false;
    return !links.Copies.CrossLinksInUse() ||
           (links.Copies.Limits && links.Copies.Limits->CrossLinkEntriesOfLink[link].empty());
}

// --- The index of outright rejections -------------------------------------------------------

constexpr int SecondPatterns = 243;  // 3^5 sign patterns of matches 9..13
using PatternSet = std::array<uint64_t, 4>;

// Digit values of the second part's matches in base 3 (1 = 0, X = 1, 2 = 2).
struct PatternDigits {
    std::array<uint8_t, 32> X{};
    std::array<uint8_t, 32> Two{};
};

// Built at compile time. A match's weight is 3 to the power of its bit, so the largest entry is 2
// * 121 = 242, which still fits a byte.
constexpr PatternDigits Digits = [] {
    PatternDigits d{};
    for (unsigned m = 0; m < 32; ++m) {
        unsigned weight = 1, x = 0, two = 0;
        for (int b = 0; b < 5; ++b, weight *= 3)
            if ((m >> b) & 1u) {
                x += weight;
                two += 2 * weight;
            }
        d.X[m] = uint8_t(x);
        d.Two[m] = uint8_t(two);
    }
    return d;
}();

// The inverse of Digits: takes the base 3 digits of j, lowest first, as the signs of matches 9 to
// 13. For j = 5 the digits are 2, 1, 0, 0, 0: sign 2 on match 9, X on match 10 and sign 1 on the
// rest. Digits gives back 3 + 2 = 5.
SignMasks PatternColumn(int j)
{
    SignMasks c{};
    for (int b = 0; b < 5; ++b, j /= 3)
        c[size_t(j % 3)] = uint16_t(c[size_t(j % 3)] | (1u << (b + 8)));
    return c;
}

// For every record of one list that can be split into its two parts (quantity filter columns,
// points columns): the record's value on the first part is worked out per first part, and for
// each value d the second parts can add, the second-part patterns that add d.
struct ScreenRecord {
    uint32_t Record = 0;   // its place in the list
    uint32_t SetsAt = 0;   // Sets[SetsAt + d]
    uint8_t Values = 0;    // d = 0..Values-1
};

// Never altered once built, so threads can read it without a lock. Sets holds the pattern sets of
// all records end to end, and SetsAt finds the first one of a record.
struct ScreenIndex {
    uint32_t Generation = 0;
    bool Points = false;
    std::vector<ScreenRecord> Records;
    std::vector<PatternSet> Sets;
};

// Must be additive: the value on matches 1..8 plus the value on 9..13 has to equal the value on
// the whole column. Both branches count match by match, so they satisfy this.
template <class Record>
uint16_t SplitValue(const Record& r, const SignMasks& c)
{
    if constexpr (std::is_same_v<Record, PointsColumnRecord1X2>)
        return PointsColumnValue1X2(r, c);
    else
        return uint16_t(Count((r.Mask[0] & c[0]) | (r.Mask[1] & c[1]) | (r.Mask[2] & c[2])));
}

// A value past the end of the table counts as not allowed.
uint8_t VerdictOf(const FilterColumnRecord1X2& r, int v)
{
    return v < int(r.PresenceVerdicts.size()) ? r.PresenceVerdicts[size_t(v)] : 0;
}

uint8_t VerdictOf(const PointsColumnRecord1X2& r, int v)
{
    return v < int(r.PointVerdicts.size()) ? r.PointVerdicts[size_t(v)] : 0;
}

// Only quantity among the filter controls can be split; runs, interruptions and pairs may reach
// across the border between the two parts.
template <class Record>
bool Splits(const Record& r)
{
    if constexpr (std::is_same_v<Record, PointsColumnRecord1X2>)
        return true;
    else
        return r.Kind == ControlQuantity;
}

template <class Record>
std::shared_ptr<const ScreenIndex> BuildIndex(const std::vector<Record>& records, uint32_t generation)
{
    auto index = std::make_shared<ScreenIndex>();
    index->Generation = generation;
    index->Points = std::is_same_v<Record, PointsColumnRecord1X2>;
    std::array<SignMasks, SecondPatterns> patterns;
    for (int j = 0; j < SecondPatterns; ++j)
        patterns[size_t(j)] = PatternColumn(j);
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (!Splits(r))
            continue;
        ScreenRecord s;
        s.Record = uint32_t(i);
        s.SetsAt = uint32_t(index->Sets.size());
        // Five matches add at most 2 points each, so 0..10, or one hit each, so 0..5.
        s.Values = index->Points ? 11 : 6;
        index->Sets.resize(index->Sets.size() + s.Values, PatternSet{});
        for (int j = 0; j < SecondPatterns; ++j) {
            const uint16_t d = std::min<uint16_t>(SplitValue(r, patterns[size_t(j)]), uint16_t(s.Values - 1));
            // Four words of 64 bits take the 243 patterns; the last one, j = 242, is bit 50 of
            // word 3.
            index->Sets[s.SetsAt + d][size_t(j) >> 6] |= uint64_t(1) << (j & 63);
        }
        index->Records.push_back(s);
    }
    return index;
}

std::mutex indexMutex;

// Gives the index for this generation, built by the first thread that asks while the others wait
// on the lock. The result is a shared_ptr, so a thread that still holds the previous index keeps
// it alive after it is replaced here.
template <class Record>
std::shared_ptr<const ScreenIndex> SharedIndex(const std::vector<Record>& records, uint32_t generation)
{
    // One per record type, since each instantiation has its own static; the mutex is common to
    // both.
    static std::shared_ptr<const ScreenIndex> shared;
    std::lock_guard lock(indexMutex);
    if (!shared || shared->Generation != generation)
        shared = BuildIndex(records, generation);
    return shared;
}

// A first part is looked at this many times in a row before its rejections are worked out: the
// pair loop asks each first part for all its second parts, a single column asks once.
constexpr int RepeatsBeforeIndex = 4;
// A shorter list is simply tested record by record.
constexpr size_t RecordsWorthAnIndex = 8;

// One testing thread's view of the index: the records whose miss rejects, and the second parts
// rejected with the first part in hand.
struct ScreenCache {
    std::shared_ptr<const ScreenIndex> Index;
    // Kept only to be compared with the tables of the current context, never read through.
    const LinkLimitTables* Limits = nullptr;
    uint16_t CrossLinkState = 0;
    std::vector<uint32_t> Rejecting;  // places in Index->Records
    // A real key has 24 bits, so this value matches no first part and makes the next call start
    // afresh.
    uint32_t Key = 0xFFFFFFFFu;
    int Seen = 0;
    bool Built = false;
    PatternSet Rejected{};
};

// True means some record's miss is certain and fatal. False only means that nothing is known yet,
// so the caller still has to run its full loop.
template <class Record>
bool RejectedOutright(ScreenCache& cache, const std::vector<Record>& records, ColumnTestContext& ctx)
{
    // A rejection here books nothing on the Links, so it cannot be used when the counters are read
    // after a failed test.
    if (ctx.CountersReadAfterFailure || records.size() < RecordsWorthAnIndex)
        return false;
    const SignMasks& c = ctx.TestColumn;
    const unsigned full = ctx.PositionCount == 13 ? 0x1Fu : 0x0Fu;
    const unsigned h1 = unsigned(c[0] >> 8), hX = unsigned(c[1] >> 8), h2 = unsigned(c[2] >> 8);
    // The patterns stand for columns with one sign on each match of the second part.
    if ((h1 | hX | h2) != full || (h1 & hX) || (h1 & h2) || (hX & h2))
        return false;
    const uint32_t generation = CompiledFilterLists1X2().Generation;
    if (!cache.Index || cache.Index->Generation != generation) {
        cache.Index = SharedIndex(records, generation);
        cache.Limits = nullptr;
        cache.Key = 0xFFFFFFFFu;
    }
    // Which misses are fatal depends on the limit tables and on the crossed Links, so a change in
    // either makes the list again and drops the rejections derived from it.
    if (cache.Limits != ctx.Links.Copies.Limits.get() || cache.CrossLinkState != ctx.Links.Copies.CrossLinkState) {
        cache.Limits = ctx.Links.Copies.Limits.get();
        cache.CrossLinkState = ctx.Links.Copies.CrossLinkState;
        cache.Rejecting.clear();
        for (uint32_t i = 0; i < cache.Index->Records.size(); ++i) {
            const Record& r = records[cache.Index->Records[i].Record];
            if (MissRejects(ctx.Links, r.Link, r.Weight))
                cache.Rejecting.push_back(i);
        }
        cache.Key = 0xFFFFFFFFu;
    }
    if (cache.Rejecting.empty())
        return false;
    // The signs of matches 1..8, eight bits for each sign.
    const uint32_t key = uint32_t(c[0] & 0xFF) | (uint32_t(c[1] & 0xFF) << 8) | (uint32_t(c[2] & 0xFF) << 16);
    if (key != cache.Key) {
        cache.Key = key;
        cache.Seen = 1;
        cache.Built = false;
        return false;
    }
    if (!cache.Built) {
        // Seen is 1 after the first call, so the second and third calls give up here and the
        // fourth builds the set and answers from it.
        if (++cache.Seen < RepeatsBeforeIndex)
            return false;
        const SignMasks first{uint16_t(c[0] & 0xFF), uint16_t(c[1] & 0xFF), uint16_t(c[2] & 0xFF)};
        PatternSet rejected{};
        for (uint32_t i : cache.Rejecting) {
            const ScreenRecord& s = cache.Index->Records[i];
            const Record& r = records[s.Record];
            // Suppose a quantity record allows 4 to 6 hits and the first part has a = 3. Then d =
            // 0 gives 3, and d = 4 and 5 give 7 and 8, all refused, so the patterns that add 0, 4
            // or 5 go into rejected. Verdicts with a recovery level are left out, because they may
            // still hold.
            const int a = SplitValue(r, first);
            for (int d = 0; d < s.Values; ++d)
                if ((VerdictOf(r, a + d) & 0x7F) == 0)
                    for (size_t w = 0; w < rejected.size(); ++w)
                        rejected[w] |= cache.Index->Sets[s.SetsAt + uint32_t(d)][w];
        }
        cache.Rejected = rejected;
        cache.Built = true;
    }
    // With 12 matches the digit of match 13 is 0, which selects the patterns with sign 1 there;
    // the records' masks must then have nothing on that match.
    const unsigned j = unsigned(Digits.X[hX] + Digits.Two[h2]);
    return (cache.Rejected[j >> 6] >> (j & 63)) & 1u;
}

// One cache per thread needs no lock, and one per list keeps the places in Rejecting tied to their
// own index.
thread_local ScreenCache filterColumnsScreen;
thread_local ScreenCache pointsColumnsScreen;

}  // namespace

uint16_t FilterColumnValue1X2(const FilterColumnRecord1X2& r, const SignMasks& column, int n)
{
    const std::array<unsigned, 3> hits = Hits(r.Mask, column);
    const unsigned h = hits[0] | hits[1] | hits[2];
    const unsigned p = unsigned(r.Mask[0] | r.Mask[1] | r.Mask[2]);
    switch (r.Kind) {
    case ControlQuantity: return uint16_t(Count(h));
    // Packed first, so that only filter positions count as neighbours: hits on matches 2 and 5
    // form a run of 2 when the filter has nothing on 3 and 4.
    case ControlConsecutiveness: return LongestRun(Pack(h, p));
    case ControlInterruptions: return WalkInterruptions(hits, p).Count;
    case ControlSymmetries: return uint16_t(Count(EqualHitPairs(hits, n, false)));
    default: return uint16_t(Count(EqualHitPairs(hits, n, true)));
    }
}

uint8_t FilterColumnRun1X2(const FilterColumnRecord1X2& r, const SignMasks& column, int n)
{
    const std::array<unsigned, 3> hits = Hits(r.Mask, column);
    const unsigned p = unsigned(r.Mask[0] | r.Mask[1] | r.Mask[2]);
    switch (r.Kind) {
    case ControlQuantity: return LongestRun(Pack(hits[0] | hits[1] | hits[2], p));
    // The value of this control is itself the longest run, so there is no second figure to test.
    case ControlConsecutiveness: return 0;
    case ControlInterruptions: return WalkInterruptions(hits, p).Run;
    case ControlSymmetries: return LongestRun(EqualHitPairs(hits, n, false));
    default: return LongestRun(EqualHitPairs(hits, n, true));
    }
}

uint16_t PointsColumnValue1X2(const PointsColumnRecord1X2& r, const SignMasks& c)
{
    int points = 2 * int(Count(unsigned(r.Mask[0] & c[0]))) + int(Count(unsigned(r.Mask[1] & c[1]))) +
                 2 * int(Count(unsigned(r.Mask[2] & c[2])));
    if (r.AdjustFlag) {
        // Cells "X": the record holds 1 and 2 there but not X.
        const unsigned x = unsigned(r.Mask[0] & r.Mask[2] & ~r.Mask[1]);
        // The plain sum gave such a cell 0 points for an X and 2 for a 1 or a 2. Adding 2 or
        // taking away 1 turns that into 2 for an X and 1 for the others.
        points += 2 * int(Count(x & c[1])) - int(Count(x & unsigned(c[0] | c[2])));
    }
    return uint16_t(points);
}

uint16_t WeightColumnValue1X2(const WeightColumnRecord1X2& r, const SignMasks& c, int n)
{
    unsigned sum = 0;
    for (int i = 0; i < n && i < 13; ++i) {
        const unsigned bit = 1u << i;
        // One sign is taken per match, the first present in the order 1, X, 2; a match without a
        // sign adds nothing. Thirteen weights of at most 255 sum to 3315, well within 16 bits.
        const int sign = (c[0] & bit) ? 0 : (c[1] & bit) ? 1 : (c[2] & bit) ? 2 : -1;
        if (sign >= 0)
            sum += r.Weights[size_t(i)][size_t(sign)];
    }
    return uint16_t(sum);
}

// Books one record on its Link and tells whether the column may go on. The counters are changed
// before the limit is compared and stay changed on failure. With AllowedMisses 2 and MissedCount
// 1, a missed record of weight 2 makes 3, which is over, so the column survives only if
// PassToCrossLinks accepts the Link.
bool CountFilterRecord1X2(ColumnLinkBookkeeping& links, uint8_t link, uint8_t weight, uint16_t points, bool addPoints,
                          bool held, bool singlePoint)
{
    LinkCounters& c = links.Counters;
    const TLinkLimitRecord& limits = LimitsOf(links, link);
    if (addPoints)
        c.PointSum[link] = uint16_t(c.PointSum[link] + points);
    const bool overflow = held ? (c.HeldCount[link] = uint16_t(c.HeldCount[link] + weight)) > limits.MaxFilters
                               : (c.MissedCount[link] = uint16_t(c.MissedCount[link] + weight)) > limits.AllowedMisses;
    if (overflow && (!links.Copies.CrossLinksInUse() || !links.PassToCrossLinks(link)))
        return false;
    // The bound on points keeps the second index inside the table; larger values are not tallied.
    if (held && singlePoint && links.Copies.SinglePointLimitsOn && points < SinglePointValues)
        ++c.SinglePointCounts[link][points];
    return true;
}

// Bit 7 is ignored. A verdict of 2 asks for recovery level 1 and 37 for level 36, hence the e - 1.
// Call it once per record, since asking for a level also goes through the Links' bookkeeping.
bool VerdictHolds1X2(ColumnLinkBookkeeping& links, uint8_t verdict)
{
    const uint8_t e = verdict & 0x7F;
    if (e <= 1)
        return e == 1;
    return links.CountRecoveryLevelMiss(uint8_t(e - 1));
}

bool TestFilterColumns1X2(ColumnTestContext& ctx)
{
    const std::vector<FilterColumnRecord1X2>& records = CompiledFilterLists1X2().FilterColumns;
    if (RejectedOutright(filterColumnsScreen, records, ctx))
        return false;
    const int n = ctx.PositionCount;
    for (const FilterColumnRecord1X2& r : records) {
        const uint16_t v = FilterColumnValue1X2(r, ctx.TestColumn, n);
        // Run bounds are looked up by the value v, so v has to lie inside their 14 entries; below
        // 2 no run is tested.
        const bool runs = r.RunInUse && v >= 2 && r.Kind != ControlConsecutiveness && v < r.RunMin.size();
        if (runs) {
            const uint8_t run = FilterColumnRun1X2(r, ctx.TestColumn, n);
            if (run < r.RunMin[v] || run > r.RunMax[v]) {
                // A run out of bounds is a miss whatever the verdict says: its points are not
                // summed and no recovery level is asked. The continue keeps the record from being
                // booked twice.
                if (!CountFilterRecord1X2(ctx.Links, r.Link, r.Weight, v, false, false, true))
                    return false;
                continue;
            }
        }
        const uint8_t verdict = v < r.PresenceVerdicts.size() ? r.PresenceVerdicts[v] : 0;
        const bool held = VerdictHolds1X2(ctx.Links, verdict);
        if (!CountFilterRecord1X2(ctx.Links, r.Link, r.Weight, v, true, held, true))
            return false;
    }
    return true;
}

bool TestPointsColumns1X2(ColumnTestContext& ctx)
{
    const std::vector<PointsColumnRecord1X2>& records = CompiledFilterLists1X2().PointsColumns;
    if (RejectedOutright(pointsColumnsScreen, records, ctx))
        return false;
    for (const PointsColumnRecord1X2& r : records) {
        const uint16_t v = PointsColumnValue1X2(r, ctx.TestColumn);
        const bool held = VerdictHolds1X2(ctx.Links, v < r.PointVerdicts.size() ? r.PointVerdicts[v] : 0);
        if (!CountFilterRecord1X2(ctx.Links, r.Link, r.Weight, v, true, held, false))
            return false;
    }
    return true;
}

bool TestWeightColumns1X2(ColumnTestContext& ctx)
{
    for (const WeightColumnRecord1X2& r : CompiledFilterLists1X2().WeightColumns) {
        const uint16_t v = WeightColumnValue1X2(r, ctx.TestColumn, ctx.PositionCount);
        bool held = v >= r.Min && v <= r.Max;
        // Level is the recovery level itself here, not shifted by one as in the verdict bytes. It
        // is asked only for a sum within Min and Max, both included.
        if (held && r.Level != 0)
            held = ctx.Links.CountRecoveryLevelMiss(r.Level);
        if (!CountFilterRecord1X2(ctx.Links, r.Link, r.Weight, v, true, held, false))
            return false;
    }
    return true;
}

namespace {

// A part whose value already lies outside what its record can still allow: the weight counts as
// a miss.
bool CountPartMiss(PartTestContext& part, uint8_t link, uint8_t weight)
{
    // Held records and points are not booked, because the value of a part is not yet the value of
    // the column.
    return CountFilterRecord1X2(part.Column.Links, link, weight, 0, false, false, false);
}

}  // namespace

bool TestFilterColumnsPart1X2(PartTestContext& part)
{
    const SignMasks& c = part.Column.TestColumn;
    for (const FilterColumnRecord1X2& r : CompiledFilterLists1X2().FilterColumns) {
        // The other controls cannot be judged from one part.
        if (r.Kind != ControlQuantity)
            continue;
        const unsigned hits = Count((r.Mask[0] & c[0]) | (r.Mask[1] & c[1]) | (r.Mask[2] & c[2]));
        const unsigned minimum = part.SecondPart ? r.SecondPartMinimum : r.FirstPartMinimum;
        if ((hits > r.Highest || hits < minimum) && !CountPartMiss(part, r.Link, r.Weight))
            return false;
    }
    return true;
}

bool TestPointsColumnsPart1X2(PartTestContext& part)
{
    for (const PointsColumnRecord1X2& r : CompiledFilterLists1X2().PointsColumns) {
        const unsigned points = PointsColumnValue1X2(r, part.Column.TestColumn);
        // The minimum is the lowest allowed value less what the other part can add at most. If 20
        // is the lowest allowed, the first part needs 10, because five matches give at most 10
        // points, and the second needs 4, because eight give at most 16.
        const unsigned minimum = part.SecondPart ? r.SecondPartMinimum : r.FirstPartMinimum;
        if ((points > r.Highest || points < minimum) && !CountPartMiss(part, r.Link, r.Weight))
            return false;
    }
    return true;
}

// Fills the slots by their Number, so the order of the tables does not matter and other conditions
// keep what they have. It has to run before the tables are used for these lists.
void RegisterFilterListTests1X2()
{
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (slot.Number == ConditionFilterColumns1X2)
            slot.Test = TestFilterColumns1X2;
        if (slot.Number == ConditionPointsColumns1X2)
            slot.Test = TestPointsColumns1X2;
        if (slot.Number == ConditionWeightColumns1X2)
            slot.Test = TestWeightColumns1X2;
        if (slot.Number == ConditionSequenceFilters1X2)
            slot.Test = TestSequenceFilters1X2;
    }
    for (PartTestSlot1X2& slot : PartTestTable1X2()) {
        // One function serves both parts and picks its minimum by SecondPart. Weight columns and
        // sequence filters get no part test here.
        if (slot.Number == ConditionFilterColumns1X2)
            slot.First = slot.Second = TestFilterColumnsPart1X2;
        if (slot.Number == ConditionPointsColumns1X2)
            slot.First = slot.Second = TestPointsColumnsPart1X2;
    }
}
