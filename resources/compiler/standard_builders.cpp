// The builders of string lists and collections.
#include "resources/compiler/standard_builders.h"

#include <memory>

#include "resources/compiler/rez_builder.h"
#include "tv/collections.h"
#include "tv/string_list.h"

namespace {

std::unique_ptr<TStreamable> BuildStringList(TRezNode& node)
{
    auto list = std::make_unique<TStrListMaker>();
    for (const TRezValue& entry : node.List("strings")) {
        const std::vector<TRezValue>& pair = RezTuple(entry, 2);
        uint16_t key = uint16_t(RezNumber(pair[0], 0, 65535));
        if (!list->Put(key, RezText(pair[1], 255))) {
            throw TRezError(entry.pos, "the key " + std::to_string(key) + " is given twice");
        }
    }
    return list;
}

void ReadLimits(TRezNode& node, int count, int& limit, int& delta)
{
    limit = int(node.Number("limit", 0, MaxCollectionSize, count));
    delta = int(node.Number("delta", 0, MaxCollectionSize, 5));
    if (count > MaxCollectionSize) throw TRezError(node.Pos(), "more items than a collection holds");
    if (limit < count) throw TRezError(node.Pos(), "a limit below the number of items");
}

template <class TStrings>
std::unique_ptr<TStreamable> BuildStrings(TRezNode& node, size_t maxLen)
{
    const std::vector<TRezValue>& items = node.ListOr("items");
    int limit, delta;
    ReadLimits(node, int(items.size()), limit, delta);
    auto c = std::make_unique<TStrings>(limit, delta);
    c->Duplicates = node.Bool("duplicates", false);
    for (const TRezValue& item : items) {
        if (!c->InsertStr(RezText(item, maxLen))) throw TRezError(item.pos, "a text given twice");
    }
    return c;
}

std::unique_ptr<TStreamable> BuildCollection(TRezNode& node)
{
    const std::vector<TRezValue>& items = node.ListOr("items");
    int limit, delta;
    ReadLimits(node, int(items.size()), limit, delta);
    auto c = std::make_unique<TCollection>(limit, delta);
    for (const TRezValue& item : items) c->Insert(BuildRezObject(item).release());
    return c;
}

}  // namespace

void RegisterStandardRezBuilders()
{
    RegisterRezBuilder("TStringList", BuildStringList);
    RegisterRezBuilder("TStringCollection", [](TRezNode& n) { return BuildStrings<TStringCollection>(n, 255); });
    RegisterRezBuilder("TStrCollection", [](TRezNode& n) { return BuildStrings<TStrCollection>(n, 65535); });
    RegisterRezBuilder("TCollection", BuildCollection);
}
