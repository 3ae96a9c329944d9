// The Totogol slips on the Canon BJ/BJC, the slip lengthwise: every column two lines, boxes 16 down
// to 1 and 32 down to 17, with a downloaded disc for the mark and the five middle cells spaced one
// unit wider.
#include <string>

#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totogol_slip_drivers.h"

namespace {

// Turns the slips that the loop loads into SlipPrint() into escape sequences on the shared
// PrinterText() stream. The entry point checks and reads the settings, then has TCanonPrint
// download the mark once for the whole job. A slip's page is a heading, six column places of two
// lines each and a form feed; calibration prints one such page fully marked and stops. The printer
// keeps its character spacing and line pitch between calls, so a method has to leave behind the
// values that the next one starts from.
constexpr uint8_t ESC = 0x1B;
constexpr int SlipColumns = 6;

class TCanonPrint {
public:
    explicit TCanonPrint(const TSlipDriverSettings& s) : s_(s), out_(PrinterText()) {}

    void SetUp()
    {
        // ESC : copies the built-in characters into the download set before > is redefined; once
        // ESC % selects that set, the digits and letters of the text come from those copies.
        out_.Send({ESC, '@', ESC, '!', 0x01, ESC, 'x', 0x00, ESC, ':', 0x00, 0x00, 0x00});
        // a disc 17 columns wide: three empty columns each side
        out_.Send({ESC, '&', 0x00, '>', '>', 0x00, 0x11, 0x00});
        // The definition announces 11h = 17 columns of three bytes, so the sends below must total
        // 51 bytes: 9 + 9 + 15 + 9 + 9.
        out_.Send({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        out_.Send({0x01, 0xFF, 0x80, 0x03, 0xFF, 0xE0, 0x07, 0xFF, 0xE0});
        for (int i = 0; i < 5; ++i) out_.Send({0x0F, 0xFF, 0xF0});
        out_.Send({0x07, 0xFF, 0xE0, 0x03, 0xFF, 0xE0, 0x01, 0xFF, 0x80});
        out_.Send({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        out_.Send({ESC, '%', 0x01, ESC, ' ', 0x09});
    }

    void At() { out_.Send({ESC, '$', uint8_t(s_.LeftOffset), 0x00}); }
    void Space(uint8_t n) { out_.Send({ESC, ' ', n}); }

    // The heading: the cost (or the calibration's zeros) big, then the rest of the line.
    void Heading(const std::string& cost, const std::string& rest)
    {
        SendTopMove(s_.TopOffset, s_.RowPitch);
        At();
        Space(0x00);
        out_.Send({ESC, '!', '9'});
        out_.Send(cost);
        // The new feed has to be set before the line ends to apply to them. RowPitch + 4 goes out
        // as one byte, hence the limit of 251 in CanonLimits: 251 + 4 = 255.
        out_.Send({ESC, '!', 0x01, ESC, '3', uint8_t(s_.RowPitch + 4)});
        out_.Send(rest);
        out_.CrLf();
        // Line counts on a spacing of 9 for its first seven cells, so the heading's zero spacing
        // is undone here.
        Space(0x09);
        out_.CrLf();
    }

    // Line q = 1..16 of boxes first + 15 down to first; wider after the seventh, back after the
    // twelfth.
    template <typename Marked>
    void Line(int first, const Marked& marked)
    {
        At();
        for (int q = 1; q <= 16; ++q) {
            // With first = 17, q = 1 asks for box 17 + 16 - 1 = 32 and q = 16 for box 17.
            out_.Byte(marked(first + 16 - q) ? '>' : ' ');
            if (q == 7) Space(0x0A);
            if (q == 12) Space(0x09);
        }
    }
    void FirstLineEnd()
    {
        out_.Send({ESC, '3', uint8_t(s_.RowPitch)});
        out_.CrLf();
    }
    void SecondLineEnd(int c)
    {
        // A column takes 2 * RowPitch plus 3 or 4 steps: at a pitch of 24, column 1 advances 51
        // and column 2 advances 52.
        out_.Send({ESC, '3', uint8_t(s_.RowPitch + (c == 1 || c == 6 ? 3 : 4))});
        out_.CrLf();
    }
    template <typename Marked>
    void Column(int c, const Marked& marked)
    {
        Line(1, marked);
        FirstLineEnd();
        Line(17, marked);
        SecondLineEnd(c);
    }
    // The six column places of a slip: its columns, then the feeds of the missing ones.
    template <typename Marked>
    void Columns(int columns, const Marked& marked)
    {
        for (int c = 1; c <= columns; ++c) Column(c, [&](int box) { return marked(c, box); });
        for (int c = columns + 1; c <= SlipColumns; ++c) {
            FirstLineEnd();
            SecondLineEnd(c);
        }
    }

    void CalibrationLine()
    {
        At();
        out_.Send(">>>>>");
        Space(0x0A);
        out_.Send(">>>>>");
        Space(0x09);
        out_.Send(">>>>>>");
    }

    void Receipt()
    {
        const TSlipPrintState& p = SlipPrint();
        auto line = [&](const std::string& text, int lineEnds) {
            At();
            out_.Send(text);
            for (int i = 0; i < lineEnds; ++i) out_.CrLf();
        };
        SendTopMove(s_.TopOffset, s_.RowPitch);
        At();
        out_.Send({ESC, '3', uint8_t(s_.RowPitch + 4), ' '});
        // Six unmarked columns move the paper past the slip's column places and leave the spacing
        // at 9, which is why Space(0x00) follows.
        for (int c = 1; c <= SlipColumns; ++c) Column(c, [](int) { return false; });
        out_.Send({ESC, '!', 0xB8});
        Space(0x00);
        line(p.ColumnFileBaseName, 1);
        line(ReceiptLine(1), 3);
        line(std::to_string(p.ReceiptCost) + " LIRE", 1);
        line(std::to_string(TotogolBoxesInPlayCount()) + " PARTITE", 1);
        out_.Send({ESC, '!', 0x08});
        line(ReceiptLine(2), 1);
        line(std::to_string(p.SlipCount) + " SCHEDINE", 1);
        line(ReceiptLine(3), 2);
        line("PARTITE IN GIOCO:", 1);
        out_.Send({ESC, '!', 0xB8});
        for (int l = 1; l <= 5; ++l) line(TotogolBoxesInPlayLine(l), 1);
        // A batch of receipts alone gets no line of fixed matches.
        if (!p.ReceiptsOnly) line(TotogolFixedLineShown() ? "FISSE:" + ReceiptLine(4) : std::string(), 0);
        out_.Send({ESC, '!', 0x01});
        out_.FormFeed();
    }

private:
    // Only a reference: the settings must outlive this object.
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

}  // namespace

void PrintSlipsCanonBJTotogol(const TSlipDriverCall& call)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TCanonPrint canon(s);
    TPrinterText& out = PrinterText();
    canon.SetUp();
    if (s.PrintMode == 0) {
        canon.Heading("000000", "/TARATURA - PROVA DI STAMPA");
        for (int c = 1; c <= SlipColumns; ++c) {
            canon.CalibrationLine();
            canon.FirstLineEnd();
            canon.CalibrationLine();
            canon.SecondLineEnd(c);
        }
        out.FormFeed();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, {}, [&](int32_t n) {
        const TSlipPrintState& p = SlipPrint();
        canon.Heading(std::to_string(p.SlipCost), "/" + p.ColumnFileBaseName + "/" + std::to_string(n) + " di " +
                                                      std::to_string(p.SlipCount));
        canon.Columns(p.SlipColumnCount, TotogolBoxMarked);
        out.FormFeed();
    });
    if (loop.Completed && loop.ReceiptWanted && ReceiptLabelSet()) {
        canon.Receipt();
        ReceiptPagePrinted();
    }
}
