// The buffered single columns of a sign-game reduction as its passes reach them: the stored order
// as the numbers of the columns, and sets of all the columns of the game that say which are
// buffered, which by more than one record (their counts aside) and which still have records in
// need. The records of one column start a pass with the same need and every marking treats them
// alike, so the need is kept by column, and with a starting need of 1 the set is the need. A
// candidate's neighbours are scored from the columns within two differences more than the errors
// of it, and its marking visits the columns within one more than the errors, a word of 27 columns
// at a time, instead of every buffered record; the records chosen and marked are those of a walk
// over all of them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "reduce/reduction_driver.h"
#include "reduce/sign_column_set.h"

class SignCoverageIndex : public TCoverageIndex {
public:
    // The numbers of the records in stored order, single columns of the matches. errors: a column
    // covers the records within that many differences and lowers the need of those one more
    // difference away.
    void Load(std::vector<uint32_t> codes, int matches, int errors, bool refineNeighbours);

    size_t Size() const override { return codeAt_.size(); }
    // The stored order, as the numbers of the records' columns.
    const std::vector<uint32_t>& Order() const { return codeAt_; }
    // The need left to the records of a buffered column after the last pass.
    uint8_t NeedOf(uint32_t code) const { return startNeed_ > 1 ? need_[code] : uint8_t(inNeed_.Contains(code)); }
    void SwapPositions(size_t a, size_t b) override
    {
        std::swap(codeAt_[a], codeAt_[b]);
        reordered_ = true;
    }
    void ReverseOrder() override;
    // Whether the order was changed since the load.
    bool Reordered() const { return reordered_; }

    // One method-1 pass: every need set to the starting need, then sweeps with need k from the
    // starting need down to 1 over the records in stored order; a record whose need is at least k
    // gives the candidate (itself, or its neighbour within one sign that reaches most records in
    // need), which covers the records within the errors and lowers the need of those one difference
    // further. The pass ends when the covered records reach the limit, or on a stop.
    CoveragePassResult RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                               const PollStop& poll) override;

private:
    uint32_t RecordsOf(uint32_t code) const { return several_.Contains(code) ? severalRecords_.at(code) : 1; }
    uint32_t BestNeighbour(uint32_t code, const CoveragePassOptions& options) const;
    template <bool NeedsByColumn>
    void Mark(uint32_t candidate, uint32_t& covered);

    int matches_ = 13;
    int errors_ = 0;
    bool refine_ = false;
    uint8_t startNeed_ = 1;
    bool reordered_ = false;
    std::vector<uint32_t> codeAt_;  // the stored order
    SignColumnSet buffered_;
    SignColumnSet several_;  // held by more than one record
    std::unordered_map<uint32_t, uint32_t> severalRecords_;
    SignColumnSet inNeed_;      // its records have a need left
    std::vector<uint8_t> need_;  // by column number, with a starting need above 1
};
