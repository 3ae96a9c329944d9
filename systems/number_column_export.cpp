// The number-column export and the command that edits a column file as text.
#include "systems/number_column_export.h"

#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "systems/column_file_choice.h"
#include "systems/coupon_text_window.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "tv/desktop.h"
#include "tv/dos_path.h"
#include "tv/program.h"
#include "tv/safe_save.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

namespace {

// Serves as the buffer size both for reading the column file and for saving the text.
constexpr size_t kExportBuffer = 5000;

}  // namespace

std::string NumberColumnTextLine(const NumberSetWords& words)
{
    // Trying the numbers upwards from 1 is what puts them in ascending order; an empty set gives
    // an empty line.
    std::string line;
    for (int n = 1; n <= HighestNumber; ++n)
        if (NumberInSet(words, n)) line += std::to_string(n) + " ";
    return line;
}

std::string NumberTextFileName(const std::string& columnFileName)
{
    return FindCaseInsensitive(WithExtension(columnFileName, "TXT"));
}

// Gathers the whole text in memory and saves it only after the last record has been read, so a
// read error leaves an existing text file as it was.
bool ExportNumberColumns(const std::string& fileName)
{
    TColumnFileReader r(Shell().CurrentGame);
    if (!r.Open(fileName, kExportBuffer)) {
        FileDialogs().Error(CannotLoadColumnFileMessage());
        return false;
    }
    // the trailer gives the key of a scrambled file; the number games' trailers have nothing to refuse
    r.CheckColumnFileTrailer();
    // Reading has to begin at the first record, wherever the trailer check left the position.
    r.Rewind();
    std::string text;
    // A negative data end, or one that is not a whole number of records, counts as a read error
    // before anything is read. A data end of 0 passes and gives an empty text.
    bool readError = r.ColumnDataEnd < 0 || r.ColumnDataEnd % int32_t(NumberSetRecordSize) != 0;
    // The loop stops at ColumnDataEnd and not at the end of the file, so the trailer is never
    // taken for a column.
    while (!readError && int64_t(r.Position()) < r.ColumnDataEnd) {
        uint8_t record[NumberSetRecordSize];
        if (!r.ReadColumnRecord(record, sizeof record)) {
            readError = true;
            break;
        }
        text += NumberColumnTextLine(ReadNumberSetRecord(record)) + "\r\n";
    }
    r.Close();
    if (readError) {
        FileDialogs().Error("Errore leggendo le bollette.");
        return false;
    }
    const std::string textName = NumberTextFileName(fileName);
    if (!SafeSave(textName, [&](TStream& s) { s.Write(text.data(), text.size()); }, kExportBuffer)) {
        FileDialogs().Error(ColumnFileCreateErrorMessage(NamePart(textName)));
        return false;
    }
    return true;
}

void EditColumnFileAsText()
{
    const TGame game = Shell().CurrentGame;
    // Only these two games have the number-set records the export reads.
    if (game != TGame::Enalotto && game != TGame::Lotto) return;
    if (!EnterColumnsDir()) return;
    TColumnFileRequest request;
    request.Dir = CurrentDirectory();
    request.Mask = "*.SCH";
    std::string path;
    // The export runs only after a choice, and while the columns directory is still current. The
    // Leave that follows is reached whether or not either step succeeded.
    const bool exported = ChooseColumnFileIn(request, path) && ExportNumberColumns(path);
    LeaveColumnsDir();
    // Without an application or desktop the text file is still written; only the window is left
    // out.
    if (!exported || !TProgram::Application || !TProgram::Desktop) return;
    TRect r = TProgram::Desktop->GetExtent();
    // The left edge must be set first, while r.b.x is still the desktop's right edge. On a desktop
    // 80 wide this gives 10 to 70, a window of 60 columns.
    r.a.x = r.b.x - 70;
    r.b.x = r.b.x - 10;
    auto* window = new TCouponTextWindow(r, NumberTextFileName(path), 0);
    window->HelpCtx = 815;
    // The window passes to the application here, so it is not deleted in this function.
    TProgram::Application->InsertWindow(window);
}
