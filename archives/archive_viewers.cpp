// The archive viewers.
#include "archives/archive_viewers.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "archives/archive_file.h"
#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "archives/draw_archive.h"
#include "core/weekly_data_records.h"
#include "archives/season_results.h"
#include "core/formatting.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// The archive for reading; false after telling why not. A torn last record is left out.
bool OpenArchiveForReading(TGame game, TArchive& archive)
{
    // Unlike OpenArchiveForChange, reading makes no offer to create a missing archive: missing and
    // unreadable files get the same message.
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return false;
    }
    return true;
}

// Rectangles in the coordinates of the dialog loaded by key; right and bottom edges are exclusive.
// The callers put the bar in the column just right of the list and the heading in the row above.
// The list must be wide enough for its lines: the Totogol list from 6 to 45 holds exactly the 39
// characters SeasonViewLine pads to.
struct TListPlaces {
    TRect Bar, List, Label;
    uint16_t HelpCtx;
};

// Runs the dialog of key with the list of lines, its scroll bar and its heading inserted.
void ShowList(const char* key, const std::vector<std::string>& lines, const TListPlaces& at, const std::string& heading)
{
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog(key);
    if (!dialog) return;
    // Unsorted, so the rows keep the order the viewer gave them: by contest for a season, newest
    // first for Tris and Enalotto.
    auto list = std::make_unique<TUnsortedStringCollection>(std::max<int>(10, int(lines.size())), 10);
    for (const std::string& line : lines)
        if (!list->InsertStr(line)) break;
    // The scroll bar is made first because the list box takes a pointer to it. Once inserted, both
    // belong to the dialog, which deletes them.
    auto* bar = new TScrollBar(at.Bar);
    dialog->Insert(bar);
    auto* box = new TListBox(at.List, 1, bar);
    box->HelpCtx = at.HelpCtx;
    box->NewList(list.get());
    dialog->Insert(box);
    dialog->Insert(new TLabel(at.Label, heading, box));
    // Gives the list the focus, so the arrow keys scroll it as soon as the dialog opens.
    box->Select();
    // the list box never owns the list it shows: the list goes after the dialog
    TProgram::Desktop->ExecView(dialog.get());
}

}  // namespace

std::string SeasonViewLine(TGame game, const TSeasonArchiveRecord& r)
{
    // the season as its two digits, "00" and "05" too
    const std::string season = r.Season < 10 ? "0" + std::to_string(r.Season) : std::to_string(r.Season);
    // Contest, dash, season and separator take 2 + 1 + 2 + 3 = 8 characters, as in " 7-05 : " for
    // contest 7 of season 5.
    std::string line = RightAligned(r.Contest, 2) + "-" + season + " : ";
    if (game == TGame::Totogol) {
        // A one-character text gets a leading blank, so each box takes three columns and the rows
        // line up.
        for (const std::string& t : FormatResultTotogol(r.Words, {"--", "--", "--", "--", "--", "--", "--", "--"}))
            line += (t.size() == 1 ? " " + t : t) + " ";
        return PadRight(line, 39);
    }
    // A Totocalcio result such as 1X2.X21.111.2X-1 has 16 characters; with the 8 before it the
    // line reaches 24 and is padded by one.
    return PadRight(line + FormatResult1X2(game, r.Words), 25);
}

std::string TrisViewLine(const TTrisArchiveRecord& r)
{
    std::string line = RightAligned(r.Contest, 4) + " :   ";
    for (uint8_t h : r.Horses) line += RightAligned(h, 2) + " ";
    if (r.RaceType <= 2) line += " " + PadRight(RaceTypeName(r.RaceType), 10);
    // The record keeps the payout in thousands: 1234 is shown as 1234000 lire with its separators.
    return line + FormatThousands(int64_t(r.PayoutThousands) * 1000);
}

std::string EnalottoViewLine(const TDrawArchiveRecord& r)
{
    std::string line = ListDateText(DateOfDraw(r)) + " :   ";
    // The first six numbers, at 0 to 5, stand in the order entered; the jolly at index 6 goes in
    // the brackets.
    for (size_t i = 0; i < EnalottoJollyIndex; ++i) line += RightAligned(r.Numbers[i], 2) + " ";
    return line + "  ( " + RightAligned(r.Numbers[EnalottoJollyIndex], 2) + " )";
}

std::string LottoWheelLine(const TDrawArchiveRecord& r, int wheel)
{
    std::string line = WheelLabel(wheel);
    // Wheels count from 1 but the numbers from 0: wheel 3 reads indexes 10 to 14, wheel 10 ends at
    // 49, the last of the array. A wheel outside 1 to 10 would read outside its draw.
    for (int i = 0; i < 5; ++i) line += RightAligned(r.Numbers[size_t((wheel - 1) * 5 + i)], 2) + " ";
    return line;
}

void ViewSeasonArchive()
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip && game != TGame::Totogol) return;
    TArchive archive;
    if (!OpenArchiveForReading(game, archive)) return;
    std::unique_ptr<TDialog> ask = LoadArchiveDialog("DgVedi1");
    if (!ask) return;
    std::array<uint8_t, SeasonViewRecordSize> record{};
    // Proposes the season of the last record, which is the latest one. With an empty archive the
    // field stays blank.
    if (!archive.Empty()) SetRecordText(record, 0, 4, std::to_string(SeasonYear(archive.Season(archive.Count() - 1))));
    if (!RunArchiveDialog(*ask, record)) return;
    const std::optional<int> year = SeasonYearOfText(RecordText(record, 0, 4));
    if (!year) {
        ArchiveMessages().Error("Numero di stagione non valido.");
        return;
    }
    // the season's contests in contest order; a line already there is not shown twice
    std::vector<TSeasonArchiveRecord> contests;
    // Compares four-digit years, since the typed text gives a full year while the record holds two
    // digits.
    for (size_t i = 0; i < archive.Count(); ++i)
        if (SeasonYear(archive.Season(i)) == *year) contests.push_back(archive.Season(i));
    if (contests.empty()) {
        ArchiveMessages().Error("La Stagione indicata non esiste.");
        return;
    }
    // Upkeep may leave contests out of number order in the file. The stable sort keeps records
    // with the same contest number in their archive order.
    std::stable_sort(contests.begin(), contests.end(),
                     [](const TSeasonArchiveRecord& a, const TSeasonArchiveRecord& b) { return a.Contest < b.Contest; });
    std::vector<std::string> lines;
    for (const TSeasonArchiveRecord& r : contests) {
        std::string line = SeasonViewLine(game, r);
        // Duplicates are judged by the finished text, so two records of one contest with different
        // results both stay in the list.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    }
    if (game == TGame::Totogol)
        ShowList("DgVedi2TTG", lines, {TRect(45, 3, 46, 15), TRect(6, 3, 45, 15), TRect(4, 2, 47, 3), 3006},
                 "  CN-ST : Colonna Vincente");
    else
        ShowList("DgVedi2", lines, {TRect(32, 3, 33, 15), TRect(5, 3, 32, 15), TRect(3, 2, 33, 3), 3006},
                 "  CN-ST : Colonna Vinc.");
}

void ViewTrisArchive()
{
    if (Shell().CurrentGame != TGame::Tris) return;
    TArchive archive;
    if (!OpenArchiveForReading(TGame::Tris, archive)) return;
    std::vector<std::string> lines;
    // Counts down for newest first. The test comes before the decrement, so three records give 2,
    // 1, 0 and an empty archive gives no pass, without the unsigned index wrapping into the body.
    for (size_t i = archive.Count(); i-- > 0;) lines.push_back(TrisViewLine(archive.Tris(i)));
    ShowList("DgVedi2Tris", lines, {TRect(47, 3, 48, 15), TRect(4, 3, 47, 15), TRect(2, 2, 45, 3), 662},
             "  Nº   :  Tris Vinc. Tipo      Quota L."_cp);
}

void ViewEnalottoDraws()
{
    if (Shell().CurrentGame != TGame::Enalotto) return;
    TArchive archive;
    if (!OpenArchiveForReading(TGame::Enalotto, archive)) return;
    std::vector<std::string> lines;
    for (size_t i = archive.Count(); i-- > 0;) lines.push_back(EnalottoViewLine(archive.Draw(i)));
    // Borrows the Tris list dialog; just the heading and its width differ from ViewTrisArchive.
    ShowList("DgVedi2Tris", lines, {TRect(47, 3, 48, 15), TRect(4, 3, 47, 15), TRect(2, 2, 48, 3), 662},
             "  ESTRAZIONE     Colonna Vincente   (VENEZIA)");
}

void ViewLottoDraw()
{
    if (Shell().CurrentGame != TGame::Lotto) return;
    TArchive archive;
    if (!OpenArchiveForReading(TGame::Lotto, archive)) return;
    std::unique_ptr<TDialog> ask = LoadArchiveDialog("DgVedi1Lotto");
    if (!ask) return;
    std::array<uint8_t, LottoViewRecordSize> record{};
    if (const std::optional<TDrawDate> last = LastDrawDate(archive))
        SetRecordText(record, 0, 10, DialogDateText(*last));
    else
        ArchiveMessages().Error(ArchiveReadMessage);
    if (!RunArchiveDialog(*ask, record)) return;
    const std::optional<TDrawDate> date = DrawDateOfText(RecordText(record, 0, 10));
    if (!date) {
        ArchiveMessages().Error("Data non valida.");
        return;
    }
    // The date need not be that of a draw: the first draw on or after it is shown. Count() means
    // that nothing is dated that late, and is also the answer for an empty archive, so Draw is not
    // reached with a bad index.
    const size_t index = SeekArchiveToDate(archive, *date);
    if (index == archive.Count()) {
        ArchiveMessages().Error("Nessuna estrazione in archivio dal " + DialogDateText(*date) + " in poi.");
        return;
    }
    const TDrawArchiveRecord draw = archive.Draw(index);
    std::unique_ptr<TDialog> shown = LoadArchiveDialog("DgVedi2Lotto");
    if (!shown) return;
    // Shows the date of the draw found, which may be later than the date typed.
    shown->Insert(new TStaticText(TRect(13, 1, 47, 2), "ESTRAZIONE DEL " + ListDateText(DateOfDraw(draw))));
    // Underlines the heading: 15 characters of text and 10 of date make 25.
    shown->Insert(new TStaticText(TRect(13, 2, 47, 3), std::string(25, '=')));
    // Wheel w goes on row w + 2, so the ten wheels fill rows 3 to 12 below the heading. Odd and
    // even wheels use different text views, to help the eye follow a row across.
    for (int w = 1; w <= LottoWheels; ++w) {
        const TRect at(6, w + 2, 47, w + 3);
        if (w % 2 == 1)
            shown->Insert(new TFrameColorText(at, LottoWheelLine(draw, w)));
        else
            shown->Insert(new TStaticText(at, LottoWheelLine(draw, w)));
    }
    TProgram::Desktop->ExecView(shown.get());
}
