// Placeholder until the column-file reader and the split are built: nothing is shown or split yet.
#include "systems/column_file_commands.h"

void ViewColumnFile(const std::string&, const std::string&, bool) {}
void SplitColumnFile() {}
