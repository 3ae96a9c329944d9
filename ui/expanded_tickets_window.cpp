// The ticket list window.
#include "ui/expanded_tickets_window.h"

#include <memory>

#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/string_collections.h"

namespace {

// The dialog owns the collection its list box shows.
class TExpandedTicketsDialog : public TDialog {
public:
    // Takes ownership of lines, which must have been allocated with new.
    TExpandedTicketsDialog(const TRect& bounds, std::string_view title, TCollection* lines)
        : TDialog(bounds, title), lines_(lines)
    {
    }
    // Members are destroyed before the base class, so leaving the subviews to the base destructor
    // would have the list box outlive its collection.
    ~TExpandedTicketsDialog() override
    {
        // the list box goes before the collection it shows
        DeleteAll();
        Frame = nullptr;
    }

private:
    std::unique_ptr<TCollection> lines_;
};

// Any game but Tris and Lotto gets the Enalotto title.
std::string_view TitleOf(TGame game)
{
    switch (game) {
    case TGame::Tris: return "Visualizza Tris";
    case TGame::Lotto: return "Visualizza Lotto";
    default: return "Visualizza Super Enalotto";
    }
}

}  // namespace

// The dialog returned belongs to the caller, and the collection to the dialog; the strings are
// handed over here, so lines may go once this returns.
TDialog* NewExpandedTicketsWindow(TGame game, const std::vector<std::string>& lines)
{
    auto collection = std::make_unique<TUnsortedStringCollection>(20, 5);
    // The first line that cannot be inserted ends the filling, and the window shows those before
    // it.
    for (const std::string& line : lines)
        if (!collection->InsertStr(line)) break;
    // The plain pointer is taken before release() empties the unique_ptr, because the list box
    // needs it after the dialog has become the owner.
    TCollection* list = collection.get();
    auto* d = new TExpandedTicketsDialog(TRect(1, 2, 56, 22), TitleOf(game), collection.release());
    d->Options |= ofCentered;
    // The controls stand at fixed places, so the window can be neither resized nor zoomed.
    d->Flags &= uint8_t(~(wfGrow | wfZoom));
    auto* bar = new TScrollBar(TRect(52, 3, 53, 15));
    d->Insert(bar);
    auto* box = new TListBox(TRect(2, 3, 52, 15), 1, bar);
    box->HelpCtx = 744;
    box->NewList(list);
    d->Insert(box);
    const char* label =
        game == TGame::Tris ? "  Sviluppo del sistema in biglietti     " : "  Sviluppo del sistema in schedine      ";
    d->Insert(new TLabel(TRect(2, 2, 52, 3), label, box));
    // A rule of 49 characters C4h, the horizontal line of the DOS code page, as wide as the text
    // from column 3 to 52.
    d->Insert(new TStaticText(TRect(3, 16, 52, 17), std::string(49, char(0xC4))));
    auto* ok = new TClickButton(TRect(10, 17, 24, 19), "O~K~", cmOK, bfDefault, kbAltK);
    ok->HelpCtx = 1001;
    d->Insert(ok);
    auto* help = new TClickButton(TRect(27, 17, 41, 19), "Aiuto", cmHelp, bfNormal, kbF1);
    help->HelpCtx = 745;
    d->Insert(help);
    // Comes after the last insertion, to bring the focus round from the buttons to the first
    // control that can take it.
    d->SelectNext(false);
    return d;
}

void ShowExpandedTicketsWindow(TGame game, const std::vector<std::string>& lines)
{
    if (!TProgram::Desktop) return;
    // ExecView returns when the window is closed; only then does the pointer delete the dialog,
    // and its collection with it.
    std::unique_ptr<TDialog> d(NewExpandedTicketsWindow(game, lines));
    TProgram::Desktop->ExecView(d.get());
}
