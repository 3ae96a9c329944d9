// The payout conditions of the sign games: records, checks and dialogs.
#include "editors/payout_conditions_1x2_editor.h"

#include <cmath>
#include <limits>
#include <optional>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/number_text.h"
#include "core/system_state.h"
#include "core/weekly_data_state.h"
#include "editors/condition_dialog_run.h"
#include "systems/weekly_data_commands.h"

namespace {

using K = TConditionKind;

// Reads the payout conditions from their text records, checks them and compiles them into
// thresholds and mask tables. A condition has three sections, played payouts, technical payouts
// and convenience, each with bands and one Link. PreparePayouts converts the weekly percentages,
// compiles the record, writes the trimmed texts back, shows the messages and stores the result in
// the shared compiled tables. CompilePayouts works on copies and returns its messages, so the
// usage counters can run it without showing anything. Both categories share these templates, and
// overloads of StoreBand and FillTables supply what differs.
constexpr size_t SectionBytes = 64;
// A band takes 12 bytes, two texts of a length byte and 5 characters, so five bands fill bytes 0
// to 59 and the Link's 1 + 3 bytes end the section at 64.
constexpr size_t LinkAt = 60;
// The largest whole number that fits the 5 characters of a limit. In the two payout sections a
// typed 99999 therefore works like an empty maximum.
constexpr double NoMaximum = 99999;            // an empty maximum
// Also the ceiling to which FirstCategoryLogThreshold clamps its result.
constexpr uint32_t NoThreshold = 2000000000;   // a first-category limit of 0
constexpr double NoProbability = 1e38;         // a second-category limit of 0, an empty convenience maximum
// Stands in for 0, which has no logarithm. ScaledLogarithm turns it into about -828930633, still
// within 32 bits.
constexpr double TinyConvenience = 1e-36;      // a convenience of 0 on the log scale
constexpr double HugeConvenience = 1e26;       // an empty first-category convenience maximum

// Indexed by category, then by section, in the order CompilePayouts walks them; the Link messages
// below use the same two indexes.
const char* const BandMessages[2][3] = {
    {", Quote Giocate di 1a Categoria sbagliate !", ", Quote Tecniche di 1a Categoria sbagliate !",
     ", Convenienza della 1a Categoria sbagliata !"},
    {", Quote Giocate di 2a Categoria sbagliate !", ", Quote Tecniche di 2a Categoria sbagliate !",
     ", Convenienza di 2a Categoria sbagliata !"},
};
const char* const LinkMessages[2][3] = {
    {" delle Quote Giocate di 1a Categoria non valido !", " delle Quote Tecniche di 1a Categoria non valido !",
     " della Convenienza della 1a Categoria non valido !"},
    {" delle Quote Giocate di 2a Categoria non valido !", " delle Quote Tecniche di 2a Categoria non valido !",
     " della Convenienza di 2a Categoria non valido !"},
};
const char* const MissingMessages[3] = {
    "Le Percentuali Giocate non sono disponibili !",
    "Le Percentuali Tecniche non sono disponibili !",
    "Non sono disponibili contemporaneamente le Percentuali Giocate e quelle Tecniche !",
};

// Keeps what stands before the first blank: "12 3" becomes "12". A text that begins with a blank
// becomes empty and so counts as no limit.
std::string CutAtBlank(const std::string& text)
{
    const size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(0, blank);
}

// A band's two limits as typed: an empty text gives the default.
struct TypedBand {
    // Stays false when ReadBand returns early, so a text that is no number or is negative is
    // reported as a fault.
    bool Valid = false;
    bool MinEmpty = true;
    bool MaxEmpty = true;
    double Min = 0;
    double Max = NoMaximum;
};

TypedBand ReadBand(const TPayoutCondition1X2::Band& band, bool convenience)
{
    TypedBand b;
    b.MinEmpty = band.Min.empty();
    b.MaxEmpty = band.Max.empty();
    // Defaults replace empty texts before the comparison: "5" with no maximum reads as 5 to 99999
    // and is valid, while "8" and "3" are not. As a convenience, "8" and "0" pass.
    const std::optional<double> min = b.MinEmpty ? std::optional<double>(0.0) : RealTextValue(band.Min);
    const std::optional<double> max = b.MaxEmpty ? std::optional<double>(NoMaximum) : RealTextValue(band.Max);
    if (!min || !max || *min < 0 || *max < 0)
        return b;
    b.Min = *min;
    b.Max = *max;
    // a convenience maximum of 0 is not held against the minimum
    b.Valid = b.Max >= b.Min || (convenience && b.Max == 0);
    return b;
}

// The Link of a section: empty gives 0, 0..99 a Link; nothing else.
std::optional<uint8_t> ReadPayoutLink(const std::string& text)
{
    if (text.empty())
        return uint8_t(0);
    const std::optional<int32_t> v = NumberTextValue(text);
    // The search for signs refuses texts such as "+5" or "-0", whose values alone would lie within
    // 0 to 99.
    if (!v || *v < 0 || *v > 99 || text.find_first_of("+-") != std::string::npos)
        return std::nullopt;
    return uint8_t(*v);
}

void StoreBand(TFirstCategoryPayoutTable& t, size_t s, size_t k, const TypedBand& b, const PayoutInputs& in,
               bool& inUse)
{
    if (s == PayoutConvenience) {
        // The first category keeps convenience limits as scaled logarithms, so a limit of 0 needs
        // the tiny substitute.
        t.ConvenienceMinLog[k] = ScaledLogarithm(b.Min == 0 ? TinyConvenience : b.Min);
        t.ConvenienceMaxLog[k] = ScaledLogarithm(b.MaxEmpty ? HugeConvenience : b.Max == 0 ? TinyConvenience : b.Max);
        // Compares the stored values, so a typed minimum of 0 equals an empty one and does not put
        // the section in use by itself.
        inUse = t.ConvenienceMaxLog[k] != ScaledLogarithm(HugeConvenience) ||
                t.ConvenienceMinLog[k] != ScaledLogarithm(TinyConvenience);
        return;
    }
    // The threshold falls as q rises, so below the maximum payout gives the lower threshold and
    // the minimum the upper one. An open band gives 0 to NoThreshold. Zero is caught here because
    // FirstCategoryLogThreshold divides by q.
    auto threshold = [&](double q, uint32_t atZero, uint32_t atNone) {
        return q == 0 ? atZero : q == NoMaximum ? atNone : FirstCategoryLogThreshold(in.Positions, in.PriceFactor, q);
    };
    const bool played = s == PayoutPlayed;
    (played ? t.PlayedMin : t.TechnicalMin)[k] = b.Min;
    (played ? t.PlayedMax : t.TechnicalMax)[k] = b.Max;
    (played ? t.PlayedLowerThreshold : t.TechnicalLowerThreshold)[k] = threshold(b.Max, NoThreshold, 0);
    (played ? t.PlayedUpperThreshold : t.TechnicalUpperThreshold)[k] = threshold(b.Min, NoThreshold, 0);
    // A band from 0 to 99999 limits nothing. It keeps its slot in the table but does not put the
    // section in use.
    inUse = b.Max != NoMaximum || b.Min != 0;
}

void StoreBand(TSecondCategoryPayoutTable& t, size_t s, size_t k, const TypedBand& b, const PayoutInputs& in,
               bool& inUse)
{
    if (s == PayoutConvenience) {
        // A typed minimum of 0 is kept on the log scale, as the program has always stored it: it puts
        // the section in use although it holds every column.
        t.ConvenienceMin[k] = b.MinEmpty ? 0.0 : b.Min == 0 ? double(ScaledLogarithm(TinyConvenience)) : b.Min;
        // Unlike the first category, convenience limits are stored here as plain numbers, with
        // NoProbability for an open maximum.
        t.ConvenienceMax[k] = b.MaxEmpty ? NoProbability : b.Max;
        inUse = t.ConvenienceMax[k] != NoProbability || t.ConvenienceMin[k] != 0;
        return;
    }
    // Crosswise as in the first category: the maximum payout gives the lower threshold, the
    // minimum the upper one, and an open band runs from 0 to NoProbability.
    auto threshold = [&](double q, double atZero, double atNone) {
        return q == 0 ? atZero : q == NoMaximum ? atNone : SecondCategoryThreshold(in.PriceFactor, q);
    };
    const bool played = s == PayoutPlayed;
    (played ? t.PlayedMin : t.TechnicalMin)[k] = b.Min;
    (played ? t.PlayedMax : t.TechnicalMax)[k] = b.Max;
    (played ? t.PlayedLowerThreshold : t.TechnicalLowerThreshold)[k] = threshold(b.Max, NoProbability, 0);
    (played ? t.PlayedUpperThreshold : t.TechnicalUpperThreshold)[k] = threshold(b.Min, NoProbability, 0);
    inUse = b.Max != NoMaximum || b.Min != 0;
}

// Precomputes, for each sign, the sum or product of the values at the positions set in a mask.
// Positions are split into 8 low and 5 high bits, so 256 + 32 entries per sign replace 8192, and a
// whole column needs one lookup in each part. start must be neutral, 0 for a sum and 1 for a
// product, because both parts begin with it.
template <class T, class Value>
void FillMaskTables(TSignMaskTables<T>& tables, int n, T start, bool product, Value value)
{
    for (size_t s = 0; s < 3; ++s) {
        // The percentage table may order its sign columns differently from the tables filled here,
        // so s picks the target and slot the source.
        const size_t slot = size_t(SignSlotOf(int(s)));
        for (unsigned mask = 0; mask < 256; ++mask) {
            T v = start;
            // Mask 5 has bits 0 and 2 set, so its entry combines the values of rows 0 and 2. n
            // plays no part here; it limits the high positions alone.
            for (size_t r = 0; r < 8; ++r)
                if (mask & (1u << r))
                    v = product ? T(v * value(r, slot)) : T(v + value(r, slot));
            tables.Low[s][mask] = v;
        }
        for (unsigned mask = 0; mask < 32; ++mask) {
            T v = start;
            // Bits past the last position are ignored: with n = 12, bit 4 would be row 12, so mask
            // 16 holds just start.
            for (size_t j = 0; j < 5 && 8 + int(j) < n; ++j)
                if (mask & (1u << j))
                    v = product ? T(v * value(8 + j, slot)) : T(v + value(8 + j, slot));
            tables.High[s][mask] = v;
        }
    }
}

void FillTables(TFirstCategoryPayoutTable& t, const PayoutInputs& in)
{
    const TPercentageTable1X2& p = *in.Table;
    // Tables of absent percentages are left as they are; CompilePayouts refuses a filled band that
    // needs them before it gets here.
    if (in.PlayedPresent)
        FillMaskTables<uint32_t>(t.PlayedLog, in.Positions, 0, false,
                                 [&](size_t r, size_t slot) { return uint32_t(p.PlayedLn[r][slot]); });
    if (in.TechnicalPresent)
        FillMaskTables<uint32_t>(t.TechnicalLog, in.Positions, 0, false,
                                 [&](size_t r, size_t slot) { return uint32_t(p.TechnicalLn[r][slot]); });
}

void FillTables(TSecondCategoryPayoutTable& t, const PayoutInputs& in)
{
    ComputeSecondCategoryPayoutTables1X2(t, in);
}

// Checks and compiles the bands of either category. Wrong limits and Links are collected so that
// the user sees them together, while missing percentages end the check at once.
template <class C>
PayoutPrepareResult<C> CompilePayouts(TPayoutCategory1X2 category, const TPayoutCondition1X2& condition,
                                      const PayoutInputs& in)
{
    PayoutPrepareResult<C> r;
    r.Condition = condition;
    C& out = r.Compiled;
    const int cat = category == TPayoutCategory1X2::First ? 0 : 1;
    // In section order; convenience needs both sets of percentages.
    const bool present[3] = {in.PlayedPresent, in.TechnicalPresent, in.PlayedPresent && in.TechnicalPresent};
    bool fault = false;
    bool anyInUse = false;
    // Bands form the outer loop, so the messages for band A in all three sections come before
    // those for band B.
    for (size_t b = 0; b < PayoutBandsMax; ++b) {
        for (size_t s = 0; s < 3; ++s) {
            TPayoutCondition1X2::Section& section = r.Condition.Sections[s];
            TPayoutCondition1X2::Band& band = section.Bands[b];
            // An empty band takes no slot: with A and C filled, they are stored at 0 and 1, while
            // a message still names C by its own letter.
            if (band.Min.empty() && band.Max.empty())
                continue;
            if (!present[s]) {
                r.Messages.push_back({MessageErrorOk, MissingMessages[s]});
                r.State = ConditionSuspended;
                r.Accepted = false;
                return r;
            }
            // The slot is taken before the limits are checked, so a wrong band uses one too; the
            // result is then refused as a whole.
            const size_t k = out.BandCounts[s]++;
            band.Min = CutAtBlank(band.Min);
            band.Max = CutAtBlank(band.Max);
            const TypedBand typed = ReadBand(band, s == PayoutConvenience);
            if (!typed.Valid) {
                r.Messages.push_back({MessageErrorOk, std::string("Fascia ") + char('A' + b) + BandMessages[cat][s]});
                fault = true;
            } else {
                // Set by StoreBand when the band really limits something. One such band is enough
                // to put its section in use.
                bool inUse = false;
                StoreBand(out.Table, s, k, typed, in, inUse);
                if (inUse) {
                    out.SectionsInUse[s] = 1;
                    anyInUse = true;
                }
            }
            // The Link is read after every band of its section that holds something.
            section.Link = CutAtBlank(section.Link);
            // A Link in a section whose bands are all empty is never read, so its text is not
            // checked and the compiled Link keeps its initial value.
            if (const std::optional<uint8_t> link = ReadPayoutLink(section.Link)) {
                out.Links[s] = *link;
            } else {
                r.Messages.push_back({MessageErrorOk, "Link " + section.Link + LinkMessages[cat][s]});
                fault = true;
            }
        }
    }
    // The mask tables depend on the percentages and not on the bands, so one fill after the loop
    // serves them all, and it is skipped when no section limits anything.
    if (anyInUse)
        FillTables(out.Table, in);
    if (fault) {
        // Also with no section in use: the bands the user got wrong are shown again, not dropped.
        r.State = ConditionSuspended;
        r.Accepted = false;
    } else if (!anyInUse) {
        // Accepted, but without effect: the condition goes back to not set instead of active.
        r.State = ConditionNotSet;
    }
    return r;
}

template <class C>
bool PreparePayouts(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state, C& compiled)
{
    state = ConditionActive;
    // Comes before PayoutInputsOf, which collects the presence flags and the table that the
    // compile relies on.
    ConvertWeeklyPercentages(game);
    const TPayoutCondition1X2 condition = PayoutConditionFromRecord(data.Record());
    const PayoutInputs in = PayoutInputsOf(game);
    const PayoutPrepareResult<C> r = kind == K::FirstCategoryPayouts1X2
                                         ? CompilePayouts<C>(TPayoutCategory1X2::First, condition, in)
                                         : CompilePayouts<C>(TPayoutCategory1X2::Second, condition, in);
    // The texts cut at their blanks go back into the record even when the check refuses, so the
    // record holds what was judged.
    PayoutConditionToRecord(r.Condition, data.Record());
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    // The shared tables are replaced also after a refusal; the state set next is then suspended.
    compiled = r.Compiled;
    state = r.State;
    return r.Accepted;
}

template <class C>
void CountPayoutUsage(const PayoutPrepareResult<C>& r, TLinkUsage& usage)
{
    // Each section in use adds 1 to its own Link, with 0 standing for an empty Link text. Sections
    // that limit nothing are not counted.
    for (size_t s = 0; s < 3; ++s)
        if (r.Compiled.SectionsInUse[s])
            usage.AddToLink(r.Compiled.Links[s], 1);
}

// Compiles the record afresh and keeps only the sections and Links, so counting shows no messages
// and leaves the shared compiled tables as they were. The percentages are used as they stand,
// without the conversion PreparePayouts does.
void CountFirstCategoryUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (slot.Data)
        CountPayoutUsage(CompileFirstCategoryPayouts1X2(PayoutConditionFromRecord(slot.Data->Record()),
                                                        PayoutInputsOf(game)),
                         usage);
}

void CountSecondCategoryUsage(TGame game, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (slot.Data)
        CountPayoutUsage(CompileSecondCategoryPayouts1X2(PayoutConditionFromRecord(slot.Data->Record()),
                                                         PayoutInputsOf(game)),
                         usage);
}

}  // namespace

// Band b of section s starts at 64 * s + 12 * b, with its maximum 6 bytes further on. Band 2 of
// section 1 has its minimum at 88 and its maximum at 94, and that section's Link is at 124.
TPayoutCondition1X2 PayoutConditionFromRecord(std::span<const uint8_t> record)
{
    TPayoutCondition1X2 c;
    for (size_t s = 0; s < 3; ++s) {
        for (size_t b = 0; b < PayoutBandsMax; ++b) {
            c.Sections[s].Bands[b].Min = ShortTextAt(record, s * SectionBytes + 12 * b, 5);
            c.Sections[s].Bands[b].Max = ShortTextAt(record, s * SectionBytes + 12 * b + 6, 5);
        }
        c.Sections[s].Link = ShortTextAt(record, s * SectionBytes + LinkAt, 3);
    }
    return c;
}

// Mirrors PayoutConditionFromRecord; offsets and lengths must change in both together, or stored
// conditions would read back wrongly.
void PayoutConditionToRecord(const TPayoutCondition1X2& c, std::span<uint8_t> record)
{
    for (size_t s = 0; s < 3; ++s) {
        for (size_t b = 0; b < PayoutBandsMax; ++b) {
            SetShortTextAt(record, s * SectionBytes + 12 * b, 5, c.Sections[s].Bands[b].Min);
            SetShortTextAt(record, s * SectionBytes + 12 * b + 6, 5, c.Sections[s].Bands[b].Max);
        }
        SetShortTextAt(record, s * SectionBytes + LinkAt, 3, c.Sections[s].Link);
    }
}

// Gives ln(100^positions * priceFactor / (q * 1000000)) times 10000000, rounded. With 13
// positions, a factor of 1000 and q = 100, x is 1e21 and the result 483542870. q must not be 0,
// which StoreBand handles itself.
uint32_t FirstCategoryLogThreshold(int positions, double priceFactor, double q)
{
    const double k = std::pow(100.0, positions);
    const double x = k * priceFactor / (q * 1000000.0);
    // Written as a negation so that NaN ends here as well as 0, which a price factor of 0 gives.
    if (!(x > 0))
        return 0;
    const double scaled = std::round(10000000.0 * std::log(x));
    // Clamped before the conversion, since a double outside the range of uint32_t has no defined
    // result there.
    return scaled <= 0 ? 0 : scaled >= NoThreshold ? NoThreshold : uint32_t(scaled);
}

double SecondCategoryThreshold(double priceFactor, double q)
{
    // For a factor of 1000 and q = 50 this is 0.00002. It is the same quotient as in the first
    // category without the power of 100 and the logarithm.
    return priceFactor / (q * 1000000.0);
}

// The natural logarithm in units of 1e-7: 2 gives 6931472 and 1 gives 0. Results outside the
// 32-bit range are clamped, so an x of 0, whose logarithm is minus infinity, gives the lowest
// integer.
int32_t ScaledLogarithm(double x)
{
    const double scaled = std::round(10000000.0 * std::log(x));
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return int32_t(scaled < lowest ? lowest : scaled > highest ? highest : scaled);
}

// Builds two tables for each kind of percentage present, sums of the odds and products of the
// shares. An empty mask thus holds 0 in the first and 1 in the second.
void ComputeSecondCategoryPayoutTables1X2(TSecondCategoryPayoutTable& t, const PayoutInputs& in)
{
    const TPercentageTable1X2& p = *in.Table;
    if (in.PlayedPresent) {
        FillMaskTables<double>(t.PlayedOdds, in.Positions, 0.0, false,
                               [&](size_t r, size_t slot) { return p.PlayedOdds[r][slot]; });
        FillMaskTables<double>(t.PlayedProduct, in.Positions, 1.0, true,
                               [&](size_t r, size_t slot) { return p.PlayedShare[r][slot]; });
    }
    if (in.TechnicalPresent) {
        FillMaskTables<double>(t.TechnicalOdds, in.Positions, 0.0, false,
                               [&](size_t r, size_t slot) { return p.TechnicalOdds[r][slot]; });
        FillMaskTables<double>(t.TechnicalProduct, in.Positions, 1.0, true,
                               [&](size_t r, size_t slot) { return p.TechnicalShare[r][slot]; });
    }
}

PayoutPrepareResult<TCompiledFirstCategoryPayouts1X2> CompileFirstCategoryPayouts1X2(const TPayoutCondition1X2& c,
                                                                                     const PayoutInputs& in)
{
    return CompilePayouts<TCompiledFirstCategoryPayouts1X2>(TPayoutCategory1X2::First, c, in);
}

PayoutPrepareResult<TCompiledSecondCategoryPayouts1X2> CompileSecondCategoryPayouts1X2(const TPayoutCondition1X2& c,
                                                                                       const PayoutInputs& in)
{
    return CompilePayouts<TCompiledSecondCategoryPayouts1X2>(TPayoutCategory1X2::Second, c, in);
}

PayoutInputs PayoutInputsOf(TGame game)
{
    PayoutInputs in;
    in.Positions = GameFacts(game).Positions;
    // IsGame guards the arrays indexed by game; for any other value the price becomes 0 and both
    // kinds of percentages count as absent. A stored price of 8000 gives a factor of 80.
    in.PriceFactor = IsGame(game) ? SystemState().ScaledColumnPrice[size_t(game)] / 100.0 : 0.0;
    in.PlayedPresent = IsGame(game) && WeeklyDataState().PlayedPercentagesPresent[size_t(game)];
    in.TechnicalPresent = IsGame(game) && WeeklyDataState().TechnicalPercentagesPresent[size_t(game)];
    // Points to the shared table without copying it, so the inputs follow any later change of the
    // percentages.
    in.Table = &PercentageTable1X2();
    return in;
}

bool PrepareFirstCategoryPayouts1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // The type of the tables passed here fixes the template's C, while kind picks the category;
    // the two must agree.
    return PreparePayouts(game, kind, data, state, CompiledFirstCategoryPayouts1X2());
}

bool PrepareSecondCategoryPayouts1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    return PreparePayouts(game, kind, data, state, CompiledSecondCategoryPayouts1X2());
}

void ExecPayouts1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    // Both kinds share this editor, so the check run on confirming is chosen by kind. It captures
    // by reference and thus writes to the caller's state.
    RunConditionDialog(game, kind, data, {}, [&] {
        return kind == K::FirstCategoryPayouts1X2 ? PrepareFirstCategoryPayouts1X2(game, kind, data, state)
                                                  : PrepareSecondCategoryPayouts1X2(game, kind, data, state);
    });
}

// Hooks up editor, check and usage counter for both kinds, then registers the payout tests, so one
// call covers editing and testing.
void RegisterPayoutConditions1X2Editors()
{
    TConditionKindHooks& first = ConditionKindHooks(K::FirstCategoryPayouts1X2);
    first.Editor = ExecPayouts1X2Dialog;
    first.Prepare = PrepareFirstCategoryPayouts1X2;
    first.CountUsage = CountFirstCategoryUsage;
    TConditionKindHooks& second = ConditionKindHooks(K::SecondCategoryPayouts1X2);
    second.Editor = ExecPayouts1X2Dialog;
    second.Prepare = PrepareSecondCategoryPayouts1X2;
    second.CountUsage = CountSecondCategoryUsage;
    RegisterPayoutTests1X2();
}
