// The games' directories.
#include "ui/game_directories.h"

#include <algorithm>

#include "core/game_settings.h"
#include "ui/shell_state.h"

std::string DirectoryOfSetting(const std::string& setting, const std::string& programDir)
{
    std::string dir = setting;
    std::replace(dir.begin(), dir.end(), '\\', '/');
    while (!dir.empty() && dir.back() == ' ') dir.pop_back();
    if (dir.empty()) return {};
    if (dir.front() != '/') dir = programDir + dir;
    if (dir.back() != '/') dir += '/';
    return dir;
}

std::string GameSystemsDir(TGame game)
{
    return DirectoryOfSetting(GameSettings(game).SystemsDir.Text(), Shell().ProgramDir);
}

std::string GameColumnsDir(TGame game)
{
    return DirectoryOfSetting(GameSettings(game).ColumnsDir.Text(), Shell().ProgramDir);
}

std::string GameReadySystemsDir(TGame game)
{
    return DirectoryOfSetting(GameSettings(game).ReadySystemsDir.Text(), Shell().ProgramDir);
}

std::string GameMatricesDir(TGame game)
{
    return DirectoryOfSetting(GameSettings(game).MatricesDir.Text(), Shell().ProgramDir);
}
