// Threads kept from one run to the next for the work cut into chunks: starting a thread and
// waiting for its end cost a run on all CPUs a tenth of a millisecond or more each time.
#pragma once

#include <functional>
#include <memory>

struct WorkerCrew;

// A task run on up to `count` threads of the process's pool at once (threads are started when the
// pool has too few idle); the crew's end waits until every thread that took the task has returned
// from it. Crews may run side by side and from any thread, a task may start crews of its own.
class WorkerGroup {
public:
    WorkerGroup(int count, std::function<void()> task);
    ~WorkerGroup();
    WorkerGroup(const WorkerGroup&) = delete;
    WorkerGroup& operator=(const WorkerGroup&) = delete;

    // The threads that took the task: fewer than asked when no more threads could be started.
    int Started() const { return started_; }
    // Waits until each of them has returned from the task; the destructor does it too.
    void Wait();

private:
    std::shared_ptr<WorkerCrew> crew_;
    int started_ = 0;
};
