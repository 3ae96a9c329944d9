// The file dialog's information lines.
#include "systems/column_file_info_pane.h"

#include <array>

#include "systems/column_file_dialog.h"
#include "tv/drawbuffer.h"
#include "tv/format_str.h"

namespace {

// Turns the focused entry and the path of the list into lines of text. HandleEvent copies the
// entry from a cmFileFocused broadcast and redraws; Draw takes the path from the owning dialog and
// gives both to FileInfoLine, which gets a file's count from ShownFileCount. That count is worked
// out from the size, the extension and words in the path, without opening the file.
const std::array<const char*, 12> MonthShortNames = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                                     "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

}  // namespace

int64_t ShownFileCount(const std::string& path, const std::string& name, uint32_t size)
{
    std::string ext = UpperCaseName(name.size() >= 3 ? name.substr(name.size() - 3) : name);
    std::string where = UpperCaseName(path);
    // Signed, because the subtractions below go under zero for very small files.
    int64_t s = size, count = s;
    bool sch = ext == "SCH";
    // The path decides first, since one size can fit several records: 54 bytes are 3 columns under
    // "TRIS", 4 under "LOTTO" and 8 otherwise.
    if (sch && where.find("TRIS") != std::string::npos && (s - 6) % 16 == 0) {
        count = (s - 6) / 16;
    } else if (sch && where.find("LOTTO") != std::string::npos && (s - 6) % 12 == 0) {
        count = (s - 6) / 12;
    } else if (sch && s % 6 == 0) {
        count = s / 6 - 1;
    } else if (sch && (s - 6) % 12 == 0) {
        count = (s - 6) / 12;
    } else if (sch && (s - 6) % 16 == 0) {
        // Reached by sizes that 6 does not divide: 22 bytes give 1.
        count = (s - 6) / 16;
    } else if (ext == "COL") {
        // The last two 14-byte records are not columns: 1428 bytes give 102 - 2 = 100.
        count = s / 14 - 2;
    } else if (ext == "C12") {
        count = s / 13 - 2;
    }
    // An empty .SCH file comes to -1 and is shown as 0.
    return count < 0 ? 0 : count;
}

std::string FileInfoLine(const TDosDirEntry& entry, const std::string& path)
{
    TDosDateTime t = UnpackDosDateTime(entry.Time);
    // Hours 0 and 12 both show as 12, told apart by the letter; 13 becomes 1 with "p".
    int hour = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
    char half = t.Hour >= 12 ? 'p' : 'a';
    // A month outside 1 to 12 gives a blank instead of an index outside the table.
    std::string month = t.Month >= 1 && t.Month <= 12 ? MonthShortNames[size_t(t.Month - 1)] : "";
    if (entry.IsDirectory())
        return FormatStr(" %-12s %-9s %2d/%3s/%4d   %2d:%02d%cm",
                         {entry.Name, "Directory", t.Day, month, t.Year, hour, t.Minute, half});
    return FormatStr("%-12s %-9dun. %2d/%3s/%4d %2d:%02d%cm",
                     {entry.Name, ShownFileCount(path, entry.Name, entry.Size), t.Day, month, t.Year, hour, t.Minute,
                      half});
}

TColumnFileInfoPane::TColumnFileInfoPane(const TRect& bounds) : TView(bounds)
{
    // Without this bit the view would not receive the cmFileFocused broadcasts.
    EventMask |= evBroadcast;
}

const TPalette& TColumnFileInfoPane::GetPalette() const
{
    static const TPalette p = MakePalette({30});
    return p;
}

void TColumnFileInfoPane::Draw()
{
    std::string path;
    // Under another kind of owner the path stays empty.
    if (auto* dialog = dynamic_cast<TColumnFileDialog*>(Owner)) path = ExpandPath(dialog->WildCard, dialog->Directory);
    uint8_t color = uint8_t(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    // a path too long for the line shows its end, where the directory's own name stands
    std::string shown = int(path.size()) > Size.x - 1 ? "..." + path.substr(path.size() - size_t(Size.x - 4)) : path;
    // In the dialog's 50 columns, a path over 49 characters becomes "..." and its last 46.
    b.MoveStr(1, shown, color);
    WriteLine(0, 0, Size.x, 1, b);
    b.MoveChar(0, ' ', color, Size.x);
    if (HasEntry) b.MoveStr(1, FileInfoLine(Entry, path), color);
    WriteLine(0, 1, Size.x, 1, b);
    b.MoveChar(0, ' ', color, Size.x);
    for (int y = 2; y < Size.y; ++y) WriteLine(0, y, Size.x, 1, b);
}

void TColumnFileInfoPane::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Command == cmFileFocused) {
        HasEntry = event.InfoPtr != nullptr;
        if (HasEntry) Entry = *static_cast<const TDosDirEntry*>(event.InfoPtr);
        DrawView();
    }
}
