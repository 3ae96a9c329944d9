// The Links and recovery levels of the current game: their recount over the active conditions, the
// checks that read the user's ranges and compile them for the expansion, and the check of a condition
// row's Link field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conditions/link_records.h"
#include "core/game.h"

// Where the checks send their messages: the program's message box, or what a test collects.
using TConditionMessageSink = void (*)(std::string_view message, uint16_t options);
TConditionMessageSink& ConditionMessageSink();
void ShowConditionMessage(std::string_view message, uint16_t options);

// True for a decimal number 1..255; otherwise reports "Link sulla condizione non valido : " and the
// text. Called for a non-empty Link field only.
bool CheckConditionLink(std::string_view text);
// The same without the message: the Link number of the text, and its message when it is none.
bool ReadConditionLink(std::string_view text, uint8_t& link);
std::string ConditionLinkMessage(std::string_view text);

// Recounts LinkUseCounts, LinksInUse, RecoveryLevelUseCounts and the game's LinkUpperBound and
// HighestRecoveryLevel over the active conditions of the current game, then refreshes the Link and
// recovery-level marks.
void CountLinks();
void CountLinks(TGame game);

// The checks: each fault is reported in turn and makes the result false.
bool PrepareRecoveryLevels(TRecoveryLevelTable& table);
bool PrepareRecoveryLevels(TGame game, TRecoveryLevelTable& table);
bool PrepareCrossedRecoveryLevels(TCrossedRecoveryLevelTable& table);
bool PrepareCrossedRecoveryLevels(TGame game, TCrossedRecoveryLevelTable& table);
bool PrepareLinks(TLinkTable& table);
bool PrepareLinks(TGame game, TLinkTable& table);
// Empty nodes after the first are removed; more than 100 used crossed Links are refused.
bool PrepareCrossLinks(TCrossLinkList& list);
bool PrepareCrossLinks(TGame game, TCrossLinkList& list);

// A range text "min..max": the minimum before the first ".", the maximum from two characters after
// it to the end. A part that is no decimal number gives nothing; a first "." that is not followed by
// another makes the maximum the text from that "." on, which is no number.
struct TRangeParts {
    std::string MinText;
    std::string MaxText;
    bool HasDot = false;
};
TRangeParts SplitRangeText(std::string_view text);
// A decimal number of at most 5 digits' worth (0..65535 and a little over), or -1.
long ReadRangeNumber(std::string_view text);

// The most crossed Links that can be compiled.
constexpr int CrossLinksMax = 100;
extern const char* const CrossLinksTooManyMessage;
