// The builders of string lists and collections.
#include "resources/compiler/standard_builders.h"

#include <memory>

#include "resources/compiler/rez_builder.h"
#include "tv/collections.h"
#include "tv/string_list.h"

namespace {

// Builds string lists and collections from parsed nodes and registers those builders by type name.
// The collections take limit and delta from ReadRezCollectionLimits before items go in; the string
// collections are made by the template in the header, and here differ only in type and in the
// longest text allowed.
std::unique_ptr<TStreamable> BuildStringList(TRezNode& node)
{
    auto list = std::make_unique<TStrListMaker>();
    for (const TRezValue& entry : node.List("strings")) {
        const std::vector<TRezValue>& pair = RezTuple(entry, 2);
        uint16_t key = uint16_t(RezNumber(pair[0], 0, 65535));
        // Put refuses a key it already has; the error stands at the later pair.
        if (!list->Put(key, RezText(pair[1], 255))) {
            throw TRezError(entry.pos, "the key " + std::to_string(key) + " is given twice");
        }
    }
    return list;
}

std::unique_ptr<TStreamable> BuildCollection(TRezNode& node)
{
    const std::vector<TRezValue>& items = node.ListOr("items");
    int limit, delta;
    ReadRezCollectionLimits(node, int(items.size()), limit, delta);
    auto c = std::make_unique<TCollection>(limit, delta);
    // Insert takes a plain pointer, so the item is released to it.
    for (const TRezValue& item : items) c->Insert(BuildRezObject(item).release());
    return c;
}

}  // namespace

void ReadRezCollectionLimits(TRezNode& node, int count, int& limit, int& delta)
{
    if (count > MaxCollectionSize) throw TRezError(node.Pos(), "more items than a collection holds");
    // Three items without limit give limit 3 and delta 5; limit = 2 is refused below.
    limit = int(node.Number("limit", 0, MaxCollectionSize, count));
    delta = int(node.Number("delta", 0, MaxCollectionSize, 5));
    if (limit < count) throw TRezError(node.Pos(), "a limit below the number of items");
}

void RegisterStandardRezBuilders()
{
    RegisterRezBuilder("TStringList", BuildStringList);
    RegisterRezBuilder("TStringCollection", [](TRezNode& n) { return BuildRezStrings<TStringCollection>(n, 255); });
    RegisterRezBuilder("TStrCollection", [](TRezNode& n) { return BuildRezStrings<TStrCollection>(n, 65535); });
    RegisterRezBuilder("TCollection", BuildCollection);
}
