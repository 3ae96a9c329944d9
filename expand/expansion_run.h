// What an expansion run leaves behind and what the program and the tests may ask of it: the result
// flags, the column file it writes, the screen it keeps, and the number of testing threads.
#pragma once

#include <string>

#include "core/sign_columns.h"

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
std::string ColumnFilePathOf(int game);

// The line of the expansions-done list of a run: the system's name up to its first ".", " : ", the
// count and " colonne  ".
std::string ExpansionDoneLine(int game, const std::string& count);

// The whole text screen into and out of the run records' area kept for command 204.
void SaveExpansionScreen();
void RestoreExpansionScreen();

// Tones of 200 Hz, 1600 Hz and 200 Hz, 400 ms each, then silence: a better reduction try.
void SoundBetterResult();

// The messages after an analysed run: per match, the forecast signs that no accepted column carries
// (carried: the masks of signs 1, X and 2 that the accepted columns hold).
void ReportLostSigns1X2(int game, const SignMasks& carried);
