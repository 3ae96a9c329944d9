// The analysis commands of the command table and of the condition menus: which window each opens for
// the current game.
#pragma once

#include <cstdint>

#include "conditions/condition_window_services.h"

// Command 160: the sign presence window of Totocalcio and Totip, the box presence list of Totogol,
// the horses of Tris, the numbers of Lotto and Enalotto.
void ShowSignPresenceDistribution();
// Command 202: the points against the winning column (Enalotto: the numbers drawn); Lotto has none.
void ShowPointsDistribution();
// A distribution window of the condition menus with its kind byte; false for the windows that are
// not the analysis's.
bool ShowDistributionWindow(TConditionWindow window, uint8_t kind);
