// The automatic forecast of the sign games and the forecast dialogs' tools.
#include "editors/auto_forecast_1x2.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "archives/archive_commands.h"
#include "archives/statistic_percentages.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/number_text.h"
#include "core/percentage_table_1x2.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/hook.h"
#include "tv/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Turns the sign values of each match into a forecast, or adds or removes a single sign in an
// existing one. The three public tools at the end lead into RunForecastTool, which checks game and
// mode, unpacks the dialog's record into row texts, applies the tool and packs the rows again.
// SignRankingOf copies its values from the shared percentage tables, so in statistics mode these
// have to be computed before it is called. Sign indexes 0, 1 and 2 mean 1, X and 2 throughout, and
// this array turns them into letters.
constexpr char SignLetters[3] = {'1', 'X', '2'};

// The signs of a match from best to worst; equal values keep the order 1, X, 2.
std::array<int, 3> RankedSigns(const std::array<double, 3>& values)
{
    std::array<int, 3> order = {0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values[size_t(a)] > values[size_t(b)]; });
    return order;
}

// A ratio of the convenience ranking: nothing divides by a missing value.
double Ratio(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

// Gap1 tells how far the best sign leads the second, and Spread takes in the worst as well. Small
// numbers mark an open match, which is where doubles and triples go.
struct RowRanking {
    std::array<int, 3> Signs{};  // best, middle, worst
    double Gap1 = 0;
    double Spread = 0;
};

RowRanking RankRow(const TSignRanking1X2& ranking, size_t r)
{
    RowRanking row;
    const std::array<double, 3>& v = ranking.Values[r];
    row.Signs = RankedSigns(v);
    const double best = v[size_t(row.Signs[0])], middle = v[size_t(row.Signs[1])], worst = v[size_t(row.Signs[2])];
    // Convenience values are compared by ratio, the others by difference. Values 50, 30 and 20
    // give Gap1 20 and Spread 30 by difference, about 1.67 and 2.5 by ratio. By ratio, a middle
    // value of 0 makes both results 0, so the row ranks among the closest.
    if (ranking.Mode == GenerateConvenience) {
        row.Gap1 = Ratio(best, middle);
        row.Spread = row.Gap1 * Ratio(middle, worst);
    } else {
        row.Gap1 = best - middle;
        row.Spread = row.Gap1 + (middle - worst);
    }
    return row;
}

// The free row with the smallest value below 100, the first on a tie; -1 for none.
template <class Key>
int ClosestFreeRow(const std::vector<RowRanking>& rows, const std::vector<bool>& used, Key key)
{
    int found = -1;
    for (size_t r = 0; r < rows.size(); ++r)
        if (!used[r] && key(rows[r]) < 100 && (found < 0 || key(rows[r]) < key(rows[size_t(found)])))
            found = int(r);
    return found;
}

std::array<bool, 3> HeldSigns(const std::string& text)
{
    return {text.find('1') != std::string::npos, text.find('X') != std::string::npos,
            text.find('2') != std::string::npos};
}

// The rows of a forecast dialog's record: string[3] each, four bytes apart.
TForecastRowTexts RowsOfRecord(std::vector<uint8_t>& record)
{
    // Thirteen rows of a length byte and three characters take 52 bytes; a shorter record is
    // padded with empty rows so that the reads stay inside it.
    if (record.size() < 52)
        record.resize(52, 0);
    TForecastRowTexts rows;
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r] = ShortTextAt(record, 4 * r, 3);
    return rows;
}

void RowsIntoRecord(std::vector<uint8_t>& record, const TForecastRowTexts& rows, int positions)
{
    // Rows past the game's number of matches keep their bytes in the record.
    for (size_t r = 0; r < size_t(positions); ++r)
        SetShortTextAt(record, 4 * r, 3, rows[r]);
}

// The archive's statistics computed again for the statistics mode; false, told, when it has none.
bool StatisticsReady()
{
    // The flag is cleared first, so that finding it set below means this computation succeeded and
    // not an earlier one.
    StatisticPercentages().Computed = false;
    ArchiveCommands().ComputeStatisticPercentages1X2(false);
    if (StatisticPercentages().Computed)
        return true;
    ShowConditionMessage("L'archivio dei concorsi non ha risultati da cui calcolare la statistica !", mfError | mfOKButton);
    return false;
}

}  // namespace

TSignRanking1X2 SignRankingOf(TGame game, uint8_t mode)
{
    TSignRanking1X2 ranking;
    ranking.Positions = GameFacts(game).Positions;
    ranking.Mode = mode;
    const TPercentageTable1X2& t = PercentageTable1X2();
    const TStatisticPercentages1X2& stats = StatisticPercentages();
    // All 13 rows are filled even if the game has fewer matches; users of the ranking stop at
    // Positions. The convenience table orders its signs differently, hence the slot conversion.
    for (size_t r = 0; r < 13; ++r)
        for (size_t s = 0; s < 3; ++s)
            ranking.Values[r][s] = mode == GenerateTechnical    ? double(t.TechnicalValue[r][s])
                                   : mode == GenerateConvenience ? t.Convenience[r][size_t(SignSlotOf(int(s)))]
                                                                 : double(stats.Percent[r][s]);
    return ranking;
}

TForecastRowTexts GenerateAutoForecast(const TSignRanking1X2& ranking, int triples, int doubles)
{
    const size_t n = size_t(std::clamp(ranking.Positions, 0, 13));
    TForecastRowTexts rows;
    std::vector<RowRanking> ranked(n);
    std::vector<bool> used(n, false);
    // Every match starts with its best sign alone, so with no triples and doubles the result is a
    // single column.
    for (size_t r = 0; r < n; ++r) {
        ranked[r] = RankRow(ranking, r);
        rows[r] = std::string(1, SignLetters[ranked[r].Signs[0]]);
    }
    // Triples choose before doubles, and a row they take is no longer free for a double. When no
    // free row has a spread below 100, fewer triples are given than asked.
    for (int t = 0; t < triples; ++t) {
        const int r = ClosestFreeRow(ranked, used, [](const RowRanking& row) { return row.Spread; });
        if (r < 0)
            break;
        used[size_t(r)] = true;
        rows[size_t(r)] += SignLetters[ranked[size_t(r)].Signs[1]];
        rows[size_t(r)] += SignLetters[ranked[size_t(r)].Signs[2]];
    }
    int lastDouble = -1;
    for (int d = 0; d < doubles; ++d) {
        const int r = ClosestFreeRow(ranked, used, [](const RowRanking& row) { return row.Gap1; });
        if (r < 0)
            break;
        used[size_t(r)] = true;
        rows[size_t(r)] += SignLetters[ranked[size_t(r)].Signs[1]];
        lastDouble = r;
    }
    // Among the rows as close as the last double, it goes to the one whose best sign comes last in
    // the order 1, X, 2.
    if (lastDouble >= 0) {
        // Suppose the last double is on row 3 with best sign 1, and free row 7 has the same gap
        // with best sign X. Row 7 takes the double and row 3 goes back to "1"; a later row with
        // best sign 2 could take it again. Row 3 stays marked as used, and the number of doubles
        // does not change.
        const double gap = ranked[size_t(lastDouble)].Gap1;
        for (size_t j = 0; j < n; ++j) {
            if (used[j] || ranked[j].Gap1 != gap || ranked[j].Signs[0] <= ranked[size_t(lastDouble)].Signs[0])
                continue;
            rows[size_t(lastDouble)] = std::string(1, SignLetters[ranked[size_t(lastDouble)].Signs[0]]);
            rows[j] = std::string(1, SignLetters[ranked[j].Signs[0]]) + SignLetters[ranked[j].Signs[1]];
            used[j] = true;
            lastDouble = int(j);
        }
    }
    return rows;
}

// Looks through all matches for the highest value among the signs not yet held, the first on a
// tie, and appends that sign, so "2" can become "21". Nothing is added when the highest value is 0
// or every sign is held, and the result is true even then.
bool AddForecastSign(const TSignRanking1X2& ranking, TForecastRowTexts& rows)
{
    int row = -1, sign = -1;
    double best = 0;
    for (size_t r = 0; r < size_t(std::clamp(ranking.Positions, 0, 13)); ++r) {
        const std::array<bool, 3> held = HeldSigns(rows[r]);
        for (size_t s = 0; s < 3; ++s)
            if (!held[s] && (row < 0 || ranking.Values[r][s] > best)) {
                row = int(r);
                sign = int(s);
                best = ranking.Values[r][s];
            }
    }
    if (row >= 0 && best > 0)
        rows[size_t(row)] += SignLetters[sign];
    return true;
}

// Takes away the held sign with the lowest value, the first on a tie. With "1X" at 50 and 30 and
// "12" at 45 and 25, the 2 of the second row goes. Values at or above the limit are passed over,
// and the result is true even if nothing was removed.
bool RemoveForecastSign(const TSignRanking1X2& ranking, TForecastRowTexts& rows)
{
    const double limit = ranking.Mode == GenerateConvenience ? 1000 : 100;
    int row = -1, sign = -1;
    double lowest = 0;
    for (size_t r = 0; r < size_t(std::clamp(ranking.Positions, 0, 13)); ++r) {
        const std::array<bool, 3> held = HeldSigns(rows[r]);
        // a match left with one sign keeps it: the forecast would lose the match
        if (held[0] + held[1] + held[2] < 2)
            continue;
        for (size_t s = 0; s < 3; ++s)
            if (held[s] && ranking.Values[r][s] < limit && (row < 0 || ranking.Values[r][s] < lowest)) {
                row = int(r);
                sign = int(s);
                lowest = ranking.Values[r][s];
            }
    }
    if (row >= 0)
        rows[size_t(row)].erase(rows[size_t(row)].find(SignLetters[sign]), 1);
    return true;
}

bool ExecAutoForecastDialog(TGame game, uint8_t mode, TForecastRowTexts& rows)
{
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgSistAut");
    if (!dialog || !TProgram::Desktop)
        return false;
    if (mode == GenerateConvenience)
        dialog->Title = "Sistema Conveniente Automatico";
    else if (mode == GenerateStatistics)
        dialog->Title = "Sistema Statistico Automatico";
    // The dialog's data are two string[2] fields of three bytes each, triples at 0 and doubles at
    // 3, so the buffer needs at least 6 bytes, and more if the dialog transfers more.
    std::vector<uint8_t> record(std::max<size_t>(dialog->DataSize(), 6), 0);
    SetShortTextAt(record, 0, 2, "0");
    SetShortTextAt(record, 3, 2, "0");
    dialog->SetData(record.data());
    if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
        return false;
    dialog->GetData(record.data());
    const std::optional<int32_t> triples = NumberTextValue(ShortTextAt(record, 0, 2));
    const std::optional<int32_t> doubles = NumberTextValue(ShortTextAt(record, 3, 2));
    const int n = GameFacts(game).Positions;
    // A match can be a triple or a double but not both, so together they may not exceed the
    // matches. On refusal the caller's rows stay unchanged.
    if (!triples || !doubles || *triples < 0 || *doubles < 0 || *triples + *doubles > n) {
        Beep();
        return false;
    }
    rows = GenerateAutoForecast(SignRankingOf(game, mode), *triples, *doubles);
    return true;
}

namespace {

enum class TForecastTool : uint8_t { Generate, Add, Remove };

// A tool of the forecast dialogs on the sign games' forecast, in the mode chosen in the dialog of the
// forecast's tools. The statistics mode needs the archive; the other games have no such tools yet.
bool RunForecastTool(TForecastTool tool, uint16_t mode, std::vector<uint8_t>& record)
{
    const TGame game = Shell().CurrentGame;
    if (game != TGame::Totocalcio && game != TGame::Totip) {
        ShowFunctionNotActive();
        return false;
    }
    // The range is checked before the mode is narrowed to a byte below, and the archive is
    // computed again only for the statistics mode.
    if (mode > GenerateStatistics || (mode == GenerateStatistics && !StatisticsReady()))
        return false;
    TForecastRowTexts rows = RowsOfRecord(record);
    switch (tool) {
    // Generating replaces the rows as a whole, while the other two tools edit those read from the
    // record.
    case TForecastTool::Generate:
        if (!ExecAutoForecastDialog(game, uint8_t(mode), rows))
            return false;
        break;
    case TForecastTool::Add: AddForecastSign(SignRankingOf(game, uint8_t(mode)), rows); break;
    case TForecastTool::Remove: RemoveForecastSign(SignRankingOf(game, uint8_t(mode)), rows); break;
    }
    // Reached only when the tool has run, so a cancelled or refused dialog leaves the row texts in
    // the record as they were.
    RowsIntoRecord(record, rows, GameFacts(game).Positions);
    return true;
}

}  // namespace

// True means that the record has been written again and the dialog's fields can be reloaded from
// it.
bool ExecAutoForecastTool1X2(uint16_t mode, std::vector<uint8_t>& record)
{
    return RunForecastTool(TForecastTool::Generate, mode, record);
}

bool AddForecastSignTool1X2(uint16_t mode, std::vector<uint8_t>& record)
{
    return RunForecastTool(TForecastTool::Add, mode, record);
}

bool RemoveForecastSignTool1X2(uint16_t mode, std::vector<uint8_t>& record)
{
    return RunForecastTool(TForecastTool::Remove, mode, record);
}
