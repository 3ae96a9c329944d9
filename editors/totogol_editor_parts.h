// What the Totogol condition editors share: the outcome of a check (the state it leaves, whether it
// accepts, the messages in order), the has-recovery word that ends most records, the reading of
// range texts and recovery letters, and the menu entry's dialog loop.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"

class TConditionData;
class TDialog;

struct TotogolCheck {
    bool Accepted = true;
    uint16_t State = ConditionActive;  // ConditionNotSet: nothing to test; ConditionSuspended: refused
    bool HasRecovery = false;
    std::vector<EngineMessage> Messages;

    void Fault(std::string text, uint16_t options = MessageErrorOk)
    {
        Messages.push_back({options, std::move(text)});
        Accepted = false;
        State = ConditionSuspended;
    }
    bool Faulty() const { return !Accepted; }
};

// The record's last 16-bit word, the has-recovery flag that the Link recount reads.
bool RecordHasRecovery(std::span<const uint8_t> record);
void SetRecordHasRecovery(std::span<uint8_t> record, bool on);

// A recovery letter's level (its first character; 0 for none or an empty text).
uint8_t LetterLevel(const std::string& letter);

// A range text "min..max" within lo..hi (the maximum not below the minimum): the numbers read, or -1
// for each part that is not valid.
struct TotogolRange {
    long Min = -1;
    long Max = -1;
    std::string MinText;
    std::string MaxText;
    bool MinValid() const { return Min >= 0; }
    bool MaxValid() const { return Max >= 0; }
};
TotogolRange ReadTotogolRange(const std::string& text, long lo, long hi);

// The messages of a faulty bound: row k of a range list, or position k.
std::string IntervalMinMessage(int k, const std::string& quantity, const std::string& text);
std::string IntervalMaxMessage(int k, const std::string& quantity, const std::string& text);
std::string PositionMinMessage(int k, const std::string& quantity, const std::string& text);
std::string PositionMaxMessage(int k, const std::string& quantity, const std::string& text);

// Shows the check's messages; the state and the has-recovery flag go where the check left them.
void ShowCheckMessages(const TotogolCheck& check);

// The menu entry's loop of a Totogol kind: the forecast checked first (its message shown, the dialog
// opening whatever it says) unless the kind does without it; the dialog by its key with the contest's
// box labels and the forecast beside them (not for "Somme Escluse"), run on the record until the
// check accepts or the user cancels. A confirmation of a suspended condition, or a changed dialog,
// leaves the system unsaved and its conditions unprepared.
struct TotogolDialogOptions {
    bool PrepareForecast = true;
    bool RowLabels = true;
    std::function<void(TDialog&)> Extras;
};
void RunTotogolConditionDialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state,
                               const TotogolDialogOptions& options, const std::function<bool()>& prepare);
