// Placeholder until the payout estimate and the Lindoret estimate are built: nothing is shown.
#include "systems/contest_estimates.h"

void ShowExpectedPayoutsDialog() {}
void EstimateLindoretPercentages(TDialog&) {}
