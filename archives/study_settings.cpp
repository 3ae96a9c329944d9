// The study interval and the study period: their stored records, checks and dialogs.
#include "archives/study_settings.h"

#include <algorithm>
#include <array>
#include <memory>

#include "archives/archive_messages.h"
#include "archives/archive_state.h"
#include "archives/archive_upkeep.h"
#include "archives/draw_archive.h"
#include "core/century_window.h"
#include "core/run_records.h"
#include "tv/dialog.h"
#include "ui/shell_state.h"

namespace {

// Keeps the study interval and study period of the games as byte records in RunRecords and turns
// them into checked bounds. A record of zeros means that nothing has been set, and the getters
// then work out a default from the archive without storing it. The dialogs edit a copy and write
// it back only once its check passes. ParseStudyInterval and CheckStudyPeriod copy the bounds of
// the shell's current game into the shared ArchiveState, so they have to run again after a change
// of game or record for that state to follow.
bool AllZero(std::span<const uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// The element of the period records: Enalotto 0, Lotto 1 (the configuration's order).
std::optional<size_t> PeriodSlot(TGame game)
{
    // These positions index the stored StudyPeriod records, so changing them would exchange the
    // two games' saved periods.
    if (game == TGame::Enalotto) return 0;
    if (game == TGame::Lotto) return 1;
    return std::nullopt;
}

std::string RangeText(TGame game, int value)
{
    if (game == TGame::Totocalcio || game == TGame::Totogol) return SeasonText(value);
    if (game == TGame::Tris) return std::to_string(value);
    const int d = TwoDigitsOfYear(value);
    // Both digits are written out, so a value of 5 gives "05" and not "5".
    return std::string{char('0' + d / 10), char('0' + d % 10)};
}

}  // namespace

TSeasonRangeRecord WholeArchiveRange(TGame game)
{
    const TRangeLimits limits = SeasonRangeLimits(game);
    int first = limits.Lowest, last = limits.Highest;
    TArchive archive;
    // Enalotto keeps its full limits, since its archive is read as draws, not as season records.
    // The limits also stand when the archive can't be loaded or is empty.
    if (game != TGame::Enalotto && LoadArchive(ArchivePath(game), game, archive) == TArchiveLoad::Loaded &&
        !archive.Empty()) {
        if (game == TGame::Tris) {
            first = archive.Tris(0).Contest;
            last = archive.Tris(archive.Count() - 1).Contest;
        } else {
            first = SeasonYear(archive.Season(0));
            last = SeasonYear(archive.Season(archive.Count() - 1));
        }
        // The start is clamped first because it then serves as the lower bound for the end, which
        // keeps the range from coming out reversed. Tris contests 40 to 3200 become 40 to 3000.
        first = std::clamp(first, limits.Lowest, limits.Highest);
        last = std::clamp(last, first, limits.Highest);
    }
    return {RangeText(game, first), RangeText(game, last)};
}

TDrawPeriodRecord WholeArchivePeriod(TGame game)
{
    // If the archive gives no draws, both dates stay empty while the weeks and flags are still
    // filled in.
    TDrawPeriodRecord p;
    TArchive archive;
    if (LoadArchive(ArchivePath(game), game, archive) == TArchiveLoad::Loaded && !archive.Empty()) {
        p.StartDate = DialogDateText(DateOfDraw(archive.Draw(0)));
        p.EndDate = DialogDateText(DateOfDraw(archive.Draw(archive.Count() - 1)));
    }
    p.StartWeekText = "1";
    // 999 is the largest number the three-character week text can hold.
    p.EndWeekText = "999";
    p.MonthFlags = 0x0FFF;
    // Ten set bits include all ten Lotto wheels; for Enalotto the flags start at 0, so the jolly
    // is left out.
    p.WheelFlags = game == TGame::Lotto ? 0x03FF : 0;
    return p;
}

namespace {

// The span refers to the stored bytes themselves, so writing through it changes the record. An
// empty span means a game without a period or records not yet built, and the callers test for
// that.
std::span<uint8_t> StoredPeriod(TGame game)
{
    const std::optional<size_t> slot = PeriodSlot(game);
    if (!slot || !RunRecordsBuilt()) return {};
    return RunRecords().StudyPeriod[*slot];
}

}  // namespace

TArchiveState& ArchiveState()
{
    static TArchiveState state;
    return state;
}

TSeasonRangeRecord StudyIntervalOf(TGame game)
{
    if (!IsGame(game) || !RunRecordsBuilt()) return {};
    const auto& bytes = RunRecords().StudyInterval[size_t(game)];
    // The default is worked out again on each call, so it follows the archive as it grows until an
    // interval is stored.
    return AllZero(bytes) ? WholeArchiveRange(game) : DecodeSeasonRange(bytes);
}

void SetStudyInterval(TGame game, const TSeasonRangeRecord& range)
{
    if (!IsGame(game) || !RunRecordsBuilt()) return;
    EncodeSeasonRange(range, RunRecords().StudyInterval[size_t(game)]);
}

// Only tests the interval; unlike ParseStudyInterval it leaves the bounds in ArchiveState
// untouched.
bool CheckStudyInterval()
{
    const TGame game = Shell().CurrentGame;
    return CheckSeasonRange(game, StudyIntervalOf(game)).has_value();
}

bool ParseStudyInterval()
{
    const TGame game = Shell().CurrentGame;
    const std::optional<TSeasonBounds> bounds = CheckSeasonRange(game, StudyIntervalOf(game));
    // On failure the bounds of an earlier call remain in ArchiveState, so the result must be
    // tested before they are used.
    if (!bounds) return false;
    ArchiveState().StudyFirstSeason = uint16_t(bounds->First);
    ArchiveState().StudyLastSeason = uint16_t(bounds->Last);
    return true;
}

void ReportInvalidInterval()
{
    ArchiveMessages().Error(InvalidIntervalMessage());
}

void ExecStudyIntervalDialog()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game) || game == TGame::Lotto || !RunRecordsBuilt()) return;
    const bool tris = game == TGame::Tris;
    if (tris) RunRecords().TrisStudyRaceTypes = 7;
    // The two extra bytes carry the race types, which only the Tris dialog exchanges; the other
    // games pass just the first 12 bytes.
    std::array<uint8_t, SeasonRangeRecordSize + 2> record{};
    EncodeSeasonRange(StudyIntervalOf(game), record);
    record[SeasonRangeRecordSize] = 7;
    // An invalid range reopens the dialog from the same record, so the texts just typed are there
    // to correct. The loop ends on a valid range, on Cancel or when the dialog can't be loaded.
    for (;;) {
        std::unique_ptr<TDialog> dialog = LoadArchiveDialog(tris ? "DgConfiguraStudiaTris" : "DgConfiguraStudia");
        if (!dialog) return;
        // Cancel leaves the stored interval as it was, valid or not: every study checks it again
        const size_t size = tris ? record.size() : SeasonRangeRecordSize;
        if (!RunArchiveDialog(*dialog, std::span<uint8_t>(record.data(), size))) return;
        const TSeasonRangeRecord range = DecodeSeasonRange(record);
        if (CheckSeasonRange(game, range)) {
            SetStudyInterval(game, range);
            if (tris) RunRecords().TrisStudyRaceTypes = uint8_t(record[SeasonRangeRecordSize] & 7);
            return;
        }
        ReportInvalidInterval();
    }
}

TDrawPeriodRecord StudyPeriodOf(TGame game)
{
    const std::span<uint8_t> bytes = StoredPeriod(game);
    if (bytes.empty()) return {};
    return AllZero(bytes) ? WholeArchivePeriod(game) : DecodeDrawPeriod(bytes);
}

void SetStudyPeriod(TGame game, const TDrawPeriodRecord& period)
{
    const std::span<uint8_t> bytes = StoredPeriod(game);
    if (!bytes.empty()) EncodeDrawPeriod(period, bytes);
}

bool CheckStudyPeriod()
{
    const TDrawPeriodCheck check = CheckDrawPeriod(StudyPeriodOf(Shell().CurrentGame));
    // The bounds are stored even when faults were found, so a caller must go by the returned value
    // before scanning with them.
    ArchiveState().ActiveDrawPeriod = check.Bounds;
    for (const std::string& fault : check.Faults) ArchiveMessages().Error(fault);
    return check.Valid();
}

void FollowStudyPeriodEnd(TGame game, const std::optional<TDrawDate>& lastBefore, const TArchive& archive)
{
    const std::optional<TDrawDate> last = LastDrawDate(archive);
    if (!last || StoredPeriod(game).empty()) return;
    TDrawPeriodRecord period = StudyPeriodOf(game);
    const std::optional<TDrawDate> end = DrawDateOfText(period.EndDate);
    // The end moves only if it can't be read or was the date of the former last draw. With
    // 3/1/1998 as both the former last draw and the stored end, a new draw of 10/1/1998 moves the
    // end there; an end set to 31/12/1997 stays.
    if (end && !(lastBefore && *end == *lastBefore)) return;
    period.EndDate = DialogDateText(*last);
    SetStudyPeriod(game, period);
}

void ExecStudyPeriodLottoEnalottoDialog()
{
    const TGame game = Shell().CurrentGame;
    if (!PeriodSlot(game) || !RunRecordsBuilt()) return;
    TDrawPeriodRecord period = StudyPeriodOf(game);
    // an end never set, or not a date, starts from the last draw
    TArchive archive;
    // StudyPeriodOf has already replaced a record of zeros, so this repairs only an end that is
    // still unreadable and leaves the start alone. If the archive gives no draw, an error is shown
    // and the dialog opens all the same.
    if (!DrawDateOfText(period.EndDate)) {
        if (LoadArchive(ArchivePath(game), game, archive) == TArchiveLoad::Loaded && !archive.Empty())
            period.EndDate = DialogDateText(*LastDrawDate(archive));
        else
            ArchiveMessages().Error(ArchiveReadMessage);
    }
    std::array<uint8_t, DrawPeriodRecordSize> record{};
    // Encoded once, before the loop, so that a rejected entry comes back as typed.
    EncodeDrawPeriod(period, record);
    for (;;) {
        std::unique_ptr<TDialog> dialog =
            LoadArchiveDialog(game == TGame::Lotto ? "DgConfiguraStudiaLotto" : "DgConfiguraStudiaEnalotto");
        if (!dialog || !RunArchiveDialog(*dialog, record)) return;
        const TDrawPeriodRecord edited = DecodeDrawPeriod(record);
        const TDrawPeriodCheck check = CheckDrawPeriod(edited);
        for (const std::string& fault : check.Faults) ArchiveMessages().Error(fault);
        if (check.Valid()) {
            // Only the stored record changes here; ActiveDrawPeriod takes the new bounds at the
            // next CheckStudyPeriod.
            SetStudyPeriod(game, edited);
            return;
        }
    }
}
