// Making the games' directories.
#include "systems/working_directories.h"

#include <filesystem>
#include <system_error>

#include "core/game_tables.h"
#include "systems/dos_files.h"
#include "tv/dos_path.h"
#include "ui/game_directories.h"
#include "ui/shell_state.h"

namespace {

void Make(const std::string& dir, std::vector<std::string>& failed)
{
    // An empty setting names no directory and is not a failure.
    if (dir.empty()) return;
    // a directory that exists under another case is the one DOS would use
    std::string path = FindCaseInsensitive(WithoutTrailingSlash(dir));
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by what is there afterwards, not by the error code. A directory that
    // already existed passes, and a plain file of that name counts as a failure.
    if (!std::filesystem::is_directory(path, ec)) failed.push_back(WithTrailingSlash(path));
}

}  // namespace

std::vector<std::string> CreateGameDirectories()
{
    std::vector<std::string> failed;
    const std::string& home = Shell().ProgramDir;
    for (TGame g : AllGames) {
        // Without a program directory only the directories from the settings are made.
        if (!home.empty()) Make(WithTrailingSlash(home) + std::string(GameFacts(g).DirName), failed);
        for (const std::string& dir : {GameSystemsDir(g), GameColumnsDir(g), GameReadySystemsDir(g), GameMatricesDir(g)})
            Make(dir, failed);
    }
    // Repeats are not removed: a directory named by two settings is listed twice when it cannot be
    // made.
    return failed;
}
