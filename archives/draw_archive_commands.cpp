// The draw archive upkeep commands.
#include "archives/draw_archive_commands.h"

#include <memory>

#include "archives/archive_file.h"
#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "archives/draw_archive.h"
#include "core/number_text.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

namespace {

// Enters or changes one draw, or removes the last one. An update runs in two dialogs: the date
// decides between a stored draw and a new one at the end, then the numbers are asked until
// CheckDrawNumbers accepts them. The archive is changed in memory and saved in a single step at
// the end, so leaving either dialog keeps the file as it was.
const char* const BadDrawDate = "Data della estrazione non valida.";

// The date of the draw to enter or change: the proposal of the next draw first; a text that is no
// date, or a date before the last draw that no stored draw has (it would break the date order), is
// refused and asked again. The index of the stored draw of that date, or Count() for a new one.
struct TDrawChoice {
    TDrawDate Date;
    // Below Count() the draw replaces the one stored there; equal to Count() it goes after the
    // last.
    size_t Index = 0;
};

std::optional<TDrawChoice> AskDrawDate(const TArchive& archive)
{
    // Lives outside the loop, so after a refusal the new dialog shows what the user typed rather
    // than the proposal.
    std::array<uint8_t, DrawDateRecordSize> record{};
    if (const std::optional<TProposedDraw> next = ProposeNextDraw(archive))
        SetRecordText(record, 0, 10, DialogDateText(next->Date));
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgAggiorna1EnaLotto");
        if (!dialog || !RunArchiveDialog(*dialog, record)) return std::nullopt;
        const std::optional<TDrawDate> date = DrawDateOfText(RecordText(record, 0, 10));
        if (date) {
            // Looked up before the comparison with the last date: the last draw's own date is not
            // after itself, and would otherwise be refused instead of opening that draw for
            // change.
            if (const std::optional<size_t> stored = FindDrawByDate(archive, *date)) return TDrawChoice{*date, *stored};
            const std::optional<TDrawDate> last = LastDrawDate(archive);
            // An empty archive accepts any valid date as its first draw.
            if (!last || DateBefore(*last, *date)) return TDrawChoice{*date, archive.Count()};
        }
        ArchiveMessages().Error(BadDrawDate);
    }
}

void UpdateDrawArchive(TGame game)
{
    if (Shell().CurrentGame != game) return;
    TArchive archive;
    std::string path;
    if (!OpenArchiveForChange(game, TArchiveOpening::Create, archive, path)) return;
    const std::optional<TDrawChoice> choice = AskDrawDate(archive);
    if (!choice) return;

    const bool lotto = game == TGame::Lotto;
    const size_t count = lotto ? 50 : 7;
    TDrawArchiveRecord draw;
    // A stored draw keeps its number and its number within the year; a new one is numbered from
    // the draws before it.
    if (choice->Index < archive.Count()) {
        draw = archive.Draw(choice->Index);
    } else {
        const TProposedDraw numbering = NumberingOfNewDraw(archive, choice->Date);
        draw.DrawNumber = numbering.DrawNumber;
        draw.DrawOfYear = numbering.DrawOfYear;
    }
    draw.Day = choice->Date.Day;
    draw.Month = choice->Date.Month;
    draw.Year = choice->Date.Year;

    // Each string[2] takes three bytes, a length and two characters: 50 fields make 150 bytes, 7
    // make 21. Number i therefore starts at 3 * i, both here and when the texts are read back.
    std::vector<uint8_t> record(lotto ? LottoNumbersRecordSize : EnalottoNumbersRecordSize);
    if (choice->Index < archive.Count())
        for (size_t i = 0; i < count; ++i) SetRecordText(record, 3 * i, 2, std::to_string(draw.Numbers[i]));
    // The dialog is loaded afresh each time round, while the record outside the loop keeps the
    // typed numbers for correction.
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadArchiveDialog(lotto ? "DgAggiorna2Lotto" : "DgAggiorna2Enalotto");
        if (!dialog) return;
        const std::string date = DialogDateText(choice->Date);
        const std::string numbering = DrawNumberingText(draw.DrawNumber, draw.DrawOfYear, draw.Year);
        dialog->Insert(new TStaticText(lotto ? TRect(17, 1, 27, 2) : TRect(21, 1, 31, 2), date));
        dialog->Insert(new TStaticText(lotto ? TRect(28, 1, 53, 2) : TRect(7, 2, 35, 3), numbering));
        if (!RunArchiveDialog(*dialog, record)) return;
        std::vector<std::string> texts;
        for (size_t i = 0; i < count; ++i) texts.push_back(RecordText(record, 3 * i, 2));
        const TDrawNumbersCheck check = CheckDrawNumbers(game, texts);
        if (check.Valid()) {
            // Copied only after the check passed, because a failed check returns with its array
            // partly filled.
            draw.Numbers = check.Numbers;
            break;
        }
        ArchiveMessages().Error(check.Message);
    }
    archive.PutDraw(choice->Index, draw);
    StoreChangedArchive(path, archive);
}

}  // namespace

// Takes the texts group by group, a wheel of five for Lotto or all seven for Enalotto, and returns
// at the first fault. Valid() rests on the message alone, so each refusal must set one.
TDrawNumbersCheck CheckDrawNumbers(TGame game, const std::vector<std::string>& texts)
{
    TDrawNumbersCheck check;
    const bool lotto = game == TGame::Lotto;
    const size_t group = lotto ? 5 : 7;
    for (size_t first = 0; first + group <= texts.size() && first < check.Numbers.size(); first += group) {
        bool allEmpty = true;
        // A field of blanks counts as empty, so a wheel filled with spaces is taken as one without
        // a draw.
        for (size_t i = first; i < first + group; ++i)
            if (texts[i].find_first_not_of(' ') != std::string::npos) allEmpty = false;
        // a wheel that had no draw keeps five zeros
        if (lotto && allEmpty) continue;
        for (size_t i = first; i < first + group; ++i) {
            const std::optional<int32_t> v = NumberTextValue(texts[i]);
            // Once one field of a wheel is filled the other four must be too: an empty one is
            // refused here.
            if (!v || *v < 1 || *v > 90) {
                check.Message = lotto ? "I numeri estratti vanno da 1 a 90: una ruota senza estrazione resta tutta vuota."
                                      : "I sette numeri estratti, il jolly compreso, vanno da 1 a 90.";
                return check;
            }
            check.Numbers[i] = uint8_t(*v);
            // Compares within the group only: 45 may come up on two Lotto wheels, but not twice on
            // one, and the Enalotto jolly may not repeat any of the six numbers.
            for (size_t j = first; j < i; ++j)
                if (check.Numbers[j] == check.Numbers[i]) {
                    check.Message = "Errore di numeri ripetuti nella estrazione.";
                    return check;
                }
        }
    }
    return check;
}

std::string DrawNumberingText(uint16_t drawNumber, uint16_t drawOfYear, uint16_t year)
{
    return "( " + std::to_string(drawNumber) + "a - " + std::to_string(drawOfYear) + "a del " + std::to_string(year) +
           " )";
}

void UpdateEnalottoArchive()
{
    UpdateDrawArchive(TGame::Enalotto);
}

void UpdateLottoArchive()
{
    UpdateDrawArchive(TGame::Lotto);
}

void DeleteLastDraw()
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Lotto && game != TGame::Enalotto) return;
    TArchive archive;
    std::string path;
    if (!OpenArchiveForChange(game, TArchiveOpening::Change, archive, path)) return;
    TArchiveMessages& messages = ArchiveMessages();
    const std::optional<TDrawDate> last = LastDrawDate(archive);
    // An archive can load correctly and still hold no draws; without this test the index Count() -
    // 1 would wrap round.
    if (!last) {
        messages.Error("L'archivio non contiene estrazioni.");
        return;
    }
    if (!messages.Ask("Vuoi eliminare l'ultima estrazione, del " + DialogDateText(*last) + " ?")) return;
    // Taking just the last record leaves the date order and the numbering of the others intact.
    archive.Remove(archive.Count() - 1);
    // Only success is reported here; StoreChangedArchive has already told of a failed save.
    if (StoreChangedArchive(path, archive)) messages.Inform("Ultima estrazione eliminata.");
}
