// The filter of a Tris ticket file: each ticket that is a tris of the forecast (one horse in each
// placing, each in the forecast of that placing, three different horses) is judged by the steps of
// the run's tests, made once for the whole file, as the Tris loop judges it alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "expand/tris_expansion.h"
#include "expand/tris_steps.h"

class ColumnFilterTris {
public:
    // The job is kept by reference: it outlives the filter.
    explicit ColumnFilterTris(const TrisExpansionJob& job);

    // The records in order; false once the run stops.
    bool FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state, const TrisOutputs& outputs);

private:
    const TrisExpansionJob& job_;
    TrisTestPlan plan_;
    TrisStepPlan steps_;
    // By placing, the horses of its forecast: horse h at bit h-1.
    std::array<uint32_t, 3> placings_{};
    std::vector<uint32_t> list_;
    std::vector<uint32_t> places_;
};
