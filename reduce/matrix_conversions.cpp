// The matrix and column-file conversions.
#include "reduce/matrix_conversions.h"

#include <bit>
#include <memory>

#include "core/byte_sink.h"
#include "core/column_file_reader.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/totogol_boxes.h"
#include "reduce/matrix_commands.h"
#include "reduce/matrix_header_dialogs.h"
#include "systems/column_file_choice.h"
#include "systems/column_file_chooser.h"
#include "systems/current_directory.h"
#include "systems/dos_files.h"
#include "systems/game_directory_pairs.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"
#include "ui/file_dialogs.h"
#include "ui/shell_state.h"

namespace {

// Turns a stored matrix into a column file and a column file into a matrix, for the current game.
// In the first direction the rows are packed into records, a trailer is derived from the header,
// and both go through a ColumnFileWriter. In the second the file's trailer and size fill in a
// header dialog, the confirmed header is checked against them, and the records are unpacked one by
// one into rows. The reader is shared by several steps that move its position, so it has to be
// rewound before the rows are read. Both directions ask before replacing a file and open the
// target only when the data is ready.
std::string ConvertingMessage(const std::string& what)
{
    return PadRight(" Sto convertendo " + what, 80);
}

// A chosen file of the directory the Enter gives: its full name, or empty when cancelled.
template <class Enter, class Leave>
std::string ChooseIn(Enter enter, Leave leave, const TColumnFileRequest& base)
{
    // A directory that cannot be entered gives the same empty path as a cancelled choice, so
    // callers have one case to test.
    if (!enter()) return {};
    TColumnFileRequest request = base;
    request.Dir = CurrentDirectory();
    std::string path;
    const bool chosen = ChooseColumnFileIn(request, path);
    // Runs whether or not a file was chosen, to match the successful enter above.
    leave();
    return chosen ? path : std::string();
}

// The numbers of every column of a Lotto file when they are the same; 0 when they differ, -1 on a
// read error. The reader is back at the first record.
int LottoColumnLength(TColumnFileReader& reader, uint32_t records)
{
    int length = 0;
    uint8_t record[NumberSetRecordSize];
    for (uint32_t r = 0; r < records; ++r) {
        if (!reader.ReadColumnRecord(record, NumberSetRecordSize)) return -1;
        const NumberSetWords words = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record));
        int count = 0;
        // Each word contributes its low 15 bits and the top bit is masked off, so it never counts
        // as a number: words 0x0007 and 0x8001 give 3 + 1 = 4.
        for (uint16_t w : words) count += std::popcount(uint16_t(w & 0x7FFF));
        // The first record sets the length the others are compared with. A file without records
        // leaves it at 0, the same answer as for columns that differ.
        if (r == 0) length = count;
        else if (count != length) {
            length = 0;
            break;
        }
    }
    // The break above lands here too, so the reader is rewound for equal and for differing
    // columns; only a read error leaves it where it stopped.
    reader.Rewind();
    return length;
}

}  // namespace

std::vector<uint8_t> MatrixColumnRecords(TGame game, const TMatrixData& data)
{
    const int length = data.Header.RowLength;
    std::vector<uint8_t> out;
    out.reserve(data.Rows.size() * ColumnRecordSize(game));
    for (const TMatrixRowBytes& row : data.Rows) {
        // Enalotto alone is packed as a number set. ConvertMatrixToColumns turns Lotto away before
        // calling, so the three-word form below serves Totogol and the sign games.
        if (game == TGame::Enalotto) {
            NumberListBytes numbers{};
            // Bounded by the row length and by the size of the list; entries past either stay
            // zero.
            for (int p = 0; p < length && p < NumberListSize; ++p) numbers[size_t(p)] = row[size_t(p)];
            uint8_t record[NumberSetRecordSize];
            WriteNumberSetRecord(NumbersToBitWords(numbers, length), std::span<uint8_t, NumberSetRecordSize>(record));
            out.insert(out.end(), record, record + NumberSetRecordSize);
            continue;
        }
        PositionBytes places{};
        for (int p = 0; p < length && p < MatrixMaxPlaces; ++p) places[size_t(p)] = row[size_t(p)];
        // Totogol places hold box numbers and become bits, while sign places hold masks and are
        // split into planes; both end as three words and share one record format.
        const SignMasks masks = game == TGame::Totogol ? PositionsToBits32(places) : PackSignPlanes(places, length);
        uint8_t record[ThreeWordRecordSize];
        WriteThreeWordRecord(masks, std::span<uint8_t, ThreeWordRecordSize>(record));
        out.insert(out.end(), record, record + ThreeWordRecordSize);
    }
    return out;
}

TColumnFileTrailerRecord MatrixColumnTrailer(TGame game, const TMatrixData& data)
{
    const TMatrixHeader& h = data.Header;
    TColumnFileTrailerRecord trailer;
    const uint32_t rows = uint32_t(data.Rows.size());
    const bool signs = MatrixFormOf(game) == TMatrixForm::Signs;
    // A sign matrix takes the header's count because its rows may be groups; in a number matrix
    // the rows themselves are the columns.
    trailer.ColumnCount = signs ? h.ColumnCount : rows;
    // The row length sits in the low bits and the marks are added above it. A sign matrix of 13
    // places with 16 groups for 64 columns gives 0x0D, then 0x1D as condensed, and 0x3D if it is
    // reduced too.
    trailer.Flags = uint16_t(game == TGame::Totogol ? 15 : h.RowLength);
    if (signs && h.ColumnCount != h.GroupCount) trailer.Flags |= ColumnFileCondensed;
    if (MatrixIsReduced(game, h)) trailer.Flags |= ColumnFileReduced;
    return trailer;
}

// Takes a bare pointer, so the caller must supply a whole record of the game's size. Places past
// rowLength stay zero in the result.
TMatrixRowBytes MatrixRowOfColumn(TGame game, const uint8_t* record, int rowLength)
{
    TMatrixRowBytes row{};
    // Unlike MatrixColumnRecords, Lotto is handled here too, since a Lotto column file can become
    // a matrix.
    if (game == TGame::Enalotto || game == TGame::Lotto) {
        const NumberListBytes numbers =
            BitWordsToNumbers(ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, NumberSetRecordSize)));
        for (int p = 0; p < rowLength && p < NumberListSize; ++p) row[size_t(p)] = numbers[size_t(p)];
        return row;
    }
    const SignMasks masks = ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize>(record, ThreeWordRecordSize));
    const PositionBytes places = game == TGame::Totogol ? BitsToPositions32(masks) : UnpackSignPlanes(masks);
    for (int p = 0; p < rowLength && p < MatrixMaxPlaces; ++p) row[size_t(p)] = places[size_t(p)];
    return row;
}

void ConvertMatrixToColumns(const std::string& mask)
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip && game != TGame::Totogol && game != TGame::Enalotto) return;
    TColumnFileRequest request;
    request.Mask = mask;
    request.Title = "Scegli la Matrice";
    request.InputLabel = "~N~ome";
    request.HistoryId = 130;
    request.HelpCtx = {9111, 9111, 9111};
    const std::string path = ChooseIn([] { return EnterMatricesDir(); }, LeaveMatricesDir, request);
    if (path.empty()) return;
    TMatrixData data;
    switch (ReadMatrixFile(path, game, data)) {
    case TMatrixLoad::Ok: break;
    case TMatrixLoad::OpenError: FileDialogs().Error("Non posso caricare il file scelto."); return;
    case TMatrixLoad::WrongLength: FileDialogs().Error("Il file scelto risulta danneggiato."); return;
    case TMatrixLoad::ReadError: FileDialogs().Error("Errore convertendo il file scelto."); return;
    }
    // A sign column needs a result for each position of the game; a shorter matrix would leave the
    // last positions without any.
    if (MatrixFormOf(game) == TMatrixForm::Signs && data.Header.RowLength < GameFacts(game).Positions) {
        FileDialogs().Error("Il file scelto risulta non avere abbastanza risultati.");
        return;
    }
    const std::string columnsDir = ColumnsDirPath();
    if (columnsDir.empty()) return;
    const std::string name = FileStem(path);
    const std::string target = FindCaseInsensitive(columnsDir + UpperCaseName(name) + ".SCH");
    if (!MayReplaceFile(target, "Esiste già un file colonne "_cp + name + ".SCH : confermi la sua sovrascrittura ?"))
        return;
    FileDialogs().ShowProgress(ConvertingMessage(path));
    // Records and trailer are made in memory first, so the target is not created until there is
    // something complete to write.
    const std::vector<uint8_t> records = MatrixColumnRecords(game, data);
    const TColumnFileTrailerRecord trailer = MatrixColumnTrailer(game, data);
    bool ok = false;
    // If the sink cannot be created, ok stays false and the common error below reports it.
    if (std::unique_ptr<TFileSink> sink = TFileSink::Create(target)) {
        ColumnFileWriter writer(std::move(sink), ColumnRecordSize(game));
        // The trailer is written only after all the records went out.
        ok = writer.WriteRecords(records.data(), data.Rows.size()) &&
             writer.FinishWholeColumnFile(trailer.ColumnCount, trailer.Flags);
        // A failed finish may already have closed the writer, so it is abandoned only while still
        // open.
        if (!ok && !writer.Closed()) writer.Abandon();
    }
    FileDialogs().RestoreProgress();
    if (!ok) FileDialogs().Error("Errore convertendo il file scelto.");
}

void ConvertColumnsToMatrix(const std::string& mask)
{
    const TGame game = Shell().CurrentGame;
    TColumnFileRequest request;
    request.Mask = mask;
    const std::string path = ChooseIn([] { return EnterColumnsDir(); }, LeaveColumnsDir, request);
    if (path.empty()) return;
    TColumnFileReader reader(game);
    if (!reader.Open(path)) {
        FileDialogs().Error("Non posso caricare il file scelto.");
        return;
    }
    if (!IsGame(game) || game == TGame::Tris) return;
    // A true result means trouble, not success: the trailer does not suit the current game.
    if (reader.CheckColumnFileTrailer()) {
        FileDialogs().Error(WrongResultCountMessage());
        return;
    }
    const size_t recordSize = reader.RecordSize();
    // The count comes from the bytes before the trailer, not from the trailer's own figure: with
    // records of 6 bytes, a ColumnDataEnd of 60 gives 10. An end of zero or less counts as no
    // records.
    const uint32_t records = reader.ColumnDataEnd > 0 ? uint32_t(reader.ColumnDataEnd) / uint32_t(recordSize) : 0;
    // Refused before any dialog opens. The message spells the limit out, so it must change
    // together with MatrixMaxRows.
    if (records > uint32_t(MatrixMaxRows)) {
        FileDialogs().Error("Non posso convertire un file di più di 9999 gruppi."_cp);
        return;
    }
    // the trailer: the count of single columns and the flags word
    uint8_t tail[ColumnFileTrailerSize];
    reader.Seek(uint64_t(reader.ColumnDataEnd));
    if (!reader.ReadRawRecord(tail, ColumnFileTrailerSize)) {
        FileDialogs().Error("Errore convertendo il file scelto.");
        return;
    }
    const TColumnFileTrailerRecord trailer = DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize>(tail));
    // Reading the trailer left the position at the end of the file; the column reads that follow
    // need the first record.
    reader.Rewind();
    // Proposes at most eight characters as the matrix name: "COLONNE12" becomes "COLONNE1".
    const std::string name = FileStem(path).substr(0, 8);

    TMatrixHeaderCheck checked;
    if (MatrixFormOf(game) == TMatrixForm::Signs) {
        TNewMatrix1X2Record record = PresetNewMatrix1X2();
        record.GroupsText.Assign(std::to_string(records));
        record.ColumnsText.Assign(std::to_string(trailer.ColumnCount));
        record.HighestErrorsText.Assign(std::to_string(trailer.Flags & 0x0F));
        record.Name.Assign(name);
        if (!RunMatrixRecordDialog("DgNuovaMatriceTotoTip", &record)) return;
        checked = CheckNewMatrix1X2(record, GameFacts(game).Positions, TColumnFileFacts{trailer.ColumnCount, records});
    } else if (game == TGame::Lotto) {
        // every column of a Lotto file that becomes a matrix holds as many numbers as the first
        const int length = LottoColumnLength(reader, records);
        if (length < 0) {
            FileDialogs().Error("Errore convertendo il file scelto.");
            return;
        }
        // The 0 for columns of differing lengths falls under the lower limit and shares this
        // refusal. A trailer count other than the number of records means that records stand for
        // groups, which a number matrix cannot hold.
        if (length < 2 || length > 9 || trailer.ColumnCount != records) {
            FileDialogs().Error("Non posso convertire un file accorpato.");
            return;
        }
        TNewMatrixLottoRecord record = PresetNewMatrixLotto();
        record.RowLengthText.Assign(std::to_string(length));
        record.ColumnsText.Assign(std::to_string(records));
        record.Name.Assign(name);
        if (!RunMatrixRecordDialog("DgNuovaMatriceLotto", &record)) return;
        checked = CheckNewMatrixLotto(record, true);
        // The proposed figures can be changed in the dialog, but the rows still come from the
        // file, so the header must agree with it on both count and length.
        if (checked.Header && (checked.Header->ColumnCount != records || checked.Header->RowLength != length)) {
            // Dropping the header turns the mismatch into a failed check, which the common exit
            // below reports.
            checked.Header.reset();
            checked.Message = "Numero di colonne della matrice non valido.";
        }
    } else {
        if (trailer.ColumnCount != records) {
            FileDialogs().Error("Non posso convertire un file accorpato.");
            return;
        }
        TNewMatrixNumbersRecord record = PresetNewMatrixNumbers();
        record.ColumnsText.Assign(std::to_string(records));
        record.Name.Assign(name);
        const std::string title = game == TGame::Totogol ? "Nuova Matrice Totogol" : "Nuova Matrice Enalotto";
        if (!RunMatrixRecordDialog("DgNuovaMatriceEnaTTG", &record, title)) return;
        checked = CheckNewMatrixNumbers(game, record, true);
        // every record becomes a row: a header counting other rows would not match its own file
        if (checked.Header && checked.Header->ColumnCount != records) {
            checked.Header.reset();
            checked.Message = "Numero di colonne della matrice non valido.";
        }
    }
    // A failed check ends the command here; the dialog is not shown again as it is for a new
    // matrix.
    if (!checked.Header) {
        FileDialogs().Error(checked.Message);
        return;
    }
    const std::string matricesDir = MatricesDirPath();
    if (matricesDir.empty()) return;
    const std::string target = FindCaseInsensitive(matricesDir + checked.Name + ".MAT");
    if (!MayReplaceFile(target, "Esiste già una matrice "_cp + checked.Name + ".MAT : confermi la sua sovrascrittura ?"))
        return;
    FileDialogs().ShowProgress(ConvertingMessage(NamePart(path)));
    TMatrixData data;
    data.Header = *checked.Header;
    // One buffer serves all the records; it has the reader's record size because MatrixRowOfColumn
    // receives no length.
    std::vector<uint8_t> record(recordSize);
    bool ok = true;
    // Stops at the first failed read. The target has not been touched by then, so an existing
    // matrix survives.
    for (uint32_t r = 0; r < records && ok; ++r) {
        ok = reader.ReadColumnRecord(record.data(), recordSize);
        if (ok) data.Rows.push_back(MatrixRowOfColumn(game, record.data(), data.Header.RowLength));
    }
    reader.Close();
    FileDialogs().RestoreProgress();
    if (!ok) {
        FileDialogs().Error("Errore convertendo il file scelto.");
        return;
    }
    // The header goes out as checked, without HeaderForRows, so its counts must already suit the
    // rows read. The result is not needed, as SaveMatrixFile reports its own failure.
    SaveMatrixFile(target, game, data);
}
