// The 7-byte records of the column buffers as the reduction and the condensation work on them: the
// expanded records in stored order and the records of the reduction's work area, read out of their
// blocks and put back.
#pragma once

#include <cstdint>
#include <vector>

#include "core/sign_columns.h"
#include "expand/column_buffers.h"

// A buffered column and its status byte (0 in play, 1 merged into another record, a method-1 need).
struct SignRecord {
    SignMasks Masks{};
    uint8_t Status = 0;
    friend bool operator==(const SignRecord&, const SignRecord&) = default;
};

// How many expanded records the blocks hold, and how many of them a block holds (1-based).
uint32_t ExpandedRecordCount(const ColumnBuffers& buffers);
uint32_t RecordsInBlock(const ColumnBuffers& buffers, uint16_t block);

std::vector<SignRecord> ExpandedRecords(const ColumnBuffers& buffers);
// Puts records back over the expanded ones, as many as there are of both.
void PutExpandedRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records);

std::vector<SignRecord> WorkAreaRecords(const ColumnBuffers& buffers);
void PutWorkAreaRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records);
