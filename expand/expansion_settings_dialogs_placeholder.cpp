// Placeholder until the expansion, reduction and condensation settings dialogs are built.
#include "expand/expansion_commands.h"

void ExecExpansionSettingsDialog() {}
void ExecReductionSettingsDialog() {}
void ExecCondensationSettingsTotogolDialog() {}
void ExecCondensationSettingsTrisDialog() {}
