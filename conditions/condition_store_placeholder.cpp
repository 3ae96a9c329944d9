// Placeholder until the condition stores are built: no game holds conditions yet.
#include "conditions/condition_store_services.h"

void ClearConditionStates(int) {}

void CreateConditionObjects(int) {}

void DisposeConditionObjects(int) {}
