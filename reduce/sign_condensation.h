// The condensation of Totocalcio and Totip columns into multiple columns that cover exactly the same
// single columns, and the costs that prove it: passes over the records in stored order, each record
// in play merged into the first record in play, counted from the start, that carries the same signs
// on every match but one and none of its signs on that one; the passes repeat until one merges
// nothing. The partners are found through a table of the records by their sign sets: for each
// match, the sign sets that would make a partner are looked up, and the first of their records wins.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/sign_columns.h"
#include "reduce/buffered_sign_records.h"

// Status bytes of the condensation.
constexpr uint8_t RecordInPlay = 0;
constexpr uint8_t RecordMerged = 1;
constexpr uint8_t RecordCompound = 17;  // a Totogol multiple column formed by the condensation

struct CondensationResult {
    uint32_t Merges = 0;
    bool Stopped = false;
};

// Merges in place (the merged record gets status 1). stopRequested is asked after each record and
// ends the condensation; afterPass follows every pass that merged, with the merges so far.
CondensationResult CondenseSignRecords(std::vector<SignRecord>& records, int matches,
                                       const std::function<bool()>& stopRequested,
                                       const std::function<void(uint32_t merges)>& afterPass = {});

// Whether a column holds two or three signs on some match.
bool IsMultipleColumn1X2(const SignMasks& masks);

// What a record costs: the price of a column times 2 for each double and 3 for each triple.
uint64_t RecordCost1X2(const SignMasks& masks, int matches, uint16_t costPerColumn);
// A Totogol record by its boxes: the price of a column times the single columns of 8 boxes it holds.
uint64_t RecordCostTotogol(uint16_t low, uint16_t high, uint16_t costPerColumn);

// The cost of the records in play (status 0 or 17), kept at the overflow mark once it reaches it.
uint32_t CostOfRecords1X2(const std::vector<SignRecord>& records, int matches, uint16_t costPerColumn);
// The single columns the records in play hold.
uint64_t ColumnsOfRecords1X2(const std::vector<SignRecord>& records, int matches);
