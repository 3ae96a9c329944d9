// The menu entry's dialog loop that the sign games' condition editors and their forecast editor
// share: the dialog loaded by the kind's key with the contest rows and (but for the forecast's own)
// the forecast beside them, run on the condition's record until its prepare routine accepts what
// was typed or the user cancels.
#pragma once

#include <cstdint>
#include <functional>

#include "conditions/condition_kinds.h"
#include "core/game.h"

class TConditionData;
class TDialog;

using TConditionPrepareCall = std::function<bool()>;
using TDialogExtras = std::function<void(TDialog&)>;

// Cancel keeps the record and the state as they were. A record longer than the dialog's exchanges
// only its first bytes (the CPD formulas of Totocalcio leave the thirteenth alone).
void RunConditionDialog(TGame game, TConditionKind kind, TConditionData& data, const TDialogExtras& extras,
                        const TConditionPrepareCall& prepare);

// The same with the parts chosen: the row labels, the forecast beside them (by default all but the
// forecast's own dialog), and a state whose 2 makes a confirmation count as a change.
struct TConditionDialogParts {
    bool RowLabels = true;
    bool ForecastColumn = true;
    const uint16_t* State = nullptr;
};
void RunConditionDialog(TGame game, TConditionKind kind, TConditionData& data, const TConditionDialogParts& parts,
                        const TDialogExtras& extras, const TConditionPrepareCall& prepare);
