// The CPD formula condition of the sign games: record, check and dialog.
#include "editors/cpd_formula_1x2_editor.h"

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "editors/condition_dialog_run.h"

namespace {

// Turns the record of a CPD formula condition into the order table used for testing columns. The
// record is unpacked into a word of chosen bits and 13 level texts, and each chosen formula then
// fills the entry that this array gives for it. The check stores the table in the shared compiled
// condition. The usage counter compiles its own copy from the record with a throwaway state, so it
// neither needs an earlier check nor disturbs its result.
constexpr int formulaEntries[CPDFormulaCount] = {0, 1, 2, 5, 8, 9, 17, 18, 21, 24, 25, 26, 13};

int PositionsOf(TGame game)
{
    return GameFacts(game).Positions;
}

void CountCPDUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    uint16_t state = ConditionNotSet;
    const TCompiledCPDFormula1X2 compiled =
        CompileCPDFormula1X2(CPDFormulaFromRecord(slot.Data->Record()), PositionsOf(game), state);
    usage.OnceFormulaCodes(compiled.OrderTable1X2);
}

}  // namespace

TCPDFormula1X2Condition CPDFormulaFromRecord(std::span<const uint8_t> record)
{
    TCPDFormula1X2Condition c;
    if (record.size() >= 2)
        c.Chosen = uint16_t(record[0] | record[1] << 8);
    // Each level takes 4 bytes after the word: index 12 starts at 50 and ends at 53, the last byte
    // of the 54.
    for (size_t i = 0; i < CPDFormulaCount; ++i)
        c.Levels[i] = ShortTextAt(record, 2 + 4 * i, 3);
    return c;
}

void CPDFormulaToRecord(const TCPDFormula1X2Condition& c, std::span<uint8_t> record)
{
    if (record.size() < 2)
        return;
    record[0] = uint8_t(c.Chosen & 0xFF);
    record[1] = uint8_t(c.Chosen >> 8);
    for (size_t i = 0; i < CPDFormulaCount; ++i)
        SetShortTextAt(record, 2 + 4 * i, 3, c.Levels[i]);
}

int CPDFormulaEntry(int formula)
{
    // Formulas count from 1: 4 gives entry 5, while 0 and 14 give -1.
    return formula >= 1 && formula <= CPDFormulaCount ? formulaEntries[formula - 1] : -1;
}

TCompiledCPDFormula1X2 CompileCPDFormula1X2(const TCPDFormula1X2Condition& condition, int n, uint16_t& state)
{
    TCompiledCPDFormula1X2 compiled;
    state = ConditionActive;
    bool chosen = false;
    // 25 - n allows 12 formulas for 13 positions and 13 for 12. With 13 positions a set bit 12 is
    // ignored and does not make the condition active by itself.
    for (int i = 1; i <= 25 - n && i <= CPDFormulaCount; ++i) {
        if (!(condition.Chosen & (1u << (i - 1))))
            continue;
        const std::string& level = condition.Levels[size_t(i - 1)];
        compiled.OrderTable1X2[size_t(formulaEntries[i - 1])] = uint8_t(level.empty() ? 1 : 1 + LinkCharValue(level[0]));
        chosen = true;
    }
    if (!chosen)
        state = ConditionNotSet;
    return compiled;
}

bool PrepareCPDFormula1X2(TGame game, TConditionKind, TConditionData& data, uint16_t& state)
{
    CompiledCPDFormula1X2() = CompileCPDFormula1X2(CPDFormulaFromRecord(data.Record()), PositionsOf(game), state);
    // Nothing is refused, so the dialog loop ends at the first confirmation.
    return true;
}

void ExecCPDFormula1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    RunConditionDialog(game, kind, data, {}, [&] { return PrepareCPDFormula1X2(game, kind, data, state); });
}

void RegisterCPDFormula1X2Editor()
{
    TConditionKindHooks& hooks = ConditionKindHooks(TConditionKind::CPDFormula1X2);
    hooks.Editor = ExecCPDFormula1X2Dialog;
    hooks.Prepare = PrepareCPDFormula1X2;
    hooks.CountUsage = CountCPDUsage;
    RegisterPresenceTests1X2();
}
