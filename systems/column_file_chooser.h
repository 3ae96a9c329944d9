// The chooser in which the commands that read a column file let the user pick it: the program's file
// dialog "Scegli un File Colonne" with "O~K~", "Aiuto" and "~Z~oom".
#pragma once

#include <string>

// mask: the wild card ("*.SCH"; at most its first 8 characters are kept). True when a file was chosen:
// ChosenColumnFileName() then holds it (absolute). Cancelled: false, and the name is unchanged.
bool ChooseColumnFile(const std::string& mask);
// The file of the last choice that was not cancelled.
std::string& ChosenColumnFileName();
