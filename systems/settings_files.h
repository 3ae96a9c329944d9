// The configuration and weekly-data files, as the start-up and the configuration commands call them.
#pragma once

// Each gives false when the file could not be read or written (the routine has told the user).
bool LoadConfigFile();
bool SaveConfigFile();
bool LoadWeeklyDataFile();
