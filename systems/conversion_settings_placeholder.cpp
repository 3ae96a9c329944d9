// Placeholder until the conversion settings are built: the dialog does not open yet.
#include "systems/conversion_settings.h"

void ExecConversionSettingsDialog() {}
