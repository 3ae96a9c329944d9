// What the menu marks show, read from the condition store.
#include "conditions/condition_mark_states.h"

#include "conditions/condition_kinds.h"
#include "conditions/condition_store.h"
#include "conditions/link_counts.h"

// Finds the kind by its exact, case-sensitive slot name. An unknown name, or a kind the game does
// not have, reads as not set.
uint16_t ConditionSlotState(TGame game, std::string_view slotName)
{
    for (const TConditionKindInfo& info : ConditionKinds())
        if (info.SlotName == slotName && GameHasKind(game, info.Kind)) return KindState(game, info.Kind);
    return ConditionNotSet;
}

uint16_t CrossedRecoveryLevelStateOf(TGame game)
{
    // The test guards the array index, which is the game's own number.
    return IsGame(game) ? LinkCounts().CrossedRecoveryLevelState[size_t(game)] : uint16_t(ConditionNotSet);
}

uint16_t CrossLinkStateOf(TGame game)
{
    return IsGame(game) ? LinkCounts().CrossLinkState[size_t(game)] : 0;
}

bool SystemHasComment(TGame game)
{
    if (!IsGame(game)) return false;
    const auto& comment = GameConditions(game).Comment;
    // No comment object has been made for this game.
    if (!comment) return false;
    // A buffer holding nothing but zero bytes counts as no comment.
    for (uint8_t b : comment->Bytes)
        if (b != 0) return true;
    return false;
}
