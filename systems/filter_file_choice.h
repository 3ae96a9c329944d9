// The choice of the column file an expansion run filters through the current conditions: the chooser
// in the game's columns directory, the file being written refused, and the checks that the chosen file
// is a whole, uncondensed column file of the game.
#pragma once

#include <memory>
#include <string>

#include "core/column_file_reader.h"
#include "core/game.h"

// The chosen file open, its trailer checked and its key noted; null when the user cancelled or the
// file was refused (said in an error box). fileBeingWritten: the full name of the column file the run
// writes, empty when it writes none. The program's directory is back as it was however it ends.
std::unique_ptr<TColumnFileReader> ChooseFilterColumnFile(TGame game, const std::string& fileBeingWritten);

// The messages of the refusals (code page 437).
std::string SameFileFilterMessage();      // "Non puoi filtrare lo stesso file su cui registri !"
std::string EmptyFilterFileMessage();     // "Il file scelto è vuoto !"
std::string CondensedFilterFileMessage(); // "Non puoi filtrare un file colonne già accorpato !"
std::string BrokenFilterFileMessage();    // a size that is not whole records and a trailer
