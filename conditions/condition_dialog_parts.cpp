// The contest heading, the row labels and the forecast column of the condition dialogs of Totocalcio,
// Totip and Totogol, and the number grid of those of Enalotto and Lotto.
#include "conditions/condition_dialog_parts.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string>

#include "conditions/condition_store.h"
#include "conditions/short_string.h"
#include "core/count_tables.h"
#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/formatting.h"
#include "core/game_tables.h"
#include "core/weekly_data_records.h"
#include "tv/codepage.h"
#include "tv/group.h"
#include "ui/color_texts.h"
#include "ui/shell_state.h"

namespace {

// Fills condition dialogs with views drawn from the current game, its weekly data and its
// forecast. Contest rows and forecast boxes share one layout, row r on dialog line r + 1, and both
// ask ContestRowBanded for their colour, so a label and its forecast match. The forecast parts
// read marks and signs from the condition record, but the sign counts and the Lotto and Enalotto
// totals come from shared forecast tables. The dialog owns the views once they are inserted.
void InsertText(TGroup& dialog, const TRect& r, const std::string& text, bool frameColour)
{
    if (frameColour)
        dialog.Insert(new TFrameColorText(r, text));
    else
        dialog.Insert(new TStaticText(r, text));
}

}  // namespace

bool ContestRowBanded(TGame game, int row)
{
    switch (game) {
    case TGame::Totocalcio: return (row >= 1 && row <= 3) || (row >= 7 && row <= 9);
    // Each race has two rows, which the integer division joins: rows 1 and 2 give 0, rows 3 and 4
    // give 1, rows 5 and 6 give 2. An even result is banded.
    case TGame::Totip: return ((row - 1) / 2) % 2 == 0;
    case TGame::Totogol: return (row >= 1 && row <= 5) || (row >= 11 && row <= 15);
    default: return false;
    }
}

void InsertContestRowLabels(TGroup& dialog)
{
    const TGame game = Shell().CurrentGame;
    // The other games leave before anything is inserted, so they get no heading either.
    if (game != TGame::Totocalcio && game != TGame::Totip && game != TGame::Totogol) return;
    const TWeeklyData& weekly = WeeklyData();
    std::string number;
    std::string date;
    if (game == TGame::Totocalcio) {
        number = weekly.Totocalcio.ContestNumber.Text();
        date = weekly.Totocalcio.ContestDate.Text();
        for (int r = 1; r <= 13; ++r) {
            const bool frame = ContestRowBanded(game, r);
            const TTotocalcioMatch& match = weekly.Totocalcio.Matches[size_t(r - 1)];
            InsertText(dialog, TRect(1, r + 1, 3, r + 2), RightAligned(r, 2), frame);
            // Two names padded to 12 and the blank between them fill the 25 columns from 4 to 28;
            // the right edge of a TRect is exclusive.
            InsertText(dialog, TRect(4, r + 1, 29, r + 2),
                       PadRight(match.HomeTeam.Text(), 12) + " " + PadRight(match.AwayTeam.Text(), 12), frame);
        }
    } else if (game == TGame::Totip) {
        number = weekly.Totip.ContestNumber.Text();
        date = weekly.Totip.ContestDate.Text();
        for (int r = 1; r <= 12; ++r) {
            const bool frame = ContestRowBanded(game, r);
            InsertText(dialog, TRect(1, r + 1, 3, r + 2), RightAligned(r, 2), frame);
            InsertText(dialog, TRect(4, r + 1, 29, r + 2), TotipRowLabel(r), frame);
        }
    } else {
        number = weekly.Totogol.ContestNumber.Text();
        date = weekly.Totogol.ContestDate.Text();
        for (int column = 0; column < 2; ++column) {
            for (int r = 1; r <= 16; ++r) {
                // The band follows the row within the column, not the match number, so match 17 is
                // coloured like match 1.
                const bool frame = ContestRowBanded(game, r);
                // Matches run down the first column and on into the second: column 1, row 5 is
                // match 21, read at index 20.
                const int n = 16 * column + r;
                const TTotogolMatch& match = weekly.Totogol.Matches[size_t(n - 1)];
                const int x = 16 * column;
                InsertText(dialog, TRect(x + 1, r + 1, x + 3, r + 2), RightAligned(n, 2), frame);
                // Three letters of each team and the hyphen fill the seven columns of the box. A
                // shorter or empty name is allowed, as substr from 0 takes what there is.
                InsertText(dialog, TRect(x + 4, r + 1, x + 11, r + 2),
                           match.HomeTeam.Text().substr(0, 3) + "-" + match.AwayTeam.Text().substr(0, 3), frame);
            }
        }
    }
    dialog.Insert(new TStaticText(TRect(2, 1, 31, 2), "Concorso Nº "_cp + number + " del " + date));
}

void InsertForecastColumn(TGroup& dialog)
{
    const TGame game = Shell().CurrentGame;
    if (game == TGame::Totocalcio || game == TGame::Totip) {
        TConditionData* forecast = KindData(game, TConditionKind::Forecast1X2);
        // Without a forecast object the summary line is left out as well as the signs.
        if (!forecast) return;
        const std::span<const uint8_t> rows = forecast->Record();
        const int positions = GameFacts(game).Positions;
        const ForecastTables1X2& tables = SignForecastTables();
        int triples = 0;
        int doubles = 0;
        // Each row takes four bytes of the record, so row 3 starts at offset 8. The padding to
        // three characters makes a shorter text cover the whole box.
        for (int r = 1; r <= positions; ++r) {
            InsertText(dialog, TRect(29, r + 1, 32, r + 2), PadRight(ShortTextAt(rows, size_t(r - 1) * 4, 3), 3),
                       ContestRowBanded(game, r));
            // The count comes from the shared sign tables, not from the text just shown; rows with
            // neither two nor three signs enter neither total.
            const uint8_t signs = tables.ForecastRowSignCounts[size_t(r - 1)];
            if (signs == 3) ++triples;
            if (signs == 2) ++doubles;
        }
        // The column table is indexed by doubles first and triples second, the reverse of the
        // order in the text: 2 triples and 3 doubles read entry [3][2].
        dialog.Insert(new TButtonColorText(TRect(1, 15, 34, 16),
                                           " " + std::to_string(triples) + " TR. E " + std::to_string(doubles) +
                                               " DOP. : " +
                                               FormatThousands(SystemColumnsTable[size_t(doubles)][size_t(triples)]) +
                                               " COL."));
    } else if (game == TGame::Enalotto || game == TGame::Lotto) {
        InsertNumberGridLottoEnalotto(dialog);
    } else if (game == TGame::Totogol) {
        TConditionData* forecast = KindData(game, TConditionKind::ForecastTotogol);
        if (!forecast) return;
        const std::span<const uint8_t> rec = forecast->Record();
        // Each mask is stored low byte first. Bit r - 1 stands for match r in the first mask and
        // for match 16 + r in the second, so a first byte of 5 marks matches 1 and 3.
        const uint16_t masks[2] = {uint16_t(rec[0] | rec[1] << 8), uint16_t(rec[2] | rec[3] << 8)};
        for (int column = 0; column < 2; ++column) {
            for (int r = 1; r <= 16; ++r) {
                const TRect box(16 * column + 12, r + 1, 16 * column + 15, r + 2);
                if (masks[column] & (1u << (r - 1)))
                    dialog.Insert(new TButtonColorText(box, "[X]"));
                else
                    InsertText(dialog, box, "[ ]", ContestRowBanded(game, r));
            }
        }
        const int n = std::popcount(masks[0]) + std::popcount(masks[1]);
        // The table begins at eight matches: 8 reads entry 0 and 10 reads entry 2. Fewer than
        // eight show 0 columns, and the test keeps the index from going below zero.
        const int32_t columns = n >= 8 ? TotogolColumnCounts[size_t(n - 8)] : 0;
        dialog.Insert(new TButtonColorText(TRect(2, 18, 34, 19), std::to_string(n) + " PARTITE : " +
                                                                     FormatThousands(columns) + " COLONNE"));
    }
}

void InsertNumberGridLottoEnalotto(TGroup& dialog)
{
    const TGame game = Shell().CurrentGame;
    TConditionData* data = KindData(game, TConditionKind::ForecastLottoEnalotto);
    TForecastLottoEnalottoCondition forecast;
    // With no data object the forecast keeps its default values and the grid is still drawn.
    if (data)
        forecast = ForecastLottoEnalottoFromRecord(data->Record());
    // In code page 437 the bar is a single byte, so a cell is two bars and two places for the
    // number, exactly the four columns of its box.
    const std::string bar = Utf8ToCp437("│");
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 15; ++r) {
            // Numbers run down the columns: column 3, row 2 is 32, in the box from x 12 to 15.
            const int n = 15 * (c - 1) + r;
            const std::string number = std::to_string(n);
            const std::string text = bar + number + (n < 10 ? " " : "") + bar;
            const TRect box(5 * c - 3, r, 5 * c + 1, r + 1);
            // A field holding 05 does not mark 5: the text must be the number as written.
            const bool played = std::find(forecast.NumberTexts.begin(), forecast.NumberTexts.end(), number) !=
                                forecast.NumberTexts.end();
            if (played)
                dialog.Insert(new TButtonColorText(box, text));
            else
                dialog.Insert(new TStaticText(box, text));
        }
    // The count of the last check: the exact combinations, which a large system has beyond 32 bits.
    const ForecastTablesLottoEnalotto& tables = NumberForecastTables();
    // The tables may hold another game's last check; then both sizes are taken as 0 rather than
    // showing that game's count here.
    const int n = tables.Game == game ? tables.NumberCount() : 0;
    const int k = tables.Game == game ? tables.ColumnSize : 0;
    const std::string line =
        std::to_string(n) + " NUMERI: " + std::to_string(CombinationCount64(n, k)) + " COMBINAZIONI INT.";
    // A line of more than 32 characters widens the box beyond column 34, so a long count is not
    // cut off.
    dialog.Insert(new TButtonColorText(TRect(2, 17, std::max<int>(34, 2 + int(line.size())), 18), line));
}
