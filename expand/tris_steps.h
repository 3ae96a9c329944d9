// The lean form of the Tris condition tests for the expansion's loop: each test in play becomes a
// step that judges a block of tris with one first horse at once, from small tables worked out once
// per run, so that no call is made per tris; the test's own function, with its Link and
// recovery-level counting, decides only the tris whose verdict costs a miss or counts on a Link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "expand/tris_conditions.h"

// What a step knows of a tris before any Link or recovery counting: rejected whatever the counters
// hold, accepted without touching them, or to be decided by the test itself with its counting.
enum TrisStepVerdict : uint8_t { TrisReject = 0, TrisPass = 1, TrisExact = 2 };

// A tris under test with the first horse of its block: its second horse in bits 0..7, its third in
// bits 8..15, its place among the block's tris in bits 16..31, so that a screen reads one word.
using TrisCandidate = uint32_t;
constexpr TrisCandidate MakeTrisCandidate(unsigned second, unsigned third, unsigned place)
{
    return second | third << 8 | place << 16;
}
constexpr unsigned SecondOf(TrisCandidate c)
{
    return c & 0xFF;
}
constexpr unsigned ThirdOf(TrisCandidate c)
{
    return (c >> 8) & 0xFF;
}
constexpr unsigned PlaceOf(TrisCandidate c)
{
    return c >> 16;
}

// The tris of one first horse under test; Exacts[place] marks the tests that must decide a
// candidate with their own counting (bit i for the plan's i-th test that counts), as the screens
// find them.
struct TrisBlock {
    uint8_t First = 0;
    uint16_t* Exacts = nullptr;
    // The pairs that hold the first horse, by their ascending indices, when the caller knows them.
    const uint16_t* Holding = nullptr;
    size_t HoldingCount = 0;
};

// The tests that read the same of a tris (its sum, its even/odd and rising/falling shape, its gaps):
// several of one group in a run are screened together.
enum class TrisScreenGroup : uint8_t { None, Sum, Shape, Gaps };

class TrisStep {
public:
    virtual ~TrisStep() = default;
    // Of the candidates in[0..count) (ascending places) keeps in out[] those the test does not reject
    // whatever the counters hold, in order, and marks with ExactBit those it must decide; out may be
    // in. Returns how many it kept.
    virtual size_t Screen(const TrisBlock& block, const TrisCandidate* in, size_t count, TrisCandidate* out) const = 0;
    virtual TrisStepVerdict VerdictOf(unsigned first, unsigned second, unsigned third) const = 0;
    // The whole test with its counting, for a tris whose verdict is TrisExact.
    TrisTest Test = nullptr;
    // False when no tris of the run can get TrisExact.
    bool NeedsExact = true;
    // False when Screen keeps every tris.
    bool Screens = true;
    // What Screen costs a tris, roughly: the loop screens the cheap first (a screen only rejects, so
    // their order changes nothing but the time).
    int Cost = 1;
    // The step's verdicts take in the checks of the Links in use (their counts come from this test
    // alone), so that after the tests only the recovery levels are checked.
    bool SettlesLinks = false;
    TrisScreenGroup Group = TrisScreenGroup::None;
    // The step's bit in the marks of a block's candidates; 0 for a step that never counts.
    uint16_t ExactBit = 0;
};

// The steps of a run's tests, worked out once: the screens, cheap first, and the tests that count,
// in the tests' fixed order.
class TrisStepPlan {
public:
    // The tests of plan (in their order, as TrisTestOfNumber gives them) over the compiled conditions
    // (the plan keeps its own copy of what it reads) and the run's Links and recovery levels.
    TrisStepPlan(const CompiledConditionsTris& conditions, std::span<const TrisTest> tests,
                 const LinkWorkingCopies& links);

    // The tris of the block's pairs[0..count) (as PlaceBlock places them) that the tests accept, in
    // order, into out[], which has room for count; tried gets how many tris the block has. The
    // block's Exacts has room for count. ctx is the caller's, its Links set to the run's copies.
    size_t Accept(const TrisBlock& block, const TrisCandidate* pairs, size_t count, TrisCandidate* out, uint32_t& tried,
                  TrisTestContext& ctx) const;

    // The screens put in the order that rejects the tris of the block's pairs soonest for the
    // least work, as each alone rejects them (the order changes nothing but the time). The block's
    // Exacts has room for them.
    void OrderScreens(const TrisBlock& block, const TrisCandidate* pairs, size_t count);

private:
    // A tris the screens kept, with the marks of the tests that must decide it.
    bool ExactOne(unsigned first, unsigned second, unsigned third, unsigned exacts, TrisTestContext& ctx) const;
    // The checks after the tests of a tris that counted.
    bool FinalChecks(TrisTestContext& ctx) const;

    const CompiledConditionsTris& conditions_;
    std::vector<std::unique_ptr<TrisStep>> steps_;
    std::vector<const TrisStep*> screens_;
    std::vector<const TrisStep*> exacts_;
    // Whether the Links and levels in use are checked after the tests of each tris.
    bool checks_ = false;
    // Their verdict on a tris that counted nothing: the same for every such tris.
    bool checksOfNothing_ = true;
    bool linksSettled_ = false;
    // The tests that decide every tris they see (no screen of theirs).
    uint16_t alwaysExact_ = 0;
};

// The block's tris among the pairs[0..count) (a second and a third horse each, in the loop's order,
// no place): those without the block's first horse, placed 0, 1, ... in their order into out[], which
// has room for count; returns how many.
uint32_t PlaceBlock(const TrisBlock& block, const TrisCandidate* pairs, size_t count, TrisCandidate* out);

// The lean step of a test of TrisTestOfNumber, or null for a test without one.
std::unique_ptr<TrisStep> MakeTrisStep(const CompiledConditionsTris& conditions, const LinkWorkingCopies& links,
                                       TrisTest test);
