// The conversion settings dialog (command 5111).
#pragma once

void ExecConversionSettingsDialog();
