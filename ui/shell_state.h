// The state of the application shell that the whole program reads: the current game, the options
// of the desktop and the flags the idle rules follow.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game.h"

// The help context of the bare desktop: the idle rules know by it that no window has the focus.
constexpr uint16_t hcDesktop = 5;

// The bits of TShellState::DesktopOptions.
constexpr uint16_t doAgenda = 0x0001;      // the agenda and its reminders on the main menu
constexpr uint16_t doCalculator = 0x0002;  // the calculator window on the main menu
constexpr uint16_t doToolBar = 0x0004;     // the tool bar in the games

struct TShellState {
    static constexpr int GameSlots = 7;  // games 1..6; entry 0 is the main menu

    // TGame::None in the main menu, else the game; only the game switch changes it (loops over every
    // game restore it).
    TGame CurrentGame = TGame::None;
    // The current game's number of positions (13, 12, 6, 32, 3, 10; 0 in the main menu).
    int PositionCount = 0;
    // Menus reopen where the last command was chosen.
    bool MenuStaysOpen = false;
    // The option as it stood before a text viewer switched it off.
    bool SavedMenuStaysOpen = false;
    bool RecoveryPointSet = false;
    // A full expansion has run in this run of the program (no automatic fast expansion after it).
    bool FullExpansionRun = false;
    // The current game's system has been expanded (the game switch clears it).
    bool ExpansionDone = false;
    uint16_t SystemWindowIdleCount = 0;
    bool ExpansionScreenSaved = false;
    bool SummaryViewerOpen = false;
    bool HelpOpen = false;
    bool AnalysisAvailable = false;
    bool GuaranteedWinsAvailable = false;
    // A slip driver holds COM1..COM3 open.
    std::array<bool, 4> SerialPortInUse{};
    // doAgenda, doCalculator, doToolBar.
    uint16_t DesktopOptions = 0;

    // The decorative screen font is in use (the configuration and the video-mode dialog set it).
    bool ScreenFontLoaded = false;
    // The first two command-line parameters, empty when not given ("/M" forces monochrome).
    std::array<std::string, 2> Parameters;

    // The data directory (with its trailing "/"): the user's settings, archives and systems.
    std::string ProgramDir;
    // The directory of the files that come with the program (with its trailing "/").
    std::string ShippedDir;
};

TShellState& Shell();
