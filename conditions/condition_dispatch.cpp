// The four condition dispatchers with their code tables, and the common part of the condition
// kinds' menu entries.
#include "conditions/condition_dispatch.h"

#include <algorithm>

#include "conditions/condition_hooks.h"
#include "conditions/condition_mark_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "ui/hint_status_line.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

// Leads a command code to the dialog, summary or window it stands for. Dispatch first checks that
// the current game belongs to the family, then finds the code in the family's table and acts on
// the entry. The tables are built once from the condition kinds and the window lists and must stay
// sorted by code for the search. Around an editor, the slot's state governs the data object: it is
// made for a kind not yet set and dropped if the kind is not set afterwards. ExecConditionDialog
// also uses that state to choose between suspending and editing.
const char* const ConditionMemoryMessage = "Memoria insufficiente per questa condizione !";

namespace {

using A = TConditionCommandAction;
using W = TConditionWindow;

// Ties a code to an analysis window and to the kind byte handed to it, which lets several codes
// share one window.
struct TWindowRow {
    uint16_t Code;
    W Window;
    uint8_t Kind;
};

// Most codes here open the same window and differ only in the kind byte: 166 passes 5 and 171
// passes 13. The byte does not follow from the code, so each pair has to be listed.
const TWindowRow windows1X2[] = {
    {161, W::Distribution1X2, 1},  {162, W::DerivedFormulaDistribution1X2, 0},
    {163, W::FormulaCPDDistribution1X2, 0},
    {164, W::Distribution1X2, 2},  {165, W::Distribution1X2, 3},  {166, W::Distribution1X2, 5},
    {167, W::Distribution1X2, 6},  {168, W::Distribution1X2, 7},  {169, W::Distribution1X2, 8},
    {170, W::Distribution1X2, 9},  {171, W::Distribution1X2, 13}, {172, W::Distribution1X2, 14},
    {173, W::Distribution1X2, 10}, {174, W::Distribution1X2, 15}, {175, W::Distribution1X2, 12},
    {176, W::Distribution1X2, 16}, {177, W::Distribution1X2, 11}, {187, W::Distribution1X2, 17},
    {188, W::Distribution1X2, 18}, {189, W::Distribution1X2, 19}, {190, W::Distribution1X2, 20},
    {191, W::Distribution1X2, 21}, {192, W::Distribution1X2, 22}, {193, W::Distribution1X2, 23},
    {194, W::Distribution1X2, 24}, {195, W::Distribution1X2, 25}, {196, W::Distribution1X2, 26},
    {197, W::Distribution1X2, 27},
};

// Codes have a meaning only within their family: 162 opens the sum distribution here, but a
// derived formula distribution for the sign games.
const TWindowRow windowsTotogol[] = {
    {161, W::EvenOddFormulaDistributionTotogol, 0},
    {162, W::SumDistributionTotogol, 0},
    {163, W::DistancesDistributionTotogol, 0},
    {164, W::MaxConsecutivesDistributionTotogol, 0},
    {165, W::SymmetriesDistributionTotogol, 0},
    {166, W::ParallelsDistributionTotogol, 0},
    {167, W::SymmetriesPlusParallelsDistributionTotogol, 0},
    {168, W::PercentageSumsDistributionTotogol, 0},
    {169, W::PositionsDistributionTotogol, 0},
    {170, W::InterruptionsDistributionTotogol, 0},
    {171, W::RemaindersDistributionTotogol, 0},
    {172, W::EvenOddPositionDistributionTotogol, 0},
    {173, W::EvenOddBreaksDistributionTotogol, 0},
    {174, W::ExactDistancesDistributionTotogol, 0},
    {176, W::ExactConsecutivesDistributionTotogol, 0},
};

const TWindowRow windowsTris[] = {
    {161, W::EvenOddFormulaDistributionTris, 0},       {162, W::SumDistributionTris, 0},
    {163, W::DistancesDistributionTris, 0},            {166, W::RisingFallingFormulaDistributionTris, 0},
    {167, W::ProductDistributionTris, 0},              {168, W::PercentageSumDistributionTris, 0},
    {171, W::RemaindersDistributionTris, 0},           {176, W::HorsesDistributionTris, 0},
};

const TWindowRow windowsLottoEnalotto[] = {
    {161, W::EvenOddDistributionLottoEnalotto, 1},
    {162, W::SumDistributionLottoEnalotto, 0},
    {163, W::DistancesDistributionLottoEnalotto, 0},
    {164, W::SequenceDistributionLottoEnalotto, 1},
    {165, W::SequenceDistributionLottoEnalotto, 3},
    {166, W::SequenceDistributionLottoEnalotto, 4},
    {168, W::PercentageSumDistributionLottoEnalotto, 0},
    {169, W::PositionsDistributionLottoEnalotto, 0},
    {170, W::SequenceDistributionLottoEnalotto, 2},
    {171, W::RemaindersDistributionLottoEnalotto, 0},
    {173, W::EvenOddDistributionLottoEnalotto, 3},
    {175, W::EvenOddDistributionLottoEnalotto, 2},
    {176, W::NumbersDistributionLottoEnalotto, 0},
    {179, W::WhiteBlackDistributionLottoEnalotto, 0},
    {245, W::StakeProgression, 0},
    {3211, W::DreamBook, 0},
    {5021, W::ColumnFileAsText, 0},
};

// The spans point to static arrays, so they stay valid after the return. A value outside the four
// families gives an empty span, which adds no windows.
std::span<const TWindowRow> WindowsOf(TConditionFamily family)
{
    switch (family) {
    case TConditionFamily::Signs1X2: return windows1X2;
    case TConditionFamily::Totogol: return windowsTotogol;
    case TConditionFamily::Tris: return windowsTris;
    case TConditionFamily::LottoEnalotto: return windowsLottoEnalotto;
    }
    return {};
}

std::vector<TConditionCommand> BuildCommands(TConditionFamily family)
{
    std::vector<TConditionCommand> commands;
    for (const TConditionKindInfo& info : KindsOfFamily(family)) {
        TConditionCommand c;
        c.Code = info.Command;
        c.Kind = info.Kind;
        if (info.IsForecast) {
            c.Action = A::Forecast;
            c.MenuCode = true;
            commands.push_back(c);
            // A forecast has two entries. The one with the menu code is already in the list; the
            // same record is now changed to the second code and added by the common push below.
            c.Code = info.SecondCommand;
            c.MenuCode = false;
        } else if (info.IsSubKind()) {
            c.Action = A::SubKind;
        } else if (!SubKindsOf(info.Kind).empty() || info.Kind == TConditionKind::MatchPairsTotip) {
            // The Totip match pairs are named in the test so that they count as a group even with
            // no sub-kinds listed. Dispatch treats Group and Own alike.
            c.Action = A::Group;
        } else {
            c.Action = A::Own;
        }
        commands.push_back(c);
    }
    TConditionCommand summary;
    summary.Code = 144;
    summary.Action = A::Summary;
    commands.push_back(summary);
    for (const TWindowRow& row : WindowsOf(family)) {
        TConditionCommand c;
        c.Code = row.Code;
        c.Action = A::Window;
        c.Window = row.Window;
        c.WindowKind = row.Kind;
        commands.push_back(c);
    }
    // FindConditionCommand searches by halves and needs this order. Codes should be unique within
    // a family, because std::sort leaves equal ones in no fixed order.
    std::sort(commands.begin(), commands.end(),
              [](const TConditionCommand& a, const TConditionCommand& b) { return a.Code < b.Code; });
    return commands;
}

bool Dispatch(TConditionFamily family, uint16_t command)
{
    const TGame game = Shell().CurrentGame;
    // The public handlers name a fixed family whatever game is current, so a command for another
    // family is refused before its table is searched.
    if (!IsGame(game) || FamilyOfGame(game) != family) return false;
    const TConditionCommand* c = FindConditionCommand(family, command);
    if (!c) return false;
    switch (c->Action) {
    // The returned menu default can be ignored here, since the mark hooks have already been told
    // of it.
    case A::Forecast: HandleForecastCommand(game, command); return true;
    case A::Own:
    case A::Group: {
        // a kind of the other sign game does nothing here
        if (!GameHasKind(game, c->Kind)) return false;
        // Only a kind not yet set gets a new object; one already set, active or suspended, goes to
        // the dialog with its existing data.
        const bool wasSet = KindState(game, c->Kind) != ConditionNotSet;
        if (!wasSet && !CreateKindObject(game, c->Kind)) {
            ShowConditionMessage(ConditionMemoryMessage, mfError | mfOKButton);
            // The command was recognised, so it counts as handled although no dialog opened.
            return true;
        }
        ExecConditionDialog(game, c->Kind);
        // The state is read afresh after the dialog. A new kind left unset and an existing one
        // that was cleared both lose their object here.
        if (KindState(game, c->Kind) == ConditionNotSet) DisposeKindObject(game, c->Kind);
        return true;
    }
    case A::SubKind:
        if (!GameHasKind(game, c->Kind)) return false;
        // the sub-kind's object comes with its group
        if (KindData(game, c->Kind)) ExecConditionDialog(game, c->Kind);
        // With its group unset the sub-kind has no object, and the command is taken without
        // effect; only a sub-kind the game lacks is reported as not handled.
        return true;
    case A::Summary: {
        // The family's summary editor may be absent, in which case the user gets a notice and the
        // command still counts as handled.
        TConditionSummaryEditor summary = ConditionSummaryEditor(family);
        if (summary)
            summary(game);
        else
            ShowFunctionNotActive();
        return true;
    }
    case A::Window: ConditionWindows().ShowConditionWindow(c->Window, c->WindowKind); return true;
    }
    return false;
}

}  // namespace

const std::vector<TConditionCommand>& ConditionCommands(TConditionFamily family)
{
    // Built at the first call and kept until the program ends, so pointers from
    // FindConditionCommand stay valid. The calls must stand in the order of the enum's values,
    // because the family is cast to the index.
    static const std::array<std::vector<TConditionCommand>, 4> tables = {
        BuildCommands(TConditionFamily::Signs1X2), BuildCommands(TConditionFamily::Totogol),
        BuildCommands(TConditionFamily::Tris), BuildCommands(TConditionFamily::LottoEnalotto)};
    return tables[size_t(family)];
}

const TConditionCommand* FindConditionCommand(TConditionFamily family, uint16_t code)
{
    const std::vector<TConditionCommand>& commands = ConditionCommands(family);
    auto it = std::lower_bound(commands.begin(), commands.end(), code,
                               [](const TConditionCommand& c, uint16_t v) { return c.Code < v; });
    // The search stops at the first code not below the wanted one. For a gap that is the next
    // higher entry, so the codes are compared before the entry is returned.
    return it != commands.end() && it->Code == code ? &*it : nullptr;
}

bool HandleConditionCommand(TGame game, uint16_t command)
{
    if (!IsGame(game)) return false;
    // The game passed in only selects the dispatcher, which then works on the shell's current
    // game. If the two belong to different families, Dispatch returns false.
    switch (FamilyOfGame(game)) {
    case TConditionFamily::Signs1X2: return HandleConditionCommand1X2(command);
    case TConditionFamily::Totogol: return HandleConditionCommandTotogol(command);
    case TConditionFamily::Tris: return HandleConditionCommandTris(command);
    case TConditionFamily::LottoEnalotto: return HandleConditionCommandLottoEnalotto(command);
    }
    return false;
}

bool HandleConditionCommand1X2(uint16_t command)
{
    return Dispatch(TConditionFamily::Signs1X2, command);
}

bool HandleConditionCommandTotogol(uint16_t command)
{
    return Dispatch(TConditionFamily::Totogol, command);
}

bool HandleConditionCommandTris(uint16_t command)
{
    return Dispatch(TConditionFamily::Tris, command);
}

bool HandleConditionCommandLottoEnalotto(uint16_t command)
{
    return Dispatch(TConditionFamily::LottoEnalotto, command);
}

TForecastMenuDefault HandleForecastCommand(TGame game, uint16_t command)
{
    const TConditionKind kind = ForecastKindOf(game);
    // Both forecast codes open the same dialog, but only the menu code moves the menu's default
    // item; the second code returns Unchanged.
    const bool menuCode = command == KindInfo(kind).Command;
    // Noted before the object is made, to tell a forecast first set in this dialog from one that
    // was set earlier.
    const bool wasSet = KindState(game, kind) != ConditionNotSet;
    TForecastMenuDefault result = TForecastMenuDefault::Unchanged;
    if (!wasSet && !CreateKindObject(game, kind)) {
        ShowConditionMessage(ConditionMemoryMessage, mfError | mfOKButton);
        return result;
    }
    ExecForecastDialog(game);
    if (menuCode) {
        // First is set for every menu call and may be replaced below. A forecast newly set in this
        // dialog ends with Second; one that was set before, or is still not set, stays at First.
        ConditionMarks().SetForecastMenuDefaultFirst();
        result = TForecastMenuDefault::First;
    }
    if (KindState(game, kind) == ConditionNotSet) {
        // An object left without a set forecast is dropped, whether it was made for this call or
        // the user cleared an older one.
        DisposeKindObject(game, kind);
    } else if (!wasSet && menuCode) {
        ConditionMarks().SetForecastMenuDefaultSecond();
        result = TForecastMenuDefault::Second;
    }
    return result;
}

void ExecConditionDialog(TGame game, TConditionKind kind)
{
    TConditionSlot& slot = KindSlot(game, kind);
    // Choosing an active condition suspends it without opening its editor. The next choice finds
    // it suspended, takes the other branch and opens the editor on the data that was kept.
    if (slot.State == ConditionActive) {
        slot.State = ConditionSuspended;
        // Suspending changes the system without passing through an editor, so the change is marked
        // here.
        MarkSystemChanged(game);
        ShowStatusNotice("Sospesa: riaprila dal menu, OK la riprende");
    } else if (slot.Data) {
        // a kind without its editor yet keeps its record as it is, and says so
        TConditionEditor editor = ConditionKindHooks(kind).Editor;
        if (editor)
            editor(game, kind, *slot.Data, slot.State);
        else
            ShowFunctionNotActive();
    }
    // Suspending and editing both end here, since either may change what the Links count; the menu
    // mark then shows the new state.
    CountLinks(game);
    ConditionMarks().MarkConditionItem(kind);
}

// Unlike ExecConditionDialog, this opens the editor for an active forecast too, never suspends it
// and does not recount the Links. A missing editor is reported before the data object is looked
// at.
void ExecForecastDialog(TGame game)
{
    const TConditionKind kind = ForecastKindOf(game);
    TConditionSlot& slot = KindSlot(game, kind);
    TConditionEditor editor = ConditionKindHooks(kind).Editor;
    if (!editor)
        ShowFunctionNotActive();
    else if (slot.Data)
        editor(game, kind, *slot.Data, KindState(game, kind));
    ConditionMarks().MarkConditionItem(kind);
}
