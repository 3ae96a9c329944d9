// The contest scrutiny of the saved systems and its window.
#include "check/contest_scrutiny.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "check/contest_files.h"
#include "check/scrutiny_progress.h"
#include "check/scrutiny_readers.h"
#include "check/winning_texts.h"
#include "core/combinations.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/weekly_data_records.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// Scores the columns of the contest's files against the week's result and lists one line per file
// under the totals of each prize category. ScrutinizeContest runs ScanContestFiles, which first
// turns the weekly data into a TWeekResult and then has ForEachContestColumnFile call back for
// each file. The best score of a file goes through ScoreText for its line and CategoryOf for the
// totals; Lotto instead adds up winning combinations. ShowContestScrutinyWindow gives the lines a
// title and passes them to ShowContestListWindow, which the play statistics use too.
constexpr size_t LineWidth = 45;
// Counted over the whole scan, not per file.
constexpr uint32_t PollEvery = 4096;


// C(n, k) of the small counts the checks take (exact up to 2^31).
uint64_t Choose(int n, int k)
{
    // Negative arguments give 0 without reaching CountCombinations.
    return n < 0 || k < 0 ? 0 : uint64_t(CountCombinations(n, k));
}

// The week's result as the scan scores it.
struct TWeekResult {
    // Bounds the sign comparison of the scan; WeekResult sets it to 12 for Totip, which leaves the
    // last entry of Signs unused.
    int Positions = 13;
    std::array<uint8_t, 13> Signs{};  // 1, 2, 4; 0 for a position without a result sign
    uint32_t Boxes = 0;               // Totogol: at most the eight lowest ticked
    PositionBytes Horses{};
    NumberSetWords Six{};
    // Kept apart from Six, because it matters only to a column with exactly five of the six.
    int Jolly = 0;
    std::array<std::array<int, 5>, 10> Wheels{};
};

// Only the fields of the given game are filled; the others keep their zeros. The scan calls it
// once, before the first file.
TWeekResult WeekResult(TGame game)
{
    TWeekResult r;
    const TWeeklyData& week = WeeklyData();
    if (game == TGame::Totocalcio || game == TGame::Totip) {
        r.Positions = game == TGame::Totip ? 12 : 13;
        for (int p = 0; p < r.Positions; ++p) {
            const std::string t = game == TGame::Totip ? week.Totip.Result[size_t(p)].Text()
                                                       : week.Totocalcio.Result[size_t(p)].Text();
            // any other text is a void position: it scores nothing
            r.Signs[size_t(p)] = t == "1" ? 1 : t == "X" ? 2 : t == "2" ? 4 : 0;
        }
    } else if (game == TGame::Totogol) {
        // The two 16-bit halves are joined so that box b + 1 is bit b: bits 0 and 1 of the low
        // word and bit 15 of the high one mean boxes 1, 2 and 32.
        const uint32_t bits = uint32_t(week.Totogol.WinningLow) | (uint32_t(week.Totogol.WinningHigh) << 16);
        int listed = 0;
        // Stops at the eighth ticked box, so a Totogol score cannot pass 8, the highest that
        // CategoryOf knows.
        for (int b = 0; b < 32 && listed < 8; ++b)
            if ((bits >> b) & 1) {
                r.Boxes |= 1u << b;
                ++listed;
            }
    } else if (game == TGame::Tris) {
        // Held to 255 before the cast to a byte, where 256 would otherwise turn into 0.
        for (int p = 0; p < 3; ++p)
            r.Horses[size_t(p)] = uint8_t(std::min(255, DigitsOrZero(week.Tris.Result[size_t(p)].Text())));
    } else if (game == TGame::Enalotto) {
        for (int i = 0; i < 6; ++i)
            AddNumberToSet(r.Six, DigitsOrZero(week.Enalotto.Drawn[size_t(i)].Text()));
        // The seventh entry is the jolly and stays out of the set of six.
        r.Jolly = DigitsOrZero(week.Enalotto.Drawn[6].Text());
    } else if (game == TGame::Lotto) {
        for (int w = 0; w < 10; ++w)
            for (int i = 0; i < 5; ++i)
                r.Wheels[size_t(w)][size_t(i)] = DigitsOrZero(week.Lotto.Drawn[size_t(w)][size_t(i)].Text());
    }
    return r;
}

int SetCount(const NumberSetWords& w)
{
    int n = 0;
    // Only the low 15 bits of each word are counted; the top bit is masked off.
    for (uint16_t x : w)
        n += std::popcount(unsigned(x & 0x7FFF));
    return n;
}

// The first 13 numbers of a set, as the words of those numbers.
NumberSetWords FirstThirteen(const NumberSetWords& set)
{
    NumberSetWords out{};
    for (uint8_t n : BitWordsToNumberBytes(set))
        if (n)
            AddNumberToSet(out, n);
    return out;
}

std::string ScoreText(TGame game, int best)
{
    // Enalotto's scores are ranks, not plain hits: 7 is a 6 and 6 is a 5+1. This undoes the shift
    // made in the scan for the text.
    if (game == TGame::Enalotto)
        return best == 7 ? "6" : best == 6 ? "5+1" : std::to_string(best);
    return std::to_string(best);
}

// The category of a best score, 1..4; 0 for none, 5 for Enalotto's "5+1".
int CategoryOf(TGame game, int best)
{
    // The best score maps to category 1 and lower ones count on from it: Totip 12, 11, 10 give 1,
    // 2, 3, and Enalotto 5, 4, 3 give 2, 3, 4. Lotto falls to the default, as it has no single
    // best score.
    switch (game) {
    case TGame::Totocalcio: return best == 13 ? 1 : best == 12 ? 2 : 0;
    case TGame::Totip: return best >= 10 && best <= 12 ? 13 - best : 0;
    case TGame::Totogol: return best >= 6 && best <= 8 ? 9 - best : 0;
    case TGame::Tris: return best == 3 ? 1 : 0;
    case TGame::Enalotto: return best == 7 ? 1 : best == 6 ? 5 : best >= 3 && best <= 5 ? 7 - best : 0;
    default: return 0;
    }
}

}  // namespace

// Reads each file to its end, keeps its best score and makes its line. File lines are gathered
// apart, because the category totals that go above them are known only after the last file.
TContestScrutiny ScanContestFiles(TGame game, const std::function<bool(uint64_t)>& poll)
{
    TContestScrutiny out;
    const TWeekResult week = WeekResult(game);
    std::vector<std::string> fileLines;
    uint64_t records = 0;
    TContestFileVisitor visitor;
    visitor.Skipped = [&](const std::string& name, const std::string& reason) {
        fileLines.push_back(PadRight(" " + PadRight(name, 12) + " : " + reason, LineWidth));
    };
    visitor.Scrutinize = [&](const std::string& name, TColumnFileReader& file, uint16_t wheels) {
        // Files that come after a stop get no line.
        if (out.Stopped)
            return;
        ColumnWorkArea work;
        TScrutinyReader reader(file, work);
        reader.Rewind();
        int best = 0;
        // Lotto only: entry s - 1 adds up the winning groups of s numbers over all the file's
        // columns and wheels.
        std::array<uint64_t, 5> sorti{};
        for (;;) {
            if (poll && ++records % PollEvery == 0 && !poll(records)) {
                // This break leaves the record loop, so the interrupted file still gets a line
                // with what was found so far.
                out.Stopped = true;
                break;
            }
            int score = 0;
            switch (game) {
            case TGame::Totocalcio:
            case TGame::Totip:
                reader.ReadScrutinyColumn1X2();
                // A sign hits when the column's bits include it: a double 1X is 3 and hits both a
                // 1 and an X. A void position has the sign 0 and cannot hit.
                for (int p = 0; p < week.Positions; ++p)
                    score += (work.WorkPositionBytes[size_t(p)] & week.Signs[size_t(p)]) != 0;
                break;
            case TGame::Totogol:
                reader.ReadScrutinyColumnTotogol();
                // The test of b comes first because an empty place, 0, would give a shift by -1.
                for (uint8_t b : work.WorkPositionBytes)
                    score += b && ((week.Boxes >> (b - 1)) & 1);
                break;
            case TGame::Tris:
                reader.ReadScrutinyTicketTris();
                score = CountTrisTicketHits(work.WorkTrisTicket, week.Horses);
                break;
            case TGame::Enalotto: {
                reader.ReadScrutinyNumbersLottoEnalotto();
                // Both the six and the jolly are looked for in this reduced set, not in the whole
                // record.
                const NumberSetWords column = FirstThirteen(work.NumberWords);
                NumberSetWords common{};
                for (size_t i = 0; i < common.size(); ++i)
                    common[i] = uint16_t(column[i] & week.Six[i]);
                const int i = SetCount(common);
                // a 5 with the jolly is the "5+1", ranked between the 5 and the 6
                score = i == 6 ? 7 : (i == 5 && NumberInSet(column, week.Jolly)) ? 6 : i;
                break;
            }
            case TGame::Lotto: {
                reader.ReadScrutinyNumbersLottoEnalotto();
                const NumberSetWords& column = work.NumberWords;
                // Turns the hits on one wheel into winning groups: three numbers drawn add 3
                // singles, 3 pairs and 1 triple, and nothing for four or five.
                auto count = [&](int w) {
                    int h = 0;
                    for (int n : week.Wheels[size_t(w)])
                        h += NumberInSet(column, n) ? 1 : 0;
                    for (int s = 1; s <= 5; ++s)
                        sorti[size_t(s - 1)] += Choose(h, s);
                };
                // Bits 0 to 9 are the single wheels; bit 10, tested next, goes through all ten.
                for (int w = 0; w < 10; ++w)
                    if ((wheels >> w) & 1)
                        count(w);
                if (wheels & 0x0400)
                    for (int w = 0; w < 10; ++w)
                        count(w);
                break;
            }
            default: return;
        }
            // Tested after the scoring, but before best is updated; a failed file gets its reason
            // as its only line and adds to no category.
            if (reader.ScrutinyReadState == srReadFailed) {
                visitor.Skipped(name, ReadErrorReason());
                return;
            }
            // A file counts once, by its best column, however many of its columns win.
            best = std::max(best, score);
            if (reader.ScrutinyReadState == srLastRecord)
                break;
        }
        std::string line = " " + PadRight(name, 12) + " : ";
        if (game == TGame::Lotto) {
            for (int s = 0; s < 5; ++s)
                line += (s ? " - " : "") + RightAligned(int64_t(sorti[size_t(s)]), 2);
        } else {
            line += ScoreText(game, best) + " PUNTI.";
            const int category = CategoryOf(game, best);
            // Category 5 is the 5+1; it has its own counter because FilesInCategory has only four
            // entries.
            if (category == 5)
                ++out.FilesWithFivePlusJolly;
            else if (category)
                ++out.FilesInCategory[size_t(category - 1)];
        }
        fileLines.push_back(PadRight(line, LineWidth));
    };
    ForEachContestColumnFile(game, visitor);
    // The number of total lines per game, matching the highest category CategoryOf gives. Lotto
    // keeps 0 and so has file lines only.
    int categories = 0;
    switch (game) {
    case TGame::Totocalcio: categories = 2; break;
    case TGame::Totip:
    case TGame::Totogol: categories = 3; break;
    case TGame::Tris: categories = 1; break;
    case TGame::Enalotto: categories = 4; break;
    default: break;
    }
    for (int k = 1; k <= categories; ++k) {
        out.Lines.push_back(PadRight("        " + RightAligned(out.FilesInCategory[size_t(k - 1)], 3) + " VINCENTI DI " +
                                         std::to_string(k) + "a CATEGORIA",
                                     LineWidth));
        // Placed after the first category because a 5+1 ranks between the 6 and the 5.
        if (game == TGame::Enalotto && k == 1)
            out.Lines.push_back(
                PadRight("        " + RightAligned(out.FilesWithFivePlusJolly, 3) + " VINCENTI DI 5+1", LineWidth));
    }
    out.Lines.insert(out.Lines.end(), fileLines.begin(), fileLines.end());
    if (out.Stopped)
        out.Lines.push_back(PadRight("  SPOGLIO INTERROTTO CON ESC", LineWidth));
    return out;
}

void ShowContestListWindow(const std::string& title, const std::string& label, const std::vector<std::string>& lines,
                           uint16_t listHelp, uint16_t helpButtonHelp)
{
    if (!TProgram::Desktop)
        return;
    // Owns the collection its list box shows. The destructor deletes the views first, while the
    // collection still exists, since members are destroyed only after its body; Frame is then
    // cleared, as the frame was among the deleted views.
    class TListDialog : public TDialog {
    public:
        TListDialog(const TRect& r, std::string_view t, TCollection* c) : TDialog(r, t), lines_(c) {}
        ~TListDialog() override
        {
            DeleteAll();
            Frame = nullptr;
        }

    private:
        std::unique_ptr<TCollection> lines_;
    };
    auto collection = std::make_unique<TUnsortedStringCollection>(20, 5);
    // The list ends at the first line the collection does not take.
    for (const std::string& line : lines)
        if (!collection->InsertStr(line))
            break;
    // The plain pointer is taken before release() hands the ownership to the dialog; the list box
    // needs it afterwards.
    TCollection* list = collection.get();
    auto d = std::make_unique<TListDialog>(TRect(1, 2, 59, 22), title, collection.release());
    d->Options |= ofCentered;
    d->Flags &= uint8_t(~(wfGrow | wfZoom));
    auto* bar = new TScrollBar(TRect(51, 3, 52, 15));
    d->Insert(bar);
    // The box is 45 cells wide, the LineWidth to which both contest checks pad their lines.
    auto* box = new TListBox(TRect(6, 3, 51, 15), 1, bar);
    box->HelpCtx = listHelp;
    box->NewList(list);
    d->Insert(box);
    d->Insert(new TLabel(TRect(5, 2, 51, 3), label, box));
    d->Insert(new TStaticText(TRect(3, 16, 56, 17), std::string(53, '\xC4')));
    auto* ok = new TClickButton(TRect(13, 17, 27, 19), "O~K~", cmOK, bfDefault, kbAltK);
    ok->HelpCtx = 1001;
    d->Insert(ok);
    auto* help = new TClickButton(TRect(30, 17, 44, 19), "Aiuto", cmHelp, bfNormal, kbF1);
    help->HelpCtx = helpButtonHelp;
    d->Insert(help);
    d->SelectNext(false);
    // Runs until the window is closed; the dialog, its views and the collection are freed on
    // return.
    TProgram::Desktop->ExecView(d.get());
}

void ShowContestScrutinyWindow(TGame game, const std::vector<std::string>& lines)
{
    const TWeeklyData& week = WeeklyData();
    std::string title;
    switch (game) {
    case TGame::Totocalcio:
        title = "Spoglio Conc. N." + week.Totocalcio.ContestNumber.Text() + " del " + week.Totocalcio.ContestDate.Text();
        break;
    case TGame::Totip:
        title = "Spoglio Conc. N." + week.Totip.ContestNumber.Text() + " del " + week.Totip.ContestDate.Text();
        break;
    case TGame::Totogol:
        title = "Spoglio Conc. N." + week.Totogol.ContestNumber.Text() + " del " + week.Totogol.ContestDate.Text();
        break;
    case TGame::Tris:
        title = "Spoglio Conc. N." + week.Tris.ContestNumber.Text() + " del " + week.Tris.ContestDate.Text();
        break;
    case TGame::Enalotto: title = "Spoglio Estrazione  del " + week.Enalotto.DrawDate.Text(); break;
    case TGame::Lotto: title = "Spoglio Estrazione  del " + week.Lotto.DrawDate.Text(); break;
    // Without a known game there is no title, and no window is opened.
    default: return;
    }
    // Lotto lines carry five totals, so the label heads their columns; the other games show one
    // score.
    const std::string label = game == TGame::Lotto ? "                 EST  AMB  TER  QUA  CIN       "
                                                   : "  Punteggio Massimo di Ciascun Sistema             ";
    ShowContestListWindow(title, label, lines, 2407, 2408);
}

void ScrutinizeContest()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game))
        return;
    TScrutinyProgress progress("Spoglio Concorso", 0);
    // The scan ends before the window opens, and an interrupted one is shown too, with its note as
    // the last line.
    const TContestScrutiny scan = ScanContestFiles(game, [&progress](uint64_t) { return progress.Poll(0); });
    ShowContestScrutinyWindow(game, scan.Lines);
}
