// A private tmux server holding one session with a program, for tests that drive a real terminal:
// it types keys at the program and shows what it drew, its colours and the terminal modes it set.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace tmux_support {

inline bool TmuxInstalled()
{
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

inline std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A tmux server of its own (own socket, own configuration) holding one session with the program.
class TTmux {
public:
    // command is a shell command line; the session is 100 x 30 unless told otherwise.
    explicit TTmux(const std::string& command, int width = 100, int height = 30)
    {
        static int serial = 0;
        socket_ = "velmar-probe-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        config_ = testing::TempDir() + socket_ + ".conf";
        std::ofstream(config_) << "set -g remain-on-exit on\nset -g history-limit 1000\n";
        Run("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + " -s probe " +
            Quote("exec " + command));
    }
    ~TTmux()
    {
        Run("kill-server");
        std::remove(config_.c_str());
    }

    std::string Run(const std::string& args) const
    {
        std::string cmd = "tmux -L " + socket_ + " -f " + Quote(config_) + " " + args + " 2>&1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    void Keys(const std::string& keys) const { Run("send-keys -t probe " + keys); }
    void Text(const std::string& text) const { Run("send-keys -t probe -l " + Quote(text)); }
    // Raw bytes, as a terminal would send them for the mouse.
    void Bytes(const std::string& bytes) const
    {
        std::string hex;
        char buf[8];
        for (unsigned char c : bytes) {
            std::snprintf(buf, sizeof buf, " %02x", c);
            hex += buf;
        }
        Run("send-keys -t probe -H" + hex);
    }
    std::string Screen() const { return Run("capture-pane -p -t probe"); }
    std::string ScreenWithHistory() const { return Run("capture-pane -p -S -200 -t probe"); }
    std::string Styled() const { return Run("capture-pane -p -e -t probe"); }
    std::string Format(const std::string& format) const
    {
        std::string s = Run("display -p -t probe " + Quote(format));
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    // The terminal modes that matter: alternate screen, SGR mouse, button mouse, application cursor keys.
    std::string Modes() const
    {
        return Format("#{alternate_on}#{mouse_sgr_flag}#{mouse_button_flag}#{keypad_cursor_flag}");
    }

private:
    std::string socket_;
    std::string config_;
};

// Waits for what the program must show; the limit is only for a program that never shows it, so it
// is long enough for a machine under heavy load.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 60000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

}  // namespace tmux_support
