// Filling the hooks of the analysis at start: its commands, the distribution windows of the condition
// menus, and the expansion's calls into it.
#pragma once

void FillAnalysisHooks();
