// The Totocalcio slips on the Mael 301 and 301 Super, slip printers that take the signs as plain text
// ("1", "X", "2" and "/" after each match) and place the marks themselves. The Mael 301 is slow: it
// gets a pause after every byte, as long as the user asks.
#include <optional>
#include <string>

#include "core/number_text.h"

#include "slips/print_progress_window.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_driver_run.h"
#include "slips/slip_print_state.h"
#include "slips/totocalcio_slip_drivers.h"
#include "slips/totocalcio_slip_sequences.h"
#include "tv/commands.h"
#include "tv/geometry.h"

namespace {

constexpr uint8_t StartOfRun = 0x13;
constexpr uint8_t EndOfPrintMode = 0x11;
// The pause after each character of a banner or a slip header on the slow printer.
constexpr uint32_t HeaderPauseMs = 35;
// While a slow slip prints, the progress window hears Stop this often.
constexpr uint32_t StopCheckMs = 100;

// The calibration banner: "T4", eight blanks and 41 characters of the program's own.
constexpr std::string_view MaelBannerText = "Velmar 4 - prova di stampa del Mael 301  ";
static_assert(MaelBannerText.size() == 41);

uint8_t& Mael301DelayValue()
{
    static uint8_t delay = 0;
    return delay;
}

std::string PadTo(std::string text, size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string RightAligned(int64_t n, size_t width)
{
    std::string text = std::to_string(n);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// The printer output with the slow printer's pauses between its bytes.
class TMaelOutput {
public:
    TMaelOutput(bool slow, int32_t slip) : slow_(slow), slip_(slip) {}

    // Each byte followed by the pause: the printer's own (pauseMs 0: Mael301Delay) in slow mode,
    // nothing at full speed. False once Stop was pressed during the pauses of a slip.
    bool Send(std::string_view bytes, uint32_t pauseMs = 0)
    {
        for (char c : bytes) {
            if (slip_ > 0 && SlipPrint().PrintStopState != psPrinting) return false;
            PrinterText().Byte(uint8_t(c));
            Pause(pauseMs);
        }
        return true;
    }
    void Pause(uint32_t pauseMs = 0)
    {
        if (!slow_) return;
        const uint32_t ms = pauseMs ? pauseMs : Mael301DelayValue();
        // the byte reaches the printer before the pause that follows it
        if (!PrinterText().Flush()) SlipPrint().PrintStopState = psOutputFailed;
        PrintServices().Wait(ms);
        waited_ += ms;
        if (slip_ > 0 && waited_ >= StopCheckMs) {
            waited_ = 0;
            UpdatePrintProgress(slip_);
        }
    }

private:
    bool slow_;
    int32_t slip_;
    uint32_t waited_ = 0;
};

// The signs of a cell in the order 1, X, 2 and "/" ("1X2/"); nothing for a cell outside 1..7.
std::string MatchText(uint8_t cell)
{
    if (cell < 1 || cell > 7) return {};
    std::string text;
    if (cell & 1) text += '1';
    if (cell & 2) text += 'X';
    if (cell & 4) text += '2';
    return text + "/";
}

// "Quanto Rallento ?": false when the pause was not given (cancelled, or refused with a message).
bool AskMael301Delay()
{
    std::string text = std::to_string(Mael301DelayValue());
    if (PrintServices().InputNumber(TRect(22, 8, 62, 15), "Stampa Mael 301", "Quanto Rallento ?", text, 3, 390, 391) ==
        cmCancel)
        return false;
    const std::optional<int32_t> value = NumberTextValue(text);
    if (!value || *value < 1 || *value > 255) {
        PrintError("La pausa dopo ogni carattere va da 1 a 255 millesimi di secondo.");
        return false;
    }
    Mael301DelayValue() = uint8_t(*value);
    return true;
}

void MaelReceipt(TMaelOutput& out, const std::string& name)
{
    const TSlipPrintState& p = SlipPrint();
    out.Send("F");
    out.Send("\r\n");
    std::string table;
    for (int n = 4; n <= 16; ++n) table += ReceiptLine(n) + "-";
    const std::string texts[] = {
        name + " " + ReceiptLine(1) + ": " + std::to_string(p.SlipCount) + " SCHEDINE PER " +
            std::to_string(p.ReceiptCost) + " LIRE",
        " - " + ReceiptLine(2),
        table,
    };
    // the printer's line is 40 characters wide
    for (const std::string& text : texts) out.Send(PadTo(text, 40));
    out.Send("\f");
    out.Send("\f");
}

}  // namespace

uint8_t& Mael301Delay()
{
    return Mael301DelayValue();
}

void PrintSlipsMael301Totocalcio(const TSlipDriverCall& call)
{
    const bool slow = call.Variant == 2;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    if (slow && !AskMael301Delay()) return;
    TMaelOutput out(slow, 0);
    const TSlipPrintState& p = SlipPrint();
    out.Send(std::string(1, char(StartOfRun)));
    if (s.PrintMode == 0) {
        out.Send("T4" + std::string(8, ' ') + std::string(MaelBannerText), HeaderPauseMs);
        for (int column = 0; column < 4; ++column)
            for (int match = 0; match < 13; ++match) out.Send("1X2/");
        out.Send("/");
        out.Send("\f");
        return;
    }
    // the name padded to eight, on the slips' headers and on the receipt
    const std::string name = PadTo(p.ColumnFileBaseName, 8);
    const TSlipLoopResult loop = RunSlipLoop(s, TotocalcioLoopOptions(), [&](int32_t n) {
        TMaelOutput slip(slow, n);
        const std::string header = "T4Velmar 4     " + name + "  N." + RightAligned(n, 4) + " LIT." +
                                   RightAligned(p.SlipCost, 6) + std::string(9, ' ');
        if (!slip.Send(std::string_view(header).substr(0, 51), HeaderPauseMs)) return;
        for (int c = 1; c <= p.SlipColumnCount; ++c)
            for (int k = 1; k <= 13; ++k)
                if (!slip.Send(MatchText(p.Cell(c, k)))) return;
        slip.Send("/");
    });
    if (loop.Completed) {
        if (!p.ReceiptsOnly) out.Send("\f");
        if (loop.ReceiptWanted && ReceiptLabelSet() &&
            PrintAskYes("Vuoi stampare il cedolino con il riepilogo della stampa ?"))
            MaelReceipt(out, name);
    }
    // a printer that failed is told by the print command; after a stop the printer stays in its
    // print mode only when the user says so
    if (p.PrintStopState == psOutputFailed) return;
    if (!PrintAskYes("Rimani in stampa ?")) PrinterText().Byte(EndOfPrintMode);
}
