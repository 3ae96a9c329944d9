// The row conditions of Totocalcio and Totip from consecutiveness to repetitions: consecutiveness
// ("DgConsecutivita1X2"), interruptions ("DgInterruzioni1X2"), symmetries ("DgSimmetrie1X2"),
// parallels ("DgParalleli1X2"), symmetries plus parallels ("DgSimPiuPar1X2"), circular convergence
// ("DgConvCir1X2") and repetitions ("DgRipetizioni1X2"), which also shows the previous contest's
// winning column and cannot be used without it.
#pragma once

#include <cstdint>
#include <string>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "editors/row_condition_editor_1x2.h"

class TConditionData;
class TDialog;

// The kind's facts (Consecutiveness1X2 .. Repetitions1X2).
const TRowConditionInfo1X2& RowConditionInfo1X2(TConditionKind kind);

bool PrepareConsecutiveness1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareInterruptions1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareSymmetries1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareParallels1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareSymmetriesPlusParallels1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareCircularConvergence1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
// Refused, with a box that says why, while the previous contest's winning column is not known.
bool PrepareRepetitions1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The box shown when the repetitions have no previous winning column to compare with.
std::string NoPreviousWinningColumnMessage();

// The previous winning column beside the rows of the repetitions dialog: ">1<", ">X<" or ">2<" per
// match at columns 34..37 of line i+1, the first and second placing of Totip's odd races and
// Totocalcio's matches 1-3 and 7-9 in the frame's colour, and "ULTIMA COLONNA VINCENTE" below.
void InsertLastWinningColumnMarks1X2(TGame game, TDialog& dialog);

// Gives the seven kinds their editors, checks and counters of Links and levels, and puts their tests
// in place.
void RegisterRowConditions1X2Editors();
