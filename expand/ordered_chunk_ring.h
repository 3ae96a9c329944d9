// Chunks of work tested on worker threads and handed to one consumer in their order: the workers
// claim chunk numbers in turn and fill the slots of a ring; a worker waits while the consumer is a
// whole ring behind, so memory stays bounded however many chunks there are. Claims and hand-overs are
// atomic flags with a short spin, then a yield, then short sleeps: a chunk takes no system call on
// its way unless somebody has to wait.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace ordered_chunk_ring_detail {

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until ready() holds: a spin of some microseconds, then yields, then sleeps of a twentieth of
// a millisecond.
template <class Ready>
void WaitFor(Ready ready, int spins = 4096)
{
    for (int spin = 0; !ready(); ++spin) {
        if (spin < spins)
            CpuRelax();
        else if (spin < spins + 256)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

}  // namespace ordered_chunk_ring_detail

// produce(chunk, slot, stopSeen) fills the slot; consume(chunk, slot) returns false to end the run;
// stopped() is asked before each chunk is consumed. The ring holds slotsPerWorker slots a worker (and
// two more): more slots let the workers run further ahead of a slow chunk. With fewer than two
// workers (or no thread to be had) everything runs on the calling thread.
template <class Slot, class Produce, class Consume, class Stopped>
void RunOrderedChunkRing(uint64_t chunkCount, int workers, Produce produce, Consume consume, Stopped stopped,
                      size_t slotsPerWorker = 2)
{
    using ordered_chunk_ring_detail::WaitFor;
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
    const uint64_t ring = uint64_t(workers) * slotsPerWorker + 2;
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> consumed{0};
    std::atomic<bool> abort{false};
    std::vector<Slot> slots(ring);
    std::unique_ptr<std::atomic<int64_t>[]> ready(new std::atomic<int64_t>[ring]);
    for (uint64_t s = 0; s < ring; ++s)
        ready[s].store(-1, std::memory_order_relaxed);

    auto work = [&] {
        for (;;) {
            // A chunk is claimed only when its slot is free, so no claimed chunk waits.
            uint64_t c = next.load(std::memory_order_relaxed);
            for (;;) {
                if (c >= chunkCount || abort.load(std::memory_order_relaxed))
                    return;
                if (c >= consumed.load(std::memory_order_acquire) + ring) {
                    WaitFor([&] {
                        return abort.load(std::memory_order_relaxed) ||
                               next.load(std::memory_order_relaxed) < consumed.load(std::memory_order_acquire) + ring;
                    });
                    c = next.load(std::memory_order_relaxed);
                    continue;
                }
                if (next.compare_exchange_weak(c, c + 1, std::memory_order_relaxed))
                    break;
            }
            Slot& slot = slots[c % ring];
            produce(c, slot, [&] { return abort.load(std::memory_order_relaxed) || stopped(); });
            ready[c % ring].store(int64_t(c), std::memory_order_release);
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
        // The consumer spins longer: every worker waits on it once the ring is full.
        WaitFor([&] { return ready[c % ring].load(std::memory_order_acquire) == int64_t(c); }, 1 << 16);
        if (stopped())
            break;
        const bool goOn = consume(c, slots[c % ring]);
        ready[c % ring].store(-1, std::memory_order_relaxed);
        consumed.store(c + 1, std::memory_order_release);
        if (!goOn)
            break;
    }
    abort.store(true);
    for (std::thread& t : threads)
        t.join();
}
