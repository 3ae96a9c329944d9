// The printer configuration of a game.
#include "slips/printer_configuration.h"

#include <algorithm>

#include "slips/print_services.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/combo_list.h"
#include "tv/input_line.h"
#include "ui/panel.h"
#include "ui/shell_state.h"

namespace {

// The items of a drop-down list in the order given.
class TListOrderItems : public TComboItems {
public:
    using TComboItems::TComboItems;
    // Whatever two items are compared, the answer is the same, so the texts themselves have no
    // influence on their places and stay in the order of insertion.
    int Compare(const void*, const void*) const override { return -1; }
};

TComboItems* Items(const std::vector<std::string_view>& texts)
{
    auto* items = new TListOrderItems(int(texts.size()), 1);
    for (std::string_view t : texts) items->InsertStr(PaddedPrinterText(t));
    return items;
}

// Takes off blanks at the end only. A field of nothing but blanks becomes empty, which
// PrinterDialogTextsOf takes as not filled in yet.
std::string Trimmed(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(text.substr(0, end));
}

// The index of the first name equal to the text (blanks at their ends aside), or -1.
template <class Names>
int IndexOfText(const Names& names, std::string_view text, size_t count)
{
    const std::string t = Trimmed(text);
    for (size_t i = 0; i < count && i < names.size(); ++i)
        if (Trimmed(names[i]) == t) return int(i);
    return -1;
}

}  // namespace

std::unique_ptr<TDialog> BuildConfigurePrintersDialog(TGame game)
{
    auto d = std::make_unique<TDialog>(TRect(16, 1, 65, 17), "Configura Stampe");
    d->HelpCtx = hcConfigurePrinters;
    auto* panel = new TPanel(TRect(2, 2, 47, 12), true);
    panel->Insert(new TStaticText(TRect(0, 0, 45, 1), std::string(45, ' ')));
    const std::vector<std::string_view> ports(PrinterPortTexts.begin(), PrinterPortTexts.end());
    // Reports and listings may use only the first three ports, while slips are offered the whole
    // list. CheckSlipPrinterPort searches within the same limits.
    const std::vector<std::string_view> lptPorts(PrinterPortTexts.begin(), PrinterPortTexts.begin() + 3);
    const std::vector<std::string_view> kinds(ReportPrinterKinds.begin(), ReportPrinterKinds.end());
    // a row of the panel: its label, its line of 29 characters and the line's drop-down button. Up and
    // Down move among the lines through the panel (a line that turned them into Tab would send the
    // focus out of the panel, to the buttons)
    auto row = [&](int y, const char* label, const std::vector<std::string_view>& texts, uint16_t helpCtx) {
        auto* line = new TInputLine(TRect(11, y, 42, y + 1), int(PrinterDialogTextLength));
        line->HelpCtx = helpCtx;
        // The label is tied to the line, so its hot key moves the focus there.
        panel->Insert(new TLabel(TRect(0, y, 11, y + 1), label, line));
        panel->Insert(line);
        // No button may come back; the line then stands without its list, and the rest of the row
        // is unaffected.
        if (TComboButton* button = NewComboButton(TRect(42, y, 45, y + 1), line, Items(texts))) {
            button->HelpCtx = helpCtx;
            panel->Insert(button);
        }
    };
    // Turbo Vision groups pass their data view by view in the order of insertion. The rows
    // therefore have to keep the order of the texts in the dialog's record: changing one without
    // the other would put texts into the wrong lines.
    row(1, "~S~chedine", PrinterModelNames(game), hcSlipPrinterLines);
    row(2, "Su       ", ports, hcSlipPrinterLines);
    panel->Insert(new TStaticText(TRect(0, 3, 45, 4), ""));
    row(4, "~P~rospetto", kinds, hcReportPrinterLines);
    row(5, "Su       ", lptPorts, hcReportPrinterLines);
    panel->Insert(new TStaticText(TRect(0, 6, 45, 7), ""));
    row(7, "~C~olonne", kinds, hcListingPrinterLines);
    row(8, "Su       ", lptPorts, hcListingPrinterLines);
    panel->Insert(new TStaticText(TRect(0, 9, 45, 10), ""));
    panel->SelectNext(false);
    d->Insert(panel);
    auto button = [&](int x0, int x1, const char* title, uint16_t command, uint8_t flags, uint16_t hotKey, uint16_t helpCtx) {
        auto* b = new TClickButton(TRect(x0, 13, x1, 15), title, command, flags, hotKey);
        b->HelpCtx = helpCtx;
        d->Insert(b);
    };
    button(7, 19, "O~K~", cmOK, bfDefault, kbAltK, 1001);
    button(19, 31, "Annulla", cmCancel, bfNormal, kbEsc, 1002);
    button(31, 43, "Aiuto", cmHelp, bfNormal, kbF1, hcConfigurePrinters);
    d->SelectNext(false);
    return d;
}

// Turns the texts back into indexes. A text that matches no name leaves that field of printer as
// the caller filled it. The fields are written even when the answer is false, so the caller should
// pass a copy and store it only on true.
bool CheckSlipPrinterPort(TGame game, const TPrinterDialogRecord& texts, TGamePrinterRecord& printer)
{
    const std::vector<std::string_view>& models = PrinterModelNames(game);
    if (const int m = IndexOfText(models, texts.Texts[pdSlipModel], models.size()); m >= 0) printer.SlipModel = uint16_t(m);
    if (const int p = IndexOfText(PrinterPortTexts, texts.Texts[pdSlipPort], 6); p >= 0) printer.SlipPort = uint16_t(p);
    if (const int p = IndexOfText(PrinterPortTexts, texts.Texts[pdReportPort], 3); p >= 0) printer.ReportPort = uint16_t(p);
    if (const int p = IndexOfText(PrinterPortTexts, texts.Texts[pdListingPort], 3); p >= 0) printer.ListingPort = uint16_t(p);
    const bool serialTerminal = printer.SlipModel == SerialSlipTerminalModel(game);
    // The serial terminal needs a port of index 3 to 5 and every other model one of 0 to 2. Port 4
    // is thus accepted with the terminal and refused with another model; port 1 is the reverse.
    return serialTerminal ? printer.SlipPort >= 3 && printer.SlipPort <= 5 : printer.SlipPort <= 2;
}

// Texts already kept for the game win; only blank ones are filled from the stored indexes. The two
// printer kinds have no index here and start with the first name of the list.
TPrinterDialogRecord PrinterDialogTextsOf(TGame game)
{
    TPrinterDialogRecord texts = PrinterDialogData(game);
    const TGamePrinterRecord printer = GamePrinter(game);
    const std::vector<std::string_view>& models = PrinterModelNames(game);
    auto fill = [&](int field, std::string_view name) {
        if (Trimmed(texts.Texts[size_t(field)]).empty()) texts.Texts[size_t(field)] = PaddedPrinterText(name);
    };
    // An index outside its table leaves the field blank instead of reading past the end.
    if (printer.SlipModel < models.size()) fill(pdSlipModel, models[printer.SlipModel]);
    if (printer.SlipPort < 6) fill(pdSlipPort, PrinterPortTexts[printer.SlipPort]);
    fill(pdReportKind, ReportPrinterKinds[0]);
    if (printer.ReportPort < 3) fill(pdReportPort, PrinterPortTexts[printer.ReportPort]);
    fill(pdListingKind, ReportPrinterKinds[0]);
    if (printer.ListingPort < 3) fill(pdListingPort, PrinterPortTexts[printer.ListingPort]);
    return texts;
}

void ConfigurePrinters()
{
    const TGame game = Shell().CurrentGame;
    if (!IsGame(game) || !TProgram::Desktop) return;
    std::unique_ptr<TDialog> d = BuildConfigurePrintersDialog(game);
    // Lives outside the loop: after a refusal the bytes hold what the user chose, and SetData
    // shows it again.
    TPrinterDialogBytes bytes = PrinterDialogTextsOf(game).Encode();
    for (;;) {
        d->SetData(bytes.data());
        // Cancel leaves before anything is stored, even after earlier refusals.
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel) break;
        d->GetData(bytes.data());
        const TPrinterDialogRecord texts = TPrinterDialogRecord::Decode(bytes);
        // Taken afresh in each round, so indexes from a refused try do not carry over into the
        // next.
        TGamePrinterRecord printer = GamePrinter(game);
        // only an accepted choice is kept: a refused one stays in the dialog for the user to mend
        if (CheckSlipPrinterPort(game, texts, printer)) {
            // Texts and indexes are stored together. The dialog prefers the kept texts when it
            // opens again, so storing the indexes alone would show an old choice.
            SetPrinterDialogData(game, texts);
            SetGamePrinter(game, printer);
            break;
        }
        PrintMessage("Attenzione , la stampante delle schedine è incompatibile con la porta scelta !"_cp,
                     mfError | mfOKButton);
    }
}
