// The dialog that sets a game's pair of conversion format codes (source and target). The pair is
// only kept: the configuration file saves it and loads it back.
#pragma once

#include <cstdint>

#include "core/game.h"

// Command 5111 on the current game's pair: "DgConfiguraConv" for Totocalcio, Totip and Enalotto,
// "DgConfiguraConvTotogol" for the others. Two equal codes are refused and the dialog shown again;
// whatever the user accepted stays in the pair, also when the dialog is then cancelled.
void ExecConversionSettingsDialog(TGame game, uint16_t& source, uint16_t& target);
