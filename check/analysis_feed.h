// The columns of one analysed run on their way to the collector: gathered in batches on the thread
// that accepts them, in order, and counted by a few threads of their own, each into counts of its
// own that are added together at the end. Counting is a sum, so the result is the same in any
// order and with any number of threads; with one thread, or a run too small to fill a batch,
// everything is counted on the accepting thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// Adds the counters of b to a: counts made only of unsigned 32-bit counters.
template <class Counts>
void AddCounts(Counts& a, const Counts& b)
{
    static_assert(sizeof(Counts) % sizeof(uint32_t) == 0);
    constexpr size_t n = sizeof(Counts) / sizeof(uint32_t);
    uint32_t* x = reinterpret_cast<uint32_t*>(&a);
    const uint32_t* y = reinterpret_cast<const uint32_t*>(&b);
    for (size_t i = 0; i < n; ++i)
        x[i] += y[i];
}

class TAnalysisFeedBase {
public:
    virtual ~TAnalysisFeedBase() = default;
    // Every column fed so far counted into the record's counts; the threads ended.
    virtual void Finish() = 0;
};

// Collect(counts, inputs, column) counts one column. Parallel: the counts may be added (AddCounts).
template <class Counts, class Inputs, class Column, void (*Collect)(Counts&, const Inputs&, const Column&), bool Parallel>
class TAnalysisFeed : public TAnalysisFeedBase {
public:
    static constexpr size_t BatchColumns = 16384;

    TAnalysisFeed(Counts& target, const Inputs& inputs, int threads)
        : target_(target), inputs_(inputs), threads_(Parallel ? threads : 1)
    {
        batch_.reserve(BatchColumns);
    }
    ~TAnalysisFeed() override { Finish(); }

    void Add(const Column& column)
    {
        if (threads_ <= 1) {
            Collect(target_, inputs_, column);
            return;
        }
        batch_.push_back(column);
        if (batch_.size() == BatchColumns)
            Hand();
    }

    // What the collector counts with: a part counted elsewhere takes a copy.
    const Inputs& CollectorInputs() const { return inputs_; }

    void Finish() override
    {
        if (threads_ > 1) {
            if (!workers_.empty()) {
                {
                    std::lock_guard lock(mutex_);
                    finishing_ = true;
                }
                queued_.notify_all();
                for (std::thread& t : workers_)
                    t.join();
                workers_.clear();
                for (const std::unique_ptr<Counts>& c : counts_)
                    AddCounts(target_, *c);
                counts_.clear();
                finishing_ = false;
            }
            for (const Column& c : batch_)
                Collect(target_, inputs_, c);
        }
        batch_.clear();
    }

private:
    // The full batch to the threads, started with the first; while they are a few batches behind
    // the accepting thread waits, so memory stays bounded.
    void Hand()
    {
        if (workers_.empty() && !Start()) {
            threads_ = 1;
            for (const Column& c : batch_)
                Collect(target_, inputs_, c);
            batch_.clear();
            return;
        }
        std::vector<Column> full;
        full.reserve(BatchColumns);
        full.swap(batch_);
        {
            std::unique_lock lock(mutex_);
            taken_.wait(lock, [&] { return queue_.size() < 2 * workers_.size(); });
            queue_.push_back(std::move(full));
        }
        queued_.notify_one();
    }

    bool Start()
    {
        try {
            for (int w = 0; w < threads_; ++w) {
                counts_.push_back(std::make_unique<Counts>());
                Counts* mine = counts_.back().get();
                workers_.emplace_back([this, mine] { Work(*mine); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked: those started do the work.
        }
        if (workers_.empty()) {
            counts_.clear();
            return false;
        }
        counts_.resize(workers_.size());
        return true;
    }

    void Work(Counts& mine)
    {
        for (;;) {
            std::vector<Column> columns;
            {
                std::unique_lock lock(mutex_);
                queued_.wait(lock, [&] { return finishing_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                columns = std::move(queue_.front());
                queue_.pop_front();
            }
            taken_.notify_one();
            for (const Column& c : columns)
                Collect(mine, inputs_, c);
        }
    }

    Counts& target_;
    const Inputs inputs_;
    int threads_;
    std::vector<Column> batch_;
    std::vector<std::thread> workers_;
    std::vector<std::unique_ptr<Counts>> counts_;
    std::mutex mutex_;
    std::condition_variable queued_, taken_;
    std::deque<std::vector<Column>> queue_;
    bool finishing_ = false;
};
