// The coverage pass of the sign games over the index of the buffered columns.
#include "reduce/sign_coverage_index.h"

#include <algorithm>
#include <array>

#include "reduce/sign_column_codes.h"

void SignCoverageIndex::Load(std::vector<uint32_t> codes, int matches, int errors, bool refineNeighbours)
{
    const size_t words = (SignCodeSpace(matches) + 63) / 64;
    buffered_.assign(words, 0);
    several_.assign(words, 0);
    inNeed_.assign(words, 0);
    severalRecords_.clear();
    matches_ = matches;
    errors_ = errors;
    refine_ = refineNeighbours;
    codeAt_ = std::move(codes);
    reordered_ = false;
    for (uint32_t code : codeAt_) {
        const uint64_t bit = uint64_t(1) << (code & 63);
        uint64_t& word = buffered_[code >> 6];
        if (!(word & bit)) {
            word |= bit;
        } else if (several_[code >> 6] & bit) {
            ++severalRecords_[code];
        } else {
            several_[code >> 6] |= bit;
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
    const uint64_t* const inNeed = inNeed_.data();
    const uint64_t* const several = several_.data();
    const int errors = errors_;
    const SignSteps steps(code, matches_);
    ForEachSignColumnWithin(steps, code, errors + 2, [&, inNeed, several, errors](uint32_t c, int differences, SignPath path) {
        // The bits are a small table that mostly says no: the rest is done only where it says yes.
        if (!((inNeed[c >> 6] >> (c & 63)) & 1))
            return;
        const uint32_t w = ((several[c >> 6] >> (c & 63)) & 1) ? severalRecords_.at(c) : 1;
        if (differences <= errors) {
            all += w;
        } else if (differences == errors + 1) {
            itselfOnly += w;
            for (int k = 0; k < differences; ++k, path >>= 5)
                onMatch[size_t((path & 31) >> 1)] += w;
        } else {
            for (int k = 0; k < differences; ++k, path >>= 5)
                onStep[size_t(path & 31)] += w;
        }
    });
    // Entry 0 is the column itself; then, match by match, the columns with one of its other signs
    // there, signs taken in the order 1, X, 2 (as the steps are).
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
    uint64_t* const inNeed = inNeed_.data();
    uint8_t* const need = need_.data();
    const int errors = errors_;
    ForEachSignColumnWithin(SignSteps(candidate, matches_), candidate, errors + 1,
                            [&, inNeed, need, errors](uint32_t c, int differences, SignPath) {
                                const uint64_t bit = uint64_t(1) << (c & 63);
                                if (!(inNeed[c >> 6] & bit))
                                    return;
                                // With a need of 1 everything within reach is covered.
                                if constexpr (NeedsByColumn) {
                                    if (differences <= errors)
                                        need[c] = 0;
                                    else
                                        --need[c];
                                    if (need[c] != 0)
                                        return;
                                }
                                covered += RecordsOf(c);
                                inNeed[c >> 6] &= ~bit;
                            });
}

CoveragePassResult SignCoverageIndex::RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                                              const PollStop& poll)
{
    CoveragePassResult result;
    startNeed_ = options.StartNeed;
    const bool needsByColumn = startNeed_ > 1;
    if (needsByColumn && need_.size() != buffered_.size() * 64)
        need_.assign(buffered_.size() * 64, 0);
    for (uint32_t code : codeAt_) {
        inNeed_[code >> 6] |= uint64_t(1) << (code & 63);
        if (needsByColumn)
            need_[code] = startNeed_;
    }
    uint32_t covered = 0;
    const size_t n = codeAt_.size();
    for (int k = startNeed_; k >= 1; --k) {
        for (size_t position = 0; position < n; ++position) {
            const uint32_t code = codeAt_[position];
            if (!InNeed(code) || (needsByColumn && need_[code] < k))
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
