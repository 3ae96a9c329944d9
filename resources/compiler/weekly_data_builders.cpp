// Builders of the weekly-data dialogs and the indicators.
#include "resources/compiler/weekly_data_builders.h"

#include "resources/compiler/rez_builder.h"
#include "resources/compiler/view_builders.h"
#include "systems/weekly_data_dialog.h"
#include "tv/group.h"
#include "ui/advancing_digit_input_line.h"
#include "ui/dialog_indicators.h"
#include "ui/hint_status_line.h"

namespace {

// Builds the weekly-data dialog and four indicators from resource nodes, each under its type name.
// RegisterWeeklyDataRezBuilders registers the types and then the builders; an indicator gets its
// bounds and the common view fields, while a dialog is built whole and then walked to make some of
// its lines unselectable.
template <class T>
std::unique_ptr<TStreamable> BuildIndicator(TRezNode& n)
{
    auto v = std::make_unique<T>(n.Rect("bounds"));
    ApplyViewFields(n, *v);
    return v;
}

// The third percentage of a row shows 100 less the other two: it takes no focus.
void MakeComplementsDisplayOnly(TGroup& group)
{
    group.ForEachInserted([](TView* v) {
        // Clears only the ofSelectable bit; the other options stay as they were built.
        if (auto* line = dynamic_cast<TAdvancingDigitInputLine*>(v); line && line->Role == 3)
            line->Options &= uint16_t(~ofSelectable);
        // Goes down into nested groups, so a line at any depth is reached.
        if (auto* g = dynamic_cast<TGroup*>(v)) MakeComplementsDisplayOnly(*g);
    });
}

}  // namespace

void RegisterWeeklyDataRezBuilders()
{
    if (AlreadyRegistered<RegisterWeeklyDataRezBuilders>())
        return;
    RegisterShellTypes();
    RegisterWeeklyDataDialogTypes();
    RegisterRezBuilder("TWeeklyDataDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        std::unique_ptr<TWeeklyDataDialog> d = BuildRezDialog<TWeeklyDataDialog>(n);
        // Must follow BuildRezDialog, which inserts the views and applies their options; before it
        // there would be no lines to find.
        MakeComplementsDisplayOnly(*d);
        return d;
    });
    RegisterRezBuilder("TTripleDoubleIndicator", BuildIndicator<TTripleDoubleIndicator>);
    RegisterRezBuilder("TMatchColumnIndicator", BuildIndicator<TMatchColumnIndicator>);
    RegisterRezBuilder("TFullCombinationIndicator", BuildIndicator<TFullCombinationIndicator>);
    RegisterRezBuilder("TReducedAvailableIndicator", BuildIndicator<TReducedAvailableIndicator>);
}
