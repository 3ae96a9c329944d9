// Command 221 (and the scrutiny button of the weekly data): the best score of every saved system of
// the contest in the week's data and of every ready-made system, against the week's result, with the
// number of files that won each prize category; for Lotto the sorti of each file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"

struct TContestScrutiny {
    std::vector<std::string> Lines;  // code page 437, the category lines first
    // Files by category: 1a, 2a, 3a, 4a; Enalotto's "5+1" in its own.
    std::array<uint32_t, 4> FilesInCategory{};
    uint32_t FilesWithFivePlusJolly = 0;
    bool Stopped = false;
};

// The scan of the current contest's files of the game; poll is asked now and then (false: stop).
TContestScrutiny ScanContestFiles(TGame game, const std::function<bool(uint64_t)>& poll = {});

void ScrutinizeContest();

// The window "Spoglio Conc. N. ..." on the lines, run modally.
void ShowContestScrutinyWindow(TGame game, const std::vector<std::string>& lines);
// The list window of the contest checks (title, label over the list, the list's and the help
// button's help contexts), run modally.
void ShowContestListWindow(const std::string& title, const std::string& label, const std::vector<std::string>& lines,
                           uint16_t listHelp, uint16_t helpButtonHelp);
