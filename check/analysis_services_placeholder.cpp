// Placeholder until the winnings check and its analysis are built: nothing is counted or shown.
#include "check/analysis_services.h"

void ResetAnalysisCounters(int) {}

void CollectAnalysis1X2(const SignMasks&) {}

