// The reduction and condensation of the sign games written out as plain scans, the reference that
// the benchmark and the tests hold the program's indexed passes against: every candidate is scored
// against every buffered record, every merge partner is sought from the first record on. It shares
// no code with the program.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace literal {

using Column = std::array<uint16_t, 3>;

// Bit m of a mask says that match m may take that mask's sign, so a match can hold several signs
// once Condense has merged records. Status has two meanings: in a coverage pass it is the need
// left, 0 when covered; in Condense 0 is in play and 1 is merged away.
struct Record {
    Column Masks{};
    uint8_t Status = 0;
};

// The bits set in each 13-bit mask, as the scores count them.
inline const std::array<uint8_t, 8192>& BitCounts()
{
    static const std::array<uint8_t, 8192> table = [] {
        std::array<uint8_t, 8192> t{};
        for (unsigned m = 1; m < 8192; ++m)
            t[m] = uint8_t(t[m >> 1] + (m & 1));
        return t;
    }();
    return table;
}

// Counts the signs two columns share. For columns with one sign a match this is the number of
// equal matches, 13 for a column of 13 matches against itself.
inline int Score(const Column& a, const Column& b)
{
    const std::array<uint8_t, 8192>& bits = BitCounts();
    return bits[(a[0] & b[0]) & 0x1FFF] + bits[(a[1] & b[1]) & 0x1FFF] + bits[(a[2] & b[2]) & 0x1FFF];
}

struct Settings {
    int Matches = 13;
    int Errors = 1;
    int Method = 1;
    int StartNeed = 1;
    uint32_t Tries = 1;
    uint32_t CoveragePercent = 100;
    int SecondTolerance = 2;
    bool Refine = false;
    uint32_t CostPerColumn = 1;
};

// The state of one run, as the globals of the reduction hold it.
class SignReduction {
public:
    explicit SignReduction(const Settings& s) : s_(s)
    {
        // With 13 matches and 1 error threshold_ is 11: a score of 12 or 13 covers a record
        // outright, and exactly 11 takes one off its need. A neighbour differs in one match and
        // gains one point at most, hence 10 for neighbourThreshold_. A SecondTolerance of 2 makes
        // the first-fit pass accept 12 and up.
        threshold_ = s.Matches - s.Errors - 1;
        neighbourThreshold_ = threshold_ - 1;
        tolerance_ = s.Matches - s.SecondTolerance;
        if (s.Tries > 1)
            seed_ = 1717;
    }

    std::vector<Record> Buffer;      // the expanded records of the current batch
    std::vector<Column> WorkArea;    // the kept columns
    uint32_t ReducedCount = 0;
    uint32_t ReducedCost = 0;
    uint32_t BestCount = 0;
    uint32_t BestCost = 0;
    uint32_t TriesDone = 0;
    // Not set back in this class: once true, Reduce makes a single try and adds to the counts of
    // the earlier batches.
    bool IntermediateDone = false;

    // The pass when the buffers fill: the kept columns of a coverage pass are handed to done (and
    // the work area emptied); a first-fit pass keeps its work area for the next.
    template <class Done>
    void IntermediatePass(Done&& done)
    {
        keepMode_ = 2;
        TriesDone = 0;
        if (s_.Method == 1 || !IntermediateDone)
            WorkArea.clear();
        IntermediateDone = true;
        limit_ = Limit();
        if (s_.Method == 1)
            CoveragePass();
        else
            FirstFitPass();
        BestCount = ReducedCount;
        BestCost = ReducedCost;
        if (s_.Method == 1) {
            done(WorkArea);
            WorkArea.clear();
        }
        Buffer.clear();
    }

    // The driver after the loop.
    void Reduce()
    {
        batchBest_ = previousBatchBest_ = BestCount = 400000;
        uint32_t tries = s_.Tries;
        if (IntermediateDone)
            tries = 1;
        // Mode 2 stores the columns as the only pass finds them, 0 just counts them, and 1 stores
        // them in the repeat of a better pass. Several tries start with 0, so WorkArea ends with
        // the best try's columns.
        keepMode_ = tries == 1 || s_.Method == 2 ? 2 : 0;
        if (s_.Method == 1 || !IntermediateDone)
            WorkArea.clear();
        limit_ = Limit();
        if (s_.Method == 2) {
            if (!IntermediateDone)
                ReducedCount = ReducedCost = 0;
            FirstFitPass();
            BestCount = ReducedCount;
            BestCost = ReducedCost;
            return;
        }
        while (TriesDone < tries) {
            // Eight variants in turn: bit 0 of cycle_ sets the tie rule and bit 1 the order of the
            // matches in BestNeighbour, while cycles 4 to 7 run on the reversed buffer, which is
            // turned back after 7.
            tie_ = (cycle_ & 1) != 0;
            order_ = (cycle_ & 2) != 0;
            if (cycle_ == 4)
                ReverseColumnOrder();
            if (!IntermediateDone)
                ReducedCount = ReducedCost = 0;
            CoveragePass();
            if (ReducedCount < BestCount) {
                BestCount = ReducedCount;
                BestCost = ReducedCost;
                // The better pass only counted, so it runs again to store its columns. The same
                // buffer and settings give the same columns; the counts are zeroed first or they
                // would double.
                if (keepMode_ == 0) {
                    keepMode_ = 1;
                    WorkArea.clear();
                    ReducedCount = ReducedCost = 0;
                    CoveragePass();
                }
            }
            keepMode_ = 0;
            batchBest_ = std::min(batchBest_, ReducedCount);
            ++TriesDone;
            if (TriesDone % 8 == 0) {
                if (batchBest_ < previousBatchBest_) {
                    previousBatchBest_ = batchBest_;
                } else if (s_.Tries > 1) {
                    // d is zero or below here. With temperature_ at 1, d = 0 gives t = 0.5, so the
                    // last swaps are undone about half the time; d = -2 gives about 0.07 and they
                    // are mostly undone.
                    const int64_t d = int64_t(previousBatchBest_) - int64_t(batchBest_);
                    const double t = d > -100 ? std::exp(double(d)) * temperature_ / 2 : 100.0;
                    if (RealDraw() > t)
                        UndoColumnSwaps();
                }
                // Swapping and undoing both fall on cycle 7, while the buffer is reversed, so the
                // positions noted in swaps_ still fit eight tries later.
                if (s_.Tries > 1)
                    SwapRandomColumns();
                temperature_ -= 0.01;
                batchBest_ = 400000;
            }
            if (cycle_ == 7)
                ReverseColumnOrder();
            cycle_ = cycle_ == 7 ? 0 : cycle_ + 1;
        }
    }

    uint32_t Seed() const { return seed_; }

private:
    uint32_t Limit() const
    {
        const double exact = double(s_.CoveragePercent) * double(Buffer.size()) / 100.0;
        return uint32_t(std::floor(exact + 0.5));
    }

    void Keep(const Column& c)
    {
        ++ReducedCount;
        ReducedCost += s_.CostPerColumn;
        if (keepMode_ == 1 || keepMode_ == 2)
            WorkArea.push_back(c);
    }

    Column BestNeighbour(const Column& own)
    {
        // The column itself comes first, then each one that differs in a single match: with one
        // sign a match, 13 matches give 26 neighbours and 27 entries. Their order decides ties
        // below.
        std::vector<Column> entries{own};
        for (int step = 0; step < s_.Matches; ++step) {
            const int m = order_ ? s_.Matches - 1 - step : step;
            const uint16_t bit = uint16_t(1u << m);
            for (int sign = 0; sign < 3; ++sign) {
                if (own[size_t(sign)] & bit)
                    continue;
                Column n = own;
                for (auto& w : n)
                    w = uint16_t(w & ~bit);
                n[size_t(sign)] |= bit;
                entries.push_back(n);
            }
        }
        std::vector<uint32_t> counts(entries.size(), 0);
        for (const Record& r : Buffer) {
            // Covered records bring no gain, and one that scores below neighbourThreshold_ against
            // own cannot reach threshold_ with a neighbour either.
            if (r.Status == 0 || Score(own, r.Masks) < neighbourThreshold_)
                continue;
            for (size_t e = 0; e < entries.size(); ++e)
                if (Score(entries[e], r.Masks) >= threshold_)
                    ++counts[e];
        }
        size_t chosen = 0;
        for (size_t e = 1; e < entries.size(); ++e)
            if (tie_ ? counts[e] >= counts[chosen] : counts[e] > counts[chosen])
                chosen = e;
        return entries[chosen];
    }

    void CoveragePass()
    {
        for (Record& r : Buffer)
            r.Status = uint8_t(s_.StartNeed);
        uint32_t covered = 0;
        // Records that still have the full need become candidates first; each later round also
        // admits those with one less. A covered record, at 0, is below every k.
        for (int k = s_.StartNeed; k >= 1; --k) {
            for (size_t p = 0; p < Buffer.size(); ++p) {
                if (Buffer[p].Status < k)
                    continue;
                const Column candidate = s_.Refine ? BestNeighbour(Buffer[p].Masks) : Buffer[p].Masks;
                for (Record& r : Buffer) {
                    // A covered record must be skipped, or its need could wrap below 0 and covered
                    // would count it again.
                    if (r.Status == 0)
                        continue;
                    const int score = Score(candidate, r.Masks);
                    if (score > threshold_)
                        r.Status = 0;
                    else if (score == threshold_)
                        --r.Status;
                    if (r.Status == 0)
                        ++covered;
                }
                Keep(candidate);
                // Tested after Keep, so a pass over a non-empty buffer keeps at least one column
                // even when limit_ is 0.
                if (covered >= limit_)
                    return;
            }
        }
    }

    void FirstFitPass()
    {
        for (size_t p = 0; p < Buffer.size(); ++p) {
            bool covered = false;
            // The first record of a buffer is kept without a comparison, even when WorkArea holds
            // columns of earlier batches.
            if (p > 0)
                for (const Column& k : WorkArea)
                    if (Score(k, Buffer[p].Masks) > tolerance_) {
                        covered = true;
                        break;
                    }
            if (!covered)
                Keep(Buffer[p].Masks);
        }
    }

    uint32_t Draw(uint32_t n)
    {
        seed_ = seed_ * 134775813u + 1u;
        return uint32_t((uint64_t(seed_) * n) >> 32);
    }

    double RealDraw()
    {
        seed_ = seed_ * 134775813u + 1u;
        return seed_ / 4294967296.0;
    }

    void SwapRandomColumns()
    {
        // Blocks of 3,000, the last with the rest: 7,000 records make three, the last of 1,000.
        // The block is drawn before the place in it, and a before b; another order would give
        // other swaps from the same seed.
        const uint32_t blocks = uint32_t((Buffer.size() + 2999) / 3000);
        const auto pick = [&] {
            const uint32_t block = 1 + Draw(blocks);
            const uint32_t inBlock = block == blocks ? uint32_t(Buffer.size() - (blocks - 1) * 3000) : 3000;
            return size_t(block - 1) * 3000 + Draw(inBlock);
        };
        swaps_.clear();
        for (int k = 0; k < 10; ++k) {
            const size_t a = pick();
            const size_t b = pick();
            std::swap(Buffer[a], Buffer[b]);
            swaps_.emplace_back(a, b);
        }
    }

    void UndoColumnSwaps()
    {
        // Goes backwards, since swaps can share a position: after (1,2) and (2,3), undoing (2,3)
        // first restores the order.
        for (size_t k = swaps_.size(); k-- > 0;)
            std::swap(Buffer[swaps_[k].first], Buffer[swaps_[k].second]);
    }

    void ReverseColumnOrder()
    {
        for (size_t a = 0, b = Buffer.size(); a + 1 < b; ++a, --b)
            std::swap(Buffer[a], Buffer[b - 1]);
    }

    Settings s_;
    int threshold_ = 0;
    int neighbourThreshold_ = 0;
    int tolerance_ = 0;
    uint32_t limit_ = 0;
    int keepMode_ = 0;
    int cycle_ = 0;
    bool tie_ = false;
    bool order_ = false;
    double temperature_ = 1.0;
    uint32_t batchBest_ = 400000;
    uint32_t previousBatchBest_ = 400000;
    uint32_t seed_ = 0;
    std::vector<std::pair<size_t, size_t>> swaps_;
};

// The merging passes: each record in play is merged into the first record in play, from the first
// on, that equals it on every match but one and is disjoint from it there. Returns the merges.
inline uint32_t Condense(std::vector<Record>& records, int matches)
{
    uint32_t merges = 0;
    for (;;) {
        uint32_t pass = 0;
        for (Record& p : records) {
            if (p.Status != 0)
                continue;
            for (Record& q : records) {
                if (q.Status != 0 || &q == &p)
                    continue;
                const unsigned differ = unsigned((p.Masks[0] ^ q.Masks[0]) | (p.Masks[1] ^ q.Masks[1]) |
                                                 (p.Masks[2] ^ q.Masks[2]));
                const unsigned common = unsigned((p.Masks[0] & q.Masks[0]) | (p.Masks[1] & q.Masks[1]) |
                                                 (p.Masks[2] & q.Masks[2]));
                // Two records equal but for match 3, where p has the first sign and q the second,
                // merge, and q then holds both signs there. If p held both and q the second, they
                // would share a sign, common would count all matches, and they would stay apart.
                if (BitCounts()[differ & 0x1FFF] == 1 && BitCounts()[common & 0x1FFF] == matches - 1) {
                    for (size_t w = 0; w < 3; ++w)
                        q.Masks[w] = uint16_t(q.Masks[w] | p.Masks[w]);
                    p.Status = 1;
                    ++pass;
                    break;
                }
            }
        }
        merges += pass;
        // A widened record may now fit another one, so the passes repeat until one merges nothing.
        // Each merge takes a record out of play, so this ends.
        if (pass == 0)
            return merges;
    }
}

}  // namespace literal
