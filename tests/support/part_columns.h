// Every partial column of the given rows, as the forecast of all triples lists them: row 1 slowest,
// signs 1, X, 2.
#pragma once

#include <vector>

#include "core/run_records.h"

inline std::vector<PartColumnEntry> AllPartColumns(int rows)
{
    std::vector<PartColumnEntry> parts{PartColumnEntry{{0, 0, 0}}};
    for (int r = 0; r < rows; ++r) {
        std::vector<PartColumnEntry> next;
        for (const PartColumnEntry& p : parts)
            for (int s = 0; s < 3; ++s) {
                PartColumnEntry e = p;
                e.Masks[s] |= uint8_t(1u << r);
                next.push_back(e);
            }
        parts = std::move(next);
    }
    return parts;
}
