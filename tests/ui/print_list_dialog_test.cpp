// The print-list dialog: the two line numbers asked for, the bytes printed (the reset, the heading, the
// title between rules, the lines, the form feed), the end of the list, and the bell for a bad range.
#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/dialog_driver.h"
#include "tv/collections.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/scroll_bar.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/print_list_dialog.h"

namespace {

// A printer that hands what it printed to the test once the print is finished.
class TRecordingPrinter : public TMemorySink {
public:
    explicit TRecordingPrinter(std::optional<std::string>& out) : out_(out) {}
    bool Finish(bool keep) override
    {
        if (keep) out_ = std::string(Bytes().begin(), Bytes().end());
        return TMemorySink::Finish(keep);
    }

private:
    std::optional<std::string>& out_;
};

class PrintListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* bar = new TScrollBar(TRect(38, 1, 39, 8));
        list = new TListBox(TRect(1, 1, 38, 8), 1, bar);
        names = std::make_unique<TStringCollection>(10, 5);
        for (const char* n : {"ASTI", "BARI", "COMO", "LECCE", "ROMA"}) names->InsertStr(n);
        list->NewList(names.get());
        dlg.Add(new TInputLine(TRect(1, 9, 10, 10), 5));  // the list is the first list box, not the first view
        dlg.Add(list);
        dlg.Add(bar);
        dlg.Show();
        InstallMessageBoxHooks();
        PrintListHooks().PrintReportHeader = [](std::string& h) { h = "INTESTAZIONE\r\n"; };
        PrintListHooks().OpenPrinterPort = [this](int port, std::string&) -> std::unique_ptr<TByteSink> {
            ports.push_back(port);
            return std::make_unique<TRecordingPrinter>(printed);
        };
    }
    void TearDown() override { ClearAllHooks(); }
    // Command 815 with the answers typed into its two boxes (an empty answer: Enter on a cleared box).
    void Print(std::vector<std::string> answers, uint16_t lastKey = kbEnter)
    {
        printed.reset();
        auto next = std::make_shared<size_t>(0);
        dlg.t.driver.onIdle = [this, answers, next, lastKey] {
            if (*next >= answers.size()) {
                dlg.t.driver.onIdle = nullptr;
                return;
            }
            dlg.t.driver.PushKey(kbEnd);
            for (int i = 0; i < 6; ++i) dlg.t.driver.PushKey(kbBack);
            dlg.t.driver.PushText(answers[*next]);
            dlg.t.driver.PushKey(++*next == answers.size() ? lastKey : uint16_t(kbEnter));
        };
        TEvent e;
        e.What = evCommand;
        e.Command = cmPrintList;
        dlg.d->HandleEvent(e);
        dlg.t.driver.onIdle = nullptr;
    }
    std::string Printed() const
    {
        return printed.value_or("(niente)");
    }

    // the list's lines belong to the test and outlive the dialog that shows them
    std::unique_ptr<TStringCollection> names;
    TDialogDriver<TPrintListDialog> dlg{TRect(0, 0, 40, 12), "Situazione dei Numeri"};
    TListBox* list = nullptr;
    std::optional<std::string> printed;
    std::vector<int> ports;
};

TEST_F(PrintListTest, TheLinesAskedForArePrintedUnderTheHeadingAndTheTitle)
{
    const std::string head = "\x1B@INTESTAZIONE\r\n" + std::string(54, '-') + "\r\nSituazione dei Numeri\r\n" +
                             std::string(54, '-') + "\r\n";
    struct {
        std::vector<std::string> answers;
        std::string lines;
    } const cases[] = {
        {{"2", "4"}, "BARI\r\nCOMO\r\nLECCE\r\n"},
        {{"1", "99"}, "ASTI\r\nBARI\r\nCOMO\r\nLECCE\r\nROMA\r\n"},  // the list's end stops the lines
        {{"5", "5"}, "ROMA\r\n"},
        {{"7", "9"}, ""},
    };
    for (const auto& c : cases) {
        Print(c.answers);
        EXPECT_EQ(Printed(), head + c.lines + "\x0C") << c.answers[0] << "-" << c.answers[1];
    }
    EXPECT_EQ(ports, (std::vector<int>{0, 0, 0, 0}));  // LPT1
}

TEST_F(PrintListTest, ABadRangeRingsTheBellAndPrintsNothing)
{
    struct {
        std::vector<std::string> answers;
        bool bell;
    } const cases[] = {
        {{"3", "2"}, true},   // the last line before the first
        {{"0"}, true},        // no line 0
        {{"3", "X"}, false},  // the box takes digits only: an empty answer
        {{""}, false},        // nothing asked
        {{"2", ""}, false},
    };
    for (const auto& c : cases) {
        const int before = dlg.t.driver.beepCount;
        Print(c.answers);
        EXPECT_FALSE(printed) << c.answers[0];
        EXPECT_EQ(dlg.t.driver.beepCount - before, c.bell ? 1 : 0) << c.answers[0];
    }
    // Esc on the first box
    Print({"2"}, kbEsc);
    EXPECT_FALSE(printed);
}

TEST_F(PrintListTest, TheFirstLineTakesTwoDigitsAndTheLastFour)
{
    // typed "123" and "12345": the boxes keep "12" and "1234", so lines 12.. of a list of five print none
    Print({"123", "12345"});
    ASSERT_TRUE(printed);
    EXPECT_EQ(Printed().find("ASTI"), std::string::npos);
}

}  // namespace
