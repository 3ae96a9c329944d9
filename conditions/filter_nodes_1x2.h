// The nodes of the four filter lists of Totocalcio and Totip (filter columns, filter sequences,
// points columns, weight columns): where each field lies, the new node's defaults, and the two tests
// of a node (whether it takes part in the compile, whether it may be dropped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "conditions/condition_kinds.h"

class TConditionData;

namespace FilterColumnNode1X2 {
constexpr size_t Bytes = 145;
constexpr size_t CellsAt = 0;  // 13 cells of string[3]
constexpr size_t CellBytes = 4;
constexpr size_t CellLength = 3;
constexpr size_t PresencesAt = 52;       // string[14]
constexpr size_t RecoveryLettersAt = 67; // string[14]
constexpr size_t MinimumRunsAt = 82;     // string[12]
constexpr size_t MaximumRunsAt = 95;     // string[12]
constexpr size_t LinkAt = 108;           // string[3]
constexpr size_t ValueAt = 112;          // string[3]
constexpr size_t ControlKindAt = 116;    // string[20]
constexpr size_t ChainAt = 137;
}  // namespace FilterColumnNode1X2

namespace SequenceFilterNode1X2 {
constexpr size_t Bytes = 116;
constexpr size_t CellsAt = 0;  // 8 cells of string[3]
constexpr size_t CellBytes = 4;
constexpr size_t CellLength = 3;
constexpr int Cells = 8;
constexpr size_t StepAt = 32;    // string[3]
constexpr size_t StartAt = 36;   // string[3]
constexpr size_t EndAt = 40;     // string[3]
constexpr size_t PresencesAt = 44;
constexpr size_t RecoveryLettersAt = 59;
constexpr size_t MinimumRunsAt = 74;
constexpr size_t MaximumRunsAt = 87;
constexpr size_t LinkAt = 100;
constexpr size_t ValueAt = 104;
constexpr size_t ChainAt = 108;
}  // namespace SequenceFilterNode1X2

namespace PointsColumnNode1X2 {
constexpr size_t Bytes = 98;
constexpr size_t CellsAt = 0;  // 13 cells of string[1]
constexpr size_t CellBytes = 2;
constexpr size_t CellLength = 1;
constexpr size_t PresencesAt = 26;       // string[27]
constexpr size_t RecoveryLettersAt = 54; // string[27]
constexpr size_t LinkAt = 82;
constexpr size_t ValueAt = 86;
constexpr size_t ChainAt = 90;
}  // namespace PointsColumnNode1X2

namespace WeightColumnNode1X2 {
constexpr size_t Bytes = 146;
constexpr size_t CellsAt = 0;  // 13 rows of string[8]
constexpr size_t CellBytes = 9;
constexpr size_t CellLength = 8;
constexpr size_t AllowedSumsAt = 117;    // string[10]
constexpr size_t RecoveryLetterAt = 128; // string[1]
constexpr size_t LinkAt = 130;
constexpr size_t ValueAt = 134;
constexpr size_t ChainAt = 138;
}  // namespace WeightColumnNode1X2

// The control kind of a new filter column: the kind's text and eight blanks.
constexpr std::string_view NewFilterColumnKind1X2 = "1-QUANTITA'        ";

// What sets the four lists apart where they are handled alike.
struct TFilterListFacts1X2 {
    TConditionKind Kind;
    size_t NodeBytes;
    size_t CellsAt;
    size_t CellBytes;
    size_t CellLength;
    int CellCount;     // 13, or 8 for the sequences
    bool RowsOfGame;   // only the game's matches count (all but the sequences)
    size_t LinkAt;
    size_t ValueAt;
    size_t ChainAt;
    // The bytes of the cells (what a copy of the cells only takes).
    size_t CellBlockBytes() const { return CellBytes * size_t(CellCount); }
};

// The facts of a sign-game filter list kind (and of the Tris filter columns, which share the block
// commands); null for the other kinds.
const TFilterListFacts1X2* FilterListFacts1X2(TConditionKind kind);

// 13 for Totocalcio, 12 for Totip.
int FilterPositionCount1X2(TGame game);

// The defaults of a node just made: Link "0", Value "1", the filter column's control kind, the
// sequence's step, start and end (the game's last match).
void SetNewNodeDefaults1X2(TConditionKind kind, TGame game, std::span<uint8_t> node);
// The defaults of the node a "+" appends: as a new node, the Link (and the sequence's step) taken
// from the node before it.
void SetAppendedNodeDefaults1X2(TConditionKind kind, TGame game, std::span<const uint8_t> previous,
                                std::span<uint8_t> node);

// Whether the node takes part in the compile: some cell of the game's matches is filled. A blank
// Link does not keep a filled node out: it compiles as no Link.
bool IsFilterNodeUsed1X2(TConditionKind kind, TGame game, std::span<const uint8_t> node);
// Whether a node after another may be dropped: no cell is filled and the kind's counts are empty.
bool IsFilterNodeEmpty1X2(TConditionKind kind, TGame game, std::span<const uint8_t> node);

// The list object of a kind with its first node set to the defaults of the current game; null
// when the memory refuses it.
std::unique_ptr<TConditionData> MakeFilterList1X2(TConditionKind kind);
