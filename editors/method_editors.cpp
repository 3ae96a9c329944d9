// The registration of the method groups' editors.
#include "editors/method_editors.h"

#include "conditions/condition_hooks.h"
#include "editors/method_band_conditions.h"
#include "editors/method_band_editors.h"
#include "editors/method_limit_conditions.h"
#include "editors/method_limit_editors.h"
#include "expand/method_band_tests.h"

// Enters the editor, the check and the link counter of each method condition into the hook table
// of its kind, so that callers reach them through the kind alone. It then sets the summary editor
// of the 1X2 family and registers the band tests. No dialog is run here.
void RegisterMethodEditors()
{
    using K = TConditionKind;
    auto fill = [](K kind, TConditionEditor editor, TConditionPrepare prepare, TLinkUsageCounter count) {
        TConditionKindHooks& hooks = ConditionKindHooks(kind);
        hooks.Editor = editor;
        hooks.Prepare = prepare;
        hooks.CountUsage = count;
    };
    fill(K::FuturoGroups, ExecFuturoGroupsDialog, PrepareFuturoBands, CountMethodBandsUsage);
    fill(K::SectionGroups, ExecSectionGroupsDialog, PrepareSectionBands, CountMethodBandsUsage);
    fill(K::MatchPairsTotip, ExecMatchPairsTotipDialog, PrepareMatchPairBandsTotip, CountMatchPairBandsUsage);
    // A null counter marks a kind with no link levels to count.
    fill(K::SectionManualOrder, ExecSectionManualOrderDialog, PrepareSectionManualOrder, nullptr);
    // Among the limits only the allowed sums compile a level for each row, so only they get a
    // counter; the other six share the editor and check without one.
    for (K kind : {K::FuturoAllowedSums, K::SectionAllowedSums})
        fill(kind, ExecMethodLimitDialog, PrepareMethodLimit, CountAllowedSumsUsage);
    for (K kind : {K::FuturoAllowedProducts, K::FuturoTotalProbability, K::FuturoAdvancedLimits,
                   K::SectionAllowedProducts, K::SectionTotalProbability, K::SectionAdvancedLimits})
        fill(kind, ExecMethodLimitDialog, PrepareMethodLimit, nullptr);
    ConditionSummaryEditor(TConditionFamily::Signs1X2) = ExecConditionSummary1X2Dialog;
    RegisterMethodBandTests();
}
