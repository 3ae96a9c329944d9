// What the menu marks show, read from the condition store.
#include "conditions/condition_mark_states.h"

#include "conditions/condition_kinds.h"
#include "conditions/condition_store.h"
#include "conditions/link_counts.h"

uint16_t ConditionSlotState(int game, std::string_view slotName)
{
    for (const TConditionKindInfo& info : ConditionKinds())
        if (info.SlotName == slotName && GameHasKind(game, info.Kind)) return KindState(game, info.Kind);
    return 0;
}

uint16_t CrossedRecoveryLevelStateOf(int game)
{
    return game >= 1 && game <= 6 ? LinkCounts().CrossedRecoveryLevelState[size_t(game)] : 0;
}

uint16_t CrossLinkStateOf(int game)
{
    return game >= 1 && game <= 6 ? LinkCounts().CrossLinkState[size_t(game)] : 0;
}

bool SystemHasComment(int game)
{
    if (game < 1 || game > 6) return false;
    const auto& comment = GameConditions(game).Comment;
    if (!comment) return false;
    for (uint8_t b : comment->Bytes)
        if (b != 0) return true;
    return false;
}
