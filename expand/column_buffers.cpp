// The column buffers of the expansion and the reduction's work area.
#include "expand/column_buffers.h"

#include <algorithm>
#include <new>

#include "tv/codepage.h"

// Holds the columns of a run in memory as fixed-size records packed into numbered blocks.
// InitColumnBuffers comes first and leaves the fill position so that the first stored column opens
// block 1. Expanded columns fill the blocks upward, and the reduction's work area starts right
// behind the last of them and grows into the following blocks of the same table. Blocks and Tris
// tables are both counted in bytesInUse_, so each allocation and release has to keep that sum in
// step. A failure to get memory is reported through the run state, together with a request to
// stop.
std::string BufferMemoryMessage()
{
    return "Memoria insufficiente: sistema troppo grande.";
}

std::string TotogolCondensationTooLargeMessage()
{
    return "Non puoi accorpare subito un sistema ridotto così grande.Disattiva l'accorpamento !"_cp;
}

std::string WorkAreaFullMessage()
{
    return "Attenzione: riduci il numero dei buffers partendo da 5/10 e riprova !";
}

ColumnBuffers::ColumnBuffers(ExpansionRunState& state) : state_(state) {}

ColumnBuffers::~ColumnBuffers() = default;

void ColumnBuffers::SetLimits(const ColumnBufferLimits& limits)
{
    limits_ = limits;
    limits_.ExpansionBlockLimit = std::min(limits_.ExpansionBlockLimit, MaxExpansionBlockLimit);
}

bool ColumnBuffers::InitColumnBuffers(TGame game)
{
    game_ = game;
    // Marks the last block as full although there is none yet, so the first StoreExpanded asks for
    // a block instead of writing into block 0.
    LastBlockFill = BlockBytes;
    ColumnBlockCount = 0;
    if (game == TGame::Tris) {
        const uint64_t bytes = 2 * TrisWorkTableBytes + TrisTicketTableEntries * 16;
        bool ok = Free(bytes);
        if (ok) {
            try {
                TrisWorkTable1.assign(TrisWorkTableBytes, 0);
                TrisWorkTable2.assign(TrisWorkTableBytes, 0);
                TrisTicketTable.assign(TrisTicketTableEntries * 16, 0);
                // Added only once all three tables exist, so the failure path has nothing to
                // subtract.
                bytesInUse_ += bytes;
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
        if (!ok) {
            // FreeColumnBuffers takes a non-empty TrisTicketTable as proof that the bytes were
            // counted, so a failed start must leave it empty.
            TrisWorkTable1 = {};
            TrisWorkTable2 = {};
            TrisTicketTable = {};
            MemoryFailure();
            return false;
        }
        TrisTicketCount = 0;
    }
    ColumnBufferingOn = true;
    StoredColumnCount = 0;
    return true;
}

bool ColumnBuffers::AllocateBlock(uint16_t number)
{
    if (number < 1 || number > BlockTableSize)
        return false;
    // A block that is already there counts as success and is not added to bytesInUse_ a second
    // time.
    if (table_[number - 1])
        return true;
    try {
        table_[number - 1] = std::make_unique<Block>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    bytesInUse_ += BlockBytes;
    return true;
}

void ColumnBuffers::FreeBlock(uint16_t number)
{
    if (table_[number - 1]) {
        table_[number - 1].reset();
        bytesInUse_ -= BlockBytes;
    }
}

int ColumnBuffers::NewColumnBlock()
{
    // Returns 1 for each refusal and 0 for success. Count and fill change only after the block
    // exists, so a refused call leaves the stored columns as they were and can be repeated.
    if (limits_.HeapBudget < bytesInUse_ + limits_.MemoryReserve)
        return 1;
    if (ColumnBlockCount >= limits_.ExpansionBlockLimit)
        return 1;
    if (!AllocateBlock(uint16_t(ColumnBlockCount + 1)))
        return 1;
    LastBlockFill = 0;
    ++ColumnBlockCount;
    return 0;
}

void ColumnBuffers::PutRecord(uint16_t block, uint16_t offset, const SignMasks& column)
{
    // Neither the block nor the room in it is checked here; the callers make sure of both. Each
    // mask is written low byte first, whatever the machine's order, and RecordMasks relies on
    // that: 0x0123 is stored as 23 01.
    uint8_t* r = table_[block - 1]->data() + offset;
    for (int w = 0; w < 3; ++w) {
        r[2 * w] = uint8_t(column[size_t(w)] & 0xFF);
        r[2 * w + 1] = uint8_t(column[size_t(w)] >> 8);
    }
    r[6] = 0;
}

void ColumnBuffers::MemoryFailure()
{
    state_.Report(MessageErrorOk, BufferMemoryMessage());
    state_.RequestStop(StopRun);
}

bool ColumnBuffers::StoreExpanded(const SignMasks& column, bool reduceWhenFull)
{
    // A refused block is asked for a second time, because IntermediatePass may have made room in
    // between. Only the second refusal ends in MemoryFailure.
    if (LastBlockFill >= BlockBytes && NewColumnBlock() != 0) {
        if (reduceWhenFull) {
            // The column is a value here, so it is what it was once the pass has emptied the buffers.
            if (IntermediatePass) {
                IntermediatePass(*this);
                // The pass may itself have led to a stop; the column is then not stored and the
                // caller gets false.
                if (state_.StopRequested())
                    return false;
            }
        } else {
            state_.Report(MessageErrorOk, TotogolCondensationTooLargeMessage());
        }
        if (NewColumnBlock() != 0) {
            MemoryFailure();
            return false;
        }
    }
    PutRecord(ColumnBlockCount, LastBlockFill, column);
    LastBlockFill = uint16_t(LastBlockFill + RecordSize);
    ++StoredColumnCount;
    return true;
}

bool ColumnBuffers::StoreColumn1X2(const SignMasks& column)
{
    return StoreExpanded(column, true);
}

bool ColumnBuffers::StoreColumnTotogol(uint16_t low, uint16_t high, bool condensationOn)
{
    // The two words take the places of the first two masks and the third stays 0, so Totogol
    // shares the record form of the sign games. With condensation on, a full store brings the
    // message instead of the intermediate pass.
    return StoreExpanded({low, high, 0}, !condensationOn);
}

bool ColumnBuffers::StartReductionWorkArea()
{
    uint16_t block = ColumnBlockCount;
    uint16_t offset = LastBlockFill;
    // The work area normally begins in the unused rest of the last column block and shares that
    // block. Only a full block, or none at all, calls for a new one. ColumnBlockCount is not
    // raised for it, which is how the work blocks are told apart later.
    if (ColumnBlockCount == 0 || LastBlockFill >= BlockBytes) {
        block = uint16_t(ColumnBlockCount + 1);
        offset = 0;
        if (block > BlockTableSize || !Free(BlockBytes) || !AllocateBlock(block)) {
            MemoryFailure();
            return false;
        }
    }
    WorkAreaStartBlock = block;
    WorkAreaStartOffset = offset;
    WorkAreaEndBlock = block;
    WorkAreaFill = offset;
    return true;
}

int ColumnBuffers::ExtendReductionWorkArea()
{
    // The allocation comes last, so a refusal by the budget or by the table's size leaves no block
    // behind.
    if (Free(BlockBytes) && WorkAreaEndBlock < BlockTableSize && AllocateBlock(uint16_t(WorkAreaEndBlock + 1))) {
        ++WorkAreaEndBlock;
        WorkAreaFill = 0;
        return 0;
    }
    state_.Report(MessageWarningOk, WorkAreaFullMessage());
    state_.RequestStop(StopRun);
    return 1;
}

int ColumnBuffers::StoreReducedColumn1X2(const SignMasks& column)
{
    if (WorkAreaFill >= BlockBytes && ExtendReductionWorkArea() != 0)
        return 1;
    PutRecord(WorkAreaEndBlock, WorkAreaFill, column);
    WorkAreaFill = uint16_t(WorkAreaFill + RecordSize);
    return 0;
}

int ColumnBuffers::StoreReducedColumnTotogol(uint16_t low, uint16_t high)
{
    return StoreReducedColumn1X2({low, high, 0});
}

void ColumnBuffers::FreeReductionWorkBlocks()
{
    // Begins after the last column block, because a work area that started inside that block
    // shares it with stored columns. With ColumnBlockCount 3 and WorkAreaEndBlock 5, blocks 4 and
    // 5 are freed and 3 stays.
    for (uint32_t b = uint32_t(ColumnBlockCount) + 1; b <= WorkAreaEndBlock && b <= BlockTableSize; ++b) {
        if (!table_[b - 1])
            break;
        FreeBlock(uint16_t(b));
    }
}

void ColumnBuffers::FreeColumnBuffers()
{
    if (game_ == TGame::Tris) {
        // An empty table means the bytes were never counted or are already subtracted, so a
        // repeated call does not take them off twice.
        if (!TrisTicketTable.empty())
            bytesInUse_ -= 2 * TrisWorkTableBytes + TrisTicketTableEntries * 16;
        TrisWorkTable1 = {};
        TrisWorkTable2 = {};
        TrisTicketTable = {};
        return;
    }
    // Reaches only the blocks of stored columns; those that the work area added are released by
    // FreeReductionWorkBlocks.
    for (uint32_t b = 1; b <= ColumnBlockCount; ++b) {
        if (!table_[b - 1])
            break;
        FreeBlock(uint16_t(b));
    }
}

const uint8_t* ColumnBuffers::StoredRecord(size_t index) const
{
    // Blocks count from 1 and are taken as full up to the last, so index RecordsPerBlock is the
    // record at offset 0 of block 2.
    return RecordAt(uint16_t(index / RecordsPerBlock + 1), uint16_t((index % RecordsPerBlock) * RecordSize));
}

const uint8_t* ColumnBuffers::RecordAt(uint16_t block, uint16_t offset) const
{
    // A record has to lie wholly inside its block, so an offset too near the end gives null, as
    // does a block that is not present.
    if (!BlockPresent(block) || offset + RecordSize > BlockBytes)
        return nullptr;
    return table_[block - 1]->data() + offset;
}

uint8_t* ColumnBuffers::RecordAt(uint16_t block, uint16_t offset)
{
    if (!BlockPresent(block) || offset + RecordSize > BlockBytes)
        return nullptr;
    return table_[block - 1]->data() + offset;
}

SignMasks ColumnBuffers::RecordMasks(const uint8_t* r)
{
    // Reads back the byte order of PutRecord; the closing seventh byte is not part of the masks.
    return {uint16_t(r[0] | (r[1] << 8)), uint16_t(r[2] | (r[3] << 8)), uint16_t(r[4] | (r[5] << 8))};
}
