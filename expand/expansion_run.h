// The one expansion run of every game (its full and its fast form), what a run leaves behind and what
// the program and the tests may ask of it: the result flags, the column file it writes, the screen it
// keeps, and the number of testing threads.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"


struct TExpansionResults {
    bool SystemExpanded = false;           // a run completed
    bool AnalysisCollected = false;        // its analysis distributions are available
    bool GuaranteedWinsCollected = false;  // the reduced set was counted into the guaranteed wins
    // The full name of the column file a run writes: set before its first column, kept afterwards
    // (the filter of a column file refuses it while the run writes it).
    std::string ColumnFileName;
    bool WritingColumnFile = false;
    // The testing threads of the sign games' loop: 0 every core.
    int Threads = 0;
};

TExpansionResults& ExpansionResults();

// The column file of commands 156 and 226: the system's name up to its first "." and ".SCH", in the
// game's columns directory (the data directory when none is set).
std::string ColumnFilePathOf(TGame game);

// The line of the expansions-done list of a run: the system's name up to its first ".", " : ", the
// count and " colonne  ".
std::string ExpansionDoneLine(TGame game, const std::string& count);

// The whole text screen into and out of the run records' area kept for command 204.
void SaveExpansionScreen();
void RestoreExpansionScreen();

// Tones of 200 Hz, 1600 Hz and 200 Hz, 400 ms each, then silence: a better reduction try.
void SoundBetterResult();

// The full run shows its progress window, writes the column file when asked, reduces, condenses,
// views and reports, and ends on its final screen; the fast run counts the columns (and reduces
// them when the reduction bit asks) with nothing but the bottom line, and changes nothing in the
// stored option word. The full run follows the stored word with addedOptions set for this run only.
// A game whose family has no row yet is said not to be active.
enum class TExpansionMode : uint8_t { Full, Fast };
void RunExpansion(TGame game, TExpansionMode mode, uint16_t addedOptions = 0);
