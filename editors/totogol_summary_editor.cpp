// The summary of the Totogol conditions.
#include "editors/totogol_summary_editor.h"

#include <memory>

#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_store.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/arrow_clusters.h"
#include "ui/base_dialogs.h"
#include "ui/resources.h"

namespace {

using K = TConditionKind;

// The place in the array is the bit in the word and the item in the dialog's cluster:
// IntervalsTotogol, at index 3, is bit 0x0008. A kind moved here must move in the dialog as well.
// Sixteen kinds fill the uint16_t word completely.
constexpr std::array<K, 16> firstCluster = {
    K::EvenOddTotogol,         K::EvenOddPositionsTotogol, K::EvenOddInterruptionsTotogol, K::IntervalsTotogol,
    K::AllowedSumsTotogol,     K::ExcludedSumsTotogol,     K::RemaindersTotogol,           K::MinDistanceTotogol,
    K::MaxDistanceTotogol,     K::GlobalDistanceTotogol,   K::ExactDistancesTotogol,       K::ConsecutiveNumbersTotogol,
    K::InterruptionsTotogol,   K::SymmetriesTotogol,       K::ParallelsTotogol,            K::SymmetriesPlusParallelsTotogol,
};
constexpr std::array<K, 4> secondCluster = {K::PositionsTotogol, K::ExcludedCombinationsTotogol,
                                            K::FilterColumnsTotogol, K::PercentageSumTotogol};

// Only sets bits, so the caller's words must start at zero. A suspended condition sets neither bit
// and shows as an empty box that can still be ticked.
template <size_t N>
void Words(TGame game, const std::array<K, N>& kinds, uint16_t& active, uint32_t& disabled)
{
    for (size_t i = 0; i < N; ++i) {
        const uint16_t state = KindState(game, kinds[i]);
        if (state == ConditionActive)
            active |= uint16_t(1u << i);
        if (state == ConditionNotSet)
            disabled |= uint32_t(1) << i;
    }
}

// KindState gives a reference, so the assignment changes the stored state itself. A condition that
// is not set matches neither branch, whatever its bit says.
template <size_t N>
void Apply(TGame game, const std::array<K, N>& kinds, uint16_t word)
{
    for (size_t i = 0; i < N; ++i) {
        uint16_t& state = KindState(game, kinds[i]);
        const bool on = (word >> i) & 1;
        if (state == ConditionActive && !on)
            state = ConditionSuspended;
        else if (state == ConditionSuspended && on)
            state = ConditionActive;
    }
}

}  // namespace

const std::array<TConditionKind, 16>& SummaryFirstClusterTotogol()
{
    return firstCluster;
}

const std::array<TConditionKind, 4>& SummarySecondClusterTotogol()
{
    return secondCluster;
}

TotogolSummaryWords SummaryWordsTotogol(TGame game)
{
    TotogolSummaryWords w;
    Words(game, firstCluster, w.First, w.FirstDisabled);
    Words(game, secondCluster, w.Second, w.SecondDisabled);
    return w;
}

void ApplySummaryWordsTotogol(TGame game, uint16_t first, uint16_t second)
{
    Apply(game, firstCluster, first);
    Apply(game, secondCluster, second);
}

void ExecConditionSummaryTotogolDialog(TGame game)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TChangeTrackingDialog> dialog = LoadResource<TChangeTrackingDialog>("DgRiepilogoTotogol");
    if (!dialog)
        return;
    InsertContestRowLabels(*dialog);
    InsertForecastColumn(*dialog);
    // The clusters by their place: the first is the one on row 1.
    TArrowCheckBoxes* first = nullptr;
    TArrowCheckBoxes* second = nullptr;
    // The order of the subviews does not matter for the first cluster, known by its row; the
    // second is the first other cluster met, and further ones are ignored.
    for (TView* v : dialog->Subviews())
        if (auto* c = dynamic_cast<TArrowCheckBoxes*>(v)) {
            if (!first && c->Origin.y == 1)
                first = c;
            else if (!second)
                second = c;
        }
    // Without both clusters the words could not be shown or read back, so the dialog is not run
    // and no state changes.
    if (!first || !second)
        return;
    const TotogolSummaryWords words = SummaryWordsTotogol(game);
    first->SetButtonState(words.FirstDisabled, false);
    second->SetButtonState(words.SecondDisabled, false);
    first->Value = words.First;
    second->Value = words.Second;
    // Cleared after the boxes are filled, so that only what the user does counts as a change.
    dialog->Modified = false;
    if (TProgram::Desktop->ExecView(dialog.get()) != cmCancel) {
        if (dialog->Modified)
            MarkSystemChanged(game);
        ApplySummaryWordsTotogol(game, uint16_t(first->Value), uint16_t(second->Value));
    }
    // Runs after a cancel too, when the states are as they were.
    ConditionMarks().UpdateConditionMarks();
}
