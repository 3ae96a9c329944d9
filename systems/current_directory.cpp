// The program's own current directory.
#include "systems/current_directory.h"

#include <unistd.h>

#include "systems/dos_files.h"
#include "tv/dos_path.h"
#include "ui/shell_state.h"

namespace {

// Keeps a current directory of the program's own, apart from that of the process. It stays empty
// until first asked for or set, and then holds a path with a trailing slash.
std::string& Current()
{
    static std::string dir;
    return dir;
}

std::string ProcessDirectory()
{
    char buf[4096];
    if (getcwd(buf, sizeof buf)) return WithTrailingSlash(buf);
    return "/";
}

}  // namespace

const std::string& CurrentDirectory()
{
    std::string& dir = Current();
    if (!dir.empty()) return dir;
    // The assignment fixes the choice, so a later change of ProgramDir has no effect until
    // ResetCurrentDirectory.
    if (!Shell().ProgramDir.empty()) return dir = WithTrailingSlash(Shell().ProgramDir);
    // before the data directory is known nothing is fixed yet
    static std::string process;
    process = ProcessDirectory();
    return process;
}

bool SetCurrentDirectory(const std::string& dir)
{
    std::string full = ExpandPath(dir, CurrentDirectory());
    // On failure the former directory stays.
    if (!IsValidDirectory(full)) return false;
    Current() = WithTrailingSlash(FindCaseInsensitive(WithoutTrailingSlash(full)));
    return true;
}

void ResetCurrentDirectory()
{
    Current().clear();
}
