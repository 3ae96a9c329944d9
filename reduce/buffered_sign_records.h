// The 7-byte records of the column buffers as the reduction and the condensation work on them: the
// expanded records in stored order and the records of the reduction's work area, read out of their
// blocks and put back, also as the numbers of single columns.
#pragma once

#include <cstdint>
#include <vector>

#include "core/sign_columns.h"
#include "expand/column_buffers.h"
#include "reduce/sign_column_codes.h"

// A buffered column and its status byte (0 in play, 1 merged into another record, a method-1 need).
struct SignRecord {
    SignMasks Masks{};
    uint8_t Status = 0;
    friend bool operator==(const SignRecord&, const SignRecord&) = default;
};

// How many expanded records the blocks hold, and how many of them a block holds (1-based).
uint32_t ExpandedRecordCount(const ColumnBuffers& buffers);
uint32_t RecordsInBlock(const ColumnBuffers& buffers, uint16_t block);

// Calls at(record) with the 7 bytes of every expanded record in stored order, a block at a time.
template <class Buffers, class F>
void ForEachExpandedRecord(Buffers& buffers, F&& at)
{
    for (uint16_t b = 1; b <= buffers.ColumnBlockCount; ++b) {
        auto* block = buffers.RecordAt(b, 0);
        if (!block)
            return;
        const size_t end = b == buffers.ColumnBlockCount ? buffers.LastBlockFill : ColumnBuffers::BlockBytes;
        for (size_t o = 0; o + ColumnBuffers::RecordSize <= end; o += ColumnBuffers::RecordSize)
            at(block + o);
    }
}

std::vector<SignRecord> ExpandedRecords(const ColumnBuffers& buffers);
// Puts records back over the expanded ones, as many as there are of both.
void PutExpandedRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records);

// The numbers of the expanded columns in stored order; false when a record is no single column of
// the matches.
bool ExpandedColumnCodes(const ColumnBuffers& buffers, int matches, std::vector<uint32_t>& codes);
// Puts single columns back over the expanded records, in the order given, each with the status
// statusOf(code) gives it; as many as there are of both. Only the statuses when the records hold
// these columns in this order already.
template <class StatusOf>
void PutExpandedColumnCodes(ColumnBuffers& buffers, const std::vector<uint32_t>& codes, int matches,
                            StatusOf&& statusOf, bool statusesOnly = false)
{
    size_t i = 0;
    ForEachExpandedRecord(buffers, [&](uint8_t* r) {
        if (i >= codes.size())
            return;
        const uint32_t code = codes[i++];
        r[6] = statusOf(code);
        if (statusesOnly)
            return;
        const SignMasks m = SignColumnMasks(code, matches);
        for (size_t w = 0; w < 3; ++w) {
            r[2 * w] = uint8_t(m[w] & 0xFF);
            r[2 * w + 1] = uint8_t(m[w] >> 8);
        }
    });
}

std::vector<SignRecord> WorkAreaRecords(const ColumnBuffers& buffers);
void PutWorkAreaRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records);
