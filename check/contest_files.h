// The column files of the current contest, as the contest scrutiny and the play statistics find
// them: the column file of every saved system whose weekly data name the contest of the week's data,
// then every column file of the ready-made systems, each opened and its trailer checked; a file that
// cannot be used is told with its reason.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/column_file_reader.h"
#include "core/game.h"

struct TContestFileVisitor {
    // An open file, its trailer checked; wheels is the trailer's flags word (the Lotto wheels).
    std::function<void(const std::string& name, TColumnFileReader& file, uint16_t wheels)> Scrutinize;
    // A file of the contest that cannot be used, with why.
    std::function<void(const std::string& name, const std::string& reason)> Skipped;
};

// The systems first, in name order, then the ready-made systems.
void ForEachContestColumnFile(TGame game, const TContestFileVisitor& visitor);

// Whether the system file's weekly-data block names the contest of the week's data: the contest and
// the date (Lotto and Enalotto: the date). False when the block cannot be read.
bool SystemFileOfContest(TGame game, const std::string& path, bool& readable);

// The reasons of a file that is left out (code page 437).
std::string MissingFileReason();     // "FILE NON TROVATO"
std::string EmptyFileReason();       // "FILE VUOTO"
std::string OtherGameFileReason();   // "FILE DI UN ALTRO GIOCO"
std::string UnreadableSystemReason();  // "SISTEMA ILLEGGIBILE"
std::string ReadErrorReason();       // "ERRORE LEGGENDO LE COLONNE"
