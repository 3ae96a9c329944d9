// The filter of a Tris ticket file through the Tris loop.
#include "expand/column_filter_tris.h"

#include <span>

#include "core/column_file.h"
#include "expand/column_file_filter.h"

std::optional<std::array<uint8_t, 3>> ForecastTrisOf(const ForecastTablesTris& forecast, const TTrisTicketRecord& ticket)
{
    std::array<uint8_t, 3> tris{};
    for (int p = 0; p < 3; ++p) {
        int horses = 0;
        for (int h = 1; h <= TrisHorses; ++h)
            if (HorseInPlacing(ticket.Placings[size_t(p)], h)) {
                tris[size_t(p)] = uint8_t(h);
                ++horses;
            }
        if (horses != 1 || !forecast.PlacingFlags[size_t(p)][size_t(tris[size_t(p)] - 1)])
            return std::nullopt;
    }
    return tris;
}

bool FilterTicketsTris(const TrisExpansionJob& job, const uint8_t* records, size_t count, ExpansionRunState& state,
                       const TrisOutputs& outputs)
{
    TrisLoop loop(job, state, outputs);
    for (size_t r = 0; r < count; ++r) {
        const TTrisTicketRecord ticket = ReadTrisTicketRecord(
            std::span<const uint8_t, TrisTicketRecordSize>(records + r * ColumnRecordSizeTris, TrisTicketRecordSize));
        const std::optional<std::array<uint8_t, 3>> tris = ForecastTrisOf(job.Forecast, ticket);
        // a tris that repeats a horse is never one of the loop's
        const bool tried = tris && (*tris)[0] != (*tris)[1] && (*tris)[0] != (*tris)[2] && (*tris)[1] != (*tris)[2];
        if (!(tried ? loop.Try((*tris)[0], (*tris)[1], (*tris)[2]) : CountFilteredRecord(state)))
            return false;
    }
    return !state.StopRequested();
}
