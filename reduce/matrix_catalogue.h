// The catalogue of the matrices a game can use (ELENCO.1X2, ELENCO.TTG, ELENCO.LOT, ELENCO.ENA in the
// game's matrices directory): rebuilt from the directory's files, then shown in a text window or
// printed.
#pragma once

#include <string>

#include "core/game.h"

// "ELENCO.1X2" for Totocalcio and Totip, "ELENCO.TTG", "ELENCO.LOT", "ELENCO.ENA".
std::string MatrixCatalogueName(TGame game);
// The catalogue of the matrices of dir (with its "/"), in the files' name order, lines ending CR LF
// and a form feed after the last; cost per column from the game's settings.
std::string MatrixCatalogueText(TGame game, const std::string& dir, int64_t costPerColumn);
// Writes the catalogue into dir; its path, or empty after telling the user it could not be written.
std::string WriteMatrixCatalogue(TGame game, const std::string& dir);

void ShowMatrixCatalogue();
void PrintMatrixCatalogue();
