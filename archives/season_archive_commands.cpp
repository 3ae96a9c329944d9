// The upkeep commands of the season archives and of the Tris archive.
#include "archives/season_archive_commands.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "archives/archive_messages.h"
#include "archives/archive_upkeep.h"
#include "archives/season_results.h"
#include "core/century_window.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

namespace {

// Runs the commands that enter, change or remove one contest's result in the archive of the
// current game. Each command opens the archive, asks for the contest, and has the place functions
// decide whether and where it lies. An update then edits a copy of the record in a result dialog
// before putting it back, while a removal drops it at once. Only then is the archive stored, so a
// cancel or a refusal returns before the archive in memory is changed. Dialog data travels in byte
// arrays whose offsets must match the record sizes declared in the header.
const char* const BadContest = "Numero di concorso non valido.";
const char* const BadSeason = "Numero di stagione non valido.";

bool IsSeasonArchiveGame(TGame game)
{
    return game == TGame::Totocalcio || game == TGame::Totip || game == TGame::Totogol;
}

std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Keeps the order of the messages: a refusal may carry two, the missing season first and then the
// missing contest.
void Tell(const std::vector<std::string>& messages)
{
    for (const std::string& m : messages) ArchiveMessages().Error(m);
}

// The contest and the season a command is about, as "DgAggiorna1" asks them: the proposal is the
// contest after the last one (for a removal the last one itself) and the last season; contest 1 and
// no season for an empty archive.
struct TSeasonContest {
    int Contest = 0;
    int Year = 0;
    std::string Text;  // "Concorso " + the contest and the season as typed
};

// Gives nothing for a cancelled dialog and for a wrong number alike. The wrong number has already
// been reported here, so the callers just return.
std::optional<TSeasonContest> AskSeasonContest(const TArchive& archive, bool proposeLast)
{
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgAggiorna1");
    if (!dialog) return std::nullopt;
    // Zeroed, so a field not set below starts as an empty string: with an empty archive the user
    // has to type the season.
    std::array<uint8_t, ContestDialogRecordSize> record{};
    if (archive.Empty()) {
        SetRecordText(record, 0, 3, "1");
    } else {
        const TSeasonArchiveRecord last = archive.Season(archive.Count() - 1);
        // After a last contest 34 an update proposes 35 and a removal 34.
        SetRecordText(record, 0, 3, std::to_string(last.Contest + (proposeLast ? 0 : 1)));
        // The season starts at byte 4, behind the contest's length byte and its three characters.
        SetRecordText(record, 4, 4, std::to_string(SeasonYear(last)));
    }
    if (!RunArchiveDialog(*dialog, record)) return std::nullopt;
    const std::string contestText = RecordText(record, 0, 3);
    const std::string seasonText = RecordText(record, 4, 4);
    const std::optional<int> contest = ContestOfText(contestText, HighestSeasonContest);
    if (!contest) {
        ArchiveMessages().Error(BadContest);
        return std::nullopt;
    }
    const std::optional<int> year = SeasonYearOfText(seasonText);
    if (!year) {
        ArchiveMessages().Error(BadSeason);
        return std::nullopt;
    }
    return TSeasonContest{*contest, *year, "Concorso " + contestText + "-" + seasonText};
}

// The result dialog of the game on the record r, the contest's text shown at its head; false when
// cancelled.
bool EditSeasonResult(TGame game, TSeasonArchiveRecord& r, const std::string& contestText)
{
    if (game == TGame::Totogol) {
        // Kept outside the loop, so after a refusal the next dialog shows what was typed and not
        // the stored result.
        TResultBoxTexts texts = FormatResultTotogol(r.Words, {});
        for (;;) {
            std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgAggiorna2TTG");
            if (!dialog) return false;
            dialog->Insert(new TStaticText(TRect(3, 1, 24, 2), contestText));
            std::array<uint8_t, TotogolResultRecordSize> record{};
            // the boxes as numbers to correct, without the blank that aligns them in the lists
            for (size_t i = 0; i < texts.size(); ++i) SetRecordText(record, 3 * i, 2, texts[i] == "--" ? "" : WithoutBlanks(texts[i]));
            if (!RunArchiveDialog(*dialog, record)) return false;
            for (size_t i = 0; i < texts.size(); ++i) texts[i] = RecordText(record, 3 * i, 2);
            // The check must come before the parsing, because ParseResultTotogol drops what it
            // cannot use: a box typed as 40 would vanish from the result without a word.
            if (CheckResultTotogol(texts)) break;
            ArchiveMessages().Error(TotogolResultMessage());
        }
        r.Words = ParseResultTotogol(texts);
        return true;
    }
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog(game == TGame::Totip ? "DgAggiorna2_12" : "DgAggiorna2");
    if (!dialog) return false;
    dialog->Insert(new TStaticText(TRect(3, 2, 24, 3), contestText));
    std::array<uint8_t, SignResultRecordSize> record{};
    // The field's 17 characters are the length of Totip's text, 12 signs and 5 dots; Totocalcio's
    // 13 signs and 3 dots take 16.
    SetRecordText(record, 0, 17, FormatResult1X2(game, r.Words));
    if (!RunArchiveDialog(*dialog, record)) return false;
    // No retry is needed here, since any text gives masks: a position without 1, X or 2 stays
    // without sign, so a partly known result can be stored.
    r.Words = ParseResult1X2(game, RecordText(record, 0, 17));
    return true;
}

// The contest as typed goes out through text for the heading of the result dialog. Nothing is
// returned for a cancel or for a number outside 1..HighestTrisContest, and only the latter is
// reported.
std::optional<int> AskTrisContest(const TArchive& archive, bool proposeLast, std::string& text)
{
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgAggiorna1Tris");
    if (!dialog) return std::nullopt;
    std::array<uint8_t, TrisContestRecordSize> record{};
    const int last = archive.Empty() ? 0 : archive.Tris(archive.Count() - 1).Contest;
    SetRecordText(record, 0, 4, std::to_string(archive.Empty() ? 1 : last + (proposeLast ? 0 : 1)));
    if (!RunArchiveDialog(*dialog, record)) return std::nullopt;
    text = RecordText(record, 0, 4);
    const std::optional<int> contest = ContestOfText(text, HighestTrisContest);
    if (!contest) ArchiveMessages().Error(BadContest);
    return contest;
}

// r serves as the former record on every pass and is replaced only when all the texts are
// accepted. A refused pass therefore leaves no half-changed values in it, while the typed texts
// stay for the next dialog.
bool EditTrisResult(TTrisArchiveRecord& r, const std::string& contestText)
{
    TTrisResultTexts texts = FormatResultTris(r);
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadArchiveDialog("DgAggiorna2Tris");
        if (!dialog) return false;
        dialog->Insert(new TStaticText(TRect(3, 1, 24, 2), "Concorso " + contestText));
        std::array<uint8_t, TrisResultRecordSize> record{};
        // A horse 0 stands in a record without a result and is shown as an empty field, which
        // ParseResultTris refuses until it is filled.
        for (size_t i = 0; i < 3; ++i) SetRecordText(record, 3 * i, 2, texts.Horses[i] == "0" ? "" : texts.Horses[i]);
        // Three string[2] fields of 3 bytes each put the race type at byte 9; its 11 bytes put the
        // payout at byte 20.
        SetRecordText(record, 9, 10, texts.RaceType);
        SetRecordText(record, 20, 8, texts.Payout);
        if (!RunArchiveDialog(*dialog, record)) return false;
        for (size_t i = 0; i < 3; ++i) texts.Horses[i] = RecordText(record, 3 * i, 2);
        texts.RaceType = RecordText(record, 9, 10);
        texts.Payout = RecordText(record, 20, 8);
        const TTrisResultCheck check = ParseResultTris(texts, r);
        if (check.Record) {
            r = *check.Record;
            return true;
        }
        ArchiveMessages().Error(check.Message);
    }
}

}  // namespace

void UpdateSeasonArchive()
{
    const TGame game = Shell().CurrentGame;
    if (!IsSeasonArchiveGame(game)) return;
    TArchive archive;
    std::string path;
    if (!OpenArchiveForChange(game, TArchiveOpening::Create, archive, path)) return;
    const std::optional<TSeasonContest> asked = AskSeasonContest(archive, false);
    if (!asked) return;
    const TPlace place = PlaceForUpdate(archive, asked->Contest, asked->Year);
    if (place.Kind == TPlaceKind::Refused) {
        Tell(place.Messages);
        return;
    }
    // Stays as constructed for the first record of an empty archive and for contest 1 of a new
    // season.
    TSeasonArchiveRecord r;
    if (place.Kind == TPlaceKind::Rewrite) {
        r = archive.Season(place.Index);
    } else if (!archive.Empty() && SeasonYear(archive.Season(archive.Count() - 1)) == asked->Year) {
        // the next contest of the season starts from the result of the last one
        r = archive.Season(archive.Count() - 1);
    }
    // Set after the copy, because a record taken from the last contest still carries that
    // contest's number.
    r.Season = TwoDigitsOfYear(asked->Year);
    // The narrowing loses nothing: AskSeasonContest lets no contest above 110 through.
    r.Contest = uint8_t(asked->Contest);
    if (!EditSeasonResult(game, r, asked->Text)) return;
    // For an append the index is Count(), one past the last record.
    archive.PutSeason(place.Index, r);
    StoreChangedArchive(path, archive);
}

void DeleteSeasonArchiveContest()
{
    const TGame game = Shell().CurrentGame;
    if (!IsSeasonArchiveGame(game)) return;
    TArchive archive;
    std::string path;
    if (!OpenArchiveForChange(game, TArchiveOpening::Change, archive, path)) return;
    const std::optional<TSeasonContest> asked = AskSeasonContest(archive, true);
    if (!asked) return;
    // A contest that is found comes back as Rewrite, so Refused is the only kind to test before
    // using the index.
    const TPlace place = PlaceForRemoval(archive, asked->Contest, asked->Year);
    if (place.Kind == TPlaceKind::Refused) {
        Tell(place.Messages);
        return;
    }
    archive.Remove(place.Index);
    StoreChangedArchive(path, archive);
}

void UpdateTrisArchive()
{
    if (Shell().CurrentGame != TGame::Tris) return;
    TArchive archive;
    std::string path;
    if (!OpenArchiveForChange(TGame::Tris, TArchiveOpening::Create, archive, path)) return;
    std::string text;
    const std::optional<int> contest = AskTrisContest(archive, false, text);
    if (!contest) return;
    const TPlace place = TrisPlaceForUpdate(archive, *contest);
    if (place.Kind == TPlaceKind::Refused) {
        Tell(place.Messages);
        return;
    }
    TTrisArchiveRecord r;
    if (place.Kind == TPlaceKind::Rewrite)
        r = archive.Tris(place.Index);
    else if (!archive.Empty())
        r = archive.Tris(archive.Count() - 1);  // the next contest starts from the last one's values
    // Replaces the number copied from the last contest. EditTrisResult does not ask for it again:
    // ParseResultTris carries it over from r.
    r.Contest = uint16_t(*contest);
    if (!EditTrisResult(r, text)) return;
    archive.PutTris(place.Index, r);
    StoreChangedArchive(path, archive);
}

void DeleteTrisArchiveContest()
{
    if (Shell().CurrentGame != TGame::Tris) return;
    TArchive archive;
    std::string path;
    if (!OpenArchiveForChange(TGame::Tris, TArchiveOpening::Change, archive, path)) return;
    std::string text;
    const std::optional<int> contest = AskTrisContest(archive, true, text);
    if (!contest) return;
    // Any stored contest may be named here, not just the proposed last one.
    const TPlace place = TrisPlaceForRemoval(archive, *contest);
    if (place.Kind == TPlaceKind::Refused) {
        Tell(place.Messages);
        return;
    }
    archive.Remove(place.Index);
    StoreChangedArchive(path, archive);
}
