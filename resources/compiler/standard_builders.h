// The builders of the framework's data types: string lists and collections.
#pragma once

#include <memory>

#include "resources/compiler/rez_builder.h"

// TStringList      strings = [(key, "text"), ...]     keys 0..65535, each once; texts of up to 255
// TStringCollection / TStrCollection
//                  items = ["text", ...], limit (default: the number of items), delta (default 5),
//                  duplicates (default false; an item given twice is then an error)
// TCollection      items = [Object or nil, ...], limit and delta as above
void RegisterStandardRezBuilders();

// For the builders of other libraries' string collections: the limit and delta of a collection of
// count items, and a collection of type T (a TStringCollection) made as TStringCollection is.
void ReadRezCollectionLimits(TRezNode& node, int count, int& limit, int& delta);
template <class T>
std::unique_ptr<T> BuildRezStrings(TRezNode& node, size_t maxLen)
{
    const std::vector<TRezValue>& items = node.ListOr("items");
    int limit, delta;
    ReadRezCollectionLimits(node, int(items.size()), limit, delta);
    auto c = std::make_unique<T>(limit, delta);
    c->Duplicates = node.Bool("duplicates", false);
    for (const TRezValue& item : items) {
        if (!c->InsertStr(RezText(item, maxLen))) throw TRezError(item.pos, "a text given twice");
    }
    return c;
}
