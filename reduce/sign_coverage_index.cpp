// The coverage pass of the sign games over the index of the buffered columns.
#include "reduce/sign_coverage_index.h"

#include <algorithm>
#include <array>
#include <bit>

#include "reduce/sign_column_codes.h"

bool SignCoverageIndex::Load(const std::vector<SignMasks>& records, int matches, int errors, bool refineNeighbours)
{
    matches_ = matches;
    errors_ = errors;
    refine_ = refineNeighbours;
    const size_t n = records.size();
    const size_t words = (SignCodeSpace(matches) + 63) / 64;
    code_.resize(n);
    idAt_.resize(n);
    need_.assign(n, 0);
    buffered_.assign(words, 0);
    inNeed_.assign(words, 0);
    inNeedCount_.assign(SignCodeSpace(matches), 0);
    for (size_t i = 0; i < n; ++i) {
        const int32_t code = SignColumnCode(records[i], matches);
        if (code < 0)
            return false;
        code_[i] = uint32_t(code);
        idAt_[i] = uint32_t(i);
        buffered_[size_t(code) >> 6] |= uint64_t(1) << (code & 63);
    }
    groupsBefore_.resize(words);
    uint32_t groups = 0;
    for (size_t w = 0; w < words; ++w) {
        groupsBefore_[w] = groups;
        groups += uint32_t(std::popcount(buffered_[w]));
    }
    // Counting sort of the records by column; a group keeps the order the records were loaded in.
    groupStart_.assign(size_t(groups) + 1, 0);
    const auto group = [&](uint32_t code) {
        const uint64_t below = buffered_[code >> 6] & ((uint64_t(1) << (code & 63)) - 1);
        return groupsBefore_[code >> 6] + uint32_t(std::popcount(below));
    };
    for (uint32_t code : code_)
        ++groupStart_[group(code) + 1];
    for (size_t g = 1; g <= groups; ++g)
        groupStart_[g] += groupStart_[g - 1];
    byColumn_.resize(n);
    std::vector<uint32_t> fill(groupStart_.begin(), groupStart_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        byColumn_[fill[group(code_[i])]++] = uint32_t(i);
    return true;
}

std::pair<const uint32_t*, const uint32_t*> SignCoverageIndex::RecordsOf(uint32_t code) const
{
    const uint64_t below = buffered_[code >> 6] & ((uint64_t(1) << (code & 63)) - 1);
    const uint32_t g = groupsBefore_[code >> 6] + uint32_t(std::popcount(below));
    return {byColumn_.data() + groupStart_[g], byColumn_.data() + groupStart_[g + 1]};
}

void SignCoverageIndex::ReverseOrder()
{
    std::reverse(idAt_.begin(), idAt_.end());
}

// What the records in need near a column give its neighbours: those within the errors count for
// every entry; one difference further, for the column itself and for the neighbours that change one
// of the matches where they differ; two further, for the neighbour that takes their sign on one of
// those matches.
struct SignCoverageIndex::NeighbourTally {
    uint32_t All = 0;
    uint32_t ItselfOnly = 0;
    std::array<uint32_t, 13> OnMatch{};
    std::array<std::array<uint32_t, 3>, 13> OnSign{};
};

uint32_t SignCoverageIndex::RecordsInNeed(uint32_t code) const
{
    uint32_t count = 0;
    const auto [first, last] = RecordsOf(code);
    for (const uint32_t* id = first; id != last; ++id)
        count += need_[*id] != 0;
    return count;
}

uint32_t SignCoverageIndex::BestNeighbour(uint32_t code, const CoveragePassOptions& options) const
{
    // A neighbour differs from the column in one match, so only records within two differences more
    // than the errors can come within one more than the errors of it.
    NeighbourTally tally;
    ForEachSignColumnWithin(code, matches_, errors_ + 2,
                            [&](uint32_t c, int differences, const uint8_t* changedAt, const uint8_t* changedTo) {
                                // The bits are a small table that mostly says no: the records are
                                // looked at only where it says yes.
                                if (!InNeed(c))
                                    return;
                                const uint32_t w = inNeedCount_[c] < 255 ? inNeedCount_[c] : RecordsInNeed(c);
                                if (differences <= errors_) {
                                    tally.All += w;
                                } else if (differences == errors_ + 1) {
                                    tally.ItselfOnly += w;
                                    for (int k = 0; k < differences; ++k)
                                        tally.OnMatch[changedAt[k]] += w;
                                } else {
                                    for (int k = 0; k < differences; ++k)
                                        tally.OnSign[changedAt[k]][changedTo[k]] += w;
                                }
                            });
    const SignDigits digits(code, matches_);
    // Entry 0 is the column itself; then, match by match, the columns with one of its other signs
    // there, signs taken in the order 1, X, 2.
    uint32_t best = tally.All + tally.ItselfOnly;
    uint32_t chosen = code;
    for (int step = 0; step < matches_; ++step) {
        const int j = options.MatchesFromLast ? matches_ - 1 - step : step;
        const uint32_t weight = PowersOfThree[size_t(j)];
        const uint32_t own = digits.Digit[size_t(j)];
        const uint32_t base = code - own * weight;
        for (uint32_t s = 0; s < 3; ++s) {
            if (s == own)
                continue;
            const uint32_t count = tally.All + tally.OnMatch[size_t(j)] + tally.OnSign[size_t(j)][s];
            if (options.TieTakesLast ? count >= best : count > best) {
                best = count;
                chosen = base + s * weight;
            }
        }
    }
    return chosen;
}

void SignCoverageIndex::Mark(uint32_t candidate, uint32_t& covered)
{
    ForEachSignColumnWithin(candidate, matches_, errors_ + 1, [&](uint32_t c, int differences, auto, auto) {
        if (!InNeed(c))
            return;
        bool stillInNeed = false;
        const auto [first, last] = RecordsOf(c);
        for (const uint32_t* id = first; id != last; ++id) {
            uint8_t& need = need_[*id];
            if (need == 0)
                continue;
            if (differences <= errors_)
                need = 0;
            else
                --need;
            if (need == 0) {
                ++covered;
                if (inNeedCount_[c] < 255)
                    --inNeedCount_[c];
            } else {
                stillInNeed = true;
            }
        }
        if (inNeedCount_[c] == 255)
            inNeedCount_[c] = uint8_t(std::min<uint32_t>(255, RecordsInNeed(c)));
        if (!stillInNeed)
            inNeed_[c >> 6] &= ~(uint64_t(1) << (c & 63));
    });
}

CoveragePassResult SignCoverageIndex::RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                                              const PollStop& poll)
{
    CoveragePassResult result;
    std::fill(need_.begin(), need_.end(), options.StartNeed);
    for (uint32_t code : code_)
        inNeedCount_[code] = 0;
    for (uint32_t code : code_) {
        inNeed_[code >> 6] |= uint64_t(1) << (code & 63);
        if (inNeedCount_[code] < 255)
            ++inNeedCount_[code];
    }
    uint32_t covered = 0;
    const size_t n = idAt_.size();
    for (int k = options.StartNeed; k >= 1; --k) {
        for (size_t position = 0; position < n; ++position) {
            const uint32_t id = idAt_[position];
            if (need_[id] < k)
                continue;
            const uint32_t candidate = refine_ ? BestNeighbour(code_[id], options) : code_[id];
            Mark(candidate, covered);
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
