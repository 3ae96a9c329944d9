// DOS file-name rules on the Linux file system: names found regardless of case, and DOS masks.
#pragma once

#include <string>
#include <string_view>

// Whether two names are the same name for DOS: letters compared without case (ASCII letters only,
// the names the program makes are plain ASCII).
bool SameDosName(std::string_view a, std::string_view b);

// The path of the file that DOS would open for path: the path itself when it exists; otherwise each
// component that does not exist is looked up in its directory without regard to case (the first match in
// name order). From the first component found neither way on, the rest is kept as given, so a file to be
// created gets the name asked for in the directory that was found. Names are passed to the system as
// they are: no code-page conversion.
std::string FindCaseInsensitive(const std::string& path);

// Whether a file name matches a DOS mask such as "*.SCH", "*.@@?" or "PROVA?.TTC", without regard to
// case. A mask with a dot matches the part before the last dot of the name and the part after it
// separately ("*.*" takes names without a dot too); "*" matches any run of characters and "?" any one
// character or none at the end of its part ("*.@@?" takes "X.@@").
bool MatchDosMask(std::string_view mask, std::string_view name);
