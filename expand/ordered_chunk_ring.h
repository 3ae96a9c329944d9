// Chunks of work tested on worker threads and handed to one consumer in their order: the workers
// claim chunk numbers in turn and fill the slots of a ring; a worker waits while the consumer is a
// whole ring behind, so memory stays bounded however many chunks there are.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// produce(chunk, slot, stopSeen) fills the slot; consume(chunk, slot) returns false to end the run;
// stopped() is asked before each chunk is consumed. With fewer than two workers (or no thread to be
// had) everything runs on the calling thread.
template <class Slot, class Produce, class Consume, class Stopped>
void RunOrderedChunkRing(uint64_t chunkCount, int workers, Produce produce, Consume consume, Stopped stopped)
{
    auto inlineRun = [&] {
        Slot slot;
        for (uint64_t c = 0; c < chunkCount; ++c) {
            if (stopped())
                return;
            produce(c, slot, [&] { return stopped(); });
            if (!consume(c, slot))
                return;
        }
    };
    if (workers <= 1 || chunkCount <= 1) {
        inlineRun();
        return;
    }
    const size_t ring = size_t(workers) * 2 + 2;
    std::mutex mutex;
    std::condition_variable produced, freed;
    uint64_t next = 0, consumed = 0;
    std::atomic<bool> abort{false};
    std::vector<Slot> slots(ring);
    std::vector<int64_t> ready(ring, -1);

    auto work = [&] {
        for (;;) {
            uint64_t c;
            {
                std::unique_lock lock(mutex);
                freed.wait(lock, [&] { return abort.load() || next >= chunkCount || next < consumed + ring; });
                if (abort.load() || next >= chunkCount)
                    return;
                c = next++;
            }
            Slot& slot = slots[c % ring];
            produce(c, slot, [&] { return abort.load(std::memory_order_relaxed) || stopped(); });
            {
                std::lock_guard lock(mutex);
                ready[c % ring] = int64_t(c);
            }
            produced.notify_one();  // only the consumer waits for it
        }
    };
    std::vector<std::thread> threads;
    try {
        for (int w = 0; w < workers; ++w)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones started do the work.
    }
    if (threads.empty()) {
        inlineRun();
        return;
    }
    for (uint64_t c = 0; c < chunkCount; ++c) {
        {
            std::unique_lock lock(mutex);
            produced.wait(lock, [&] { return ready[c % ring] == int64_t(c); });
        }
        if (stopped())
            break;
        const bool goOn = consume(c, slots[c % ring]);
        {
            std::lock_guard lock(mutex);
            ready[c % ring] = -1;
            consumed = c + 1;
        }
        freed.notify_one();  // one slot came free
        if (!goOn)
            break;
    }
    {
        std::lock_guard lock(mutex);
        abort = true;
    }
    freed.notify_all();
    for (std::thread& t : threads)
        t.join();
}
