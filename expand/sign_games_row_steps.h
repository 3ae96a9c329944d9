// The lean form of the row conditions and sign sequences for the pair loop: a part entry's partial is
// its masks at their places in the column, so the column is the two partials ORed, and the screen
// works out the rows' values with the column test's own measures, without a call or any counting.
#pragma once

#include "expand/row_values_1x2.h"
#include "expand/sign_games_steps.h"

// The three sign masks of a part entry at their places in the column (the second part's moved up to
// match 9), 16 bits each in one word.
using SignMasksPartial = uint64_t;

inline SignMasksPartial SignMasksOf(const PartColumnEntry& e, bool secondPart)
{
    const int shift = secondPart ? 8 : 0;
    return uint64_t(uint16_t(e.Masks[0] << shift)) | (uint64_t(uint16_t(e.Masks[1] << shift)) << 16) |
           (uint64_t(uint16_t(e.Masks[2] << shift)) << 32);
}

inline SignMasks UnpackSignMasks(SignMasksPartial m)
{
    return {uint16_t(m), uint16_t(m >> 16), uint16_t(m >> 32)};
}

// The kind type (for KindStep1X2) of a row condition: its compiled rows (Source) and its values type
// (from row_values_1x2.h). A column is rejected by the screen when a row in use gives it a verdict of
// 0, passed when every row gives 1; any other verdict counts on a Link or a level and leaves the
// column to Exact, which is the column test itself on the run's copy of the rows.
template <class Compiled, Compiled& (*Source)(), class Values>
struct SignRowsKind1X2 {
    struct Run {
        Compiled Form;
        const SignPatternTables* Tables;
        int Positions;
    };
    using Partial = SignMasksPartial;
    static constexpr int Cost = Values::Cost;

    static Run Take(const SignConditionSetup& setup) { return {Source(), &SignTables(), setup.PositionCount}; }
    static Partial PartialOf(const Run&, const PartColumnEntry& e, bool secondPart) { return SignMasksOf(e, secondPart); }
    static StepVerdict1X2 Verdict(const Run& run, Partial a, Partial b)
    {
        const SignMasks column = UnpackSignMasks(a | b);
        const Values value(*run.Tables, run.Form, column, run.Positions);
        StepVerdict1X2 verdict = VerdictPass;
        for (int r = 0; r < Compiled::Rows; ++r) {
            if (run.Form.InUse[size_t(r)] == 0)
                continue;
            const uint8_t v = run.Form.Verdict(r, value(r));
            if (v == 0)
                return VerdictReject;
            if (v > 1)
                verdict = VerdictExact;
        }
        return verdict;
    }
    static bool NeedsExact(const Run& run)
    {
        for (int r = 0; r < Compiled::Rows; ++r)
            if (run.Form.InUse[size_t(r)] != 0)
                for (uint8_t v : run.Form.Allowed[size_t(r)])
                    if (v > 1)
                        return true;
        return false;
    }
    static bool Exact(const Run& run, Partial, Partial, ColumnTestContext& ctx)
    {
        return RowValues1X2::TestRows(ctx, run.Form, Values(*run.Tables, run.Form, ctx.TestColumn, run.Positions));
    }
};
