// The results archives and their statistical studies as the command table and the game switch call
// them: a hook table, filled at start with the archives' routines as they are built.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "ui/hook.h"

struct TArchiveCommands {
    // 6001: add or change a result.
    THook<void()> UpdateSeasonArchive{"ArchiveCommands.UpdateSeasonArchive"};
    THook<void()> UpdateTrisArchive{"ArchiveCommands.UpdateTrisArchive"};
    THook<void()> UpdateLottoArchive{"ArchiveCommands.UpdateLottoArchive"};
    THook<void()> UpdateEnalottoArchive{"ArchiveCommands.UpdateEnalottoArchive"};
    // 6337: remove the last contest or draw.
    THook<void()> DeleteSeasonArchiveContest{"ArchiveCommands.DeleteSeasonArchiveContest"};
    THook<void()> DeleteTrisArchiveContest{"ArchiveCommands.DeleteTrisArchiveContest"};
    THook<void()> DeleteLastDraw{"ArchiveCommands.DeleteLastDraw"};
    // 6002: browse the archive.
    THook<void()> ViewSeasonArchive{"ArchiveCommands.ViewSeasonArchive"};
    THook<void()> ViewTrisArchive{"ArchiveCommands.ViewTrisArchive"};
    THook<void()> ViewLottoDraw{"ArchiveCommands.ViewLottoDraw"};
    THook<void()> ViewEnalottoDraws{"ArchiveCommands.ViewEnalottoDraws"};
    // 6501.
    THook<void()> PrintLottoDraws{"ArchiveCommands.PrintLottoDraws"};
    THook<void()> PrintEnalottoDraws{"ArchiveCommands.PrintEnalottoDraws"};

    // The studies of the Totocalcio and Totip archive over the study interval.
    THook<void()> StudySignBoxes1X2{"ArchiveCommands.StudySignBoxes1X2"};
    THook<void()> StudySignCounts1X2{"ArchiveCommands.StudySignCounts1X2"};
    THook<void()> StudySignFormulas1X2{"ArchiveCommands.StudySignFormulas1X2"};
    THook<void()> StudyFormulasCPD1X2{"ArchiveCommands.StudyFormulasCPD1X2"};
    THook<void()> StudyConsecutivesIndividual1X2{"ArchiveCommands.StudyConsecutivesIndividual1X2"};
    THook<void()> StudyConsecutivesGlobal1X2{"ArchiveCommands.StudyConsecutivesGlobal1X2"};
    THook<void()> StudyInterruptionsGeneral1X2{"ArchiveCommands.StudyInterruptionsGeneral1X2"};
    THook<void()> StudyInterruptionsPartial1X2{"ArchiveCommands.StudyInterruptionsPartial1X2"};
    THook<void()> StudySymmetriesGeneral1X2{"ArchiveCommands.StudySymmetriesGeneral1X2"};
    THook<void()> StudySymmetriesPartial1X2{"ArchiveCommands.StudySymmetriesPartial1X2"};
    THook<void()> StudyParallelsGeneral1X2{"ArchiveCommands.StudyParallelsGeneral1X2"};
    THook<void()> StudyParallelsPartial1X2{"ArchiveCommands.StudyParallelsPartial1X2"};
    THook<void()> StudySymmetriesPlusParallels1X2{"ArchiveCommands.StudySymmetriesPlusParallels1X2"};
    THook<void()> StudyRepetitions1X2{"ArchiveCommands.StudyRepetitions1X2"};
    THook<void()> StudyEvenOddGroups1X2{"ArchiveCommands.StudyEvenOddGroups1X2"};
    THook<void()> StudyGroupsPerSign1X2{"ArchiveCommands.StudyGroupsPerSign1X2"};
    THook<void()> StudyGroupLengths1X2{"ArchiveCommands.StudyGroupLengths1X2"};
    THook<void()> ShowArchiveSummary{"ArchiveCommands.ShowArchiveSummary"};
    THook<void(uint8_t kind)> StudyConvergence1X2{"ArchiveCommands.StudyConvergence1X2"};  // 1..2
    THook<void(uint8_t kind)> StudySignPairs1X2{"ArchiveCommands.StudySignPairs1X2"};      // 1..3
    THook<void(uint8_t kind)> StudySignTriples1X2{"ArchiveCommands.StudySignTriples1X2"};  // 1..4
    THook<void(uint8_t kind)> StudySignQuads1X2{"ArchiveCommands.StudySignQuads1X2"};      // 1..4
    THook<void(bool show)> ComputeStatisticPercentages1X2{"ArchiveCommands.ComputeStatisticPercentages1X2"};
    // One study of each archive by its kind.
    THook<void(uint8_t kind)> StudyArchiveTotogol{"ArchiveCommands.StudyArchiveTotogol"};              // 1..44
    THook<void(uint8_t kind)> StudyArchiveTris{"ArchiveCommands.StudyArchiveTris"};                    // 1..14
    THook<void(uint8_t kind)> StudyArchiveLottoEnalotto{"ArchiveCommands.StudyArchiveLottoEnalotto"};  // 1..25

    THook<void()> ExecStudyIntervalDialog{"ArchiveCommands.ExecStudyIntervalDialog"};
    THook<void()> ExecStudyPeriodLottoEnalottoDialog{"ArchiveCommands.ExecStudyPeriodLottoEnalottoDialog"};
    THook<void()> ShowNumbersBoardLotto{"ArchiveCommands.ShowNumbersBoardLotto"};
    THook<void()> ShowNumbersSituationLotto{"ArchiveCommands.ShowNumbersSituationLotto"};
    THook<void()> ShowNumberPairsSituationLotto{"ArchiveCommands.ShowNumberPairsSituationLotto"};
    THook<void()> ShowNumberTriplesSituationLotto{"ArchiveCommands.ShowNumberTriplesSituationLotto"};
    THook<void()> ShowNumbersSituationEnalotto{"ArchiveCommands.ShowNumbersSituationEnalotto"};
    THook<void()> ShowNumberPairsSituationEnalotto{"ArchiveCommands.ShowNumberPairsSituationEnalotto"};
    THook<void()> ShowNumberTriplesSituationEnalotto{"ArchiveCommands.ShowNumberTriplesSituationEnalotto"};
    THook<void()> SearchNumberGroupsLotto{"ArchiveCommands.SearchNumberGroupsLotto"};

    // The winning column of the contest before the weekly data's (Totocalcio, Totip and Totogol) into
    // PreviousWinningColumn, as the game switch and the expansion ask for it: nothing to say when the
    // archive cannot give it.
    THook<void(TGame game)> LoadPreviousContestResult{"ArchiveCommands.LoadPreviousContestResult",
                                                      THookUnfilled::Quiet};
};

TArchiveCommands& ArchiveCommands();
