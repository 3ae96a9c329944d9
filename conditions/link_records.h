// The records of the Links and recovery levels that the user edits: their byte layouts are the data
// records of the Link dialogs and the blocks of the system files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "conditions/short_string.h"

constexpr int LinkNumberMax = 255;
constexpr int RecoveryLevelMax = 36;
constexpr int SinglePointScores = 14;  // scores 0..13
constexpr int CrossedRecoveryLevelRows = 18;
constexpr int CrossLinkNodeLinks = 10;

// Each range is a text "min..max"; an empty text takes the default of its field.
struct TLinkRecord {
    TShortString<10> FiltersRange;   // default n..n, n the Link's member count
    TShortString<12> PointSumRange;  // default "0..65525"
    std::array<TShortString<10>, SinglePointScores> SinglePointRange;  // default "0..9999"
};
static_assert(sizeof(TLinkRecord) == 178);

// Links 1..255 in order (entry 0 is Link 1).
struct TLinkTable {
    std::array<TLinkRecord, LinkNumberMax> Links{};
    TLinkRecord& Link(int number) { return Links[size_t(number - 1)]; }
};
static_assert(sizeof(TLinkTable) == 45390);

struct TRecoveryLevelRecord {
    TShortString<10> Range;  // default 0..n, n the level's count
};
static_assert(sizeof(TRecoveryLevelRecord) == 11);

// Levels 1..36, then the total over all levels.
struct TRecoveryLevelTable {
    std::array<TRecoveryLevelRecord, RecoveryLevelMax + 1> Levels{};
    TRecoveryLevelRecord& Level(int level) { return Levels[size_t(level - 1)]; }
    TRecoveryLevelRecord& Total() { return Levels[RecoveryLevelMax]; }
};
static_assert(sizeof(TRecoveryLevelTable) == 407);

struct TCrossedRecoveryLevelRow {
    TShortString<18> Levels;  // the level characters to add up, cut at the first blank
    TShortString<10> Range;
};
static_assert(sizeof(TCrossedRecoveryLevelRow) == 30);

struct TCrossedRecoveryLevelTable {
    std::array<TCrossedRecoveryLevelRow, CrossedRecoveryLevelRows> Rows{};
};
static_assert(sizeof(TCrossedRecoveryLevelTable) == 540);

// One crossed Link: up to ten Link numbers and the allowed numbers of holding Links ("0".."9", "A"
// for 10). The stored node carries two link words after the fields; they mean nothing in a file.
struct TCrossLinkNode {
    std::array<TShortString<3>, CrossLinkNodeLinks> Links;
    TShortString<11> Presences;
    uint8_t ChainWords[8] = {};
};
static_assert(sizeof(TCrossLinkNode) == 60);
constexpr size_t CrossLinkNodeFieldBytes = 52;

// Has a Presences text and at least one Link text.
bool IsCrossLinkNodeUsed(const TCrossLinkNode& node);
// All ten Link texts and the Presences text are empty.
bool IsCrossLinkNodeEmpty(const TCrossLinkNode& node);
// At least one Link text.
bool CrossLinkNodeHasLink(const TCrossLinkNode& node);

// The crossed Links of a system in the user's order; the first node always exists.
class TCrossLinkList {
public:
    TCrossLinkList() : nodes_(1) {}

    uint16_t Count() const { return uint16_t(nodes_.size()); }
    // position 1..Count
    TCrossLinkNode& Node(int position) { return nodes_[size_t(position - 1)]; }
    const TCrossLinkNode& Node(int position) const { return nodes_[size_t(position - 1)]; }
    // A zero-filled node at the end.
    void Append() { nodes_.emplace_back(); }
    // Unlinks and frees the node at a position above 1; the first node is never removed, but a
    // removal at position 1 takes its successor's record into it.
    void Remove(int position);
    // For a file being read: count nodes, all zero-filled (at least 1).
    void Resize(uint16_t count) { nodes_.assign(count ? count : 1, TCrossLinkNode{}); }

private:
    std::vector<TCrossLinkNode> nodes_;
};
