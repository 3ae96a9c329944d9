// DOS file-name rules: case-insensitive look-up of paths and the matching of DOS masks.
#include "tv/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

// Finds the existing file a DOS name refers to and matches names against DOS masks, both with the
// same folding of a to z. FindCaseInsensitive walks the path from left to right, replacing a
// missing component by a directory entry that differs in case alone. MatchDosMask splits mask and
// name at their last dots and gives the halves to MatchPart.
char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Uses lstat, so a symbolic link whose target is gone still counts as an existing name.
bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir with the DOS name of name, the first in name order; empty when none.
std::string FindInDirectory(const std::string& dir, const std::string& name)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::vector<std::string> found;
    while (dirent* e = readdir(d)) {
        if (SameDosName(e->d_name, name)) found.emplace_back(e->d_name);
    }
    closedir(d);
    if (found.empty()) return {};
    // readdir gives entries in no fixed order; taking the smallest makes the choice repeatable.
    // "README" wins over "Readme" because 'E' sorts before 'e'.
    return *std::min_element(found.begin(), found.end());
}

// Glob matching of one part of a name: "*" any run, "?" one character or none at the end.
bool MatchPart(std::string_view mask, std::string_view name)
{
    // Remembers the last star alone and goes back to it on a mismatch. For "*AB" and "AAB" the
    // star first takes nothing, B fails against the second A, the star then takes one character
    // and the rest matches.
    size_t m = 0, n = 0;
    size_t starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || UpperAscii(mask[m]) == UpperAscii(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && (mask[m] == '*' || mask[m] == '?')) ++m;
    return m == mask.size();
}

}  // namespace

bool SameDosName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

std::string FindCaseInsensitive(const std::string& path)
{
    if (path.empty() || Exists(path)) return path;

    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // An absolute path gives an empty first part, a trailing separator an empty last one.
    std::string result;
    bool searching = true;
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        // Leaves result empty, so the next prefix becomes "/" and the path stays absolute.
        if (k == 0 && part.empty()) continue;
        bool atRoot = k == 0 || (k == 1 && parts[0].empty());
        std::string prefix = k == 0 ? std::string() : result + "/";
        std::string candidate = prefix + part;
        // Empty parts, "." and ".." are not looked up but still appended, which keeps doubled and
        // trailing separators as given.
        if (searching && !part.empty() && part != "." && part != ".." && !Exists(candidate)) {
            // Directly under the root result is still empty, which FindInDirectory would take for
            // the current directory.
            std::string dir = k == 0 ? std::string(".") : atRoot ? std::string("/") : result;
            std::string found = FindInDirectory(dir, part);
            if (found.empty()) {
                // With DATA present but nothing like "new" in it, "data/new/x.txt" becomes
                // "DATA/new/x.txt".
                searching = false;
            } else {
                candidate = prefix + found;
            }
        }
        result = candidate;
    }
    return result;
}

bool MatchDosMask(std::string_view mask, std::string_view name)
{
    size_t maskDot = mask.rfind('.');
    // A mask without a dot is matched against the whole name, dots included, so "*" takes "A.B".
    if (maskDot == std::string_view::npos) return MatchPart(mask, name);
    size_t nameDot = name.rfind('.');
    std::string_view base = nameDot == std::string_view::npos ? name : name.substr(0, nameDot);
    std::string_view ext = nameDot == std::string_view::npos ? std::string_view() : name.substr(nameDot + 1);
    return MatchPart(mask.substr(0, maskDot), base) && MatchPart(mask.substr(maskDot + 1), ext);
}
