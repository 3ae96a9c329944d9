// The filter of a sign column file through the pair loop.
#include "expand/column_filter_1x2.h"

#include "expand/column_buffers.h"
#include "expand/column_file_filter.h"

ColumnFilter1X2::ColumnFilter1X2(const SignGamesExpansionJob& job,
                                 const std::array<uint8_t, ForecastRowsMax>& forecastRowSets)
    : rowSets_(forecastRowSets)
{
    job_.Conditions = job.Conditions;
    job_.ForecastColumnCount = job.ForecastColumnCount;
    job_.CostPerColumn = job.CostPerColumn;
    job_.ViewPageSize = job.ViewPageSize;
    // one first part at a time: the loop stays on the engine thread
    job_.Threads = 1;
}

bool ColumnFilter1X2::InForecast(const SignMasks& column) const
{
    const int matches = job_.Conditions.PositionCount;
    const uint16_t inGame = uint16_t((1u << matches) - 1);
    if ((column[0] | column[1] | column[2]) != inGame)
        return false;
    if ((column[0] & column[1]) || (column[0] & column[2]) || (column[1] & column[2]))
        return false;
    for (int k = 0; k < matches; ++k) {
        uint8_t set = 0;
        for (int s = 0; s < 3; ++s)
            if (column[size_t(s)] & (1u << k))
                set = uint8_t(set | (1u << s));
        if ((set & rowSets_[size_t(k)]) != set)
            return false;
    }
    return true;
}

bool ColumnFilter1X2::FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                                    const SignGamesOutputs& outputs)
{
    size_t r = 0;
    while (r < count) {
        const SignMasks column = ColumnBuffers::RecordMasks(records + r * ColumnRecordSize1X2);
        if (!InForecast(column)) {
            if (!CountFilteredRecord(state))
                return false;
            ++r;
            continue;
        }
        // The columns that follow with the same first part go through the loop together, as the
        // second parts of that one first part: the loop keeps their order.
        const PartColumnEntry first{{uint8_t(column[0]), uint8_t(column[1]), uint8_t(column[2])}};
        job_.FirstPartColumns.assign(1, first);
        job_.SecondPartColumns.clear();
        while (r < count) {
            const SignMasks next = ColumnBuffers::RecordMasks(records + r * ColumnRecordSize1X2);
            if (uint8_t(next[0]) != first.Masks[0] || uint8_t(next[1]) != first.Masks[1] ||
                uint8_t(next[2]) != first.Masks[2] || !InForecast(next))
                break;
            job_.SecondPartColumns.push_back(
                PartColumnEntry{{uint8_t(next[0] >> 8), uint8_t(next[1] >> 8), uint8_t(next[2] >> 8)}});
            ++r;
        }
        TestForecastColumns1X2(job_, state, outputs);
        if (state.StopRequested())
            return false;
        CountTestedRecords(state, uint32_t(job_.SecondPartColumns.size()));
    }
    return !state.StopRequested();
}
