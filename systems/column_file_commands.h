// The commands on expanded column files that the command table calls: viewing one and splitting one.
#pragma once

#include <string>

// Shows a column file of dir: chosen among the files matching name, or name itself when direct.
void ViewColumnFile(const std::string& dir, const std::string& name, bool direct);
void SplitColumnFile();
