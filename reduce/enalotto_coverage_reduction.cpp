// Enalotto's coverage passes and their tries.
#include "reduce/enalotto_coverage_reduction.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "reduce/batch_annealing.h"
#include "expand/column_buffers.h"

namespace {

// Reduces a list of combinations greedily: a pass walks them in a given order, keeps a candidate
// for those still in need and lowers the needs of all it covers, until enough are covered. Reduce
// repeats such passes as tries and holds on to the smallest result, while reversals, changed
// tie-breaking and the swaps of the annealing vary the walk. Combinations, masks and needs share
// one index, and order_ alone is rearranged. Stop requests and counters pass through the run
// state, which Pass reads and updates after each kept combination.
std::array<uint64_t, 2> MaskOf(const EnalottoCombination& c)
{
    // Number n takes bit n - 1 over the two words: 64 is bit 63 of the first, 65 is bit 0 of the
    // second. Numbers outside 1..90 are left out.
    std::array<uint64_t, 2> m{};
    for (uint8_t n : c)
        if (n >= 1 && n <= 90)
            m[size_t((n - 1) >> 6)] |= uint64_t(1) << ((n - 1) & 63);
    return m;
}

int Score(const std::array<uint64_t, 2>& a, const std::array<uint64_t, 2>& b)
{
    // The numbers in common, whatever their order: 1 to 6 against 4 to 9 gives 3.
    return std::popcount(a[0] & b[0]) + std::popcount(a[1] & b[1]);
}

void DropTryEnd(ExpansionRunState& state)
{
    uint16_t expected = StopReductionTry;
    // Clears the request only if it is still the end of a try; a plain store could wipe out a stop
    // of the whole run made meanwhile.
    state.StopRequest.compare_exchange_strong(expected, StopNone);
}

}  // namespace

EnalottoReductionParameters EnalottoReductionParametersOf(const TReductionSettingsRecord& settings)
{
    EnalottoReductionParameters p;
    p.AllowedErrors = std::min<int>(settings.AllowedErrors, 5);
    // At least 1, because a need of 0 means covered, and at most 255, to fit the byte.
    p.StartNeed = uint8_t(std::clamp<int>(SettingsNumber(settings.StartNeed.Get()), 1, 255));
    p.Tries = std::max<uint32_t>(1, SettingsNumber(settings.Tries.Get()));
    const std::string coverage = settings.Coverage.Get();
    // An empty field means full coverage, but a given 0 stays 0, and the pass then ends with its
    // first kept combination.
    p.CoveragePercent = coverage.empty() ? 100 : std::min<uint16_t>(255, SettingsNumber(coverage));
    p.RefineNeighbours = (settings.NeighbourRefinement & 0xFF) == 0;
    return p;
}

EnalottoCoverageReduction::EnalottoCoverageReduction(const EnalottoReductionParameters& parameters,
                                                     std::vector<uint8_t> forecast, uint32_t costPerCombination)
    : parameters_(parameters), forecast_(std::move(forecast)), cost_(costPerCombination),
      annealing_(parameters.Tries)
{
}

EnalottoCombination EnalottoCoverageReduction::BestNeighbour(const EnalottoCombination& candidate) const
{
    // Entry 0 is the candidate; then each position from the last, each forecast number from the last
    // that the candidate does not hold, in its place.
    std::vector<EnalottoCombination> entries{candidate};
    // With 10 forecast numbers each of the 6 positions takes 4 others, 24 neighbours in all,
    // unless NeighboursMax cuts the list and with it the first positions.
    for (int p = 5; p >= 0 && entries.size() < NeighboursMax; --p)
        for (auto f = forecast_.rbegin(); f != forecast_.rend() && entries.size() < NeighboursMax; ++f) {
            if (std::find(candidate.begin(), candidate.end(), *f) != candidate.end())
                continue;
            EnalottoCombination e = candidate;
            e[size_t(p)] = *f;
            entries.push_back(e);
        }
    std::vector<std::array<uint64_t, 2>> masks;
    for (const EnalottoCombination& e : entries)
        masks.push_back(MaskOf(e));
    std::vector<uint32_t> counts(entries.size(), 0);
    const int t = parameters_.ScoreThreshold(), nt = parameters_.NeighbourThreshold();
    for (size_t r = 0; r < combinations_.size(); ++r) {
        if (needs_[r] == 0)
            continue;
        // A neighbour differs by one number, so its score is at most s0 + 1. With a neighbour
        // threshold one below the score threshold, what is skipped here could not count for any
        // entry.
        const int s0 = Score(masks[0], masks_[r]);
        if (s0 < nt)
            continue;
        if (s0 > nt)
            ++counts[0];
        for (size_t e = 1; e < entries.size(); ++e)
            if (Score(masks[e], masks_[r]) >= t)
                ++counts[e];
    }
    // Ties go to the earliest entry in even cycles, the candidate itself first, and to the latest
    // in odd ones, so that tries differ.
    const bool lastWins = (cycle_ & 1) != 0;
    size_t best = 0;
    for (size_t e = 1; e < entries.size(); ++e)
        if (counts[e] > counts[best] || (lastWins && counts[e] == counts[best]))
            best = e;
    EnalottoCombination chosen = entries[best];
    // A replaced number stands in the old one's place, so the order is restored here.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

EnalottoCoverageReduction::PassEnd EnalottoCoverageReduction::Pass(ExpansionRunState& state, bool tryMayEnd,
                                                                    std::vector<EnalottoCombination>& kept)
{
    DropTryEnd(state);
    const size_t n = combinations_.size();
    std::fill(needs_.begin(), needs_.end(), parameters_.StartNeed);
    // Rounded to the nearest, halves up: 95% of 130 is 123.5, and (24700 + 100) / 200 gives 124.
    // The 64 bits keep the product from overflowing.
    const uint32_t limit = uint32_t((uint64_t(parameters_.CoveragePercent) * n * 2 + 100) / 200);
    const int t = parameters_.ScoreThreshold();
    uint32_t covered = 0;
    ExpansionCounters& c = state.Counters;
    int k = parameters_.StartNeed;
    for (;;) {
        for (size_t p = 0; p < n; ++p) {
            const uint32_t r = order_[p];
            // Round k takes combinations whose need is still at least k, so with a start need of 2
            // the untouched ones come first.
            if (needs_[r] < k || needs_[r] == 0)
                continue;
            const EnalottoCombination candidate =
                parameters_.RefineNeighbours ? BestNeighbour(combinations_[r]) : combinations_[r];
            const std::array<uint64_t, 2> mask = MaskOf(candidate);
            for (size_t j = 0; j < n; ++j) {
                // Skipping the covered ones keeps the byte from wrapping below 0 and lets each
                // combination enter covered once.
                if (needs_[j] == 0)
                    continue;
                const int s = Score(mask, masks_[j]);
                // A score above the threshold clears the whole need at once; one exactly on it
                // takes off 1.
                if (s > t)
                    needs_[j] = 0;
                else if (s == t)
                    --needs_[j];
                else
                    continue;
                covered += needs_[j] == 0;
            }
            ++c.ReducedColumnCount;
            c.ReducedColumnsCost = AddCost(c.ReducedColumnsCost, cost_);
            kept.push_back(candidate);
            if (covered >= limit)
                return PassEnd::Complete;
            const uint16_t stop = state.StopRequest.load(std::memory_order_relaxed);
            if (stop == StopRun)
                return PassEnd::Stopped;
            if (stop == StopReductionTry) {
                // The request is dropped even when this try may not end, so that it does not cut a
                // later one short.
                DropTryEnd(state);
                if (tryMayEnd)
                    return PassEnd::TryEnded;
            }
        }
        if (--k == 0) {
            // A refined candidate need not cover the combination it came from, so needs can
            // outlast round 1; the rounds then begin again. This also ends a pass whose percentage
            // is above 100, where the limit is out of reach.
            if (std::none_of(needs_.begin(), needs_.end(), [](uint8_t need) { return need > 0; }))
                return PassEnd::Complete;
            k = parameters_.StartNeed;
        }
    }
}

void EnalottoCoverageReduction::EndOfBatch()
{
    const size_t n = order_.size();
    const uint32_t blocks = uint32_t((n + ColumnBuffers::RecordsPerBlock - 1) / ColumnBuffers::RecordsPerBlock);
    // Without combinations, blocks - 1 would wrap, hence the 0. With RecordsPerBlock + 5
    // combinations there are 2 blocks and the last holds 5.
    const uint32_t lastRecords = blocks == 0 ? 0 : uint32_t(n - size_t(blocks - 1) * ColumnBuffers::RecordsPerBlock);
    annealing_.EndOfBatch(blocks, lastRecords, [this](size_t a, size_t b) { std::swap(order_[a], order_[b]); });
}

bool EnalottoCoverageReduction::Reduce(std::vector<EnalottoCombination> combinations, ExpansionRunState& state)
{
    combinations_ = std::move(combinations);
    masks_.clear();
    for (const EnalottoCombination& comb : combinations_)
        masks_.push_back(MaskOf(comb));
    order_.resize(combinations_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        order_[i] = uint32_t(i);
    needs_.assign(combinations_.size(), 0);
    best_.clear();
    ExpansionCounters& c = state.Counters;
    DropTryEnd(state);
    state.Publish();
    while (!state.StopRequested() && c.ReductionTriesDone < parameters_.Tries) {
        // Cycles 4 to 7 walk the order backwards, and the reversal after cycle 7 turns it round
        // again.
        if (cycle_ == 4)
            std::reverse(order_.begin(), order_.end());
        c.ReducedColumnCount = 0;
        c.ReducedColumnsCost = 0;
        std::vector<EnalottoCombination> kept;
        // The first try always runs whole, so that there is a best one to keep.
        const PassEnd end = Pass(state, bestCount_ != NoBest, kept);
        // A stopped run drops the unfinished try, but best_ keeps the result of earlier ones.
        if (end == PassEnd::Stopped || state.StopRequested())
            return false;
        // An equal count does not replace the best, so the earliest of equals stays.
        if (end == PassEnd::Complete && c.ReducedColumnCount < bestCount_) {
            bestCount_ = c.ReducedColumnCount;
            c.BestReducedCount = c.ReducedColumnCount;
            c.BestReducedCost = c.ReducedColumnsCost;
            best_ = std::move(kept);
        }
        // A try cut short has too low a count to compare and stays out of the batch, though it is
        // still numbered among the tries done.
        if (end == PassEnd::Complete)
            annealing_.TryCounted(c.ReducedColumnCount);
        ++c.ReductionTriesDone;
        state.Publish();
        if (c.ReductionTriesDone % 8 == 0)
            EndOfBatch();
        if (cycle_ == 7)
            std::reverse(order_.begin(), order_.end());
        cycle_ = uint16_t((cycle_ + 1) & 7);
    }
    state.Publish();
    return !state.StopRequested();
}
