// The column-file split.
#include "systems/column_file_split.h"

#include <bit>
#include <cctype>
#include <filesystem>
#include <memory>
#include <new>

#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/game_tables.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "systems/split_progress_window.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/file_dialogs.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Sorts the columns of a file into 9, 27 or 81 parts by check sums modulo 3 and writes each part
// as a column file of its own. SplitColumnFile asks for the kind and the source, tests the file
// and passes the open reader to SplitOpenColumnFile. That function holds all records in memory,
// has each one numbered through SplitPartOf, groups them by part and writes the groups in turn.
// Each check has three outcomes, so the length of a table and SplitPartCount must agree: two
// checks for 9, three for 27, four for 81.
constexpr TSplitCheck kNineChecks[] = {{0x01FF, 0x01FF, 0}, {0x0E07, 0x0E3F, 0x0038}};
// The first two checks are those of the nine-part split, so each of the nine parts divides into
// three consecutive parts here: part 8 of nine becomes parts 22 to 24.
constexpr TSplitCheck kTwentySevenChecks[] = {{0x01FF, 0x01FF, 0}, {0x0E07, 0x0E3F, 0x0038}, {0x1249, 0x16DB, 0x0492}};
constexpr TSplitCheck kEightyOneChecks[] = {
    {0x003F, 0x003F, 0}, {0x01F8, 0x01F8, 0}, {0x0FC0, 0x0FC0, 0}, {0x1249, 0x16DB, 0x0492}};

// Records read at a time.
constexpr size_t kBlockRecords = 10000;

std::string CannotCreatePartMessage(int parts)
{
    // Italian takes "degli" before 81 (ottantuno) and "dei" before 9 and 27.
    if (parts == 81) return "Non posso creare uno degli 81 file richiesti.";
    return "Non posso creare uno dei " + std::to_string(parts) + " file richiesti.";
}

void ReportOutOfMemory()
{
    if (TProgram::Application)
        TProgram::Application->OutOfMemory();
    else
        FileDialogs().Error("Memoria insufficiente.");
}

}  // namespace

std::span<const TSplitCheck> SplitChecks(uint16_t kind)
{
    switch (kind) {
    case splitTwentySeven: return kTwentySevenChecks;
    case splitEightyOne: return kEightyOneChecks;
    default: return kNineChecks;
    }
}

int SplitPartCount(uint16_t kind)
{
    switch (kind) {
    case splitTwentySeven: return 27;
    case splitEightyOne: return 81;
    default: return 9;
    }
}

int SplitCheckClass(const TSplitCheck& check, const SignMasks& column)
{
    // With the check {0x01FF, 0x01FF, 0}, three 1s and two Xs inside the masks give 2*3 + 2 = 8,
    // class 2. The casts are needed because & yields an int and std::popcount takes only unsigned
    // types.
    const int value = 2 * std::popcount(uint16_t(column[SignOne] & check.M1 & 0x1FFF)) +
                      std::popcount(uint16_t(column[SignX] & check.MX & 0x1FFF)) +
                      2 * std::popcount(uint16_t(column[SignTwo] & check.M2 & 0x1FFF));
    return value % 3;
}

int SplitPartOf(uint16_t kind, const SignMasks& column)
{
    int part = 0;
    // Classes 2 and 1 give 2*3 + 1 = 7, hence part 8; four classes of 2 give 80, hence part 81.
    for (const TSplitCheck& check : SplitChecks(kind)) part = part * 3 + SplitCheckClass(check, column);
    return part + 1;
}

void SplitPartsOfRecords(uint16_t kind, const uint8_t* records, size_t count, uint8_t* parts)
{
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* r = records + 6 * i;
        // Each mask is stored low byte first: 0x34 0x12 reads as 0x1234.
        const SignMasks column = {uint16_t(r[0] | (r[1] << 8)), uint16_t(r[2] | (r[3] << 8)),
                                  uint16_t(r[4] | (r[5] << 8))};
        parts[i] = uint8_t(SplitPartOf(kind, column));
    }
}

std::string SplitPartFileName(const std::string& sourcePath, int part)
{
    std::string name = NamePart(sourcePath);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    // Six characters and two digits keep the name within the eight of a DOS name: "vincite.sch"
    // with part 5 gives "VINCIT05.SCH".
    if (name.size() > 6) name.resize(6);
    // The cast matters for accented letters: toupper is undefined for a negative char.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string digits = (part < 10 ? "0" : "") + std::to_string(part);
    return name + digits + ".SCH";
}

bool SplitOpenColumnFile(TColumnFileReader& r, uint16_t kind, const std::string& sourcePath, const std::string& targetDir)
{
    if (!r.IsOpen()) return false;
    const int parts = SplitPartCount(kind);
    // The division drops an incomplete record at the end: 20 bytes hold 3 records. A source with
    // no records still goes through and yields parts without columns.
    const size_t records = r.ColumnDataEnd > 0 ? size_t(r.ColumnDataEnd) / 6 : 0;
    std::vector<uint8_t> data;
    std::vector<uint8_t> partOf;
    std::vector<uint32_t> order;
    try {
        // Together the three arrays take 11 bytes a record, so memory is claimed before anything
        // is read or created.
        data.resize(records * 6);
        partOf.resize(records);
        order.resize(records);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return false;
    }
    // The reader may have been moved by earlier checks, and the loop below counts on starting at
    // the first record.
    r.Rewind();
    for (size_t done = 0; done < records;) {
        const size_t n = std::min(kBlockRecords, records - done);
        if (!r.ReadColumnRecords(data.data() + 6 * done, 6, n)) {
            FileDialogs().Error(ColumnReadErrorMessage());
            return false;
        }
        done += n;
    }
    SplitPartsOfRecords(kind, data.data(), records, partOf.data());
    // the records of every part together, each part in source order: one pass instead of one a part
    std::vector<size_t> firstOf(size_t(parts) + 2, 0);
    // Counts are stored one place further on, so that the running sum turns firstOf[p] into the
    // start of part p and firstOf[p + 1] into its end. Records of parts 2, 1, 2 give firstOf[1] =
    // 0, firstOf[2] = 1 and firstOf[3] = 3.
    for (uint8_t p : partOf) ++firstOf[size_t(p) + 1];
    for (size_t p = 1; p < firstOf.size(); ++p) firstOf[p] += firstOf[p - 1];
    {
        // The cursors are a copy because they advance, while firstOf is still needed for the
        // bounds when writing. In the same example order becomes 1, 0, 2.
        std::vector<size_t> next(firstOf.begin(), firstOf.end() - 1);
        for (size_t i = 0; i < records; ++i) order[next[partOf[i]]++] = uint32_t(i);
    }

    std::error_code ec;
    if (targetDir.empty() || !std::filesystem::is_directory(targetDir, ec)) {
        FileDialogs().Error("Non esiste la directory " + targetDir + ": non posso creare i file richiesti.");
        return false;
    }
    const uint16_t flags = GameFacts(r.Game()).Positions;
    const int32_t total = r.ColumnDataEnd;
    TGroup* desktop = TProgram::Desktop;
    for (int n = 1; n <= parts; ++n) {
        // The file name is appended as it stands, so targetDir must end with its separator. A part
        // that cannot be created is reported and the next one is still tried.
        std::unique_ptr<TFileSink> sink = TFileSink::Create(targetDir + SplitPartFileName(sourcePath, n));
        if (!sink) {
            FileDialogs().Error(CannotCreatePartMessage(parts));
            continue;
        }
        InitProgressThresholds(total);
        OpenProgressWindow(desktop, 22, 6, "Creazione " + std::to_string(n) + "o file...");
        ColumnFileWriter writer(std::move(sink), 6);
        std::vector<uint8_t> block;
        block.reserve(6 * std::min<size_t>(kBlockRecords, firstOf[size_t(n) + 1] - firstOf[size_t(n)]));
        for (size_t k = firstOf[size_t(n)]; k < firstOf[size_t(n) + 1]; ++k) {
            const uint8_t* record = data.data() + 6 * size_t(order[k]);
            block.insert(block.end(), record, record + 6);
            // Writes when the block is full and at the part's last record: 25000 records go out as
            // 10000, 10000 and 5000.
            if (block.size() >= 6 * kBlockRecords || k + 1 == firstOf[size_t(n) + 1]) {
                if (!writer.WriteRecords(block.data(), block.size() / 6)) break;
                block.clear();
            }
        }
        UpdateProgressBar(100.0 * SplitProgress().NextThreshold);
        Delay(300);
        CloseProgressWindow(desktop);
        // The trailer is written for a part without records too, with the count the writer really
        // reached.
        if (!writer.WriteColumnFileTrailer(writer.RecordsWritten(), flags))
            FileDialogs().Error(ColumnWriteErrorMessage());
    }
    // Also reached when single parts failed; those have been reported one by one.
    return true;
}

void SplitColumnFile()
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    uint16_t kind = splitNine;
    if (!TProgram::Application) return;
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgTipoSeparaVin");
    // kind goes in as the preselected choice and comes back as the user's; the dialog is handed
    // over with release.
    if (!dialog || TProgram::Application->ExecuteDialog(dialog.release(), &kind) == cmCancel) return;
    if (kind > splitEightyOne) kind = splitEightyOne;

    if (!EnterColumnsDir()) return;
    TColumnFileRequest request;
    request.Dir = CurrentDirectory();
    request.Mask = "*.SCH";
    request.Title = "Scegli il file colonne";
    request.InputLabel = "~N~ome";
    request.HistoryId = 100;
    request.HelpCtx = {2385, 2386, 2387};
    std::string path;
    const bool chosen = ChooseColumnFileIn(request, path);
    // Left before the choice is tested, so that a cancelled chooser also undoes EnterColumnsDir.
    LeaveColumnsDir();
    if (!chosen) return;

    TColumnFileReader reader(game);
    if (!reader.Open(path)) {
        FileDialogs().Error(CannotLoadColumnFileMessage());
        return;
    }
    // The first test that fails gives the message, and the ready-systems directory is entered only
    // after all have passed. CheckColumnFileTrailer returns true for a trailer that does not
    // match.
    if (reader.ColumnDataEnd + int32_t(ColumnFileTrailerSize) < 12)
        FileDialogs().Error("Il file scelto è vuoto."_cp);
    else if (reader.CheckColumnFileTrailer())
        FileDialogs().Error(WrongResultCountMessage());
    else if (reader.IsCondensed())
        FileDialogs().Error("Il file è accorpato, disaccorpalo prima !"_cp);
    else if (EnterReadySystemsDir()) {
        // The result can be ignored: with an open reader, each false return has already shown its
        // message.
        SplitOpenColumnFile(reader, kind, path, CurrentDirectory());
        LeaveReadySystemsDir();
    }
}
