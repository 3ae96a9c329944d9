// The scrutiny windows of the six games and the zoom on the best columns.
#include "check/column_scrutiny_windows.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "check/scrutiny_progress.h"
#include "check/winning_texts.h"
#include "conditions/condition_dialog_parts.h"
#include "slips/lotto_stakes.h"
#include "core/formatting.h"
#include "core/weekly_data_records.h"
#include "systems/contest_estimates.h"
#include "systems/weekly_data_dialog.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/label.h"
#include "tv/palette.h"
#include "tv/picture_validator.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "ui/arrow_clusters.h"
#include "ui/click_button.h"
#include "ui/color_texts.h"
#include "ui/field_input_lines.h"
#include "ui/panel.h"
#include "ui/sign_input_line.h"

namespace {

// The horizontal line of code page 437. It is a std::string and not a literal, so that the
// headings can be built by joining it to literals with +.
const std::string Rule = "\xC4";

// The count must not be negative: the cast to size_t would turn it into an enormous length.
std::string Rules(int n)
{
    return std::string(size_t(n), '\xC4');
}

// Takes the last column and row as part of the rectangle, whereas TRect ends one past them.
// Cells(26, 2, 28, 14) becomes TRect(26, 2, 29, 15), 3 cells wide and 13 high.
TRect Cells(int x1, int y1, int x2, int y2)
{
    return TRect(x1, y1, x2 + 1, y2 + 1);
}

void InsertText(TGroup& g, const TRect& r, const std::string& text, bool banded)
{
    if (banded)
        g.Insert(new TFrameColorText(r, text));
    else
        g.Insert(new TStaticText(r, text));
}

// Reads the last two bytes of the file, low byte first, through a stream of its own, so the
// position of the open column file is not touched. A file that cannot be opened or is shorter than
// two bytes gives 0, no wheel at all. The bytes 01 04 give 0x0401, bits 0 and 10.
uint16_t TrailerWord(const std::string& path)
{
    // Opening at the end makes tellg the size of the file.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = f ? std::streamoff(f.tellg()) : 0;
    if (size < 2)
        return 0;
    f.seekg(size - 2);
    unsigned char b[2] = {0, 0};
    f.read(reinterpret_cast<char*>(b), 2);
    return uint16_t(b[0] | (b[1] << 8));
}


// Totocalcio and Totip.
class TColumnScrutinyDialog : public TScrutinyDialog {
public:
    // One window serves both games, and n_ decides its rows, its scores and how many signs the
    // scan receives. The fields enter signs_ in position order, so signs_[p - 1] is position p;
    // RunScan and the payouts command rely on that.
    TColumnScrutinyDialog(TGame game, const std::string& name, TColumnFileReader& file)
        : TScrutinyDialog(TRect(0, 0, 78, 19), "Spoglio Colonne : " + name, file), game_(game),
          n_(game == TGame::Totip ? 12 : 13)
    {
        const TWeeklyData& weekly = WeeklyData();
        // The panel starts at row 2 of the window, and the fields inside it count from the panel's
        // own corner. Position p therefore sits at row p - 1 of the panel and at row p + 1 of the
        // window, level with its number and label.
        auto* panel = new TPanel(Cells(26, 2, 28, n_ + 1), false);
        for (int p = 1; p <= n_; ++p) {
            const bool banded = ContestRowBanded(game, p);
            std::string number = RightAligned(p, 2);
            // The positions chosen here all have one digit, so the blank in front of the digit is
            // free to carry the mark: " 3" becomes "_3".
            const bool underscore = game == TGame::Totip ? p % 2 == 0 && p <= 8 : p == 3 || p == 6 || p == 9;
            if (underscore && number[0] == ' ')
                number[0] = '_';
            InsertText(*this, Cells(2, p + 1, 3, p + 1), number, banded);
            std::string label;
            if (game == TGame::Totip) {
                label = TotipShortRowLabel(p);
            } else {
                // The label is cut to 21 characters, the width of columns 5 to 25; a longer pair
                // of names would run into the sign panel at column 26.
                const TTotocalcioMatch& m = weekly.Totocalcio.Matches[size_t(p - 1)];
                label = (m.HomeTeam.Text() + "-" + m.AwayTeam.Text()).substr(0, 21);
            }
            InsertText(*this, Cells(5, p + 1, 25, p + 1), label, banded);
            TSignInputLine* line = banded ? new TSignInputLineAlt(TRect(0, p - 1, 3, p), 1, false, false)
                                          : new TSignInputLine(TRect(0, p - 1, 3, p), 1, false, false);
            line->SetValidator(new TPXPictureValidator("[1][X][2][x][3][-]", false));
            line->HelpCtx = game == TGame::Totip ? 1624 : 2400;
            const TText1& sign = game == TGame::Totip ? weekly.Totip.Result[size_t(p - 1)]
                                                      : weekly.Totocalcio.Result[size_t(p - 1)];
            // The week's result is only the starting text. What is typed afterwards stays in the
            // field, and the weekly data is not changed by it.
            line->Data = sign.Text();
            signs_.push_back(line);
            panel->Insert(line);
        }
        // the first field of the panel takes the focus
        panel->SelectNext(false);
        Insert(panel);
        Insert(new TStaticText(Cells(31, 1, 41, 1), Rule + "Pt" + Rules(2) + "Num" + Rules(2)));
        // Score s stands on row n_ + 2 - s, the best at the top. With 13 positions, 13 is on row 2
        // and 0 on row 15, with the line on row 16 and the sum on row 17. Draw uses the same
        // formula for the counts, so the two must change together.
        for (int s = n_; s >= 0; --s)
            Insert(new TStaticText(Cells(32, n_ + 2 - s, 34, n_ + 2 - s), RightAligned(s, 2)));
        Insert(new TStaticText(Cells(31, n_ + 3, 41, n_ + 3), Rules(10)));
        InsertButtons(62, true, 2401);
        InsertList(43, 60, 42, 61, 2409);
    }

    // The counts are not views of their own. They are painted from outcome_ after the base class
    // has drawn, since its background would cover them, and they show zeros until a scan has been
    // stored.
    void Draw() override
    {
        TScrutinyDialog::Draw();
        uint64_t sum = 0;
        for (int s = 0; s <= n_; ++s) {
            WriteCount(36, n_ + 2 - s, outcome_.PointCounts[size_t(s)]);
            sum += outcome_.PointCounts[size_t(s)];
        }
        WriteCount(36, n_ + 4, sum);
        WriteStr(43, 2, ScrutinyLinesHeading(), 1);
    }

    void HandleEvent(TEvent& event) override
    {
        if (event.What == evCommand && event.Command == cmScrutinyZoom) {
            ClearEvent(event);
            // Without a kept column there is nothing to zoom, so the command is taken and ignored.
            // The zoom window refers to outcome_ itself, which is sound because it runs modally
            // and is destroyed before this block ends, so no scan can replace the outcome beneath
            // it.
            if (outcome_.BestColumnCount != 0 && TProgram::Desktop) {
                std::unique_ptr<TDialog> zoom(NewBestScoreWindow(game_, outcome_));
                TProgram::Desktop->ExecView(zoom.get());
            }
            return;
        }
        if (event.What == evCommand && event.Command == cmScrutinyPayouts) {
            ClearEvent(event);
            // the window estimates from the result typed here, and gives the week's back after
            std::array<TText1, 13>& texts = WinningSignTexts();
            // texts refers to the shared array that the estimates read, so the week's signs must
            // be copied out before the loop overwrites them. They may go back only once the
            // payouts dialog has returned.
            const std::array<TText1, 13> saved = texts;
            // All 13 entries are written. For Totip the last one becomes empty, because signs_
            // holds only 12 fields and no sign of another game may remain there.
            for (int p = 0; p < 13; ++p)
                texts[size_t(p)].Assign(p < n_ ? signs_[size_t(p)]->Data : std::string());
            ContestEstimates().ShowExpectedPayoutsDialog();
            texts = saved;
            return;
        }
        TScrutinyDialog::HandleEvent(event);
    }

protected:
    // The fields are read when the scan starts, so each scan works on what is typed at that
    // moment. The number of texts, 12 or 13, follows the game.
    TScrutinyOutcome RunScan(TScrutinyReader& reader, const TScanPoll& poll) override
    {
        std::vector<std::string> texts;
        for (TSignInputLine* line : signs_)
            texts.push_back(line->Data);
        return ScanColumnFile1X2(reader, game_, texts, SlipPlacesOf(game_, file_), poll);
    }

private:
    TGame game_;
    int n_;
    // Borrowed pointers: the panel owns the fields and destroys them with the window.
    std::vector<TSignInputLine*> signs_;
};

class TColumnScrutinyDialogTotogol : public TScrutinyDialog {
public:
    TColumnScrutinyDialogTotogol(const std::string& name, TColumnFileReader& file)
        : TScrutinyDialog(TRect(0, 0, 78, 19), "Spoglio Colonne : " + name, file)
    {
        InsertContestRowLabels(*this);
        const TWeeklyDataTotogolRecord& weekly = WeeklyData().Totogol;
        // Two blocks of 16 boxes, at columns 12 to 15 and 28 to 31. Bit i of the first block is
        // box i + 1, of the second box i + 17, so ticking box 20 sets bit 3 of the second value.
        for (int c = 0; c < 2; ++c) {
            auto* boxes = new TSpaceStepCheckBoxes(Cells(12 + 16 * c, 2, 15 + 16 * c, 17),
                                                   std::vector<std::string>(16, std::string()));
            boxes->HelpCtx = c == 0 ? 2701 : 2716;
            boxes->Value = c == 0 ? weekly.WinningLow : weekly.WinningHigh;
            boxes_[size_t(c)] = boxes;
            Insert(boxes);
        }
        Insert(new TStaticText(Cells(33, 1, 43, 1), Rule + "Pt" + Rules(2) + "Num" + Rules(2)));
        // Score s stands on row 10 - s, from 8 on row 2 to 0 on row 10. Draw places the counts by
        // the same formula and their sum under the line, on row 12.
        for (int s = 8; s >= 0; --s)
            Insert(new TStaticText(Cells(34, 10 - s, 36, 10 - s), RightAligned(s, 2)));
        Insert(new TStaticText(Cells(33, 11, 43, 11), Rules(10)));
        InsertButtons(62, false, 2401);
        InsertList(43, 60, 42, 61, 2409);
    }

    void Draw() override
    {
        TScrutinyDialog::Draw();
        uint64_t sum = 0;
        for (int s = 0; s <= 8; ++s) {
            WriteCount(38, 10 - s, outcome_.PointCounts[size_t(s)]);
            sum += outcome_.PointCounts[size_t(s)];
        }
        WriteCount(38, 12, sum);
        WriteStr(43, 2, ScrutinyLinesHeading(), 1);
    }

protected:
    TScrutinyOutcome RunScan(TScrutinyReader& reader, const TScanPoll& poll) override
    {
        // The casts keep the low 16 bits, one for each box of a block.
        return ScanColumnFileTotogol(reader, uint16_t(boxes_[0]->Value), uint16_t(boxes_[1]->Value),
                                     SlipPlacesOf(TGame::Totogol, file_), poll);
    }

private:
    std::array<TSpaceStepCheckBoxes*, 2> boxes_{};
};

// The Tris window shows no counts by score, only the list of winning lines, so its Draw adds just
// the heading.
class TTicketScrutinyDialog : public TScrutinyDialog {
public:
    TTicketScrutinyDialog(const std::string& name, TColumnFileReader& file)
        : TScrutinyDialog(TRect(0, 0, 78, 19), "Spoglio Biglietti:" + name, file)
    {
        auto* panel = new TPanel(Cells(2, 2, 5, 4), false);
        // The order of the fields is the order of arrival: horses_[0] is the first horse,
        // horses_[2] the third, and RunScan hands them on in that order.
        for (int p = 0; p < 3; ++p) {
            auto* line = new TFieldInputLine(TRect(0, p, 4, p + 1), 2);
            // At most two digits, each of them optional.
            line->SetValidator(new TPXPictureValidator("*2[#]", false));
            line->HelpCtx = 2400;
            line->Data = WeeklyData().Tris.Result[size_t(p)].Text();
            horses_[size_t(p)] = line;
            panel->Insert(line);
        }
        // the first field of the panel takes the focus
        panel->SelectNext(false);
        Insert(panel);
        InsertButtons(26, false, 2401);
        InsertList(10, 24, 9, 25, 2365);
    }

    void Draw() override
    {
        TScrutinyDialog::Draw();
        WriteStr(10, 2, ScrutinyLinesHeading(), 1);
    }

protected:
    TScrutinyOutcome RunScan(TScrutinyReader& reader, const TScanPoll& poll) override
    {
        return ScanColumnFileTris(reader, {horses_[0]->Data, horses_[1]->Data, horses_[2]->Data},
                                  SlipPlacesOf(TGame::Tris, file_), poll);
    }

private:
    std::array<TFieldInputLine*, 3> horses_{};
};

// The position in this table is the wheel number used for the drawn numbers, the fields and the
// bits of the trailer word, so the order must not change. Each name is padded to 8 characters, the
// width of its cell.
const char* const WheelRowNames[10] = {"BARI    ", "CAGLIARI", "FIRENZE ", "GENOVA  ", "MILANO  ",
                                       "NAPOLI  ", "PALERMO ", "ROMA    ", "TORINO  ", "VENEZIA "};

class TCouponScrutinyDialog : public TScrutinyDialog {
public:
    // The path is kept beside the open file because the wheels are taken from the end of the file
    // by TrailerWord, which opens it by name.
    TCouponScrutinyDialog(const std::string& name, TColumnFileReader& file, const std::string& path)
        : TScrutinyDialog(TRect(0, 0, 79, 19), "Spoglio Bollette:" + name, file), path_(path)
    {
        auto* panel = new TPanel(Cells(2, 2, 29, 11), false);
        const TWeeklyDataLottoRecord& weekly = WeeklyData().Lotto;
        for (int w = 0; w < 10; ++w) {
            panel->Insert(new TStaticText(Cells(0, w, 7, w), WheelRowNames[w]));
            for (int j = 0; j < 5; ++j) {
                // Each number takes 4 cells after the 8 of the wheel name. The fifth field covers
                // columns 24 to 27 and so ends exactly at the edge of the panel, which is 28 wide.
                auto* line = new TFieldInputLine(Cells(8 + 4 * j, w, 11 + 4 * j, w), 2);
                line->SetValidator(new TPXPictureValidator("{#[#]}", false));
                line->HelpCtx = 746;
                line->Data = weekly.Drawn[size_t(w)][size_t(j)].Text();
                numbers_[size_t(w)][size_t(j)] = line;
                panel->Insert(line);
            }
        }
        // the first field of the panel takes the focus
        panel->SelectNext(false);
        Insert(panel);
        InsertButtons(65, false, 2401);
        InsertList(32, 63, 31, 55, 2365);
    }

    void Draw() override
    {
        TScrutinyDialog::Draw();
        // Starts one column inside the list, which begins at column 32. The 30 characters end at
        // column 62, one before the list's last column, so a change of spacing here must follow
        // the layout of the lines below.
        WriteStr(33, 2,
                 Rule + "E" + Rules(2) + "A" + Rules(2) + "T" + Rules(2) + "Q" + Rules(2) + "C" + Rules(5) + "Lit." +
                     Rules(3) + "Col" + Rule,
                 1);
    }

protected:
    // The stakes are asked for before the scan begins. When they are not given, a copy of outcome_
    // goes back: Scan never stores a refused outcome, so the copy counts as a good one, and Scan
    // puts the same counts and lines back without the bell.
    TScrutinyOutcome RunScan(TScrutinyReader& reader, const TScanPoll& poll) override
    {
        std::array<double, 5> stakes{};
        // the stakes refused or cancelled: no scan, the window as it was
        if (!LottoStakesRequest()(file_, stakes))
            return outcome_;
        std::array<std::array<std::string, 5>, 10> drawn;
        for (int w = 0; w < 10; ++w)
            for (int j = 0; j < 5; ++j)
                drawn[size_t(w)][size_t(j)] = numbers_[size_t(w)][size_t(j)]->Data;
        return ScanColumnFileLotto(reader, TrailerWord(path_), drawn, stakes, poll);
    }

private:
    std::string path_;
    std::array<std::array<TFieldInputLine*, 5>, 10> numbers_{};
};

class TSlipScrutinyDialog : public TScrutinyDialog {
public:
    TSlipScrutinyDialog(const std::string& name, TColumnFileReader& file)
        : TScrutinyDialog(TRect(0, 0, 79, 17), "Spoglio Schedine:" + name, file)
    {
        auto* panel = new TPanel(Cells(11, 4, 22, 10), false);
        const TWeeklyDataEnalottoRecord& weekly = WeeklyData().Enalotto;
        // Rows 0 to 5 are the six numbers and row 6, labelled VENEZIA, is the jolly. The scan
        // expects them in this order.
        for (int r = 0; r < 7; ++r) {
            // The degree sign is two bytes in UTF-8 but one in code page 437; without the
            // conversion the label would show wrong characters and be one cell too long.
            panel->Insert(new TStaticText(Cells(0, r, 7, r), r < 6 ? Utf8ToCp437(std::to_string(r + 1) + "°      ")
                                                                    : std::string("VENEZIA ")));
            auto* line = new TFieldInputLine(Cells(8, r, 11, r), 2);
            line->SetValidator(new TPXPictureValidator("{#[#]}", false));
            line->HelpCtx = 746;
            line->Data = weekly.Drawn[size_t(r)].Text();
            numbers_[size_t(r)] = line;
            panel->Insert(line);
        }
        // the first field of the panel takes the focus
        panel->SelectNext(false);
        Insert(panel);
        Insert(new TStaticText(Cells(33, 1, 43, 1), Rule + "Pt" + Rules(2) + "Num" + Rules(2)));
        // The labels run from the top row down, while the counts are indexed from the bottom up:
        // row 2 is index 7, row 3 index 6, and rows 4 to 9 are indexes 5 to 0. Draw follows the
        // same mapping.
        const char* labels[8] = {" 6", "5+1", " 5", " 4", " 3", " 2", " 1", " 0"};
        for (int i = 0; i < 8; ++i)
            Insert(new TStaticText(Cells(33, 2 + i, 36, 2 + i), labels[i]));
        Insert(new TStaticText(Cells(33, 10, 43, 10), Rules(10)));
        InsertButtons(65, false, 2401);
        InsertList(43, 60, 42, 61, 2409);
    }

    void Draw() override
    {
        TScrutinyDialog::Draw();
        const auto& c = outcome_.PointCounts;
        WriteCount(38, 2, c[7]);
        WriteCount(38, 3, c[6]);
        // The two top categories have rows of their own, so they open the sum and the loop adds
        // only indexes 0 to 5.
        uint64_t sum = c[6] + c[7];
        for (int i = 0; i <= 5; ++i) {
            WriteCount(38, 9 - i, c[size_t(i)]);
            sum += c[size_t(i)];
        }
        WriteCount(38, 11, sum);
        WriteStr(43, 2, ScrutinyLinesHeading(), 1);
    }

protected:
    TScrutinyOutcome RunScan(TScrutinyReader& reader, const TScanPoll& poll) override
    {
        std::array<std::string, 7> drawn;
        for (int i = 0; i < 7; ++i)
            drawn[size_t(i)] = numbers_[size_t(i)]->Data;
        return ScanColumnFileEnalotto(reader, drawn, SlipPlacesOf(TGame::Enalotto, file_), poll);
    }

private:
    std::array<TFieldInputLine*, 7> numbers_{};
};

// The zoom: each kept column down its own pair of columns, the differing signs in the error colour.
class TBestScoreDialog : public TDialog {
public:
    // Only a reference to the outcome is kept, so the outcome must outlive the dialog and stay
    // unchanged while it is open.
    TBestScoreDialog(TGame game, const TScrutinyOutcome& outcome)
        : TDialog(TRect(0, 0, 43, 19), "Zoom Miglior Punteggio : " + std::to_string(outcome.BestScore)),
          game_(game), outcome_(outcome)
    {
        Options |= ofCentered;
        Flags &= uint8_t(~(wfGrow | wfZoom));
        Insert(new TStaticText(Cells(2, 15, 40, 15), Rules(39)));
        auto* ok = new TClickButton(Cells(2, 16, 11, 17), "O~K~", cmOK, bfDefault, kbAltK);
        ok->HelpCtx = 2405;
        Insert(ok);
        auto* help = new TClickButton(Cells(12, 16, 23, 17), "Aiuto", cmHelp, bfNormal, kbF1);
        help->HelpCtx = 2406;
        Insert(help);
        SelectNext(false);
    }

    void Draw() override
    {
        TDialog::Draw();
        const int n = game_ == TGame::Totip ? 12 : 13;
        for (int p = 1; p <= n; ++p) {
            const uint8_t band = uint8_t(GetColor(ContestRowBanded(game_, p) ? 8 : 3));
            // Kept column c is drawn at x = 2 * c, with a blank between neighbours. The limit of
            // 20 columns ends at x = 40, the last cell of the line below them; a higher limit
            // needs a wider window.
            for (int c = 1; c <= outcome_.BestColumnCount; ++c) {
                const uint8_t v = outcome_.BestColumns[size_t(c - 1)][size_t(p - 1)];
                // The low three bits hold the sign and bit 128 marks a difference. A value of 130
                // gives 130 & 7 = 2, an X, and has the mark, so it is drawn in the error colour.
                const char sign = (v & 7) == 1 ? '1' : (v & 7) == 2 ? 'X' : '2';
                TDrawBuffer b;
                b.MoveChar(0, uint8_t(sign), (v & 128) ? ErrorAttr : band, 1);
                WriteLine(2 * c, p + 1, 1, 1, b);
            }
        }
    }

private:
    TGame game_;
    const TScrutinyOutcome& outcome_;
};

}  // namespace

TScrutinyListBox::TScrutinyListBox(const TRect& bounds, TScrollBar* bar, const std::vector<std::string>& lines)
    : TListViewer(bounds, 1, nullptr, bar), lines_(lines)
{
    SetRange(0);
}

// An item outside the list gives an empty text. A negative maxLen is raised to 0 first, since as a
// size_t it would become huge and cut nothing.
std::string TScrutinyListBox::GetText(int item, int maxLen)
{
    if (item < 0 || size_t(item) >= lines_.size())
        return {};
    return lines_[size_t(item)].substr(0, size_t(std::max(0, maxLen)));
}

// Must be called after each change of the lines, as the list keeps its own item count. The range
// is set before the focus, which returns to the first line because the old one may lie beyond the
// end of a shorter list.
void TScrutinyListBox::Refresh()
{
    SetRange(int(std::min<size_t>(lines_.size(), size_t(INT32_MAX))));
    FocusItem(0);
    DrawView();
}

// The place in the bounds hardly matters, since the window is centred; only its size counts.
// Growing and zooming are switched off because the contents stand at fixed cells.
TScrutinyDialog::TScrutinyDialog(const TRect& bounds, const std::string& title, TColumnFileReader& file)
    : TDialog(bounds, title.substr(0, 80)), file_(file)
{
    Options |= ofCentered;
    Flags &= uint8_t(~(wfGrow | wfZoom));
}

// The scroll bar comes first because the list is built with it, and it takes the column just right
// of listRight, which must be free. The list shows rows 3 to 14, twelve lines at a time. The label
// is tied to the list, so choosing it moves the focus there.
void TScrutinyDialog::InsertList(int listLeft, int listRight, int labelLeft, int labelRight, uint16_t helpCtx)
{
    auto* bar = new TScrollBar(Cells(listRight + 1, 3, listRight + 1, 14));
    Insert(bar);
    List = new TScrutinyListBox(Cells(listLeft, 3, listRight, 14), bar, outcome_.Lines);
    List->HelpCtx = helpCtx;
    Insert(List);
    Insert(new TLabel(Cells(labelLeft, 1, labelRight, 1), "    Vincite    ", List));
}

// The buttons are 13 cells wide, from left to left + 12. Without Zoom and Quote the exit button
// moves up from row 10 to row 6, and the help button stays two rows below it.
void TScrutinyDialog::InsertButtons(int left, bool zoomAndPayouts, uint16_t controllaHelp)
{
    auto button = [&](int top, int bottom, const char* title, uint16_t command, uint16_t flags, uint16_t key,
                      uint16_t help) {
        auto* b = new TClickButton(Cells(left, top, left + 12, bottom), title, command, flags, key);
        b->HelpCtx = help;
        Insert(b);
    };
    // This button sends cmOK, which HandleEvent turns into a scan, so pressing Enter checks the
    // file and leaves the window open.
    button(2, 5, "~C~ontrolla", cmOK, bfDefault, kbAltC, controllaHelp);
    int row = 6;
    if (zoomAndPayouts) {
        button(6, 7, "~Z~oom", cmScrutinyZoom, bfNormal, kbAltZ, 2402);
        button(8, 9, "~Q~uote", cmScrutinyPayouts, bfNormal, kbAltQ, 2403);
        row = 10;
    }
    button(row, row + 1, "Esci", cmCancel, bfNormal, kbEsc, 1002);
    button(row + 2, row + 3, "Aiuto", cmHelp, bfNormal, kbF1, zoomAndPayouts ? 2404 : 2404);
}

void TScrutinyDialog::WriteCount(int x, int y, uint64_t count)
{
    // blanks wipe what a longer count left, up to the list of the winning columns and not into it; a
    // count too long for its room starts up to two columns earlier, so that it still ends before the list
    constexpr int listColumn = 44;
    std::string text = std::to_string(count);
    // From x = 36, eight digits just fit in columns 36 to 43. Nine would end one column too far,
    // so they start at max(34, 44 - 9) = 35, and ten start at 34.
    const int at = x + int(text.size()) > listColumn ? std::max(x - 2, listColumn - int(text.size())) : x;
    // The test also protects the subtraction, which is unsigned and would wrap round for a text
    // that reaches the list. Five digits at 36 receive 44 - 36 - 5 = 3 blanks.
    if (at + int(text.size()) < listColumn) text.append(size_t(listColumn - at) - text.size(), ' ');
    WriteStr(at, y, text, 1);
}

// cmOK is taken before TDialog sees it, because there it would end the modal window. Derived
// windows handle their own commands first and pass the rest here.
void TScrutinyDialog::HandleEvent(TEvent& event)
{
    if (event.What == evCommand && event.Command == cmOK) {
        ClearEvent(event);
        Scan();
        return;
    }
    TDialog::HandleEvent(event);
}

// Runs the scan of the derived window and stores what it gives. The outcome must be in place
// before the list is refreshed and the window redrawn, because both read it. A scan stopped with
// Esc is stored like a complete one, so the counts then cover only the part that was read.
void TScrutinyDialog::Scan()
{
    TScrutinyReader reader(file_, work_);
    // A negative end of data is raised to 0, since the unsigned cast would make it an immense
    // total.
    TScrutinyProgress progress("Spoglio", uint64_t(std::max(0, file_.ColumnDataEnd)));
    TScrutinyOutcome out = RunScan(reader, [&progress](uint32_t read) { return progress.Poll(read); });
    // Only the lines are cleared. The best columns of the previous scan stay with its counts, so
    // the zoom still shows them.
    if (out.Refused) {
        // the counts shown stay, the list empties
        outcome_.Lines.clear();
        Beep();
    } else {
        outcome_ = std::move(out);
    }
    if (List)
        List->Refresh();
    DrawView();
    // the focused control is shown anew
    SelectNext(false);
    // The second step goes the opposite way, so the focus ends on the control where it was.
    SelectNext(true);
}

// The caller owns the window returned, and gets nullptr for a game that has none. The file is used
// by every scan, so it must stay open as long as the window lives.
TScrutinyDialog* NewScrutinyWindow(TGame game, const std::string& path, TColumnFileReader& file)
{
    // For a path without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    TScrutinyDialog* d = nullptr;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: d = new TColumnScrutinyDialog(game, name, file); break;
    case TGame::Totogol: d = new TColumnScrutinyDialogTotogol(name, file); break;
    case TGame::Tris: d = new TTicketScrutinyDialog(name, file); break;
    case TGame::Lotto: d = new TCouponScrutinyDialog(name, file, path); break;
    case TGame::Enalotto: d = new TSlipScrutinyDialog(name, file); break;
    default: return nullptr;
    }
    d->SelectNext(false);
    return d;
}

// Runs the window modally and destroys it on return. Without a desktop, or for a game with no
// window, it does nothing.
void ShowScrutinyWindow(TGame game, const std::string& path, TColumnFileReader& file)
{
    if (!TProgram::Desktop)
        return;
    std::unique_ptr<TScrutinyDialog> d(NewScrutinyWindow(game, path, file));
    if (d)
        TProgram::Desktop->ExecView(d.get());
}

// The caller owns the dialog and must keep the outcome alive until the dialog is destroyed.
TDialog* NewBestScoreWindow(TGame game, const TScrutinyOutcome& outcome)
{
    return new TBestScoreDialog(game, outcome);
}

// Gives a reference to the one stored function, so assigning to it replaces how the Lotto window
// obtains its stakes. A replacement must return true only after filling all five stakes, as the
// scan uses them directly.
TLottoStakesRequest& LottoStakesRequest()
{
    static TLottoStakesRequest request = [](TColumnFileReader& file, std::array<double, 5>& stakes) {
        // The wheels and numbers of the file are read before the stakes dialog opens, and so even
        // when it is then cancelled.
        ReadLottoWheels(file);
        ReadLottoNumbers(file);
        if (!ExecLottoStakesDialog())
            return false;
        // The dialog's stakes are indexed from 1 and the scan's from 0: Stakes[1] goes to
        // stakes[0], the estratto, and Stakes[5] to stakes[4], the cinquina.
        for (int s = 0; s < 5; ++s)
            stakes[size_t(s)] = LottoStakes().Stakes[size_t(s + 1)];
        return true;
    };
    return request;
}
