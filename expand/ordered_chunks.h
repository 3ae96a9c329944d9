// Work cut into chunks that worker threads produce in any order while one consumer takes them in
// their order: what the consumer does comes out exactly as from a single loop. The workers claim
// chunk numbers in turn and fill the slots of a ring; a worker waits while the consumer is a whole
// ring behind, so memory stays bounded however many chunks there are. Claims and hand-overs are
// atomic flags with a short spin, then a yield, then short sleeps (the consumer sleeps until the
// chunk it waits for is handed over): a chunk takes no system call on its way unless somebody has
// to wait. The workers are threads of a pool kept from run to run (WorkerGroup); a chunk the
// consumer needs that no worker has taken yet, the consumer makes itself.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "expand/worker_pool.h"

namespace ordered_chunks_detail {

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

// Waits until ready(value) holds for the value of word: the same spin and yields as WaitFor, then
// a sleep in the kernel that the store's notify_all ends, so that a waiter wakes as the value
// arrives rather than at the end of a sleep.
template <class T, class Ready>
void WaitOn(const std::atomic<T>& word, Ready ready, int spins = 4096)
{
    T seen = word.load(std::memory_order_acquire);
    for (int spin = 0; !ready(seen) && spin < spins + 256; ++spin) {
        if (spin < spins)
            CpuRelax();
        else
            std::this_thread::yield();
        seen = word.load(std::memory_order_acquire);
    }
    while (!ready(seen)) {
        word.wait(seen, std::memory_order_acquire);
        seen = word.load(std::memory_order_acquire);
    }
}

}  // namespace ordered_chunks_detail

// The ring's room: slotsPerWorker slots a worker (and two more), and, when bytes is given, no new
// chunk is begun while the chunks waiting for the consumer hold byteBudget bytes or more. Many slots
// let the workers run far ahead of a chunk whose thread the system has set aside; the budget keeps
// them from filling memory when the chunks are full.
struct OrderedChunkRoom {
    size_t SlotsPerWorker = 2;
    uint64_t ByteBudget = UINT64_MAX;
};

// What a slot holds for the byte budget, when the run sets none.
struct NoSlotBytes {
    template <class Slot>
    uint64_t operator()(const Slot&) const
    {
        return 0;
    }
};

// produce(chunk, slot, stopSeen) fills the slot (stopSeen(): the run is stopped or the consumer has
// ended, the chunk may be left unfinished); consume(chunk, slot) returns false to end the run;
// stopped() is asked before each chunk is produced on the calling thread and before each is
// consumed; bytes(slot) tells what a filled slot holds. With fewer than two workers (or no thread to
// be had) everything runs on the calling thread.
template <class Slot, class Produce, class Consume, class Stopped, class Bytes = NoSlotBytes>
void RunOrderedChunks(uint64_t chunkCount, int workers, Produce produce, Consume consume, Stopped stopped,
                      OrderedChunkRoom room = {}, Bytes bytes = {})
{
    using ordered_chunks_detail::WaitFor;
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
    const uint64_t ring = uint64_t(workers) * room.SlotsPerWorker + 2;
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> waiting{0};  // bytes of the chunks produced and not yet consumed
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
                const auto roomFor = [&](uint64_t chunk) {
                    return chunk < consumed.load(std::memory_order_acquire) + ring &&
                           (chunk == consumed.load(std::memory_order_acquire) ||
                            waiting.load(std::memory_order_relaxed) < room.ByteBudget);
                };
                if (!roomFor(c)) {
                    WaitFor([&] { return abort.load(std::memory_order_relaxed) || roomFor(next.load(std::memory_order_relaxed)); });
                    c = next.load(std::memory_order_relaxed);
                    continue;
                }
                if (next.compare_exchange_weak(c, c + 1, std::memory_order_relaxed))
                    break;
            }
            Slot& slot = slots[c % ring];
            produce(c, slot, [&] { return abort.load(std::memory_order_relaxed) || stopped(); });
            waiting.fetch_add(bytes(slot), std::memory_order_relaxed);
            ready[c % ring].store(int64_t(c), std::memory_order_release);
            ready[c % ring].notify_all();
        }
    };
    // Fewer threads than asked when no more can be had: the ones started do the work. Waking a
    // thread costs its waker some microseconds, so this thread wakes one, which wakes the others,
    // and goes straight to the first chunk.
    WorkerGroup threads(1, [&] {
        WorkerGroup others(workers - 1, work);
        work();
    });
    if (threads.Started() == 0) {
        inlineRun();
        return;
    }
    for (uint64_t c = 0; c < chunkCount; ++c) {
        // The chunk the consumer needs and no worker has taken yet (the first one, while the workers
        // wake up) it makes itself rather than wait for a worker to get to it.
        if (stopped())
            break;
        uint64_t unclaimed = c;
        if (next.load(std::memory_order_relaxed) == c &&
            next.compare_exchange_strong(unclaimed, c + 1, std::memory_order_relaxed)) {
            produce(c, slots[c % ring], [&] { return abort.load(std::memory_order_relaxed) || stopped(); });
            waiting.fetch_add(bytes(slots[c % ring]), std::memory_order_relaxed);
            ready[c % ring].store(int64_t(c), std::memory_order_relaxed);
        }
        ordered_chunks_detail::WaitOn(ready[c % ring], [c](int64_t v) { return v == int64_t(c); });
        if (stopped())
            break;
        const bool goOn = consume(c, slots[c % ring]);
        waiting.fetch_sub(std::min<uint64_t>(waiting.load(std::memory_order_relaxed), bytes(slots[c % ring])),
                          std::memory_order_relaxed);
        ready[c % ring].store(-1, std::memory_order_relaxed);
        consumed.store(c + 1, std::memory_order_release);
        if (!goOn)
            break;
    }
    abort.store(true);
    threads.Wait();
}
