// The pool of threads behind the chunked runs: a crew's threads run at once, come back for the next
// crew, crews nest, and a child process made by fork has threads of its own.
#include "expand/worker_pool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <mutex>
#include <set>
#include <thread>

namespace {

// The ids of the threads that ran a crew of `count` tasks which all had to be running at once.
std::set<std::thread::id> RunTogether(int count)
{
    std::barrier together(count);
    std::mutex mutex;
    std::set<std::thread::id> ids;
    {
        WorkerGroup crew(count, [&] {
            together.arrive_and_wait();
            std::lock_guard lock(mutex);
            ids.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(crew.Started(), count);
    }
    return ids;
}

TEST(WorkerPool, CrewRunsAtOnceOnThreadsThatComeBackForTheNextCrew)
{
    const std::set<std::thread::id> first = RunTogether(6);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first.count(std::this_thread::get_id()), 0u);
    // Fewer, then as many: no new thread is needed while those of the first crew are idle.
    for (int count : {3, 6}) {
        const std::set<std::thread::id> again = RunTogether(count);
        EXPECT_EQ(again.size(), size_t(count));
        for (const std::thread::id& id : again)
            EXPECT_EQ(first.count(id), 1u);
    }
}

TEST(WorkerPool, WaitReturnsOnlyWhenEveryTaskHasReturned)
{
    std::atomic<int> done{0};
    WorkerGroup crew(4, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done.fetch_add(1);
    });
    crew.Wait();
    EXPECT_EQ(done.load(), 4);
    crew.Wait();  // a second wait does not block
}

TEST(WorkerPool, CrewsStartedFromInsideACrewRunToo)
{
    std::atomic<int> inner{0};
    {
        WorkerGroup outer(3, [&] {
            WorkerGroup nested(2, [&] { inner.fetch_add(1); });
        });
    }
    EXPECT_EQ(inner.load(), 6);
}

TEST(WorkerPool, AChildMadeByForkRunsCrewsOnThreadsOfItsOwn)
{
    RunTogether(2);  // the parent's pool has threads now
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::atomic<int> ran{0};
        {
            WorkerGroup crew(2, [&] { ran.fetch_add(1); });
        }
        ::_exit(ran.load() == 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
