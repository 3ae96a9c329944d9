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
    // the shell around the program shows its exit status once the terminal is given back
    TTmux tmux("env TERM=xterm-256color VELMAR_HOME=" + Quote(home) + " sh -c " +
                   Quote(Quote(VELMAR_PROGRAM) + "; echo velmar-exit-status=$?"),
               100, 30);
    // the About box is the first thing shown
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "V  E  L  M  A  R    4"); })) << tmux.Screen();
    std::string screen = tmux.Screen();
    EXPECT_TRUE(Has(screen, "Versione : 4.81 - Revisione : 06")) << screen;
    EXPECT_TRUE(Has(screen.substr(0, screen.find('\n')), "≡  Giochi")) << screen;
    EXPECT_TRUE(Has(screen, "Alt-X Esci")) << screen;
    EXPECT_TRUE(Has(screen, "▒Velmar4▒")) << screen;
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return !Has(tmux.Screen(), "Versione :"); })) << tmux.Screen();
    tmux.Keys("F10");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Informazioni su Velmar"); })) << tmux.Screen();
    tmux.Keys("Escape");
    tmux.Keys("M-x");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.ScreenWithHistory(), "velmar-exit-status="); })) << tmux.Screen();
    std::string after = tmux.ScreenWithHistory();
    EXPECT_TRUE(Has(after, "Velmar (r) v. 4.81.06")) << after;
    EXPECT_TRUE(Has(after, "velmar-exit-status=0")) << after;
    EXPECT_EQ(tmux.Modes(), "0000");
}

}  // namespace
