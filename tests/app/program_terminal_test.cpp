// The program itself in a real terminal: started inside tmux, it shows its desktop, menu bar and
// status line, opens a menu, and quits on Alt-X giving the terminal back with its banner; the main
// road of a Totocalcio system typed and expanded into its column file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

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

// tmux and screen name the terminal after themselves: F10 comes as their key and opens the menu bar.
TEST(ProgramInTerminal, F10OpensTheMenuBarUnderTmuxAndScreen)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    for (const char* term : {"tmux-256color", "screen"}) {
        SCOPED_TRACE(term);
        std::string home = testing::TempDir() + "velmar-home-f10-" + std::to_string(getpid());
        TTmux tmux("env TERM=" + std::string(term) + " VELMAR_HOME=" + Quote(home) + " " + Quote(VELMAR_PROGRAM), 100, 30);
        ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "V  E  L  M  A  R    4"); })) << tmux.Screen();
        tmux.Keys("Enter");
        ASSERT_TRUE(WaitUntil([&] { return !Has(tmux.Screen(), "Versione :"); })) << tmux.Screen();
        // the bar takes the keys: its first menu's hint, then the menu itself
        tmux.Keys("F10");
        ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Informazioni, impostazioni, shell"); })) << tmux.Screen();
        tmux.Keys("Enter");
        ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Informazioni su Velmar"); })) << tmux.Screen();
        tmux.Keys("Escape");
        tmux.Keys("Escape");
        tmux.Keys("M-x");
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
}

// The keys a user types: the game, the forecast row by row, the expansion with its column file.
// The system window comes back by itself soon after the dialogs close, as the quiet polls add up.
TEST(ProgramInTerminal, TypesAForecastExpandsItAndShowsTheSystem)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    std::string home = testing::TempDir() + "velmar-road-" + std::to_string(getpid());
    TTmux tmux("env TERM=xterm-256color VELMAR_HOME=" + Quote(home) + " " + Quote(VELMAR_PROGRAM), 100, 30);
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "V  E  L  M  A  R    4"); })) << tmux.Screen();
    tmux.Keys("Enter");
    tmux.Keys("M-g");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Enalotto e SuperEnalotto"); })) << tmux.Screen();
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Pronostico  Sviluppo"); })) << tmux.Screen();
    tmux.Keys("M-p");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Dati settimanali..."); })) << tmux.Screen();
    tmux.Keys("Down");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Pronostico Totocalcio"); })) << tmux.Screen();
    // thirteen rows 1X: 8,192 columns
    for (int row = 0; row < 13; ++row) {
        tmux.Keys("1");
        tmux.Keys("X");
        tmux.Keys("Down");
    }
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "13                           1X"); })) << tmux.Screen();
    // the live count under the forecast
    EXPECT_TRUE(Has(tmux.Screen(), "0 TR. E 13 DOP. : 8.192 COL.")) << tmux.Screen();
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return !Has(tmux.Screen(), "Pronostico Totocalcio"); })) << tmux.Screen();
    const auto closed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Sistema Totocalcio"); })) << tmux.Screen();
    EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(3));
    EXPECT_TRUE(Has(tmux.Screen(), "13│                 -                 │1X")) << tmux.Screen();

    tmux.Keys("M-s");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Sviluppa e registra le colonne"); })) << tmux.Screen();
    tmux.Keys("Down");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Colonne Condizionato : 8.192"); })) << tmux.Screen();
    EXPECT_TRUE(Has(tmux.Screen(), "(100.0%)")) << tmux.Screen();
    const std::filesystem::path file = std::filesystem::path(home) / "TOTOCALC" / "COLONNE" / "SENZANOM.SCH";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); })) << tmux.Screen();
    EXPECT_EQ(std::filesystem::file_size(file), 8192u * 6 + 6);
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return !Has(tmux.Screen(), "Colonne Condizionato"); })) << tmux.Screen();
    std::filesystem::remove_all(home);
}

// Saves cut short by an earlier run's end left their temporary files; the start removes those whose
// process is gone, in the data directory and the games' working directories, and nothing else.
TEST(ProgramInTerminal, TheStartRemovesTheTemporaryFilesOfSavesCutShort)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    namespace fs = std::filesystem;
    const fs::path home = testing::TempDir() + "velmar-orphans-" + std::to_string(getpid());
    fs::remove_all(home);
    fs::create_directories(home / "TOTOCALC" / "COLONNE");
    fs::create_directories(home / "LOTTO" / "SISTEMI");
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    int status;
    waitpid(gone, &status, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
    const std::vector<fs::path> orphans = {home / (".VELMAR.CFG." + dead + ".Ab12Cd.tmp"),
                                           home / "TOTOCALC" / "COLONNE" / (".SENZANOM.SCH." + dead + ".0.tmp"),
                                           home / "LOTTO" / "SISTEMI" / (".SENZANOM.LOT." + dead + ".x9Y8z7.tmp")};
    const std::vector<fs::path> kept = {home / (".VELMAR.SET." + alive + ".Ab12Cd.tmp"),
                                        home / "TOTOCALC" / "COLONNE" / "SISTEMA.SCH", home / ".appunti.tmp"};
    for (const fs::path& p : orphans) std::ofstream(p) << "parte";
    for (const fs::path& p : kept) std::ofstream(p) << "mio";
    TTmux tmux("env TERM=xterm-256color VELMAR_HOME=" + Quote(home.string()) + " " + Quote(VELMAR_PROGRAM), 100, 30);
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "V  E  L  M  A  R    4"); })) << tmux.Screen();
    for (const fs::path& p : orphans) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    tmux.Keys("Enter");
    tmux.Keys("M-x");
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; })) << tmux.Screen();
    fs::remove_all(home);
}

// The DOS shell says how to come back with this system's command, and the program takes the terminal
// again when the shell ends.
TEST(ProgramInTerminal, TheDosShellSaysHowToComeBack)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    std::string home = testing::TempDir() + "velmar-shell-" + std::to_string(getpid());
    TTmux tmux("env TERM=xterm-256color SHELL=/bin/sh VELMAR_HOME=" + Quote(home) + " " + Quote(VELMAR_PROGRAM), 100, 30);
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "V  E  L  M  A  R    4"); })) << tmux.Screen();
    tmux.Keys("Enter");
    tmux.Keys("F10");
    tmux.Keys("Enter");
    tmux.Keys("End");
    tmux.Keys("Up");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "DOS shell"); })) << tmux.Screen();
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "Digita exit per ritornare al programma."); })) << tmux.Screen();
    tmux.Text("exit");
    tmux.Keys("Enter");
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "≡  Giochi  Strumenti"); })) << tmux.Screen();
    tmux.Keys("M-x");
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{pane_dead}") == "1"; })) << tmux.Screen();
    std::filesystem::remove_all(home);
}

// A terminal that cannot show a screen of cells is refused at the start with the reason.
TEST(ProgramInTerminal, ATerminalWithoutCursorMovesIsRefusedWithItsReason)
{
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    std::string home = testing::TempDir() + "velmar-dumb-" + std::to_string(getpid());
    TTmux tmux("sh -c " + Quote("echo start; env TERM=dumb VELMAR_HOME=" + Quote(home) + " " + Quote(VELMAR_PROGRAM) +
                                "; echo velmar-exit-status=$?"));
    ASSERT_TRUE(WaitUntil([&] { return Has(tmux.Screen(), "velmar-exit-status=1"); })) << tmux.Screen();
    EXPECT_TRUE(Has(tmux.Screen(), "Velmar non può partire: il terminale (TERM=dumb) non sa spostare il cursore"))
        << tmux.Screen();
    std::filesystem::remove_all(home);
}

}  // namespace
