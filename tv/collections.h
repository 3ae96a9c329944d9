// Collections: growing lists of owned items with the platform's limits, in insertion order or sorted,
// and their stream forms (50 TCollection, 51 TStringCollection, 69 TStrCollection).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/streamable.h"

class TStream;

// The most items a collection holds.
constexpr int MaxCollectionSize = 16380;

// Codes given to TCollection::Error, which makes them run-time errors 212 - code (213, 214).
enum : int {
    coIndexError = -1,  // an index outside 0..Count-1 (0..Count for an insertion)
    coOverflow = -2,    // the collection is full and cannot grow (Delta 0, or MaxCollectionSize reached)
};

// Items are pointers that the collection owns: FreeItem destroys one (a TCollection holds registered
// objects; derived collections hold what their FreeItem, GetItem and PutItem know). Nil items are
// allowed. A class that overrides FreeItem calls FreeAll in its own destructor: the base destructor can
// only free with the base's FreeItem.
//
// Stream form (ours): Count, Limit and Delta as 16-bit integers, the fields that derived classes add to
// the header (TSortedCollection: Duplicates as one byte), then Count items by PutItem. A count beyond
// MaxCollectionSize or beyond what the stream still holds is stReadError.
class TCollection : public TStreamable {
public:
    TCollection(int aLimit, int aDelta);
    TCollection(StreamableInit, TStream& s);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return int(items_.size()); }
    int Limit() const { return limit_; }
    int Delta = 0;

    void* At(int index) const;
    void AtPut(int index, void* item);
    void AtInsert(int index, void* item);
    // Takes the item out without destroying it.
    void AtDelete(int index);
    void AtFree(int index);
    // Appends; sorted collections insert in order. False when the item was not taken (a sorted
    // collection without duplicates that already holds its key): it has then been freed.
    virtual bool Insert(void* item);
    void Delete(void* item);
    void Free(void* item);
    void DeleteAll();
    void FreeAll();
    // -1 when the item is not there.
    virtual int IndexOf(const void* item) const;
    void ForEach(const std::function<void(void*)>& action) const;
    void* FirstThat(const std::function<bool(void*)>& test) const;
    void* LastThat(const std::function<bool(void*)>& test) const;
    // Removes the nil items.
    void Pack();
    // The capacity: never below Count, never above MaxCollectionSize.
    virtual void SetLimit(int aLimit);
    virtual void Error(int code, int info);

    virtual void FreeItem(void* item);
    virtual void* GetItem(TStream& s);
    virtual void PutItem(TStream& s, void* item) const;
    void Store(TStream& s) const override;

protected:
    // The Load constructor of a derived class that reads items of its own kind: it reads the header
    // only, and the derived constructor ends with ReadItems once its own header fields are read (the
    // base cannot call the derived GetItem while it is being built).
    struct THeaderOnly {};
    TCollection(StreamableInit, TStream& s, THeaderOnly);
    void ReadItems(TStream& s);
    virtual void StoreHeader(TStream& s) const;

private:
    std::vector<void*> items_;
    int limit_ = 0;
    int pendingCount_ = 0;
};

class TSortedCollection : public TCollection {
public:
    TSortedCollection(int aLimit, int aDelta);

    // Negative, 0 or positive as key1 comes before, with or after key2.
    virtual int Compare(const void* key1, const void* key2) const = 0;
    virtual const void* KeyOf(const void* item) const;
    // True when an item with the key is there; index is then its position (the first of equal keys when
    // Duplicates), otherwise the position where the key would go.
    virtual bool Search(const void* key, int& index) const;
    // Inserts in order; an equal key goes before the equal ones already there when Duplicates, and is
    // not taken (freed, false) otherwise.
    bool Insert(void* item) override;
    int IndexOf(const void* item) const override;

    bool Duplicates = false;

protected:
    TSortedCollection(StreamableInit, TStream& s, THeaderOnly);
    void StoreHeader(TStream& s) const override;
};

// Code page 437 strings (std::string items), sorted by their bytes; strings of up to 255 characters
// in the stream (a length byte and the characters).
class TStringCollection : public TSortedCollection {
public:
    TStringCollection(int aLimit, int aDelta);
    TStringCollection(StreamableInit, TStream& s);
    ~TStringCollection() override;

    int Compare(const void* key1, const void* key2) const override;
    void FreeItem(void* item) override;
    void* GetItem(TStream& s) override;
    void PutItem(TStream& s, void* item) const override;

    // The item at index as a string (empty for a nil item).
    const std::string& Str(int index) const;
    bool InsertStr(std::string_view s);

protected:
    TStringCollection(StreamableInit, TStream& s, THeaderOnly);
};

// The same collection whose strings are long strings in the stream (a 16-bit length and the
// characters), so that they are not cut at 255.
class TStrCollection : public TStringCollection {
public:
    TStrCollection(int aLimit, int aDelta);
    TStrCollection(StreamableInit, TStream& s);

    void* GetItem(TStream& s) override;
    void PutItem(TStream& s, void* item) const override;
};

// Registers 50 TCollection, 51 TStringCollection and 69 TStrCollection; a second call does nothing.
void RegisterObjects();
