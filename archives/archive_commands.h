// The results archives and their statistical studies as the command table and the game switch call
// them.
#pragma once

#include <cstdint>

// 6001: add or change a result.
void UpdateSeasonArchive();
void UpdateTrisArchive();
void UpdateLottoArchive();
void UpdateEnalottoArchive();
// 6337: remove the last contest or draw.
void DeleteSeasonArchiveContest();
void DeleteTrisArchiveContest();
void DeleteLastDraw();
// 6002: browse the archive.
void ViewSeasonArchive();
void ViewTrisArchive();
void ViewLottoDraw();
void ViewEnalottoDraws();
// 6501.
void PrintLottoDraws();
void PrintEnalottoDraws();

// The studies of the Totocalcio and Totip archive over the study interval.
void StudySignBoxes1X2();
void StudySignCounts1X2();
void StudySignFormulas1X2();
void StudyFormulasCPD1X2();
void StudyConsecutivesIndividual1X2();
void StudyConsecutivesGlobal1X2();
void StudyInterruptionsGeneral1X2();
void StudyInterruptionsPartial1X2();
void StudySymmetriesGeneral1X2();
void StudySymmetriesPartial1X2();
void StudyParallelsGeneral1X2();
void StudyParallelsPartial1X2();
void StudySymmetriesPlusParallels1X2();
void StudyRepetitions1X2();
void StudyEvenOddGroups1X2();
void StudyGroupsPerSign1X2();
void StudyGroupLengths1X2();
void ShowArchiveSummary();
void StudyConvergence1X2(uint8_t kind);   // 1..2
void StudySignPairs1X2(uint8_t kind);     // 1..3
void StudySignTriples1X2(uint8_t kind);   // 1..4
void StudySignQuads1X2(uint8_t kind);     // 1..4
void ComputeStatisticPercentages1X2(bool show);
// One study of each archive by its kind.
void StudyArchiveTotogol(uint8_t kind);          // 1..44
void StudyArchiveTris(uint8_t kind);             // 1..14
void StudyArchiveLottoEnalotto(uint8_t kind);    // 1..25

void ExecStudyIntervalDialog();
void ExecStudyPeriodLottoEnalottoDialog();
void ShowNumbersBoardLotto();
void ShowNumbersSituationLotto();
void ShowNumberPairsSituationLotto();
void ShowNumberTriplesSituationLotto();
void ShowNumbersSituationEnalotto();
void ShowNumberPairsSituationEnalotto();
void ShowNumberTriplesSituationEnalotto();
void SearchNumberGroupsLotto();

// The winning column of the contest before the weekly data's, for Totocalcio, Totip and Totogol.
void LoadPreviousContestResult();
