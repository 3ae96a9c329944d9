// The hook table of the settings dialogs and the summary viewer.
#include "app/settings_dialogs.h"

TSettingsDialogs& SettingsDialogs()
{
    static TSettingsDialogs dialogs;
    return dialogs;
}
