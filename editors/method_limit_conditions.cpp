// The limit conditions of the Futuro and Section methods: check and compile.
#include "editors/method_limit_conditions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"

namespace {

using K = TConditionKind;

// A whole decimal number as typed (leading blanks allowed); none for anything else.
std::optional<int64_t> WholeNumber(const std::string& text)
{
    // Only leading blanks are skipped: "  12" gives 12, but "12 " gives none, which is why most
    // callers cut the text first. No sign is accepted, so a result is never negative.
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // Stops long input before it can overflow. The value returned is already above every limit
        // the callers test, so they refuse it without the remaining characters being read.
        if (v > 100000000)
            return v;
    }
    return v;
}

// Cut at the first blank when that blank is not the first character.
std::string CutAtBlank(const std::string& text)
{
    // "12 5" becomes "12", while " 12" is left whole. A field holding only blanks therefore stays
    // non-empty, and callers treat it as filled in.
    const size_t blank = text.find(' ');
    return blank != std::string::npos && blank != 0 ? text.substr(0, blank) : text;
}

std::optional<double> RealNumber(const std::string& text)
{
    if (text.empty() || text[0] == ' ')
        return std::nullopt;
    std::string t = text;
    // Accepts the decimal comma: "12,5" is read as 12.5.
    for (char& c : t)
        if (c == ',')
            c = '.';
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed, so trailing characters are refused; the finite test rejects
    // the words for infinity and not-a-number, which strtod would accept.
    if (end != t.c_str() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int32_t ScaledLogOf(double percent)
{
    // Natural logarithm times ten million, rounded: 100 gives 46051702 and 1 gives 0. Zero has no
    // logarithm and takes the constant instead.
    return percent > 0 ? int32_t(std::llround(std::log(percent) * 10000000.0)) : NoLowerProbabilityLimit;
}

template <class T>
void Fault(TLimitPrepareResult<T>& r, std::string text)
{
    // Messages accumulate, so one check can report the faults of several rows at once.
    r.Messages.push_back({MessageErrorOk, std::move(text)});
    r.Accepted = false;
}

template <class T>
void Finish(TLimitPrepareResult<T>& r, bool used)
{
    // A refusal outranks an unused condition. When neither applies, State keeps its initial value.
    if (!r.Accepted)
        r.State = ConditionSuspended;
    else if (!used)
        r.State = ConditionNotSet;
}

const std::string TooLow = " : Limite Minimo non valido o minore di quello possibile !";
const std::string TooHigh = " : Limite Massimo non valido o maggiore di quello possibile !";

}  // namespace

TLimitPrepareResult<TMethodAllowedSums> CompileAllowedSums(std::span<const uint8_t> record)
{
    TLimitPrepareResult<TMethodAllowedSums> r;
    TMethodAllowedSums& out = r.Compiled;
    for (size_t k = 1; k <= 5; ++k) {
        // A row is 20 bytes, each text preceded by its length byte: 1 + 6 for the trio, 1 + 8 for
        // the total, 1 + 3 for the level, hence the offsets 0, 7 and 16.
        const size_t at = (k - 1) * 20;
        const std::string trio = ShortTextAt(record, at, 6);
        // A row without a trio is skipped and later rows move up in the compiled form, but
        // messages still use the row number k as the user sees it.
        if (trio.empty())
            continue;
        const std::string total = ShortTextAt(record, at + 7, 8);
        const std::string level = ShortTextAt(record, at + 16, 3);
        auto bounds = [](const std::string& text) {
            // Splits at the first dot and skips two characters: "12..40" gives "12" and "40". Text
            // without a dot gets an empty minimum, which is then refused.
            const size_t dot = text.find('.');
            if (dot == std::string::npos)
                return std::pair{std::string(), text.size() > 1 ? text.substr(1) : std::string()};
            return std::pair{text.substr(0, dot), dot + 2 <= text.size() ? text.substr(dot + 2) : std::string()};
        };
        const size_t i = out.Count;
        auto interval = [&](const std::string& text, int limit, const std::string& name, uint8_t& lo, uint8_t& hi) {
            const auto [minText, maxText] = bounds(text);
            const std::optional<int64_t> min = WholeNumber(minText);
            const std::optional<int64_t> max = WholeNumber(maxText);
            if (!min || *min > limit) {
                Fault(r, name + std::to_string(k) + TooLow);
            } else {
                lo = uint8_t(*min);
            }
            // The maximum is compared with the minimum only if that could be read. The narrowing
            // to one byte is sound because the limits, 81 and 162, are tested first.
            if (!max || *max > limit || (min && *max < *min)) {
                Fault(r, name + std::to_string(k) + TooHigh);
            } else {
                hi = uint8_t(*max);
            }
        };
        interval(trio, 81, "Intervallo Terzine ", out.TrioMin[i], out.TrioMax[i]);
        interval(total, 162, "Intervallo Totale ", out.TotalMin[i], out.TotalMax[i]);
        // Only the first character counts, in either case; the cast is needed because toupper is
        // undefined for negative values.
        out.Level[i] = level.empty() ? 0 : LinkCharValue(char(std::toupper(uint8_t(level[0]))));
        ++out.Count;
    }
    Finish(r, out.Count > 0);
    return r;
}

TLimitPrepareResult<TMethodAllowedProducts> CompileAllowedProducts(std::span<const uint8_t> record, bool section)
{
    TLimitPrepareResult<TMethodAllowedProducts> r;
    TMethodAllowedProducts& out = r.Compiled;
    for (size_t j = 0; j < 10; ++j) {
        const size_t at = j * 32;
        // Ten rows of four 8-byte fields; an empty first field skips the row, whatever the other
        // three hold. The letter in the messages follows the row, A to J, not the compiled index.
        if (ShortTextAt(record, at, 7).empty())
            continue;
        const std::string letter(1, char('A' + j));
        const std::string minFault = "Valore Minimo del Livello " + letter + " non valido !";
        const std::string maxFault = "Valore Massimo del Livello " + letter + " non valido !";
        std::optional<int64_t> v[4];
        for (size_t f = 0; f < 4; ++f)
            v[f] = WholeNumber(CutAtBlank(ShortTextAt(record, at + f * 8, 7)));
        const size_t i = out.Count;
        // Section accepts a trio product of 0, Futuro starts at 1; the total starts at 1 for both.
        const int64_t trioLow = section ? 0 : 1;
        if (!v[0] || *v[0] < trioLow || *v[0] > 19683)
            Fault(r, minFault);
        if (!v[1] || *v[1] > 19683 || (v[0] && *v[1] < *v[0]))
            Fault(r, maxFault);
        if (!v[2] || *v[2] < 1 || *v[2] > 1594323)
            Fault(r, minFault);
        if (!v[3] || *v[3] > 1594323 || (v[2] && *v[3] < *v[2]))
            Fault(r, maxFault);
        // Refused values are stored too, with 0 for unreadable ones. This is harmless to the tests
        // only as long as a refused result is not put in force.
        out.TrioMin[i] = uint32_t(v[0].value_or(0));
        out.TrioMax[i] = uint32_t(v[1].value_or(0));
        out.TotalMin[i] = uint32_t(v[2].value_or(0));
        out.TotalMax[i] = uint32_t(v[3].value_or(0));
        ++out.Count;
    }
    Finish(r, out.Count > 0);
    return r;
}

TLimitPrepareResult<TMethodTotalProbability> CompileTotalProbability(std::span<const uint8_t> record)
{
    TLimitPrepareResult<TMethodTotalProbability> r;
    TMethodTotalProbability& out = r.Compiled;
    for (size_t k = 0; k < 10; ++k) {
        const std::string minText = CutAtBlank(ShortTextAt(record, k * 10, 4));
        const std::string maxText = CutAtBlank(ShortTextAt(record, k * 10 + 5, 4));
        // Either side may be left empty and is then unlimited; the row is skipped only when both
        // are.
        if (minText.empty() && maxText.empty())
            continue;
        const size_t i = out.Count++;
        // Stays 0 when the minimum is empty or refused, so the maximum is then tested only against
        // 0 to 100. The comparison uses percentages, before the conversion to logarithms.
        double minimum = 0;
        out.Min[i] = NoLowerProbabilityLimit;
        if (!minText.empty()) {
            const std::optional<double> v = RealNumber(minText);
            if (!v || *v < 0 || *v > 100) {
                Fault(r, "Valore Minimo del Limite non valido !");
            } else {
                minimum = *v;
                out.Min[i] = ScaledLogOf(*v);
            }
        }
        out.Max[i] = NoUpperProbabilityLimit;
        if (!maxText.empty()) {
            const std::optional<double> v = RealNumber(maxText);
            if (!v || *v < 0 || *v > 100 || *v < minimum)
                Fault(r, "Valore Massimo del Limite non valido !");
            else
                out.Max[i] = ScaledLogOf(*v);
        }
    }
    Finish(r, out.Count > 0);
    return r;
}

TLimitPrepareResult<TMethodAdvancedLimits> CompileAdvancedLimits(std::span<const uint8_t> record)
{
    TLimitPrepareResult<TMethodAdvancedLimits> r;
    TMethodAdvancedLimits& out = r.Compiled;
    const std::string minText = CutAtBlank(ShortTextAt(record, 0, 2));
    const std::string maxText = CutAtBlank(ShortTextAt(record, 3, 2));
    // Sixteen flags, low byte first; a record shorter than 8 bytes counts as having none set.
    const uint16_t boxes = record.size() >= 8 ? uint16_t(record[6] | (record[7] << 8)) : 0;
    out.MinDifference = 0;
    if (!minText.empty()) {
        const std::optional<int64_t> v = WholeNumber(minText);
        if (!v || *v > 26)
            Fault(r, "Valore Minimo del Limite non valido !");
        else
            out.MinDifference = uint8_t(*v);
    }
    out.MaxDifference = 80;
    if (!maxText.empty()) {
        const std::optional<int64_t> v = WholeNumber(maxText);
        // After a refused minimum MinDifference is still 0, so the maximum is not blamed as well.
        if (!v || *v > 80 || *v < out.MinDifference)
            Fault(r, "Valore Massimo del Limite non valido !");
        else
            out.MaxDifference = uint8_t(*v);
    }
    // No box ticked means no restriction, so all 16 entries are allowed. With boxes = 5 only
    // entries 0 and 2 are.
    for (size_t i = 0; i < 16; ++i)
        out.Allowed[i] = boxes == 0 || (boxes & (1u << i)) ? 1 : 0;
    Finish(r, !minText.empty() || !maxText.empty() || boxes != 0);
    return r;
}

bool PrepareMethodLimit(TGame, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    state = ConditionActive;
    const bool section = kind == K::SectionAllowedSums || kind == K::SectionAllowedProducts ||
                         kind == K::SectionTotalProbability || kind == K::SectionAdvancedLimits;
    TCompiledMethod& method = section ? CompiledSection() : CompiledFuturo();
    std::vector<EngineMessage> messages;
    bool accepted = true;
    // Generic because every limit has its own compiled type. The compiled values are replaced even
    // on a refusal; the in-force flag is what keeps a faulty or unset limit out of use.
    auto take = [&](auto result, auto& into, bool& inForce) {
        into = result.Compiled;
        messages = result.Messages;
        accepted = result.Accepted;
        state = result.State;
        inForce = state == ConditionActive;
    };
    switch (kind) {
    case K::FuturoAllowedSums:
    case K::SectionAllowedSums: take(CompileAllowedSums(data.Record()), method.Sums, method.SumsInForce); break;
    case K::FuturoAllowedProducts:
    case K::SectionAllowedProducts:
        take(CompileAllowedProducts(data.Record(), section), method.Products, method.ProductsInForce);
        break;
    case K::FuturoTotalProbability:
    case K::SectionTotalProbability:
        take(CompileTotalProbability(data.Record()), method.Probability, method.ProbabilityInForce);
        break;
    default: take(CompileAdvancedLimits(data.Record()), method.Advanced, method.AdvancedInForce); break;
    }
    for (const EngineMessage& m : messages)
        ShowConditionMessage(m.Text, m.Options);
    // An unset limit is accepted too: the result is true and the state tells that it is not set.
    return accepted;
}

void CountAllowedSumsUsage(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    if (!slot.Data)
        return;
    // Compiles the slot's own record afresh, so the methods' compiled conditions are not touched
    // and no message is shown. Each row's level is passed on as a span of one.
    const TLimitPrepareResult<TMethodAllowedSums> r = CompileAllowedSums(slot.Data->Record());
    for (size_t i = 0; i < r.Compiled.Count; ++i)
        usage.RowLevels(std::span<const uint8_t>(&r.Compiled.Level[i], 1), 0);
}
