// The previous contest's winning column, kept for the whole run.
#include "archives/previous_contest.h"

#include <string>

#include "archives/archive_file.h"
#include "archives/archive_messages.h"
#include "core/century_window.h"
#include "core/number_text.h"
#include "core/weekly_data_records.h"

// Works out the winning column that the sign games compare against and keeps it in one
// function-local static, so callers share the same masks and can overwrite them through the
// returned reference. A load reads the game's archive, takes the week's contest from the weekly
// data and looks for the contest before it. Until a load has filled them the masks are zero, which
// the known check answers with false for any positive number of positions.
SignMasks& PreviousWinningColumn()
{
    static SignMasks column{};
    return column;
}

bool PreviousWinningColumnKnown(int positions)
{
    const SignMasks& c = PreviousWinningColumn();
    // For 13 positions this is 0x1FFF, so bits past the game's matches are ignored.
    const unsigned matches = (1u << positions) - 1u;
    const unsigned one = c[SignOne] & matches, x = c[SignX] & matches, two = c[SignTwo] & matches;
    // The union shows that no match lacks a sign, the three pairwise tests that none has two.
    return (one | x | two) == matches && (one & x) == 0 && (one & two) == 0 && (x & two) == 0;
}

std::optional<TWeekContest> WeekContestOfWeeklyData(TGame game)
{
    const TWeeklyData& data = WeeklyData();
    std::string contest, season;
    switch (game) {
    case TGame::Totocalcio:
        contest = data.Totocalcio.ContestNumber.Text();
        season = data.Totocalcio.Season.Text().substr(0, 2);
        break;
    case TGame::Totogol:
        contest = data.Totogol.ContestNumber.Text();
        season = data.Totogol.Season.Text().substr(0, 2);
        break;
    case TGame::Totip:
        contest = data.Totip.ContestNumber.Text();
        season = data.Totip.Year.Text();
        break;
    default: return std::nullopt;
    }
    const std::optional<int32_t> c = NumberTextValue(contest);
    const std::optional<int> year = YearOfText(season);
    if (!c || !year) return std::nullopt;
    return TWeekContest{int(*c), *year};
}

SignMasks PreviousContestResult(const TArchive& archive, const std::optional<TWeekContest>& week)
{
    if (archive.Empty()) return {};
    if (!week) return archive.Season(archive.Count() - 1).Words;
    // For contest 1 no lower contest exists in its season, so the scan goes on to the last record
    // of an earlier one.
    for (size_t i = archive.Count(); i-- > 0;) {
        const TSeasonArchiveRecord r = archive.Season(i);
        const int year = SeasonYear(r);
        if ((year == week->SeasonYear && r.Contest < week->Contest) || year < week->SeasonYear) return r.Words;
    }
    return {};
}

void LoadPreviousContestResult(TGame game)
{
    if (game != TGame::Totocalcio && game != TGame::Totip && game != TGame::Totogol) return;
    TArchive archive;
    switch (LoadArchive(ArchivePath(game), game, archive)) {
    // An archive that loads but holds no earlier contest sets the column back to zero.
    case TArchiveLoad::Loaded: PreviousWinningColumn() = PreviousContestResult(archive, WeekContestOfWeeklyData(game)); return;
    case TArchiveLoad::Missing: return;
    case TArchiveLoad::Unreadable: ArchiveMessages().Error(CannotLoadArchiveMessage); return;
    }
}
