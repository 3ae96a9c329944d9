// The conditions' hooks, summary editors and message sink as a test found them, put back when it
// ends: the conditions' fixture clears them, and a whole-program test after it needs the program's.
#pragma once

#include <vector>

#include "conditions/condition_hooks.h"
#include "conditions/condition_kinds.h"
#include "conditions/link_checks.h"

class KeptConditionHooks {
public:
    KeptConditionHooks() : sink_(ConditionMessageSink())
    {
        for (const TConditionKindInfo& info : ConditionKinds())
            hooks_.push_back(ConditionKindHooks(info.Kind));
        for (int f = 0; f < FamilyCount; ++f)
            editors_.push_back(ConditionSummaryEditor(TConditionFamily(f)));
    }
    ~KeptConditionHooks()
    {
        ConditionMessageSink() = sink_;
        size_t k = 0;
        for (const TConditionKindInfo& info : ConditionKinds())
            ConditionKindHooks(info.Kind) = hooks_[k++];
        for (int f = 0; f < FamilyCount; ++f)
            ConditionSummaryEditor(TConditionFamily(f)) = editors_[size_t(f)];
    }
    KeptConditionHooks(const KeptConditionHooks&) = delete;
    KeptConditionHooks& operator=(const KeptConditionHooks&) = delete;

private:
    static constexpr int FamilyCount = 4;
    TConditionMessageSink sink_;
    std::vector<TConditionKindHooks> hooks_;
    std::vector<TConditionSummaryEditor> editors_;
};
