// The error check and the quick scrutiny (commands 212, 211 and 213): the current system's own
// tests, compiled as for an expansion, asked whether they accept the winning column or draw of the
// week's data and, for the quick scrutiny, every column that would win a prize; the unreduced
// system, without expanding it and without reading its column file.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"

// Mode 1 (212): the outcome of every tested condition on the winning data. Mode 2 (211): the
// prize-winning columns the system holds. Mode 3 (213): the sign games' columns one sign away from the
// winning column, each with the outcome of its conditions; the other games take it as mode 2.
//
// The lines of the result window (code page 437); false when the run ends with nothing to show (the
// preparation or the winning data refused, said already).
bool BuildErrorCheckLines(TGame game, int mode, std::vector<std::string>& lines);

// The command: the lines of the current game, then their window.
void RunErrorCheck(int mode);
// The result window "Controllo Errori" or "Spoglio Veloce" on the lines, run modally.
void ShowErrorCheckWindow(int mode, const std::vector<std::string>& lines);

// The messages that end a run (code page 437).
std::string IncompleteWinningColumnMessage();
std::string IncompleteWinningTrisMessage();
std::string IncompleteDrawMessage();
std::string LottoBeyondFivesMessage();
std::string EnalottoBeyondSixesMessage();
