// The sign-sequence conditions of Totocalcio and Totip: the number of one-sign sequences
// ("DgNumSeqMon1X2"), their lengths ("DgLungSeqMon1X2"), and the pairs, triples and quadruples of
// neighbouring matches ("DgSequeleAcc1X2", "DgSequeleTer1X2", "DgSequeleQua1X2").
#pragma once

#include <cstdint>

#include "conditions/condition_kinds.h"
#include "core/game.h"
#include "editors/row_condition_editor_1x2.h"

class TConditionData;

// The kind's facts (MonoSequenceCount1X2 .. QuadSequences1X2).
const TRowConditionInfo1X2& SequenceConditionInfo1X2(TConditionKind kind);

bool PrepareMonoSequenceCount1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareMonoSequenceLength1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PreparePairSequences1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareTripleSequences1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareQuadSequences1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// Gives the five kinds their editors, checks and counters of Links and levels, and puts their tests
// in place.
void RegisterSequenceConditions1X2Editors();
