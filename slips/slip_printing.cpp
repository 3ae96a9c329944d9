// The slip print command and its passes.
#include "slips/slip_printing.h"

#include <bit>
#include <memory>

#include "core/column_file_reader.h"
#include "core/number_text.h"
#include "slips/enalotto_slips.h"
#include "slips/lotto_stakes.h"
#include "slips/print_services.h"
#include "slips/print_spooler.h"
#include "slips/printer_port.h"
#include "slips/printer_text.h"
#include "slips/receipt_texts.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_files.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"
#include "slips/spool_files.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/dos_path.h"
#include "tv/input_line.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

std::string WithDefault(const std::string& text, const char* fallback)
{
    return NumberTextValue(text) ? text : std::string(fallback);
}

// The receipt table of a print of the user's: sixteen single blanks for the pass, nothing after it.
class TBlankReceipt {
public:
    explicit TBlankReceipt(bool active) : active_(active)
    {
        if (!active_) return;
        BlankReceiptTexts();
    }
    ~TBlankReceipt()
    {
        if (!active_) return;
        TReceiptTexts& texts = ReceiptTexts();
        texts.SystemLabel.reset();
        for (auto& line : texts.TextLines) line.reset();
    }
    TBlankReceipt(const TBlankReceipt&) = delete;
    TBlankReceipt& operator=(const TBlankReceipt&) = delete;

private:
    bool active_;
};

// "DgTipoSchedineEnalotto" on a word preset to 6; false when it was cancelled. A two-group slip the
// model's driver cannot mark is said and the form asked again (a form the model has no driver for is
// said once it is chosen).
bool AskEnalottoSlipType(uint16_t& slipType, int model)
{
    uint16_t value = 6;
    for (;;) {
        if (ExecResourceDialog("DgTipoSchedineEnalotto", &value, sizeof value) == cmCancel) return false;
        slipType = std::min<uint16_t>(value, 6);
        if (slipType < 1 || slipType > 5 || !SlipDriverAvailable(TGame::Enalotto, model, slipType) ||
            EnalottoModelMarksTypeBoxes(model))
            return true;
        PrintError(EnalottoNoTypeBoxesMessage());
    }
}

// "DgStampaSchedine" on the record until it is cancelled (false) or holds a number of columns a
// slip can hold and settings the model's printer takes.
bool RunPrintDialog(TSlipPrintSettingsBytes& bytes, const std::string& name, TGame game, int model, uint16_t slipType)
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgStampaSchedine");
    if (!d || !TProgram::Desktop || d->DataSize() != bytes.size()) return false;
    d->Title = "Stampa Schedine : " + name;
    for (;;) {
        d->SetData(bytes.data());
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return false;
        TSlipPrintSettingsBytes typed{};
        d->GetData(typed.data());
        bytes = typed;
        const std::optional<int32_t> columns = NumberTextValue(TSlipPrintSettingsRecord::Decode(typed).ColumnsPerSlip);
        if (!columns || *columns < 1 || *columns > 9) {
            PrintError("Le colonne per schedina vanno da 1 a 9.");
            // back on the field to mend
            for (TView* v : d->Subviews())
                if (auto* line = dynamic_cast<TInputLine*>(v); line && line->MaxLen == 1) line->Select();
            continue;
        }
        // an offset the printer's bytes cannot hold, or columns its slips do not print, with its range
        TSlipSettingField field = TSlipSettingField::None;
        const std::string problem =
            SlipSettingsProblem(game, model, slipType, TSlipPrintSettingsRecord::Decode(typed), false, &field);
        if (problem.empty()) return true;
        PrintError(problem);
        // back on that field: the input lines stand in the record's order
        int index = 0;
        for (TView* v : d->Subviews())
            if (auto* line = dynamic_cast<TInputLine*>(v))
                if (index++ == int(field)) line->Select();
    }
}

// The Corsa+ of a Totip print: the system's own choice when it can be printed, else "DgCorsaPiu";
// false, after saying what is wrong, when this pass cannot print.
bool PlusRacesReady(const std::string& name)
{
    TPlusRaceSelection selection;
    if (SlipPrintFiles().ReadPlusRacesTotip(name, selection)) {
        SlipPrint().PlusRace = selection;
        return true;
    }
    std::array<uint8_t, 5> record{uint8_t(selection.RaceMask & 0xFF), uint8_t(selection.RaceMask >> 8), 1, '2', 0};
    if (ExecResourceDialog("DgCorsaPiu", record.data(), record.size()) == cmCancel) return false;
    selection.RaceMask = uint16_t(record[0] | (record[1] << 8));
    selection.CountText = std::string(reinterpret_cast<const char*>(record.data() + 3), std::min<size_t>(record[2], 2));
    const int races = std::popcount(selection.RaceMask);
    const std::optional<int32_t> count = NumberTextValue(selection.CountText);
    SignForecastTables().PlusRaceCount = uint16_t(count.value_or(0));
    std::string problem;
    if (races == 1)
        problem = "una sola corsa è stata scelta."_cp;
    else if (!count)
        problem = "il numero delle corse giocate non è un numero."_cp;
    else if (*count == 1)
        problem = "si gioca almeno su due corse."_cp;
    else if (*count > races)
        problem = "le corse giocate sono più di quelle scelte."_cp;
    if (!problem.empty()) {
        PrintError("Non posso stampare la Corsa+: " + problem);
        return false;
    }
    SlipPrint().PlusRace = selection;
    return true;
}

// One pass to the printer: the driver of the model on the port or on a spool file queued after it.
// False when the output failed (the print stops).
bool PrintPass(TGame game, int model, int variant, uint16_t slipType, const std::string& name)
{
    if (!SlipDriverAvailable(game, model, slipType)) {
        // nothing is opened for a model that cannot print, nor queued
        PrintMessage(NoSlipDriverMessage(game, model), mfWarning | mfOKButton);
        return true;
    }
    const TSlipDriverChoice choice = SlipDriverChoice(game, model, slipType);
    const TGamePrinterRecord printer = GamePrinter(game);
    const bool direct = choice.Direct || SpoolerSettingsMode() == 2;
    std::string spoolPath;
    std::string error;
    if (direct) {
        if (printer.SlipPort <= 2) {
            std::unique_ptr<TByteSink> port = PrinterPortOpener()(printer.SlipPort, error);
            if (!port) {
                PrintError(error);
                return false;
            }
            PrinterText().Attach(std::move(port));
        }
    } else {
        if (printer.SlipPort > 2) {
            PrintError("Lo Spooler stampa solo sulle porte LPT1, LPT2 e LPT3: la stampante delle schedine è su "_cp +
                       std::string(PrinterPortTexts[std::min<size_t>(printer.SlipPort, 5)].substr(6, 4)) + ".");
            return false;
        }
        std::unique_ptr<TSpoolFileSink> spool = CreateSpoolFile(game, error);
        if (!spool) {
            PrintError(error);
            return false;
        }
        spoolPath = spool->Path();
        PrinterText().Attach(std::move(spool));
    }
    TSlipDriverCall call;
    call.Game = game;
    call.Model = model;
    call.SlipType = slipType;
    call.SettingsVariant = variant;
    RunSlipDriver(call);
    if (!PrinterText().Attached()) return true;
    // a driver that sent nothing (a question answered No) leaves no empty print behind
    if (PrinterText().BytesSent() == 0) {
        PrinterText().Finish(false);
        return true;
    }
    if (!PrinterText().Finish(true)) {
        PrintError(PrinterText().Failure());
        return false;
    }
    if (!spoolPath.empty()) PrintSpooler().AddJob(spoolPath, name, uint8_t(printer.SlipPort), uint8_t((GameNumber(game) - 1) * 3 + 2));
    return true;
}

}  // namespace

std::string LottoWheelsCostWarning(uint16_t wheels)
{
    const int count = std::popcount(uint16_t(wheels & 0x07FF));
    if (count <= 1) return {};
    return "A causa delle più ruote scelte il costo reale del sistema giocato é "_cp + std::to_string(count) +
           " volte quello delle schedine !";
}

void PrintSlips(TColumnFileReader& reader, const std::string& name, uint16_t slipType, bool fileGiven)
{
    TSlipPrintState& s = SlipPrint();
    const TGame game = reader.Game();
    const int model = GamePrinter(game).SlipModel;
    // a model that cannot print the slips says so before the user fills in a dialog for nothing (an
    // Enalotto model with no driver for either form before the form is asked); a batch of receipts,
    // which shows no dialog, is told by its pass
    auto cannotPrint = [&](uint16_t type) {
        if (s.ReceiptsOnly || SlipDriverAvailable(game, model, type)) return false;
        PrintMessage(NoSlipDriverMessage(game, model), mfWarning | mfOKButton);
        return true;
    };
    int variant = GameNumber(game);
    if (game == TGame::Enalotto) {
        if (slipType > 6) {
            if (!SlipDriverAvailable(game, model, 6) && cannotPrint(0)) return;
            if (!AskEnalottoSlipType(slipType, model)) return;
        }
        if (slipType == 6) variant = EnalottoForm6Variant;
    } else {
        slipType = 0;
    }
    if (cannotPrint(slipType)) return;
    TSlipPrintSettingsBytes& bytes = SlipPrintSettingsBytes(variant, model);
    TSlipPrintSettingsRecord record = TSlipPrintSettingsRecord::Decode(bytes);
    // the slips are counted with the columns a slip the dialog will show ("5" for a text that is no
    // number, "1" for Lotto, whose coupon shows one column); a batch shows no dialog, and a stored 0
    // would print the receipt of a file of empty slips
    const char* perSlipDefault = game == TGame::Lotto ? "1" : "5";
    record.ColumnsPerSlip = WithDefault(record.ColumnsPerSlip, perSlipDefault);
    int32_t perSlip = NumberTextOrZero(record.ColumnsPerSlip);
    if (s.ReceiptsOnly && (perSlip < 1 || perSlip > 9)) {
        perSlip = NumberTextOrZero(perSlipDefault);
        record.ColumnsPerSlip = perSlipDefault;
    }
    s.SettingsVariant = variant;
    s.SlipModel = model;
    s.SlipType = slipType;
    BeginSlipPrint(game, reader, name, std::max<int32_t>(perSlip, 0));
    record.FirstSlip = "1";
    record.LastSlip = std::to_string(s.SlipCount);
    int32_t rememberedPerSlip = s.ColumnsPerSlipValue;
    int32_t rememberedCount = s.SlipCount;
    TBlankReceipt receipt(!fileGiven);
    if (!s.ReceiptsOnly) {
        s.FirstReceiptPending = false;
        if (game == TGame::Lotto) {
            ReadLottoWheels(reader);
            const std::string warning = LottoWheelsCostWarning(LottoStakes().LottoWheels);
            if (!warning.empty()) PrintMessage(warning, mfWarning | mfOKButton);
        }
    }
    for (;;) {
        StartSlipPass();
        if (s.ReceiptsOnly) {
            record.PrintMode = 1;
        } else {
            record.LeftOffset = WithDefault(record.LeftOffset, "10");
            record.TopOffset = WithDefault(record.TopOffset, "135");
            record.RowPitch = WithDefault(record.RowPitch, "21");
            record.ColumnsPerSlip = WithDefault(record.ColumnsPerSlip, perSlipDefault);
            if (record.PrintMode > 1) record.PrintMode = 0;
            bytes = record.Encode();
            const bool confirmed = RunPrintDialog(bytes, name, game, model, slipType);
            record = TSlipPrintSettingsRecord::Decode(bytes);
            if (!confirmed) {
                record.PrintMode = 0;
                bytes = record.Encode();
                break;
            }
            perSlip = NumberTextOrZero(record.ColumnsPerSlip);
            s.ColumnsPerSlipValue = perSlip;
            // the slips of the columns a slip holds now; a range left at "all" still prints all
            const int32_t count = SlipCountOf(s.FileColumnCount, perSlip);
            if (perSlip != rememberedPerSlip && NumberTextOrZero(record.LastSlip) == rememberedCount)
                record.LastSlip = std::to_string(count);
            s.SlipCount = count;
            rememberedPerSlip = perSlip;
            rememberedCount = count;
        }
        bytes = record.Encode();
        bool printing = true;
        if (game == TGame::Totip && record.PrintMode == 1 && !PlusRacesReady(name)) printing = false;
        const bool carryOn = !printing || PrintPass(game, model, variant, slipType, name);
        record.PrintMode = 0;
        bytes = record.Encode();
        if (s.ReceiptsOnly || !carryOn) break;
    }
}

void PrintSlipsFromColumnFile(const std::string& dir, const std::string& name, bool given, uint16_t slipType)
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game)) return;
    const std::string directory = SlipPrintFiles().EnterColumnsDir(dir);
    if (directory.empty()) return;
    for (;;) {
        std::string path;
        if (given) {
            path = FindCaseInsensitive(name.find('/') == std::string::npos ? directory + name : name);
        } else {
            if (!SlipPrintFiles().ChooseColumnFile(directory, name, path)) break;
            SlipPrint().ReceiptsOnly = false;
            slipType = 10;
        }
        std::string base = path.substr(path.find_last_of('/') + 1);
        if (const size_t dot = base.find('.'); dot != std::string::npos) base.erase(dot);
        TColumnFileReader reader(game);
        if (!reader.Open(path))
            PrintError(CannotLoadColumnFileMessage());
        else if (reader.CheckColumnFileTrailer())
            PrintError("Il file presenta un numero di risultati non corretto !");
        else
            PrintSlips(reader, base.substr(0, 8), slipType, given);
        SlipPrint().ColumnFileStream = nullptr;
        if (given) break;
    }
    SlipPrintFiles().LeaveColumnsDir();
}
