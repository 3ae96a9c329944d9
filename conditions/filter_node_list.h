// The filter lists of every game as the condition store keeps them: fixed-size nodes in the user's
// order, the first always there, each node's data part followed by its two chain words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conditions/condition_store.h"
#include "core/game.h"

class TableMemory;

struct TFilterListLayout {
    uint16_t NodeBytes = 0;
    // Where the two 32-bit chain words begin (they end the node); they mean nothing outside memory.
    uint16_t ChainAt = 0;
    // The filter columns of Totogol, Tris and the number games carry the list's LinksCompiled word.
    bool HasLinksCompiled = false;
    // Shown once for each node that a load cannot keep.
    std::string_view MemoryMessage;
};

// The layout of a filter-list kind; null for the other kinds.
const TFilterListLayout* FilterListLayout(TConditionKind kind);

// The list object of a filter-list kind; the editors' own list types derive from it.
class TFilterNodeList : public TConditionData {
public:
    explicit TFilterNodeList(TConditionKind kind);

    // The first node.
    std::span<uint8_t> Record() override { return Node(1); }

    TConditionKind Kind() const { return kind_; }
    const TFilterListLayout& Layout() const { return *layout_; }
    uint16_t Count() const { return uint16_t(nodes_.size()); }
    // position 1..Count
    std::span<uint8_t> Node(int position) { return nodes_[size_t(position - 1)]; }
    std::span<const uint8_t> Node(int position) const { return nodes_[size_t(position - 1)]; }
    // A zero-filled node at the end; false (and nothing added) when the memory refuses it or the list
    // holds 65,535 nodes.
    bool Append(TableMemory& memory);
    // Takes node position 1..Count out of the list; the last node always stays.
    void Remove(int position)
    {
        if (Count() > 1 && position >= 1 && position <= Count())
            nodes_.erase(nodes_.begin() + (position - 1));
    }
    // Only the first node stays.
    void KeepFirst() { nodes_.resize(1); }
    // A zero-filled node at position 1..Count+1, the nodes from there on moving one place down;
    // false as for Append.
    bool InsertAt(int position, TableMemory& memory);
    // Removes the node at position 1..Count; the last node left is never removed.
    void RemoveAt(int position);

    uint16_t LinksCompiled = 0;

private:
    TConditionKind kind_;
    const TFilterListLayout* layout_;
    std::vector<std::vector<uint8_t>> nodes_;
};

// The list object of the game's kind, null when the kind is not a filter list or has no object.
TFilterNodeList* FilterNodeListOf(TGame game, TConditionKind kind);

// The position shown by a filter-column window: each number in four digits, " su " between.
std::string FilterColumnPositionText(int current, int count);
