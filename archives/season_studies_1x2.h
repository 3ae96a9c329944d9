// The thirty studies of the Totocalcio and Totip archives (commands 6003-6035): the sign boxes, the
// sign counts and formulas, the runs and groups, the symmetries, parallels and convergence, the
// repetitions and the sign sequences of the winning columns of the study interval.
#pragma once

#include <cstdint>
#include <string_view>

#include "archives/season_studies_frame.h"
#include "core/sign_columns.h"

// The study of a command (6003-6005, 6007-6011, 6013-6023, 6025-6035) over the input, and the key of
// its dialog; an unknown command studies nothing and has no key.
TStudyResult SignStudyResult(uint16_t command, const TSeasonStudyInput& in);
std::string_view SignStudyKey(uint16_t command);

// The masks of a record with only the game's positions (13 or 12) kept.
SignMasks StudyMasks(const TSeasonArchiveRecord& r, int positions);
// Every position holds a sign.
bool StudyMasksComplete(const SignMasks& m, int positions);

// The studies with their own presentation.
TStudyResult SignBoxesStudy(const TSeasonStudyInput& in);
TStudyResult SignFormulasStudy(const TSeasonStudyInput& in);
TStudyResult FormulasCPDStudy(const TSeasonStudyInput& in);
TStudyResult GroupLengthsStudy(const TSeasonStudyInput& in);

// The study entries of the command table and of the studies panel.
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
void StudyConvergence1X2(uint8_t kind);  // 1 centre, 2 arms
void StudySignPairs1X2(uint8_t kind);    // 1..3
void StudySignTriples1X2(uint8_t kind);  // 1..4
void StudySignQuads1X2(uint8_t kind);    // 1..4
