// The walk of the historical check over the records of an archive, in parallel chunks.
#include <algorithm>
#include <thread>

#include "check/historical_check.h"
#include "expand/expansion_workers.h"

namespace {

// Column tests a chunk of records is made of, about: small enough that the threads share the work
// evenly, large enough that taking a chunk costs nothing beside it.
constexpr uint64_t ChunkTests = 20000;
// Below this many column tests in all the check runs on one thread.
constexpr uint64_t ParallelTests = 200000;

}  // namespace

int HistoricalCheckThreads(const THistoricalTester& tester, size_t records)
{
    const uint64_t tests = tester.TestsPerRecord() * records;
    return tests < ParallelTests ? 1 : ExpansionThreadCount(0);
}

THistoricalWalk WalkHistoricalCheck(const THistoricalTester& tester, const TArchive& archive,
                                    const THistoricalCheckBounds& bounds, int threads, const std::atomic<bool>& stop,
                                    std::atomic<size_t>* progress)
{
    THistoricalWalk walk;
    const size_t count = archive.Count();
    walk.Outcomes.resize(count);
    if (count == 0) return walk;
    const size_t chunk = size_t(std::clamp<uint64_t>(ChunkTests / std::max<uint64_t>(1, tester.TestsPerRecord()), 1, 512));
    const size_t chunks = (count + chunk - 1) / chunk;
    // done[c]: chunk c is whole; a chunk stopped half way is not
    std::vector<uint8_t> done(chunks, 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t c; (c = next.fetch_add(1)) < chunks;) {
            const size_t first = c * chunk, last = std::min(count, first + chunk);
            bool whole = true;
            for (size_t i = first; i < last; ++i) {
                THistoricalRecordOutcome& out = walk.Outcomes[i];
                out = {};
                const bool tested = tester.TestRecord(archive, i, bounds, out, stop);
                if (stop.load(std::memory_order_relaxed)) {
                    whole = false;
                    break;
                }
                out.Tested = tested;
                if (progress) progress->fetch_add(1, std::memory_order_relaxed);
            }
            if (!whole) return;
            done[c] = 1;
        }
    };
    const int workers = std::max(1, std::min<int>(threads, int(chunks)));
    std::vector<std::thread> pool;
    for (int t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    size_t whole = 0;
    while (whole < chunks && done[whole]) ++whole;
    walk.Done = std::min(count, whole * chunk);
    walk.Stopped = walk.Done < count;
    for (size_t i = walk.Done; i < count; ++i) walk.Outcomes[i] = {};
    return walk;
}
