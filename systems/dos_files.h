// Files and directories the DOS way on the Linux file system: directory entries with their attribute
// byte and packed date, paths split and expanded as DOS does, and the checks of typed names.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// The attribute bits of a directory entry.
enum : uint8_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
};

// One directory entry: attribute, modification time as a packed DOS date (high word) and time (low
// word), size (cut to 32 bits) and the name as it stands on the disk.
struct TDosDirEntry {
    uint8_t Attr = 0;
    uint32_t Time = 0;
    uint32_t Size = 0;
    std::string Name;

    bool IsDirectory() const { return (Attr & faDirectory) != 0; }
};

struct TDosDateTime {
    int Year = 1980;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// Local time packed as DOS keeps it (seconds halved); times before 1980 give 1 January 1980, times after
// 2107 the last day of 2107.
uint32_t PackDosDateTime(std::time_t t);
TDosDateTime UnpackDosDateTime(uint32_t packed);

// A path split as DOS splits it: the directory up to and including its last "/", the name, and the
// extension from the last dot of the name on (the dot included).
struct TPathParts {
    std::string Dir;
    std::string Name;
    std::string Ext;
};
TPathParts SplitPath(std::string_view path);

// The absolute form of a path: "\" typed the DOS way counts as "/", a relative path is taken in base
// (itself absolute), "." and ".." are resolved and repeated separators joined. A trailing "/" stays.
std::string ExpandPath(std::string_view path, std::string_view base);
// A directory with exactly one trailing "/".
std::string WithTrailingSlash(std::string dir);
// A directory without its trailing "/" (the root stays "/").
std::string WithoutTrailingSlash(std::string dir);

bool HasWildcards(std::string_view s);
// A name with its letters a-z in upper case, as DOS keeps and compares names; every other byte stays.
std::string UpperCaseName(std::string_view name);
// The entry of path as it stands on the disk (found without regard to case), or false.
bool StatDosEntry(const std::string& path, TDosDirEntry& entry);
// Whether dir names a directory that can be listed (found without regard to case).
bool IsValidDirectory(const std::string& dir);
// A name that DOS takes for a file: the directory part, when there is one, is valid, and the name and
// extension hold none of the characters DOS refuses (; , = + < > | " [ ] blank and backslash).
bool IsValidFileName(const std::string& path);
// A name typed where only a name belongs (a new name for a file in its own directory): 1..maxLen
// characters, none of them a separator, a dot, a wild card, a control character or one that DOS refuses.
bool IsPlainFileName(std::string_view name, size_t maxLen);

// Every entry of dir but "." and "..", in name order (letters without regard to case); names beginning
// with "." are hidden. False when the directory cannot be read.
bool ListDirectory(const std::string& dir, std::vector<TDosDirEntry>& entries);
