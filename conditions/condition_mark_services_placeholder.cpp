// Placeholder until the menu marks are built: the menus show no marks yet.
#include "conditions/condition_mark_services.h"

void UpdateConditionMarks() {}
void MarkConditionItem(TConditionKind) {}
void MarkRecoveryLevelsItem() {}
void MarkCrossedRecoveryLevelsItem() {}
void MarkLinksItem() {}
void MarkCrossLinksItem() {}
void SetForecastMenuDefaultFirst() {}
void SetForecastMenuDefaultSecond() {}
