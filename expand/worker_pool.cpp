// The pool of idle threads behind WorkerGroup.
#include "expand/worker_pool.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

struct WorkerCrew {
    std::function<void()> Task;
    std::mutex Mutex;
    std::condition_variable Finished;
    int Running = 0;
};

namespace {

// One thread of the pool: it waits for a crew, runs the crew's task, and goes back to waiting.
struct PooledThread {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::shared_ptr<WorkerCrew> Crew;
    std::thread Thread;
};

class ThreadPool {
public:
    explicit ThreadPool(pid_t owner) : owner_(owner) {}

    // The pool of this process: a child made by fork has none of its parent's threads, so it starts
    // a pool of its own. The pool lives until the process ends; its threads wait idle meanwhile.
    static ThreadPool& Shared()
    {
        static std::mutex made;
        static ThreadPool* pool = nullptr;
        const pid_t self = ::getpid();
        std::lock_guard lock(made);
        if (!pool || pool->owner_ != self)
            pool = new ThreadPool(self);  // a parent's pool is left as it is
        return *pool;
    }

    // Hands the crew to an idle thread, or to a new one; false when no thread can be had.
    bool Give(const std::shared_ptr<WorkerCrew>& crew)
    {
        PooledThread* thread = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                thread = idle_.back();
                idle_.pop_back();
            }
        }
        if (!thread) {
            auto made = std::make_unique<PooledThread>();
            thread = made.get();
            try {
                made->Thread = std::thread([this, thread] { Serve(*thread); });
            } catch (const std::system_error&) {
                return false;
            }
            made->Thread.detach();
            std::lock_guard lock(mutex_);
            all_.push_back(std::move(made));
        }
        {
            std::lock_guard lock(thread->Mutex);
            thread->Crew = crew;
        }
        thread->Wake.notify_one();
        return true;
    }

private:
    void Serve(PooledThread& self)
    {
        for (;;) {
            std::shared_ptr<WorkerCrew> crew;
            {
                std::unique_lock lock(self.Mutex);
                self.Wake.wait(lock, [&] { return self.Crew != nullptr; });
                crew = std::move(self.Crew);
                self.Crew = nullptr;
            }
            crew->Task();
            {
                std::lock_guard lock(mutex_);
                idle_.push_back(&self);
            }
            std::lock_guard lock(crew->Mutex);
            if (--crew->Running == 0)
                crew->Finished.notify_all();
        }
    }

    const pid_t owner_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<PooledThread>> all_;
    std::vector<PooledThread*> idle_;
};

}  // namespace

WorkerGroup::WorkerGroup(int count, std::function<void()> task) : crew_(std::make_shared<WorkerCrew>())
{
    crew_->Task = std::move(task);
    for (; started_ < count; ++started_) {
        {
            std::lock_guard lock(crew_->Mutex);
            ++crew_->Running;
        }
        if (!ThreadPool::Shared().Give(crew_)) {
            std::lock_guard lock(crew_->Mutex);
            --crew_->Running;
            break;
        }
    }
}

WorkerGroup::~WorkerGroup()
{
    Wait();
}

void WorkerGroup::Wait()
{
    std::unique_lock lock(crew_->Mutex);
    crew_->Finished.wait(lock, [&] { return crew_->Running == 0; });
}
