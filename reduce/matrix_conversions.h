// The conversions between matrices and column files: a matrix written as a column file of its
// abstract signs or indexes, and a column file stored as a matrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/column_file.h"
#include "core/game.h"
#include "reduce/matrix_file.h"

// The column records of the matrix's rows (Totocalcio and Totip: the place masks as the three sign
// masks; Totogol: the boxes; Enalotto: the numbers), one a row.
std::vector<uint8_t> MatrixColumnRecords(TGame game, const TMatrixData& data);
// The trailer: the 1X2 header's column count or the rows of a number matrix, the row length (15 for
// Totogol), + 0x10 when the rows are groups of columns, + 0x20 when the matrix is reduced.
TColumnFileTrailerRecord MatrixColumnTrailer(TGame game, const TMatrixData& data);
// A row of a matrix from a column record: the signs of places 1..rowLength as masks, or the boxes or
// numbers in ascending order.
TMatrixRowBytes MatrixRowOfColumn(TGame game, const uint8_t* record, int rowLength);

void ConvertMatrixToColumns(const std::string& mask);
void ConvertColumnsToMatrix(const std::string& mask);
