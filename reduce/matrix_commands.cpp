// The matrix creation and editing commands.
#include "reduce/matrix_commands.h"

#include <memory>

#include "core/byte_sink.h"
#include "reduce/matrix_header_dialogs.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "systems/dos_files.h"
#include "systems/game_directory_pairs.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/file_dialogs.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Builds a matrix in memory, from a checked header or from a stored file, lets the user edit its
// rows in a grid, and writes the result back to disk. The stored bytes of TMatrixData become the
// TMatrixRowList the editor holds, and inside the save callback they become bytes again under a
// recounted header. Since saving happens in that callback, a failed write can bring the same
// editor back with the rows still in it. The directory helpers enter a directory, note its path
// and leave it again, so the later steps work with full paths.
std::string GameWord(TGame game)
{
    switch (game) {
    case TGame::Totogol: return "Totogol";
    case TGame::Enalotto: return "Enalotto";
    case TGame::Lotto: return "Lotto";
    default: return "";
    }
}

// Makes a new matrix from its checked header: the editor, then the file.
void CreateMatrix(TGame game, const TMatrixHeader& header, const std::string& path, const char* editorKey,
                  const std::string& title)
{
    TMatrixData data;
    data.Header = header;
    // The grid opens with as many zeroed rows as the header announces; rows added or deleted there
    // are counted again at saving.
    data.Rows.assign(header.GroupCount, TMatrixRowBytes{});
    TMatrixRowList rows = MatrixRowListOf(game, data);
    // Each save starts again from the untouched header, so a retry after a failed write does not
    // build on the figures of the attempt before.
    EditMatrixRows(editorKey, title, rows, [&](const TMatrixRowList& edited) {
        data.Rows = MatrixRowsOf(edited);
        data.Header = HeaderForRows(game, header, data.Rows);
        return SaveMatrixFile(path, game, data);
    });
}

// The header dialog of a new matrix, shown again after a refused replacement; the checked header.
template <class Record, class Check>
bool AskNewMatrix(const char* key, Record& record, const std::string& title, Check check, TMatrixHeaderCheck& result,
                  std::string& path)
{
    for (;;) {
        if (!RunMatrixRecordDialog(key, &record, title)) return false;
        result = check(record);
        if (!result.Header) {
            // the dialog comes back with what was typed
            FileDialogs().Error(result.Message);
            continue;
        }
        // An empty directory ends the command instead of repeating the dialog: the user has been
        // told already, and another name would not help.
        const std::string dir = MatricesDirPath();
        if (dir.empty()) return false;
        path = FindCaseInsensitive(dir + result.Name + ".MAT");
        if (MayReplaceFile(path, "Esiste già una matrice "_cp + result.Name + ".MAT : confermi la sua sovrascrittura ?"))
            return true;
    }
}

void LoadAndEdit(TGame game, const std::string& mask, const char* editorKey, const std::string& titleHead)
{
    if (!EnterMatricesDir()) return;
    TColumnFileRequest request;
    request.Dir = CurrentDirectory();
    request.Mask = mask.substr(0, 79);
    request.Title = "Carica una Matrice";
    request.InputLabel = "~N~ome";
    request.HistoryId = 130;
    request.HelpCtx = {2388, 2389, 2390};
    std::string path;
    const bool chosen = ChooseColumnFileIn(request, path);
    // Left before the cancel test, so both outcomes leave the directory; path is used only after
    // this point.
    LeaveMatricesDir();
    if (!chosen) return;
    TMatrixData data;
    FileDialogs().ShowProgress(LoadingMessage(NamePart(path)));
    const TMatrixLoad load = ReadMatrixFile(path, game, data);
    // Taken down before the result is looked at, so the error cases do not have to do it one by
    // one.
    FileDialogs().RestoreProgress();
    switch (load) {
    case TMatrixLoad::Ok: break;
    case TMatrixLoad::OpenError: FileDialogs().Error("Non posso caricare il file scelto."); return;
    case TMatrixLoad::WrongLength:
        FileDialogs().Error(MatrixFormOf(game) == TMatrixForm::Signs ? "Il file scelto risulta di lunghezza errata."
                                                                      : "Il file scelto risulta di lunghezza non corretta.");
        return;
    case TMatrixLoad::ReadError: FileDialogs().Error("Errore caricando il file scelto."); return;
    }
    TMatrixRowList rows = MatrixRowListOf(game, data);
    // A copy, because the callback overwrites data.Header: the fields HeaderForRows does not set
    // come from the file as it was read.
    const TMatrixHeader loaded = data.Header;
    EditMatrixRows(editorKey, titleHead + FileStem(path), rows, [&](const TMatrixRowList& edited) {
        data.Rows = MatrixRowsOf(edited);
        data.Header = HeaderForRows(game, loaded, data.Rows);
        return SaveMatrixFile(path, game, data);
    });
}

}  // namespace

// The directory goes first, so a dot in it cannot be taken for the extension. The cut is at the
// last dot: "A.B.MAT" gives "A.B", and a name without a dot comes back whole.
std::string FileStem(const std::string& path)
{
    std::string name = NamePart(path);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

TMatrixRowList MatrixRowListOf(TGame game, const TMatrixData& data)
{
    TMatrixRowList rows;
    rows.Game = game;
    rows.RowLength = data.Header.RowLength;
    rows.Rows.reserve(data.Rows.size());
    for (const TMatrixRowBytes& row : data.Rows)
        rows.Rows.push_back(MatrixRowCells(MatrixFormOf(game), row, rows.RowLength));
    // The editor indexes Rows[Current] without asking whether there is a row, so a matrix without
    // rows gets one blank row to stand on.
    if (rows.Rows.empty()) rows.Rows.emplace_back();
    return rows;
}

// Converts the rows as they stand, in their order; looking for missing or wrong cells is the
// editor's work when the user confirms.
std::vector<TMatrixRowBytes> MatrixRowsOf(const TMatrixRowList& rows)
{
    std::vector<TMatrixRowBytes> bytes;
    bytes.reserve(rows.Rows.size());
    for (const TMatrixRowRecord& row : rows.Rows) bytes.push_back(MatrixRowBytes(rows.Game, row, rows.RowLength));
    return bytes;
}

TMatrixHeader HeaderForRows(TGame game, TMatrixHeader header, const std::vector<TMatrixRowBytes>& rows)
{
    // The counts are kept in 16 bits: just the low half of a larger number is stored.
    const uint16_t count = uint16_t(rows.size() & 0xFFFF);
    header.GroupCount = count;
    // A row of signs may stand for several single columns, so its two counts can differ. In a
    // number matrix a row is one column and both counts are the same.
    if (MatrixFormOf(game) == TMatrixForm::Signs)
        header.ColumnCount = uint16_t(CountMatrixColumns1X2(rows, header.RowLength) & 0xFFFF);
    else
        header.ColumnCount = count;
    return header;
}

bool SaveMatrixFile(const std::string& path, TGame game, const TMatrixData& data)
{
    // Encoded in full before the file is created, so the sink is open just for one write.
    const std::vector<uint8_t> bytes = EncodeMatrix(game, data);
    std::unique_ptr<TFileSink> sink = TFileSink::Create(path);
    if (!sink || !sink->Write(bytes.data(), bytes.size()) || !sink->Finish(true)) {
        // Create may have given no sink at all; one that exists is finished with false, whichever
        // later step failed.
        if (sink) sink->Finish(false);
        FileDialogs().Error("Errore registrando la matrice " + NamePart(path) + ".");
        return false;
    }
    return true;
}

namespace {

// Pairs leave with a successful enter only: when enter fails nothing was entered, and the empty
// result tells the caller to stop.
template <class Enter, class Leave>
std::string DirOf(Enter enter, Leave leave)
{
    if (!enter()) return {};
    std::string dir = CurrentDirectory();
    leave();
    return dir;
}

}  // namespace

std::string MatricesDirPath()
{
    return DirOf([] { return EnterMatricesDir(); }, LeaveMatricesDir);
}

std::string ColumnsDirPath()
{
    return DirOf([] { return EnterColumnsDir(); }, LeaveColumnsDir);
}

std::string ReadySystemsDirPath()
{
    return DirOf([] { return EnterReadySystemsDir(); }, LeaveReadySystemsDir);
}

bool MayReplaceFile(const std::string& path, const std::string& question)
{
    TDosDirEntry entry;
    // No entry under that name means nothing to lose, so the question is skipped.
    if (!StatDosEntry(path, entry)) return true;
    return FileDialogs().Ask(question);
}

bool EditMatrixRows(const char* key, const std::string& title, TMatrixRowList& rows,
                    const std::function<bool(const TMatrixRowList& rows)>& save)
{
    RegisterMatrixEditorTypes();
    std::unique_ptr<TMatrixEditorDialog> editor = LoadResource<TMatrixEditorDialog>(key);
    // Without the resource or the desktop the result is the same as a cancel, and save is not
    // called.
    if (!editor || !TProgram::Desktop) return false;
    editor->Title = title;
    rows.Current = 0;
    rows.FirstShown = 0;
    // The editor works on the caller's own rows, not on a copy: after a cancel they keep the
    // changes made so far, and it is the caller who drops them.
    editor->Attach(rows);
    for (;;) {
        // Any closing command but cmCancel counts as a confirmation. After a failed save the loop
        // runs the same dialog again, without a new Attach, so the current row stays where it was.
        if (TProgram::Desktop->ExecView(editor.get()) == cmCancel) return false;
        if (!save || save(rows)) return true;
    }
}

void NewMatrix1X2()
{
    const TGame game = Shell().CurrentGame;
    TNewMatrix1X2Record record = PresetNewMatrix1X2();
    TMatrixHeaderCheck checked;
    std::string path;
    if (!AskNewMatrix(
            "DgNuovaMatriceTotoTip", record, {}, [](const TNewMatrix1X2Record& r) { return CheckNewMatrix1X2(r, 13); },
            checked, path))
        return;
    // The header can be dereferenced here because AskNewMatrix returns true only after a check
    // that produced one.
    CreateMatrix(game, *checked.Header, path, "DgMatriceTotoTip", "Matrice : " + checked.Name);
}

void NewMatrixNumbers()
{
    const TGame game = Shell().CurrentGame;
    if (game == TGame::Lotto) {
        // a Lotto matrix needs the numbers of its columns too: a dialog of its own
        TNewMatrixLottoRecord record = PresetNewMatrixLotto();
        TMatrixHeaderCheck checked;
        std::string path;
        if (!AskNewMatrix(
                "DgNuovaMatriceLotto", record, {}, [](const TNewMatrixLottoRecord& r) { return CheckNewMatrixLotto(r, false); },
                checked, path))
            return;
        CreateMatrix(game, *checked.Header, path, "DgMatriceEnaLotTTG", "Nuova Matrice Lotto : " + checked.Name);
        return;
    }
    // For the remaining games the command ends silently, before any dialog.
    if (game != TGame::Totogol && game != TGame::Enalotto) return;
    TNewMatrixNumbersRecord record = PresetNewMatrixNumbers();
    TMatrixHeaderCheck checked;
    std::string path;
    if (!AskNewMatrix(
            "DgNuovaMatriceEnaTTG", record, "Nuova Matrice " + GameWord(game),
            [game](const TNewMatrixNumbersRecord& r) { return CheckNewMatrixNumbers(game, r, false); }, checked, path))
        return;
    CreateMatrix(game, *checked.Header, path, "DgMatriceEnaLotTTG", "Nuova Matrice " + GameWord(game) + " : " + checked.Name);
}

void LoadMatrix1X2()
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    // The mask admits names with R, two characters and an underscore, such as "R13_A.MAT".
    LoadAndEdit(game, "R??_*.MAT", "DgMatriceTotoTip", "Matrice : ");
}

void LoadMatrixNumbers(const std::string& mask)
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totogol && game != TGame::Enalotto && game != TGame::Lotto) return;
    LoadAndEdit(game, mask, "DgMatriceEnaLotTTG", "Matrice " + GameWord(game) + " : ");
}
