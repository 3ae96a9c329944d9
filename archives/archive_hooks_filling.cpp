// The archives' routines into their hook table.
#include "archives/archive_hooks_filling.h"

#include "archives/archive_commands.h"
#include "archives/archive_viewers.h"
#include "archives/draw_archive_commands.h"
#include "archives/draw_printing.h"
#include "archives/previous_contest.h"
#include "archives/season_archive_commands.h"
#include "archives/study_settings.h"

// Points the hooks of the archive commands at the routines that do the work, so that the command
// table and the game switch can call them through ArchiveCommands() without including their
// headers. It must run before the first of these commands is called. Each assignment stands alone,
// and a second run would set the same routines again.
void FillArchiveHooks()
{
    TArchiveCommands& a = ArchiveCommands();
    a.UpdateSeasonArchive = UpdateSeasonArchive;
    a.UpdateTrisArchive = UpdateTrisArchive;
    a.UpdateLottoArchive = UpdateLottoArchive;
    a.UpdateEnalottoArchive = UpdateEnalottoArchive;
    a.DeleteSeasonArchiveContest = DeleteSeasonArchiveContest;
    a.DeleteTrisArchiveContest = DeleteTrisArchiveContest;
    a.DeleteLastDraw = DeleteLastDraw;
    a.ViewSeasonArchive = ViewSeasonArchive;
    a.ViewTrisArchive = ViewTrisArchive;
    a.ViewLottoDraw = ViewLottoDraw;
    a.ViewEnalottoDraws = ViewEnalottoDraws;
    a.PrintLottoDraws = PrintLottoDraws;
    a.PrintEnalottoDraws = PrintEnalottoDraws;
    a.ExecStudyIntervalDialog = ExecStudyIntervalDialog;
    a.ExecStudyPeriodLottoEnalottoDialog = ExecStudyPeriodLottoEnalottoDialog;
    // The one routine here that takes the game; its hook is declared Quiet, unlike the others set
    // here.
    a.LoadPreviousContestResult = LoadPreviousContestResult;
}
