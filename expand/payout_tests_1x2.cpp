// The payout tests of the sign games.
#include "expand/payout_tests_1x2.h"

namespace {

// The bands are alternatives and both their ends belong to them, so a value equal to a limit is
// held. A count of 0 holds nothing.
template <class T, class Limit>
bool AnyBandHolds(T value, const std::array<Limit, PayoutBandsMax>& lower, const std::array<Limit, PayoutBandsMax>& upper,
                  uint16_t count)
{
    // The second bound keeps a count above PayoutBandsMax from reading past the arrays.
    for (size_t k = 0; k < count && k < PayoutBandsMax; ++k)
        if (lower[k] <= value && value <= upper[k])
            return true;
    return false;
}

// A section that is not held does not reject by itself: its outcome goes to its Link, and only a
// false from there ends the test. The sections after it are then not counted for this column.
template <class Compiled>
bool CountSections(const Compiled& compiled, const std::array<bool, 3>& held, ColumnTestContext& ctx)
{
    for (size_t s = 0; s < 3; ++s)
        if (compiled.SectionsInUse[s] != 0 && !ctx.Links.CountLinkedOutcome(compiled.Links[s], held[s]))
            return false;
    return true;
}

// Per section in use, whether one of its bands holds the column's value; the convenience is worked
// out only when its section is in use.
template <class Compiled, class T, class Convenience, class Limit>
std::array<bool, 3> SectionsHeld(const Compiled& c, T played, T technical, Convenience convenience,
                                 const std::array<Limit, PayoutBandsMax>& convenienceMin,
                                 const std::array<Limit, PayoutBandsMax>& convenienceMax)
{
    const auto& t = c.Table;
    std::array<bool, 3> held{};
    if (c.SectionsInUse[PayoutPlayed])
        held[PayoutPlayed] =
            AnyBandHolds(played, t.PlayedLowerThreshold, t.PlayedUpperThreshold, c.BandCounts[PayoutPlayed]);
    if (c.SectionsInUse[PayoutTechnical])
        held[PayoutTechnical] = AnyBandHolds(technical, t.TechnicalLowerThreshold, t.TechnicalUpperThreshold,
                                             c.BandCounts[PayoutTechnical]);
    if (c.SectionsInUse[PayoutConvenience])
        held[PayoutConvenience] =
            AnyBandHolds(convenience(), convenienceMin, convenienceMax, c.BandCounts[PayoutConvenience]);
    return held;
}

}  // namespace

TCompiledFirstCategoryPayouts1X2& CompiledFirstCategoryPayouts1X2()
{
    // The one instance, built on the first call; whoever fills it and the column tests share it
    // through this reference.
    static TCompiledFirstCategoryPayouts1X2 compiled;
    return compiled;
}

TCompiledSecondCategoryPayouts1X2& CompiledSecondCategoryPayouts1X2()
{
    static TCompiledSecondCategoryPayouts1X2 compiled;
    return compiled;
}

std::array<bool, 3> FirstCategorySectionsHeld(const TCompiledFirstCategoryPayouts1X2& c, const SignMasks& column)
{
    const TFirstCategoryPayoutTable& t = c.Table;
    const uint32_t played = t.PlayedLog.SumOf(column);
    const uint32_t technical = t.TechnicalLog.SumOf(column);
    // The difference of the logarithms stands for the ratio of the two products. It may be
    // negative: the unsigned subtraction wraps and the cast brings the sign back, so technical 100
    // and played 300 give -200.
    return SectionsHeld(
        c, played, technical, [&] { return int32_t(technical - played); }, t.ConvenienceMinLog, t.ConvenienceMaxLog);
}

std::array<bool, 3> SecondCategorySectionsHeld(const TCompiledSecondCategoryPayouts1X2& c, const SignMasks& column)
{
    const TSecondCategoryPayoutTable& t = c.Table;
    // All signs right, times the sum of wrong-to-right odds, gives the probability of exactly one
    // wrong sign. With two matches at 50 and 80 percent: 0.4 x (1 + 0.25) = 0.5, which is 0.5 x
    // 0.8 + 0.5 x 0.2.
    const double played = t.PlayedProduct.ProductOf(column) * t.PlayedOdds.SumOf(column);
    const double technical = t.TechnicalProduct.ProductOf(column) * t.TechnicalOdds.SumOf(column);
    // These are real probabilities, so the convenience is a quotient here, where the first
    // category subtracts logarithms.
    return SectionsHeld(
        c, played, technical, [&] { return technical / played; }, t.ConvenienceMin, t.ConvenienceMax);
}

bool TestFirstCategoryPayouts1X2(ColumnTestContext& ctx)
{
    const TCompiledFirstCategoryPayouts1X2& c = CompiledFirstCategoryPayouts1X2();
    return CountSections(c, FirstCategorySectionsHeld(c, ctx.TestColumn), ctx);
}

bool TestSecondCategoryPayouts1X2(ColumnTestContext& ctx)
{
    const TCompiledSecondCategoryPayouts1X2& c = CompiledSecondCategoryPayouts1X2();
    return CountSections(c, SecondCategorySectionsHeld(c, ctx.TestColumn), ctx);
}

void RegisterPayoutTests1X2()
{
    // Slots with other numbers keep the test they have.
    for (ConditionTestSlot1X2& slot : ConditionTestTable1X2()) {
        if (slot.Number == ConditionFirstCategoryPayouts1X2)
            slot.Test = TestFirstCategoryPayouts1X2;
        if (slot.Number == ConditionSecondCategoryPayouts1X2)
            slot.Test = TestSecondCategoryPayouts1X2;
    }
}
