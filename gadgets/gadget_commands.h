// The gadget commands of the command table: the private copies, the launch and BBS settings.
#pragma once

void WritePrivateCopyInstallDisks();
void ExecLaunchSettingsDialog();
void ExecBbsConfigDialog();
