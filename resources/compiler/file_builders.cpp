// Builders of the drop-down list control.
#include "resources/compiler/file_builders.h"

#include "resources/compiler/standard_builders.h"
#include "resources/compiler/view_builders.h"
#include "tv/input_line.h"
#include "ui/combo_list.h"

namespace {

// Builds a drop-down button together with the list it offers, and registers the builders of both.
// The button is constructed without an input line, and LinkRezField is then given its Link member
// to fill from the name in the source.
std::unique_ptr<TStreamable> BuildComboButton(TRezNode& n)
{
    TRect bounds = n.Rect("bounds");
    std::unique_ptr<TComboItems> items = BuildRezObjectAs<TComboItems>(n.Field("items"), "the items of a drop-down list");
    // The value nil gets past Field and comes back as null, so it is refused here.
    if (!items) throw TRezError(n.Pos(), "a drop-down list needs its items");
    auto b = std::make_unique<TComboButton>(bounds, nullptr, items.release());
    LinkRezField(n, "link", "an input line", b->Link);
    ApplyViewFields(n, *b);
    return b;
}

}  // namespace

void RegisterFileRezBuilders()
{
    if (AlreadyRegistered<RegisterFileRezBuilders>())
        return;
    RegisterComboTypes();
    RegisterRezBuilder("TComboItems", [](TRezNode& n) { return BuildRezStrings<TComboItems>(n, 255); });
    RegisterRezBuilder("TComboButton", BuildComboButton);
}
