// The dialog of the list windows that print their lines (reports, situations, statistics): its print
// button (815) asks for the first and the last line and prints them on LPT1 under the program's report
// heading and the window's title.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/byte_sink.h"
#include "tv/dialog.h"
#include "ui/hook.h"

class TListBox;

enum : uint16_t { cmPrintList = 815 };

// Stream form (231): the dialog's. Its list is its first list box.
class TPrintListDialog : public TDialog {
public:
    using TDialog::TDialog;
    TPrintListDialog(StreamableInit, TStream& s) : TDialog(streamableInit, s) {}

    void HandleEvent(TEvent& event) override;
};

// The list box among the views of a group, or null.
TListBox* FirstListBox(TGroup& group);

// The bytes printed for lines first..last (from 1; the list's end stops them) of the list under the
// heading: the printer reset, the heading, the title between two rules of 54 dashes, the lines, a form
// feed. Lines end with CR LF.
std::string PrintListBytes(TListBox& list, const std::string& heading, const std::string& title, int first, int last);

// What the print reaches above the shell: the report heading for the printer without colours (the
// reports' own), and the printer port. A hook table that the application fills at start.
struct TPrintListHooks {
    THook<void(std::string& heading)> PrintReportHeader{"PrintList.PrintReportHeader", THookUnfilled::Quiet};
    // Port 0..2 (LPT1..LPT3); null with the reason in error when it cannot be opened.
    THook<std::unique_ptr<TByteSink>(int port, std::string& error)> OpenPrinterPort{"PrintList.OpenPrinterPort"};
};

TPrintListHooks& PrintListHooks();
