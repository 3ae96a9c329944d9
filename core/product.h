// The program's name and version, as the banner, the About box and the names of its own files give
// them.
#pragma once

#include <string>

constexpr const char* VersionText = "4.81";
constexpr const char* RevisionText = "06";
// The stem of VELMAR.REZ, VELMAR.HLP, VELMAR.CFG and the other files of the program.
constexpr const char* ProductStem = "VELMAR";

// The start-up line, at most 80 characters: the name and version, and the program's notice. The
// reports print it at the head of every heading.
inline std::string StartupLine()
{
    std::string line = std::string("Velmar (r) v. ") + VersionText + "." + RevisionText +
                       " - sistemi per i concorsi a pronostico";
    if (line.size() > 80) line.resize(80);
    return line;
}
