// Filtering an existing column file through the current game's conditions instead of expanding the
// forecast: each of its columns is tested as a forecast of one column.
#pragma once

#include <string>

#include "core/column_file.h"
#include "expand/expansion_state.h"

// Asks for the file (never the one being written, whose full name is given) and runs its columns
// through the game's test loop, writing the accepted ones; false when the user cancelled the choice.
bool FilterColumnFile(int game, const std::string& fileBeingWritten, ExpansionRunState& state, ColumnFileWriter* file);
