// The limit conditions' and the manual order's editors, and the sign games' summary.
#include "editors/method_limit_editors.h"

#include <memory>

#include "conditions/condition_dialog_parts.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "editors/condition_dialog_run.h"
#include "editors/method_band_conditions.h"
#include "editors/method_band_editors.h"
#include "editors/method_limit_conditions.h"
#include "expand/method_ranking.h"
#include "tv/cluster.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "ui/arrow_clusters.h"
#include "ui/base_dialogs.h"
#include "ui/resources.h"

namespace {

using K = TConditionKind;

// Runs the dialogs of the limit conditions and of the manual order, each handing its check to
// RunConditionDialog, and the summary dialog that shows the states of the sign games' kinds as
// check boxes. The three arrays tie kinds to bits: entry b is bit b of its cluster, so their order
// must follow the order of the boxes in the dialog resource. Opening the summary reads the state
// words through KindState, and confirming it writes back only switches between active and
// suspended.
const std::array<K, 15> firstCluster = {
    K::Presences1X2,       K::CPDFormula1X2,          K::Consecutiveness1X2,
    K::Interruptions1X2,   K::Symmetries1X2,          K::Parallels1X2,
    K::SymmetriesPlusParallels1X2, K::CircularConvergence1X2, K::Repetitions1X2,
    K::MonoSequenceCount1X2, K::MonoSequenceLength1X2, K::PairSequences1X2,
    K::TripleSequences1X2, K::QuadSequences1X2,       K::MatchPairsTotip,
};
// Sixteen entries use up the 0xFFFF mask Show starts from; the box of a seventeenth would start
// out enabled whatever its state.
const std::array<K, 16> secondCluster = {
    K::FilterColumns1X2,        K::SequenceFilters1X2,    K::PointsColumns1X2,   K::WeightColumns1X2,
    K::PercentageSum1X2,        K::LogarithmSum1X2,       K::BVSPresences1X2,    K::BVSCPDFormula1X2,
    K::BVSConsecutiveness1X2,   K::BVSInterruptions1X2,   K::FirstCategoryPayouts1X2,
    K::SecondCategoryPayouts1X2, K::FuturoGroups,         K::FuturoAllowedSums,  K::FuturoAllowedProducts,
    K::FuturoTotalProbability,
};
const std::array<K, 6> thirdCluster = {
    K::FuturoAdvancedLimits,  K::SectionGroups,           K::SectionAllowedSums,
    K::SectionAllowedProducts, K::SectionTotalProbability, K::SectionAdvancedLimits,
};

bool IsSectionKind(K kind)
{
    return kind == K::SectionAllowedSums || kind == K::SectionAllowedProducts || kind == K::SectionTotalProbability ||
           kind == K::SectionAdvancedLimits;
}

template <size_t N>
struct TSummaryCluster {
    // Refers to the file's constant array without copying it. View stays null when the dialog has
    // no matching cluster, and Show and Apply then do nothing.
    const std::array<K, N>& Kinds;
    TCluster* View = nullptr;

    void Show(TGame game)
    {
        if (!View)
            return;
        // Boxes start disabled and are freed one by one. With kind 0 active, kind 1 suspended and
        // the rest not set, disabled ends as 0xFFFC and value as 1.
        uint32_t disabled = 0xFFFF;
        uint32_t value = 0;
        for (size_t b = 0; b < N; ++b) {
            const uint16_t state = KindState(SummaryStateGame(game, Kinds[b]), Kinds[b]);
            if (state != ConditionNotSet)
                disabled &= ~(1u << b);
            if (state == ConditionActive)
                value |= 1u << b;
        }
        View->SetButtonState(disabled, false);
        View->Value = value;
    }
    bool Apply(TGame game)
    {
        if (!View)
            return false;
        bool changed = false;
        for (size_t b = 0; b < N; ++b) {
            // A reference to the stored word, so the assignments below change the condition
            // itself. A kind that is not set matches neither branch and stays so.
            uint16_t& state = KindState(SummaryStateGame(game, Kinds[b]), Kinds[b]);
            const bool checked = (View->Value >> b) & 1;
            if (state == ConditionActive && !checked) {
                state = ConditionSuspended;
                changed = true;
            } else if (state == ConditionSuspended && checked) {
                state = ConditionActive;
                changed = true;
            }
        }
        return changed;
    }
};

}  // namespace

void ExecMethodLimitDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    const bool section = IsSectionKind(kind);
    const K group = section ? K::SectionGroups : K::FuturoGroups;
    // the bands' rank sums, and their faults shown, before the limits are typed
    uint16_t& groupState = KindState(game, group);
    // Skipped when the game has no bands or they are not set. The result of preparing them is
    // dropped, so refused bands do not keep the limits' dialog from opening.
    if (TConditionData* bands = KindData(game, group); bands && groupState != ConditionNotSet) {
        if (section)
            ComputeSectionProducts();
        else
            ComputeFuturoProducts();
        section ? PrepareSectionBands(game, group, *bands, groupState)
                : PrepareFuturoBands(game, group, *bands, groupState);
    }
    RunConditionDialog(game, kind, data, nullptr, [&] { return PrepareMethodLimit(game, kind, data, state); });
}

bool PrepareSectionManualOrder(TGame, TConditionKind, TConditionData& data, uint16_t& state)
{
    // The same check as in the dialog below, so the manual order is judged alike with or without
    // it.
    return CheckSectionManualOrder(data.Record(), state);
}

void ExecSectionManualOrderDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    RunConditionDialog(game, kind, data, nullptr, [&] { return CheckSectionManualOrder(data.Record(), state); });
}

const std::array<TConditionKind, 15>& SummaryKinds1X2First()
{
    return firstCluster;
}

const std::array<TConditionKind, 16>& SummaryKinds1X2Second()
{
    return secondCluster;
}

const std::array<TConditionKind, 6>& SummaryKinds1X2Third()
{
    return thirdCluster;
}

TGame SummaryStateGame(TGame game, TConditionKind kind)
{
    // Show and Apply both come through here, so the word that is read is also the one written.
    const TGame only = KindInfo(kind).OnlyGame;
    return only != TGame::None ? only : game;
}

void ExecConditionSummary1X2Dialog(TGame game)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TChangeTrackingDialog> dialog = LoadResource<TChangeTrackingDialog>("DgRiepilogo");
    if (!dialog)
        return;
    // the first cluster is the one focused as loaded; the third the first arrow-key cluster, the
    // second the view after it
    TSummaryCluster<15> first{firstCluster, dynamic_cast<TCluster*>(dialog->Current)};
    // The second and third clusters have no view until the loop below finds them.
    TSummaryCluster<16> second{secondCluster};
    TSummaryCluster<6> third{thirdCluster};
    // The search goes by the order of the views as loaded, so it runs before the row labels and
    // the forecast column are inserted.
    const std::vector<TView*>& views = dialog->Subviews();
    for (size_t i = 0; i < views.size(); ++i)
        if (auto* arrows = dynamic_cast<TArrowCheckBoxes*>(views[i])) {
            third.View = arrows;
            // The cast gives null when the next view is no cluster; the second group is then
            // neither shown nor applied.
            if (i + 1 < views.size())
                second.View = dynamic_cast<TCluster*>(views[i + 1]);
            break;
        }
    InsertContestRowLabels(*dialog);
    InsertForecastColumn(*dialog);
    first.Show(game);
    second.Show(game);
    third.Show(game);
    // Cancelling leaves before any Apply, so the state words keep their values.
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
        return;
    bool changed = first.Apply(game);
    // Apply stands left of the || so that it runs even when an earlier cluster has already
    // changed; the other way round its states would be skipped.
    changed = second.Apply(game) || changed;
    changed = third.Apply(game) || changed;
    if (changed || dialog->Modified)
        MarkSystemChanged(game);
    ConditionMarks().UpdateConditionMarks();
}
