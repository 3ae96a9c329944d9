// The program itself in a real terminal: started inside tmux, it shows its desktop, menu bar and
// status line, opens a menu, and quits on Alt-X giving the terminal back with its banner.
#include <gtest/gtest.h>

#include "tests/support/tmux_session.h"

namespace {

using namespace tmux_support;

bool Has(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

TEST(ProgramInTerminal, StartsShowsTheDesktopAndQuits)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    std::string home = testing::TempDir() + "velmar-home-" + std::to_string(getpid());
    TTmux tmux("env TERM=xterm-256color VELMAR_HOME=" + Quote(home) + " " + Quote(VELMAR_PROGRAM), 100, 30);
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Esci"); })) << tmux.Screen();
    std::string screen = tmux.Screen();
    EXPECT_TRUE(Has(screen.substr(0, screen.find('\n')), "≡")) << screen;
    EXPECT_TRUE(Has(screen, "░░░░░░░░")) << screen;
    tmux.Keys("F10");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Shell"); })) << tmux.Screen();
    tmux.Keys("Escape");
    tmux.Keys("M-x");
    ASSERT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; })) << tmux.Screen();
    EXPECT_TRUE(Has(tmux.ScreenWithHistory(), "Velmar (r) v. 4.81.06"));
    EXPECT_EQ(tmux.Format("#{pane_dead_status}"), "0");
    EXPECT_EQ(tmux.Modes(), "0000");
}

}  // namespace
