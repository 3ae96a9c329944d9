// String collections of the program's lists: descending, in insertion order, and report lines sorted
// by one of their columns.
#pragma once

#include "tv/collections.h"

// Stream form: the string collection's.
class TDescendingStringCollection : public TStringCollection {
public:
    using TStringCollection::TStringCollection;
    TDescendingStringCollection(StreamableInit, TStream& s) : TStringCollection(streamableInit, s) {}

    int Compare(const void* key1, const void* key2) const override;
};

// Every new item goes to the end: the lines of the list windows keep the order they were added in.
class TUnsortedStringCollection : public TStringCollection {
public:
    using TStringCollection::TStringCollection;

    int Compare(const void* key1, const void* key2) const override;
};

// Fixed-column report lines. Mode 1 sorts them ascending as they stand; modes 2, 3 and 4 descending by
// the column that starts at position 12, 16 or 32, ties broken by the first 10 characters.
class TColumnSortCollection : public TStringCollection {
public:
    using TStringCollection::TStringCollection;

    int Compare(const void* key1, const void* key2) const override;
    // The order applies to insertions only: callers empty and refill the collection after it.
    void SetSortMode(uint16_t mode);

    uint16_t SortMode = 1;
};
