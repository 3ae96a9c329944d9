// Builders of the drop-down list control.
#include "resources/compiler/file_builders.h"

#include "app/combo_list.h"
#include "resources/compiler/view_builders.h"
#include "tv/input_line.h"

namespace {

std::unique_ptr<TStreamable> BuildComboItems(TRezNode& n)
{
    const std::vector<TRezValue>& items = n.ListOr("items");
    if (items.size() > size_t(MaxCollectionSize)) throw TRezError(n.Pos(), "more items than a collection holds");
    int limit = int(n.Number("limit", 0, MaxCollectionSize, int64_t(items.size())));
    int delta = int(n.Number("delta", 0, MaxCollectionSize, 5));
    if (limit < int(items.size())) throw TRezError(n.Pos(), "a limit below the number of items");
    auto c = std::make_unique<TComboItems>(limit, delta);
    c->Duplicates = n.Bool("duplicates", false);
    for (const TRezValue& item : items)
        if (!c->InsertStr(RezText(item, 255))) throw TRezError(item.pos, "a text given twice");
    return c;
}

std::unique_ptr<TStreamable> BuildComboButton(TRezNode& n)
{
    TRect bounds = n.Rect("bounds");
    std::unique_ptr<TComboItems> items = BuildRezObjectAs<TComboItems>(n.Field("items"), "the items of a drop-down list");
    if (!items) throw TRezError(n.Pos(), "a drop-down list needs its items");
    auto b = std::make_unique<TComboButton>(bounds, nullptr, items.release());
    TInputLine*& link = b->Link;
    LinkRezField(n, "link", "an input line", [&link](TView* v) {
        auto* line = dynamic_cast<TInputLine*>(v);
        if (line) link = line;
        return line != nullptr;
    });
    ApplyViewFields(n, *b);
    return b;
}

}  // namespace

void RegisterFileRezBuilders()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComboTypes();
    RegisterRezBuilder("TComboItems", BuildComboItems);
    RegisterRezBuilder("TComboButton", BuildComboButton);
}
