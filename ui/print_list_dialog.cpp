// The print-list dialog.
#include "ui/print_list_dialog.h"

#include "core/number_text.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/list_box.h"
#include "tv/sound.h"
#include "ui/message_box.h"

namespace {

// Prints a range of a dialog's list lines. HandleEvent starts PrintList on cmPrintList; that finds
// the list box, asks for the two line numbers, opens the port through the hooks and sends it the
// one string of bytes that PrintListBytes builds. The port is opened only after both answers pass,
// so a cancelled or refused question never reaches the printer.
constexpr uint16_t hcPrintListLine = 1060;
constexpr uint16_t hcPrintListHelp = 1061;
const TRect kLineBox(22, 8, 62, 15);

// The line number asked for: nothing after Cancel or an empty text, 0 for one that is not a number.
std::optional<int32_t> AskLine(std::string_view label, std::string text, uint8_t limit)
{
    if (InputNumberBox(kLineBox, "Stampa Lista", label, text, limit, hcPrintListLine, hcPrintListHelp) == cmCancel ||
        text.empty())
        return std::nullopt;
    // The 0 for a non-number fails both of PrintList's checks: as the first line it is below 1, as
    // the last it is below the first line already accepted.
    return NumberTextValue(text).value_or(0);
}

void PrintList(TPrintListDialog& d)
{
    TListBox* list = FirstListBox(d);
    if (!list) return;
    const std::optional<int32_t> first = AskLine("Dalla riga nr. ?", "1", 2);
    if (!first) return;
    if (*first < 1) {
        Beep();
        return;
    }
    const int count = list->List ? list->List->Count() : 0;
    const std::optional<int32_t> last = AskLine("Alla riga nr. ?", std::to_string(count), 4);
    if (!last) return;
    if (*last < *first) {
        Beep();
        return;
    }
    std::string error;
    std::unique_ptr<TByteSink> printer = PrintListHooks().OpenPrinterPort(0, error);
    if (!printer) {
        if (!error.empty()) AppMessageBoxText("Non posso stampare su LPT1: "_cp + error, mfError | mfOKButton);
        return;
    }
    std::string heading;
    PrintListHooks().PrintReportHeader(heading);
    const std::string bytes = PrintListBytes(*list, heading, d.Title, *first, *last);
    // Finish runs only when Write has succeeded; a failure of either shows the sink's own reason.
    if (!printer->Write(bytes) || !printer->Finish(true))
        AppMessageBoxText("Non posso stampare su LPT1: "_cp + printer->Failure(), mfError | mfOKButton);
}

}  // namespace

TPrintListHooks& PrintListHooks()
{
    static TPrintListHooks hooks;
    return hooks;
}

TListBox* FirstListBox(TGroup& group)
{
    for (TView* v : group.Subviews())
        if (auto* box = dynamic_cast<TListBox*>(v)) return box;
    return nullptr;
}

std::string PrintListBytes(TListBox& list, const std::string& heading, const std::string& title, int first, int last)
{
    const std::string rule(54, '-');
    // The rule follows the heading directly, so the heading must bring its own line end.
    std::string out = "\x1B@" + heading + rule + "\r\n" + title + "\r\n" + rule + "\r\n";
    const int count = list.List ? list.List->Count() : 0;
    // Lines count from 1 but GetText's items from 0: with 10 lines, a request for 8 to 99 prints
    // items 7, 8 and 9.
    for (int line = first; line <= last && line <= count; ++line) out += list.GetText(line - 1, 255) + "\r\n";
    return out + '\x0C';
}

void TPrintListDialog::HandleEvent(TEvent& event)
{
    if (event.What == evCommand && event.Command == cmPrintList) PrintList(*this);
    TDialog::HandleEvent(event);
}
