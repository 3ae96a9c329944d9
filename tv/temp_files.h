// The temporary files of the safe saves: a name that carries the process writing it, and the
// clean-up of those whose process is gone (a save cut short by a crash, a kill, a power cut).
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// The mkostemps template of a temporary file beside path: ".NAME.PID.XXXXXX.tmp", with this
// process's id; its last 4 characters are the fixed suffix.
std::string TempFileTemplate(const std::string& path);
constexpr int TempFileSuffixLength = 4;

// The process a file name of that pattern belongs to (".NAME.PID.TAG.tmp", the tag of letters and
// digits, as the column files' writer also names its files), or 0 when the name is of another kind.
pid_t TempFileOwner(std::string_view fileName);

// Removes, in each directory (not below it), the regular files of that pattern whose process no
// longer runs; the files of a running process, this one included, stay. Gives how many went.
int RemoveOrphanedTempFiles(const std::vector<std::string>& dirs);
