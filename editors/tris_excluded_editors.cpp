// The excluded tris and the multiple wins of Tris.
#include "editors/tris_excluded_editors.h"

#include <string>

#include "conditions/short_string.h"
#include "core/forecast_tris.h"
#include "expand/tris_conditions.h"
#include "tv/codepage.h"

namespace {

// Reads the raw records of two dialogs, checks them and leaves the outcome in
// CompiledConditionsTris. A record is a run of short texts at fixed offsets, so fields are
// addressed by arithmetic and not through a struct. The checks write their output while they
// gather errors, so a refused record can leave it partly written. The registration ties the two
// checks to their kinds, with a usage counter for the one whose rows carry recovery levels.
constexpr size_t ExcludedLevelsAt = 135;
// The 30 sign fields take 4 bytes each, a length byte and 3 characters, so the count text starts
// at 30 x 4 = 120.
constexpr size_t CountTextAt = 120;

void CountExcludedUsage(const CompiledConditionsTris& c, TLinkUsage& usage)
{
    for (int i = 0; i < c.ExcludedCount; ++i)
        usage.OnceLevel(c.ExcludedLevels[size_t(i)]);
}

}  // namespace

TrisCheckResult CheckExcludedTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    TrisCheckResult r;
    out.ExcludedCount = 0;
    for (size_t row = 0; row < 15; ++row) {
        uint32_t horses = 0;
        bool filled = false;
        for (size_t k = 0; k < 3; ++k) {
            // A field is 3 bytes: the third row's second horse (row 2, k 1) lies at (2 x 3 + 1) x
            // 3 = 21.
            const std::string field = ShortTextAt(record, (row * 3 + k) * 3, 2);
            if (field.empty())
                continue;
            // Set before the number is checked, so a row with a bad horse is not also reported as
            // a level without horses.
            filled = true;
            long h = 0;
            if (ReadWholeNumber(field, h) && h >= 1 && h <= TrisHorses)
                horses |= TrisHorseBit(int(h));
            else
                r.Error("Combinazione " + std::to_string(row + 1) + " : il cavallo inserito non è valido : "_cp + field +
                        " !");
        }
        const std::string level = ShortTextAt(record, ExcludedLevelsAt + row * 4, 3);
        if (filled) {
            // Filled rows are packed: with rows 1 and 4 filled, they become entries 0 and 1. The
            // mask keeps no order, and a horse typed twice sets one bit.
            out.ExcludedMasks[out.ExcludedCount] = horses;
            out.ExcludedLevels[out.ExcludedCount] = RecoveryFieldLevel(level);
            ++out.ExcludedCount;
        } else if (!level.empty()) {
            r.Error("Hai inserito un Link in una combinazione senza cavalli in gioco !");
        }
    }
    if (r.Accepted)
        r.State = out.ExcludedCount > 0 ? ConditionActive : ConditionNotSet;
    return r;
}

TrisCheckResult CheckMultipleWinsTris(std::span<const uint8_t> record, CompiledConditionsTris& out)
{
    TrisCheckResult r;
    bool any = false;
    for (size_t h = 0; h < size_t(TrisHorses); ++h) {
        const std::string sign = ShortTextAt(record, h * 4, 3);
        out.MultipleWinsPlaces[h] = HorseSignPlaces(sign, true);
        any = any || !sign.empty();
    }
    // Without a sign the count text is not read, so a count left alone is no error.
    if (!any) {
        r.State = ConditionNotSet;
        return r;
    }
    const std::string count = ShortTextAt(record, CountTextAt, 5);
    long n = 0;
    if (count.empty())
        r.Error("Condizioni sbagliate, manca la scelta del N. di vincite multiple.");
    else if (!ReadWholeNumber(count, n) || n < 2 || n > 9)
        r.Error("Condizioni sbagliate, il N. di vincite multiple deve essere compreso tra 2 e 9.");
    else
        out.MultipleWinsCount = uint8_t(n);
    return r;
}

void RegisterTrisExcludedEditors()
{
    RegisterTrisKind<CheckExcludedTris, CountExcludedUsage>(TConditionKind::ExcludedTris);
    RegisterTrisKind<CheckMultipleWinsTris>(TConditionKind::MultipleWinsTris);
}
