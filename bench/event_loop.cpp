// How soon a key typed on the terminal reaches a running job's key watcher (a plain key, and a lone
// Esc with and without its ESCDELAY wait), and how often the program wakes in a quiet second. Each
// runs on a pseudo-terminal: the framework's program with a watcher for the keys, the real program
// (found beside the benchmarks' folder) for the quiet second.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tv/driver.h"
#include "tv/key_watch.h"
#include "tv/program.h"
#include "tv/terminal_driver.h"

namespace {

uint64_t NowNs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

// The framework's program with nothing but its desktop, and a job's watcher that reports the time
// each key reached it on the descriptor it was given.
int WatchKeys(int reportFd)
{
    TTerminalDriver driver;
    SetDriver(&driver);
    TApplication app;
    app.Init();
    TKeyWatch watch([reportFd](const TEvent& e) {
        if (e.What == evKeyDown) {
            uint64_t ns = NowNs();
            if (::write(reportFd, &ns, sizeof ns) != sizeof ns) std::_Exit(3);
        }
        return false;
    });
    app.Run();
    return 0;
}

// A child on a pseudo-terminal of 100 x 30 whose output is read and dropped meanwhile.
class TPtyChild {
public:
    template <class F>
    explicit TPtyChild(F child)
    {
        struct winsize ws{};
        ws.ws_col = 100;
        ws.ws_row = 30;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            child();
            std::_Exit(127);
        }
        if (pid_ > 0)
            drain_ = std::thread([this] {
                char buf[4096];
                while (!stop_) {
                    struct pollfd p{master_, POLLIN, 0};
                    if (poll(&p, 1, 50) > 0 && ::read(master_, buf, sizeof buf) <= 0) break;
                }
            });
    }
    ~TPtyChild()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status;
            waitpid(pid_, &status, 0);
        }
        stop_ = true;
        if (drain_.joinable()) drain_.join();
        if (master_ >= 0) close(master_);
    }
    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    void Type(const char* bytes) const
    {
        if (::write(master_, bytes, std::strlen(bytes)) < 0) std::perror("write");
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::atomic<bool> stop_{false};
    std::thread drain_;
};

// The key's bytes written to the terminal, until the watcher has them.
void KeyToWatcher(benchmark::State& state, const char* bytes, const char* escDelay)
{
    int report[2];
    if (pipe(report) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    TPtyChild child([&] {
        close(report[0]);
        if (escDelay)
            setenv("ESCDELAY", escDelay, 1);
        else
            unsetenv("ESCDELAY");
        std::_Exit(WatchKeys(report[1]));
    });
    close(report[1]);
    if (!child.Started()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // the program is up once it has seen a first key
    auto await = [&](uint64_t& ns) {
        struct pollfd p{report[0], POLLIN, 0};
        return poll(&p, 1, 3000) > 0 && ::read(report[0], &ns, sizeof ns) == sizeof ns;
    };
    uint64_t ns = 0;
    child.Type("x");
    if (!await(ns)) {
        state.SkipWithError("the program did not start");
        close(report[0]);
        return;
    }
    for (auto _ : state) {
        uint64_t typed = NowNs();
        child.Type(bytes);
        if (!await(ns)) {
            state.SkipWithError("the key never reached the watcher");
            break;
        }
        state.SetIterationTime(double(ns - typed) / 1e9);
        // the next key comes after a pause, as a user's would
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(report[0]);
}

void BM_KeyToWatcher_PlainKey(benchmark::State& state)
{
    KeyToWatcher(state, "a", nullptr);
}
void BM_KeyToWatcher_F2(benchmark::State& state)
{
    KeyToWatcher(state, "\x1bOQ", nullptr);
}
void BM_KeyToWatcher_LoneEsc(benchmark::State& state)
{
    KeyToWatcher(state, "\x1b", nullptr);
}
void BM_KeyToWatcher_LoneEscWithEscDelay25(benchmark::State& state)
{
    KeyToWatcher(state, "\x1b", "25");
}
void BM_KeyToWatcher_LoneEscWithEscDelay0(benchmark::State& state)
{
    KeyToWatcher(state, "\x1b", "0");
}

BENCHMARK(BM_KeyToWatcher_PlainKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeyToWatcher_F2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeyToWatcher_LoneEsc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KeyToWatcher_LoneEscWithEscDelay25)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_KeyToWatcher_LoneEscWithEscDelay0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The context switches of a process so far (each wake of a sleeping program is one).
long ContextSwitches(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long total = 0, n;
    while (in >> key)
        if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
            in >> n;
            total += n;
        }
    return total;
}

// The real program on its bare desktop, left alone: its wakes in each quiet second.
void BM_QuietProgramWakeups(benchmark::State& state)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path root = self.parent_path().parent_path();
    std::filesystem::path program = root / "velmar";
    if (ec || !std::filesystem::exists(root / "VELMAR.REZ", ec) || !std::filesystem::exists(program, ec)) {
        state.SkipWithError("the program is not built beside the benchmarks");
        return;
    }
    std::string home = (std::filesystem::temp_directory_path() / ("velmar-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(home, ec);
    TPtyChild child([&] {
        setenv("VELMAR_HOME", home.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    });
    if (!child.Started()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    child.Type("\r");  // the About box goes
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long wakeups = 0;
    double seconds = 0;
    for (auto _ : state) {
        long before = ContextSwitches(child.Pid());
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wakeups += ContextSwitches(child.Pid()) - before;
        seconds += took;
        state.SetIterationTime(took);
    }
    state.counters["wakeups_per_s"] = seconds > 0 ? double(wakeups) / seconds : 0;
    std::filesystem::remove_all(home, ec);
}

BENCHMARK(BM_QuietProgramWakeups)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
