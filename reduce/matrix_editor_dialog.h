// The grid editor of a reduction matrix: the rows shown transposed, one screen column a row and one
// line a place, up to 15 rows at a time; the current row is typed in a strip of input lines and the
// others are plain texts. Home, End, "+", "-", the go-to box and the deletion move through the rows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/game.h"
#include "reduce/matrix_editor_form.h"
#include "reduce/matrix_file.h"
#include "tv/dialog.h"

// The editor's commands: the next row ("+"), the previous one ("-"), go to a row, delete the row.
enum : uint16_t {
    cmMatrixNextRow = 7001,
    cmMatrixPreviousRow = 230,
    cmMatrixGoToRow = 11001,
    cmMatrixDeleteRow = 813,
};

// The rows of the matrix being edited, owned by the command: the current row (from 0) and the row in
// the first screen column, with First <= Current <= First + 14.
struct TMatrixRowList {
    TGame Game = TGame::Totocalcio;
    int RowLength = 0;
    std::vector<TMatrixRowRecord> Rows;
    size_t Current = 0;
    size_t FirstShown = 0;
};

// Stream form (type 1301): the dialog's, then its views (reduce/matrix_editor_form.h).
class TMatrixEditorDialog : public TDialog, public TMatrixEditorViews {
public:
    TMatrixEditorDialog(const TRect& bounds, std::string_view title);
    TMatrixEditorDialog(StreamableInit, TStream& s);
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;
    // OK leaves only when every row is complete and valid: otherwise the editor shows the first faulty
    // row with the cell to mend, and says why.
    bool Valid(uint16_t command) override;
    // The cell block of the current row, through the input strip.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Puts the editor on rows: the strip shortened to their row length, the grid and the current row.
    void Attach(TMatrixRowList& rows);
    // Rebuilds the visible grid from the rows.
    void ShowRows();

    // Asks the number of the row to go to; 0 when cancelled. The box "DgVaiCol" unless a test puts
    // its own.
    std::function<uint16_t()> AskRowNumber;

private:
    void TakeBack();
    void PutCurrent();
    void KeepWindow();
    void Refresh();
    void ClearGrid();
    void AddColumn(int c, int x, size_t row, int cellWidth, int labelWidth);
    bool Next();
    bool Previous();
    void GoTo(uint16_t number);
    bool DeleteCurrent();
    void Home();
    void End();
    void FocusPlace(int place);
    int CurrentPlace() const;

    TMatrixRowList* rows_ = nullptr;
};

// The strip keeps only rowLength input lines within reach.
void FitMatrixEditorStrip(TGroup& strip, int rowLength);
// The "DgVaiCol" box: the typed row number, 0 when cancelled or not a number.
uint16_t AskMatrixRowNumber();

// 1301 TMatrixEditorDialog; once however often it is asked.
void RegisterMatrixEditorTypes();
