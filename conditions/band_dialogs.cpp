// The paged band editors' dialogs.
#include "conditions/band_dialogs.h"

#include "tv/static_text.h"
#include "tv/stream.h"
#include "tv/streamable.h"

// Turns the paging keys and commands into calls of the editor's callbacks and shows the current
// band. HandleEvent pages back by the CurrentBand that UpdateBandPageIndicator sets, so the
// indicator must be updated after each page change.
TBandPageDialog::TBandPageDialog(StreamableInit, TStream& s) : TChangeTrackingDialog(streamableInit, s)
{
    s.GetSubViewPtr(PageIndicator);
}

void TBandPageDialog::Store(TStream& s) const
{
    // The base part goes before the indicator because the stream constructor reads them in that
    // order.
    TChangeTrackingDialog::Store(s);
    s.PutSubViewPtr(PageIndicator);
}

void TBandPageDialog::HandleEvent(TEvent& event)
{
    const bool key = event.What == evKeyDown;
    const bool command = event.What == evCommand;
    if ((key && event.CharCode() == '+') || (command && event.Command == cmNextBandPage)) {
        if (NextPage) {
            NextPage();
            ClearEvent(event);
        }
    } else if ((key && event.CharCode() == '-') || (command && event.Command == cmPreviousBandPage)) {
        // on band 1 the key goes on to the dialog
        if (PreviousPage && CurrentBand > 1) {
            PreviousPage();
            ClearEvent(event);
        }
    } else if (command && event.Command == cmClearBandPage && ClearPage) {
        ClearPage();
        ClearEvent(event);
    }
    // A handled event arrives here already cleared; a request whose callback is empty goes on
    // unchanged.
    TChangeTrackingDialog::HandleEvent(event);
}

void TBandPageDialog::UpdateBandPageIndicator(int current, int count, const TRect& bounds)
{
    CurrentBand = current;
    if (PageIndicator) {
        // The view leaves the group before it is freed, so the group keeps no pointer to it.
        Delete(PageIndicator);
        delete PageIndicator;
    }
    PageIndicator = new TStaticText(bounds, BandPageText(current, count));
    Insert(PageIndicator);
}

std::string BandPageText(int current, int count)
{
    return std::to_string(current) + "/" + std::to_string(count);
}

void RegisterBandDialogTypes()
{
    // A repeated call stops here, so each number is registered once.
    if (AlreadyRegistered<RegisterBandDialogTypes>())
        return;
    RegisterType<TMatchPairBandDialog>(143);
    RegisterType<TFuturoBandDialog>(144);
    RegisterType<TSectionBandDialog>(147);
}
