// The condition framework's names for the menu marks and menu defaults, on the marks of the menus.
#include "app/game_switch.h"
#include "app/menu_marks.h"
#include "conditions/condition_mark_services.h"

void MarkConditionItem(TConditionKind kind)
{
    const TConditionKindInfo& info = KindInfo(kind);
    if (info.IsForecast)
        MarkForecastItem();
    else
        MarkConditionSlotItem(info.SlotName);
}

void MarkLinksItem()
{
    MarkLinkItem();
}

void MarkCrossLinksItem()
{
    MarkCrossLinkItem();
}
