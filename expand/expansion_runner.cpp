// The expansion's own thread.
#include "expand/expansion_runner.h"

#include <new>
#include <system_error>

#include "expand/column_buffers.h"

// Carries one run at a time on a worker thread, with running_ telling the owner whether it still
// goes. Start refuses a second run and joins the finished thread before making the next. The
// destructor, Wait and WaitFor join as well.
ExpansionRunner::~ExpansionRunner()
{
    if (thread_.joinable()) {
        state_.RequestStop(StopRun);
        thread_.join();
    }
}

bool ExpansionRunner::Start(std::function<void(ExpansionRunState&)> run)
{
    if (running_.load())
        return false;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // calls std::terminate.
    if (thread_.joinable())
        thread_.join();
    const bool before = state_.ExpansionRunning.load();
    running_ = true;
    state_.ExpansionRunning = true;
    try {
        thread_ = std::thread([this, before, run = std::move(run)] {
            try {
                run(state_);
            } catch (const std::bad_alloc&) {
                state_.Report(MessageErrorOk, BufferMemoryMessage());
                state_.RequestStop(StopRun);
            }
            state_.Publish();
            state_.ExpansionRunning = before;
            // Cleared last, so whoever reads false finds the final counters published and
            // ExpansionRunning already put back.
            running_ = false;
        });
    } catch (const std::system_error&) {
        state_.ExpansionRunning = before;
        running_ = false;
        return false;
    }
    return true;
}

void ExpansionRunner::Wait()
{
    if (thread_.joinable())
        thread_.join();
}

bool ExpansionRunner::WaitFor(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (running_.load()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Wait();
    return true;
}
