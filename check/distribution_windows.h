// What every distribution window of the analysis shares: the percentage of a count over the columns
// the last analysed run kept, the dialog they are built on, its two buttons, and the list window
// of one or several lists of lines, each line a value of a measure with its count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/dialog.h"
#include "tv/geometry.h"

class TUnsortedStringCollection;

// The help context of a window as its topic stands in the help file: the numbers 2350..2361 and
// 2630..2632 were taken before the analysis by the row conditions' dialogs and the Lotto stakes'
// dialog, so the analysis's topics of those numbers stand 10000 higher; the list of the guaranteed
// wins (2365, the number the column-file scrutiny gives its Tris and Lotto lists too) shows the
// topic of its help button, and the help button of the condition analysis (2824, also that of the
// historical check's report) the topic of its list.
constexpr uint16_t AnalysisHelpCtx(uint16_t ctx)
{
    if (ctx == 2365)
        return 2366;
    if (ctx == 2824)
        return 2823;
    return uint16_t((ctx >= 2350 && ctx <= 2361) || (ctx >= 2630 && ctx <= 2632) ? ctx + 10000 : ctx);
}

// The three-character percentage of count over total, rounded to the nearest whole number (halves
// up): "  7", " 33", "100"; "  0" when the total is 0.
std::string PercentOfTotalText(uint32_t count, uint32_t total);

// The number right-aligned in width characters (never cut).
std::string RightAligned(uint64_t value, int width);
// The text with blanks appended up to width characters (never cut).
std::string PaddedTo(std::string text, size_t width);

// A window of the analysis: a dialog of the size at column 1, row `top` of the desktop, centred,
// movable and closable, in the grey dialog palette.
std::unique_ptr<TDialog> MakeDistributionDialog(int width, int height, std::string_view title, int top = 2);
// "O~K~" (default, Alt-K) and "Aiuto" (F1, the window's help context) in their rectangles; gives
// the OK button.
TView* InsertDistributionButtons(TDialog& dialog, const TRect& ok, const TRect& help, uint16_t helpCtx);

// One list of a list window: its lines, rectangles, column heads and help context.
struct TDistributionList {
    std::vector<std::string> Lines;
    TRect Box, Bar, Heads;
    std::string Heading;
    uint16_t HelpCtx = 0;
};

// A list window: its size and title, the lists, the separator (none when empty), the buttons.
struct TDistributionListWindow {
    int Width = 47, Height = 20, Top = 2;
    std::string Title;
    std::vector<TDistributionList> Lists;
    TRect SeparatorBounds;
    std::string Separator;
    TRect Ok, Help;
    uint16_t HelpCtx = 0;
};

// The window built and run modally on the desktop, the first list focused; everything disposed of
// after it. Nothing happens without a desktop.
void RunDistributionListWindow(const TDistributionListWindow& window);
// The same window, built but not run, for a test to look at (the lists are owned by the dialog's
// list boxes' collections kept in `collections`).
std::unique_ptr<TDialog> BuildDistributionListWindow(const TDistributionListWindow& window,
                                                     std::vector<std::unique_ptr<TUnsortedStringCollection>>& collections);

// The standard list window of one list: window (1, 2, 47, 22), list (2, 3, 43, 15), scroll bar
// (43, 3, 44, 15), heads (2, 2, 43, 3), 43 "─" at (1, 16, 44, 17), OK (4, 17, 21, 19) and
// Aiuto (24, 17, 38, 19).
TDistributionListWindow StandardListWindow(std::string title, std::string heading, uint16_t listHelp, uint16_t help,
                                           std::vector<std::string> lines);

// Runs a dialog modally on the desktop and disposes of it.
void RunDistributionDialog(std::unique_ptr<TDialog> dialog);
