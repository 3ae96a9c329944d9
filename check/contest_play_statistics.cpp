// The play statistics of the contest and their windows.
#include "check/contest_play_statistics.h"

#include <cmath>
#include <memory>

#include "check/contest_files.h"
#include "check/contest_scrutiny.h"
#include "check/scrutiny_progress.h"
#include "check/scrutiny_readers.h"
#include "check/winning_texts.h"
#include "conditions/condition_dialog_parts.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/weekly_data_records.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// Counts how often the columns of the contest's files play each sign, box or number, and shows the
// totals. ShowContestPlayStatistics picks the game and runs CountContestPlay, whose two callbacks
// ForEachContestColumnFile calls file by file; both fill one TContestPlayCounts. For Totocalcio
// and Totip the totals are drawn as a table by TPlayStatisticsDialog, which only refers to them,
// so they must outlive it. For Totogol, Lotto and Enalotto, PlayStatisticsLines turns them into
// text for the list window shared with the contest scrutiny.
constexpr size_t LineWidth = 45;
// Records are counted on across the files, so a small file may pass without a poll and the next
// one reaches the 4096th record.
constexpr uint32_t PollEvery = 4096;



std::string Rules(int n)
{
    // One byte of code page 437 fills one screen cell, so n is also the width drawn; it must not
    // be negative, since it is cast to size_t.
    return std::string(size_t(n), '\xC4');
}

// The row labels are inserted as views, while the row numbers, counts and percentages are written
// by Draw at fixed cells; the two agree only because both place row r at line r + 2.
class TPlayStatisticsDialog : public TDialog {
public:
    TPlayStatisticsDialog(TGame game, const TContestPlayCounts& counts)
        : TDialog(TRect(1, 2, 67, 22), "Statistica Gioco Concorso Attuale"), game_(game), counts_(counts),
          n_(game == TGame::Totip ? 12 : 13)
    {
        Options |= ofCentered;
        // Draw writes at fixed coordinates, so the window must keep its size.
        Flags &= uint8_t(~(wfGrow | wfZoom));
        const TWeeklyData& week = WeeklyData();
        for (int r = 1; r <= n_; ++r) {
            std::string text;
            if (game == TGame::Totip) {
                text = TotipShortRowLabel(r);
            } else {
                const TTotocalcioMatch& m = week.Totocalcio.Matches[size_t(r - 1)];
                // Cut to 21 characters, the width of the bounds below (7 to 28).
                text = (m.HomeTeam.Text() + "-" + m.AwayTeam.Text()).substr(0, 21);
            }
            const TRect bounds(7, r + 2, 28, r + 3);
            if (ContestRowBanded(game, r))
                Insert(new TFrameColorText(bounds, text));
            else
                Insert(new TStaticText(bounds, text));
        }
        auto* ok = new TClickButton(TRect(17, 17, 31, 19), "O~K~", cmOK, bfDefault, kbAltK);
        ok->HelpCtx = 1001;
        Insert(ok);
        auto* help = new TClickButton(TRect(36, 17, 50, 19), "Aiuto", cmHelp, bfNormal, kbF1);
        help->HelpCtx = 1428;
        Insert(help);
        SelectNext(false);
    }

    void Draw() override
    {
        // The inherited drawing goes first; done later it would paint over the text written here.
        TDialog::Draw();
        // The pieces add up to 60 cells, as long as the rule below. They start the three count
        // fields at 29, 36 and 43 and the percentages at 51, 55 and 59, the same numbers as xs and
        // ps; change them together.
        WriteStr(3, 1, " N. " + Rules(22) + "  1   " + Rules(1) + "  X   " + Rules(1) + "  2  " + Rules(2) + " 1%  X%  2%  ", 1);
        WriteStr(3, 2, Rules(60), 1);
        for (int r = 1; r <= n_; ++r) {
            // The same test chose the label's view in the constructor, so a banded row is coloured
            // across its whole width.
            const uint8_t color = ContestRowBanded(game_, r) ? 2 : 3;
            WriteStr(4, r + 2, RightAligned(r, 2), 1);
            const std::array<uint64_t, 3>& c = counts_.Signs[size_t(r - 1)];
            const int xs[3] = {29, 36, 43};
            for (int s = 0; s < 3; ++s)
                WriteStr(xs[s], r + 2, std::to_string(c[size_t(s)]), color);
            const std::array<int, 3> p = PlayPercentages(c);
            const int ps[3] = {51, 55, 59};
            for (int s = 0; s < 3; ++s)
                WriteStr(ps[s], r + 2, std::to_string(p[size_t(s)]), color);
        }
        WriteStr(3, 16, Rules(60), 1);
    }

private:
    TGame game_;
    // A reference, not a copy: the caller's counts must live until the dialog is destroyed.
    const TContestPlayCounts& counts_;
    int n_;
};

}  // namespace

// Taking the first share as the remainder makes the three add up to 100. Counts 1, 1, 1 give 33
// for X and for 2, and 34 for 1, where rounding each alone would give 99.
std::array<int, 3> PlayPercentages(const std::array<uint64_t, 3>& c)
{
    const uint64_t total = c[0] + c[1] + c[2];
    // Without columns the divisions below would be 0 / 0, which has no whole number to round to.
    if (total == 0)
        return {0, 0, 0};
    const int x = int(std::llround(double(c[1]) / double(total) * 100.0));
    const int two = int(std::llround(double(c[2]) / double(total) * 100.0));
    return {100 - x - two, x, two};
}

// Walks the contest's files once and adds each record's signs or numbers to the totals. An empty
// poll means the count cannot be interrupted.
TContestPlayCounts CountContestPlay(TGame game, const std::function<bool(uint64_t)>& poll)
{
    TContestPlayCounts out;
    const int n = game == TGame::Totip ? 12 : 13;
    uint64_t records = 0;
    TContestFileVisitor visitor;
    // Also called by Scrutinize for a file that fails while being read, so both kinds of failure
    // give a line of the same form.
    visitor.Skipped = [&](const std::string& name, const std::string& reason) {
        out.Skipped.push_back(PadRight(" " + PadRight(name, 12) + " : " + reason, LineWidth));
    };
    visitor.Scrutinize = [&](const std::string& name, TColumnFileReader& file, uint16_t wheels) {
        // The walk goes on to the next file after a stop, as Scrutinize has no result to end it
        // with; later files are left uncounted here.
        if (out.Stopped)
            return;
        ColumnWorkArea work;
        // The reader is bound to both the file and the work area; the counting below takes each
        // record from work.
        TScrutinyReader reader(file, work);
        reader.Rewind();
        // all the wheels when "TUTTE" is played
        const uint16_t played = (wheels & 0x0400) ? 0x03FF : uint16_t(wheels & 0x03FF);
        for (;;) {
            // The order of the tests matters: without a poll nothing is counted or called, and the
            // poll is asked only at multiples of 4096.
            if (poll && ++records % PollEvery == 0 && !poll(records)) {
                out.Stopped = true;
                return;
            }
            switch (game) {
            case TGame::Totocalcio:
            case TGame::Totip:
                reader.ReadScrutinyColumn1X2();
                // This break leaves only the switch, skipping the count; the test after the switch
                // reports the file and ends it.
                if (reader.ScrutinyReadState == srReadFailed)
                    break;
                // Bits 0, 1 and 2 of a position stand for 1, X and 2. A double counts for both its
                // signs: the value 3 adds one to 1 and one to X.
                for (int p = 0; p < n; ++p)
                    for (int s = 0; s < 3; ++s)
                        if ((work.WorkPositionBytes[size_t(p)] >> s) & 1)
                            ++out.Signs[size_t(p)][size_t(s)];
                break;
            case TGame::Totogol:
                reader.ReadScrutinyColumnTotogol();
                if (reader.ScrutinyReadState == srReadFailed)
                    break;
                // The bytes are box numbers from 1, and 0 is an empty place; box 32 goes to entry
                // 31, the last one.
                for (uint8_t b : work.WorkPositionBytes)
                    if (b)
                        ++out.Signs[size_t(b - 1)][0];
                break;
            // Read but not counted; ShowContestPlayStatistics turns Tris away before it gets here.
            case TGame::Tris: reader.ReadScrutinyTicketTris(); break;
            case TGame::Lotto:
            case TGame::Enalotto: {
                reader.ReadScrutinyNumbersLottoEnalotto();
                if (reader.ScrutinyReadState == srReadFailed)
                    break;
                const NumberListBytes numbers = BitWordsToNumbers(work.NumberWords);
                for (uint8_t x : numbers) {
                    if (!x)
                        continue;
                    // Enalotto has no wheels, so its numbers all go to the first row.
                    if (game == TGame::Enalotto) {
                        ++out.Numbers[0][size_t(x - 1)];
                        continue;
                    }
                    // The number counts once for each wheel played: with bits 0 and 2 set in
                    // played, it is added to rows 0 and 2.
                    for (int w = 0; w < 10; ++w)
                        if ((played >> w) & 1)
                            ++out.Numbers[size_t(w)][size_t(x - 1)];
                }
                break;
            }
            default: return;
            }
            if (reader.ScrutinyReadState == srReadFailed) {
                visitor.Skipped(name, ReadErrorReason());
                return;
            }
            // Tested after the counting, so the last record is included.
            if (reader.ScrutinyReadState == srLastRecord)
                return;
        }
    };
    ForEachContestColumnFile(game, visitor);
    return out;
}

// Totogol lists its 32 matches even at 0, while the number games list only numbers that were
// played. The skipped files and the note of an interruption close the list.
std::vector<std::string> PlayStatisticsLines(TGame game, const TContestPlayCounts& counts)
{
    std::vector<std::string> lines;
    if (game == TGame::Totogol) {
        const TWeeklyDataTotogolRecord& week = WeeklyData().Totogol;
        for (int i = 1; i <= 32; ++i) {
            const TTotogolMatch& m = week.Matches[size_t(i - 1)];
            lines.push_back(PadRight(" " + RightAligned(i, 2) + " " + m.HomeTeam.Text() + "-" + m.AwayTeam.Text() +
                                         " : " + std::to_string(counts.Signs[size_t(i - 1)][0]),
                                     LineWidth));
        }
    } else if (game == TGame::Lotto) {
        for (int w = 0; w < 10; ++w) {
            // A wheel's heading is written even when none of its numbers was played.
            lines.push_back(PadRight(LottoWheelName(w), LineWidth));
            lines.push_back(PadRight("-------------------------------------", LineWidth));
            for (int x = 1; x <= 90; ++x)
                if (const uint64_t c = counts.Numbers[size_t(w)][size_t(x - 1)])
                    lines.push_back(PadRight(" Il numero " + RightAligned(x, 2) + " : " + std::to_string(c) + " volte.",
                                             LineWidth));
        }
    } else if (game == TGame::Enalotto) {
        for (int x = 1; x <= 90; ++x)
            if (const uint64_t c = counts.Numbers[0][size_t(x - 1)])
                lines.push_back(
                    PadRight(" Il numero " + RightAligned(x, 2) + " : " + std::to_string(c) + " volte", LineWidth));
    }
    lines.insert(lines.end(), counts.Skipped.begin(), counts.Skipped.end());
    if (counts.Stopped)
        lines.push_back(PadRight("  STATISTICA INTERROTTA CON ESC", LineWidth));
    return lines;
}

void ShowContestPlayStatistics()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game))
        return;
    if (game == TGame::Tris) {
        // there is no statistics of the horses: said, rather than nothing shown
        AppMessageBox("La statistica del gioco non è disponibile per la Tris."_cp, mfInformation | mfOKButton);
        return;
    }
    TScrutinyProgress progress("Statistica Gioco", 0);
    // The poll ignores the record number and only asks the progress window whether to go on.
    const TContestPlayCounts counts = CountContestPlay(game, [&progress](uint64_t) { return progress.Poll(0); });
    if (game == TGame::Totocalcio || game == TGame::Totip) {
        if (!TProgram::Desktop)
            return;
        std::unique_ptr<TDialog> d(new TPlayStatisticsDialog(game, counts));
        TProgram::Desktop->ExecView(d.get());
        // The table has no place for file names, so the skipped files follow in a window of their
        // own once it is closed.
        if (!counts.Skipped.empty())
            ShowContestListWindow("Statistica Gioco Concorso Attuale", "  File non usati                              ",
                                  counts.Skipped, 1427, 1428);
        return;
    }
    const std::string label = game == TGame::Totogol ? "  Distribuzione Presenze 32 Partite            "
                                                     : "  Distribuzione Presenze 90 Numeri           ";
    ShowContestListWindow("Statistica Gioco Concorso Attuale", label, PlayStatisticsLines(game, counts), 1427, 1428);
}
