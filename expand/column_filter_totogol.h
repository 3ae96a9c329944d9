// The filter of a Totogol column file: each record whose eight boxes are all in play goes through the
// eight levels as the only column of a forecast of those boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "expand/totogol_expansion.h"

class ColumnFilterTotogol {
public:
    explicit ColumnFilterTotogol(const TotogolExpansionJob& job);

    // The eight boxes of a record (the column file's words: boxes 1..15, 16..30, 31..32), when they
    // are eight and every one is in play.
    std::optional<std::array<uint8_t, 8>> ForecastColumnOf(const uint8_t* record) const;

    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state, const TotogolOutputs& outputs);

private:
    TotogolExpansionJob job_;
    std::array<bool, 33> inPlay_{};
};
