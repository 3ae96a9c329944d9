// The type of the forecast dialogs: besides the sign or number fields it runs the forecast's tools
// (the automatic forecast, a sign added or taken away, the Corsa+ choice of Totip, the number groups
// of Lotto and Enalotto, the terminal link of Totocalcio, Space that continues the Enalotto numbers),
// and tells the views around it after every change so that their figures follow the forecast being
// typed. The number picker of the ready-made systems has the same three forecast tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/hook.h"
#include "ui/studies_dialog.h"

// The commands the forecast dialogs send.
enum : uint16_t {
    cmAutoForecast = 102,
    cmRemoveForecastSign = 103,
    cmAddForecastSign = 104,
    cmNumberGroups = 112,
    cmSelectAllBoxes = 121,
    cmPlusRacesTotip = 3206,
    cmTerminalLinkForecast = 10000,
};

// Stream form (1123): the change-tracking dialog's.
class TForecastToolsDialog : public TStudiesDialog {
public:
    using TStudiesDialog::TStudiesDialog;
    TForecastToolsDialog(StreamableInit, TStream& s) : TStudiesDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// Stream form (1302): the dialog's. The tools 102, 104 and 103 without the modified mark; every key
// tells the views around it.
class TNumberPickerDialog : public TDialog {
public:
    using TDialog::TDialog;
    TNumberPickerDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// The modes of an automatic forecast: 0 from the technical percentages, 1 from the per-sign values,
// 2 from the archive's statistics; bit m of the mask offers mode m. The statistics are always
// offered, the technical percentages when the weekly data have them, the per-sign values when they
// have the public's too.
uint32_t GenerationModes(bool technicalPercentages, bool playedPercentages);

// The forecast's tools that live above the shell, each given the dialog's data record (the rows of
// the forecast as the dialog holds them) to read and to change: a tool that changed the rows answers
// true. A hook table that the application fills at start.
struct TForecastToolHooks {
    // The automatic forecast and a sign added or taken away, in the mode chosen.
    THook<bool(uint16_t mode, std::vector<uint8_t>& rows)> ExecAutoForecastDialog{"ForecastTools.ExecAutoForecastDialog"};
    THook<bool(uint16_t mode, std::vector<uint8_t>& rows)> AddForecastSign{"ForecastTools.AddForecastSign"};
    THook<bool(uint16_t mode, std::vector<uint8_t>& rows)> RemoveForecastSign{"ForecastTools.RemoveForecastSign"};
    // The Corsa+ choice of Totip (command 3206).
    THook<void()> ExecPlusRacesDialog{"ForecastTools.ExecPlusRacesDialog"};
    // The numbers of a group (its kind and its index as text) into the empty number fields.
    THook<void(uint16_t kind, const std::string& index, std::vector<uint8_t>& rows)> ExpandNumberGroup{
        "ForecastTools.ExpandNumberGroup"};
    // The terminal link for the Totocalcio contest: kind 1..3 and the row of the field in use.
    THook<void(uint16_t kind, uint16_t row)> RunFerl7Link{"ForecastTools.RunFerl7Link"};
};

TForecastToolHooks& ForecastTools();

// The number group of "DgGruppi" added to the empty number fields at the head of rows (the forecast's
// record, or a filter column's): false when the tool is not there (it says so) or the dialog is
// cancelled.
bool AddNumberGroup(std::vector<uint8_t>& rows);
