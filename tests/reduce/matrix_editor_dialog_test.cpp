// The matrix grid editor: the window of 15 rows, the moves with Home, End, "+", "-", go-to and the
// deletion, the rows that appear and go, and a confirmation that stays on the row to mend.
#include <gtest/gtest.h>

#include "reduce/matrix_editor_dialog.h"
#include "tests/ui/dialog_driver.h"
#include "tv/input_line.h"
#include "ui/file_dialogs.h"

namespace {

struct EditorTest : ::testing::Test {
    EditorTest()
    {
        auto* strip = new TGroup(TRect(2, 2, 7, 15));
        for (int k = 0; k < MatrixMaxPlaces; ++k) strip->Insert(new TInputLine(TRect(0, k, 5, k + 1), 3));
        editor.Add(strip);
        editor.d->InputStrip = strip;
        editor.d->AskRowNumber = [this] { return askedNumber; };
        saved = FileDialogs();
        FileDialogs().Error = [this](const std::string& m) { errors.push_back(m); };
    }
    ~EditorTest() override { FileDialogs() = saved; }

    void Open(size_t rowCount, int rowLength, bool filled, TGame game = TGame::Totocalcio)
    {
        rows.Game = game;
        rows.RowLength = rowLength;
        rows.Rows.assign(rowCount, TMatrixRowRecord{});
        if (filled)
            for (TMatrixRowRecord& r : rows.Rows)
                for (int p = 0; p < rowLength; ++p) r[size_t(p)].Assign("1");
        editor.d->Attach(rows);
        editor.Show();
    }
    void Command(uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        editor.d->HandleEvent(e);
    }
    TMatrixRowRecord StripCells()
    {
        TMatrixRowRecord cells{};
        editor.d->GetData(&cells);
        return cells;
    }
    // The row number shown above the screen column c (from 1) left of the strip.
    std::string LabelAbove(int x) { return ScreenText(editor.t.driver, editor.d, {x, 1}, 4); }

    TDialogDriver<TMatrixEditorDialog> editor{TRect(0, 0, 80, 21), "Matrice"};
    TMatrixRowList rows;
    uint16_t askedNumber = 0;
    std::vector<std::string> errors;
    TFileDialogs saved;
};

TEST_F(EditorTest, EndShowsTheLastFifteenRowsWithTheLastInTheStrip)
{
    Open(20, 3, true);
    editor.Key(kbEnd);
    EXPECT_EQ(rows.Current, 19u);
    EXPECT_EQ(rows.FirstShown, 5u);
    EXPECT_EQ(LabelAbove(1), "0006");
    // the strip stands in the fifteenth screen column
    EXPECT_EQ(editor.d->InputStrip->Origin.x, 5 * 15 - 3);
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {69, 0}, 7), "su 0020");
    editor.Key(kbHome);
    EXPECT_EQ(rows.Current, 0u);
    EXPECT_EQ(rows.FirstShown, 0u);
}

// Each row's number stands over its values: the current row's over the text of the strip's lines,
// the others' over their cells, before the strip and after it.
TEST_F(EditorTest, TheRowNumbersStandOverTheirValues)
{
    Open(5, 2, true);
    editor.Key(kbEnd);
    editor.Key('-');  // a row after the strip too
    const int strip = editor.d->InputStrip->Origin.x;
    // the strip's lines show their text from their second column
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {strip + 1, 1}, 4), "0004");
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {strip + 1, 2}, 1), "1");
    // the row before it, and the one after it
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {strip - 6, 1}, 4), "0003");
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {strip - 6, 2}, 1), "1");
    const int after = strip + 6;
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {after, 1}, 4), "0005");
    EXPECT_EQ(ScreenText(editor.t.driver, editor.d, {after, 2}, 1), "1");
}

TEST_F(EditorTest, PlusAppendsARowAfterACompleteLastRowAndMinusTakesTheEmptyRowAway)
{
    Open(2, 3, true);
    editor.Key(kbEnd);
    editor.Type("+");
    EXPECT_EQ(rows.Rows.size(), 3u);
    EXPECT_EQ(rows.Current, 2u);
    EXPECT_EQ(StripCells()[0].Text(), "");
    // an incomplete row is not left forwards, a partly filled one not backwards
    editor.Type("X");
    editor.Type("+");
    EXPECT_EQ(rows.Current, 2u);
    editor.Type("-");
    EXPECT_EQ(rows.Current, 2u);
    EXPECT_EQ(rows.Rows.size(), 3u);
    // emptied again, "-" leaves it and it goes
    TMatrixRowRecord empty{};
    editor.d->SetData(&empty);
    editor.Type("-");
    EXPECT_EQ(rows.Current, 1u);
    EXPECT_EQ(rows.Rows.size(), 2u);
}

TEST_F(EditorTest, HomeKeepsTheOnlyRowOfANewMatrixAndTakesAnEmptyLastRowAway)
{
    Open(1, 3, false);
    editor.Key(kbHome);
    EXPECT_EQ(rows.Rows.size(), 1u);
    Open(2, 3, true);
    Command(cmMatrixNextRow);
    Command(cmMatrixNextRow);
    ASSERT_EQ(rows.Rows.size(), 3u);
    editor.Key(kbHome);
    EXPECT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Current, 0u);
}

TEST_F(EditorTest, GoToMovesOnlyToARowThatExists)
{
    Open(30, 2, true);
    for (uint16_t n : {0, 31, 1}) {
        askedNumber = n;
        Command(cmMatrixGoToRow);
        EXPECT_EQ(rows.Current, 0u) << n;
    }
    askedNumber = 25;
    Command(cmMatrixGoToRow);
    EXPECT_EQ(rows.Current, 24u);
    EXPECT_LE(rows.FirstShown, rows.Current);
    EXPECT_LE(rows.Current, rows.FirstShown + 14);
    askedNumber = 3;
    Command(cmMatrixGoToRow);
    EXPECT_EQ(rows.Current, 2u);
    EXPECT_EQ(rows.FirstShown, 2u);
}

TEST_F(EditorTest, DeletingTheFirstOfThreeRowsLeavesTheSecondAsTheFirstAndCurrent)
{
    Open(3, 2, false);
    for (size_t r = 0; r < 3; ++r) rows.Rows[r][0].Assign(std::to_string(r + 1));
    editor.d->Attach(rows);
    Command(cmMatrixDeleteRow);
    ASSERT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(rows.Current, 0u);
    EXPECT_EQ(rows.Rows[0][0].Text(), "2");
    EXPECT_EQ(StripCells()[0].Text(), "2");
    // the last row is only emptied in the strip; it keeps its cells until the strip is taken back
    Command(cmMatrixNextRow);  // row "2" is incomplete: it stays
    editor.Key(kbEnd);
    Command(cmMatrixDeleteRow);
    EXPECT_EQ(rows.Rows.size(), 2u);
    EXPECT_EQ(StripCells()[0].Text(), "");
}

TEST_F(EditorTest, AConfirmationWithAFaultyRowKeepsTheEditorOpenOnIt)
{
    Open(3, 2, true);
    rows.Rows[1][1].Assign("3");
    editor.d->Attach(rows);
    EXPECT_FALSE(editor.d->Valid(cmOK));
    EXPECT_EQ(rows.Current, 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Hai lasciato dei risultati vuoti.");
    EXPECT_EQ(rows.Rows.size(), 3u);
    // mended, the matrix is taken
    rows.Rows[1][1].Assign("X2");
    editor.d->Attach(rows);
    EXPECT_TRUE(editor.d->Valid(cmOK));
    // an incomplete current row is pointed at too; an empty row after the last is dropped
    Open(2, 2, true, TGame::Totogol);
    editor.Key(kbEnd);
    editor.Type("+");
    EXPECT_EQ(rows.Rows.size(), 3u);
    EXPECT_TRUE(editor.d->Valid(cmOK));
    EXPECT_EQ(rows.Rows.size(), 2u);
    editor.Type("9");
    TMatrixRowRecord partial{};
    partial[0].Assign("9");
    editor.d->SetData(&partial);
    errors.clear();
    EXPECT_FALSE(editor.d->Valid(cmOK));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Ci sono dei risultati vuoti o non validi.");
}

}  // namespace
