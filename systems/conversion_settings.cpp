// The conversion settings command on the current game's record.
#include "systems/conversion_settings.h"

#include "systems/conversion_formats.h"
#include "systems/conversion_settings_dialog.h"
#include "ui/shell_state.h"

void ExecConversionSettingsDialog()
{
    TGame g = Shell().CurrentGame;
    if (!IsGame(g)) return;
    TConversionFormatRecord& formats = ConversionFormats(g);
    ExecConversionSettingsDialog(g, formats.Source, formats.Target);
}
