// The settings of the BBS link (103 bytes kept with the configuration, the record of
// "DgConfiguraBBS"): the port, the number to call, the speed, the modem's set-up, the user and the
// password. The password never goes into the configuration, whose scrambling is no protection: it is
// kept in a file of its own in the data directory that only the user can read (mode 0600), and its
// field of the stored record stays empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/short_text.h"

struct TBbsSettingsRecord {
    std::array<uint8_t, 2> Port{};  // the radio buttons COM1..COM4
    TShortText<30> Number;
    TShortText<6> Speed;
    TShortText<20> ModemSetup;
    TShortText<20> User;
    TShortText<20> Password;
};
static_assert(sizeof(TBbsSettingsRecord) == 103);

inline constexpr const char* BbsPasswordFileName = "BBS.PWD";

// The record as the configuration holds it (with the password field empty).
TBbsSettingsRecord StoredBbsSettings();
// Keeps the record in the configuration without its password, and the password in its own file;
// false (the old password file as it was) when that file could not be written.
bool StoreBbsSettings(const TBbsSettingsRecord& record, const std::string& dataDir);
// The password of the file, empty when there is none.
std::string LoadBbsPassword(const std::string& dataDir);

// Command 9503: "DgConfiguraBBS" on the settings, with the password of its file.
void ExecBbsConfigDialog();
