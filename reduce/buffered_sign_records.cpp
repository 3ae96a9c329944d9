// Reading and putting back the buffered records.
#include "reduce/buffered_sign_records.h"

namespace {

SignRecord ReadRecord(const uint8_t* r)
{
    return {ColumnBuffers::RecordMasks(r), r[6]};
}

void WriteRecord(uint8_t* r, const SignRecord& record)
{
    for (size_t w = 0; w < 3; ++w) {
        r[2 * w] = uint8_t(record.Masks[w] & 0xFF);
        r[2 * w + 1] = uint8_t(record.Masks[w] >> 8);
    }
    r[6] = record.Status;
}

// Calls at(block, offset) for every record of the expanded part, then of the work area, in order.
template <class F>
void ForEachExpanded(const ColumnBuffers& buffers, F&& at)
{
    for (uint16_t b = 1; b <= buffers.ColumnBlockCount; ++b) {
        const uint16_t end = b == buffers.ColumnBlockCount ? buffers.LastBlockFill : uint16_t(ColumnBuffers::BlockBytes);
        for (uint16_t o = 0; o + ColumnBuffers::RecordSize <= end; o = uint16_t(o + ColumnBuffers::RecordSize))
            if (!at(b, o))
                return;
    }
}

template <class F>
void ForEachInWorkArea(const ColumnBuffers& buffers, F&& at)
{
    if (buffers.WorkAreaStartBlock == 0)
        return;
    for (uint32_t b = buffers.WorkAreaStartBlock; b <= buffers.WorkAreaEndBlock; ++b) {
        const uint16_t begin = b == buffers.WorkAreaStartBlock ? buffers.WorkAreaStartOffset : 0;
        const uint16_t end = b == buffers.WorkAreaEndBlock ? buffers.WorkAreaFill : uint16_t(ColumnBuffers::BlockBytes);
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

namespace {

template <class ForEach>
std::vector<SignRecord> Read(const ColumnBuffers& buffers, ForEach forEach)
{
    std::vector<SignRecord> records;
    forEach(buffers, [&](uint16_t b, uint16_t o) {
        const uint8_t* r = buffers.RecordAt(b, o);
        if (!r)
            return false;
        records.push_back(ReadRecord(r));
        return true;
    });
    return records;
}

template <class ForEach>
void Put(ColumnBuffers& buffers, const std::vector<SignRecord>& records, ForEach forEach)
{
    size_t i = 0;
    forEach(buffers, [&](uint16_t b, uint16_t o) {
        uint8_t* r = buffers.RecordAt(b, o);
        if (!r || i >= records.size())
            return false;
        WriteRecord(r, records[i++]);
        return true;
    });
}

}  // namespace

std::vector<SignRecord> ExpandedRecords(const ColumnBuffers& buffers)
{
    return Read(buffers, [](const ColumnBuffers& b, auto&& at) { ForEachExpanded(b, at); });
}

void PutExpandedRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records)
{
    Put(buffers, records, [](const ColumnBuffers& b, auto&& at) { ForEachExpanded(b, at); });
}

std::vector<SignRecord> WorkAreaRecords(const ColumnBuffers& buffers)
{
    return Read(buffers, [](const ColumnBuffers& b, auto&& at) { ForEachInWorkArea(b, at); });
}

void PutWorkAreaRecords(ColumnBuffers& buffers, const std::vector<SignRecord>& records)
{
    Put(buffers, records, [](const ColumnBuffers& b, auto&& at) { ForEachInWorkArea(b, at); });
}
