// The type of the forecast dialogs: besides the sign fields it runs the forecast's tools, among them
// the Corsa+ choice of Totip, and tells the views around it after every change so that their
// figures follow the forecast being typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/base_dialogs.h"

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

// The data record of "DgCorsaPiu": the races offered (bit r-1 = race r) and how many are played
// (string[2]).
constexpr size_t PlusRaceRecordSize = 5;
std::array<uint8_t, PlusRaceRecordSize> EncodePlusRaceRecord(uint16_t raceMask, const std::string& countText);
void DecodePlusRaceRecord(const std::array<uint8_t, PlusRaceRecordSize>& record, uint16_t& raceMask,
                          std::string& countText);
// A choice is valid with at least two races offered and a count of 2 up to the races offered.
bool PlusRaceChoiceValid(uint16_t raceMask, const std::string& countText);

// Command 3206 with Totip current: "DgCorsaPiu" on the system's choice until it is valid or the user
// cancels; every confirmed choice marks the system changed.
void ExecPlusRacesDialog();
