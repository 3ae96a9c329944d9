// Command 199: the measures the analysis of the current game counts.
#pragma once

#include <string_view>

#include "core/game.h"

// The key of the game's settings dialog in the resource file.
std::string_view AnalysisSettingsKey(TGame game);

// The dialog of the current game on its selection word: read back unless it ends with Cancel.
// Nothing is checked or saved here (the configuration's own command saves the word).
void ExecAnalysisSettingsDialog();
