// The list windows.
#include "ui/list_window.h"

#include <algorithm>
#include <memory>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/string_collections.h"

// Copies the lines into a collection, builds the dialog around a list box over it and runs it
// modally; the command that ended it is dropped.
void RunListWindow(const TListWindowLayout& at, const std::vector<std::string>& lines)
{
    if (!TProgram::Desktop) return;
    // Declared before the dialog so that it is destroyed after it. The first size covers all the
    // lines: 50 lines with a Limit of 30 give 50, while 12 lines still give 30.
    auto list = std::make_unique<TUnsortedStringCollection>(std::max<int>(at.Limit, int(lines.size())), at.Delta);
    // The first line the collection refuses ends the filling, and the window shows those before
    // it.
    for (const std::string& line : lines)
        if (!list->InsertStr(line)) break;
    auto dialog = std::make_unique<TDialog>(at.Bounds, at.Title);
    dialog->Options |= ofCentered;
    dialog->Flags &= uint8_t(~(wfGrow | wfZoom));
    dialog->Palette = wpGrayWindow;
    // The bar comes first because the list box takes it in its constructor, as the labels below
    // take the list box.
    auto* bar = new TScrollBar(at.Bar);
    dialog->Insert(bar);
    auto* box = new TListBox(at.List, 1, bar);
    box->HelpCtx = at.ListHelpCtx;
    box->NewList(list.get());
    dialog->Insert(box);
    for (const auto& [bounds, text] : at.Headings) dialog->Insert(new TLabel(bounds, text, box));
    dialog->Insert(new TStaticText(at.Rule, std::string(at.RuleLength, '\xC4')));
    auto* ok = new TClickButton(at.OkButton, "O~K~", cmOK, bfDefault, kbAltK);
    ok->HelpCtx = 1001;
    dialog->Insert(ok);
    auto* help = new TClickButton(at.HelpButton, "Aiuto", cmHelp, bfNormal, kbF1);
    help->HelpCtx = at.HelpButtonHelpCtx;
    dialog->Insert(help);
    // Done once all the views are in, so that the focus starts on the list and not on a button.
    box->Select();
    // the list box never owns the list it shows: the list goes after the dialog
    TProgram::Desktop->ExecView(dialog.get());
}
