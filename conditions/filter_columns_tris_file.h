// The Tris filter columns in their files: a block of the list saved as 176-byte node records (the
// chain words written as zero) or exported as a column file of Tris tickets, and loaded back into
// the list, replacing its last column or after it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/tris_tickets.h"

class TFilterNodeList;
class TableMemory;

// The flags word of an exported ticket file: 15.
constexpr uint16_t FilterColumnExportFlagsTris = 15;

// The ticket of a filter column: per horse the placings of its signs ("1" or "V" first, "2"
// second, "3" third, "N" or "T" all three, "A" first and second).
TTrisTicketRecord FilterColumnTicketTris(std::span<const uint8_t> node);
// A node from a ticket: horse h gets "1" when it is in the first placing, then "2" and "3"; Link
// "0", value "1".
void FilterColumnFromTicketTris(const TTrisTicketRecord& ticket, std::span<uint8_t> node);

// Columns first..last (1-based; a first of 0 counts as 1) as a filter-list file or a ticket file
// with its trailer. False with the message when the block is wrong.
bool SaveFilterColumnsTris(const TFilterNodeList& list, int first, int last, bool ticketFile,
                           std::vector<uint8_t>& bytes, std::string& message);
// The records of a file into the list from position start (the last column, which they replace, or
// the one after it); a shorter tail is ignored. False with the message when the start is wrong, or
// when memory refused a node (the columns loaded so far stay).
bool LoadFilterColumnsTris(TFilterNodeList& list, int start, std::span<const uint8_t> bytes, bool ticketFile,
                           TableMemory& memory, std::string& message, int* lastLoaded = nullptr);
