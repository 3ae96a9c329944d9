// The percentage text, the dialog and the list windows that every distribution window shares.
#include "check/distribution_windows.h"

#include <cmath>

#include "tv/desktop.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/string_collections.h"

namespace {

// Formats counts and percentages as fixed-width text and builds the modal dialogs that show them.
// A caller fills a TDistributionListWindow, by hand or through StandardListWindow, and
// RunDistributionListWindow turns it into a dialog, runs it and tears it down. The list boxes get
// plain pointers to string collections kept outside the dialog, so those collections must outlive
// it. A dialog built elsewhere goes through RunDistributionDialog instead.
constexpr uint16_t hcOkButton = 1001;

}  // namespace

std::string PercentOfTotalText(uint32_t count, uint32_t total)
{
    // Dividing by a zero total would give a value that cannot be converted to an integer, so zero
    // is answered first.
    if (total == 0)
        return "  0";
    // For example 1 of 8 is 12.5, which std::round takes to 13, giving " 13"; 1 of 300 gives "  0"
    // although the count is not zero.
    const double p = std::round(double(count) / double(total) * 100.0);
    return RightAligned(uint64_t(p), 3);
}

std::string RightAligned(uint64_t value, int width)
{
    std::string s = std::to_string(value);
    if (int(s.size()) < width)
        s.insert(0, size_t(width) - s.size(), ' ');
    return s;
}

std::string PaddedTo(std::string text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

std::unique_ptr<TDialog> MakeDistributionDialog(int width, int height, std::string_view title, int top)
{
    auto dialog = std::make_unique<TDialog>(TRect(1, top, 1 + width, top + height), title);
    dialog->Options |= ofCentered;
    dialog->Flags = wfMove | wfClose;
    dialog->Palette = wpGrayWindow;
    return dialog;
}

TView* InsertDistributionButtons(TDialog& dialog, const TRect& ok, const TRect& help, uint16_t helpCtx)
{
    auto* okButton = new TClickButton(ok, "O~K~", cmOK, bfDefault, kbAltK);
    okButton->HelpCtx = hcOkButton;
    dialog.Insert(okButton);
    auto* helpButton = new TClickButton(help, "Aiuto", cmHelp, bfNormal, kbF1);
    helpButton->HelpCtx = AnalysisHelpCtx(helpCtx);
    dialog.Insert(helpButton);
    return okButton;
}

std::unique_ptr<TDialog> BuildDistributionListWindow(const TDistributionListWindow& w,
                                                     std::vector<std::unique_ptr<TUnsortedStringCollection>>& collections)
{
    auto dialog = MakeDistributionDialog(w.Width, w.Height, w.Title, w.Top);
    TListBox* first = nullptr;
    for (const TDistributionList& list : w.Lists) {
        auto lines = std::make_unique<TUnsortedStringCollection>(30, 10);
        for (const std::string& line : list.Lines)
            lines->InsertStr(line);
        auto* bar = new TScrollBar(list.Bar);
        dialog->Insert(bar);
        auto* box = new TListBox(list.Box, 1, bar);
        box->HelpCtx = AnalysisHelpCtx(list.HelpCtx);
        // The box gets the bare pointer while `lines` still owns the collection. The later move
        // into `collections` hands over ownership without moving the object itself, so the pointer
        // stays valid.
        box->NewList(lines.get());
        dialog->Insert(box);
        dialog->Insert(new TLabel(list.Heads, list.Heading, box));
        if (!first)
            first = box;
        collections.push_back(std::move(lines));
    }
    if (!w.Separator.empty())
        dialog->Insert(new TStaticText(w.SeparatorBounds, w.Separator));
    InsertDistributionButtons(*dialog, w.Ok, w.Help, w.HelpCtx);
    // Done after every view is inserted, so that the first list and not a button ends up selected;
    // a window without lists skips it.
    if (first)
        first->Select();
    return dialog;
}

void RunDistributionListWindow(const TDistributionListWindow& window)
{
    if (!TProgram::Desktop)
        return;
    // The list boxes never own the lists they show: the lists go after the dialog.
    std::vector<std::unique_ptr<TUnsortedStringCollection>> collections;
    std::unique_ptr<TDialog> dialog = BuildDistributionListWindow(window, collections);
    TProgram::Desktop->ExecView(dialog.get());
    // Reverse destruction order would remove the dialog first anyway; the explicit reset keeps
    // that order even if the two declarations are swapped.
    dialog.reset();
}

TDistributionListWindow StandardListWindow(std::string title, std::string heading, uint16_t listHelp, uint16_t help,
                                           std::vector<std::string> lines)
{
    TDistributionListWindow w;
    w.Width = 46;
    w.Height = 20;
    w.Title = std::move(title);
    TDistributionList list;
    list.Lines = std::move(lines);
    list.Box = TRect(2, 3, 43, 15);
    list.Bar = TRect(43, 3, 44, 15);
    list.Heads = TRect(2, 2, 43, 3);
    list.Heading = std::move(heading);
    list.HelpCtx = listHelp;
    w.Lists.push_back(std::move(list));
    w.SeparatorBounds = TRect(1, 16, 44, 17);
    w.Separator = std::string(43, '\xC4');
    w.Ok = TRect(4, 17, 21, 19);
    w.Help = TRect(24, 17, 38, 19);
    w.HelpCtx = help;
    return w;
}

void RunDistributionDialog(std::unique_ptr<TDialog> dialog)
{
    if (!TProgram::Desktop || !dialog)
        return;
    TProgram::Desktop->ExecView(dialog.get());
}
