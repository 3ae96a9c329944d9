// The system commands that the shell calls outside the command table.
#pragma once

// Saves the game's current system into its systems directory under its name; false when it failed
// (the routine has told the user).
bool SaveBetSystem(int game);
