// Work cut into chunks that worker threads produce in any order while one consumer takes them in
// their order: what the consumer does comes out exactly as from a single loop. The workers claim the
// chunks in order and fill a ring of slots; a worker waits while the consumer is a whole ring
// behind, so memory stays bounded whatever the number of chunks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// produce(c, slot, abort) fills slot with chunk c (abort: the consumer has stopped, the chunk may be
// left unfinished); consume(c, slot) gives false to stop. With one worker, or when no thread can be
// started, everything runs on the calling thread.
template <class Slot, class Produce, class Consume>
void RunOrderedChunks(size_t chunkCount, int workers, Produce produce, Consume consume)
{
    std::atomic<bool> abort{false};
    if (workers <= 1 || chunkCount <= 1) {
        Slot slot;
        for (size_t c = 0; c < chunkCount; ++c) {
            produce(c, slot, abort);
            if (!consume(c, slot))
                return;
        }
        return;
    }
    const size_t ring = size_t(workers) * 2 + 2;
    std::mutex mutex;
    std::condition_variable produced, freed;
    size_t next = 0, consumed = 0;
    std::vector<Slot> slots(ring);
    std::vector<long> ready(ring, -1);

    auto work = [&] {
        for (;;) {
            size_t c;
            {
                std::unique_lock lock(mutex);
                freed.wait(lock, [&] { return abort.load() || next >= chunkCount || next < consumed + ring; });
                if (abort.load() || next >= chunkCount)
                    return;
                c = next++;
            }
            produce(c, slots[c % ring], abort);
            {
                std::lock_guard lock(mutex);
                ready[c % ring] = long(c);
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
        for (size_t c = 0; c < chunkCount; ++c) {
            produce(c, slots[0], abort);
            if (!consume(c, slots[0]))
                return;
        }
        return;
    }
    for (size_t c = 0; c < chunkCount; ++c) {
        {
            std::unique_lock lock(mutex);
            produced.wait(lock, [&] { return ready[c % ring] == long(c); });
        }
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
