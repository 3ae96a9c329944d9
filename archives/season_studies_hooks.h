// The studies of the season archives into the hook table of the archive commands, at start.
#pragma once

void FillSeasonStudyHooks();
