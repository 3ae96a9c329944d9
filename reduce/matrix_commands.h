// The commands that make a reduction matrix by hand and change a stored one: the header dialog or
// the file chooser, the grid editor, and the matrix written in the game's matrices directory.
#pragma once

#include <functional>
#include <string>

#include "core/game.h"
#include "reduce/matrix_editor_dialog.h"
#include "reduce/matrix_file.h"

void NewMatrix1X2();
// Totogol and Enalotto.
void NewMatrixNumbers();
void LoadMatrix1X2();
// Totogol, Lotto and Enalotto, among the files matching mask.
void LoadMatrixNumbers(const std::string& mask);

// Runs the editor of key titled title on rows; true when the user confirmed (every row is then
// complete and valid) and save, when given, kept the rows. A save that fails (it has told the user
// why) brings the editor back with the rows as they were typed.
bool EditMatrixRows(const char* key, const std::string& title, TMatrixRowList& rows,
                    const std::function<bool(const TMatrixRowList& rows)>& save = {});
// The rows as the editor holds them, and back.
TMatrixRowList MatrixRowListOf(TGame game, const TMatrixData& data);
std::vector<TMatrixRowBytes> MatrixRowsOf(const TMatrixRowList& rows);
// The header made ready to write for rows: the 1X2 column count recounted, the row counts set.
TMatrixHeader HeaderForRows(TGame game, TMatrixHeader header, const std::vector<TMatrixRowBytes>& rows);
// Writes the matrix through a temporary file renamed over path; false after telling the user.
bool SaveMatrixFile(const std::string& path, TGame game, const TMatrixData& data);
// The current game's matrices, column-file and ready-systems directories (with their "/"), or empty
// after telling the user why they cannot be used.
std::string MatricesDirPath();
std::string ColumnsDirPath();
std::string ReadySystemsDirPath();
// The name of path without its directory and extension.
std::string FileStem(const std::string& path);
// Whether path may be written: true when it does not exist or the user agrees to replace it.
bool MayReplaceFile(const std::string& path, const std::string& question);
