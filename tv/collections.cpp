// Collections: owned items, the platform's limits and errors, sorted insertion and the stream forms.
#include "tv/collections.h"

#include <algorithm>
#include <cstring>

#include "tv/run_error.h"
#include "tv/stream.h"

// Holds lists of item pointers, grows them in steps up to a limit and moves them to and from
// streams. Insert goes through AtInsert, which makes room, while loading reads a header first and
// then appends the items with ReadItems. Sorted lists rest on the binary Search, which gives
// Insert and IndexOf both the answer and the position. FreeItem, GetItem and PutItem alone know
// what an item is, so the string classes, which replace them, load and free their items from their
// own constructors and destructor.
TCollection::TCollection(int aLimit, int aDelta) : Delta(std::max(0, aDelta))
{
    SetLimit(aLimit);
}

TCollection::TCollection(StreamableInit, TStream& s, THeaderOnly)
{
    int count = s.ReadI16();
    int limit = s.ReadI16();
    Delta = std::max<int>(0, s.ReadI16());
    // Every item takes at least one byte.
    if (count < 0 || count > MaxCollectionSize || count > s.Remaining()) {
        // An error already on the stream is kept rather than overwritten.
        if (s.Status == stOk) s.Error(stReadError, 0);
        count = 0;
    }
    // A stored limit below the count, even a negative one, is raised to the count; SetLimit caps
    // it and reserves the room.
    SetLimit(std::max(limit, count));
    pendingCount_ = count;
}

TCollection::TCollection(StreamableInit, TStream& s) : TCollection(streamableInit, s, THeaderOnly{})
{
    ReadItems(s);
}

TCollection::~TCollection()
{
    FreeAll();
}

// Appends in stream order without searching, so a sorted list keeps the order in which it was
// stored. Items read before a failure stay in the list.
void TCollection::ReadItems(TStream& s)
{
    for (int i = 0; i < pendingCount_ && s.Status == stOk; ++i) {
        void* item = GetItem(s);
        if (s.Status != stOk) {
            // This item is not in the list yet, so FreeAll would never reach it.
            if (item) FreeItem(item);
            break;
        }
        items_.push_back(item);
    }
    pendingCount_ = 0;
}

void TCollection::StoreHeader(TStream& s) const
{
    s.WriteI16(int16_t(Count()));
    s.WriteI16(int16_t(limit_));
    s.WriteI16(int16_t(Delta));
}

void TCollection::Store(TStream& s) const
{
    StoreHeader(s);
    for (void* item : items_) PutItem(s, item);
}

void* TCollection::At(int index) const
{
    if (index < 0 || index >= Count()) {
        // Error is not const, hence the cast; nullptr is the result if an override of Error
        // returns.
        const_cast<TCollection*>(this)->Error(coIndexError, index);
        return nullptr;
    }
    return items_[size_t(index)];
}

void TCollection::AtPut(int index, void* item)
{
    if (index < 0 || index >= Count()) {
        Error(coIndexError, index);
        return;
    }
    // The pointer that was in this slot is not freed here.
    items_[size_t(index)] = item;
}

void TCollection::AtInsert(int index, void* item)
{
    // The item is owned from here on, so a refused one is freed before the error unwinds.
    if (index < 0 || index > Count()) {
        if (item) FreeItem(item);
        Error(coIndexError, index);
        return;
    }
    // With limit 10 and Delta 5 the eleventh item raises the limit to 15. With Delta 0, or at
    // MaxCollectionSize, SetLimit leaves it unchanged and the second test reports the overflow.
    if (Count() == limit_) SetLimit(limit_ + Delta);
    if (Count() == limit_) {
        if (item) FreeItem(item);
        Error(coOverflow, index);
        return;
    }
    items_.insert(items_.begin() + index, item);
}

void TCollection::AtDelete(int index)
{
    if (index < 0 || index >= Count()) {
        Error(coIndexError, index);
        return;
    }
    items_.erase(items_.begin() + index);
}

void TCollection::AtFree(int index)
{
    void* item = At(index);
    // Taken out before it is freed, so the list never holds a pointer to a destroyed item.
    AtDelete(index);
    if (item) FreeItem(item);
}

bool TCollection::Insert(void* item)
{
    AtInsert(Count(), item);
    return true;
}

void TCollection::Delete(void* item)
{
    // A missing item gives -1 here, which AtDelete reports as coIndexError.
    AtDelete(IndexOf(item));
}

void TCollection::Free(void* item)
{
    Delete(item);
    if (item) FreeItem(item);
}

void TCollection::DeleteAll()
{
    // Nothing is freed: the items now belong to whoever still holds their pointers.
    items_.clear();
}

void TCollection::FreeAll()
{
    std::vector<void*> items;
    // The list is already empty while the items are destroyed, so a FreeItem that looks at it sees
    // none of them. limit_ keeps its value.
    items.swap(items_);
    for (void* item : items) {
        if (item) FreeItem(item);
    }
}

int TCollection::IndexOf(const void* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TCollection::ForEach(const std::function<void(void*)>& action) const
{
    // Count is read again at each step, so the action may change the list; if it removes the
    // current item, the one that moves into its place is skipped.
    for (int i = 0; i < Count(); ++i) action(items_[size_t(i)]);
}

void* TCollection::FirstThat(const std::function<bool(void*)>& test) const
{
    for (int i = 0; i < Count(); ++i) {
        if (test(items_[size_t(i)])) return items_[size_t(i)];
    }
    return nullptr;
}

void* TCollection::LastThat(const std::function<bool(void*)>& test) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (test(items_[size_t(i)])) return items_[size_t(i)];
    }
    return nullptr;
}

void TCollection::Pack()
{
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
}

void TCollection::SetLimit(int aLimit)
{
    // Keeps Count <= limit_ <= MaxCollectionSize, which the fullness test in AtInsert relies on.
    aLimit = std::clamp(aLimit, Count(), MaxCollectionSize);
    limit_ = aLimit;
    items_.reserve(size_t(limit_));
}

void TCollection::Error(int code, int)
{
    RunError(212 - code);
}

void TCollection::FreeItem(void* item)
{
    delete static_cast<TStreamable*>(item);
}

void* TCollection::GetItem(TStream& s)
{
    return s.Get().release();
}

void TCollection::PutItem(TStream& s, void* item) const
{
    s.Put(static_cast<const TStreamable*>(item));
}

// --- TSortedCollection

TSortedCollection::TSortedCollection(int aLimit, int aDelta) : TCollection(aLimit, aDelta) {}

TSortedCollection::TSortedCollection(StreamableInit, TStream& s, THeaderOnly)
    : TCollection(streamableInit, s, THeaderOnly{})
{
    Duplicates = s.ReadBool();
}

void TSortedCollection::StoreHeader(TStream& s) const
{
    TCollection::StoreHeader(s);
    s.WriteBool(Duplicates);
}

const void* TSortedCollection::KeyOf(const void* item) const
{
    return item;
}

// Halves the range l..h until it is empty; l then stands at the first item not below the key. In
// a, c, c, e with Duplicates, looking for c tests position 1 (equal, h = 0), then 0 (below, l = 1)
// and ends with index 1.
bool TSortedCollection::Search(const void* key, int& index) const
{
    bool found = false;
    int l = 0;
    int h = Count() - 1;
    while (l <= h) {
        int i = (l + h) / 2;
        int c = Compare(KeyOf(At(i)), key);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                // Without duplicates the match is unique: h is already i - 1, so this ends the
                // loop with index at the match.
                if (!Duplicates) l = i;
            }
        }
    }
    index = l;
    return found;
}

bool TSortedCollection::Insert(void* item)
{
    int index;
    // Search comes first in the test because it also sets index, which is needed when Duplicates
    // lets an equal key in.
    if (!Search(KeyOf(item), index) || Duplicates) {
        AtInsert(index, item);
        return true;
    }
    if (item) FreeItem(item);
    return false;
}

int TSortedCollection::IndexOf(const void* item) const
{
    int index;
    if (!Search(KeyOf(item), index)) return -1;
    // Equal keys are not enough here: the scan goes on from the first of them to the very same
    // pointer, and reaching Count means it is absent. Without Duplicates an equal key is taken as
    // the item.
    if (Duplicates) {
        while (index < Count() && At(index) != item) ++index;
    }
    return index < Count() ? index : -1;
}

// --- TStringCollection

namespace {

const std::string& AsString(const void* item)
{
    // Static, so that the reference returned for a nil item stays valid.
    static const std::string empty;
    return item ? *static_cast<const std::string*>(item) : empty;
}

}  // namespace

TStringCollection::TStringCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

TStringCollection::TStringCollection(StreamableInit, TStream& s, THeaderOnly)
    : TSortedCollection(streamableInit, s, THeaderOnly{})
{
}

TStringCollection::TStringCollection(StreamableInit, TStream& s)
    : TStringCollection(streamableInit, s, THeaderOnly{})
{
    ReadItems(s);
}

TStringCollection::~TStringCollection()
{
    // Must happen here, while FreeItem still deletes strings; the base destructor then finds an
    // empty list.
    FreeAll();
}

int TStringCollection::Compare(const void* key1, const void* key2) const
{
    const std::string& a = AsString(key1);
    const std::string& b = AsString(key2);
    // Bytes compare as unsigned, so upper case sorts before lower case and codes above 127 last.
    // When one string begins the other, the shorter comes first: AB before ABC.
    int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (c != 0) return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void TStringCollection::FreeItem(void* item)
{
    delete static_cast<std::string*>(item);
}

void* TStringCollection::GetItem(TStream& s)
{
    return new std::string(s.ReadStr());
}

void TStringCollection::PutItem(TStream& s, void* item) const
{
    // A nil item is written as an empty string and so comes back as a real, empty item.
    s.WriteStr(AsString(item));
}

const std::string& TStringCollection::Str(int index) const
{
    return AsString(At(index));
}

bool TStringCollection::InsertStr(std::string_view s)
{
    // The new string belongs to Insert, which frees it when it is refused.
    return Insert(new std::string(s));
}

// --- TStrCollection

TStrCollection::TStrCollection(int aLimit, int aDelta) : TStringCollection(aLimit, aDelta) {}

TStrCollection::TStrCollection(StreamableInit, TStream& s) : TStringCollection(streamableInit, s, THeaderOnly{})
{
    // Read here and not by the base's loading constructor, where GetItem would still be the one
    // for short strings.
    ReadItems(s);
}

void* TStrCollection::GetItem(TStream& s)
{
    return new std::string(s.StrRead());
}

void TStrCollection::PutItem(TStream& s, void* item) const
{
    s.StrWrite(AsString(item));
}

void RegisterObjects()
{
    static const bool registered = [] {
        RegisterType<TCollection>(50);
        RegisterType<TStringCollection>(51);
        RegisterType<TStrCollection>(69);
        return true;
    }();
    (void)registered;
}
