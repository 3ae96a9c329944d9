// The shared pieces of the immediate reduced systems.
#include "reduce/immediate_reduced.h"

#include <cctype>
#include <memory>

#include "core/byte_sink.h"
#include "core/column_file.h"
#include "reports/report_commands.h"
#include "slips/receipt_texts.h"
#include "slips/slip_print_state.h"
#include "slips/slip_commands.h"
#include "systems/column_file_viewing.h"
#include "systems/dos_files.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/filter_validator.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/file_dialogs.h"

namespace {

// Carries an immediate reduced system from the choice of a matrix to its output. RunReducedChooser
// reads two typed numbers through ChoiceLine, LineText and ChoiceValue and hands back a list entry
// and a print kind. A caller names the column file with NextNumberedFileName, writes it with
// WriteAppliedColumns and outputs it with PrintImmediateReduced. The receipt texts are
// program-wide state, so SetReducedReceipt must come before the printing and ReleaseReducedReceipt
// after it.
TInputLine* ChoiceLine(TDialog& d, const TRect& bounds, const std::string& preset, uint16_t helpCtx)
{
    auto* line = new TInputLine(bounds, 2);
    line->SetValidator(new TFilterValidator(TCharSet("0123456789")));
    line->HelpCtx = helpCtx;
    TShortText<2> text;
    text.Assign(preset);
    line->SetData(&text);
    d.Insert(line);
    return line;
}

// The buffer has the same two-character size as the one ChoiceLine fills, because GetData copies
// the line's record straight into it.
std::string LineText(TInputLine* line)
{
    TShortText<2> text;
    line->GetData(&text);
    return text.Text();
}

}  // namespace

// Gaps are not reused: with RIDL001.SCH and RIDL007.SCH present the result is RIDL008.SCH. A
// directory that can't be listed counts as empty, so the search starts at 001. dir must end with
// its separator, since the name is simply appended.
std::string NextNumberedFileName(const std::string& dir, const std::string& prefix)
{
    std::vector<TDosDirEntry> entries;
    int highest = 0;
    if (ListDirectory(dir, entries)) {
        const std::string upperPrefix = UpperCaseName(prefix);
        for (const TDosDirEntry& e : entries) {
            const std::string name = UpperCaseName(e.Name);
            // The 5 is one digit plus ".SCH"; this minimum also keeps the substr and compare
            // positions below inside the name.
            if (name.size() < prefix.size() + 5 || name.compare(0, prefix.size(), upperPrefix) != 0 ||
                name.compare(name.size() - 4, 4, ".SCH") != 0)
                continue;
            const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
            // Six digits at most keep std::stoi within an int.
            if (digits.size() < 3 || digits.size() > 6) continue;
            bool allDigits = true;
            for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
            if (allDigits) highest = std::max(highest, std::stoi(digits));
        }
    }
    // The scan skips names with more than 6 digits, so the candidate is still looked up on disk
    // and the number raised until no such file exists.
    for (int n = highest + 1;; ++n) {
        std::string number = std::to_string(n);
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
        const std::string name = prefix + number + ".SCH";
        TDosDirEntry entry;
        if (!StatDosEntry(dir + name, entry)) return name;
    }
}

bool WriteAppliedColumns(TGame game, const std::string& path, const TAppliedColumns& columns)
{
    bool ok = false;
    if (std::unique_ptr<TFileSink> sink = TFileSink::Create(path)) {
        const size_t size = ColumnRecordSize(game);
        ColumnFileWriter writer(std::move(sink), size);
        // The trailer is written only when all the records went through; a sink that can't be
        // created leaves ok false and ends in the same error message.
        ok = writer.WriteRecords(columns.Records.data(), columns.Records.size() / size) &&
             writer.FinishWholeColumnFile(columns.ColumnCount, columns.Flags);
    }
    if (!ok) FileDialogs().Error("Errore registrando le colonne.");
    return ok;
}

// The space after the ")" stays: "3) abc" gives " abc". A line without ")" comes back whole.
std::string ListLineRest(const std::string& line)
{
    const size_t close = line.find(')');
    return close == std::string::npos ? line : line.substr(close + 1);
}

void SetReducedReceipt(const std::vector<std::string>& lines)
{
    TReceiptTexts& receipt = ReceiptTexts();
    receipt.SystemLabel = "RIDOTTO";
    // Every line is reset first, so a shorter list leaves no text of an earlier receipt behind;
    // texts beyond the receipt's lines are dropped.
    for (auto& line : receipt.TextLines) line.reset();
    for (size_t i = 0; i < lines.size() && i < receipt.TextLines.size(); ++i) receipt.TextLines[i] = lines[i];
}

void ReleaseReducedReceipt()
{
    TReceiptTexts& receipt = ReceiptTexts();
    receipt.SystemLabel.reset();
    for (auto& line : receipt.TextLines) line.reset();
}

void PrintImmediateReduced(TPrintKind kind, const std::string& dir, const std::string& name, uint16_t slipType)
{
    switch (kind) {
    case TPrintKind::Slips:
        // These two flags live in the shared slip state and may still hold an earlier print's
        // values, so they are set before the slips start.
        SlipPrint().ReceiptsOnly = false;
        SlipPrint().FirstReceiptPending = false;
        SlipCommands().PrintSlipsFromColumnFile(dir, name, true, slipType);
        break;
    case TPrintKind::Listing: ReportCommands().PrintColumnListing(dir, name, 0, false, true); break;
    case TPrintKind::CompactListing: ReportCommands().PrintColumnListing(dir, name, 0, true, true); break;
    case TPrintKind::Screen: ViewColumnFile(dir, name, true); break;
    }
}

// Spaces are skipped, so " 7" and "7 " both give 7. Blank text, a non-digit or a number above
// count gives 0, which the chooser takes as no choice.
int ChoiceValue(const std::string& text, int count)
{
    if (text.empty() || text.size() > 2) return 0;
    int n = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= count ? n : 0;
}

// choice is written only on success; a cancel, an empty list or an invalid number returns false
// and leaves it as it was.
bool RunReducedChooser(const TRect& bounds, int listX, const TFittingMatrixList& list,
                       const std::function<void(TDialog&)>& decorate, TReducedChoice& choice)
{
    if (!TProgram::Desktop || list.empty()) return false;
    auto d = std::make_unique<TDialog>(bounds, "Ridotti e Stampe Disponibili");
    d->Options |= ofCentered;
    if (decorate) decorate(*d);
    for (size_t i = 0; i < list.size(); ++i)
        d->Insert(new TStaticText(TRect(listX, int(i) + 2, listX + 35, int(i) + 3), list[i].Line));
    const int x = listX + 37;
    // The preset is the number of the last entry, so confirming at once takes the last matrix
    // listed.
    TInputLine* entry = ChoiceLine(*d, TRect(x + 10, 2, x + 15, 3), std::to_string(list.size()), 1422);
    d->Insert(new TLabel(TRect(x, 2, x + 9, 3), "~S~celta", entry));
    // The order of these texts must follow the values of TPrintKind, because the typed number is
    // cast straight to it.
    const char* kinds[] = {"1) Stampa su Schedine", "2) Stampa su Tabulato", "3) Stampa su Tabulato Comp.",
                           "4) Stampa su Video"};
    for (int k = 0; k < 4; ++k) d->Insert(new TStaticText(TRect(x, 4 + k, x + 28, 5 + k), kinds[k]));
    TInputLine* kind = ChoiceLine(*d, TRect(x + 10, 9, x + 15, 10), "1", 1423);
    d->Insert(new TLabel(TRect(x, 9, x + 9, 10), "S~c~elta", kind));
    auto* ok = new TClickButton(TRect(x, 12, x + 10, 14), "O~K~", cmOK, bfDefault, 0);
    ok->HelpCtx = 1001;
    d->Insert(ok);
    auto* cancel = new TClickButton(TRect(x + 11, 12, x + 23, 14), "Annulla", cmCancel, bfNormal, 0);
    cancel->HelpCtx = 1002;
    d->Insert(cancel);
    auto* help = new TClickButton(TRect(x, 15, x + 10, 17), "Aiuto", cmHelp, bfNormal, 0);
    help->HelpCtx = 1424;
    d->Insert(help);
    entry->Select();
    const uint16_t command = TProgram::Desktop->ExecView(d.get());
    if (command == cmCancel) return false;
    // The lines are read while d is still alive, since the dialog owns the views inserted in it.
    const int e = ChoiceValue(LineText(entry), int(list.size()));
    const int k = ChoiceValue(LineText(kind), 4);
    if (e == 0 || k == 0) return false;
    choice.Entry = size_t(e - 1);
    choice.Kind = TPrintKind(k);
    return true;
}
