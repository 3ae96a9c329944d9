// The reduction with a guarantee of Totocalcio and Totip over the column buffers: the driver of
// reduce/reduction_driver.h with the index of the sign columns, their first-fit pass and the kept
// columns stored as sign masks.
#pragma once

#include <cstdint>
#include <vector>

#include "reduce/reduction_driver.h"
#include "reduce/sign_column_set.h"
#include "reduce/sign_coverage_index.h"

class SignGamesReduction : public TReductionDriver {
public:
    SignGamesReduction(const TReductionParameters& parameters, uint16_t costPerColumn, bool progressDisplayOn);

protected:
    TCoverageIndex& Index() override { return index_; }
    bool LoadColumns(const ColumnBuffers& buffers, ExpansionRunState& state) override;
    bool FirstFitPass(ColumnBuffers& buffers, ExpansionRunState& state) override;
    bool StoreKept(uint32_t code, ColumnBuffers& buffers) override;
    void PutIndexOrderBack(ColumnBuffers& buffers) override;

private:
    SignCoverageIndex index_;
    std::vector<uint32_t> codes_;  // method 2: the numbers of the buffered columns, as loaded
    SignColumnSet keptNear_;  // method 2: the columns within the tolerance of a kept column
};
