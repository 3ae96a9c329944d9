// The filter of a Tris ticket file, a block of tickets at a time.
#include "expand/column_filter_tris.h"

#include <bit>

#include "core/column_file.h"

namespace {

// The horse of a placing's two words (horses 1..15 and 16..30 in bits 0..14) at bit horse-1 when it
// is the only one; else 0.
inline uint32_t OnlyHorse(const uint8_t* w)
{
    const uint32_t horses = (uint32_t(w[0] | w[1] << 8) & 0x7FFF) | (uint32_t(w[2] | w[3] << 8) & 0x7FFF) << 15;
    return (horses & (horses - 1)) == 0 ? horses : 0;
}

}  // namespace

ColumnFilterTris::ColumnFilterTris(const TrisExpansionJob& job)
    : job_(job), plan_(MakeTrisTestPlan(job)), steps_(job.Conditions, plan_.Tests, job.Links)
{
    for (size_t p = 0; p < 3; ++p)
        for (size_t h = 0; h < size_t(TrisHorses); ++h)
            if (job.Forecast.PlacingFlags[p][h])
                placings_[p] |= uint32_t(1) << h;
    // the screens ordered as the expansion orders them, on the tris of the forecast's first horse
    const std::vector<uint8_t> firsts = job.Forecast.Ascending(0);
    if (firsts.empty())
        return;
    std::vector<TrisCandidate> pairs;
    for (uint8_t s : job.Forecast.Ascending(1))
        for (uint8_t th : job.Forecast.Ascending(2))
            if (th != s)
                pairs.push_back(MakeTrisCandidate(s, th, 0));
    std::vector<uint16_t> marks(pairs.size());
    steps_.OrderScreens(TrisBlock{firsts.front(), marks.data()}, pairs.data(), pairs.size());
}

bool ColumnFilterTris::FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                                     const TrisOutputs& outputs)
{
    list_.resize(count);
    places_.resize(count);
    size_t n = 0;
    for (size_t r = 0; r < count; ++r) {
        const uint8_t* ticket = records + r * ColumnRecordSizeTris;
        const uint32_t f = OnlyHorse(ticket) & placings_[0], s = OnlyHorse(ticket + 4) & placings_[1],
                       th = OnlyHorse(ticket + 8) & placings_[2];
        // one horse in each placing, each in its forecast, all three different
        const bool tris = f != 0 && s != 0 && th != 0 && f != s && f != th && s != th;
        list_[n] = uint32_t(std::countr_zero(f | 0x80000000u) + 1) | uint32_t(std::countr_zero(s | 0x80000000u) + 1) << 8 |
                   uint32_t(std::countr_zero(th | 0x80000000u) + 1) << 16;
        places_[n] = uint32_t(r);
        n += tris;
    }
    TrisLoop loop(job_, state, outputs);
    return loop.TryList(steps_, list_.data(), places_.data(), n, count);
}
