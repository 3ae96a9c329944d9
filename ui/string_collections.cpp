// String collections of the program's lists.
#include "ui/string_collections.h"

#include <algorithm>
#include <string>

int TDescendingStringCollection::Compare(const void* key1, const void* key2) const
{
    return -TStringCollection::Compare(key1, key2);
}

int TUnsortedStringCollection::Compare(const void*, const void*) const
{
    return -1;
}

namespace {

// The key with its first 10 characters appended, from which the first `cut` are removed: the sort
// column first, then the line's number.
std::string ColumnKey(const void* key, size_t cut)
{
    std::string s = key ? *static_cast<const std::string*>(key) : std::string();
    std::string k = s + s.substr(0, 10);
    k.erase(0, std::min(cut, k.size()));
    return k;
}

}  // namespace

int TColumnSortCollection::Compare(const void* key1, const void* key2) const
{
    size_t cut;
    switch (SortMode) {
    case 2: cut = 11; break;
    case 3: cut = 15; break;
    case 4: cut = 31; break;
    default: return TStringCollection::Compare(key1, key2);
    }
    std::string a = ColumnKey(key1, cut);
    std::string b = ColumnKey(key2, cut);
    return -TStringCollection::Compare(&a, &b);
}

void TColumnSortCollection::SetSortMode(uint16_t mode)
{
    SortMode = mode;
}
