// The program's name and version, as the banner, the About box and the names of its own files give
// them.
#pragma once

constexpr const char* VersionText = "4.81";
constexpr const char* RevisionText = "06";
// The stem of VELMAR.REZ, VELMAR.HLP, VELMAR.CFG and the other files of the program.
constexpr const char* ProductStem = "VELMAR";
