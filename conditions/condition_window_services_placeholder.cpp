// Placeholder until the analysis windows and the Lotto tools are built: nothing opens yet.
#include "conditions/condition_window_services.h"

void ShowConditionWindow(TConditionWindow, uint8_t) {}
