// The type of the forecast dialogs: besides the sign fields it runs the forecast's tools, among them
// the Corsa+ choice of Totip, and tells the views around it after every change so that their
// figures follow the forecast being typed.
#pragma once

#include <cstdint>

#include "ui/base_dialogs.h"
#include "ui/hook.h"

// The commands the forecast dialogs send.
enum : uint16_t {
    cmPlusRacesTotip = 3206,
};

// Stream form (1123): the change-tracking dialog's.
class TForecastToolsDialog : public TChangeTrackingDialog {
public:
    using TChangeTrackingDialog::TChangeTrackingDialog;
    TForecastToolsDialog(StreamableInit, TStream& s) : TChangeTrackingDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// The forecast's tools that live above the shell: the Corsa+ choice of Totip (command 3206), which
// the editors give. A hook table that the application fills at start.
struct TForecastToolHooks {
    THook<void()> ExecPlusRacesDialog{"ForecastTools.ExecPlusRacesDialog"};
};

TForecastToolHooks& ForecastTools();
