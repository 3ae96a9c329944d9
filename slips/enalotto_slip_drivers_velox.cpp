// The Enalotto slips on the Velox II/III slip terminal: one record a slip listing the numbers of its
// columns after a header with the offsets and the shop's number, text records for the summary and the
// separator, and the calibration record.
#include <string>

#include "core/game_settings.h"
#include "slips/enalotto_slip_drivers.h"
#include "slips/enalotto_slips.h"
#include "slips/slip_print_state.h"
#include "slips/velox_terminal.h"

namespace {

// The calibration record's text, 38 characters.
constexpr std::string_view CalibrationText = "TARATURA - PROVA DI STAMPA            ";
static_assert(CalibrationText.size() == 38);
constexpr std::string_view SeparatorText = " --- S E P A R A T O R E --- ";

class TVeloxRecords {
public:
    TVeloxRecords(TVeloxOutput& out, const TSlipDriverSettings& s, bool form6) : out_(out), s_(s), form6_(form6) {}

    // 1Ch "$", the slip code ("2" standard, "4" form 6), the offsets' low bytes, five blanks, the first
    // five characters of the shop's number (blanks past its end); then the text line and CR.
    void Head(const std::string& text)
    {
        out_.Send({0x1C, '$', uint8_t(form6_ ? '4' : '2'), uint8_t(s_.LeftOffset), uint8_t(s_.TopOffset)});
        out_.Send("     ");
        std::string shop = GameSettings(TGame::Enalotto).ShopNumber.Text().substr(0, 5);
        shop.resize(5, ' ');
        out_.Send(shop);
        out_.Send(text);
        out_.Byte(0x0D);
    }

    // The slip's columns, each the count of its numbers and the numbers; a column the slip does not
    // hold as 00h.
    void Slip(int32_t n)
    {
        const TSlipPrintState& p = SlipPrint();
        Head(p.ColumnFileBaseName + " SK: " + std::to_string(n) + " (Lit. " + std::to_string(p.SlipCost) + ")");
        const int columns = form6_ ? Form6SlipColumns : StandardSlipColumns;
        out_.Byte(uint8_t(columns));
        for (int c = 1; c <= columns; ++c) {
            const uint8_t* cells = EnalottoSlipColumn(c);
            std::string numbers;
            for (int k = 0; k < 10; ++k)
                if (cells[k] >= 1 && cells[k] <= 90) numbers += char(cells[k]);
            out_.Byte(uint8_t(numbers.size()));
            out_.Send(numbers);
        }
    }

    void Calibration()
    {
        Head(std::string(CalibrationText));
        const int columns = form6_ ? Form6SlipColumns : StandardSlipColumns;
        out_.Byte(uint8_t(columns));
        for (int c = 1; c <= columns; ++c) {
            out_.Byte(0x1E);
            for (uint8_t b = 0x01; b <= 0x1E; ++b) out_.Byte(b);
        }
    }

    void Summary()
    {
        const TSlipPrintState& p = SlipPrint();
        Head(p.ColumnFileBaseName + ", " + std::to_string(p.SlipCount) + " SCH. PER " + std::to_string(p.ReceiptCost) +
             " LIT. - " + std::to_string(s_.FirstSlip) + " - " + std::to_string(s_.LastSlip));
        out_.Byte(0x00);
    }

    void Separator()
    {
        Head(std::string(SeparatorText));
        out_.Byte(0x00);
    }

private:
    TVeloxOutput& out_;
    const TSlipDriverSettings& s_;
    bool form6_;
};

void PrintVelox(const TSlipDriverCall& call, bool form6)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    TEnalottoSlipReach reach;
    reach.Columns = form6 ? Form6SlipColumns : StandardSlipColumns;
    reach.TypeBoxes = EnalottoModelMarksTypeBoxes(call.Model);
    if (!EnalottoPrintFits(s, reach, form6 ? 0 : call.SlipType)) return;
    const int port = VeloxComPort(call.Game);
    if (!PrepareVeloxPort(port)) return;
    TVeloxOutput out(port);
    TVeloxRecords records(out, s, form6);
    if (s.PrintMode == 0) {
        records.Calibration();
        records.Separator();
        return;
    }
    const TSlipLoopResult loop = RunSlipLoop(s, EnalottoLoopOptions(0), [&](int32_t n) {
        records.Slip(n);
        // the line refused the record (the user has been told): the print ends here
        if (out.Failed()) SlipPrint().PrintStopState = psOutputFailed;
    });
    if (!loop.Completed) return;
    if (loop.ReceiptWanted) {
        records.Summary();
        ReceiptPagePrinted();
    }
    records.Separator();
}

}  // namespace

void PrintSlipsVeloxEnalotto(const TSlipDriverCall& call)
{
    PrintVelox(call, false);
}

void PrintSlipsVeloxForm6Enalotto(const TSlipDriverCall& call)
{
    PrintVelox(call, true);
}
