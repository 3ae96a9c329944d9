// Runs an expansion on a thread of its own while the window's thread reads a snapshot of the
// counters, asks for a stop, and takes the run's messages.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "expand/expansion_state.h"

class ExpansionRunner {
public:
    explicit ExpansionRunner(ExpansionRunState& state) : state_(state) {}
    // A run still going is stopped and waited for.
    ~ExpansionRunner();
    ExpansionRunner(const ExpansionRunner&) = delete;
    ExpansionRunner& operator=(const ExpansionRunner&) = delete;

    // Starts the run; false while another is running (or the thread cannot be had). The run
    // state's ExpansionRunning is true from here until the run has returned, however it ends, and
    // then what it was before (the command around the run may hold it); a run that runs out of
    // memory reports it and ends as stopped.
    bool Start(std::function<void(ExpansionRunState&)> run);

    bool Running() const { return running_.load(); }
    ExpansionCounters Snapshot() const { return state_.Snapshot(); }
    void RequestStop(uint16_t code = StopRun) { state_.RequestStop(code); }

    // Waits for the end of the run (true), or for at most the given time (false when it still runs).
    void Wait();
    bool WaitFor(std::chrono::milliseconds limit);

private:
    ExpansionRunState& state_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};
