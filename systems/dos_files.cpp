// Directory entries, DOS dates, paths and name checks.
#include "systems/dos_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "tv/dos_path.h"

namespace {

// Maps Linux files onto DOS conventions. The path functions work on text alone, while
// StatDosEntry, IsValidDirectory and ListDirectory go to the disk and first pass the typed path
// through FindCaseInsensitive, so that its case need not match. StatDosEntry and ListDirectory
// both build their entries in EntryOf, which fixes the attributes, the packed time and the size in
// one place. No state is kept between calls.
char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The characters DOS refuses in a name or an extension.
bool RefusedByDos(char c)
{
    return std::string_view(";,=+<>|\"[] \\").find(c) != std::string_view::npos;
}

// Two names that differ only in case can stand side by side on Linux, so the last comparison goes
// by the raw bytes to keep their order fixed. The casts to uint8_t put bytes from 0x80 up after
// the ASCII letters.
bool NameOrder(const TDosDirEntry& a, const TDosDirEntry& b)
{
    size_t n = std::min(a.Name.size(), b.Name.size());
    for (size_t i = 0; i < n; ++i) {
        char x = UpperAscii(a.Name[i]), y = UpperAscii(b.Name[i]);
        if (x != y) return uint8_t(x) < uint8_t(y);
    }
    if (a.Name.size() != b.Name.size()) return a.Name.size() < b.Name.size();
    return a.Name < b.Name;
}

TDosDirEntry EntryOf(const std::string& name, const struct stat& st)
{
    TDosDirEntry e;
    e.Name = name;
    if (S_ISDIR(st.st_mode)) e.Attr |= faDirectory;
    if (!name.empty() && name[0] == '.') e.Attr |= faHidden;
    if (S_ISREG(st.st_mode)) e.Attr |= faArchive;
    // Looks at the owner's write bit alone, not at whether this process may write.
    if (!(st.st_mode & S_IWUSR)) e.Attr |= faReadOnly;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) e.Attr |= faSysFile;
    e.Time = PackDosDateTime(st.st_mtime);
    e.Size = st.st_size > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                 : uint32_t(st.st_size);
    return e;
}

}  // namespace

uint32_t PackDosDateTime(std::time_t t)
{
    std::tm tm{};
    // 0x00210000 is 1 January 1980 at midnight: year 0, month 1 << 5, day 1.
    if (!localtime_r(&t, &tm)) return 0x00210000;
    int year = tm.tm_year + 1900;
    if (year < 1980) return 0x00210000;
    // The year has seven bits, so 1980 + 127 = 2107 is the last that fits; a later one would spill
    // out of its field.
    if (year > 2107) {
        tm = std::tm{};
        tm.tm_mon = 11;
        tm.tm_mday = 31;
        tm.tm_hour = 23;
        tm.tm_min = 59;
        tm.tm_sec = 58;
        year = 2107;
    }
    // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 0x586F.
    uint32_t date = uint32_t((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    // A leap second (60) is held at 59; halved to 30 it would unpack as second 60.
    uint32_t time = uint32_t(tm.tm_hour << 11 | tm.tm_min << 5 | std::min(tm.tm_sec, 59) / 2);
    return date << 16 | time;
}

// Nothing is range-checked: a packed 0 gives month 0 and day 0. Seconds come back even, so 59
// returns as 58.
TDosDateTime UnpackDosDateTime(uint32_t packed)
{
    TDosDateTime d;
    uint32_t date = packed >> 16, time = packed & 0xFFFF;
    d.Year = 1980 + int(date >> 9);
    d.Month = int(date >> 5 & 0x0F);
    d.Day = int(date & 0x1F);
    d.Hour = int(time >> 11);
    d.Minute = int(time >> 5 & 0x3F);
    d.Second = int(time & 0x1F) * 2;
    return d;
}

TPathParts SplitPath(std::string_view path)
{
    TPathParts p;
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    p.Dir = std::string(path.substr(0, nameStart));
    std::string_view file = path.substr(nameStart);
    // The last dot counts: "a.b.txt" gives "a.b" and ".txt". A name like ".profile" is all
    // extension with an empty Name, so a test for a missing name has to look at both parts.
    size_t dot = file.rfind('.');
    // "." and ".." are directory names, not extensions
    if (file == "." || file == "..") dot = std::string_view::npos;
    if (dot == std::string_view::npos) {
        p.Name = std::string(file);
    } else {
        p.Name = std::string(file.substr(0, dot));
        p.Ext = std::string(file.substr(dot));
    }
    return p;
}

// With base "/a/b", "..\c" becomes "/a/b/../c" and then "/a/c". This is text work only: links are
// not followed and the path need not exist.
std::string ExpandPath(std::string_view path, std::string_view base)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.empty() || text[0] != '/') text = WithTrailingSlash(std::string(base)) + text;
    bool trailing = !text.empty() && text.back() == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t slash = text.find('/', start);
        if (slash == std::string::npos) slash = text.size();
        std::string part = text.substr(start, slash - start);
        if (part == "..") {
            // ".." at the root stays at the root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    // a path that ends in "." or ".." names a directory
    if (text.size() >= 2 && (text.ends_with("/.") || text.ends_with("/.."))) trailing = true;
    std::string result;
    for (const std::string& p : parts) result += "/" + p;
    if (result.empty()) return "/";
    if (trailing) result += '/';
    return result;
}

// An empty string becomes "/", the root.
std::string WithTrailingSlash(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/' && dir[dir.size() - 2] == '/') dir.pop_back();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string WithoutTrailingSlash(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string UpperCaseName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

bool HasWildcards(std::string_view s)
{
    return s.find_first_of("*?") != std::string_view::npos;
}

// On failure entry keeps its old contents.
bool StatDosEntry(const std::string& path, TDosDirEntry& entry)
{
    std::string found = FindCaseInsensitive(WithoutTrailingSlash(path));
    struct stat st;
    if (found.empty() || stat(found.c_str(), &st) != 0) return false;
    size_t slash = found.rfind('/');
    entry = EntryOf(slash == std::string::npos ? found : found.substr(slash + 1), st);
    return true;
}

bool IsValidDirectory(const std::string& dir)
{
    if (dir.empty()) return false;
    std::string found = FindCaseInsensitive(WithoutTrailingSlash(dir));
    struct stat st;
    if (stat(found.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Listing needs read permission, and reaching the entries needs search permission.
    return access(found.c_str(), R_OK | X_OK) == 0;
}

// The file itself need not exist. Wild cards and ":" pass here, unlike in IsPlainFileName.
// SplitPath cuts only at "/", so a backslash stays in the name and is refused.
bool IsValidFileName(const std::string& path)
{
    TPathParts p = SplitPath(path);
    if (!p.Dir.empty() && !IsValidDirectory(p.Dir)) return false;
    if (p.Name.empty() && p.Ext.empty()) return false;
    std::string file = p.Name + p.Ext;
    if (file == "." || file == "..") return false;
    // Without the cast, accented letters would be negative where char is signed and would count as
    // control characters.
    return std::none_of(file.begin(), file.end(), [](char c) { return RefusedByDos(c) || uint8_t(c) < 0x20; });
}

bool IsPlainFileName(std::string_view name, size_t maxLen)
{
    if (name.empty() || name.size() > maxLen) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return RefusedByDos(c) || uint8_t(c) < 0x20 || c == '/' || c == '.' || c == ':' || c == '*' || c == '?';
    });
}

bool ListDirectory(const std::string& dir, std::vector<TDosDirEntry>& entries)
{
    entries.clear();
    // The trailing "/" is needed below, where each entry's name is appended to form the path for
    // stat.
    std::string found = WithTrailingSlash(FindCaseInsensitive(WithoutTrailingSlash(dir)));
    DIR* d = opendir(found.c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        // a link counts as what it points to; a broken one is left out
        if (stat((found + name).c_str(), &st) != 0) continue;
        entries.push_back(EntryOf(name, st));
    }
    closedir(d);
    std::sort(entries.begin(), entries.end(), NameOrder);
    return true;
}
