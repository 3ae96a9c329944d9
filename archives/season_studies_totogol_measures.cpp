// The Totogol result measures.
#include "archives/season_studies_totogol_measures.h"

#include <algorithm>
#include <vector>

namespace {

// Reduces the winning boxes of a Totogol record to single numbers. Sums, distances and
// interruptions walk the list that TotogolBoxes returns, while runs and pairs test bits of the
// record's Words through Winning. Which boxes form a pair depends on the season and contest, which
// the two slip predicates decide through From. Nothing is kept between calls.
constexpr int FirstSlip32Season = 1998;

// The contest counts only within the first season: with 17 asked, contest 16 of 1998 fails, and
// contest 1 of 1999 passes.
bool From(const TSeasonArchiveRecord& r, int contest)
{
    const int year = SeasonYear(r);
    return year > FirstSlip32Season || (year == FirstSlip32Season && r.Contest >= contest);
}

// Each word holds fifteen boxes from bit 0 up, so box 16 is bit 0 of Words[1] and box 32 is bit 1
// of Words[2]. The box must be at least 1, or the shift would be negative.
bool Winning(const TSeasonArchiveRecord& r, int box)
{
    if (box <= 15) return (r.Words[0] >> (box - 1)) & 1u;
    if (box <= 30) return (r.Words[1] >> (box - 16)) & 1u;
    return (r.Words[2] >> (box - 31)) & 1u;
}

// Pairs (b, partner(b)) with both boxes winning.
template <class Partner>
uint8_t BothWinning(const TSeasonArchiveRecord& r, int pairs, Partner partner)
{
    uint8_t count = 0;
    for (int b = 1; b <= pairs; ++b)
        if (Winning(r, b) && Winning(r, partner(b))) ++count;
    return count;
}

}  // namespace

bool SymmetriesOnSlip32(const TSeasonArchiveRecord& r)
{
    return From(r, 17);
}

bool ParallelsOnSlip32(const TSeasonArchiveRecord& r)
{
    // the same season rule as the symmetries' (not season 1998/99 alone), from contest 14
    return From(r, 14);
}

uint8_t ResultSumTotogol(const TSeasonArchiveRecord& r)
{
    int sum = 0;
    for (uint8_t b : TotogolBoxes(r)) sum += b;
    return uint8_t(sum);
}

uint8_t ResultMinDistanceTotogol(const TSeasonArchiveRecord& r)
{
    const std::vector<uint8_t> w = TotogolBoxes(r);
    // The widest possible gap is 32 - 1 = 31, so 32 survives only when there is no gap to compare.
    int least = 32;
    for (size_t k = 1; k < w.size(); ++k) least = std::min(least, w[k] - w[k - 1]);
    return uint8_t(least);
}

uint8_t ResultMaxDistanceTotogol(const TSeasonArchiveRecord& r)
{
    const std::vector<uint8_t> w = TotogolBoxes(r);
    int most = 0;
    for (size_t k = 1; k < w.size(); ++k) most = std::max(most, w[k] - w[k - 1]);
    return uint8_t(most);
}

uint8_t ResultGlobalDistanceTotogol(const TSeasonArchiveRecord& r)
{
    const std::vector<uint8_t> w = TotogolBoxes(r);
    if (w.empty()) return 32;
    if (w.back() > w.front()) return uint8_t(w.back() - w.front());
    return uint8_t(w.front() - 1);
}

uint8_t ResultLongestRunTotogol(const TSeasonArchiveRecord& r)
{
    // Starts at 1 because the loop counts adjacent pairs, not boxes: 4, 5, 6 make two pairs and a
    // run of 3.
    int current = 1, best = 0;
    for (int b = 1; b <= 31; ++b) {
        if (Winning(r, b) && Winning(r, b + 1)) {
            ++current;
        } else {
            best = std::max(best, current);
            current = 1;
        }
    }
    // A run that reaches box 32 never enters the else branch, so it is compared here.
    return uint8_t(std::max(best, current));
}

uint8_t ResultSymmetriesTotogol(const TSeasonArchiveRecord& r)
{
    if (SymmetriesOnSlip32(r)) return BothWinning(r, 16, [](int b) { return 33 - b; });
    return BothWinning(r, 15, [](int b) { return 31 - b; });
}

uint8_t ResultParallelsTotogol(const TSeasonArchiveRecord& r)
{
    if (ParallelsOnSlip32(r)) return BothWinning(r, 16, [](int b) { return b + 16; });
    return BothWinning(r, 15, [](int b) { return b + 15; });
}

uint8_t ResultInterruptionsTotogol(const TSeasonArchiveRecord& r)
{
    const std::vector<uint8_t> w = TotogolBoxes(r);
    uint8_t count = 0;
    for (size_t k = 1; k < w.size(); ++k)
        if (w[k] - w[k - 1] > 1) ++count;
    return count;
}
