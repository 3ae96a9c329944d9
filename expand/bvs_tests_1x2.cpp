// The BVS tests of the sign games.
#include "expand/bvs_tests_1x2.h"

#include <bit>

#include "expand/presence_tests_1x2.h"

namespace {

// Every 13-bit mask's longest run of set bits: the consecutiveness rows read three per column.
constexpr std::array<uint8_t, 8192> LongestRuns = [] {
    std::array<uint8_t, 8192> t{};
    for (unsigned m = 1; m < t.size(); ++m) {
        int best = 0, run = 0;
        for (unsigned b = 0; b < 13; ++b) {
            // A cleared bit restarts the count: mask 1011 in binary gives the runs 1, 2, 0, 1 from
            // bit 0 upward, so its entry is 2.
            run = (m >> b) & 1u ? run + 1 : 0;
            best = run > best ? run : best;
        }
        t[m] = uint8_t(best);
    }
    return t;
}();

// Stops at the first row in use whose verdict is refused, so the rows after it are not passed to
// ctx.Links for this column. A row that is not in use has no say.
template <size_t Rows>
bool CheckRows(const TCompiledRows1X2<Rows>& rows, const std::array<uint8_t, Rows>& values, ColumnTestContext& ctx)
{
    for (size_t r = 0; r < Rows; ++r) {
        if (rows.InUse[r] == 0)
            continue;
        // Each row has 14 entries, 0..13; a larger value is read as 13 to stay inside the row.
        const uint8_t v = values[r] < 14 ? values[r] : 13;
        if (!ctx.Links.CountVerdict(rows.Allowed[r][v], rows.Link[r], v))
            return false;
    }
    return true;
}

uint16_t MatchesOf(int n)
{
    // The n lowest bits, one per match: n = 13 gives 0x1FFF.
    return uint16_t((1u << n) - 1u);
}

}  // namespace

// One instance lives for the whole program and is returned for writing, so what a caller stores
// here is what TestBVSPresences1X2 reads. The three functions below do the same for their
// conditions.
TCompiledBVSPresences1X2& CompiledBVSPresences1X2()
{
    static TCompiledBVSPresences1X2 compiled;
    return compiled;
}

TCompiledBVSCPDFormula1X2& CompiledBVSCPDFormula1X2()
{
    static TCompiledBVSCPDFormula1X2 compiled;
    return compiled;
}

TCompiledBVSConsecutiveness1X2& CompiledBVSConsecutiveness1X2()
{
    static TCompiledBVSConsecutiveness1X2 compiled;
    return compiled;
}

TCompiledBVSInterruptions1X2& CompiledBVSInterruptions1X2()
{
    static TCompiledBVSInterruptions1X2 compiled;
    return compiled;
}

uint8_t RunEnds1X2(uint16_t mask, int n)
{
    // A bit survives when its match is set and the next one is not. The cut to n - 1 bits drops a
    // run that reaches the last match. With n = 13 and matches 1, 2, 5 and 13 set, runs end after
    // 2 and after 5, so the result is 2.
    return uint8_t(std::popcount(unsigned(mask & ~(mask >> 1) & MatchesOf(n - 1))));
}

uint8_t LongestRun1X2(uint16_t mask)
{
    // The cut to 13 bits keeps the index inside the table's 8192 entries.
    return LongestRuns[mask & 0x1FFF];
}

BVSInterruptionValues BVSInterruptionsOf(const BVSMasks& m, int n)
{
    BVSInterruptionValues v;
    v.B = RunEnds1X2(m.B, n);
    v.V = RunEnds1X2(m.V, n);
    v.S = RunEnds1X2(m.S, n);
    // When each match has exactly one rank, every change of rank ends one run, so the sum is the
    // number of changes in the column.
    v.General = uint8_t(v.B + v.V + v.S);
    // A change between matches j and j+1 is bit j-1 of the changes; a match neither B nor V counts as S.
    const uint16_t s = uint16_t(MatchesOf(n) & ~(m.B | m.V));
    // Bit j-1 is set when matches j and j+1 have the same rank, so the complement marks the
    // changes. Over five matches, B V B B S has changes at pairs 1, 2 and 4, which makes
    // Consecutive 2 and General 3.
    const uint16_t same = uint16_t((m.B & (m.B >> 1)) | (m.V & (m.V >> 1)) | (s & (s >> 1)));
    v.Consecutive = LongestRun1X2(uint16_t(~same & MatchesOf(n - 1)));
    return v;
}

bool TestBVSPresences1X2(ColumnTestContext& ctx)
{
    const TCompiledBVSPresences1X2& p = CompiledBVSPresences1X2();
    const BVSMasks m = BVSMasksOf(p.Ranks, ctx.TestColumn);
    const int cB = std::popcount(unsigned(m.B)), cV = std::popcount(unsigned(m.V)), cS = std::popcount(unsigned(m.S));
    if (p.FormulaCount > 0) {
        // The formulas are alternatives, and the first one equal to the three counts decides at
        // once without the rows: level 0 accepts, another level is counted as a recovery miss. If
        // none fits, the rows decide, or the column fails when no row is in use.
        for (int f = 0; f < p.FormulaCount && f < BVSFormulasMax; ++f) {
            const TBVSFormula1X2& formula = p.Formulas[size_t(f)];
            if (formula.B == cB && formula.V == cV && formula.S == cS)
                return formula.Level == 0 || ctx.Links.CountRecoveryLevelMiss(formula.Level);
        }
        if (!p.Rows.AnyInUse())
            return false;
    }
    // The rows in the order S, V, B.
    const uint8_t counts[3] = {uint8_t(cB), uint8_t(cV), uint8_t(cS)};
    // The first refused row ends the test, so this order also settles which verdicts reach
    // ctx.Links.
    for (int r = 2; r >= 0; --r) {
        if (p.Rows.InUse[size_t(r)] == 0)
            continue;
        const uint8_t c = counts[r];
        if (!ctx.Links.CountVerdict(p.Rows.Allowed[size_t(r)][c], p.Rows.Link[size_t(r)], c))
            return false;
    }
    return true;
}

bool TestBVSCPDFormula1X2(ColumnTestContext& ctx)
{
    const TCompiledBVSCPDFormula1X2& f = CompiledBVSCPDFormula1X2();
    const BVSMasks m = BVSMasksOf(f.Ranks, ctx.TestColumn);
    // The order of the three counts selects the entry, and its top bit is masked off. Entry 0
    // refuses and 1 accepts, while a larger one is a recovery level plus 1, so entry 3 counts a
    // miss at level 2.
    const uint8_t e = f.OrderTable[size_t(OrderIndex1X2(std::popcount(unsigned(m.B)), std::popcount(unsigned(m.V)),
                                                        std::popcount(unsigned(m.S))))] & 0x7F;
    if (e <= 1)
        return e == 1;
    return ctx.Links.CountRecoveryLevelMiss(uint8_t(e - 1));
}

bool TestBVSConsecutiveness1X2(ColumnTestContext& ctx)
{
    const TCompiledBVSConsecutiveness1X2& c = CompiledBVSConsecutiveness1X2();
    const BVSMasks m = BVSMasksOf(c.Ranks, ctx.TestColumn);
    const uint8_t b = LongestRun1X2(m.B), v = LongestRun1X2(m.V), s = LongestRun1X2(m.S);
    return CheckRows(c.Rows, {b, v, s, uint8_t(b + v + s)}, ctx);
}

bool TestBVSInterruptions1X2(ColumnTestContext& ctx)
{
    const TCompiledBVSInterruptions1X2& c = CompiledBVSInterruptions1X2();
    // PositionCount limits the pairs compared, so the end of a shorter column is not taken for a
    // change.
    const BVSInterruptionValues v = BVSInterruptionsOf(BVSMasksOf(c.Ranks, ctx.TestColumn), ctx.PositionCount);
    return CheckRows(c.Rows, {v.General, v.Consecutive, v.B, v.V, v.S}, ctx);
}

void RegisterBVSTests1X2()
{
    // Slots are found by their Number, so the order of the table does not matter and slots of
    // other conditions keep their test.
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (slot.Number == ConditionBVSPresences1X2)
            slot.Test = TestBVSPresences1X2;
        if (slot.Number == ConditionBVSCPDFormula1X2)
            slot.Test = TestBVSCPDFormula1X2;
        if (slot.Number == ConditionBVSConsecutiveness1X2)
            slot.Test = TestBVSConsecutiveness1X2;
        if (slot.Number == ConditionBVSInterruptions1X2)
            slot.Test = TestBVSInterruptions1X2;
    }
}
