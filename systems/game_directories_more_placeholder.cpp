// Placeholder until the games' settings and directories are built: no directory is set yet.
#include "systems/game_directories.h"

std::string GameSystemsDir(int)
{
    return {};
}

std::string GameMatricesDir(int)
{
    return {};
}
