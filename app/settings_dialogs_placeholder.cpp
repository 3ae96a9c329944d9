// Placeholder until the settings dialogs are built: they do not open yet.
#include "app/settings_dialogs.h"

void ExecGameSettingsDialog(int) {}
void ExecFormatSettingsDialog() {}
void ExecFormatSettingsTotogolDialog() {}
void ExecDesktopSettingsDialog() {}
void ExecUserOptionsDialog() {}
