// The condensation of Totogol columns into multiple columns of 9 and 10 boxes that hold exactly the
// same columns of 8: a set of 10 boxes whose 45 columns of 8 are all in play becomes one record, then
// a set of 9 whose 9 columns are; the sets are taken in ascending order of their boxes, from the
// boxes that enough columns hold (36 for 10 boxes, 8 for 9). The records of a set are found through a
// table of the columns in play, and only the sets that some column in play begins are tried.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "reduce/buffered_sign_records.h"
#include "reduce/sign_condensation.h"

// A record merged into a Totogol multiple column.
constexpr uint8_t RecordMergedTotogol = 255;

struct TotogolCondensationChoice {
    bool NineBoxes = false;  // bit 0 of the settings word
    bool TenBoxes = false;   // bit 1; never after a coverage reduction
};

// Merges in place: the set's first record (in stored order) takes its boxes and status 17, the others
// status 255. stopRequested is asked now and then and ends the condensation.
CondensationResult CondenseTotogolRecords(std::vector<SignRecord>& records, const TotogolCondensationChoice& choice,
                                          const std::function<bool()>& stopRequested);

// The cost of the records in play (status 0 or 17): the price of a column times the columns of 8
// boxes each holds, kept at the overflow mark once it reaches it.
uint32_t CostOfRecordsTotogol(const std::vector<SignRecord>& records, uint16_t costPerColumn);

// Whether a record holds 9 boxes or more.
bool IsMultipleColumnTotogol(const SignMasks& masks);
