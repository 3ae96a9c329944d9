// The seven row conditions of the sign games from consecutiveness to repetitions: their facts,
// checks and menu entries, and the previous winning column of the repetitions dialog.
#include "editors/row_conditions_1x2_editor.h"

#include "archives/previous_contest.h"
#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "expand/row_tests_1x2.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"

// Holds the facts of seven row conditions in one table and connects each kind to the shared row
// condition code. A check or an editor looks up its kind in the table and hands the entry on, and
// the entry's Store function copies the compiled rows into the form of that kind. Repetitions
// stand apart: they compare with the previous winning column, so both their editor and their check
// first ask whether that column is known. The registration at the end installs the hooks of each
// kind and then the column tests.
std::string NoPreviousWinningColumnMessage()
{
    return "La colonna vincente del concorso precedente non è disponibile: la condizione sulle Ripetizioni "
           "non si può usare !"_cp;
}

namespace {

using K = TConditionKind;
using R = FeasibleRanges1X2Record;

// The fields follow the order of TRowConditionInfo1X2. A fixed last value of -1 means n less the
// next field, so interruptions with n = 13 run from 0 to 12, while symmetries stop at 6 in both
// games. Each row text follows a number in the warning, as in "5 Interruzioni Consecutive non
// ammesse !", hence its leading space. The first entry is also what the lookup falls back on. The
// Store lambdas must stay without captures, or they would not convert to function pointers.
const TRowConditionInfo1X2 infos[] = {
    {K::Consecutiveness1X2, 4, 14, -1, 0, &R::Consecutiveness,
     {" Segni 1 Consecutivi non ammessi !", " Segni X Consecutivi non ammessi !", " Segni 2 Consecutivi non ammessi !",
      " Consecutivit\x85 Globali non ammesse !"},
     44, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledConsecutiveness1X2()); }},
    {K::Interruptions1X2, 5, 13, -1, 1, &R::Interruptions,
     {" Interruzioni In Generale non ammesse !", " Interruzioni Consecutive non ammesse !",
      " Interruzioni Segni 1 non ammesse !", " Interruzioni Segni X non ammesse !",
      " Interruzioni Segni 2 non ammesse !"},
     // The consecutive changes never bound a part from below.
     44, 0b11101, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledInterruptions1X2()); }},
    {K::Symmetries1X2, 5, 7, 6, 0, &R::Symmetries,
     {" Simmetrie In Generale non ammesse !", " Simmetrie Consecutive non ammesse !", " Simmetrie Segni 1 non ammesse !",
      " Simmetrie Segni X non ammesse !", " Simmetrie Segni 2 non ammesse !"},
     44, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledSymmetries1X2()); }},
    {K::Parallels1X2, 5, 7, 6, 0, &R::Parallels,
     {" Paralleli In Generale non ammessi !", " Paralleli Consecutivi non ammessi !", " Paralleli Segni 1 non ammessi !",
      " Paralleli Segni X non ammessi !", " Paralleli Segni 2 non ammessi !"},
     44, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledParallels1X2()); }},
    {K::SymmetriesPlusParallels1X2, 2, 13, 12, 0, &R::SymmetriesPlusParallels,
     {" Simmetrie+Paralleli semplici non ammesse !", " Simmetrie+Paralleli combinate non ammesse !"}, 44, 0, 0,
     [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledSymmetriesPlusParallels1X2()); }},
    {K::CircularConvergence1X2, 4, 14, -1, 1, &R::CircularConvergence,
     {" come Centro Diretto non ammesso !", " come Centro Inverso non ammesso !", " Bracci Diretti non ammessi !",
      " Bracci Inversi non ammessi !"},
     44, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledCircularConvergence1X2()); }},
    {K::Repetitions1X2, 2, 14, -1, 0, &R::Repetitions,
     {" Ripetizioni non ammesse !", " Ripetizioni consecutive non ammesse !"}, 49, 0, 0,
     [](const TCompiledRowsAny1X2& c) {
         TCompiledRepetitions1X2& form = CompiledRepetitions1X2();
         StoreCompiledRows(c, form);
         // The form keeps the address of the column, not a copy, so that object has to outlive the
         // form's use.
         form.Previous = &PreviousWinningColumn();
     }},
};

// The kind passed in selects the facts, so this one function serves all the kinds.
bool Prepare(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    return PrepareRowCondition1X2(RowConditionInfo1X2(kind), game, data, state);
}

void Edit(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    ExecRowConditionDialog1X2(RowConditionInfo1X2(kind), game, data, state);
}

// A usage counter is not told its kind, so the kind is a template argument and each instance is a
// function of its own that fits the hook.
template <TConditionKind Kind>
void CountUsageOf(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    CountRowConditionUsage1X2(RowConditionInfo1X2(Kind), game, slot, usage);
}

// Without the previous winning column the dialog is not opened: nothing typed there could be used.
void EditRepetitions(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    if (!PreviousWinningColumnKnown(PositionsOf1X2(game))) {
        ShowConditionMessage(NoPreviousWinningColumnMessage(), MessageInformationOk);
        // Data and state are left as they were.
        return;
    }
    // The extras function adds the previous column's marks beside the rows after the range labels
    // are in.
    ExecRowConditionDialog1X2(RowConditionInfo1X2(kind), game, data, state, InsertLastWinningColumnMarks1X2);
}

// The first and second placing of Totip's races 1, 3 and 5; Totocalcio's first and third groups.
bool AlternateColour(TGame game, int match)
{
    // Totip's matches come in pairs, two to a race: 1 and 2 are race 1, 5 and 6 race 3, 9 and 10
    // race 5. Any other game takes the grouping below.
    if (game == TGame::Totip)
        return match == 1 || match == 2 || match == 5 || match == 6 || match == 9 || match == 10;
    return (match >= 1 && match <= 3) || (match >= 7 && match <= 9);
}

}  // namespace

// The result is a reference and cannot be null, so a kind that is not in the table gets the
// consecutiveness facts. A new kind needs its entry in the table before anything asks for it here.
const TRowConditionInfo1X2& RowConditionInfo1X2(TConditionKind kind)
{
    for (const TRowConditionInfo1X2& info : infos)
        if (info.Kind == kind)
            return info;
    return infos[0];
}

// These named checks differ only in name. The kind argument, not the function called, decides
// which facts apply, so a caller must pass the kind that matches.
bool PrepareConsecutiveness1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareInterruptions1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareSymmetries1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareParallels1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareSymmetriesPlusParallels1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s)
{
    return Prepare(g, k, d, s);
}
bool PrepareCircularConvergence1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s)
{
    return Prepare(g, k, d, s);
}

// If the column is missing, a trial compile finds out whether the record holds anything to test.
// If it does, the check refuses before the ordinary prepare runs, so the stored rows stay as they
// were. If not, the ordinary prepare runs and stores empty rows.
bool PrepareRepetitions1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    const TRowConditionInfo1X2& info = RowConditionInfo1X2(kind);
    if (!PreviousWinningColumnKnown(PositionsOf1X2(game))) {
        // Nothing entered needs no column; anything else would be judged against an empty one.
        const RowConditionPrepareResult r =
            CompileRowCondition1X2(info, RowsFromRecord(info, data.Record()), PositionsOf1X2(game), nullptr);
        // An unreadable Link gives the suspended state and so is refused here too, with this box
        // in place of the Link message. A record whose only values lie past the last one counts as
        // not set and goes on to the prepare, which warns of them.
        if (r.State != ConditionNotSet) {
            ShowConditionMessage(NoPreviousWinningColumnMessage(), MessageErrorOk);
            state = ConditionSuspended;
            return false;
        }
    }
    return PrepareRowCondition1X2(info, game, data, state);
}

void InsertLastWinningColumnMarks1X2(TGame game, TDialog& dialog)
{
    const SignMasks& previous = PreviousWinningColumn();
    const int n = PositionsOf1X2(game);
    for (int i = 1; i <= n; ++i) {
        const unsigned bit = 1u << (i - 1);
        const char* mark = (previous[SignOne] & bit) ? ">1<" : (previous[SignX] & bit) ? ">X<"
                           : (previous[SignTwo] & bit) ? ">2<" : ">?<";
        const TRect r(34, i + 1, 37, i + 2);
        if (AlternateColour(game, i))
            dialog.Insert(new TFrameColorText(r, mark));
        else
            dialog.Insert(new TStaticText(r, mark));
    }
    dialog.Insert(new TStaticText(TRect(33, 15, 39, 16), "ULTIMA"));
    dialog.Insert(new TStaticText(TRect(33, 16, 40, 17), "COLONNA"));
    dialog.Insert(new TStaticText(TRect(33, 17, 41, 18), "VINCENTE"));
}

void RegisterRowConditions1X2Editors()
{
    struct Entry {
        TConditionKind Kind;
        TConditionPrepare Prepare;
        TLinkUsageCounter Count;
    };
    // Each kind needs its own row here, with the counter instance of the same kind; a mismatched
    // pair would count the record by another kind's layout.
    const Entry entries[] = {
        {K::Consecutiveness1X2, PrepareConsecutiveness1X2, CountUsageOf<K::Consecutiveness1X2>},
        {K::Interruptions1X2, PrepareInterruptions1X2, CountUsageOf<K::Interruptions1X2>},
        {K::Symmetries1X2, PrepareSymmetries1X2, CountUsageOf<K::Symmetries1X2>},
        {K::Parallels1X2, PrepareParallels1X2, CountUsageOf<K::Parallels1X2>},
        {K::SymmetriesPlusParallels1X2, PrepareSymmetriesPlusParallels1X2, CountUsageOf<K::SymmetriesPlusParallels1X2>},
        {K::CircularConvergence1X2, PrepareCircularConvergence1X2, CountUsageOf<K::CircularConvergence1X2>},
        {K::Repetitions1X2, PrepareRepetitions1X2, CountUsageOf<K::Repetitions1X2>},
    };
    for (const Entry& e : entries) {
        TConditionKindHooks& hooks = ConditionKindHooks(e.Kind);
        // Repetitions alone get their own editor, the one that will not open without the previous
        // column; the other six share Edit.
        hooks.Editor = e.Kind == K::Repetitions1X2 ? EditRepetitions : Edit;
        hooks.Prepare = e.Prepare;
        hooks.CountUsage = e.Count;
    }
    RegisterRowTests1X2();
}
