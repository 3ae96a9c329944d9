// The terminal driver on a real terminal: the probe program runs inside a private tmux server, which
// types keys at it and shows what it drew, its colours and the terminal modes it left set.
#include "tv/terminal_driver.h"

#include "tests/support/tmux_session.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tmux_support;

bool Contains(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

// The line of the probe's numbered event, or "".
std::string EventLine(const std::string& screen, int number)
{
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "#%02d ", number);
    std::istringstream in(screen);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            return line;
        }
    return "";
}

struct TStyle {
    int fg = -1;  // -1: the terminal's default
    int bg = -1;
    bool bold = false;
    friend bool operator==(const TStyle&, const TStyle&) = default;
};

std::ostream& operator<<(std::ostream& os, const TStyle& s)
{
    return os << "fg " << s.fg << " bg " << s.bg << (s.bold ? " bold" : "");
}

// The colours in force where a text starts in a capture with its escape sequences.
TStyle StyleAt(const std::string& styled, const std::string& text)
{
    TStyle st;
    size_t end = styled.find(text);
    if (end == std::string::npos) ADD_FAILURE() << "no " << text << " in\n" << styled;
    for (size_t i = 0; i < end && end != std::string::npos; ++i) {
        if (styled[i] != '\x1b' || i + 1 >= end || styled[i + 1] != '[') continue;
        size_t m = styled.find_first_not_of("0123456789;", i + 2);
        if (m == std::string::npos || styled[m] != 'm') continue;
        std::vector<int> params;
        std::istringstream in(styled.substr(i + 2, m - i - 2));
        std::string p;
        while (std::getline(in, p, ';')) params.push_back(p.empty() ? 0 : std::stoi(p));
        if (params.empty()) params.push_back(0);
        for (size_t k = 0; k < params.size(); ++k) {
            int v = params[k];
            if (v == 0) st = TStyle{};
            else if (v == 1) st.bold = true;
            else if (v == 22) st.bold = false;
            else if (v >= 30 && v <= 37) st.fg = v - 30;
            else if (v == 39) st.fg = -1;
            else if (v >= 40 && v <= 47) st.bg = v - 40;
            else if (v == 49) st.bg = -1;
            else if (v >= 90 && v <= 97) st.fg = v - 90 + 8;
            else if (v >= 100 && v <= 107) st.bg = v - 100 + 8;
            else if ((v == 38 || v == 48) && k + 2 < params.size() && params[k + 1] == 5) {
                (v == 38 ? st.fg : st.bg) = params[k + 2];
                k += 2;
            }
        }
        i = m;
    }
    return st;
}

struct TProbeCase {
    const char* term;
    bool colors16;
};

void PrintTo(const TProbeCase& c, std::ostream* os)
{
    *os << "TERM=" << c.term;
}

class TerminalDriverInTmux : public testing::TestWithParam<TProbeCase> {
protected:
    void SetUp() override
    {
        if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_P(TerminalDriverInTmux, DrawsKeysMouseResizeSuspendAndExit)
{
    TTmux tmux(std::string("env TERM=") + GetParam().term + " " + Quote(VELMAR_TERMINAL_PROBE));
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "READY>"); })) << tmux.Screen();

    // what it drew: code page 437 frame and accented letters as their Unicode glyphs
    std::string screen = tmux.Screen();
    EXPECT_TRUE(Contains(screen, "Sonda del terminale")) << screen;
    EXPECT_TRUE(Contains(screen, "  ╔══════════════╗")) << screen;
    EXPECT_TRUE(Contains(screen, "  ║ Città è così ║")) << screen;
    EXPECT_TRUE(Contains(screen, "  ╚══════════════╝")) << screen;
    EXPECT_TRUE(Contains(screen, "SIZE 100x30")) << screen;
    EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y},#{cursor_flag}"), "6,6,1");
    EXPECT_EQ(tmux.Modes(), "1111");

    // the colours: bright foregrounds as bold with eight colours, bright backgrounds with sixteen
    std::string styled = tmux.Styled();
    if (GetParam().colors16) {
        EXPECT_EQ(StyleAt(styled, "Sonda"), (TStyle{11, 1, false}));
        EXPECT_EQ(StyleAt(styled, "║ Città"), (TStyle{15, 4, false}));
        EXPECT_EQ(StyleAt(styled, " chiaro "), (TStyle{0, 15, false}));
        EXPECT_EQ(StyleAt(styled, " ombra"), (TStyle{8, 0, false}));
    } else {
        EXPECT_EQ(StyleAt(styled, "Sonda"), (TStyle{3, 1, true}));
        EXPECT_EQ(StyleAt(styled, "║ Città"), (TStyle{7, 4, true}));
        EXPECT_EQ(StyleAt(styled, " chiaro "), (TStyle{0, 7, false}));
        EXPECT_EQ(StyleAt(styled, " ombra"), (TStyle{0, 0, true}));
    }
    EXPECT_EQ(StyleAt(styled, "SIZE"), (TStyle{7, 0, false}));

    int number = 0;
    auto expectEvent = [&](const std::string& sent, const std::string& expected) {
        ++number;
        std::string line;
        WaitUntil([&] { return !(line = EventLine(tmux.Screen(), number)).empty(); });
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "#%02d ", number);
        EXPECT_EQ(line, prefix + expected) << "after " << sent << "\n" << tmux.Screen();
    };

    // tmux writes each key as an xterm-like terminal does
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"F9", "KEY 4300 00"},      {"S-F9", "KEY 5C00 02"},   {"C-F4", "KEY 6100 04"},
        {"F1", "KEY 3B00 00"},      {"F12", "KEY 8600 00"},    {"M-F3", "KEY 6A00 08"},
        {"Up", "KEY 4800 00"},      {"S-Up", "KEY 4800 02"},   {"M-Up", "KEY 9800 08"},
        {"C-Left", "KEY 7300 04"},  {"Home", "KEY 4700 00"},   {"End", "KEY 4F00 00"},
        {"C-Home", "KEY 7700 04"},  {"PPage", "KEY 4900 00"},  {"NPage", "KEY 5100 00"},
        {"C-PPage", "KEY 8400 04"}, {"IC", "KEY 5200 00"},     {"DC", "KEY 5300 00"},
        {"BTab", "KEY 0F00 02"},    {"Tab", "KEY 0F09 00"},    {"Enter", "KEY 1C0D 00"},
        {"BSpace", "KEY 0E08 00"},  {"C-a", "KEY 1E01 04"},    {"M-a", "KEY 1E00 08"},
        {"M-1", "KEY 7800 08"},     {"Escape", "KEY 011B 00"}, {"M-o", "KEY 1800 08"},
    };
    for (const auto& [key, expected] : keys) {
        tmux.Keys(key);
        expectEvent(key, expected);
    }

    tmux.Text("aZ ì");
    expectEvent("text", "KEY 1E61 00");
    expectEvent("text", "KEY 2C5A 00");
    expectEvent("text", "KEY 3920 00");
    expectEvent("text", "KEY 008D 00");

    tmux.Bytes("\x1b[<0;5;3M\x1b[<32;6;3M\x1b[<0;6;3m");
    expectEvent("mouse press", "MOUSE DOWN 4 2 01 00");
    expectEvent("mouse drag", "MOUSE MOVE 5 2 01 00");
    expectEvent("mouse release", "MOUSE UP 5 2 00 00");
    tmux.Bytes("\x1b[<65;5;3M");
    expectEvent("wheel down", "KEY 5000 00");

    // a new size reaches the program once
    tmux.Run("resize-window -t probe -x 90 -y 28");
    EXPECT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "SIZE 90x28"); })) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Screen(), "RESIZE"));

    // suspended, the terminal is the shell's (line input with echo, Ctrl-C, no mouse, normal screen)
    tmux.Keys("F5");
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "SOSPESO"); })) << tmux.Screen();
    EXPECT_TRUE(WaitUntil([&] { return tmux.Modes() == "0000"; })) << tmux.Modes();
    EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
    tmux.Text("perso");
    tmux.Keys("C-c");  // interrupts the line being typed, not the program
    tmux.Text("ciao");
    EXPECT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "ciao"); })) << tmux.Screen();
    tmux.Keys("Enter");
    EXPECT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "RIPRESO ciao"); })) << tmux.Screen();
    expectEvent("F5", "KEY 3F00 00");
    EXPECT_EQ(tmux.Modes(), "1111");
    EXPECT_TRUE(Contains(tmux.Screen(), "║ Città è così ║")) << tmux.Screen();
    tmux.Keys("F9");
    expectEvent("F9 after resuming", "KEY 4300 00");
    std::string after = tmux.Screen();
    EXPECT_EQ(after.find("RESIZE"), after.rfind("RESIZE")) << "the resize came more than once\n" << after;

    // Alt-X ends it, and the terminal is as it was
    tmux.Keys("M-x");
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; })) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.ScreenWithHistory(), "PROBE DONE")) << tmux.ScreenWithHistory();
    EXPECT_EQ(tmux.Modes(), "0000");
}

// The probe on a terminal of the kind term, ended by a signal: the terminal is as it found it.
void ExpectASignalToGiveTheTerminalBack(const std::string& term, int sig)
{
    TTmux tmux("env TERM=" + term + " " + Quote(VELMAR_TERMINAL_PROBE));
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "READY>"); })) << tmux.Screen();
    ASSERT_EQ(tmux.Modes(), "1111");
    int pid = std::atoi(tmux.Format("#{pane_pid}").c_str());
    ASSERT_GT(pid, 0);
    kill(pid, sig);
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; }));
    EXPECT_EQ(tmux.Modes(), "0000");
}

TEST_P(TerminalDriverInTmux, FatalSignalGivesTheTerminalBack)
{
    ExpectASignalToGiveTheTerminalBack(GetParam().term, SIGTERM);
}

// Every signal that would end the program gives the terminal back first, not only the usual ones.
TEST(TerminalDriverSignals, EveryFatalSignalGivesTheTerminalBack)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    for (int sig : {SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF, SIGRTMIN + 2}) {
        SCOPED_TRACE(strsignal(sig));
        ExpectASignalToGiveTheTerminalBack("xterm-256color", sig);
    }
}

// A file-size limit refuses a write as a full disk would: the save fails and says so, the program
// goes on, and nothing of the save is left behind.
TEST(TerminalDriverSignals, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    std::string dir = testing::TempDir() + "velmar-probe-save-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TTmux tmux("sh -c " + Quote("ulimit -f 64; exec env TERM=xterm-256color VELMAR_PROBE_FILE=" + Quote(dir + "/SISTEMA.TTC") +
                                " " + Quote(VELMAR_TERMINAL_PROBE)));
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "READY>"); })) << tmux.Screen();
    tmux.Keys("F6");
    EXPECT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "SALVATAGGIO NON RIUSCITO File too large"); }))
        << tmux.Screen();
    EXPECT_EQ(tmux.Format("#{pane_dead}"), "0");
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    tmux.Keys("M-x");
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; })) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.ScreenWithHistory(), "PROBE DONE"));
    EXPECT_EQ(tmux.Modes(), "0000");
    std::filesystem::remove_all(dir);
}

// What the probe wrote to its terminal, read from the master side until a text shows (or a minute
// passes, on a machine under heavy load).
bool ReadUntil(int master, const std::string& text, std::string& seen)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (seen.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        struct pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, size_t(n));
    }
    return true;
}

// The terminal closed while another program has it (the DOS shell), with a hang-up signal that
// never reaches the program: on return it finds no terminal and ends as a hang-up would end it.
TEST(TerminalDriver, ATerminalClosedWhileTheShellRunsEndsTheProgram)
{
    struct winsize ws{};
    ws.ws_col = 100;
    ws.ws_row = 30;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGHUP, SIG_IGN);
        setenv("TERM", "xterm-256color", 1);
        execl(VELMAR_TERMINAL_PROBE, VELMAR_TERMINAL_PROBE, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    ASSERT_TRUE(ReadUntil(master, "READY>", seen)) << seen;
    ASSERT_EQ(::write(master, "\x1b[15~", 5), 5);  // F5: the terminal goes to a line read
    ASSERT_TRUE(ReadUntil(master, "SOSPESO", seen)) << seen;
    close(master);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 600 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program went on without its terminal";
    }
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) ||
                (WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP))
        << status;
}

// Below 80 x 25 the screen cannot show: the terminal says what size is needed, takes no keys the
// user cannot see the effect of, and shows the screen again once it is made larger.
TEST(TerminalDriverSize, ASmallTerminalSaysWhatItNeedsUntilItIsMadeLarger)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TTmux tmux("env TERM=xterm-256color " + Quote(VELMAR_TERMINAL_PROBE), 60, 20);
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "ne servono almeno 80 x 25."); })) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Screen(), "Il terminale è di 60 x 20 caratteri:")) << tmux.Screen();
    EXPECT_FALSE(Contains(tmux.Screen(), "READY>")) << tmux.Screen();
    tmux.Keys("a");
    tmux.Run("resize-window -t probe -x 70 -y 30");
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "Il terminale è di 70 x 30 caratteri:"); })) << tmux.Screen();
    tmux.Run("resize-window -t probe -x 80 -y 25");
    ASSERT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "READY>"); })) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Screen(), "  ║ Città è così ║")) << tmux.Screen();
    // the key typed meanwhile went nowhere; the next one arrives
    tmux.Keys("b");
    EXPECT_TRUE(WaitUntil([&] { return !EventLine(tmux.Screen(), 1).empty(); })) << tmux.Screen();
    EXPECT_EQ(EventLine(tmux.Screen(), 1), "#01 KEY 3062 00") << tmux.Screen();
    tmux.Keys("M-x");
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; })) << tmux.Screen();
    EXPECT_EQ(tmux.Modes(), "0000");
}

// A terminal that cannot move its cursor is refused at the start, saying why.
TEST(TerminalDriverSize, ATerminalThatCannotMoveItsCursorIsRefused)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    // (a line before it, as a shell's prompt would be: tmux may drop what a pane writes first)
    TTmux tmux("sh -c " + Quote("echo probe-start; env TERM=dumb " + Quote(VELMAR_TERMINAL_PROBE) + "; echo probe-status=$?"));
    EXPECT_TRUE(WaitUntil([&] { return Contains(tmux.Screen(), "probe-status=2"); })) << tmux.Screen();
    EXPECT_TRUE(Contains(tmux.Screen(), "il terminale (TERM=dumb) non sa spostare il cursore")) << tmux.Screen();
    EXPECT_EQ(tmux.Modes(), "0000");
}

TEST(TerminalDriver, RefusesToStartWithoutATerminal)
{
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) GTEST_SKIP() << "run from a terminal";
    TTerminalDriver driver;
    EXPECT_THROW(driver.Start(), std::runtime_error);
    EXPECT_FALSE(driver.Started());
    EXPECT_FALSE(driver.HasColors());
    driver.Stop();  // harmless when not started
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalDriverInTmux,
                         testing::Values(TProbeCase{"screen", false}, TProbeCase{"xterm-256color", true}),
                         [](const testing::TestParamInfo<TProbeCase>& info) {
                             return std::string(info.param.colors16 ? "Colors16" : "Colors8");
                         });

}  // namespace
