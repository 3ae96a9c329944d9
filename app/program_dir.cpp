// The program's two directories.
#include "app/program_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string WithSlash(std::string dir)
{
    // The check keeps a directory that already ends in "/" from getting a second one; an empty
    // text becomes "/".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string GetShippedDirectory()
{
    std::error_code ec;
    // Linux's link to the running executable, so the result does not depend on the current
    // directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "./";
    return WithSlash(exe.parent_path().string());
}

std::string GetProgramDirectory(std::string* error)
{
    std::string dir;
    // A variable set to an empty text counts as unset, so an empty VELMAR_HOME falls through to
    // HOME.
    if (const char* home = std::getenv("VELMAR_HOME"); home && *home) {
        dir = home;
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        dir = std::string(user) + "/.local/share/velmar";
    } else {
        if (error) *error = "né VELMAR_HOME né HOME indicano dove tenere i dati";
        return {};
    }
    std::error_code ec;
    // A directory that already exists is no error here.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        if (error) *error = "impossibile creare la directory " + dir + " (" + ec.message() + ")";
        return {};
    }
    return WithSlash(fs::absolute(dir).lexically_normal().string());
}
