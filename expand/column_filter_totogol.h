// The filter of a Totogol column file: each record whose eight boxes are all in play is judged as the
// eight levels judge the only column of a forecast of those boxes, with the levels' tables and the
// tests made once for the whole file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "expand/totogol_expansion.h"

class ColumnFilterTotogol {
public:
    explicit ColumnFilterTotogol(const TotogolExpansionJob& job) : loop_(job) {}

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state, const TotogolOutputs& outputs)
    {
        return loop_.Test(records, count, state, outputs);
    }

private:
    TotogolColumnListLoop loop_;
};
