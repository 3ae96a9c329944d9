// Placeholder until the system summary is built: no summary file is written.
#include "expand/expansion_summary_files.h"

void ExpansionSummaryFile(int) {}
