// Placeholder until the Links are counted: the counters stay as they are.
#include "conditions/link_recount.h"

void CountLinks() {}
