// The Lindoret estimate of the Totogol percentages.
#include "systems/lindoret_estimate.h"

#include <cmath>
#include <memory>
#include <optional>

#include "conditions/condition_dialog_parts.h"
#include "core/number_text.h"
#include "core/weekly_data_records.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/color_texts.h"
#include "ui/message_box.h"
#include "ui/resources.h"

namespace {

// A text holding a blank keeps only its first character.
template <size_t N>
void KeepFirstBeforeBlank(TShortText<N>& text)
{
    // The field itself is changed, not a copy: "1 2" becomes "1", and a text that begins with a
    // blank is left as that blank alone.
    const std::string s = text.Text();
    if (s.find(' ') != std::string::npos)
        text.Assign(s.substr(0, 1));
}

void InsertBanded(TGroup& dialog, const TRect& r, const std::string& text, bool banded)
{
    // Both kinds of view are handed to the dialog, which disposes of its subviews.
    if (banded)
        dialog.Insert(new TFrameColorText(r, text));
    else
        dialog.Insert(new TStaticText(r, text));
}

// The values of LindoretData as reals; none while one of them is not a number.
std::optional<TLindoretValues> ReadValues(TLindoretRecord& data)
{
    // A bad value does not end the loops: every field is still cut at its blank, so the dialog
    // shows all of them in their cut form when it comes up again.
    TLindoretValues values{};
    bool numbers = true;
    for (size_t i = 0; i < 32; ++i)
        for (size_t j = 0; j < 4; ++j) {
            KeepFirstBeforeBlank(data.Rows[i][j]);
            const std::optional<double> v = RealTextValue(data.Rows[i][j].Text());
            if (v)
                values[i][j] = *v;
            else
                numbers = false;
        }
    if (!numbers)
        return std::nullopt;
    return values;
}

}  // namespace

double LindoretWeight(std::string_view contestNumber)
{
    const std::optional<double> w = RealTextValue(contestNumber);
    // Text that is no number and numbers outside the range both fall back to 25. The lower bound
    // also keeps the weight from being 0, by which EstimateLindoretShares divides.
    return w && *w >= 1 && *w <= 50 ? *w : 25;
}

// Works in four steps: a raw score for each match, the scores scaled to 800 points, the ranks
// taken from the scaled shares, and the whole-number percentages, whose last one absorbs the
// rounding.
std::optional<LindoretEstimate> EstimateLindoretShares(const TLindoretValues& values, double weight)
{
    LindoretEstimate e;
    double sum = 0;
    for (size_t i = 0; i < 32; ++i) {
        const auto& v = values[i];
        // With the values 10, 20, 30, 40 and weight 25 the score is (10 + 40 + 1.01 * 50) * 0.4 =
        // 40.2. The weight's factor is the same for every match, so it cancels out, rounding
        // aside, when the scores are divided by their sum.
        e.Share[i] = (v[0] + v[3] + 1.01 * (v[1] + v[2])) * (10 / weight);
        sum += e.Share[i];
    }
    // Tested before the division below, which needs a sum other than 0.
    if (sum == 0)
        return std::nullopt;
    // If all 32 matches scored 40.2, the sum would be 1286.4 and each share 25.
    for (double& x : e.Share)
        x = x / sum * 800;
    std::array<bool, 32> ranked{};
    // Each pass gives the next rank to the largest share not ranked yet. The strict comparison
    // leaves equal shares to the lower index, and best is always set, since before each pass at
    // least one match is unranked.
    for (int rank = 1; rank <= 32; ++rank) {
        int best = -1;
        for (size_t i = 0; i < 32; ++i)
            if (!ranked[i] && (best < 0 || e.Share[i] > e.Share[size_t(best)]))
                best = int(i);
        ranked[size_t(best)] = true;
        e.Rank[size_t(best)] = rank;
    }
    int given = 0;
    for (size_t i = 0; i < 31; ++i) {
        e.Technical[i] = int(std::lround(e.Share[i]));
        given += e.Technical[i];
    }
    // Rounding on its own could miss the total, so the last match takes the remainder: if the
    // first 31 add up to 776, it gets 24 whatever its own share rounds to.
    e.Technical[31] = 800 - given;
    return e;
}

std::string LindoretPercentText(int value)
{
    return std::to_string(value).substr(0, 2);
}

void InsertLindoretMatchLabels(TGroup& dialog)
{
    const TWeeklyDataTotogolRecord& week = WeeklyData().Totogol;
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < 16; ++i) {
            // The left column holds matches 0 to 15 and the right one 16 to 31. Row i = 2 of the
            // right column is match 18, drawn at x 34 and y 5; the banding depends on the row
            // alone, so both columns are striped alike.
            const TTotogolMatch& match = week.Matches[size_t(16 * column + i)];
            const bool banded = ContestRowBanded(TGame::Totogol, i + 1);
            const int x = column == 0 ? 4 : 34;
            const int away = column == 0 ? 16 : 46;
            InsertBanded(dialog, TRect(x, i + 3, x + 4, i + 4), match.HomeTeam.Text().substr(0, 3) + " ", banded);
            InsertBanded(dialog, TRect(away, i + 3, away + 5, i + 4), "-" + match.AwayTeam.Text().substr(0, 3) + " ",
                         banded);
        }
}

void EstimateLindoretPercentages(TDialog& weeklyDataDialog)
{
    // GetData and SetData move a whole record, so the dialog's data size has to equal the record's
    // before either is called.
    if (!TProgram::Desktop || weeklyDataDialog.DataSize() != TWeeklyDataTotogolRecord::Size)
        return;
    TWeeklyData& week = WeeklyData();
    // The cut is made in the shared weekly data, not in the dialog that is open.
    KeepFirstBeforeBlank(week.Totogol.ContestNumber);
    const double weight = LindoretWeight(week.Totogol.ContestNumber.Text());
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgLindoret");
    if (!dialog || dialog->DataSize() != TLindoretRecord::Size)
        return;
    InsertLindoretMatchLabels(*dialog);
    std::optional<LindoretEstimate> estimate;
    // Repeats until there is an estimate or the user cancels. Each round refills the dialog from
    // week.Lindoret, so the values typed before, cut by ReadValues, are there to be corrected.
    while (!estimate) {
        dialog->SetData(&week.Lindoret);
        // A cancel returns before GetData, so week.Lindoret keeps what the last confirmed round
        // put there, and the weekly-data dialog is not touched.
        if (TProgram::Desktop->ExecView(dialog.get()) == cmCancel)
            return;
        dialog->GetData(&week.Lindoret);
        const std::optional<TLindoretValues> values = ReadValues(week.Lindoret);
        // a value that is not a number shows the values again
        if (!values)
            continue;
        estimate = EstimateLindoretShares(*values, weight);
        if (!estimate)
            AppMessageBox("Tutti i valori sono zero: non si possono stimare le percentuali !", mfError | mfOKButton);
    }
    // The record is taken from the dialog, not from the shared data, so whatever the user has
    // typed in its other fields survives when the whole record is written back. Only the two
    // percentage columns are replaced.
    TWeeklyDataTotogolRecord record;
    weeklyDataDialog.GetData(&record);
    for (size_t i = 0; i < 32; ++i) {
        record.TechnicalPercent[i].Assign(LindoretPercentText(estimate->Technical[i]));
        record.PlayedPercent[i].Assign(LindoretPercentText(estimate->Rank[i]));
    }
    weeklyDataDialog.SetData(&record);
    weeklyDataDialog.DrawView();
}
