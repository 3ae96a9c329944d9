// The condition summary of the number games.
#include "editors/condition_summary_lotto_enalotto_editor.h"

#include <memory>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/arrow_clusters.h"
#include "ui/base_dialogs.h"
#include "ui/resources.h"

using K = TConditionKind;

// Lets the user switch the number games' conditions between active and suspended through two
// clusters of check boxes. A kind's index in these arrays is its bit in the cluster's word, both
// for reading and for writing, so the array order has to match the order of the boxes.
// SummaryWordsOf turns the states into words, the dialog edits them, and ApplySummaryWords writes
// the differences back through the references that KindState returns.
const std::array<TConditionKind, 16> SummaryFirstClusterLottoEnalotto = {
    K::EvenOddLottoEnalotto,           K::ConsecutiveEvenOddLottoEnalotto, K::EvenOddInterruptionsLottoEnalotto,
    K::WhiteBlackLottoEnalotto,        K::IntervalsLottoEnalotto,          K::AllowedSumsLottoEnalotto,
    K::RemaindersLottoEnalotto,        K::MinDistanceLottoEnalotto,        K::MaxDistanceLottoEnalotto,
    K::GlobalDistanceLottoEnalotto,    K::ExcludedCombinationsLottoEnalotto, K::ConsecutiveNumbersLottoEnalotto,
    K::InterruptionsLottoEnalotto,     K::SymmetriesLottoEnalotto,         K::ParallelsLottoEnalotto,
    K::PositionsEnalotto,
};
const std::array<TConditionKind, 2> SummarySecondClusterLottoEnalotto = {K::FilterColumnsLottoEnalotto,
                                                                          K::PercentageSumLottoEnalotto};

namespace {

// The positions belong to Enalotto alone: Lotto's box stays off whatever its word holds.
bool Shown(TGame game, K kind)
{
    return GameHasKind(game, kind) && (kind != K::PositionsEnalotto || game == TGame::Enalotto);
}

// A kind that is not shown leaves both bits clear. At index 2 a suspended condition adds 4 to
// enabled only, an active one adds 4 to both words.
template <size_t N>
void Words(TGame game, const std::array<K, N>& kinds, uint16_t& value, uint16_t& enabled)
{
    for (size_t b = 0; b < N; ++b) {
        if (!Shown(game, kinds[b]))
            continue;
        const uint16_t state = KindState(game, kinds[b]);
        if (state != ConditionNotSet)
            enabled |= uint16_t(1u << b);
        if (state == ConditionActive)
            value |= uint16_t(1u << b);
    }
}

template <size_t N>
bool Apply(TGame game, const std::array<K, N>& kinds, uint16_t value)
{
    bool changed = false;
    for (size_t b = 0; b < N; ++b) {
        if (!Shown(game, kinds[b]))
            continue;
        uint16_t& state = KindState(game, kinds[b]);
        const bool set = (value >> b) & 1;
        // Only active and suspended trade places. A condition that is not set matches neither
        // branch, so a set bit cannot bring it into being.
        if (state == ConditionActive && !set) {
            state = ConditionSuspended;
            changed = true;
        } else if (state == ConditionSuspended && set) {
            state = ConditionActive;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

SummaryWordsLottoEnalotto SummaryWordsOf(TGame game)
{
    SummaryWordsLottoEnalotto w;
    Words(game, SummaryFirstClusterLottoEnalotto, w.First, w.FirstEnabled);
    Words(game, SummarySecondClusterLottoEnalotto, w.Second, w.SecondEnabled);
    return w;
}

bool ApplySummaryWords(TGame game, uint16_t first, uint16_t second)
{
    // Both calls are made before the results are joined. Written directly as operands of ||, the
    // second cluster would be skipped whenever the first had changed.
    const bool a = Apply(game, SummaryFirstClusterLottoEnalotto, first);
    const bool b = Apply(game, SummarySecondClusterLottoEnalotto, second);
    return a || b;
}

bool IsArrowCheckBoxesLottoEnalotto(TView* view)
{
    return dynamic_cast<TArrowCheckBoxes*>(view) != nullptr;
}

void ExecConditionSummaryLottoEnalottoDialog(TGame game)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TChangeTrackingDialog> d = LoadResource<TChangeTrackingDialog>("DgRiepilogoEnaLotto");
    if (!d)
        return;
    InsertNumberGridLottoEnalotto(*d);
    TCluster* first = nullptr;
    TCluster* second = nullptr;
    // The arrow test comes first, so the arrow cluster is not taken for the first one wherever it
    // stands among the subviews.
    for (TView* v : d->Subviews()) {
        if (IsArrowCheckBoxesLottoEnalotto(v))
            second = static_cast<TCluster*>(v);
        else if (!first)
            first = dynamic_cast<TCheckBoxes*>(v);
    }
    const SummaryWordsLottoEnalotto w = SummaryWordsOf(game);
    // The call disables the boxes whose bits are set, hence the inverted mask: FirstEnabled 0x0005
    // gives 0xFFFA and leaves boxes 0 and 2 usable.
    if (first)
        first->SetButtonState(uint16_t(~w.FirstEnabled), false);
    if (second)
        second->SetButtonState(uint16_t(~w.SecondEnabled), false);
    struct {
        uint16_t First, Second;
    } data{w.First, w.Second};
    d->SetData(&data);
    d->Modified = false;
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel)
        return;
    d->GetData(&data);
    // ApplySummaryWords has to stay on the left: after a true Modified, || would not call it and
    // the states would keep their old values.
    if (ApplySummaryWords(game, data.First, data.Second) || d->Modified)
        MarkSystemChanged(game);
    ConditionMarks().UpdateConditionMarks();
}

void RegisterConditionSummaryLottoEnalottoEditor()
{
    ConditionSummaryEditor(TConditionFamily::LottoEnalotto) = ExecConditionSummaryLottoEnalottoDialog;
}
