// The coverage pass of the sign games over the index of the buffered columns.
#include "reduce/sign_coverage_index.h"

#include <algorithm>
#include <array>
#include <bit>

#include "reduce/sign_column_codes.h"

void SignCoverageIndex::Load(std::vector<uint32_t> codes, int matches, int errors, bool refineNeighbours)
{
    buffered_.Clear(matches);
    several_.Clear(matches);
    inNeed_.Clear(matches);
    severalRecords_.clear();
    matches_ = matches;
    errors_ = errors;
    refine_ = refineNeighbours;
    codeAt_ = std::move(codes);
    reordered_ = false;
    for (uint32_t code : codeAt_) {
        if (!buffered_.Contains(code)) {
            buffered_.Add(code);
        } else if (several_.Contains(code)) {
            ++severalRecords_[code];
        } else {
            several_.Add(code);
            severalRecords_[code] = 2;
        }
    }
}

void SignCoverageIndex::ReverseOrder()
{
    std::reverse(codeAt_.begin(), codeAt_.end());
    reordered_ = true;
}

uint32_t SignCoverageIndex::BestNeighbour(uint32_t code, const CoveragePassOptions& options) const
{
    // What the records in need near the column give its neighbours: those within the errors count
    // for every entry; one difference further, for the column itself and for the neighbours that
    // change one of the matches where they differ; two further, for the neighbour that takes their
    // sign on one of those matches. A neighbour differs from the column in one match, so no record
    // further away comes within one more than the errors of it.
    uint32_t all = 0;
    uint32_t itselfOnly = 0;
    std::array<uint32_t, 13> onMatch{};
    std::array<uint32_t, 26> onStep{};
    const uint32_t* const inNeed = inNeed_.Words();
    const uint32_t* const several = several_.Words();
    const int errors = errors_;
    const int radius = errors + 2;
    const uint32_t low = code % 27;
    const std::array<uint32_t, 4>& within = SignLow.Within[low];
    const std::array<uint8_t, 27>& lowDifferences = SignLow.Differences[low];
    const std::array<uint16_t, 27>& lowSteps = SignLow.Steps[low];
    ForEachSignWordWithin(code, matches_, radius, [&, inNeed, several, errors, radius](uint32_t word, int highDifferences, SignPath highPath) {
        // The words mostly say no: the rest is done only for the columns in need they hold.
        uint32_t hits = inNeed[word] & within[size_t(std::min(radius - highDifferences, 3))];
        while (hits != 0) {
            const int bit = std::countr_zero(hits);
            hits &= hits - 1;
            const uint32_t w = (several[word] >> bit) & 1 ? severalRecords_.at(word * 27 + uint32_t(bit)) : 1;
            const int lowCount = lowDifferences[size_t(bit)];
            const int differences = highDifferences + lowCount;
            if (differences <= errors) {
                all += w;
                continue;
            }
            // The steps on the first three matches, then those on the others (numbered from the
            // fourth match on).
            uint32_t steps = lowSteps[size_t(bit)];
            SignPath high = highPath;
            if (differences == errors + 1) {
                itselfOnly += w;
                for (int k = 0; k < lowCount; ++k, steps >>= 5)
                    onMatch[(steps & 31) >> 1] += w;
                for (int k = 0; k < highDifferences; ++k, high >>= 5)
                    onMatch[((high & 31) >> 1) + 3] += w;
            } else {
                for (int k = 0; k < lowCount; ++k, steps >>= 5)
                    onStep[steps & 31] += w;
                for (int k = 0; k < highDifferences; ++k, high >>= 5)
                    onStep[(high & 31) + 6] += w;
            }
        }
    });
    // Entry 0 is the column itself; then, match by match, the columns with one of its other signs
    // there, signs taken in the order 1, X, 2 (as the steps are).
    const SignSteps steps(code, matches_);
    uint32_t best = all + itselfOnly;
    uint32_t chosen = code;
    for (int step = 0; step < matches_; ++step) {
        const int j = options.MatchesFromLast ? matches_ - 1 - step : step;
        for (int s = 2 * j; s < 2 * j + 2; ++s) {
            const uint32_t count = all + onMatch[size_t(j)] + onStep[size_t(s)];
            if (options.TieTakesLast ? count >= best : count > best) {
                best = count;
                chosen = code + steps.Delta[size_t(s)];
            }
        }
    }
    return chosen;
}

template <bool NeedsByColumn>
void SignCoverageIndex::Mark(uint32_t candidate, uint32_t& covered)
{
    uint32_t* const inNeed = inNeed_.Words();
    const uint32_t* const several = several_.Words();
    uint8_t* const need = need_.data();
    const int errors = errors_;
    const int radius = errors + 1;
    const uint32_t low = candidate % 27;
    const std::array<uint32_t, 4>& within = SignLow.Within[low];
    const std::array<uint8_t, 27>& lowDifferences = SignLow.Differences[low];
    ForEachSignWordWithin(candidate, matches_, radius, [&, inNeed, several, need, errors, radius](uint32_t word, int highDifferences, SignPath) {
        uint32_t hits = inNeed[word] & within[size_t(std::min(radius - highDifferences, 3))];
        if (hits == 0)
            return;
        if constexpr (NeedsByColumn) {
            // Those within the errors are covered, the others lose one of their need.
            for (uint32_t rest = hits; rest != 0; rest &= rest - 1) {
                const int bit = std::countr_zero(rest);
                uint8_t& n = need[word * 27 + uint32_t(bit)];
                n = highDifferences + lowDifferences[size_t(bit)] <= errors ? 0 : uint8_t(n - 1);
                if (n != 0)
                    hits &= ~(uint32_t(1) << bit);
            }
        }
        // What is left is covered (with a need of 1, everything within reach).
        inNeed[word] &= ~hits;
        const bool counted = (several[word] & hits) != 0;
        for (; hits != 0; hits &= hits - 1)
            covered += counted ? RecordsOf(word * 27 + uint32_t(std::countr_zero(hits))) : 1;
    });
}

CoveragePassResult SignCoverageIndex::RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                                              const PollStop& poll)
{
    CoveragePassResult result;
    startNeed_ = options.StartNeed;
    const bool needsByColumn = startNeed_ > 1;
    if (needsByColumn && need_.size() != SignCodeSpace(matches_))
        need_.assign(SignCodeSpace(matches_), 0);
    for (uint32_t code : codeAt_) {
        inNeed_.Add(code);
        if (needsByColumn)
            need_[code] = startNeed_;
    }
    uint32_t covered = 0;
    const size_t n = codeAt_.size();
    for (int k = startNeed_; k >= 1; --k) {
        for (size_t position = 0; position < n; ++position) {
            const uint32_t code = codeAt_[position];
            if (!inNeed_.Contains(code) || (needsByColumn && need_[code] < k))
                continue;
            const uint32_t candidate = refine_ ? BestNeighbour(code, options) : code;
            if (needsByColumn)
                Mark<true>(candidate, covered);
            else
                Mark<false>(candidate, covered);
            ++result.Candidates;
            const bool kept = keep(candidate);
            const uint16_t stop = poll();
            if (covered >= options.CoverageLimit)
                return result;
            if (!kept || stop == 1) {
                result.End = PassEnd::Stopped;
                return result;
            }
            if (stop == 3) {
                result.End = PassEnd::TryEnded;
                return result;
            }
        }
    }
    return result;
}
