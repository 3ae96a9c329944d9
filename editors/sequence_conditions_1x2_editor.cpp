// The five sign-sequence conditions of the sign games: their facts, checks and menu entries.
#include "editors/sequence_conditions_1x2_editor.h"

#include "conditions/condition_hooks.h"
#include "expand/row_tests_1x2.h"

namespace {

using K = TConditionKind;
using R = FeasibleRanges1X2Record;

// The number after each kind equals the count of its messages, which stand in row order, so a new
// row needs both changed. The member pointer selects the kind's part of the feasible ranges, and
// the closing lambda stores the compiled rows in the kind's own global table. The first entry
// doubles as the fallback of SequenceConditionInfo1X2, so its place matters.
const TRowConditionInfo1X2 infos[] = {
    {K::MonoSequenceCount1X2, 5, 14, -1, 0, &R::MonoSequenceCount,
     {" Sequenze Monotermine Pari non ammesse !", " Sequenze Monotermine Dispari non ammesse !",
      " Sequenze Monotermine Segni 1 non ammesse !", " Sequenze Monotermine Segni X non ammesse !",
      " Sequenze Monotermine Segni 2 non ammesse !"},
     44, 0, 2, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledMonoSequenceCount1X2()); }},
    {K::MonoSequenceLength1X2, 7, 14, -1, 0, &R::MonoSequenceLength,
     {" Sequenze Monotermine Lunghe 1 non ammesse !", " Sequenze Monotermine Lunghe 2 non ammesse !",
      " Sequenze Monotermine Lunghe 3 non ammesse !", " Sequenze Monotermine Lunghe 4 non ammesse !",
      " Sequenze Monotermine Lunghe 5 non ammesse !", " Sequenze Monotermine Lunghe 6 non ammesse !",
      " Sequenze Monotermine Lunghe 7 non ammesse !"},
     44, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledMonoSequenceLength1X2()); }},
    {K::PairSequences1X2, 6, 7, 6, 0, &R::PairSequences,
     {" Accoppiate Monotermine a passo 2 non ammesse !", " Accoppiate Monotermine a passo N non ammesse !",
      " Accoppiate Bitermini a passo 2 non ammesse !", " Accoppiate Bitermini a passo N non ammesse !",
      " Accoppiate Uguali (J) a passo 2 non ammesse !", " Accoppiate Uguali (J) a passo N non ammesse !"},
     53, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledPairSequences1X2()); }},
    {K::TripleSequences1X2, 8, 5, 4, 0, &R::TripleSequences,
     {" Terzine Monotermine a passo 3 non ammesse !", " Terzine Monotermine a passo N non ammesse !",
      " Terzine Bitermini a passo 3 non ammesse !", " Terzine Bitermini a passo N non ammesse !",
      " Terzine Tritermini a passo 3 non ammesse !", " Terzine Tritermini a passo N non ammesse !",
      " Terzine Uguali (J) a passo 3 non ammesse !", " Terzine Uguali (J) a passo N non ammesse !"},
     53, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledTripleSequences1X2()); }},
    {K::QuadSequences1X2, 8, 4, 3, 0, &R::QuadSequences,
     {" Quartine Monotermine a passo 4 non ammesse !", " Quartine Monotermine a passo N non ammesse !",
      " Quartine Bitermini a passo 4 non ammesse !", " Quartine Bitermini a passo N non ammesse !",
      " Quartine Tritermini a passo 4 non ammesse !", " Quartine Tritermini a passo N non ammesse !",
      " Quartine Uguali (J) a passo 4 non ammesse !", " Quartine Uguali (J) a passo N non ammesse !"},
     53, 0, 0, [](const TCompiledRowsAny1X2& c) { StoreCompiledRows(c, CompiledQuadSequences1X2()); }},
};

// The five kinds differ only in their facts, so the common row check does the work once the kind
// is looked up; its verdict is returned unchanged.
bool Prepare(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    return PrepareRowCondition1X2(SequenceConditionInfo1X2(kind), game, data, state);
}

// Works from the same facts as Prepare, so the dialog and the check agree on rows and messages.
void Edit(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    ExecRowConditionDialog1X2(SequenceConditionInfo1X2(kind), game, data, state);
}

// The counter hook is called without a kind, hence one instance per kind with the kind built in.
template <TConditionKind Kind>
void CountUsageOf(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    CountRowConditionUsage1X2(SequenceConditionInfo1X2(Kind), game, slot, usage);
}

}  // namespace

// The reference points into the static table and stays valid for the whole run.
const TRowConditionInfo1X2& SequenceConditionInfo1X2(TConditionKind kind)
{
    for (const TRowConditionInfo1X2& info : infos)
        if (info.Kind == kind)
            return info;
    // A kind outside the five gets the facts of MonoSequenceCount1X2 instead of an error, so
    // callers have to pass one of the five.
    return infos[0];
}

// These five named entry points forward the kind they are given; the name does not choose it.
// PreparePairSequences1X2 called with QuadSequences1X2 would check the quadruples.
bool PrepareMonoSequenceCount1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareMonoSequenceLength1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PreparePairSequences1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareTripleSequences1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }
bool PrepareQuadSequences1X2(TGame g, TConditionKind k, TConditionData& d, uint16_t& s) { return Prepare(g, k, d, s); }

void RegisterSequenceConditions1X2Editors()
{
    // Holds what differs between the kinds. The editor is left out because Edit serves all five.
    struct Entry {
        TConditionKind Kind;
        TConditionPrepare Prepare;
        TLinkUsageCounter Count;
    };
    // Each line names its kind three times and the three must agree: the check follows the kind
    // passed at run time, but the counter keeps its template argument, so a mix-up would count
    // with another condition's facts.
    const Entry entries[] = {
        {K::MonoSequenceCount1X2, PrepareMonoSequenceCount1X2, CountUsageOf<K::MonoSequenceCount1X2>},
        {K::MonoSequenceLength1X2, PrepareMonoSequenceLength1X2, CountUsageOf<K::MonoSequenceLength1X2>},
        {K::PairSequences1X2, PreparePairSequences1X2, CountUsageOf<K::PairSequences1X2>},
        {K::TripleSequences1X2, PrepareTripleSequences1X2, CountUsageOf<K::TripleSequences1X2>},
        {K::QuadSequences1X2, PrepareQuadSequences1X2, CountUsageOf<K::QuadSequences1X2>},
    };
    for (const Entry& e : entries) {
        // A reference, so the assignments below change the registered hooks themselves. The
        // function pointers are copied, and the local table may go when this function returns.
        TConditionKindHooks& hooks = ConditionKindHooks(e.Kind);
        hooks.Editor = Edit;
        hooks.Prepare = e.Prepare;
        hooks.CountUsage = e.Count;
    }
    // Called once, after the loop, because it covers the tests of all the kinds together.
    RegisterRowTests1X2();
}
