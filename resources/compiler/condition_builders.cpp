// Builders of the Link dialogs.
#include "resources/compiler/condition_builders.h"

#include "conditions/band_dialogs.h"
#include "conditions/filter_columns_lotto_enalotto_window.h"
#include "conditions/filter_columns_tris_dialog.h"
#include "conditions/filter_columns_totogol_window.h"
#include "conditions/filter_lists_1x2_window.h"
#include "conditions/link_dialogs.h"
#include "resources/compiler/view_builders.h"

namespace {

// The n-th of the views the source gives the dialog (from 1; its frame is not one of them), named by
// a field; null when the field is missing.
template <class T>
T* ViewAt(TRezNode& n, TGroup& dialog, size_t first, const std::string& field)
{
    // OptionalField also marks the field as read, so a position given in the source passes the
    // later check for unknown fields.
    const TRezValue* v = n.OptionalField(field);
    if (!v) return nullptr;
    const std::vector<TView*>& views = dialog.Subviews();
    // Positions run from 1 to the number of views the source added. With first = 1 and 5 subviews
    // in all, 1..4 are accepted: 1 picks views[1] and 4 picks views[4], while 0 and 5 are errors.
    // If the source added no views, the upper limit is 0 and every position is refused.
    const int64_t at = RezNumber(*v, 1, int64_t(views.size() - first));
    T* view = dynamic_cast<T*>(views[first + size_t(at - 1)]);
    // The cast gives null when the view is not a T, for instance when a field that needs a TGroup
    // points at a single control. Throwing keeps that apart from the null that means a missing
    // field.
    if (!view) throw TRezError(v->pos, field + " names a view of another kind");
    return view;
}

// Makes the dialog and its subviews, and returns it under its concrete type so that the caller can
// still fill in the members. Through first it reports how many subviews existed before those of
// the source, the offset that ViewAt needs.
template <class T>
std::unique_ptr<T> BuildDialog(TRezNode& n, size_t& first)
{
    auto d = std::make_unique<T>(n.Rect("bounds"), n.Text("title", 255, ""));
    ApplyWindowRezFields(n, *d);
    // This count has to be taken between construction and InsertRezViews. Taken afterwards it
    // would include the source's own views, and ViewAt would have no positions left to accept.
    first = d->Subviews().size();
    InsertRezViews(n, *d);
    return d;
}

}  // namespace

void RegisterConditionRezBuilders()
{
    // Without this early return a second call would end in the std::logic_error that
    // RegisterRezBuilder throws for a repeated name.
    if (AlreadyRegistered<RegisterConditionRezBuilders>())
        return;
    RegisterLinkDialogTypes();
    RegisterFilterColumnsTrisDialogType();
    RegisterFilterColumnsTotogolDialogType();
    RegisterBandDialogTypes();
    RegisterFilterList1X2DialogTypes();

    RegisterRezBuilder("TLinkDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        std::unique_ptr<TLinkDialog> d = BuildDialog<TLinkDialog>(n, first);
        // ViewAt returns pointers to views that the dialog already contains, so these assignments
        // transfer no ownership. A field left out of the source sets its member to null.
        d->FiltersCountText = ViewAt<TView>(n, *d, first, "filtersCountText");
        d->LinkNumberText = ViewAt<TView>(n, *d, first, "linkNumberText");
        d->OfText = ViewAt<TView>(n, *d, first, "ofText");
        d->FourthView = ViewAt<TView>(n, *d, first, "fourthView");
        return d;
    });
    RegisterRezBuilder("TCrossLinkDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        std::unique_ptr<TCrossLinkDialog> d = BuildDialog<TCrossLinkDialog>(n, first);
        d->CountText = ViewAt<TView>(n, *d, first, "countText");
        d->NumberText = ViewAt<TView>(n, *d, first, "numberText");
        d->EditPanel = ViewAt<TGroup>(n, *d, first, "editPanel");
        return d;
    });
    RegisterRezBuilder("TMatchPairBandDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        // BuildDialog requires first, but no positions are read here. A source that gives one for
        // this dialog fails with an unknown field.
        return BuildDialog<TMatchPairBandDialog>(n, first);
    });
    RegisterRezBuilder("TFuturoBandDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        return BuildDialog<TFuturoBandDialog>(n, first);
    });
    RegisterRezBuilder("TSectionBandDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        return BuildDialog<TSectionBandDialog>(n, first);
    });
    RegisterRezBuilder("TFilterColumnsTrisDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        std::unique_ptr<TFilterColumnsTrisDialog> d = BuildDialog<TFilterColumnsTrisDialog>(n, first);
        d->PositionText = ViewAt<TView>(n, *d, first, "positionText");
        d->InputView = ViewAt<TGroup>(n, *d, first, "inputView");
        return d;
    });
    RegisterRezBuilder("TFilterColumnsTotogolDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        std::unique_ptr<TFilterColumnsTotogolDialog> d = BuildDialog<TFilterColumnsTotogolDialog>(n, first);
        d->PositionText = ViewAt<TView>(n, *d, first, "positionText");
        // A view of whatever kind is accepted here, while the Tris dialog above insists on a
        // TGroup.
        d->InputView = ViewAt<TView>(n, *d, first, "inputView");
        return d;
    });
    RegisterFilterColumnsWindowTypes();
    RegisterRezBuilder("TFilterColumnsLottoEnalottoDialog", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        std::unique_ptr<TFilterColumnsLottoEnalottoDialog> d = BuildDialog<TFilterColumnsLottoEnalottoDialog>(n, first);
        d->PositionText = ViewAt<TView>(n, *d, first, "positionText");
        d->InputView = ViewAt<TGroup>(n, *d, first, "inputView");
        return d;
    });
    // The slot windows of the sign games' filter lists: their count, position and edit panels.
    auto filterList = [](auto made, TRezNode& n) -> std::unique_ptr<TStreamable> {
        size_t first = 0;
        // The parameter made is an empty unique_ptr passed only for its type: element_type yields
        // the dialog class, and the pointer itself is never dereferenced.
        auto d = BuildDialog<typename decltype(made)::element_type>(n, first);
        d->CountText = ViewAt<TView>(n, *d, first, "countText");
        d->PositionText = ViewAt<TView>(n, *d, first, "positionText");
        d->EditPanel = ViewAt<TGroup>(n, *d, first, "editPanel");
        d->EditPanel2 = ViewAt<TGroup>(n, *d, first, "editPanel2");
        return d;
    };
    // filterList is captured by value because the builder is kept in the registry and runs after
    // this function has returned; a reference to the local would dangle by then.
    RegisterRezBuilder("TFilterColumns1X2Dialog", [filterList](TRezNode& n) {
        return filterList(std::unique_ptr<TFilterColumns1X2Dialog>(), n);
    });
    RegisterRezBuilder("TSequenceFilters1X2Dialog", [filterList](TRezNode& n) {
        return filterList(std::unique_ptr<TSequenceFilters1X2Dialog>(), n);
    });
    RegisterRezBuilder("TPointsColumns1X2Dialog", [filterList](TRezNode& n) {
        return filterList(std::unique_ptr<TPointsColumns1X2Dialog>(), n);
    });
    RegisterRezBuilder("TWeightColumns1X2Dialog", [filterList](TRezNode& n) {
        return filterList(std::unique_ptr<TWeightColumns1X2Dialog>(), n);
    });
}
