// The presences and CPD-formula tests of the sign games.
#include "expand/presence_tests_1x2.h"

#include <bit>

#include "expand/sign_games_steps.h"

namespace {

// The number of matches of every 13-bit mask, looked up: both tests of every column need three.
constexpr std::array<uint8_t, 8192> MatchCounts = [] {
    // Worked out at compile time; the index is the mask itself, so mask 11 (binary 1011) gives 3.
    std::array<uint8_t, 8192> t{};
    for (unsigned m = 0; m < t.size(); ++m)
        t[m] = uint8_t(std::popcount(m));
    return t;
}();

// The cut to 13 bits keeps the index inside the table and each count at 13 or less, which also
// fits the 14 entries of a PresenceAllowed row.
SignCounts1X2 CountsOf(const SignMasks& column)
{
    return {{MatchCounts[column[0] & 0x1FFF], MatchCounts[column[1] & 0x1FFF], MatchCounts[column[2] & 0x1FFF]}};
}

bool AnyRowInUse(const TCompiledPresences1X2& p)
{
    return p.PresenceInUse[0] != 0 || p.PresenceInUse[1] != 0 || p.PresenceInUse[2] != 0;
}

}  // namespace

TCompiledPresences1X2& CompiledPresences1X2()
{
    static TCompiledPresences1X2 compiled;
    return compiled;
}

TCompiledCPDFormula1X2& CompiledCPDFormula1X2()
{
    static TCompiledCPDFormula1X2 compiled;
    return compiled;
}

namespace {

// The presences of a column with these counts: the first formula that matches them decides, then
// the rows 2, X, 1 in that order.
bool PresencesHold(const TCompiledPresences1X2& p, const SignCounts1X2& c, ColumnLinkBookkeeping& links)
{
    // All three counts must equal the formula's. A match is final: level 0 accepts without
    // counting anything, another level leaves the answer to the recovery bookkeeping, and the rows
    // are not asked.
    if (p.PresenceFormulaCount > 0) {
        for (int f = 0; f < p.PresenceFormulaCount && f < PresenceFormulasMax; ++f) {
            const TPresenceFormula1X2& formula = p.PresenceFormulas[size_t(f)];
            if (formula.N1 == c.Count[0] && formula.NX == c.Count[1] && formula.N2 == c.Count[2])
                return formula.Level == 0 || links.CountRecoveryLevelMiss(formula.Level);
        }
        // With formulas alone, a column that matches none fails. Without this line the loop below
        // would skip all three rows and accept it.
        if (!AnyRowInUse(p))
            return false;
    }
    // The order matters because each row is counted as it is judged: a false ends the test, and
    // the rows after it leave the bookkeeping untouched.
    for (int s = 2; s >= 0; --s) {
        if (p.PresenceInUse[size_t(s)] == 0)
            continue;
        const int count = c.Count[s];
        if (!links.CountVerdict(p.PresenceAllowed[size_t(s)][size_t(count)], p.PresenceLink[size_t(s)],
                                uint16_t(count)))
            return false;
    }
    return true;
}

// What the presences say of counts before any counting: a verdict 0 of a row in use rejects whatever
// came before it; rows that all hold, or a formula without a level, accept.
StepVerdict1X2 PresencesVerdict(const TCompiledPresences1X2& p, const SignCounts1X2& c)
{
    // This search must pick the same formula as the one in PresencesHold, or the verdict would
    // speak for another rule than the one counted later.
    if (p.PresenceFormulaCount > 0) {
        for (int f = 0; f < p.PresenceFormulaCount && f < PresenceFormulasMax; ++f) {
            const TPresenceFormula1X2& formula = p.PresenceFormulas[size_t(f)];
            if (formula.N1 == c.Count[0] && formula.NX == c.Count[1] && formula.N2 == c.Count[2])
                return formula.Level == 0 ? VerdictPass : VerdictExact;
        }
        if (!AnyRowInUse(p))
            return VerdictReject;
    }
    // Nothing is counted here, so the rows may go in any order. A later 0 still overrides an
    // earlier VerdictExact: entries 2, 1, 0 end in a reject.
    StepVerdict1X2 verdict = VerdictPass;
    for (int s = 0; s < 3; ++s) {
        if (p.PresenceInUse[size_t(s)] == 0)
            continue;
        const uint8_t e = p.PresenceAllowed[size_t(s)][size_t(c.Count[s])];
        if (e == 0)
            return VerdictReject;
        if (e != 1)
            verdict = VerdictExact;
    }
    return verdict;
}

// The index depends only on how the counts compare, not on their size: 5, 4, 4 gives 9 x 2 + 3 x 2
// + 1 = 25. The mask drops the entry's top bit, so callers see 0..127.
uint8_t CPDEntry(const TCompiledCPDFormula1X2& cpd, const SignCounts1X2& c)
{
    return cpd.OrderTable1X2[size_t(OrderIndex1X2(c.Count[0], c.Count[1], c.Count[2]))] & 0x7F;
}

// The order table's entry: 0 rejects and 1 accepts whatever the counters hold; a level is counted.
StepVerdict1X2 CPDVerdict(const TCompiledCPDFormula1X2& cpd, const SignCounts1X2& c)
{
    const uint8_t e = CPDEntry(cpd, c);
    // The cast relies on VerdictReject being 0 and VerdictPass being 1, as the entries are.
    return e <= 1 ? StepVerdict1X2(e) : VerdictExact;
}

bool CPDHolds(const TCompiledCPDFormula1X2& cpd, const SignCounts1X2& c, ColumnLinkBookkeeping& links)
{
    const uint8_t e = CPDEntry(cpd, c);
    if (e <= 1)
        return e == 1;
    // Entries from 2 up hold the level plus one: 2 counts on level 1, 37 on level 36.
    return links.CountRecoveryLevelMiss(uint8_t(e - 1));
}

using PresencesKind = SignCountKind1X2<TCompiledPresences1X2, CompiledPresences1X2, PresencesVerdict, PresencesHold>;
using CPDFormulaKind = SignCountKind1X2<TCompiledCPDFormula1X2, CompiledCPDFormula1X2, CPDVerdict, CPDHolds>;

}  // namespace

bool TestPresences1X2(ColumnTestContext& ctx)
{
    return PresencesHold(CompiledPresences1X2(), CountsOf(ctx.TestColumn), ctx.Links);
}

bool TestCPDFormula1X2(ColumnTestContext& ctx)
{
    return CPDHolds(CompiledCPDFormula1X2(), CountsOf(ctx.TestColumn), ctx.Links);
}

std::unique_ptr<ColumnStep1X2> MakePresencesStep1X2(const SignConditionSetup& setup,
                                                    std::span<const PartColumnEntry> first,
                                                    std::span<const PartColumnEntry> second)
{
    // PresencesKind joins the verdict and the counting test over the same compiled form, so a
    // change to the rules in one of the two functions must be made in the other.
    return MakeKindStep1X2<PresencesKind>(setup, first, second);
}

std::unique_ptr<ColumnStep1X2> MakeCPDFormulaStep1X2(const SignConditionSetup& setup,
                                                     std::span<const PartColumnEntry> first,
                                                     std::span<const PartColumnEntry> second)
{
    return MakeKindStep1X2<CPDFormulaKind>(setup, first, second);
}

// Judges by bounds alone and counts nothing on Links or levels, since the column is not complete
// yet. A true only means that the column may still pass.
bool TestPresencesPart1X2(PartTestContext& part)
{
    const TCompiledPresences1X2& p = CompiledPresences1X2();
    const SignCounts1X2 c = CountsOf(part.Column.TestColumn);
    // The matches of the other part, the most that any sign's count can still grow: 13 matches
    // with a part of 8 leave 5.
    const int rest = part.Column.PositionCount - part.Width;
    if (p.PresenceFormulaCount > 0) {
        for (int f = 0; f < p.PresenceFormulaCount && f < PresenceFormulasMax; ++f) {
            // A formula stays reachable while no sign is over its number and none lacks more than
            // the rest. For 6, 4, 3 and a rest of 5, a part with 4, 2, 2 can still get there; one
            // with 7, 1, 0 cannot, as 7 is over 6.
            const TPresenceFormula1X2& formula = p.PresenceFormulas[size_t(f)];
            const int n[3] = {formula.N1, formula.NX, formula.N2};
            bool reachable = true;
            for (int s = 0; s < 3 && reachable; ++s)
                reachable = c.Count[s] <= n[s] && n[s] - c.Count[s] <= rest;
            // the column may still match this formula, which decides before the rows
            if (reachable)
                return true;
        }
        // No formula can be matched any more and no row could accept instead, so the part is
        // dropped.
        if (!AnyRowInUse(p))
            return false;
    }
    for (int s = 0; s < 3; ++s) {
        if (p.PresenceInUse[size_t(s)] == 0)
            continue;
        // The minimum already allows for what the other part can add. If the smallest allowed
        // count is 7, the first part needs 7 - 5 = 2: with 1, five more matches reach only 6.
        const int minimum = part.SecondPart ? p.PresenceSecondPartMinimum[size_t(s)] : p.PresenceFirstPartMinimum[size_t(s)];
        if (c.Count[s] > p.PresenceHighest[size_t(s)] || c.Count[s] < minimum)
            return false;
    }
    return true;
}

void RegisterPresenceTests1X2()
{
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (slot.Number == ConditionPresences1X2)
            slot.Test = TestPresences1X2;
        if (slot.Number == ConditionCPDFormula1X2)
            slot.Test = TestCPDFormula1X2;
    }
    // Only the presences get a part test here; the CPD formula is judged on whole columns.
    for (PartTestSlot1X2& slot : PartTestTable1X2())
        if (slot.Number == ConditionPresences1X2) {
            // One function serves both parts, because it picks the minimum by SecondPart and the
            // rest by Width.
            slot.First = TestPresencesPart1X2;
            slot.Second = TestPresencesPart1X2;
        }
}
