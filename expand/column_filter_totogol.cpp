// The filter of a Totogol column file through the eight levels.
#include "expand/column_filter_totogol.h"

#include "core/column_file.h"
#include "expand/column_file_filter.h"

ColumnFilterTotogol::ColumnFilterTotogol(const TotogolExpansionJob& job)
{
    job_.Conditions = job.Conditions;
    job_.CostPerColumn = job.CostPerColumn;
    job_.ViewPageSize = job.ViewPageSize;
    job_.CondensationOn = job.CondensationOn;
    job_.Cuts = job.Cuts;
    job_.ForecastColumnCount = 1;
    // one column at a time: the levels stay on the engine thread
    job_.Threads = 1;
    for (uint8_t box : job.Matches)
        if (box >= 1 && box <= 32)
            inPlay_[box] = true;
}

std::optional<std::array<uint8_t, 8>> ColumnFilterTotogol::ForecastColumnOf(const uint8_t* record) const
{
    const uint16_t words[3] = {uint16_t(record[0] | (record[1] << 8)), uint16_t(record[2] | (record[3] << 8)),
                               uint16_t(record[4] | (record[5] << 8))};
    // nothing beyond the boxes the three words hold
    if ((words[0] & 0x8000) || (words[1] & 0x8000) || (words[2] & 0xFFFC))
        return std::nullopt;
    std::array<uint8_t, 8> boxes{};
    size_t n = 0;
    for (int box = 1; box <= 32; ++box) {
        const int word = box <= 15 ? 0 : box <= 30 ? 1 : 2;
        const int bit = box <= 15 ? box - 1 : box <= 30 ? box - 16 : box - 31;
        if (!(words[word] & (1u << bit)))
            continue;
        if (n == boxes.size() || !inPlay_[size_t(box)])
            return std::nullopt;
        boxes[n++] = uint8_t(box);
    }
    if (n != boxes.size())
        return std::nullopt;
    return boxes;
}

bool ColumnFilterTotogol::FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                                        const TotogolOutputs& outputs)
{
    for (size_t r = 0; r < count; ++r) {
        const std::optional<std::array<uint8_t, 8>> boxes = ForecastColumnOf(records + r * ColumnRecordSizeTotogol);
        if (!boxes) {
            if (!CountFilteredRecord(state))
                return false;
            continue;
        }
        job_.Matches.assign(boxes->begin(), boxes->end());
        const uint32_t before = state.Counters.ColumnsTried;
        TestForecastColumnsTotogol(job_, state, outputs);
        if (state.StopRequested())
            return false;
        // the levels count what they tried only with the progress display on
        if (state.Counters.ColumnsTried == before && !CountFilteredRecord(state))
            return false;
    }
    return !state.StopRequested();
}
