// The lean form of the sign games' column tests for the pair loop: each test in play becomes a step
// that judges every second-part entry against one first-part entry at once, from values worked out
// once per part entry, so that no call is made per column; and the table of the condition kinds that
// have such a form.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/run_records.h"
#include "expand/sign_conditions.h"

// What a step knows of a column before any Link or recovery counting: rejected whatever the counters
// hold, accepted without touching them, or to be decided by the test itself with its counting.
enum StepVerdict1X2 : uint8_t { VerdictReject = 0, VerdictPass = 1, VerdictExact = 2 };

class ColumnStep1X2 {
public:
    virtual ~ColumnStep1X2() = default;
    // Of the second-part entries in[0..count) (ascending), keeps in out[] those whose column with
    // first-part entry `first` is not rejected, in order; out may be in. Returns how many it kept.
    virtual size_t Screen(uint32_t first, const uint32_t* in, size_t count, uint32_t* out) const = 0;
    // The whole test of one column that Screen kept, with its Link and recovery counting, in the
    // loop's order; ctx.TestColumn holds the column.
    virtual bool Exact(uint32_t first, uint32_t second, ColumnTestContext& ctx) const = 0;
    // Screen over columns that share no part: of the columns in[0..count) (ascending; in null for
    // 0..count-1), column k being first-part entry firsts[k] with second-part entry seconds[k], keeps
    // in out[] those not rejected, in order; out may be in. Returns how many it kept.
    virtual size_t ScreenColumns(const uint32_t* firsts, const uint32_t* seconds, const uint32_t* in, size_t count,
                                 uint32_t* out) const
    {
        size_t kept = 0;
        for (size_t n = 0; n < count; ++n) {
            const uint32_t k = in ? in[n] : uint32_t(n);
            uint32_t j = seconds[k];
            out[kept] = k;
            kept += Screen(firsts[k], &j, 1, &j);
        }
        return kept;
    }
    // False when Screen alone decides every column of the run (no row counts on a Link or a level).
    bool NeedsExact = true;
    // False when Screen keeps every column (a test known only by its function).
    bool Screens = true;
    // For a kind that reads nothing of a column but its counts of 1s, Xs and 2s (SignCountKind1X2):
    // the whole test, with its counting, of a column with these counts (a SignCountsPartial). A run
    // whose tests are all of such kinds judges every count triple once, Links and levels included.
    virtual bool ExactOfCounts(unsigned /*triple*/, ColumnTestContext& /*ctx*/) const { return false; }
    bool CountsOnly = false;
    // What Screen costs a column, roughly: 1 a lookup or two, more for a walk along the column. The
    // loop screens the cheap first (a screen only rejects, never counts, so their order changes
    // nothing but the time), so that the dear ones see only what the cheap ones kept.
    int Cost = 1;
};

using ColumnStepMaker1X2 = std::unique_ptr<ColumnStep1X2> (*)(const SignConditionSetup& setup,
                                                              std::span<const PartColumnEntry> first,
                                                              std::span<const PartColumnEntry> second);

// A condition kind with a lean form: the run uses it when the condition's slot holds the kind's own
// test (a run that replaces the test, as the filter of a file may, gets the replacement called per
// column instead).
struct ColumnStepKind1X2 {
    int Number;
    ColumnTest1X2 Test;
    ColumnStepMaker1X2 Make;
};

// How a new condition kind plugs in:
//   1. its compiled form, as the kind's prepare leaves it (the run takes a copy in Make);
//   2. a kind type K for KindStep1X2<K> below, with its per-part partial (the value each part entry
//      contributes, such that the column's value follows from the two parts' values: a count adds up,
//      a mask combines) and its verdict of a column from the two partials; a test that reads only the
//      counts of 1s, Xs and 2s takes SignCountKind1X2 (at the end) with its two functions of counts;
//      a condition of rows (TCompiledRows1X2) takes SignRowsKind1X2 (sign_games_row_steps.h) with a
//      values type of its rows in row_values_1x2.h, which its column test reads too;
//   3. one entry {number, its ColumnTest1X2, MakeKindStep1X2<K>} in ColumnStepKinds1X2() (in
//      sign_games_steps.cpp).
// A kind with no lean form yet still runs: its ColumnTest1X2 is called for each column.
std::span<const ColumnStepKind1X2> ColumnStepKinds1X2();

// The step of a test known only by its function: Screen keeps everything, Exact calls it.
std::unique_ptr<ColumnStep1X2> MakeFunctionStep1X2(ColumnTest1X2 test);

// The kind type of KindStep1X2<K>:
//   struct Run;                                   the compiled form as the run reads it
//   using Partial = ...;                          a small value per part entry
//   static Run Take(const SignConditionSetup&);   the run's copy of the compiled form
//   static Partial PartialOf(const Run&, const PartColumnEntry&, bool secondPart);
//   static StepVerdict1X2 Verdict(const Run&, Partial first, Partial second);
//   static bool NeedsExact(const Run&);          some column may get VerdictExact
//   static bool Exact(const Run&, Partial first, Partial second, ColumnTestContext&);
//   static constexpr int Cost = ...;              optional, ColumnStep1X2::Cost
//   static constexpr bool CountsOnly = true;      optional: Partial is a SignCountsPartial and the
//                                                 column's verdict and Exact read only first + second
// Verdict runs for every column in a loop of its own, so it should be a lookup or two.
template <class Kind>
class KindStep1X2 final : public ColumnStep1X2 {
public:
    KindStep1X2(const SignConditionSetup& setup, std::span<const PartColumnEntry> first,
                std::span<const PartColumnEntry> second)
        : run_(Kind::Take(setup))
    {
        first_.reserve(first.size());
        for (const PartColumnEntry& e : first)
            first_.push_back(Kind::PartialOf(run_, e, false));
        second_.reserve(second.size());
        for (const PartColumnEntry& e : second)
            second_.push_back(Kind::PartialOf(run_, e, true));
        NeedsExact = Kind::NeedsExact(run_);
        if constexpr (requires { Kind::Cost; })
            Cost = Kind::Cost;
        if constexpr (requires { Kind::CountsOnly; })
            CountsOnly = Kind::CountsOnly;
    }

    size_t Screen(uint32_t first, const uint32_t* in, size_t count, uint32_t* out) const override
    {
        const typename Kind::Partial a = first_[first];
        const typename Kind::Partial* b = second_.data();
        size_t kept = 0;
        for (size_t k = 0; k < count; ++k) {
            const uint32_t j = in[k];
            out[kept] = j;
            kept += Kind::Verdict(run_, a, b[j]) != VerdictReject;
        }
        return kept;
    }

    size_t ScreenColumns(const uint32_t* firsts, const uint32_t* seconds, const uint32_t* in, size_t count,
                         uint32_t* out) const override
    {
        const typename Kind::Partial* a = first_.data();
        const typename Kind::Partial* b = second_.data();
        size_t kept = 0;
        if (!in) {
            for (size_t k = 0; k < count; ++k) {
                out[kept] = uint32_t(k);
                kept += Kind::Verdict(run_, a[firsts[k]], b[seconds[k]]) != VerdictReject;
            }
            return kept;
        }
        for (size_t n = 0; n < count; ++n) {
            const uint32_t k = in[n];
            out[kept] = k;
            kept += Kind::Verdict(run_, a[firsts[k]], b[seconds[k]]) != VerdictReject;
        }
        return kept;
    }

    bool Exact(uint32_t first, uint32_t second, ColumnTestContext& ctx) const override
    {
        return ExactOf(first_[first], second_[second], ctx);
    }

    bool ExactOfCounts(unsigned triple, ColumnTestContext& ctx) const override
    {
        if constexpr (requires { Kind::CountsOnly; })
            return ExactOf(typename Kind::Partial(triple), typename Kind::Partial(0), ctx);
        else
            return false;
    }

private:
    bool ExactOf(typename Kind::Partial a, typename Kind::Partial b, ColumnTestContext& ctx) const
    {
        const StepVerdict1X2 v = Kind::Verdict(run_, a, b);
        return v == VerdictPass || (v == VerdictExact && Kind::Exact(run_, a, b, ctx));
    }

    typename Kind::Run run_;
    std::vector<typename Kind::Partial> first_;
    std::vector<typename Kind::Partial> second_;
};

template <class Kind>
std::unique_ptr<ColumnStep1X2> MakeKindStep1X2(const SignConditionSetup& setup, std::span<const PartColumnEntry> first,
                                               std::span<const PartColumnEntry> second)
{
    return std::make_unique<KindStep1X2<Kind>>(setup, first, second);
}

// The partial that many kinds share: a part's count of 1s, Xs and 2s as one number, 196 c1 + 14 cX
// + c2, so that the two parts' numbers add up to the column's (no count passes 13). The second part
// counts matches 9..13 only, as the tests see a column.
constexpr int SignCountTriples = 14 * 14 * 14;
using SignCountsPartial = uint16_t;

// The 1s of every byte, looked up: a build for any x86-64 has no instruction for it, and every run
// counts each part entry's bytes before its threads start.
inline constexpr std::array<uint8_t, 256> ByteBitCounts = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned b = 0; b < t.size(); ++b)
        t[b] = uint8_t(std::popcount(b));
    return t;
}();

inline SignCountsPartial SignCountsOf(const PartColumnEntry& e, bool secondPart)
{
    const unsigned used = secondPart ? 0x1Fu : 0xFFu;
    auto count = [used](uint8_t m) { return unsigned(ByteBitCounts[m & used]); };
    return SignCountsPartial(196 * count(e.Masks[0]) + 14 * count(e.Masks[1]) + count(e.Masks[2]));
}

// The counts of 1s, Xs and 2s at 0, 1, 2.
struct SignCounts1X2 {
    int Count[3];
};

inline SignCounts1X2 UnpackSignCounts(unsigned triple)
{
    return {{int(triple / 196), int(triple / 14 % 14), int(triple % 14)}};
}

// The verdict of every count triple, for a kind whose test reads nothing of a column but its counts.
struct SignCountVerdicts {
    uint8_t Verdict[SignCountTriples]{};
    bool AnyExact = false;

    template <class Judge>
    void Fill(Judge judge)
    {
        AnyExact = false;
        for (unsigned t = 0; t < SignCountTriples; ++t) {
            Verdict[t] = uint8_t(judge(UnpackSignCounts(t)));
            AnyExact = AnyExact || Verdict[t] == VerdictExact;
        }
    }
};

// The kind type (for KindStep1X2) of a test that reads nothing of a column but its counts of 1s, Xs
// and 2s: the compiled form it reads (Source), the verdict of counts before any counting (Judge), and
// the test of counts with its Link and recovery counting (Holds). Its verdict of every count triple
// is worked out once per run, so the screen of a column is one addition and one lookup.
template <class Compiled, Compiled& (*Source)(), StepVerdict1X2 (*Judge)(const Compiled&, const SignCounts1X2&),
          bool (*Holds)(const Compiled&, const SignCounts1X2&, ColumnLinkBookkeeping&)>
struct SignCountKind1X2 {
    struct Run {
        Compiled Form;
        SignCountVerdicts Triples;
    };
    using Partial = SignCountsPartial;
    static constexpr bool CountsOnly = true;

    static Run Take(const SignConditionSetup&)
    {
        Run run{Source(), {}};
        run.Triples.Fill([&run](const SignCounts1X2& c) { return Judge(run.Form, c); });
        return run;
    }
    static Partial PartialOf(const Run&, const PartColumnEntry& e, bool secondPart) { return SignCountsOf(e, secondPart); }
    static StepVerdict1X2 Verdict(const Run& run, Partial a, Partial b)
    {
        return StepVerdict1X2(run.Triples.Verdict[a + b]);
    }
    static bool NeedsExact(const Run& run) { return run.Triples.AnyExact; }
    static bool Exact(const Run& run, Partial a, Partial b, ColumnTestContext& ctx)
    {
        return Holds(run.Form, UnpackSignCounts(unsigned(a + b)), ctx.Links);
    }
};
