// The filter of an existing column file as the run's loop: the records read in order, descrambled,
// and handed to the family's job, which takes each as a one-column forecast through its own loop.
#pragma once

#include <cstdint>

#include "core/column_file_reader.h"
#include "core/game.h"
#include "expand/expansion_family.h"
#include "expand/expansion_state.h"

// Columns per cell of the bar over dataBytes of records: a 150th of the bytes for Totocalcio, Totip
// and Totogol, a 400th for Tris, a 300th for Enalotto and Lotto; at least 1.
uint32_t FilterProgressStep(TGame game, int64_t dataBytes);
// The records of the open file: "Colonne Integrale" of the filter.
uint32_t FilterColumnCount(const TColumnFileReader& reader);

// Every record of the open, checked file through the job's filter, until the end or a stop; a read
// error says so and stops the run like the Stop button. The progress step is set first, and the
// window polled once more at the end.
void FilterColumnFile(TColumnFileReader& reader, TExpansionJob& job, ExpansionRunState& state,
                      const TExpansionOutputs& outputs);

// One record counted as tried by the filter itself (the loops count only the columns they test, and
// only with the progress display on): polled at the step with the display on. False once stopped.
bool CountFilteredRecord(ExpansionRunState& state);
// The records a loop tested, counted as tried when the loop did not count them itself.
void CountTestedRecords(ExpansionRunState& state, uint32_t count);
