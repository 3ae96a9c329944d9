// Placeholder until the expansion commands are built: none of them does anything yet.
#include "expand/expansion_commands.h"

void ExpandSystem() {}
void ExpandSystemFast() {}
void ExpandAndSaveColumns() {}
void ExpandAndSaveColumnsClearLabels() {}
void ExecExpansionSettingsDialog() {}
void ExecReductionSettingsDialog() {}
void ExecCondensationSettingsTotogolDialog() {}
void ExecCondensationSettingsTrisDialog() {}
void ShowLastExpansionScreen() {}
void ShowExpansionsDoneWindow() {}

bool AutoFastExpansionWanted(int)
{
    return false;
}
