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
    const auto firstOf = [](const SignMasks& m) {
        return PartColumnEntry{{uint8_t(m[0]), uint8_t(m[1]), uint8_t(m[2])}};
    };
    const auto secondOf = [](const SignMasks& m) {
        return PartColumnEntry{{uint8_t(m[0] >> 8), uint8_t(m[1] >> 8), uint8_t(m[2] >> 8)}};
    };
    const auto same = [](const PartColumnEntry& a, const PartColumnEntry& b) {
        return a.Masks[0] == b.Masks[0] && a.Masks[1] == b.Masks[1] && a.Masks[2] == b.Masks[2];
    };
    size_t r = 0;
    while (r < count) {
        const SignMasks column = ColumnBuffers::RecordMasks(records + r * ColumnRecordSize1X2);
        if (!InForecast(column)) {
            if (!CountFilteredRecord(state))
                return false;
            ++r;
            continue;
        }
        // The columns that follow with the same first part go through the loop together as the
        // second parts of that one first part, or those with the same second part as the first parts
        // of that one second part: either way the loop keeps their order.
        const PartColumnEntry first = firstOf(column), second = secondOf(column);
        bool byFirst = true;
        if (r + 1 < count) {
            const SignMasks next = ColumnBuffers::RecordMasks(records + (r + 1) * ColumnRecordSize1X2);
            byFirst = same(firstOf(next), first) || !same(secondOf(next), second);
        }
        job_.FirstPartColumns.clear();
        job_.SecondPartColumns.clear();
        (byFirst ? job_.FirstPartColumns : job_.SecondPartColumns).push_back(byFirst ? first : second);
        std::vector<PartColumnEntry>& varying = byFirst ? job_.SecondPartColumns : job_.FirstPartColumns;
        while (r < count) {
            const SignMasks next = ColumnBuffers::RecordMasks(records + r * ColumnRecordSize1X2);
            if (!same(byFirst ? firstOf(next) : secondOf(next), byFirst ? first : second) || !InForecast(next))
                break;
            varying.push_back(byFirst ? secondOf(next) : firstOf(next));
            ++r;
        }
        TestForecastColumns1X2(job_, state, outputs);
        if (state.StopRequested())
            return false;
        CountTestedRecords(state, uint32_t(varying.size()));
    }
    return !state.StopRequested();
}
