// The reading loop of the filter of a column file.
#include "expand/column_file_filter.h"

#include <algorithm>
#include <vector>

namespace {

// Records read at a time.
constexpr size_t FilterBatchRecords = 4096;

}  // namespace

// The clamp keeps the step at 1 or more for files smaller than the divisor. For 90000 bytes the
// step is 225 for Tris, 300 for Enalotto and Lotto, and 600 for the other games.
uint32_t FilterProgressStep(TGame game, int64_t dataBytes)
{
    int64_t divisor = 150;
    if (game == TGame::Tris)
        divisor = 400;
    else if (game == TGame::Enalotto || game == TGame::Lotto)
        divisor = 300;
    return uint32_t(std::clamp<int64_t>(dataBytes / divisor, 1, UINT32_MAX));
}

uint32_t FilterColumnCount(const TColumnFileReader& reader)
{
    const size_t size = reader.RecordSize();
    // The size test comes first because it guards the division. Bytes after the last whole record
    // are dropped by the integer division, so the reading loop never asks for a partial one.
    return size == 0 || reader.ColumnDataEnd <= 0 ? 0 : uint32_t(size_t(reader.ColumnDataEnd) / size);
}

bool CountFilteredRecord(ExpansionRunState& state)
{
    if (state.Switches.ProgressDisplayOn)
        return state.CountColumnsTried(1);
    ++state.Counters.ColumnsTried;
    return !state.StopRequested();
}

void CountTestedRecords(ExpansionRunState& state, uint32_t count)
{
    // With the display on, the loops have already counted these records, and adding them here
    // would count them twice.
    if (!state.Switches.ProgressDisplayOn)
        state.Counters.ColumnsTried += count;
}

void FilterColumnFile(TColumnFileReader& reader, TExpansionJob& job, ExpansionRunState& state,
                      const TExpansionOutputs& outputs)
{
    const size_t size = reader.RecordSize();
    state.ProgressStep = FilterProgressStep(reader.Game(), reader.ColumnDataEnd);
    state.PollCounter = 0;
    uint32_t left = FilterColumnCount(reader);
    std::vector<uint8_t> records(FilterBatchRecords * size);
    reader.Rewind();
    while (left > 0 && !state.StopRequested()) {
        // The last batch is usually shorter: 10000 records are read as 4096, 4096 and 1808.
        const size_t count = std::min<size_t>(left, FilterBatchRecords);
        if (!reader.ReadColumnRecords(records.data(), size, count)) {
            state.Report(MessageErrorOk, ColumnReadErrorMessage());
            // The stop request also skips the closing poll below, while the final Publish still
            // runs.
            state.RequestStop(StopRun);
            break;
        }
        left -= uint32_t(count);
        if (!job.FilterRecords(records.data(), count, state, outputs))
            break;
        state.Publish();
    }
    if (state.Switches.ProgressDisplayOn && !state.StopRequested())
        state.PollExpansionProgress();
    state.Publish();
}
