// Placeholder until the summary viewer is built: it does not open yet.
#include "app/system_summary.h"

void ShowSystemSummary() {}
