// The filter of a Totogol column file, a block of records at a time.
#include "expand/column_filter_totogol.h"

#include "core/column_file.h"

namespace {

// Whether the three words hold only boxes 1..32, and which: box b at bit b-1.
inline bool BoxesOfRecord(const uint8_t* r, uint32_t& boxes)
{
    const uint32_t w0 = r[0] | (r[1] << 8), w1 = r[2] | (r[3] << 8), w2 = r[4] | (r[5] << 8);
    boxes = w0 | w1 << 15 | w2 << 30;
    return ((w0 | w1) & 0x8000) == 0 && (w2 & 0xFFFC) == 0;
}

// The set bits of a word, in line (a build for any x86-64 makes a library call of popcount).
inline uint32_t BitCount32(uint32_t v)
{
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return (((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
}

}  // namespace

ColumnFilterTotogol::ColumnFilterTotogol(const TotogolExpansionJob& job) : loop_(job)
{
    for (uint8_t box : job.Matches)
        if (box >= 1 && box <= 32)
            inPlay_ |= uint32_t(1) << (box - 1);
}

bool ColumnFilterTotogol::FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                                        const TotogolOutputs& outputs)
{
    columns_.resize(count);
    places_.resize(count);
    const uint32_t outOfPlay = ~inPlay_;
    size_t columns = 0;
    for (size_t r = 0; r < count; ++r) {
        uint32_t boxes = 0;
        const bool words = BoxesOfRecord(records + r * ColumnRecordSizeTotogol, boxes);
        columns_[columns] = boxes;
        places_[columns] = uint32_t(r);
        columns += words & (BitCount32(boxes) == 8) & ((boxes & outOfPlay) == 0);
    }
    return loop_.Test(columns_.data(), places_.data(), columns, count, state, outputs);
}
