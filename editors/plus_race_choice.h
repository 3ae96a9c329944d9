// The Corsa+ choice of a Totip system ("DgCorsaPiu"): the races marked and how many of them are
// played, as the dialog exchanges them, and the dialog itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The data record of "DgCorsaPiu": the races offered (bit r-1 = race r) and how many are played
// (string[2]).
constexpr size_t PlusRaceRecordSize = 5;
std::array<uint8_t, PlusRaceRecordSize> EncodePlusRaceRecord(uint16_t raceMask, const std::string& countText);
void DecodePlusRaceRecord(const std::array<uint8_t, PlusRaceRecordSize>& record, uint16_t& raceMask,
                          std::string& countText);
// A choice is valid with at least two races offered and a count of 2 up to the races offered; the
// problem says what is wrong with one that is not (empty when it is valid).
std::string PlusRaceChoiceProblem(uint16_t raceMask, const std::string& countText);
bool PlusRaceChoiceValid(uint16_t raceMask, const std::string& countText);

// Command 3206 with Totip current: "DgCorsaPiu" on the system's choice until it is valid or the user
// cancels, saying what is wrong each time it comes back; every confirmed choice marks the system changed.
void ExecPlusRacesDialog();
