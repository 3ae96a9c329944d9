// The filter of a Totogol column file: each record whose eight boxes are all in play is judged as the
// eight levels judge the only column of a forecast of those boxes, with the levels' tables and the
// tests made once for the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "expand/totogol_expansion.h"

class ColumnFilterTotogol {
public:
    explicit ColumnFilterTotogol(const TotogolExpansionJob& job);

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state, const TotogolOutputs& outputs);

private:
    TotogolColumnListLoop loop_;
    uint32_t inPlay_ = 0;  // box b at bit b-1
    std::vector<uint32_t> columns_;
    std::vector<uint32_t> places_;
};
