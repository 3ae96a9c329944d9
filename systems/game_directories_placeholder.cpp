// Placeholder until the games' settings and directories are built: no directory is set yet.
#include "systems/game_directories.h"

std::string GameColumnsDir(int)
{
    return {};
}

std::string GameReadySystemsDir(int)
{
    return {};
}
