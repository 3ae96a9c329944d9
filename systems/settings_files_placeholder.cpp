// Placeholder until the configuration and weekly-data files are built: the defaults stay in force.
#include "systems/settings_files.h"

bool LoadConfigFile()
{
    return true;
}

bool SaveConfigFile()
{
    return true;
}

bool LoadWeeklyDataFile()
{
    return true;
}
