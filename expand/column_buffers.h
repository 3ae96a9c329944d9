// The column buffers: while a reduction or a condensation follows the expansion, every accepted
// column stays in memory as a 7-byte record in blocks of 21000 bytes (3000 records, at most 410
// blocks); the reduction's work area follows the expanded records in the same blocks. Tris keeps
// its own three tables instead. The limits are the configured ones, never a figure of the machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/sign_columns.h"
#include "expand/expansion_state.h"

struct ColumnBufferLimits {
    // The most blocks the expanded columns may take (the expansion settings' buffer count).
    uint16_t ExpansionBlockLimit = 409;
    // What a new expansion block must leave free of the budget.
    uint32_t MemoryReserve = 42000;
    // The memory the buffers may take in all: by default room for every block and the reserve, so
    // only the block limit counts.
    uint64_t HeapBudget = 410ull * 21000 + 42000;
};

class ColumnBuffers {
public:
    static constexpr size_t RecordSize = 7;
    static constexpr size_t BlockBytes = 21000;
    static constexpr size_t RecordsPerBlock = BlockBytes / RecordSize;  // 3000
    static constexpr size_t BlockTableSize = 410;
    // One entry of the table always stays for the reduction's work area.
    static constexpr uint16_t MaxExpansionBlockLimit = BlockTableSize - 1;
    static constexpr size_t TrisWorkTableBytes = 27000;
    static constexpr size_t TrisTicketTableEntries = 4000;  // 16-byte compound tickets

    using Block = std::array<uint8_t, BlockBytes>;

    // Reports and stops through the run state.
    explicit ColumnBuffers(ExpansionRunState& state);
    ~ColumnBuffers();

    // A limit above what the block table can take next to a work-area block is lowered to it.
    void SetLimits(const ColumnBufferLimits& limits);
    const ColumnBufferLimits& Limits() const { return limits_; }

    // For a new run. Tris takes its three tables (false, with the memory message and a stop, when
    // they cannot be had).
    bool InitColumnBuffers(TGame game);
    // 0 a block was added, 1 refused (block limit reached, or the budget would fall below the
    // reserve, or no memory).
    int NewColumnBlock();

    // Appends the column with status 0. A refused block runs the intermediate pass, then asks
    // once more; a second refusal reports "Memoria insufficiente: sistema troppo grande." and
    // stops, and the column is not stored. False when the column was not stored.
    bool StoreColumn1X2(const SignMasks& column);
    // The same for a Totogol column (boxes 1..16, 17..32); with condensation on, a full buffer is
    // not reduced but reported, and the second request decides.
    bool StoreColumnTotogol(uint16_t low, uint16_t high, bool condensationOn);

    // The reduction's work area, after the last expanded record.
    bool StartReductionWorkArea();
    int StoreReducedColumn1X2(const SignMasks& column);
    int StoreReducedColumnTotogol(uint16_t low, uint16_t high);
    int ExtendReductionWorkArea();
    void FreeReductionWorkBlocks();
    void FreeColumnBuffers();

    // The pass that reduces or condenses what is buffered, writes it and empties the buffers
    // (calling FreeColumnBuffers and InitColumnBuffers), run when the expanded columns fill their
    // blocks. Without one the buffers stay full.
    std::function<void(ColumnBuffers&)> IntermediatePass;

    // Record j (0-based) of all the expanded records, and the record at a block (1-based) and
    // byte offset.
    const uint8_t* StoredRecord(size_t index) const;
    const uint8_t* RecordAt(uint16_t block, uint16_t offset) const;
    uint8_t* RecordAt(uint16_t block, uint16_t offset);
    static SignMasks RecordMasks(const uint8_t* record);
    bool BlockPresent(uint16_t block) const { return block >= 1 && block <= BlockTableSize && table_[block - 1]; }

    bool ColumnBufferingOn = false;
    uint16_t ColumnBlockCount = 0;
    uint16_t LastBlockFill = BlockBytes;
    uint32_t StoredColumnCount = 0;
    uint16_t WorkAreaStartBlock = 0;
    uint16_t WorkAreaStartOffset = 0;
    uint16_t WorkAreaEndBlock = 0;
    uint16_t WorkAreaFill = 0;

    // Tris: two work tables and the compound tickets of the condensation.
    std::vector<uint8_t> TrisWorkTable1;
    std::vector<uint8_t> TrisWorkTable2;
    std::vector<uint8_t> TrisTicketTable;
    uint16_t TrisTicketCount = 0;

    uint64_t BytesInUse() const { return bytesInUse_; }

private:
    bool AllocateBlock(uint16_t number);
    void FreeBlock(uint16_t number);
    bool Free(uint64_t bytes) const { return limits_.HeapBudget >= bytesInUse_ + bytes; }
    void PutRecord(uint16_t block, uint16_t offset, const SignMasks& column);
    bool StoreExpanded(const SignMasks& column, bool reduceWhenFull);
    void MemoryFailure();

    ExpansionRunState& state_;
    ColumnBufferLimits limits_;
    std::array<std::unique_ptr<Block>, BlockTableSize> table_;
    uint64_t bytesInUse_ = 0;
    TGame game_ = TGame::None;
};

std::string BufferMemoryMessage();
std::string TotogolCondensationTooLargeMessage();
std::string WorkAreaFullMessage();
