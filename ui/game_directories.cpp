// The games' directories.
#include "ui/game_directories.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/game_settings.h"
#include "ui/shell_state.h"

namespace {

// "C:\VELMAR\TOTOCALC\SISTEMI" of a file written on DOS: the drive and the program's own
// directory (the first component) stand for the data directory, the rest goes inside it; "." and
// ".." are dropped so that the path stays there.
// The parts of a path without "." and "..", so that it cannot climb out of where it is taken.
std::vector<std::string> PartsStayingInside(const std::string& path)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, end - at);
        if (!part.empty() && part != "." && part != "..") parts.push_back(part);
        at = end + 1;
    }
    return parts;
}

std::string Inside(const std::string& programDir, const std::vector<std::string>& parts)
{
    std::string dir = programDir;
    for (const std::string& part : parts) dir += part + '/';
    return dir;
}

std::string DataDirOfDosPath(const std::string& dosPath, const std::string& programDir)
{
    std::string rest = dosPath.substr(2);
    const bool rooted = !rest.empty() && rest.front() == '/';
    std::vector<std::string> parts = PartsStayingInside(rest);
    if (rooted && !parts.empty()) parts.erase(parts.begin());
    return Inside(programDir, parts);
}

bool HasDrive(const std::string& dir)
{
    return dir.size() >= 2 && dir[1] == ':' && std::isalpha(static_cast<unsigned char>(dir[0]));
}

}  // namespace

std::string DirectoryOfSetting(const std::string& setting, const std::string& programDir)
{
    std::string dir = setting;
    std::replace(dir.begin(), dir.end(), '\\', '/');
    while (!dir.empty() && dir.back() == ' ') dir.pop_back();
    if (dir.empty()) return {};
    if (HasDrive(dir)) return DataDirOfDosPath(dir, programDir);
    // a directory without a leading "/" lies inside the data directory: ".." never leads out
    if (dir.front() != '/') return Inside(programDir, PartsStayingInside(dir));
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
