// The reduction with a guarantee of Totogol over the column buffers: the driver of
// reduce/reduction_driver.h with an index of the buffered columns of eight boxes, their coverage pass
// (sweeps that start again from the starting need while a column still has a need), their first-fit
// pass and the kept columns stored as two box words. Two columns score the boxes they share; the
// columns near a candidate are found by walking the columns within a few boxes of it through a bit
// of every column, or by a scan of the records when there are fewer of those.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "reduce/reduction_driver.h"
#include "reduce/totogol_columns.h"

class TotogolCoverageIndex : public TCoverageIndex {
public:
    // The buffered records (boxes 1..16 and 17..32) in stored order. errors: a column covers the
    // records within that many boxes and lowers the need of those one box further. False when a
    // record is no column of eight boxes.
    bool Load(const std::vector<SignMasks>& records, int errors, bool refineNeighbours);

    size_t Size() const override { return idAt_.size(); }
    // The record at a position, by its place in the records loaded, and the need it has left.
    uint32_t RecordAt(size_t position) const { return idAt_[position]; }
    uint8_t NeedAt(size_t position) const { return need_[idAt_[position]]; }
    void SwapPositions(size_t a, size_t b) override { std::swap(idAt_[a], idAt_[b]); }
    void ReverseOrder() override;
    // The sweeps with need k from the starting need down to 1; after the sweep of 1 they start again
    // from the starting need while some record still has a need.
    CoveragePassResult RunPass(const CoveragePassOptions& options, const KeepCandidate& keep,
                               const PollStop& poll) override;

    // The candidate of a record: the column itself or, among its 192 columns of one box changed, the
    // one that reaches most records in need (the boxes taken out from the first to the last, or from
    // the last down with the switch; the first of equal counts, or the last with the other switch).
    uint32_t BestNeighbour(uint32_t set, const CoveragePassOptions& options) const;

private:
    // Calls f(record) for each record within radius boxes of set (and possibly some further away:
    // f checks the score itself).
    template <class F>
    void ForRecordsNear(uint32_t set, int radius, F&& f) const;
    void Mark(uint32_t candidate, uint32_t& covered);

    int errors_ = 0;
    bool refine_ = false;
    std::vector<uint32_t> set_;    // by record, in the order loaded
    std::vector<uint32_t> idAt_;   // the stored order: record at each position
    std::vector<uint8_t> need_;    // by record
    TotogolColumnBits buffered_;   // by column number: some record holds it
    // The records sorted by their column, to find those of a column.
    std::vector<std::pair<uint32_t, uint32_t>> bySet_;
};

class TotogolReduction : public TReductionDriver {
public:
    using TReductionDriver::TReductionDriver;

protected:
    TCoverageIndex& Index() override { return index_; }
    bool LoadColumns(const ColumnBuffers& buffers, ExpansionRunState& state) override;
    bool FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state) override;
    bool StoreKept(uint32_t code, ColumnBuffers& buffers) override;
    void PutIndexOrderBack(ColumnBuffers& buffers) override;

private:
    TotogolCoverageIndex index_;
    std::vector<SignMasks> columns_;  // the buffered columns, as loaded
    // Method 2, one bit by column: within the tolerance of a kept column (kept between the
    // intermediate passes, as the work area is).
    TotogolColumnBits keptNear_;
    bool anyKept_ = false;
};
