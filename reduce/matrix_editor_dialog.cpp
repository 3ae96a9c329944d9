// The matrix grid editor.
#include "reduce/matrix_editor_dialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "core/short_text.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/color_texts.h"
#include "ui/file_dialogs.h"
#include "ui/resources.h"

namespace {

// Shows the rows of a TMatrixRowList side by side as upright columns and lets the user type into
// one of them, the current row, through InputStrip. The list itself records the position in
// Current and FirstShown. A move takes the typed cells back into the current row, changes Current,
// and then Refresh shifts the window, rebuilds the texts and refills the strip. Attach must come
// before any editing, and the list must outlive the dialog's use of it, because only a pointer is
// kept. Valid holds an OK back until the rows pass its checks.
std::string FourDigits(size_t n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04zu", n);
    return buf;
}

std::string EmptyCellsMessage(TGame game)
{
    return MatrixFormOf(game) == TMatrixForm::Signs ? "Hai lasciato dei risultati vuoti."
                                                    : "Ci sono dei risultati vuoti o non validi.";
}

}  // namespace

TMatrixEditorDialog::TMatrixEditorDialog(const TRect& bounds, std::string_view title) : TDialog(bounds, title)
{
    AskRowNumber = AskMatrixRowNumber;
}

TMatrixEditorDialog::TMatrixEditorDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s)
{
    AskRowNumber = AskMatrixRowNumber;
    LoadViews(s);
}

void TMatrixEditorDialog::Store(TStream& s) const
{
    // The base part goes first and the view links after it, the order in which the stream
    // constructor reads them.
    TDialog::Store(s);
    StoreViews(s);
}

// The dialog's data is one row, the one in the strip, not the whole list.
uint16_t TMatrixEditorDialog::DataSize()
{
    return uint16_t(sizeof(TMatrixRowRecord));
}

void TMatrixEditorDialog::GetData(void* rec)
{
    TMatrixRowRecord cells{};
    // The size test keeps a strip of another layout from writing past cells; without a fitting
    // strip the caller receives an empty row.
    if (InputStrip && InputStrip->DataSize() == sizeof cells) InputStrip->GetData(&cells);
    *static_cast<TMatrixRowRecord*>(rec) = cells;
}

void TMatrixEditorDialog::SetData(const void* rec)
{
    TMatrixRowRecord cells = *static_cast<const TMatrixRowRecord*>(rec);
    if (InputStrip && InputStrip->DataSize() == sizeof cells) InputStrip->SetData(&cells);
}

void TMatrixEditorDialog::Attach(TMatrixRowList& rows)
{
    rows_ = &rows;
    // From here on the list always has at least one row, which the code relies on when it indexes
    // Rows[Current] or takes size() - 1.
    if (rows.Rows.empty()) rows.Rows.emplace_back();
    // A position past the end falls on the last row: Current 7 in a list of 3 rows becomes 2.
    rows.Current = std::min(rows.Current, rows.Rows.size() - 1);
    KeepWindow();
    if (InputStrip) FitMatrixEditorStrip(*InputStrip, rows.RowLength);
    ShowRows();
    PutCurrent();
    FocusPlace(0);
}

// Must run before Current changes or the rows are judged, since what is typed lives only in the
// strip until then. A small x is stored as X, so "1x" becomes "1X" and later checks meet one
// spelling.
void TMatrixEditorDialog::TakeBack()
{
    if (!rows_) return;
    TMatrixRowRecord& row = rows_->Rows[rows_->Current];
    GetData(&row);
    for (TShortText<3>& cell : row) {
        std::string text = cell.Text();
        for (char& c : text)
            if (c == 'x') c = 'X';
        cell.Assign(text);
    }
}

void TMatrixEditorDialog::PutCurrent()
{
    if (rows_) SetData(&rows_->Rows[rows_->Current]);
}

void TMatrixEditorDialog::KeepWindow()
{
    if (!rows_) return;
    // Comes first because the subtraction below is unsigned: with Current before FirstShown it
    // would wrap to a huge number.
    if (rows_->Current < rows_->FirstShown) rows_->FirstShown = rows_->Current;
    // Moves the window just far enough to make the current row its last. If ten rows were visible,
    // Current 12 with FirstShown 0 would give 12 - 9 = 3, showing rows 3 to 12.
    if (rows_->Current - rows_->FirstShown >= size_t(MatrixVisibleRows))
        rows_->FirstShown = rows_->Current - size_t(MatrixVisibleRows - 1);
}

void TMatrixEditorDialog::ClearGrid()
{
    // Takes the pointer by reference to null it: the view leaves the group first, is freed next,
    // and a later call finds nothing to free twice.
    auto drop = [this](TView*& v) {
        if (!v) return;
        Delete(v);
        delete v;
        v = nullptr;
    };
    drop(CountLabel);
    drop(CurrentLabel);
    for (size_t c = 0; c < ColumnLabels.size(); ++c) {
        drop(ColumnLabels[c]);
        for (TView*& cell : CellTexts[c]) drop(cell);
        ColumnShown[c] = 0;
    }
}

void TMatrixEditorDialog::AddColumn(int c, int x, size_t row, int cellWidth, int labelWidth)
{
    const size_t slot = size_t(c - 1);
    ColumnLabels[slot] = new TStaticText(TRect(x, 1, x + labelWidth, 2), FourDigits(row + 1));
    Insert(ColumnLabels[slot]);
    const TMatrixRowRecord& cells = rows_->Rows[row];
    for (int j = 1; j <= rows_->RowLength && j <= MatrixMaxPlaces; ++j) {
        CellTexts[slot][size_t(j - 1)] = new TFrameColorText(TRect(x, j + 1, x + cellWidth, j + 2), cells[size_t(j - 1)].Text());
        Insert(CellTexts[slot][size_t(j - 1)]);
    }
    ColumnShown[slot] = 1;
}

void TMatrixEditorDialog::ShowRows()
{
    if (!rows_) return;
    // Locked while the views are replaced, so the half-built grid is not drawn.
    Lock();
    ClearGrid();
    // c counts the positions on screen, the strip's included. With two rows before the current
    // one, they stand at x 1 and 6, c0 is 3, the strip goes to x 12, and the next row gets x 18.
    int c = 1;
    for (size_t r = rows_->FirstShown; r < rows_->Current; ++r, ++c) AddColumn(c, 5 * c - 4, r, 4, 5);
    const int c0 = c;
    if (InputStrip) InputStrip->MoveTo(5 * c0 - 3, 2);
    // over the strip's text, which its lines show from their second column
    CurrentLabel = new TStaticText(TRect(5 * c0 - 2, 1, 5 * c0 + 2, 2), FourDigits(rows_->Current + 1));
    Insert(CurrentLabel);
    // Seven cells wide, the room "su " and four digits need.
    CountLabel = new TStaticText(TRect(69, 0, 76, 1), "su " + FourDigits(rows_->Rows.size()));
    Insert(CountLabel);
    // the columns after the strip take the slots of the ones before them
    for (size_t r = rows_->Current + 1; r < rows_->Rows.size() && c + 1 <= MatrixVisibleRows; ++r) {
        // c moves on to the next screen position, but the slot is c - 1 because the strip uses a
        // position without using a slot.
        ++c;
        AddColumn(c - 1, 5 * c - 2, r, 4, 5);
    }
    // the strip stays the current view whatever was inserted after it
    if (InputStrip) InputStrip->Select();
    Unlock();
}

void TMatrixEditorDialog::Refresh()
{
    // The window is settled first, as ShowRows draws from FirstShown; the strip is filled after it
    // has been moved.
    KeepWindow();
    ShowRows();
    PutCurrent();
    FocusPlace(0);
    if (InputStrip) InputStrip->DrawView();
}

bool TMatrixEditorDialog::Next()
{
    TakeBack();
    // An incomplete row is not left, yet the answer is true: the caller then refreshes and puts
    // the cursor back on the first place. False is kept for a lack of memory.
    if (MatrixRowState(rows_->Rows[rows_->Current], rows_->RowLength) != TMatrixRowState::Complete) return true;
    if (rows_->Current + 1 < rows_->Rows.size()) {
        ++rows_->Current;
    } else {
        try {
            // A new row is added only past a complete last one, and Current moves after that has
            // succeeded, so it never points beyond the list.
            rows_->Rows.emplace_back();
        } catch (const std::bad_alloc&) {
            FileDialogs().Error("Memoria insufficiente per una nuova Colonna Filtro !");
            return false;
        }
        ++rows_->Current;
    }
    return true;
}

bool TMatrixEditorDialog::Previous()
{
    if (rows_->Current == 0) return false;
    TakeBack();
    const TMatrixRowState state = MatrixRowState(rows_->Rows[rows_->Current], rows_->RowLength);
    if (state == TMatrixRowState::Partial) return false;
    const size_t left = rows_->Current--;
    // An empty row is dropped only if it was the last. Leaving index 4 of 5 rows gives left + 1 =
    // 5, so the row goes and Current is 3; an empty row in the middle stays.
    if (state == TMatrixRowState::Empty && left + 1 == rows_->Rows.size()) rows_->Rows.pop_back();
    return true;
}

void TMatrixEditorDialog::GoTo(uint16_t number)
{
    TakeBack();
    const size_t current = rows_->Current + 1;
    if (number >= 1 && number < current) {
        // The first step back goes through Previous, so a partly filled row blocks the jump and an
        // empty last one is removed. From row 5 to row 2, Previous reaches 4 and the loop does the
        // rest.
        if (!Previous()) return;
        while (rows_->Current + 1 > number) {
            --rows_->Current;
            KeepWindow();
        }
    } else if (number > current && number <= rows_->Rows.size()) {
        // Going forward does not judge the row being left; the checks of Valid cover it on OK. A
        // number outside the list moves nothing.
        while (rows_->Current + 1 < number) {
            ++rows_->Current;
            KeepWindow();
        }
    }
}

bool TMatrixEditorDialog::DeleteCurrent()
{
    // The last row is refused, also when it is the only one, so the list cannot become empty.
    if (rows_->Current + 1 >= rows_->Rows.size()) return false;
    // Current stays as it is: the following row slides into its index.
    rows_->Rows.erase(rows_->Rows.begin() + std::ptrdiff_t(rows_->Current));
    return true;
}

void TMatrixEditorDialog::Home()
{
    TakeBack();
    const bool last = rows_->Current + 1 == rows_->Rows.size();
    // An empty last row is dropped on leaving it, unless it is the only row.
    if (last && rows_->Current > 0 &&
        MatrixRowState(rows_->Rows[rows_->Current], rows_->RowLength) == TMatrixRowState::Empty)
        rows_->Rows.pop_back();
    rows_->Current = 0;
    rows_->FirstShown = 0;
}

void TMatrixEditorDialog::End()
{
    TakeBack();
    rows_->Current = rows_->Rows.size() - 1;
}

// place counts from 0, as the lines of the strip do. If no line stands there, the focus stays
// where it was.
void TMatrixEditorDialog::FocusPlace(int place)
{
    if (!InputStrip) return;
    for (TView* line : InputStrip->Subviews())
        if (line->Origin.y == place) line->Select();
}

int TMatrixEditorDialog::CurrentPlace() const
{
    // the lines of the strip stand one a place, place 1 on its first line
    return InputStrip && InputStrip->Current ? InputStrip->Current->Origin.y : 0;
}

void TMatrixEditorDialog::HandleEvent(TEvent& event)
{
    if (rows_ && event.What == evKeyDown && InputStrip && Current == InputStrip &&
        (event.KeyCode == kbUp || event.KeyCode == kbDown || event.KeyCode == kbEnter)) {
        // the places of the strip one after the other; Enter on the last one goes on to the next row
        const int place = CurrentPlace();
        const int step = event.KeyCode == kbUp ? -1 : 1;
        // With 13 places, Enter on place 12 would lead to 13, which is outside, so it falls
        // through to the next row; Up on place 0 stays put.
        if (place + step >= 0 && place + step < rows_->RowLength) {
            FocusPlace(place + step);
            ClearEvent(event);
            return;
        }
        if (event.KeyCode != kbEnter) {
            ClearEvent(event);
            return;
        }
        // Enter is rewritten as the command, which the branches below pick up in this same call.
        event.What = evCommand;
        event.Command = cmMatrixNextRow;
    }
    if (rows_) {
        bool handled = true;
        if (event.What == evKeyDown && event.KeyCode == kbHome) {
            Home();
        } else if (event.What == evKeyDown && event.KeyCode == kbEnd) {
            End();
        } else if ((event.What == evKeyDown && event.CharCode() == '+') ||
                   (event.What == evCommand && event.Command == cmMatrixNextRow)) {
            // No refresh after a failure: the strip keeps its text and its cursor.
            if (!Next()) {
                ClearEvent(event);
                return;
            }
        } else if ((event.What == evKeyDown && event.CharCode() == '-') ||
                   (event.What == evCommand && event.Command == cmMatrixPreviousRow)) {
            // On the first row there is nothing before it; a command goes on to TDialog, while the
            // minus key is stopped further down.
            if (rows_->Current == 0) {
                handled = false;
            } else if (!Previous()) {
                ClearEvent(event);
                return;
            }
        } else if (event.What == evCommand && event.Command == cmMatrixGoToRow) {
            // Without a function to ask, or after a cancelled question, the number is 0, which
            // GoTo ignores.
            const uint16_t number = AskRowNumber ? AskRowNumber() : 0;
            GoTo(number);
        } else if (event.What == evCommand && event.Command == cmMatrixDeleteRow) {
            ClearEvent(event);
            if (DeleteCurrent()) {
                Refresh();
            } else {
                // the last row is only emptied: it takes the empty cells at the next move
                const TMatrixRowRecord empty{};
                SetData(&empty);
                if (InputStrip) InputStrip->DrawView();
            }
            return;
        } else {
            handled = false;
        }
        if (handled) {
            Refresh();
            ClearEvent(event);
            return;
        }
        // Swallowed here so that the sign is not typed into a cell.
        if (event.What == evKeyDown && (event.CharCode() == '-' || event.CharCode() == '+')) {
            ClearEvent(event);
            return;
        }
    }
    TDialog::HandleEvent(event);
}

bool TMatrixEditorDialog::Valid(uint16_t command)
{
    if (command == cmCancel || !rows_) return TDialog::Valid(command);
    if (command != cmOK) return TDialog::Valid(command);
    // The cells last typed are still only in the strip, so they are fetched before the row is
    // judged.
    TakeBack();
    // an empty row left at the end (after "+") is no row of the matrix, as Home and "-" have it
    if (rows_->Current > 0 && rows_->Current + 1 == rows_->Rows.size() &&
        MatrixRowState(rows_->Rows[rows_->Current], rows_->RowLength) == TMatrixRowState::Empty) {
        rows_->Rows.pop_back();
        --rows_->Current;
        Refresh();
    }
    const TMatrixRowRecord& current = rows_->Rows[rows_->Current];
    if (MatrixRowState(current, rows_->RowLength) != TMatrixRowState::Complete) {
        Beep();
        // Finds the first empty cell, to put the cursor there once the message is closed.
        int place = 0;
        while (place < rows_->RowLength && current[size_t(place)].Size() > 0) ++place;
        FileDialogs().Error(EmptyCellsMessage(rows_->Game));
        FocusPlace(place);
        return false;
    }
    if (std::optional<TMatrixCellFault> fault = FirstFaultyCell(rows_->Game, rows_->Rows, rows_->RowLength)) {
        // The faulty row is brought into the strip before the message appears. The place is
        // focused last, because Refresh puts the cursor on the first one.
        rows_->Current = fault->Row;
        Refresh();
        FileDialogs().Error(EmptyCellsMessage(rows_->Game));
        FocusPlace(fault->Place);
        return false;
    }
    return TDialog::Valid(command);
}

void FitMatrixEditorStrip(TGroup& strip, int rowLength)
{
    for (TView* v : strip.Subviews()) {
        if (v->Origin.y < rowLength) continue;
        // Only a line still visible shortens the strip, so fitting it twice does not shrink it
        // twice. Hidden lines are not shown again for a longer row.
        if (v->State & sfVisible) strip.GrowTo(strip.Size.x, strip.Size.y - 1);
        v->Hide();
        // A hidden line must not take the focus, or the cursor would land on a place the row does
        // not have.
        v->Options &= uint16_t(~ofSelectable);
    }
}

uint16_t AskMatrixRowNumber()
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgVaiCol");
    if (!d || !TProgram::Desktop) return 0;
    TShortText<4> text;
    text.Assign("0");
    d->SetData(&text);
    const uint16_t command = TProgram::Desktop->ExecView(d.get());
    if (command == cmCancel) return 0;
    d->GetData(&text);
    const std::string typed = text.Text();
    int n = 0;
    bool digits = false;
    for (char ch : typed) {
        // Blanks are skipped wherever they stand, so " 12" and "1 2" both give 12; any other
        // character that is no digit makes the answer 0.
        if (ch == ' ') continue;
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + (ch - '0');
        digits = true;
    }
    // Four characters reach at most 9999, which fits the 16 bits. A blank answer gives 0, which is
    // no row number as rows count from 1.
    return digits ? uint16_t(n) : 0;
}

void RegisterMatrixEditorTypes()
{
    // EditMatrixRows calls this on each run, but the type is registered only the first time.
    if (AlreadyRegistered<RegisterMatrixEditorTypes>())
        return;
    RegisterType<TMatrixEditorDialog>(MatrixEditorStreamType);
}
