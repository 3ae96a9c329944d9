// The idle rules that enable and disable the commands from the state of the current game's system.
#pragma once

#include "core/game.h"

#include <array>
#include <cstdint>
#include <string>

struct TCommandRuleInputs {
    TGame Game = TGame::None;
    uint8_t ForecastState = 0;
    bool TechnicalPercentages = false;
    bool PlayedPercentages = false;
    bool FuturoGroupsActive = false;
    bool SectionGroupsActive = false;
    int HighestRecoveryLevel = 0;
    int LinkUpperBound = 0;
    uint32_t LinksUnusedCount = 0;  // the conditions without a Link
    bool SummaryViewerOpen = false;
    int ColumnSize = 6;
    bool AnalysisAvailable = false;
    bool GuaranteedWinsAvailable = false;
    bool ExpansionScreenSaved = false;
};

// The inputs as the program's state holds them now.
TCommandRuleInputs CurrentCommandRuleInputs();
// Applies every rule, in order (a later rule wins for a command two rules touch), to the enabled
// commands of the program.
void ApplyCommandRules(const TCommandRuleInputs& in);

extern const char* const NoForecastExpansionMessage;

// Why a command the rules disable cannot run now, in the program's words; empty when no reason is
// told (the command is enabled, or its item's hint says what it waits for).
std::string DisabledCommandReason(uint16_t command, const TCommandRuleInputs& in);
// Whether the command has a reason now; the reason in a message box.
bool CommandWaitsWithAReason(uint16_t command);
void TellWhyCommandWaits(uint16_t command);
