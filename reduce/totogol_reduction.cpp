// The Totogol reduction: the index of the buffered columns and its coverage pass, the first-fit pass
// and the kept columns.
#include "reduce/totogol_reduction.h"

#include <algorithm>
#include <bit>

#include "reduce/buffered_sign_records.h"

namespace {

// For two columns of eight boxes, 8 minus this is the number of boxes in which they differ, so a
// score of 6 means two boxes changed.
int Shared(uint32_t a, uint32_t b)
{
    return std::popcount(a & b);
}

// Walking the columns near one through the bit of every column costs about this many record scans
// for each column walked.
constexpr uint32_t WalkCost = 8;

}  // namespace

// Refills the tables from the records, and RunPass, BestNeighbour and RecordAt all read them. A
// false return comes partway through the loop and leaves the tables half filled, so the index must
// not be used after it.
bool TotogolCoverageIndex::Load(const std::vector<SignMasks>& records, int errors, bool refineNeighbours)
{
    errors_ = errors;
    refine_ = refineNeighbours;
    const size_t n = records.size();
    set_.resize(n);
    idAt_.resize(n);
    // The needs stay zero until RunPass sets them to the starting need.
    need_.assign(n, 0);
    buffered_.Clear();
    bySet_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t set = TotogolSetOf(records[i]);
        if (std::popcount(set) != 8 || records[i][2] != 0)
            return false;
        set_[i] = set;
        idAt_[i] = uint32_t(i);
        buffered_.Set(TotogolColumnNumber(set));
        // Sorting the pairs puts equal columns side by side in load order, so ForRecordsNear finds
        // the first record of a column with one search and walks on through its duplicates.
        bySet_[i] = {set, uint32_t(i)};
    }
    std::sort(bySet_.begin(), bySet_.end());
    return true;
}

void TotogolCoverageIndex::ReverseOrder()
{
    std::reverse(idAt_.begin(), idAt_.end());
}

template <class F>
void TotogolCoverageIndex::ForRecordsNear(uint32_t set, int radius, F&& f) const
{
    // The scan passes every record, whatever its distance, so f has to test the score. With 193
    // columns within one box (the column and its 8 * 24 changes), the scan is used up to 1544
    // records.
    if (uint64_t(TotogolColumnsWithin(radius)) * WalkCost >= set_.size()) {
        for (uint32_t r = 0; r < set_.size(); ++r)
            f(r);
        return;
    }
    ForEachTotogolColumnWithin(set, radius, [&](uint32_t column, int) {
        if (!buffered_.Test(TotogolColumnNumber(column)))
            return;
        auto it = std::lower_bound(bySet_.begin(), bySet_.end(), std::make_pair(column, uint32_t(0)));
        for (; it != bySet_.end() && it->first == column; ++it)
            f(it->second);
    });
}

// Lowers the needs after a column is kept. With one error the threshold is 6: records sharing 7 or
// 8 boxes are done, those sharing 6 lose one need, the others stay. Records already at zero are
// skipped, so covered counts a record once and no need wraps below zero.
void TotogolCoverageIndex::Mark(uint32_t candidate, uint32_t& covered)
{
    // Shared boxes above 7 - errors cover a record, exactly 7 - errors lower its need.
    const int threshold = 7 - errors_;
    ForRecordsNear(candidate, errors_ + 1, [&](uint32_t r) {
        if (need_[r] == 0)
            return;
        const int score = Shared(candidate, set_[r]);
        if (score > threshold)
            need_[r] = 0;
        else if (score == threshold)
            --need_[r];
        else
            return;
        if (need_[r] == 0)
            ++covered;
    });
}

uint32_t TotogolCoverageIndex::BestNeighbour(uint32_t set, const CoveragePassOptions& options) const
{
    const int threshold = 7 - errors_;
    // The records in need that some neighbour may reach: within one box more than the column does.
    std::vector<uint32_t> near;
    // Changing one box alters the score with a record by at most one, so a record below threshold
    // - 1 can't be reached by a neighbour and is left out of the counting.
    ForRecordsNear(set, errors_ + 2, [&](uint32_t r) {
        if (need_[r] != 0 && Shared(set, set_[r]) >= threshold - 1)
            near.push_back(set_[r]);
    });
    std::array<uint32_t, 8> in{};
    int ni = 0;
    // Takes the lowest set bit each time, which lists the boxes in ascending order.
    for (uint32_t rest = set; rest != 0 && ni < 8; rest &= rest - 1)
        in[size_t(ni++)] = rest & (~rest + 1);
    if (options.MatchesFromLast)
        std::reverse(in.begin(), in.begin() + ni);
    auto count = [&](uint32_t column) {
        uint32_t n = 0;
        for (uint32_t r : near)
            n += Shared(column, r) >= threshold ? 1 : 0;
        return n;
    };
    // The column itself is the first best, so by default a neighbour replaces it only with a
    // strictly higher count. The count takes in records that would merely lose one need.
    uint32_t best = set;
    uint32_t bestCount = count(set);
    for (int i = 0; i < ni; ++i)
        for (int b = 0; b < 32; ++b) {
            const uint32_t box = uint32_t(1) << b;
            if (set & box)
                continue;
            const uint32_t column = (set & ~in[size_t(i)]) | box;
            const uint32_t n = count(column);
            if (n > bestCount || (options.TieTakesLast && n == bestCount)) {
                best = column;
                bestCount = n;
            }
        }
    return best;
}

CoveragePassResult TotogolCoverageIndex::RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                                                 const PollStop& poll)
{
    CoveragePassResult result;
    const size_t n = set_.size();
    // A starting need of 0 would leave no record to take and covered at 0, so the sweeps would
    // never end.
    const uint8_t start = std::max<uint8_t>(options.StartNeed, 1);
    std::fill(need_.begin(), need_.end(), start);
    uint32_t covered = 0;
    if (n == 0)
        return result;
    for (uint8_t k = start;;) {
        for (size_t p = 0; p < n; ++p) {
            const uint32_t r = idAt_[p];
            // With a starting need of 2, the first sweep takes only records no kept column has
            // touched yet, and the next also takes those left with a need of 1.
            if (need_[r] == 0 || need_[r] < k)
                continue;
            const uint32_t candidate = refine_ ? BestNeighbour(set_[r], options) : set_[r];
            // The column is handed over before Mark, so a refusal leaves the needs and the
            // candidate count as they were.
            if (!keep(candidate)) {
                result.End = PassEnd::Stopped;
                return result;
            }
            ++result.Candidates;
            Mark(candidate, covered);
            const uint16_t stop = poll();
            if (stop == 1 || stop == 3) {
                result.End = stop == 1 ? PassEnd::Stopped : PassEnd::TryEnded;
                return result;
            }
            // Tested after a whole candidate is marked, so covered may end above the limit.
            if (covered >= options.CoverageLimit)
                return result;
        }
        if (k > 1) {
            --k;
        } else {
            // Totogol sweeps on from the starting need while a record still has a need.
            if (covered >= n)
                return result;
            // A refined candidate may share just 7 boxes with its own record. With no errors
            // allowed that only lowers the need by one, so a record can still be in need after the
            // sweep of 1.
            k = start;
        }
    }
}

bool TotogolReduction::LoadColumns(const ColumnBuffers& buffers, ExpansionRunState& state)
{
    columns_.clear();
    for (const SignRecord& r : ExpandedRecords(buffers))
        columns_.push_back(r.Masks);
    bool valid = true;
    // Checked here for both methods, since the index is loaded, and checks its records, only for
    // method 1.
    for (const SignMasks& m : columns_)
        valid = valid && std::popcount(TotogolSetOf(m)) == 8 && m[2] == 0;
    if (!valid || (parameters_.Method == 1 &&
                   !index_.Load(columns_, parameters_.AllowedErrors, parameters_.RefineNeighbours))) {
        state.Report(MessageErrorOk, InvalidBufferedColumnMessage());
        state.RequestStop(StopRun);
        return false;
    }
    return true;
}

void TotogolReduction::PutIndexOrderBack(ColumnBuffers& buffers)
{
    std::vector<SignRecord> records(index_.Size());
    // RecordAt gives the place in load order, so columns_ must still be the vector the index was
    // loaded from.
    for (size_t p = 0; p < records.size(); ++p)
        records[p] = {columns_[index_.RecordAt(p)], index_.NeedAt(p)};
    PutExpandedRecords(buffers, records);
}

bool TotogolReduction::StoreKept(uint32_t code, ColumnBuffers& buffers)
{
    const SignMasks m = TotogolMasksOf(code);
    return buffers.StoreReducedColumnTotogol(m[0], m[1]) == 0;
}

bool TotogolReduction::FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state)
{
    PassKeyScope keys(state, progressDisplayOn_ ? KeysStopButEndTry : KeysToWindow);
    DropTryEnd(state);
    // A kept column covers the records sharing more boxes than the tolerance.
    const int radius = 7 - parameters_.Tolerance;
    // Marks from an earlier pass are left in place, so columns near those kept then are skipped in
    // this pass too.
    if (keptNear_.Empty())
        keptNear_.Clear();
    for (size_t i = 0; i < columns_.size(); ++i) {
        const uint32_t set = TotogolSetOf(columns_[i]);
        const uint32_t number = TotogolColumnNumber(set);
        // The first record is kept only when no column was kept before, by an earlier pass either.
        if ((i == 0 && !anyKept_) || !keptNear_.Test(number)) {
            // With a tolerance of 5 the radius is 2, and later records sharing 6, 7 or 8 boxes are
            // skipped. A tolerance of 8 gives -1: nothing is marked, and even duplicates are kept.
            if (radius >= 0)
                ForEachTotogolColumnWithin(set, radius,
                                           [&](uint32_t c, int) { keptNear_.Set(TotogolColumnNumber(c)); });
            anyKept_ = true;
            if (!Keep(set, buffers, state))
                return false;
            DropTryEnd(state);
            if (state.StopRequested())
                return false;
        } else if ((i & 0xFFF) == 0 && state.StopRequested()) {
            return false;
        }
    }
    return !state.StopRequested();
}
