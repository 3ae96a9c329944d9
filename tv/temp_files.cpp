// Temporary file names with their owner, and the removal of the orphaned ones.
#include "tv/temp_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

// Names temporary files after the process that writes them, and deletes those whose process has
// ended. The name alone records the owner: the template puts the process id into it, the parser
// takes it out again, and the clean-up asks the system whether that id still runs.
constexpr std::string_view kSuffix = ".tmp";

bool AllOf(std::string_view s, bool (*ok)(char))
{
    if (s.empty()) return false;
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsTagChar(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a process runs with that id (one we may not signal runs too).
bool Running(pid_t pid)
{
    // Signal 0 delivers nothing; kill only checks that the process can be signalled.
    return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::string TempFileTemplate(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "/a" the slash is at 0 and dir comes out empty; it becomes "/" and gets no second slash.
    if (dir.empty()) dir = "/";
    if (dir != "/") dir += '/';
    return dir + "." + base + "." + std::to_string(getpid()) + ".XXXXXX" + std::string(kSuffix);
}

pid_t TempFileOwner(std::string_view name)
{
    if (name.size() <= 1 + kSuffix.size() || name.front() != '.' || !name.ends_with(kSuffix)) return 0;
    name.remove_prefix(1);
    name.remove_suffix(kSuffix.size());
    // Searched from the right, since NAME may hold dots itself: ".a.txt.123.Xy9.tmp" gives the tag
    // "Xy9", then the id 123.
    size_t tagDot = name.rfind('.');
    if (tagDot == std::string_view::npos || !AllOf(name.substr(tagDot + 1), IsTagChar)) return 0;
    name = name.substr(0, tagDot);
    size_t pidDot = name.rfind('.');
    if (pidDot == std::string_view::npos || pidDot == 0) return 0;
    std::string_view digits = name.substr(pidDot + 1);
    // Ten digits at most fit a long long, so stoll cannot throw; ids above INT_MAX are turned down
    // after it.
    if (!AllOf(digits, IsDigit) || digits.size() > 10) return 0;
    long long pid = std::stoll(std::string(digits));
    return pid > 0 && pid <= INT_MAX ? pid_t(pid) : 0;
}

int RemoveOrphanedTempFiles(const std::vector<std::string>& dirs)
{
    int removed = 0;
    std::set<std::string> seen;
    for (const std::string& dir : dirs) {
        std::error_code ec;
        std::filesystem::path canonical = std::filesystem::weakly_canonical(dir, ec);
        // Compared in canonical form, so a directory given under two spellings is scanned once.
        if (dir.empty() || ec || !seen.insert(canonical.string()).second) continue;
        for (std::filesystem::directory_iterator it(canonical, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            pid_t owner = TempFileOwner(name);
            // a link or a directory of that name is not ours
            if (owner == 0 || !it->is_regular_file(ec) || it->is_symlink(ec) || Running(owner)) continue;
            if (::unlink(it->path().c_str()) == 0) ++removed;
        }
    }
    return removed;
}
