// Finding the column files of the current contest.
#include "check/contest_files.h"

#include <fstream>
#include <vector>

#include "core/game.h"
#include "core/weekly_data_records.h"
#include "systems/dos_files.h"
#include "systems/system_file_layout.h"
#include "systems/working_directories.h"
#include "tv/dos_path.h"
#include "ui/game_directories.h"

namespace {

// The contest fields at the start of the week's record: (offset, bytes), the second pair the date.
struct TContestFields {
    size_t ContestBytes = 0;  // 0: the date alone
    size_t DateOffset = 0;
};

// ContestBytes includes the length byte, so 3 means up to 2 characters and 5 up to 4. The date
// follows at once, which is why both values are equal in each case.
TContestFields FieldsOf(TGame game)
{
    switch (game) {
    case TGame::Tris: return {5, 5};
    case TGame::Lotto:
    case TGame::Enalotto: return {0, 0};
    default: return {3, 3};
    }
}

// The first byte holds the text's length: 2, '1', '7' reads as "17". The length is cut to
// capacity, so a damaged byte cannot lead past the field; the caller must supply capacity + 1
// bytes.
std::string ReadText(const uint8_t* bytes, size_t capacity)
{
    const size_t n = std::min<size_t>(bytes[0], capacity);
    return std::string(reinterpret_cast<const char*>(bytes + 1), n);
}

// An empty or unlistable directory gives no names, so the caller passes over it without reporting
// anything.
std::vector<std::string> NamesMatching(const std::string& dir, const std::string& mask)
{
    std::vector<std::string> names;
    std::vector<TDosDirEntry> entries;
    if (dir.empty() || !ListDirectory(dir, entries))
        return names;
    for (const TDosDirEntry& e : entries)
        if (!e.IsDirectory() && MatchDosMask(mask, e.Name))
            names.push_back(e.Name);
    return names;
}

// Each file ends in exactly one call to the visitor, either Skipped with a reason or Scrutinize.
// The reader lives only for that call, so a visitor must not keep a reference to it.
void Scrutinize(TGame game, const std::string& name, const std::string& path, const TContestFileVisitor& visitor)
{
    TColumnFileReader file(game);
    if (!file.Open(path)) {
        visitor.Skipped(name, MissingFileReason());
        return;
    }
    // True while ColumnDataEnd is below 6: 5 gives 11 and is refused, 6 gives 12 and goes on. It
    // comes before the trailer check so that such a file is reported as empty and not as another
    // game's.
    if (file.ColumnDataEnd + 6 < 12) {
        visitor.Skipped(name, EmptyFileReason());
        return;
    }
    if (file.CheckColumnFileTrailer()) {
        visitor.Skipped(name, OtherGameFileReason());
        return;
    }
    uint16_t wheels = 0;
    {
        // A second stream reads the tail, which leaves the reader's own position alone. The last
        // two bytes are low byte first: 5 then 1 make 261. A file under two bytes leaves 0.
        std::ifstream f(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = f.tellg();
        unsigned char b[2] = {0, 0};
        if (size >= 2) {
            f.seekg(size - 2);
            f.read(reinterpret_cast<char*>(b), 2);
        }
        wheels = uint16_t(b[0] | (b[1] << 8));
    }
    visitor.Scrutinize(name, file, wheels);
}

}  // namespace

std::string MissingFileReason()
{
    return "FILE NON TROVATO";
}

std::string EmptyFileReason()
{
    return "FILE VUOTO";
}

std::string OtherGameFileReason()
{
    return "FILE DI UN ALTRO GIOCO";
}

std::string UnreadableSystemReason()
{
    return "SISTEMA ILLEGGIBILE";
}

std::string ReadErrorReason()
{
    return "ERRORE LEGGENDO LE COLONNE";
}

// Two answers come back. readable false means the contest could not be read at all; readable true
// with a false result means it was read but is not the current one. The caller reports the first
// case and passes over the second in silence.
bool SystemFileOfContest(TGame game, const std::string& path, bool& readable)
{
    readable = false;
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f)
        return false;
    const int64_t size = int64_t(f.tellg());
    // The week's record is found from the end of the file, just before the expansion data. In a
    // file of 1000 bytes with a record of 200 and expansion data of 100 it would start at 700. A
    // negative result means the file is too short to hold both.
    const int64_t at = size - int64_t(WeeklyDataRecordSize(game)) - int64_t(ExpansionDataBytesOf(game));
    const TContestFields fields = FieldsOf(game);
    // The date takes 11 bytes, a length byte and 10 characters, so only the head of the record is
    // read.
    const size_t bytes = fields.ContestBytes + 11;
    if (at < 0 || size < at + int64_t(bytes))
        return false;
    std::vector<uint8_t> head(bytes);
    f.seekg(at);
    if (!f.read(reinterpret_cast<char*>(head.data()), std::streamsize(bytes)))
        return false;
    readable = true;
    const TWeeklyData& week = WeeklyData();
    std::string contest, date;
    switch (game) {
    case TGame::Totocalcio:
        contest = week.Totocalcio.ContestNumber.Text();
        date = week.Totocalcio.ContestDate.Text();
        break;
    case TGame::Totip:
        contest = week.Totip.ContestNumber.Text();
        date = week.Totip.ContestDate.Text();
        break;
    case TGame::Totogol:
        contest = week.Totogol.ContestNumber.Text();
        date = week.Totogol.ContestDate.Text();
        break;
    case TGame::Tris:
        contest = week.Tris.ContestNumber.Text();
        date = week.Tris.ContestDate.Text();
        break;
    case TGame::Lotto: date = week.Lotto.DrawDate.Text(); break;
    case TGame::Enalotto: date = week.Enalotto.DrawDate.Text(); break;
    default: return false;
    }
    // Games without a contest number skip this test and are matched by date alone.
    if (fields.ContestBytes && ReadText(head.data(), fields.ContestBytes - 1) != contest)
        return false;
    return ReadText(head.data() + fields.DateOffset, 10) == date;
}

// System files come first, each leading to the column file of the same name, then the ready column
// files. Only the first group is matched against the current contest; every .SCH file in the ready
// directory is scrutinized.
void ForEachContestColumnFile(TGame game, const TContestFileVisitor& visitor)
{
    const std::string systems = GameSystemsDir(game);
    const std::string columns = GameColumnsDir(game);
    for (const std::string& name : NamesMatching(systems, "*" + std::string(GameFacts(game).Extension))) {
        bool readable = false;
        const bool ours = SystemFileOfContest(game, systems + name, readable);
        if (!readable) {
            visitor.Skipped(name, UnreadableSystemReason());
            continue;
        }
        if (!ours)
            continue;
        // The name is cut at its first dot, so alfa.xyz becomes ALFA.SCH, and the visitor sees
        // this upper-case form whatever the case on disk.
        const std::string columnName = UpperCaseName(name.substr(0, name.find('.'))) + ".SCH";
        Scrutinize(game, columnName, FindCaseInsensitive(columns + columnName), visitor);
    }
    const std::string ready = GameReadySystemsDir(game);
    for (const std::string& name : NamesMatching(ready, "*.SCH"))
        Scrutinize(game, name, ready + name, visitor);
}
