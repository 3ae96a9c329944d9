// The per-game texts and the build and release of the program's tables.
#include "core/game_tables.h"

#include "core/run_records.h"
#include "core/sign_tables.h"
#include "core/totogol_tables.h"
#include "tv/codepage.h"

// Formats small texts and runs the life cycle of the shared tables. BuildGameTables clears any
// earlier tables, builds the sign tables and then the run records, and falls back to
// FreeGameTables if either step fails. FreeGameTables also releases the Totogol tables, which
// BuildGameTables does not build.
std::string TotipRowLabel(int row)
{
    if (row < 1 || row > 12) return {};
    // Two rows share a race: row 5 gives race 3, placed 1; row 6 gives race 3, placed 2.
    const int race = (row + 1) / 2;
    const int placed = 2 - row % 2;
    return Utf8ToCp437(" " + std::to_string(race) + "ª CORSA (" + std::to_string(placed) + "º Arrivato)  ");
}

std::string ArchiveFileName(TGame game)
{
    if (!IsGame(game))
        return {};
    return std::string(GameFacts(game).DirName) + ".CON";
}

std::string GameTablesMemoryMessage()
{
    return "Memoria insufficiente: non posso preparare le tabelle del programma."_cp;
}

std::string TotogolTablesMemoryMessage()
{
    return "Memoria insufficiente per le tabelle del Totogol."_cp;
}

bool BuildGameTables(TableMemory& memory)
{
    FreeGameTables();
    if (!BuildSignTables(memory) || !BuildRunRecords(memory)) {
        FreeGameTables();
        return false;
    }
    return true;
}

void FreeGameTables()
{
    FreeTotogolTables();
    FreeRunRecords();
    FreeSignTables();
}
