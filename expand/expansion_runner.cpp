// The expansion's own thread.
#include "expand/expansion_runner.h"

#include <new>
#include <system_error>

#include "expand/column_buffers.h"

ExpansionRunner::~ExpansionRunner()
{
    if (thread_.joinable()) {
        state_.RequestStop(StopRun);
        thread_.join();
    }
}

bool ExpansionRunner::Start(std::function<void(ExpansionRunState&)> run)
{
    if (state_.ExpansionRunning.load())
        return false;
    if (thread_.joinable())
        thread_.join();
    state_.ExpansionRunning = true;
    try {
        thread_ = std::thread([this, run = std::move(run)] {
            ExpansionRunningScope running(state_);
            try {
                run(state_);
            } catch (const std::bad_alloc&) {
                state_.Report(MessageErrorOk, BufferMemoryMessage());
                state_.RequestStop(StopRun);
            }
            state_.Publish();
        });
    } catch (const std::system_error&) {
        state_.ExpansionRunning = false;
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
    while (state_.ExpansionRunning.load()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Wait();
    return true;
}
