// The summary dialog of the Tris conditions.
#include "editors/tris_summary_editor.h"

#include <memory>

#include "conditions/condition_hooks.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "editors/tris_dialog_run.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/arrow_clusters.h"
#include "ui/base_dialogs.h"
#include "ui/resources.h"

namespace {

using K = TConditionKind;

// Lets the user switch the Tris conditions that are set between active and suspended in one
// dialog. A kind's position in this table is its bit in the 16-bit word, so the opening word, the
// disable mask and the write-back all depend on this one order. The states are read through
// KindState before the dialog opens and written back unless it closes with cmCancel.
const std::array<K, 13> summaryKinds = {
    K::EvenOddTris,     K::RisingFallingTris, K::IntervalsTris,   K::AllowedSumsTris,  K::ExcludedSumsTris,
    K::AllowedProductsTris, K::RemaindersTris, K::MinDistanceTris, K::MeanDistanceTris, K::MaxDistanceTris,
    K::ExcludedTris,    K::FilterColumnsTris, K::PercentageSumTris,
};

}  // namespace

const std::array<TConditionKind, 13>& SummaryKindsTris()
{
    return summaryKinds;
}

uint16_t SummaryWordTris(TGame game)
{
    uint16_t word = 0;
    for (size_t b = 0; b < summaryKinds.size(); ++b)
        if (KindState(game, summaryKinds[b]) == ConditionActive)
            word = uint16_t(word | (1u << b));
    return word;
}

uint16_t SummaryDisabledTris(TGame game)
{
    // Starting from all ones keeps bits 13..15, which belong to no kind, disabled as well. With
    // only the kind of bit 0 set, the mask is 0xFFFE.
    uint16_t mask = 0xFFFF;
    for (size_t b = 0; b < summaryKinds.size(); ++b)
        if (KindState(game, summaryKinds[b]) != ConditionNotSet)
            mask = uint16_t(mask & ~(1u << b));
    return mask;
}

void ApplySummaryWordTris(TGame game, uint16_t word)
{
    for (size_t b = 0; b < summaryKinds.size(); ++b) {
        uint16_t& state = KindState(game, summaryKinds[b]);
        const bool checked = (word >> b) & 1;
        // A kind that is not set matches neither branch, so a stray bit in the word cannot
        // activate it.
        if (state == ConditionActive && !checked)
            state = ConditionSuspended;
        else if (state == ConditionSuspended && checked)
            state = ConditionActive;
    }
}

void ExecConditionSummaryTrisDialog(TGame game)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TChangeTrackingDialog> dialog = LoadResource<TChangeTrackingDialog>("DgRiepilogoTris");
    if (!dialog)
        return;
    InsertRaceHeaderTris(*dialog);
    InsertHorseGridTris(*dialog);
    const uint16_t disabled = SummaryDisabledTris(game);
    dialog->ForEach([disabled](TView* v) {
        if (auto* boxes = dynamic_cast<TArrowCheckBoxes*>(v))
            boxes->SetButtonState(disabled, false);
    });
    uint16_t word = SummaryWordTris(game);
    dialog->SetData(&word);
    // Cleared after SetData, so that the flag tested below tells only of what happened while the
    // dialog ran.
    dialog->Modified = false;
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
        return;
    dialog->GetData(&word);
    if (dialog->Modified)
        MarkSystemChanged(game);
    // Without a change the word still agrees with the states, and applying it alters none of them.
    ApplySummaryWordTris(game, word);
    ConditionMarks().UpdateConditionMarks();
}

void RegisterTrisSummaryEditor()
{
    ConditionSummaryEditor(TConditionFamily::Tris) = ExecConditionSummaryTrisDialog;
}
