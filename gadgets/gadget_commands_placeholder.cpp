// Placeholder until the gadgets are built: their commands do nothing yet.
#include "gadgets/gadget_commands.h"

void WritePrivateCopyInstallDisks() {}
void ExecLaunchSettingsDialog() {}
void ExecBbsConfigDialog() {}
