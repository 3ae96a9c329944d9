// The slip printing's records in the configuration and the printer model lists.
#include "slips/slip_print_settings.h"

#include <algorithm>

#include "core/run_records.h"

namespace {

// Reads a string[n] at offset: a length byte above n counts as n.
std::string TextAt(const uint8_t* bytes, size_t offset, size_t n)
{
    // The cap keeps the read inside the field: at offset 0 with n = 6, a length byte of 200 still
    // takes only bytes 1..6.
    const size_t length = std::min<size_t>(bytes[offset], n);
    return std::string(reinterpret_cast<const char*>(bytes + offset + 1), length);
}

void PutText(uint8_t* bytes, size_t offset, size_t n, std::string_view text)
{
    const size_t length = std::min(text.size(), n);
    // Clearing the length byte and all n characters first leaves no remnant of a longer text: "10"
    // put over "135" in a string[6] gives 2, '1', '0' and four zeros.
    std::fill_n(bytes + offset, n + 1, uint8_t(0));
    bytes[offset] = uint8_t(length);
    std::copy_n(text.begin(), length, bytes + offset + 1);
}

uint16_t WordAt(const uint8_t* bytes, size_t offset)
{
    // Low byte first, whatever the machine's own order: bytes 0x2C, 0x01 give 300.
    return uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

void PutWord(uint8_t* bytes, size_t offset, uint16_t w)
{
    bytes[offset] = uint8_t(w & 0xFF);
    bytes[offset + 1] = uint8_t(w >> 8);
}

struct TTextField {
    size_t Offset;
    size_t Length;
};
// A field takes Length + 1 bytes, so offsets follow from one another: 0 + 7 = 7, 7 + 7 = 14, 14 +
// 2 = 16. The order must match the pointer arrays in Decode and Encode.
constexpr TTextField SettingsFields[6] = {{0, 6}, {7, 6}, {14, 1}, {16, 6}, {23, 6}, {30, 6}};
// The last text ends at 30 + 7 = 37, and the word after it completes the 39 bytes.
constexpr size_t PrintModeOffset = 37;

// The position in this list is the stored SlipModel, so inserting or moving an entry would change
// the meaning of saved choices and of the index in SerialSlipTerminalModel.
const std::vector<std::string_view> TotocalcioModels = {
    "Epson Speedy 1100",
    "Canon BJ/BJC",
    "Epson LX/FX in Orizzontale",
    "Epson LQ/SQ in Orizzontale",
    "Bull in Orizzontale",
    "Gener.Centronics in Orizzont.",
    "Epson LX/FX in Verticale",
    "Epson LQ/SQ in Verticale",
    "Bull in Verticale",
    "Gener.Centronics in Verticale",
    "Mael 301 Super",
    "Mael 301",
    "Velox II/III",
    "Sprint 900",
    "HP DeskJet e LaserJet Vertic.",
    "HP DeskJet e LaserJet Orizzo.",
    "JET2000 Totobit",
};

// Totip, Enalotto and Tris; Totogol differs only in its second model.
std::vector<std::string_view> OtherGameModels(std::string_view canon)
{
    // Two models fewer than Totocalcio's list before the serial terminal, which therefore stands
    // at 10 here and at 12 there.
    return {
        "Epson Speedy 1100",
        canon,
        "Epson LX/FX in Orizzontale",
        "Epson LQ/SQ in Orizzontale",
        "Bull in Orizzontale",
        "Gener.Centronics in Orizzont.",
        "Epson LX/FX in Verticale",
        "Epson LQ/SQ in Verticale",
        "Bull in Verticale",
        "Gener.Centronics in Verticale",
        "Velox II/III",
        "Sprint 900",
        "HP DeskJet e LaserJet Vertic.",
        "HP DeskJet e LaserJet Orizzo.",
        "JET2000 Totobit",
    };
}

const std::vector<std::string_view> LottoModels = {
    "Canon BJ/BJC in Verticale",  "Generica in Orizzontale",       "Generica in Verticale",
    "Velox II/III",               "Sprint 900",                    "HP DeskJet e LaserJet Vertic.",
    "HP DeskJet e LaserJet Orizzo.",
};

}  // namespace

TSlipPrintSettingsRecord TSlipPrintSettingsRecord::Decode(const TSlipPrintSettingsBytes& bytes)
{
    TSlipPrintSettingsRecord r;
    std::string* fields[6] = {&r.FirstSlip, &r.LastSlip, &r.ColumnsPerSlip, &r.LeftOffset, &r.TopOffset, &r.RowPitch};
    for (int i = 0; i < 6; ++i) *fields[i] = TextAt(bytes.data(), SettingsFields[i].Offset, SettingsFields[i].Length);
    r.PrintMode = WordAt(bytes.data(), PrintModeOffset);
    return r;
}

TSlipPrintSettingsBytes TSlipPrintSettingsRecord::Encode() const
{
    TSlipPrintSettingsBytes bytes{};
    const std::string* fields[6] = {&FirstSlip, &LastSlip, &ColumnsPerSlip, &LeftOffset, &TopOffset, &RowPitch};
    for (int i = 0; i < 6; ++i) PutText(bytes.data(), SettingsFields[i].Offset, SettingsFields[i].Length, *fields[i]);
    PutWord(bytes.data(), PrintModeOffset, PrintMode);
    return bytes;
}

TSlipPrintSettingsBytes& SlipPrintSettingsBytes(int variant, int model)
{
    // Out-of-range arguments take the nearest entry: variant 0 is treated as 1, model 30 as 23.
    // Variants count from 1, hence the - 1 below; the reference gives direct access to the
    // configuration, so assigning to it changes the stored settings.
    variant = std::clamp(variant, 1, SlipSettingsVariants);
    model = std::clamp(model, 0, SlipSettingsModels - 1);
    return RunRecords().SlipPrintSettings[size_t(variant - 1)][size_t(model)];
}

TGamePrinterRecord GamePrinter(TGame game)
{
    TGamePrinterRecord r;
    // With no records built, or no real game, the answer is all zeros, which reads as LPT1 and the
    // first model.
    if (!RunRecordsBuilt() || !IsGame(game)) return r;
    const uint8_t* b = RunRecords().GamePrinters[size_t(game)].data();
    r.ReportPort = WordAt(b, 0);
    r.ListingPort = WordAt(b, 2);
    r.SlipModel = WordAt(b, 4);
    r.SlipPort = WordAt(b, 6);
    return r;
}

void SetGamePrinter(TGame game, const TGamePrinterRecord& r)
{
    // In the same cases the choice is dropped silently; otherwise the numbers are stored without a
    // range check, at the offsets GamePrinter reads.
    if (!RunRecordsBuilt() || !IsGame(game)) return;
    uint8_t* b = RunRecords().GamePrinters[size_t(game)].data();
    PutWord(b, 0, r.ReportPort);
    PutWord(b, 2, r.ListingPort);
    PutWord(b, 4, r.SlipModel);
    PutWord(b, 6, r.SlipPort);
}

TPrinterDialogRecord TPrinterDialogRecord::Decode(const TPrinterDialogBytes& bytes)
{
    TPrinterDialogRecord r;
    // Texts lie 30 bytes apart, a length byte and 29 characters: text 3 starts at 90, and six of
    // them fill the 180 bytes.
    for (size_t i = 0; i < r.Texts.size(); ++i)
        r.Texts[i] = TextAt(bytes.data(), i * (PrinterDialogTextLength + 1), PrinterDialogTextLength);
    return r;
}

TPrinterDialogBytes TPrinterDialogRecord::Encode() const
{
    TPrinterDialogBytes bytes{};
    for (size_t i = 0; i < Texts.size(); ++i)
        PutText(bytes.data(), i * (PrinterDialogTextLength + 1), PrinterDialogTextLength, Texts[i]);
    return bytes;
}

TPrinterDialogRecord PrinterDialogData(TGame game)
{
    // The caller gets six empty texts here, not an error.
    if (!RunRecordsBuilt() || !IsGame(game)) return {};
    return TPrinterDialogRecord::Decode(RunRecords().PrinterDialogData[size_t(game)]);
}

void SetPrinterDialogData(TGame game, const TPrinterDialogRecord& record)
{
    if (!RunRecordsBuilt() || !IsGame(game)) return;
    RunRecords().PrinterDialogData[size_t(game)] = record.Encode();
}

const std::vector<std::string_view>& PrinterModelNames(TGame game)
{
    // Built at the first call and kept, so the returned reference stays valid; a game without
    // models gets the empty list, which must not be indexed.
    static const std::vector<std::string_view> others = OtherGameModels("Canon BJ/BJC in Verticale");
    static const std::vector<std::string_view> totogol = OtherGameModels("Canon BJ/BJC");
    static const std::vector<std::string_view> none;
    switch (game) {
    case TGame::Totocalcio: return TotocalcioModels;
    case TGame::Totip:
    case TGame::Enalotto:
    case TGame::Tris: return others;
    case TGame::Totogol: return totogol;
    case TGame::Lotto: return LottoModels;
    default: return none;
    }
}

int SerialSlipTerminalModel(TGame game)
{
    // These indexes are kept by hand in step with the model lists; the default also answers for
    // games whose list is empty.
    switch (game) {
    case TGame::Totocalcio: return 12;
    case TGame::Lotto: return 3;
    default: return 10;
    }
}

// PrintPass cuts the port's name out with substr(6, 4), "LPT1" from "Porta LPT1:", so the
// six-character prefix and the four-character names must stay.
const std::array<std::string_view, 6> PrinterPortTexts = {"Porta LPT1:", "Porta LPT2:", "Porta LPT3:",
                                                          "Porta COM1:", "Porta COM2:", "Porta COM3:"};
const std::array<std::string_view, 2> ReportPrinterKinds = {"Generica in bianco e nero", "Canon BJC-4000 a colori"};

std::string PaddedPrinterText(std::string_view text)
{
    // Cut first, then padded, so the result has exactly 29 characters: a 10-character name gains
    // 19 blanks, a 29-character one none.
    std::string s(text.substr(0, PrinterDialogTextLength));
    s.resize(PrinterDialogTextLength, ' ');
    return s;
}
