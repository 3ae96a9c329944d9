// The season archives' studies, summary and sign percentages into their hooks.
#include "archives/season_studies_hooks.h"

#include "archives/archive_commands.h"
#include "archives/season_studies_1x2.h"
#include "archives/season_studies_percentages.h"
#include "archives/season_studies_summary.h"
#include "archives/season_studies_totogol.h"

// Stores the addresses of the study, summary and percentage functions in the table that
// ArchiveCommands() returns, so that code holding that table can call them. Nothing is computed
// here, and a second call stores the same values again. A new study needs its own assignment here,
// or its member keeps what it held before.
void FillSeasonStudyHooks()
{
    // Bound by reference: with a copy, the assignments would be lost on return.
    TArchiveCommands& a = ArchiveCommands();
    a.StudySignBoxes1X2 = StudySignBoxes1X2;
    a.StudySignCounts1X2 = StudySignCounts1X2;
    a.StudySignFormulas1X2 = StudySignFormulas1X2;
    a.StudyFormulasCPD1X2 = StudyFormulasCPD1X2;
    a.StudyConsecutivesIndividual1X2 = StudyConsecutivesIndividual1X2;
    a.StudyConsecutivesGlobal1X2 = StudyConsecutivesGlobal1X2;
    a.StudyInterruptionsGeneral1X2 = StudyInterruptionsGeneral1X2;
    a.StudyInterruptionsPartial1X2 = StudyInterruptionsPartial1X2;
    a.StudySymmetriesGeneral1X2 = StudySymmetriesGeneral1X2;
    a.StudySymmetriesPartial1X2 = StudySymmetriesPartial1X2;
    a.StudyParallelsGeneral1X2 = StudyParallelsGeneral1X2;
    a.StudyParallelsPartial1X2 = StudyParallelsPartial1X2;
    a.StudySymmetriesPlusParallels1X2 = StudySymmetriesPlusParallels1X2;
    a.StudyRepetitions1X2 = StudyRepetitions1X2;
    a.StudyEvenOddGroups1X2 = StudyEvenOddGroups1X2;
    a.StudyGroupsPerSign1X2 = StudyGroupsPerSign1X2;
    a.StudyGroupLengths1X2 = StudyGroupLengths1X2;
    a.StudyConvergence1X2 = StudyConvergence1X2;
    a.StudySignPairs1X2 = StudySignPairs1X2;
    a.StudySignTriples1X2 = StudySignTriples1X2;
    a.StudySignQuads1X2 = StudySignQuads1X2;
    // One entry serves the whole family of Totogol studies; the kind given in the call picks the
    // study.
    a.StudyArchiveTotogol = StudyArchiveTotogol;
    a.ShowArchiveSummary = ShowArchiveSummary;
    a.ComputeStatisticPercentages1X2 = ComputeStatisticPercentages1X2;
}
