// The column view window.
#include "slips/column_view_window.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/run_records.h"
#include "tv/codepage.h"
#include "ui/click_button.h"

namespace {

// Draws the current page of columns as slip grids and turns keys and buttons into paging.
// ColumnViewPageLines builds the picture as plain text from the shared ViewPageBuffer and the slip
// count, and Draw writes that text inside the frame without reading the file. HandleEvent moves
// the pages object first and redraws afterwards, so the text is always built from the page just
// read. Column numbers in the helpers start at 1, and cell widths, gaps and rules must agree for
// the grid to line up.
constexpr char kRule = char(0xC4);

// Indexed by a set of three bits: 1 for "1", 2 for "X", 4 for "2", so 5 gives "12". A non-empty
// text is four characters wide: a Totocalcio slip's 4 columns fill its 16-character rule and a
// Totip slip's 8 columns fill 32.
const std::array<std::string_view, 8>& CellTexts()
{
    static const std::array<std::string_view, 8> cells = {"", "1   ", "X   ", "1X  ", "2   ", "12  ", "X2  ", "1X2 "};
    return cells;
}

// Same order and widths as CellTexts, with the blanks underlined, so either table can serve a row
// without moving its cells.
const std::array<std::string_view, 8>& UnderlinedCellTexts()
{
    static const std::array<std::string_view, 8> cells = {"", "1___", "X___", "1X__", "2___", "12__", "X2__", "1X2_"};
    return cells;
}

// Gaps stand between runs only: 4 runs of 16 with gaps of 2 and the trailing blank make 64 + 6 + 1
// = 71 characters.
std::string Rule(int runs, int runLength, int gap, bool trailingBlank)
{
    std::string s;
    for (int i = 0; i < runs; ++i) {
        if (i > 0) s.append(size_t(gap), ' ');
        s.append(size_t(runLength), kRule);
    }
    if (trailingBlank) s += ' ';
    return s;
}

// Pads to five digits, so 7 becomes 00007, and longer numbers stay whole. Negative numbers, which
// arise when slips are counted back from 0, show as 00000.
std::string SlipNumber(int64_t n)
{
    std::string s = std::to_string(std::max<int64_t>(n, 0));
    if (s.size() < 5) s.insert(0, 5 - s.size(), '0');
    return s;
}

// Puts text into line at column (window column; line starts at column 1).
void Put(std::string& line, int column, std::string_view text)
{
    // column must be at least 1, or the unsigned offset would wrap.
    const size_t at = size_t(column - 1);
    // Grows the line with blanks but never shortens it, so text can be laid over what is already
    // there.
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    std::copy(text.begin(), text.end(), line.begin() + std::ptrdiff_t(at));
}

std::string SignRow(const TColumnViewPages& r, int row, bool underlined, const std::vector<int>& gapsBefore)
{
    const auto& page = RunRecords().ViewPageBuffer;
    std::string text;
    for (int c = 1; c <= r.ViewPageColumnCount; ++c) {
        if (std::find(gapsBefore.begin(), gapsBefore.end(), c) != gapsBefore.end()) text += "  ";
        // The mask keeps the index within the eight cell texts.
        const uint8_t set = page[size_t(c - 1)][size_t(row - 1)] & 7;
        text += underlined ? UnderlinedCellTexts()[set] : CellTexts()[set];
    }
    return text;
}

}  // namespace

std::vector<std::string> ColumnViewPageLines(const TColumnViewPages& r)
{
    const TGame game = r.Game();
    const int64_t slips = r.SlipsReadCount;
    std::vector<std::string> lines;
    if (game == TGame::Totip) {
        std::string rule = Rule(2, 32, 2, false);
        std::string top;
        Put(top, 2, rule);
        // The count names the last slip, so numbers are set from right to left: the last at column
        // 36, the one before at column 2.
        for (int k = 0; k < 2; ++k) Put(top, 36 - 34 * k, SlipNumber(slips - k));
        lines.push_back(top);
        for (int row = 1; row <= 12; ++row) {
            std::string line;
            // Lines fall under rows 2, 4, 6, 8 and 10; row 12 has none because the closing rule
            // follows it.
            const bool underlined = row % 2 == 0 && row <= 10;
            // Laid down at full width first and then overwritten by the signs, so a page with
            // fewer columns still shows the whole underline.
            if (underlined) Put(line, 2, std::string(32, '_') + "  " + std::string(32, '_'));
            Put(line, 2, SignRow(r, row, underlined, {9}));
            lines.push_back(line);
        }
        std::string bottom;
        Put(bottom, 2, rule);
        lines.push_back(bottom);
        return lines;
    }
    const bool totogol = game == TGame::Totogol;
    // Both rules come to 71 characters. Totogol's 17 plus a gap of 1 match six cells of three
    // characters; Totocalcio's 16 plus a gap of 2 match four cells of four and the blanks between
    // slips.
    std::string rule = totogol ? Rule(4, 17, 1, false) : Rule(4, 16, 2, true);
    std::string top;
    Put(top, 2, rule);
    // Steps of 18 columns are one slip and its gap: Totocalcio's numbers start at 56, 38, 20 and
    // 2, Totogol's two columns further right.
    for (int k = 0; k < 4; ++k) Put(top, (totogol ? 58 : 56) - 18 * k, SlipNumber(slips - k));
    lines.push_back(top);
    const auto& page = RunRecords().ViewPageBuffer;
    for (int row = 1; row <= 13; ++row) {
        std::string line;
        if (totogol) {
            std::string text;
            for (int c = 1; c <= r.ViewPageColumnCount; ++c) {
                const uint8_t box = page[size_t(c - 1)][size_t(row - 1)];
                text += ' ';
                // Box 0 is an unused place and stays blank at full width, which keeps the later
                // columns aligned.
                if (box == 0)
                    text += "  ";
                else
                    text += (box < 10 ? " " : "") + std::to_string(box);
            }
            // Starts at column 1, not 2, because a cell opens with its own blank; the digits then
            // begin under the rule.
            Put(line, 1, text);
        } else {
            const bool underlined = row == 3 || row == 6 || row == 9;
            // the underline of each slip as long as its cells, the gap between the slips blank,
            // as on a full page
            if (underlined)
                Put(line, 2, "________________  ________________  ________________  ________________");
            // The gaps come before columns 5, 9 and 13, the first columns of the second, third and
            // fourth slip.
            Put(line, 2, SignRow(r, row, underlined, {5, 9, 13}));
        }
        lines.push_back(line);
    }
    std::string bottom;
    Put(bottom, 2, rule);
    lines.push_back(bottom);
    return lines;
}

TColumnViewWindow::TColumnViewWindow(TColumnViewPages& pages, std::string_view title)
    : TDialog(pages.Game() == TGame::Totip ? TRect(1, 1, 71, 19) : TRect(1, 1, 76, 20),
              "Colonne : " + std::string(title)),
      pages_(pages)
{
    Options |= ofCentered;
    // The layout is fixed, so the window can be neither resized nor zoomed.
    Flags &= uint8_t(~(wfGrow | wfZoom));
    // Totogol's page draws its boxes on 13 lines, as Totocalcio's matches.
    const int positions = pages.Game() == TGame::Totip ? GameFacts(TGame::Totip).Positions : 13;
    // The page takes the positions and two rules from row 1, so 13 positions end at row 15 and the
    // buttons start at row 16.
    const int y = positions + 3;
    struct TButtonSpec {
        int from, to;
        const char* title;
        uint16_t command;
        uint8_t flags;
        uint16_t hotKey;
        uint16_t helpCtx;
    };
    const TButtonSpec buttons[] = {
        {1, 15, "Successive", cmNextColumnPage, bfDefault, kbGrayPlus, 2388},
        {15, 29, "Precedenti", cmPreviousColumnPage, bfNormal, kbGrayMinus, 2389},
        {29, 42, "~V~ai", cmGotoColumnSlip, bfNormal, kbAltV, 2391},
        {42, 54, "~S~top", cmCancel, bfNormal, kbAltS, 2390},
        {54, 66, "Aiuto", cmHelp, bfNormal, kbF1, 2392},
    };
    for (const TButtonSpec& b : buttons) {
        auto* button = new TClickButton(TRect(b.from, y, b.to, y + 2), b.title, b.command, b.flags, b.hotKey);
        button->HelpCtx = b.helpCtx;
        Insert(button);
    }
    SelectNext(false);
}

// The dialog is drawn first, as the page's text goes on top of it.
void TColumnViewWindow::Draw()
{
    TDialog::Draw();
    const std::vector<std::string> lines = ColumnViewPageLines(pages_);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t from = line.find_first_not_of(' ');
        // Blank lines and leading blanks are not written, so what the dialog drew there stays.
        if (from == std::string::npos) continue;
        const int width = Size.x - 2;
        if (int(from) + 1 > width) continue;
        // Window columns run from 1 to width, so a line starting at from + 1 has room for width -
        // from characters; the rest is cut before the frame.
        WriteStr(int(from) + 1, int(i) + 1, std::string_view(line).substr(from, size_t(width) - from), 6);
    }
}

void TColumnViewWindow::HandleEvent(TEvent& event)
{
    // the "+" and "-" of the main keyboard page as the keypad's do (a laptop has no keypad)
    if (event.What == evKeyDown && (event.CharCode() == '+' || event.CharCode() == '-')) {
        const uint16_t command = event.CharCode() == '+' ? cmNextColumnPage : cmPreviousColumnPage;
        // The key event is rewritten in place as a command, so keys and buttons share the branch
        // below.
        event.What = evCommand;
        event.Command = command;
        event.InfoPtr = nullptr;
    }
    if (event.What == evCommand &&
        (event.Command == cmNextColumnPage || event.Command == cmPreviousColumnPage || event.Command == cmGotoColumnSlip)) {
        switch (event.Command) {
        case cmNextColumnPage: pages_.ReadNextColumnPage(); break;
        case cmPreviousColumnPage: pages_.ReadPreviousColumnPage(); break;
        default: pages_.GotoColumnViewerSlip(); break;
        }
        // After a read error the page is not redrawn and the event is not cleared, so the command
        // goes on to TDialog. Otherwise it is used up here, even when there was no further page.
        if (pages_.PrintStopState < psReadError) {
            DrawView();
            ClearEvent(event);
        }
    }
    TDialog::HandleEvent(event);
}
