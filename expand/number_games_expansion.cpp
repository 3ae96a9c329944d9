// The number games' driver, walk, accept path, first fit and single-combination test.
#include "expand/number_games_expansion.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "expand/ordered_chunks.h"
#include "expand/sign_games_expansion.h"

namespace {

// C(n, r) for n <= 90, r <= 10 and every r above n as 0.
struct BinomialTable {
    std::array<std::array<uint64_t, 12>, 92> C{};
    BinomialTable()
    {
        for (int n = 0; n < 92; ++n) {
            C[size_t(n)][0] = 1;
            for (int r = 1; r < 12; ++r)
                C[size_t(n)][size_t(r)] = n == 0 ? 0 : C[size_t(n - 1)][size_t(r - 1)] + C[size_t(n - 1)][size_t(r)];
        }
    }
    uint64_t operator()(int n, int r) const { return n < 0 || r < 0 || r > 11 ? 0 : C[size_t(n)][size_t(r)]; }
};

const BinomialTable& Binomial()
{
    static const BinomialTable table;
    return table;
}

enum class LimitMode : uint8_t { None, Values, Indexes };

// Whether any value of lo..hi is allowed by a mask of allowed values (bit v).
inline bool AnyInMask(uint32_t mask, int lo, int hi)
{
    if (lo > hi || lo > 31)
        return false;
    hi = std::min(hi, 31);
    const uint32_t range = (hi >= 31 ? ~0u : ((1u << (hi + 1)) - 1)) & ~((1u << lo) - 1);
    return (mask & range) != 0;
}

// What a run works out once: the numbers walked and their limits, the tests in order, the resets,
// and the tables that prove a subtree refused outright.
struct WalkPlan {
    int N = 0, K = 0;
    std::vector<uint8_t> F;
    LimitMode Limits = LimitMode::None;
    std::array<uint8_t, 10> Low{}, High{};
    std::vector<uint8_t> Tests;
    bool LinkChecks = false, NeedMask = false;

    // The cuts: each set only when its condition is active.
    bool CutEven = false, CutWhite = false, CutSum = false, CutMinGap = false;
    // The cuts of the last level decide alone: every test in play is one of them, none counts on a
    // Link or a level, and the numbers come ascending (the smallest gap is carried).
    bool LeafDecides = false;
    int HighestSum = 1000;  // the largest sum a range allows
    // A smallest gap of d can pass when some allowed one is at most d (adding numbers only narrows it).
    std::array<bool, 91> MinGapReachable{};
    std::array<bool, 91> MinGapOk{};
    uint32_t EvenOk = 0, WhiteOk = 0;  // bit e: e even (white) numbers in a column can pass
    std::vector<uint32_t> SumOkBefore;  // allowed sums below s
    int IntervalCuts = 0;
    std::array<uint16_t, 4> IntervalLo{}, IntervalHi{};
    std::array<uint32_t, 4> IntervalOk{};
    // From index i on: the r smallest and largest sums, the even, white and interval numbers.
    std::vector<std::array<uint16_t, 11>> MinSumFrom, MaxSumFrom;
    std::vector<uint8_t> EvenFrom, WhiteFrom;
    std::array<std::vector<uint8_t>, 4> InFrom;

    bool AnySumIn(int lo, int hi) const
    {
        lo = std::max(lo, 0);
        hi = std::min<int>(hi, int(SumOkBefore.size()) - 2);
        return lo <= hi && SumOkBefore[size_t(hi + 1)] > SumOkBefore[size_t(lo)];
    }
};

// The values 0..k of a row pair (first row by v, second by k - v) that a refusing table leaves.
template <size_t M>
uint32_t PairOk(const std::array<AllowanceRow<M>, 2>& rows, int k)
{
    uint32_t ok = 0;
    for (int v = 0; v <= k; ++v) {
        const bool first = rows[0].InUse != 1 || rows[0].Allow[size_t(v)] != 0;
        const bool second = rows[1].InUse != 1 || rows[1].Allow[size_t(k - v)] != 0;
        if (first && second)
            ok |= 1u << v;
    }
    return ok;
}

WalkPlan MakePlan(const NumberGamesExpansionJob& job, const std::vector<uint8_t>& numbers, LimitMode limits,
                  const EnalottoLoopBounds* bounds)
{
    const NumberConditionSetup& s = job.Conditions;
    WalkPlan p;
    p.F = numbers;
    p.N = int(numbers.size());
    p.K = s.ColumnSize;
    p.Limits = limits;
    p.Low.fill(0);
    p.High.fill(255);
    if (bounds)
        for (int k = 0; k < 6; ++k) {
            p.Low[size_t(k)] = bounds->Low[size_t(k)];
            p.High[size_t(k)] = bounds->High[size_t(k)];
        }
    for (uint8_t number : LoopTestOrderLottoEnalotto)
        if (s.Active(number)) {
            p.Tests.push_back(number);
            p.NeedMask = p.NeedMask || number == ConditionFilterColumnsLE || number == ConditionExcludedCombinationsLE;
        }
    const LinkWorkingCopies& links = s.Links;
    p.LinkChecks = links.LinksInUse() || links.RecoveryLevelsInUse();

    const int N = p.N, K = p.K;
    const LottoEnalottoCompiledConditions& t = s.Tables;
    if (!job.Pruning)
        return p;
    if (s.Active(ConditionEvenOddLE)) {
        p.EvenOk = PairOk(t.EvenOdd, K);
        p.CutEven = p.EvenOk != (2u << K) - 1;
    }
    if (s.Active(ConditionWhiteBlackLE)) {
        p.WhiteOk = PairOk(t.WhiteBlack, K);
        p.CutWhite = p.WhiteOk != (2u << K) - 1;
    }
    if (s.Active(ConditionAllowedSumsLE)) {
        p.CutSum = true;
        p.SumOkBefore.assign(1002, 0);
        for (int v = 0; v <= 1000; ++v) {
            bool ok = false;
            for (int r = 0; r < t.AllowedSums.Count && !ok; ++r)
                ok = v >= t.AllowedSums.Lo[size_t(r)] && v <= t.AllowedSums.Hi[size_t(r)];
            p.SumOkBefore[size_t(v + 1)] = p.SumOkBefore[size_t(v)] + (ok ? 1 : 0);
            if (ok)
                p.HighestSum = v;
        }
    }
    if (s.Active(ConditionMinDistanceLE)) {
        p.CutMinGap = true;
        bool reachable = false;
        for (int d = 0; d <= 90; ++d) {
            for (int r = 0; r < t.MinDistance.Count; ++r)
                p.MinGapOk[size_t(d)] = p.MinGapOk[size_t(d)] || (d >= t.MinDistance.Lo[size_t(r)] && d <= t.MinDistance.Hi[size_t(r)]);
            reachable = reachable || p.MinGapOk[size_t(d)];
            p.MinGapReachable[size_t(d)] = reachable;
        }
    }
    {
        auto plainRow = [](const AllowanceRow<11>& row) {
            return row.InUse != 1 || std::all_of(row.Allow.begin(), row.Allow.end(), [](uint8_t e) { return e <= 1; });
        };
        auto plainRanges = [](const RangeTable& r) {
            return std::all_of(r.Level.begin(), r.Level.begin() + r.Count, [](uint8_t l) { return l == 0; });
        };
        bool decides = !p.LinkChecks && !p.Tests.empty() && std::is_sorted(numbers.begin(), numbers.end());
        for (uint8_t test : p.Tests) {
            switch (test) {
            case ConditionEvenOddLE: decides = decides && plainRow(t.EvenOdd[0]) && plainRow(t.EvenOdd[1]); break;
            case ConditionWhiteBlackLE: decides = decides && plainRow(t.WhiteBlack[0]) && plainRow(t.WhiteBlack[1]); break;
            case ConditionAllowedSumsLE: decides = decides && plainRanges(t.AllowedSums); break;
            case ConditionMinDistanceLE: decides = decides && plainRanges(t.MinDistance); break;
            default: decides = false;
            }
        }
        p.LeafDecides = decides;
    }
    if (s.Active(ConditionIntervalsLE))
        for (int j = 0; j < t.IntervalCount && j < 4; ++j) {
            uint32_t ok = 0;
            for (int c = 0; c <= K; ++c)
                if (t.IntervalPresenceAllowance[size_t(j)][size_t(c)] != 0)
                    ok |= 1u << c;
            if (ok == (2u << K) - 1)
                continue;
            p.IntervalLo[size_t(p.IntervalCuts)] = t.IntervalLo[size_t(j)];
            p.IntervalHi[size_t(p.IntervalCuts)] = t.IntervalHi[size_t(j)];
            p.IntervalOk[size_t(p.IntervalCuts)] = ok;
            ++p.IntervalCuts;
        }
    p.MinSumFrom.assign(size_t(N + 1), {});
    p.MaxSumFrom.assign(size_t(N + 1), {});
    p.EvenFrom.assign(size_t(N + 1), 0);
    p.WhiteFrom.assign(size_t(N + 1), 0);
    for (int j = 0; j < p.IntervalCuts; ++j)
        p.InFrom[size_t(j)].assign(size_t(N + 1), 0);
    for (int i = N - 1; i >= 0; --i) {
        std::vector<uint8_t> rest(numbers.begin() + i, numbers.end());
        std::sort(rest.begin(), rest.end());
        for (int r = 1; r <= 10 && r <= int(rest.size()); ++r) {
            p.MinSumFrom[size_t(i)][size_t(r)] = uint16_t(p.MinSumFrom[size_t(i)][size_t(r - 1)] + rest[size_t(r - 1)]);
            p.MaxSumFrom[size_t(i)][size_t(r)] =
                uint16_t(p.MaxSumFrom[size_t(i)][size_t(r - 1)] + rest[rest.size() - size_t(r)]);
        }
        const uint8_t v = numbers[size_t(i)];
        p.EvenFrom[size_t(i)] = uint8_t(p.EvenFrom[size_t(i + 1)] + (v % 2 == 0));
        p.WhiteFrom[size_t(i)] = uint8_t(p.WhiteFrom[size_t(i + 1)] + (v <= 45));
        for (int j = 0; j < p.IntervalCuts; ++j)
            p.InFrom[size_t(j)][size_t(i)] =
                uint8_t(p.InFrom[size_t(j)][size_t(i + 1)] + (v >= p.IntervalLo[size_t(j)] && v <= p.IntervalHi[size_t(j)]));
    }
    return p;
}

NumberTestContext MakeContext(const NumberConditionSetup& s)
{
    NumberTestContext ctx;
    ctx.K = s.ColumnSize;
    ctx.Links.Copies = s.Links;
    return ctx;
}

// The measures the walk carries to a combination: its sum, its even and white numbers, and (when the
// numbers come ascending) its smallest and largest gap.
struct Carried {
    int Sum = 0, Even = 0, White = 0;
    int MinGap = 90, MaxGap = 0;
    bool Gaps = false;
};

// The tests of one combination in the loops' order, the carried measures read where a test has one,
// then the Link and level checks.
[[gnu::always_inline]] inline bool TestChain(const WalkPlan& plan, const NumberConditionSetup& s, NumberTestContext& ctx,
                                             const Carried& c)
{
    ctx.Links.ResetColumnCounters();
    if (plan.NeedMask)
        FillNumberMask(ctx);
    const LottoEnalottoCompiledConditions& t = s.Tables;
    for (uint8_t test : plan.Tests) {
        bool ok;
        switch (test) {
        case ConditionEvenOddLE: ok = LookCountPair(t.EvenOdd, c.Even, ctx); break;
        case ConditionWhiteBlackLE: ok = LookCountPair(t.WhiteBlack, c.White, ctx); break;
        case ConditionAllowedSumsLE: ok = LookRange(t.AllowedSums, c.Sum, ctx); break;
        case ConditionRemaindersLE: ok = LookRemainders(t, c.Sum, ctx); break;
        case ConditionMinDistanceLE:
            ok = c.Gaps ? LookRange(t.MinDistance, c.MinGap, ctx) : RunNumberTest(test, s, ctx);
            break;
        case ConditionMaxDistanceLE:
            ok = c.Gaps ? LookRange(t.MaxDistance, c.MaxGap, ctx) : RunNumberTest(test, s, ctx);
            break;
        case ConditionGlobalDistanceLE: ok = LookRange(t.GlobalDistance, ctx.X[size_t(ctx.K - 1)] - ctx.X[0], ctx); break;
        default: ok = RunNumberTest(test, s, ctx); break;
        }
        if (!ok)
            return false;
    }
    return !plan.LinkChecks || ctx.Links.ColumnChecksHold();
}

// Where number n (1..90) lies in the 96 bits of a column record.
constexpr std::array<uint8_t, 91> RecordBitOf = [] {
    std::array<uint8_t, 91> at{};
    for (int n = 1; n <= 90; ++n)
        at[size_t(n)] = uint8_t(16 * ((n - 1) / 15) + (n - 1) % 15);
    return at;
}();

// The accepted combinations of ranks Begin..End-1 as column-file records, in order, and where each
// stands among the chunk's ranks. The buffers stay with the slot from chunk to chunk.
struct alignas(64) Chunk {
    uint64_t Begin = 0, End = 0;
    std::vector<uint8_t> Records;
    std::vector<uint32_t> Offsets;
    size_t Count = 0;
    bool Complete = false;
    bool OutOfMemory = false;
    // The analysis of the accepted combinations, counted as they are accepted (while the run
    // analyses in parts).
    std::unique_ptr<TAcceptedColumnCollector> Part;

    // x: the k numbers, ascending.
    void Add(const uint8_t* x, int k, uint32_t offset)
    {
        if (Part) {
            NumberListBytes numbers{};
            std::copy_n(x, std::min(k, NumberListSize), numbers.begin());
            Part->CollectLottoEnalotto(numbers, k);
        }
        if (Count == Offsets.size()) {
            const size_t grown = std::max<size_t>(1024, Offsets.size() * 2);
            Offsets.resize(grown);
            Records.resize(grown * NumberSetRecordSize);
        }
        // The record's six little-endian words as one 96-bit string: number n at bit 16 w + b, w and b
        // its word and bit.
        uint64_t low = 0;
        uint32_t high = 0;
        for (int i = 0; i < k; ++i) {
            const uint8_t at = RecordBitOf[x[i]];
            if (at < 64)
                low |= uint64_t(1) << at;
            else
                high |= uint32_t(1) << (at - 64);
        }
        uint8_t* out = Records.data() + Count * NumberSetRecordSize;
        for (int i = 0; i < 8; ++i)
            out[i] = uint8_t(low >> (8 * i));
        for (int i = 0; i < 4; ++i)
            out[8 + i] = uint8_t(high >> (8 * i));
        Offsets[Count++] = offset;
    }

    // A slot keeps its buffers for the next chunk only while they are small: the ring has hundreds of
    // slots, and chunks that accept nearly everything would otherwise leave each holding a megabyte,
    // all of it given back at once when the run ends or stops.
    void ReleaseLargeBuffers()
    {
        if (Offsets.size() > 4096) {
            std::vector<uint8_t>().swap(Records);
            std::vector<uint32_t>().swap(Offsets);
        }
    }
};

// Walks the combinations of ranks [a, b) in the order of their indexes, cutting what the plan proves
// refused, and puts the accepted ones into the chunk.
class Walker {
public:
    Walker(const WalkPlan& plan, const NumberConditionSetup& setup) : p_(plan), s_(setup), ctx_(MakeContext(setup))
    {
        ascending_ = std::is_sorted(p_.F.begin(), p_.F.end());
    }

    template <class StopSeen>
    bool Run(uint64_t a, uint64_t b, Chunk& chunk, StopSeen&& stopSeen)
    {
        const int N = p_.N, K = p_.K;
        const BinomialTable& C = Binomial();
        // The start: the combination of rank a.
        std::array<int, 10> start{};
        {
            uint64_t rest = a;
            int prev = -1;
            for (int k = 0; k < K; ++k) {
                int i = prev + 1;
                while (i <= N - K + k && C(N - 1 - i, K - 1 - k) <= rest) {
                    rest -= C(N - 1 - i, K - 1 - k);
                    ++i;
                }
                start[size_t(k)] = i;
                prev = i;
            }
        }
        bool onStart = true;
        int k = 0;
        int i = start[0];
        base_[0] = 0;
        sum_[0] = 0;
        even_[0] = 0;
        white_[0] = 0;
        in_[0] = {};
        minGap_[0] = 90;
        unsigned sinceStopCheck = 0;
        for (;;) {
            if (i > N - K + k) {
                if (k == 0)
                    return true;
                onStart = false;
                --k;
                i = idx_[size_t(k)] + 1;
                continue;
            }
            const int prev = k == 0 ? -1 : idx_[size_t(k - 1)];
            if (k == K - 1) {
                if (++sinceStopCheck >= 64) {
                    sinceStopCheck = 0;
                    if (stopSeen())
                        return false;
                }
                // The leaves of this prefix: rank first + i for index i.
                const int64_t first = int64_t(base_[size_t(k)]) - prev - 1;
                const int from = std::max<int64_t>(i, int64_t(a) - first);
                int last = N - 1;
                const bool chunkEnds = int64_t(b) - first - 1 < last;
                if (chunkEnds)
                    last = int(int64_t(b) - first - 1);
                Leaves(k, from, last, first, chunk, a);
                if (chunkEnds)
                    return true;
                i = N;
                onStart = false;
                continue;
            }
            const uint64_t rank = base_[size_t(k)] + C(N - 1 - prev, K - k) - C(N - i, K - k);
            if (rank >= b)
                return true;
            if (++sinceStopCheck >= 4096) {
                sinceStopCheck = 0;
                if (stopSeen())
                    return false;
            }
            const uint8_t v = p_.F[size_t(i)];
            if (p_.Limits == LimitMode::Values) {
                if (v > p_.High[size_t(k)]) {
                    i = N - K + k + 1;
                    onStart = false;
                    continue;
                }
                if (v < p_.Low[size_t(k)]) {
                    ++i;
                    onStart = false;
                    continue;
                }
            } else if (p_.Limits == LimitMode::Indexes && i + 1 > p_.High[size_t(k)]) {
                i = N - K + k + 1;
                onStart = false;
                continue;
            }
            // The level's numbers, the sorted prefix and the carried measures.
            const int n = k + 1;
            sum_[size_t(n)] = uint16_t(sum_[size_t(k)] + v);
            even_[size_t(n)] = uint8_t(even_[size_t(k)] + (v % 2 == 0));
            white_[size_t(n)] = uint8_t(white_[size_t(k)] + (v <= 45));
            for (int j = 0; j < p_.IntervalCuts; ++j)
                in_[size_t(n)][size_t(j)] = uint8_t(in_[size_t(k)][size_t(j)] +
                                                    (v >= p_.IntervalLo[size_t(j)] && v <= p_.IntervalHi[size_t(j)]));
            if (!Feasible(k, i)) {
                ++i;
                onStart = false;
                continue;
            }
            InsertSorted(sorted_[size_t(k)].data(), k, v, sorted_[size_t(n)].data());
            if (p_.CutMinGap) {
                // The gaps beside the new number: only they can be smaller than the prefix's.
                const uint8_t* x = sorted_[size_t(n)].data();
                int gap = minGap_[size_t(k)];
                for (int j = 1; j < n; ++j)
                    if (x[j] == v || x[j - 1] == v)
                        gap = std::min(gap, x[j] - x[j - 1]);
                minGap_[size_t(n)] = uint8_t(gap);
                if (!p_.MinGapReachable[size_t(gap)]) {
                    ++i;
                    onStart = false;
                    continue;
                }
            }
            idx_[size_t(k)] = i;
            base_[size_t(n)] = rank;
            k = n;
            i = onStart ? start[size_t(k)] : idx_[size_t(k - 1)] + 1;
        }
    }

private:
    // The last level: each index from..last completes the prefix; its rank is first + index.
    void Leaves(int k, int from, int last, int64_t first, Chunk& chunk, uint64_t a)
    {
        (void)a;
        const int K = p_.K;
        Carried c;
        const uint8_t* prefix = sorted_[size_t(k)].data();
        if (ascending_) {
            std::copy_n(prefix, k, ctx_.X.begin());
            c.Gaps = true;
            for (int j = 1; j < k; ++j) {
                c.MinGap = std::min(c.MinGap, prefix[j] - prefix[j - 1]);
                c.MaxGap = std::max(c.MaxGap, prefix[j] - prefix[j - 1]);
            }
        }
        const int prefixMin = c.MinGap, prefixMax = c.MaxGap;
        for (int i = from; i <= last; ++i) {
            const uint8_t v = p_.F[size_t(i)];
            if (p_.Limits == LimitMode::Values) {
                if (v > p_.High[size_t(k)])
                    break;
                if (v < p_.Low[size_t(k)])
                    continue;
            } else if (p_.Limits == LimitMode::Indexes && i + 1 > p_.High[size_t(k)]) {
                break;
            }
            c.Sum = sum_[size_t(k)] + v;
            c.Even = even_[size_t(k)] + (v % 2 == 0);
            c.White = white_[size_t(k)] + (v <= 45);
            // What a table refuses outright is not tested: the numbers come ascending, so past the
            // largest allowed sum nothing more can pass.
            if (p_.CutSum) {
                if (ascending_ && c.Sum > p_.HighestSum)
                    break;
                if (!p_.AnySumIn(c.Sum, c.Sum))
                    continue;
            }
            if ((p_.CutEven && !((p_.EvenOk >> c.Even) & 1)) || (p_.CutWhite && !((p_.WhiteOk >> c.White) & 1)))
                continue;
            if (ascending_) {
                ctx_.X[size_t(k)] = v;
                if (k > 0) {
                    const int gap = v - prefix[k - 1];
                    c.MinGap = std::min(prefixMin, gap);
                    c.MaxGap = std::max(prefixMax, gap);
                    if (p_.CutMinGap && !p_.MinGapOk[size_t(c.MinGap)])
                        continue;
                }
            } else {
                InsertSorted(prefix, k, v, ctx_.X.data());
            }
            if (p_.LeafDecides || TestChain(p_, s_, ctx_, c))
                chunk.Add(ctx_.X.data(), K, uint32_t(first + i - int64_t(chunk.Begin)));
        }
    }

    // The count numbers of prefix with v put in its place, into out.
    static void InsertSorted(const uint8_t* prefix, int count, uint8_t v, uint8_t* out)
    {
        int at = count;
        while (at > 0 && prefix[at - 1] > v) {
            out[at] = prefix[at - 1];
            --at;
        }
        out[at] = v;
        for (int j = 0; j < at; ++j)
            out[j] = prefix[j];
    }

    // Whether some completion of the prefix with the numbers after index i can pass the cuts.
    bool Feasible(int k, int i) const
    {
        const int n = k + 1;
        const int r = p_.K - n;
        const int left = p_.N - 1 - i;
        if (p_.CutSum) {
            const int s = sum_[size_t(n)];
            if (!p_.AnySumIn(s + p_.MinSumFrom[size_t(i + 1)][size_t(r)], s + p_.MaxSumFrom[size_t(i + 1)][size_t(r)]))
                return false;
        }
        if (p_.CutEven) {
            const int evens = p_.EvenFrom[size_t(i + 1)], odds = left - evens;
            const int e = even_[size_t(n)];
            if (!AnyInMask(p_.EvenOk, e + std::max(0, r - odds), e + std::min(r, evens)))
                return false;
        }
        if (p_.CutWhite) {
            const int whites = p_.WhiteFrom[size_t(i + 1)], blacks = left - whites;
            const int w = white_[size_t(n)];
            if (!AnyInMask(p_.WhiteOk, w + std::max(0, r - blacks), w + std::min(r, whites)))
                return false;
        }
        for (int j = 0; j < p_.IntervalCuts; ++j) {
            const int ins = p_.InFrom[size_t(j)][size_t(i + 1)], outs = left - ins;
            const int c = in_[size_t(n)][size_t(j)];
            if (!AnyInMask(p_.IntervalOk[size_t(j)], c + std::max(0, r - outs), c + std::min(r, ins)))
                return false;
        }
        return true;
    }

    const WalkPlan& p_;
    const NumberConditionSetup& s_;
    NumberTestContext ctx_;
    bool ascending_ = true;
    std::array<int, 10> idx_{};
    std::array<uint64_t, 11> base_{};
    std::array<uint16_t, 11> sum_{};
    std::array<uint8_t, 11> even_{}, white_{};
    std::array<std::array<uint8_t, 4>, 11> in_{};
    std::array<std::array<uint8_t, 10>, 11> sorted_{};
    std::array<uint8_t, 11> minGap_{};
};

NumberListBytes NumbersOfRecord(const uint8_t* record)
{
    return BitWordsToNumbers(ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, NumberSetRecordSize)));
}

// The accept path and the counting of tried combinations, on the engine thread, in order.
class Consumer {
public:
    Consumer(NumberGamesExpansionJob& job, ExpansionRunState& state, const NumberGamesOutputs& outputs, KeptCombinations& kept)
        : job_(job), state_(state), out_(outputs), sw_(state.Switches), kept_(kept)
    {
        const bool lotto = job.Conditions.Game == TGame::Lotto;
        firstFit_ = sw_.ReductionMethod != 0 && (lotto || sw_.ReductionMethod == 2);
        buffer_ = !lotto && sw_.ReductionMethod == 1 && sw_.ColumnBufferingOn && out_.Buffers;
        write_ = sw_.WriteEachAcceptedColumn && out_.File;
        analyse_ = sw_.AnalysisAllColumns && out_.Hooks;
        view_ = sw_.ColumnViewOn && out_.Hooks;
        const int k = job.Conditions.ColumnSize;
        // Lotto past 5 numbers and Enalotto past 6 are judged on their sub-combinations.
        subset_ = lotto ? (k > 5 ? 5 : 0) : (k > 6 ? 6 : 0);
        // The first fit keeps only some of the accepted combinations, so it analyses one by one.
        if (analyse_ && !firstFit_) {
            parts_ = out_.Hooks->NewAnalysisPart() != nullptr;
            analyse_ = !parts_;
        }
    }

    // Whether the analysis counts each chunk's combinations where it was tested, into a part of its own.
    bool AnalysisInParts() const { return parts_; }
    std::unique_ptr<TAcceptedColumnCollector> NewAnalysisPart() const { return out_.Hooks->NewAnalysisPart(); }

    // The chunk's combinations handed on; with the analysis in parts, its part is added when they
    // were all accepted, else those accepted go to the analysis one by one.
    bool Replay(const Chunk& chunk)
    {
        accepted_ = 0;
        const bool goOn = ReplayChunk(chunk);
        if (parts_) {
            if (chunk.Part && accepted_ == chunk.Count)
                out_.Hooks->AddAnalysisPart(*chunk.Part);
            else
                for (size_t a = 0; a < accepted_; ++a)
                    out_.Hooks->CollectAnalysisLottoEnalotto(NumbersOfRecord(chunk.Records.data() + a * NumberSetRecordSize),
                                                             job_.Conditions.ColumnSize);
        }
        return goOn;
    }

private:
    // The accepted combinations up to each poll point are handed on, then the combinations tried up
    // to it are counted and the window polled, as a loop handling one combination at a time would.
    bool ReplayChunk(const Chunk& chunk)
    {
        const uint8_t* r = chunk.Records.data();
        const std::vector<uint32_t>& offsets = chunk.Offsets;
        const uint64_t total = chunk.End - chunk.Begin;
        const bool bulk = !firstFit_ && !buffer_ && !analyse_ && !view_;
        uint64_t position = 0;
        size_t a = 0;
        while (position < total) {
            uint64_t end = total;
            if (sw_.ProgressDisplayOn)
                end = std::min<uint64_t>(total, position + (std::max<uint32_t>(state_.ProgressStep, 1) - state_.PollCounter));
            size_t b = a;
            if (end == total)
                b = chunk.Count;
            else
                while (b < chunk.Count && offsets[b] < end)
                    ++b;
            if (bulk) {
                if (write_ && b > a && !out_.File->WriteRecords(r + a * NumberSetRecordSize, b - a))
                    return false;
                Count(uint32_t(b - a));
            } else {
                for (size_t c = a; c < b; ++c)
                    if (!Accept(r + c * NumberSetRecordSize))
                        return false;
            }
            if (!CountTried(end - position))
                return false;
            a = b;
            position = end;
        }
        return true;
    }

    bool Accept(const uint8_t* record)
    {
        const NumberSetWords words = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, NumberSetRecordSize));
        const NumberListBytes list = BitWordsToNumbers(words);
        const int k = job_.Conditions.ColumnSize;
        if (firstFit_) {
            const bool covered = !kept_.Empty() && (subset_ == 0 ? kept_.IsCombinationCovered(list, k, job_.FirstFit)
                                                                 : kept_.IsCoveredBySubsets(list, k, subset_, job_.FirstFit));
            if (covered) {
                Count(1);
                return true;
            }
            if (!kept_.Store(list)) {
                state_.Report(MessageErrorOk, BufferMemoryMessage());
                state_.RequestStop(StopRun);
                return false;
            }
            ++state_.Counters.ReducedColumnCount;
            state_.Counters.ReducedColumnsCost = AddCost(state_.Counters.ReducedColumnsCost, job_.CombinationCost);
        } else if (buffer_) {
            // The 7-byte record of the coverage passes: the six numbers and the status byte.
            const SignMasks six{uint16_t(list[0] | (list[1] << 8)), uint16_t(list[2] | (list[3] << 8)),
                                uint16_t(list[4] | (list[5] << 8))};
            if (!out_.Buffers->StoreColumn1X2(six))
                return false;
        }
        if (write_ && !out_.File->WriteRecords(record, 1))
            return false;
        if (analyse_)
            out_.Hooks->CollectAnalysisLottoEnalotto(list, k);
        if (view_) {
            out_.Hooks->AddColumnToView(words);
            if (state_.StopRequested())
                return false;
        }
        Count(1);
        return true;
    }

    void Count(uint32_t n)
    {
        accepted_ += n;
        ExpansionCounters& c = state_.Counters;
        c.AcceptedColumnCount = c.AcceptedColumnCount > UINT32_MAX - n ? UINT32_MAX : c.AcceptedColumnCount + n;
        c.AcceptedColumnsCost = AddCost(c.AcceptedColumnsCost, uint64_t(n) * job_.CombinationCost);
    }

    // Tried combinations saturate rather than wrap: the largest systems count past 32 bits.
    bool CountTried(uint64_t n)
    {
        const uint32_t room = UINT32_MAX - state_.Counters.ColumnsTried;
        return state_.CountColumnsTried(uint32_t(std::min<uint64_t>(n, room)));
    }

    NumberGamesExpansionJob& job_;
    ExpansionRunState& state_;
    const NumberGamesOutputs& out_;
    const ExpansionSwitches& sw_;
    KeptCombinations& kept_;
    bool firstFit_ = false, buffer_ = false, write_ = false, analyse_ = false, view_ = false, parts_ = false;
    int subset_ = 0;
    size_t accepted_ = 0;  // of the chunk being replayed
};

uint8_t SmallestAllowed(const std::array<uint8_t, 11>& allowance)
{
    for (int c = 0; c <= 10; ++c)
        if (allowance[size_t(c)] != 0)
            return uint8_t(c);
    return 11;
}

}  // namespace

EnalottoLoopBounds ComputeEnalottoLoopBounds(const NumberGamesExpansionJob& job)
{
    const NumberConditionSetup& s = job.Conditions;
    const LottoEnalottoCompiledConditions& t = s.Tables;
    EnalottoLoopBounds b;
    b.Numbers = job.ForecastNumbers;
    b.Ascending = job.ForecastAscending;
    for (int k = 0; k < 6; ++k) {
        b.Low[size_t(k)] = uint8_t(k + 1);
        b.High[size_t(k)] = uint8_t(85 + k);
    }
    if (s.Active(ConditionIntervalsLE))
        for (int j = 0; j < t.IntervalCount && j < 4; ++j) {
            const int a = std::min<int>(SmallestAllowed(t.IntervalPresenceAllowance[size_t(j)]), 6);
            for (int k = 1; k <= a; ++k)
                b.High[size_t(k - 1)] =
                    uint8_t(std::clamp<int>(std::min<int>(b.High[size_t(k - 1)], t.IntervalHi[size_t(j)] - a + k), 0, 255));
        }
    if (s.Active(ConditionPositionsLE))
        for (int k = 0; k < 6; ++k) {
            const int hi = std::max(t.PositionHi[size_t(k)], t.PositionRecoveryHi[size_t(k)]);
            b.High[size_t(k)] = uint8_t(std::min<int>(b.High[size_t(k)], hi));
            const int lo = t.PositionRecoveryLo[size_t(k)] == 0
                               ? t.PositionLo[size_t(k)]
                               : std::min(t.PositionLo[size_t(k)], t.PositionRecoveryLo[size_t(k)]);
            b.Low[size_t(k)] = uint8_t(std::max<int>(b.Low[size_t(k)], lo));
        }
    // A Link-free first filter column must hold, so its numbers go first and at least its smallest
    // presence of them must be among the first entries. With crossed Links, which may absorb its
    // miss, or a weight of 0, which counts nothing, that is not so, and nothing is cut.
    b.FilterIndexPruning = false;
    if (s.Active(ConditionFilterColumnsLE) && !s.FilterColumns.empty() && s.FilterColumns.front().Link == 0 &&
        s.FilterColumns.front().Weight != 0 && !s.Links.CrossLinksInUse()) {
        const NumberFilterColumn& f = s.FilterColumns.front();
        int front = 0;
        for (int c = 0; c < f.Count; ++c) {
            auto at = std::find(b.Numbers.begin() + front, b.Numbers.end(), f.Numbers[size_t(c)]);
            if (at == b.Numbers.end())
                continue;
            std::iter_swap(b.Numbers.begin() + front, at);
            ++front;
        }
        const int n = f.Count;
        const int a = SmallestAllowed(f.PresenceAllowance);
        for (int k = 1; k <= 6; ++k) {
            int high = 84 + k;
            if (k <= a)
                high = std::min(high, n - a + k);
            b.High[size_t(k - 1)] = uint8_t(std::clamp(high, 0, 255));
        }
        b.FilterIndexPruning = true;
        b.Ascending = false;
    }
    for (int k = 1; k < 6; ++k) {
        if (b.Low[size_t(k)] <= b.Low[size_t(k - 1)])
            b.Low[size_t(k)] = uint8_t(b.Low[size_t(k - 1)] + 1);
        if (b.High[size_t(k)] <= b.High[size_t(k - 1)])
            b.High[size_t(k)] = uint8_t(b.High[size_t(k - 1)] + 1);
    }
    return b;
}

void ExpandLottoEnalotto(NumberGamesExpansionJob& job, ExpansionRunState& state, const NumberGamesOutputs& outputs)
{
    state.ProgressStep = std::max<uint32_t>(1, job.FullColumnCount / 25);
    const NumberConditionSetup& s = job.Conditions;
    const int K = s.ColumnSize;
    const int N = int(job.ForecastNumbers.size());
    if (K >= 1 && K <= 10 && K <= N) {
        LimitMode mode = LimitMode::None;
        std::optional<EnalottoLoopBounds> bounds;
        std::vector<uint8_t> numbers = job.ForecastNumbers;
        bool ascending = job.ForecastAscending && s.Game == TGame::Enalotto && K == 6;
        if (s.Game == TGame::Enalotto && K == 6) {
            bounds = ComputeEnalottoLoopBounds(job);
            numbers = bounds->Numbers;
            ascending = bounds->Ascending;
            mode = ascending ? LimitMode::Values : (bounds->FilterIndexPruning ? LimitMode::Indexes : LimitMode::None);
        }
        const WalkPlan plan = MakePlan(job, numbers, mode, bounds ? &*bounds : nullptr);
        static std::atomic<uint64_t> runs{0};
        const uint64_t run = ++runs;
        KeptCombinations kept;
        Consumer consumer(job, state, outputs, kept);
        const uint64_t total = Binomial()(N, K);
        const uint64_t perChunk = job.ChunkCombinations ? job.ChunkCombinations : 1u << 16;
        const uint64_t chunkCount = (total + perChunk - 1) / perChunk;
        const int workers = int(std::min<uint64_t>(uint64_t(ExpansionThreadCount(job.Threads)), chunkCount));
        RunOrderedChunks<Chunk>(
            chunkCount, workers,
            [&](uint64_t c, Chunk& chunk, auto stopSeen) {
                chunk.Begin = c * perChunk;
                chunk.End = std::min(total, chunk.Begin + perChunk);
                chunk.Count = 0;
                chunk.Complete = false;
                chunk.OutOfMemory = false;
                try {
                    // One walker a thread for the run: its counters are made once, not for each chunk.
                    thread_local std::unique_ptr<Walker> walker;
                    thread_local uint64_t walkerRun = 0;
                    if (!walker || walkerRun != run) {
                        walker = std::make_unique<Walker>(plan, s);
                        walkerRun = run;
                    }
                    if (consumer.AnalysisInParts()) {
                        if (!chunk.Part)
                            chunk.Part = consumer.NewAnalysisPart();
                        if (chunk.Part)
                            chunk.Part->ClearPart();
                    }
                    chunk.Complete = walker->Run(chunk.Begin, chunk.End, chunk, stopSeen);
                } catch (const std::bad_alloc&) {
                    chunk.OutOfMemory = true;
                }
            },
            [&](uint64_t, Chunk& chunk) {
                if (chunk.OutOfMemory) {
                    state.Report(MessageErrorOk, BufferMemoryMessage());
                    state.RequestStop(StopRun);
                    return false;
                }
                if (!chunk.Complete)
                    return false;
                const bool goOn = consumer.Replay(chunk);
                state.Publish();
                chunk.ReleaseLargeBuffers();
                return goOn;
            },
            [&] { return state.StopRequested(); }, OrderedChunkRoom{32, 64u << 20},
            [](const Chunk& chunk) { return uint64_t(chunk.Count) * (NumberSetRecordSize + sizeof(uint32_t)); });
    }
    if (!state.StopRequested())
        state.Counters.ColumnsTried = job.FullColumnCount;
    state.Publish();
}

void TestColumnLottoEnalotto(const NumberConditionSetup& setup, const NumberListBytes& numbers, int k,
                             ConditionResultsLottoEnalotto& results)
{
    TestColumnLottoEnalotto(setup, std::span<const uint8_t>(numbers.data(), size_t(std::clamp(k, 0, NumberListSize))),
                            results);
}

void TestColumnLottoEnalotto(const NumberConditionSetup& setup, std::span<const uint8_t> numbers,
                             ConditionResultsLottoEnalotto& results)
{
    NumberColumnTester(setup).Test(numbers, results);
}

NumberColumnTester::NumberColumnTester(const NumberConditionSetup& setup)
    : setup_(setup), ctx_(std::make_unique<NumberTestContext>(MakeContext(setup)))
{
    for (int number = ConditionEvenOddLE; number <= ConditionPercentageSumLE; ++number)
        if (setup.Active(number)) active_.push_back(uint8_t(number));
}

NumberColumnTester::~NumberColumnTester() = default;

void NumberColumnTester::Test(std::span<const uint8_t> numbers, ConditionResultsLottoEnalotto& results)
{
    const NumberConditionSetup& setup = setup_;
    NumberTestContext* ctx = ctx_.get();
    const size_t k = std::min(numbers.size(), size_t(TestedNumbersLimit));
    ctx->K = int(k);
    // a handful of bytes: a plain loop, not a library copy
    for (size_t i = 0; i < k; ++i) ctx->X[i] = numbers[i];
    FillNumberMask(*ctx);
    ctx->Links.ResetColumnCounters();
    for (uint8_t number : active_)
        results[number] = RunNumberTest(number, setup, *ctx) ? 1 : 0;
    ctx->Links.RecordColumnChecks(results, ConditionLinksLE, ConditionCrossLinksLE, ConditionRecoveryLevelsLE,
                                  setup.Links.LinksInUse());
}

namespace {

std::array<uint64_t, 2> MaskOf(const uint8_t* numbers, int count)
{
    std::array<uint64_t, 2> m{};
    for (int i = 0; i < count; ++i)
        if (numbers[i] >= 1 && numbers[i] <= 90)
            m[size_t((numbers[i] - 1) >> 6)] |= uint64_t(1) << ((numbers[i] - 1) & 63);
    return m;
}

}  // namespace

bool KeptCombinations::SubsetCovered(const std::array<uint64_t, 2>& mask, int size, int missLimit, int need) const
{
    // Newest first: in the order of the loop the combinations kept last are the likeliest covers.
    int found = 0;
    for (auto it = masks_.rbegin(); it != masks_.rend(); ++it) {
        const int common = std::popcount((*it)[0] & mask[0]) + std::popcount((*it)[1] & mask[1]);
        if (size - common < missLimit && ++found >= need)
            return true;
    }
    return false;
}

bool KeptCombinations::IsCombinationCovered(const NumberListBytes& list, int k, const FirstFitParameters& p) const
{
    return SubsetCovered(MaskOf(list.data(), k), k, p.CoverMissLimit, std::max<int>(1, p.StartNeed));
}

bool KeptCombinations::IsCoveredBySubsets(const NumberListBytes& list, int k, int subset,
                                          const FirstFitParameters& p) const
{
    std::array<int, 10> at{};
    for (int j = 0; j < subset; ++j)
        at[size_t(j)] = j;
    for (;;) {
        std::array<uint8_t, 10> part{};
        for (int j = 0; j < subset; ++j)
            part[size_t(j)] = list[size_t(at[size_t(j)])];
        if (!SubsetCovered(MaskOf(part.data(), subset), subset, p.SubsetMissLimit, std::max<int>(1, p.StartNeed)))
            return false;
        int j = subset - 1;
        while (j >= 0 && at[size_t(j)] == k - subset + j)
            --j;
        if (j < 0)
            return true;
        ++at[size_t(j)];
        for (int m = j + 1; m < subset; ++m)
            at[size_t(m)] = at[size_t(m - 1)] + 1;
    }
}

bool KeptCombinations::Store(const NumberListBytes& list)
{
    if (masks_.size() >= KeptCombinationsMax)
        return false;
    int count = 0;
    while (count < NumberListSize && list[size_t(count)] != 0)
        ++count;
    masks_.push_back(MaskOf(list.data(), count));
    return true;
}

struct CombinationAcceptPath::Parts {
    Parts(NumberGamesExpansionJob& job, ExpansionRunState& state, const NumberGamesOutputs& outputs)
        : Outputs(outputs), Path(job, state, Outputs, Kept)
    {
    }
    NumberGamesOutputs Outputs;
    KeptCombinations Kept;
    Consumer Path;
    Chunk One;
};

CombinationAcceptPath::CombinationAcceptPath(NumberGamesExpansionJob& job, ExpansionRunState& state,
                                             const NumberGamesOutputs& outputs)
    : parts_(std::make_unique<Parts>(job, state, outputs))
{
}

CombinationAcceptPath::~CombinationAcceptPath() = default;

bool CombinationAcceptPath::Take(const NumberListBytes& numbers, int k, bool accepted)
{
    Chunk& one = parts_->One;
    one.Begin = 0;
    one.End = 1;
    one.Count = 0;
    if (accepted)
        one.Add(numbers.data(), k, 0);
    return parts_->Path.Replay(one);
}
