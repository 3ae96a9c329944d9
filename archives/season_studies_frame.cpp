// The frame of the season archives' studies.
#include "archives/season_studies_frame.h"

#include <algorithm>
#include <memory>

#include "archives/archive_messages.h"
#include "archives/archive_state.h"
#include "archives/archive_upkeep.h"
#include "archives/study_settings.h"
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

// Only First depends on the interval. End stays at the end of the archive, so callers must still
// ask Studied for each record to leave out the later seasons.
TStudyPass StudyPassOf(const TArchive& archive, const TSeasonBounds& interval)
{
    TStudyPass pass;
    pass.End = archive.Count();
    // With no records, End - 1 below would wrap round to a huge index.
    if (pass.End == 0) return pass;
    // Taken from the whole archive, so an interval that ends before this year leaves the season
    // counts at 0.
    pass.LastSeasonYear = SeasonYear(archive.Season(pass.End - 1));
    // the archive is in time order: the first record of the interval's first season, or of the
    // first later season it holds; the end of the archive when there is none
    while (pass.First < pass.End && SeasonYear(archive.Season(pass.First)) < interval.First) ++pass.First;
    return pass;
}

std::string NothingToStudyMessage()
{
    return "Nell'intervallo di studio non c'è nessun concorso da studiare."_cp;
}

// The views go to the dialog, which owns and frees them. The list of a result is not inserted
// here: RunSeasonStudy passes it to RunWithList.
void InsertStudyResult(TDialog& dialog, const TStudyResult& result)
{
    if (!result.Title.empty()) dialog.Title = result.Title;
    for (const TStudyPiece& p : result.Pieces) {
        if (p.Highlighted)
            dialog.Insert(new TFrameColorText(p.Bounds, p.Text));
        else
            dialog.Insert(new TStaticText(p.Bounds, p.Text));
    }
}

namespace {

void RunWithList(TDialog& dialog, const TStudyList& list)
{
    // Room for at least 10 lines, growing by 10.
    auto lines = std::make_unique<TUnsortedStringCollection>(std::max<int>(10, int(list.Lines.size())), 10);
    for (const std::string& line : list.Lines)
        if (!lines->InsertStr(line)) break;
    // The bar is made before the box because the box is given it on construction.
    auto* bar = new TScrollBar(list.Bar);
    dialog.Insert(bar);
    auto* box = new TListBox(list.Box, 1, bar);
    if (list.HelpCtx) box->HelpCtx = list.HelpCtx;
    box->NewList(lines.get());
    dialog.Insert(box);
    dialog.Insert(new TLabel(list.Label, list.Heading, box));
    box->Select();
    // the list box never owns the list it shows: the list goes after the dialog
    TProgram::Desktop->ExecView(&dialog);
}

}  // namespace

void RunSeasonStudy(std::string_view key, std::initializer_list<TGame> games, const TSeasonStudy& study)
{
    const TGame game = Shell().CurrentGame;
    if (std::find(games.begin(), games.end(), game) == games.end()) return;
    // Must come before the season bounds are read from ArchiveState below.
    if (!ParseStudyInterval()) {
        ReportInvalidInterval();
        return;
    }
    std::unique_ptr<TDialog> dialog = LoadArchiveDialog(key);
    if (!dialog) return;
    TArchive archive;
    if (LoadArchive(ArchivePath(game), game, archive) != TArchiveLoad::Loaded) {
        ArchiveMessages().Error(CannotLoadArchiveMessage);
        return;
    }
    TSeasonStudyInput in{archive, game, {ArchiveState().StudyFirstSeason, ArchiveState().StudyLastSeason}, nullptr};
    // Tables stays null for other games or when the sign tables are not built, and SignStudyResult
    // then studies nothing. The pattern tables depend on the number of positions, so they are
    // ensured for this game before the study gets them.
    if ((game == TGame::Totocalcio || game == TGame::Totip) && SignTablesBuilt()) {
        EnsurePatternTables(GameFacts(game).Positions);
        in.Tables = &SignTables();
    }
    const TStudyResult result = study(in);
    // The dialog has not been shown yet, so the user sees only the message and the dialog is freed
    // on return.
    if (result.NothingStudied) {
        ArchiveMessages().Inform(NothingToStudyMessage());
        return;
    }
    InsertStudyResult(*dialog, result);
    if (result.List)
        RunWithList(*dialog, *result.List);
    else
        TProgram::Desktop->ExecView(dialog.get());
}
