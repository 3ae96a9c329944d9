// Reading and putting back the buffered records.
#include "reduce/buffered_sign_records.h"

namespace {

// Read here rather than through the buffers, so that a walk over every record stays inline.
SignMasks MasksAt(const uint8_t* r)
{
    // The masks are stored low byte first: bytes 0x34, 0x12 read as 0x1234. WriteRecord must keep
    // the same order.
    return {uint16_t(r[0] | r[1] << 8), uint16_t(r[2] | r[3] << 8), uint16_t(r[4] | r[5] << 8)};
}

SignRecord ReadRecord(const uint8_t* r)
{
    return {MasksAt(r), r[6]};
}

void WriteRecord(uint8_t* r, const SignRecord& record)
{
    for (size_t w = 0; w < 3; ++w) {
        r[2 * w] = uint8_t(record.Masks[w] & 0xFF);
        r[2 * w + 1] = uint8_t(record.Masks[w] >> 8);
    }
    r[6] = record.Status;
}

// Calls at(block, offset) for every record of the work area, in order.
template <class F>
void ForEachInWorkArea(const ColumnBuffers& buffers, F&& at)
{
    // Blocks are numbered from 1, so a start block of 0 means that there is no work area.
    if (buffers.WorkAreaStartBlock == 0)
        return;
    for (uint32_t b = buffers.WorkAreaStartBlock; b <= buffers.WorkAreaEndBlock; ++b) {
        // The start offset applies to the first block alone and the fill to the last alone; a work
        // area within one block is bounded by both.
        const uint16_t begin = b == buffers.WorkAreaStartBlock ? buffers.WorkAreaStartOffset : 0;
        const uint16_t end = b == buffers.WorkAreaEndBlock ? buffers.WorkAreaFill : uint16_t(ColumnBuffers::BlockBytes);
        // Bytes at the end too few for a whole record are passed over. A false from at ends the
        // whole walk, not just the block.
        for (uint16_t o = begin; o + ColumnBuffers::RecordSize <= end; o = uint16_t(o + ColumnBuffers::RecordSize))
            if (!at(uint16_t(b), o))
                return;
    }
}

}  // namespace

uint32_t ExpandedRecordCount(const ColumnBuffers& buffers)
{
    if (buffers.ColumnBlockCount == 0)
        return 0;
    // The blocks before the last count as full: 3 blocks with a last fill of 70 bytes give 2 x
    // RecordsPerBlock + 10.
    return uint32_t(buffers.ColumnBlockCount - 1) * ColumnBuffers::RecordsPerBlock +
           buffers.LastBlockFill / ColumnBuffers::RecordSize;
}

uint32_t RecordsInBlock(const ColumnBuffers& buffers, uint16_t block)
{
    if (block < 1 || block > buffers.ColumnBlockCount)
        return 0;
    return block == buffers.ColumnBlockCount ? buffers.LastBlockFill / ColumnBuffers::RecordSize
                                             : uint32_t(ColumnBuffers::RecordsPerBlock);
}

std::vector<SignRecord> ExpandedRecords(const ColumnBuffers& buffers)
{
    std::vector<SignRecord> records;
    records.reserve(ExpandedRecordCount(buffers));
    ForEachExpandedRecord(buffers, [&](const uint8_t* r) { records.push_back(ReadRecord(r)); });
    return records;
}

void PutExpandedRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records)
{
    size_t i = 0;
    ForEachExpandedRecord(buffers, [&](uint8_t* r) {
        // Once records runs out, the remaining buffered records stay as they are.
        if (i < records.size())
            WriteRecord(r, records[i++]);
    });
}

bool ExpandedColumnCodes(const ColumnBuffers& buffers, int matches, std::vector<uint32_t>& codes)
{
    codes.clear();
    codes.reserve(ExpandedRecordCount(buffers));
    bool single = true;
    ForEachExpandedRecord(buffers, [&](const uint8_t* r) {
        const int32_t code = SignColumnCode(MasksAt(r), matches);
        single = single && code >= 0;
        // A negative code is stored too, -1 as 4294967295, so that codes keeps one entry per
        // record read; the result must be checked before the codes are used.
        codes.push_back(uint32_t(code));
    });
    return single;
}

std::vector<SignRecord> WorkAreaRecords(const ColumnBuffers& buffers)
{
    std::vector<SignRecord> records;
    ForEachInWorkArea(buffers, [&](uint16_t b, uint16_t o) {
        const uint8_t* r = buffers.RecordAt(b, o);
        // A block that cannot be reached ends the reading, and the records read so far are
        // returned.
        if (!r)
            return false;
        records.push_back(ReadRecord(r));
        return true;
    });
    return records;
}

void PutWorkAreaRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records)
{
    size_t i = 0;
    ForEachInWorkArea(buffers, [&](uint16_t b, uint16_t o) {
        uint8_t* r = buffers.RecordAt(b, o);
        if (!r || i >= records.size())
            return false;
        WriteRecord(r, records[i++]);
        return true;
    });
}
