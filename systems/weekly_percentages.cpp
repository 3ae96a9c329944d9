// The conversion of the Totocalcio and Totip percentages into the tables of the conditions.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/game_tables.h"
#include "core/number_text.h"
#include "core/percentage_conversions.h"
#include "core/percentage_table_1x2.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "systems/weekly_data_commands.h"
#include "ui/file_dialogs.h"

namespace {

using TRows = std::array<TSignPercentRow, 13>;

// std::lround rounds halves away from zero, where a bare cast would cut the fraction off. The
// largest value passed here is ln 98 times 10,000,000, about 45.8 million, which fits in 32 bits.
int32_t Rounded(double v)
{
    return int32_t(std::lround(v));
}

// One pass over the texts of one kind: the values into values, the messages for the rows that add
// up to neither 100 nor 0. True when every text is a number from 1 to 98 and every row adds up to 100.
bool ReadPercentages(const TRows& texts, int rows, std::array<std::array<uint8_t, 3>, 13>& values,
                     const std::string& wrongRowMessage)
{
    // Two separate reasons make the result false: errors counts bad numbers and bad sums, and
    // usable drops when a cell is passed over.
    int errors = 0;
    bool usable = true;
    for (int r = 0; r < rows; ++r) {
        int sum = 0;
        for (int s = 0; s < 3; ++s) {
            std::string text = texts[size_t(r)][size_t(s)].Text();
            // The search starts at the second character, so "45 " becomes "45" while a leading
            // blank is left for the next test to find.
            if (size_t blank = text.find(' ', 1); blank != std::string::npos) text.resize(blank);
            if (!text.empty() && text[0] == ' ') {
                // a cell that begins with a blank is passed over; without its value the row cannot
                // be used
                values[size_t(r)][size_t(s)] = 0;
                usable = false;
                // The skipped cell adds nothing to the sum. A row of blank, 50 and 30 adds up to
                // 80 and brings the message; blank, 60 and 40 adds up to 100 and brings none, yet
                // the table is still unusable.
                continue;
            }
            std::optional<int32_t> v = NumberTextValue(text);
            int value = v.value_or(0);
            // A number out of range is counted without a message of its own. The row 0, 50, 50
            // adds up to 100, so the user sees nothing, but the function returns false.
            if (!v || value < 1 || value > 98) ++errors;
            values[size_t(r)][size_t(s)] = uint8_t(value);
            sum += value;
        }
        // A row of zeros is taken as not filled in and brings no message, though its cells have
        // already been counted as errors. Each wrong row shows its own box.
        if (sum != 100 && sum != 0) {
            ++errors;
            FileDialogs().Error(wrongRowMessage);
        }
    }
    return usable && errors == 0;
}

}  // namespace

// The played percentages are converted before the technical ones, because Convenience divides one
// by the other.
void ConvertWeeklyPercentages(TGame game)
{
    if (game != TGame::Totocalcio && game != TGame::Totip) return;
    const int rows = GameFacts(game).Positions;
    // Value-initialised, so rows past those the game fills hold empty cells; the loops below stop
    // at rows.
    TRows played{}, technical{};
    const TWeeklyData& data = WeeklyData();
    if (game == TGame::Totocalcio) {
        played = data.Totocalcio.PlayedPercent;
        technical = data.Totocalcio.TechnicalPercent;
    } else {
        std::copy(data.Totip.PlayedPercent.begin(), data.Totip.PlayedPercent.end(), played.begin());
        std::copy(data.Totip.TechnicalPercent.begin(), data.Totip.TechnicalPercent.end(), technical.begin());
    }
    TPercentageTable1X2& t = PercentageTable1X2();
    TWeeklyDataState& state = WeeklyDataState();
    const std::string name(GameFacts(game).Name);

    bool playedPresent = ReadPercentages(played, rows, t.PlayedValue, "Le Percentuali Giocate " + name + " sono inesatte");
    state.PlayedPercentagesPresent[size_t(game)] = playedPresent;
    if (playedPresent)
        for (int r = 0; r < rows; ++r)
            for (int s = 0; s < 3; ++s) {
                double p = t.PlayedValue[size_t(r)][size_t(s)];
                // PlayedValue is indexed by the sign as entered, the derived tables by the slot
                // SignSlotOf gives. The two indexes must not be swapped.
                size_t slot = size_t(SignSlotOf(s));
                // With p = 20 the row gets 29957323 here, then odds of 80 / 20 = 4 and a share of
                // 0.2. ReadPercentages has made sure that p is at least 1, so the logarithm and
                // the division are defined.
                t.PlayedLn[size_t(r)][slot] = Rounded(std::log(p) * 10000000.0);
                t.PlayedOdds[size_t(r)][slot] = (100.0 - p) / p;
                t.PlayedShare[size_t(r)][slot] = p / 100.0;
            }

    bool technicalPresent =
        ReadPercentages(technical, rows, t.TechnicalValue, "Le Percentuali Tecniche " + name + " sono inesatte");
    state.TechnicalPercentagesPresent[size_t(game)] = technicalPresent;
    // Cleared before the test, so unusable percentages leave zeros and not the sums of an earlier
    // conversion.
    t.MinTechnicalSum = t.MaxTechnicalSum = t.MinLogSum = t.MaxLogSum = 0;
    if (technicalPresent)
        for (int r = 0; r < rows; ++r) {
            const auto& v = t.TechnicalValue[size_t(r)];
            // Rows of 60, 30, 10 and 50, 25, 25 give a maximum of 110 and a minimum of 35.
            t.MaxTechnicalSum = int16_t(t.MaxTechnicalSum + std::max({v[0], v[1], v[2]}));
            t.MinTechnicalSum = int16_t(t.MinTechnicalSum + std::min({v[0], v[1], v[2]}));
            for (int s = 0; s < 3; ++s) {
                double tv = v[size_t(s)];
                size_t slot = size_t(SignSlotOf(s));
                t.TechnicalLn[size_t(r)][slot] = Rounded(std::log(tv) * 10000000.0);
                // A thousand times the decimal logarithm: 50 gives 1699. Unlike its neighbours,
                // this table is indexed by sign and not by slot.
                t.TechnicalLog[size_t(r)][size_t(s)] = int16_t(Rounded(1000.0 * std::log(tv) / std::log(10.0)));
                t.TechnicalOdds[size_t(r)][slot] = (100.0 - tv) / tv;
                t.TechnicalShare[size_t(r)][slot] = tv / 100.0;
                // Technical 60 against played 40 gives 1.5. Without usable played percentages the
                // ratio is 0, which also avoids dividing by a zero value.
                t.Convenience[size_t(r)][slot] = playedPresent ? tv / t.PlayedValue[size_t(r)][size_t(s)] : 0.0;
            }
            const auto& l = t.TechnicalLog[size_t(r)];
            // The largest term is 1991, for 98 percent, so 13 rows reach at most 25,883 and stay
            // within 16 bits.
            t.MaxLogSum = int16_t(t.MaxLogSum + std::max({l[0], l[1], l[2]}));
            t.MinLogSum = int16_t(t.MinLogSum + std::min({l[0], l[1], l[2]}));
        }

    TBVSRankRows& bvs = BVSRankRows();
    // Emptied before the early return, so no ranks of an earlier conversion survive when the
    // technical percentages are unusable.
    bvs = {};
    if (!technicalPresent) return;
    for (int r = 0; r < rows; ++r) {
        const auto& v = t.TechnicalValue[size_t(r)];
        int t1 = v[0], tx = v[1], t2 = v[2];
        // Ties go to the first sign for the highest and to the last sign for the lowest. The row
        // 40, 40, 20 gives b = 0, s = 2 and m = 1; the row 33, 33, 34 gives b = 2, s = 1 and m =
        // 0. The two never meet on one sign, so one sign is left over for m.
        int b = t1 >= tx && t1 >= t2 ? 0 : tx >= t1 && tx >= t2 ? 1 : 2;
        int s = t2 <= t1 && t2 <= tx ? 2 : tx <= t1 && tx <= t2 ? 1 : 0;
        // the sign that is neither B nor S
        int m = b != 0 && s != 0 ? 0 : b != 1 && s != 1 ? 1 : 2;
        // Row r is bit r, from 1 for the first row to 4096 for a thirteenth. Under each rank the
        // bit goes to exactly one sign.
        uint16_t bit = uint16_t(1u << r);
        bvs[RankB][size_t(b)] |= bit;
        bvs[RankV][size_t(m)] |= bit;
        bvs[RankS][size_t(s)] |= bit;
    }
}

void ConvertGamePercentages(TGame game)
{
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: ConvertWeeklyPercentages(game); break;
    case TGame::Totogol: ConvertPercentagesTotogol(); break;
    case TGame::Tris: ConvertTechnicalPercentagesTris(); break;
    // Every value not named above lands here, so a new game needs its own case unless this
    // conversion suits it.
    default: ConvertTechnicalPercentagesLottoEnalotto(game); break;
    }
}
