// The list window of Tris tickets and of Lotto and Enalotto columns ("Visualizza Tris", ...), shown
// modally after an expansion or when a column file of those games is viewed.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"

class TDialog;

// The window over the lines, for game 3 (Enalotto), 5 (Tris) or 6 (Lotto); the caller runs it.
TDialog* NewExpandedTicketsWindow(TGame game, const std::vector<std::string>& lines);
// Runs it modally on the desktop and disposes of it.
void ShowExpandedTicketsWindow(TGame game, const std::vector<std::string>& lines);
