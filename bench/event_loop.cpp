// How soon a key typed on the terminal reaches a running job's key watcher (a plain key, and a lone
// Esc with and without its ESCDELAY wait), how soon Esc stops an expansion made long on purpose (from
// the key to the stopped column file), and how often the program wakes in a quiet second. Each runs
// on a pseudo-terminal: the framework's program with a watcher for the keys, the program's own
// expansion run, the real program (found beside the benchmarks' folder) for the quiet second. The
// plain references: a process that reads the terminal's bytes itself, and one that sleeps in poll().
// Every key must reach the watcher as the key typed; "--smoke" runs each benchmark once.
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
#include <vector>

#include <termios.h>

#include "app/bet_systems_app.h"
#include "bench/bench_main.h"
#include "conditions/condition_store.h"
#include "core/forecast_state.h"
#include "core/system_state.h"
#include "editors/forecast_1x2_editor.h"
#include "expand/expansion_commands.h"
#include "expand/expansion_run.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "expand/sign_conditions.h"
#include "tv/driver.h"
#include "tv/key_watch.h"
#include "tv/program.h"
#include "tv/terminal_driver.h"
#include "ui/shell_state.h"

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
            const uint64_t report[2] = {NowNs(), e.KeyCode};
            if (::write(reportFd, report, sizeof report) != sizeof report) std::_Exit(3);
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

int Iterations(int n)
{
    return SmokeRun() ? 1 : n;
}

// The plain reference: a process that puts its terminal in raw mode and reports each byte it reads.
int ReadBytesPlainly(int reportFd)
{
    struct termios raw;
    if (tcgetattr(STDIN_FILENO, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char c;
    while (::read(STDIN_FILENO, &c, 1) == 1) {
        const uint64_t report[2] = {NowNs(), c};
        if (::write(reportFd, report, sizeof report) != sizeof report) return 3;
    }
    return 0;
}

// The key's bytes written to the terminal, until the child reports them: the program's watcher with
// the key it decoded (which must be the key typed), or the plain reader with the first byte.
void KeyToReader(benchmark::State& state, const char* bytes, const char* escDelay, uint16_t expected, bool plain)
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
        std::_Exit(plain ? ReadBytesPlainly(report[1]) : WatchKeys(report[1]));
    });
    close(report[1]);
    if (!child.Started()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    auto await = [&](uint64_t got[2]) {
        struct pollfd p{report[0], POLLIN, 0};
        return poll(&p, 1, 3000) > 0 && ::read(report[0], got, 2 * sizeof(uint64_t)) == 2 * sizeof(uint64_t);
    };
    // the program is up once it has seen a first key
    uint64_t got[2] = {0, 0};
    child.Type("x");
    if (!await(got)) {
        state.SkipWithError("the program did not start");
        close(report[0]);
        return;
    }
    for (auto _ : state) {
        uint64_t typed = NowNs();
        child.Type(bytes);
        if (!await(got)) {
            state.SkipWithError("the key never reached the reader");
            break;
        }
        if (got[1] != (plain ? uint8_t(bytes[0]) : expected)) {
            state.SkipWithError("the reader got another key than the one typed");
            break;
        }
        // the plain reader reports every byte of a sequence: the rest is taken before the next key
        for (size_t extra = plain ? std::strlen(bytes) - 1 : 0; extra > 0; --extra)
            await(got);
        state.SetIterationTime(double(got[0] - typed) / 1e9);
        // the next key comes after a pause, as a user's would
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(report[0]);
}

void BM_KeyToWatcher_PlainKey(benchmark::State& state)
{
    KeyToReader(state, "a", nullptr, 0x1E61, false);
}
void BM_KeyToWatcher_F2(benchmark::State& state)
{
    KeyToReader(state, "\x1bOQ", nullptr, 0x3C00, false);
}
void BM_KeyToWatcher_LoneEsc(benchmark::State& state)
{
    KeyToReader(state, "\x1b", nullptr, kbEsc, false);
}
void BM_KeyToWatcher_LoneEscWithEscDelay25(benchmark::State& state)
{
    KeyToReader(state, "\x1b", "25", kbEsc, false);
}
void BM_KeyToWatcher_LoneEscWithEscDelay0(benchmark::State& state)
{
    KeyToReader(state, "\x1b", "0", kbEsc, false);
}
// The reference: the bytes of a key read by a process of its own, with no decoding.
void BM_KeyToPlainReader(benchmark::State& state)
{
    KeyToReader(state, "\x1b", nullptr, 0, true);
}

// The loops of the long run end at this moment: until then every column takes about 20
// microseconds, after it almost nothing.
std::atomic<uint64_t>& LoopsEndNs()
{
    static std::atomic<uint64_t> end{0};
    return end;
}

// A condition that holds for every column and takes its time until the loops are to end.
bool AcceptSlowly(ColumnTestContext& ctx)
{
    unsigned x = ctx.TestColumn[0];
    if (NowNs() < LoopsEndNs()) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until)
            x = x * 31 + 7;
    }
    return x != 1u || ctx.TestColumn[0] != 0xFFFF;  // the masks have 13 bits
}

constexpr uint64_t LongRunNs = 2000000000;  // the loops' two seconds

// The program's own run of the full 13 triples with the slow condition, on the terminal, its column
// file written, its loops made to last two seconds: it reports when it started and, once the run has
// returned, when, and whether the file was closed as stopped.
int RunLongExpansion(int reportFd, const std::string& shippedDir)
{
    TTerminalDriver driver;
    SetDriver(&driver);
    TBetSystemsApp::ShippedDirOverride = shippedDir;
    TBetSystemsApp app;
    if (!app.Start())
        return 2;
    Shell().CurrentGame = TGame::Totocalcio;
    if (!CreateKindObject(TGame::Totocalcio, TConditionKind::Forecast1X2))
        return 2;
    TForecast1X2Condition forecast;
    forecast.Rows.fill("1X2");
    ForecastToRecord(forecast, KindData(TGame::Totocalcio, TConditionKind::Forecast1X2)->Record());
    KindSlot(TGame::Totocalcio, TConditionKind::Forecast1X2).State = ConditionActive;
    ForecastStates().ForecastState[1] = 1;
    ConditionTestTable1X2()[0].Test = AcceptSlowly;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    TExpansionSettingsRecord settings;
    settings.ExpansionOptions = OptionWriteColumnFile | OptionProgress;
    settings.BlockLimit.Set("409");
    settings.ShareCount.Set("1");
    StoreExpansionSettings(TGame::Totocalcio, settings);
    SystemState().ConditionsPreparedFlags[1] = false;
    uint64_t started[2] = {NowNs(), 0};
    LoopsEndNs() = started[0] + LongRunNs;
    if (::write(reportFd, started, sizeof started) != sizeof started)
        return 3;
    ExpandSystem();
    const uint64_t ended[2] = {NowNs(), ExpansionState().StopRequested() && !ExpansionResults().SystemExpanded};
    if (::write(reportFd, ended, sizeof ended) != sizeof ended)
        return 3;
    return 0;
}

std::filesystem::path BuildRoot()
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

// Esc typed while the loops run, arg 0 milliseconds before their end (1000 half-way, 300 and 150 in
// their last 0.4 s), until the run has returned with its file closed as stopped.
void BM_EscToStoppedRun(benchmark::State& state)
{
    const uint64_t beforeEndNs = uint64_t(state.range(0)) * 1000000;
    const std::filesystem::path root = BuildRoot();
    std::error_code ec;
    if (!std::filesystem::exists(root / "VELMAR.REZ", ec)) {
        state.SkipWithError("the program's files are not built beside the benchmarks");
        return;
    }
    for (auto _ : state) {
        const std::string home =
            (std::filesystem::temp_directory_path() / ("velmar-bench-run-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(home, ec);
        std::filesystem::create_directories(home, ec);
        int report[2];
        if (pipe(report) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        uint64_t got[2] = {0, 0};
        uint64_t typed = 0;
        bool stopped = false, answered = false;
        {
            TPtyChild child([&] {
                close(report[0]);
                setenv("VELMAR_HOME", home.c_str(), 1);
                unsetenv("ESCDELAY");  // the default wait of a lone Esc
                std::_Exit(RunLongExpansion(report[1], root.string() + "/"));
            });
            close(report[1]);
            struct pollfd p{report[0], POLLIN, 0};
            if (child.Started() && poll(&p, 1, 10000) > 0 && ::read(report[0], got, sizeof got) == sizeof got) {
                const uint64_t at = got[0] + LongRunNs - beforeEndNs;
                while (NowNs() < at)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                typed = NowNs();
                child.Type("\x1b");
                answered = poll(&p, 1, 20000) > 0 && ::read(report[0], got, sizeof got) == sizeof got;
                stopped = answered && got[1] == 1;
            }
        }
        close(report[0]);
        std::filesystem::remove_all(home, ec);
        if (!answered || !stopped) {
            state.SkipWithError(answered ? "the run was not stopped: it ended with its Esc unread"
                                         : "the run did not answer");
            break;
        }
        state.SetIterationTime(double(got[0] - typed) / 1e9);
    }
}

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

// The wakes of a child left alone on its terminal, in each quiet second.
void QuietWakeups(benchmark::State& state, const TPtyChild& child)
{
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
}

// The real program on its bare desktop, left alone.
void BM_QuietProgramWakeups(benchmark::State& state)
{
    std::error_code ec;
    const std::filesystem::path root = BuildRoot();
    const std::filesystem::path program = root / "velmar";
    if (!std::filesystem::exists(root / "VELMAR.REZ", ec) || !std::filesystem::exists(program, ec)) {
        state.SkipWithError("the program is not built beside the benchmarks");
        return;
    }
    std::string home = (std::filesystem::temp_directory_path() / ("velmar-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(home, ec);
    {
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
        QuietWakeups(state, child);
    }
    std::filesystem::remove_all(home, ec);
}

// The reference: a process that only waits for its terminal.
void BM_QuietPlainWaitWakeups(benchmark::State& state)
{
    TPtyChild child([] {
        struct pollfd p{STDIN_FILENO, POLLIN, 0};
        for (;;)
            poll(&p, 1, -1);
    });
    if (!child.Started()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    QuietWakeups(state, child);
}

void Register()
{
    auto manual = [](const char* name, void (*fn)(benchmark::State&), int iterations) {
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(
            Iterations(iterations));
    };
    manual("BM_KeyToPlainReader", BM_KeyToPlainReader, 20);
    manual("BM_KeyToWatcher_PlainKey", BM_KeyToWatcher_PlainKey, 20);
    manual("BM_KeyToWatcher_F2", BM_KeyToWatcher_F2, 20);
    manual("BM_KeyToWatcher_LoneEsc", BM_KeyToWatcher_LoneEsc, 10);
    manual("BM_KeyToWatcher_LoneEscWithEscDelay25", BM_KeyToWatcher_LoneEscWithEscDelay25, 10);
    manual("BM_KeyToWatcher_LoneEscWithEscDelay0", BM_KeyToWatcher_LoneEscWithEscDelay0, 20);
    auto* esc = benchmark::RegisterBenchmark("BM_EscToStoppedRun", BM_EscToStoppedRun)->ArgName("ms_before_end");
    // 150 ms before the end leaves the sanitizers' build of the smoke run too little room
    for (int ms : SmokeRun() ? std::vector<int>{1000, 300} : std::vector<int>{1000, 300, 150})
        esc->Arg(ms);
    esc->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Iterations(5));
    manual("BM_QuietPlainWaitWakeups", BM_QuietPlainWaitWakeups, 3);
    manual("BM_QuietProgramWakeups", BM_QuietProgramWakeups, 5);
}

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, Register);
}
