// The report files of a system, their writer and the print command.
#include "reports/report_files.h"

#include <array>
#include <filesystem>
#include <optional>

#include "conditions/condition_store.h"
#include "core/number_text.h"
#include "core/run_records.h"
#include "expand/expansion_family.h"
#include "expand/expansion_settings.h"
#include "reports/report_bodies.h"
#include "reports/report_heading.h"
#include "reports/report_text.h"
#include "systems/report_file_printing.h"
#include "tv/commands.h"
#include "tv/safe_save.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

// Produces the two report files of a system and prints the printer's one in copies.
// WriteSystemReport first has the game's conditions prepared, comparing their states before and
// after to learn which were refused, then builds each version through ReportBody and saves it. The
// refusals are kept per game and kind with a fingerprint of the record, and the report bodies ask
// for them through ConditionRefused. Printing goes ahead only after both files were written.
const char* const RefusedConditionLine = "CONDIZIONE RESPINTA DAL CONTROLLO: NON E' USATA NELLO SVILUPPO.";

namespace {

constexpr uint16_t hcReportCopiesLine = 2337;
constexpr uint16_t hcReportCopiesHelp = 2338;

// Per game the kinds the preparation refused, each with the fingerprint of its record then: held
// while the kind stays suspended with that record (a system loaded since is another system).
std::array<std::array<std::optional<uint64_t>, ConditionKindCount>, 7>& RefusedKinds()
{
    // Built at first use and kept for the whole run, so refusals survive from one report to the
    // next. The first index is the game, the second KindIndex.
    static std::array<std::array<std::optional<uint64_t>, ConditionKindCount>, 7> refused{};
    return refused;
}

// Mixes the record's bytes in order by xor and multiplication, in the manner of FNV-1a, so a
// changed or moved byte normally gives another value. A kind without data has no fingerprint and
// therefore cannot be held as refused.
std::optional<uint64_t> RecordFingerprint(TGame game, TConditionKind kind)
{
    TConditionData* data = KindData(game, kind);
    if (!data) return std::nullopt;
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : data->Record()) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// The game's conditions compiled as for an expansion; the kinds it turns from active to suspended
// are noted as refused, and a kind no longer suspended is no longer refused.
void PrepareReportedConditions(TGame game)
{
    // The states must be copied before the preparation changes them; afterwards a kind refused
    // just now would look like one that was already suspended.
    std::array<uint16_t, ConditionKindCount> before{};
    for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game)))
        if (GameHasKind(game, info.Kind)) before[KindIndex(info.Kind)] = KindState(game, info.Kind);
    if (const TExpansionFamily* family = ExpansionFamilyOf(game); family && family->PrepareConditions)
        family->PrepareConditions(game);
    auto& refused = RefusedKinds()[size_t(game)];
    for (const TConditionKindInfo& info : KindsOfFamily(FamilyOfGame(game))) {
        if (!GameHasKind(game, info.Kind)) continue;
        const size_t k = KindIndex(info.Kind);
        // A kind suspended both before and after falls through both branches and keeps its earlier
        // mark. So a second report still shows a refusal found by the first, while a kind that was
        // suspended without a refusal gains no mark.
        if (KindState(game, info.Kind) != ConditionSuspended)
            refused[k].reset();
        else if (before[k] == ConditionActive)
            refused[k] = RecordFingerprint(game, info.Kind);
    }
}

}  // namespace

std::string ReportFileName(TGame game, bool printerVersion)
{
    // The game number must be a single digit, as it is added to the character 0: game 1 ends in
    // .TB1 or .VI1.
    return ReportBaseName(game) + (printerVersion ? ".TB" : ".VI") + char('0' + GameNumber(game));
}

bool ReportPrinterInColour(TGame game)
{
    // the third string[29] of the game's printer record is the report printer's kind; a kind that is
    // neither known text prints in black and white
    if (!RunRecordsBuilt() || !IsGame(game)) return false;
    const auto& record = RunRecords().PrinterDialogData[size_t(game)];
    // Each string[29] takes 30 bytes with its length byte, so the third starts at 60 and its text
    // at 61. The length is capped at 29 to keep the read inside the field.
    const size_t at = 2 * 30;
    const size_t length = std::min<size_t>(record[at], 29);
    // The trailing blanks belong to the comparison: the stored name must fill all 29 characters to
    // match.
    return std::string(reinterpret_cast<const char*>(record.data()) + at + 1, length) == "Canon BJC-4000 a colori      ";
}

// Does not prepare the conditions itself; WriteSystemReport does that once, so both versions
// describe the same states.
std::string ReportBody(TGame game, bool toPrinter, bool colour)
{
    TReportText out(toPrinter, colour);
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: WriteReport1X2(out, game); break;
    case TGame::Enalotto:
    case TGame::Lotto: WriteReportLottoEnalotto(out, game); break;
    case TGame::Totogol: WriteReportTotogol(out, game); break;
    case TGame::Tris: WriteReportTris(out, game); break;
    default: break;
    }
    return out.Take();
}

// The mark alone does not count: the kind must still be suspended and its record unchanged. Once
// the record is edited or another system brings a different one, the fingerprints differ and the
// answer is false.
bool ConditionRefused(TGame game, TConditionKind kind)
{
    if (!IsGame(game) || KindState(game, kind) != ConditionSuspended) return false;
    const std::optional<uint64_t>& refused = RefusedKinds()[size_t(game)][KindIndex(kind)];
    return refused && refused == RecordFingerprint(game, kind);
}

void ForgetRefusedConditions()
{
    for (auto& game : RefusedKinds()) game.fill(std::nullopt);
}

bool WriteSystemReport(TGame game)
{
    if (!IsGame(game)) return false;
    PrepareReportedConditions(game);
    const bool colour = ReportPrinterInColour(game);
    const std::string dir = ReportFilesDir(game);
    std::error_code ec;
    // A failure here is not reported on its own; it shows when the save into that folder fails.
    std::filesystem::create_directories(dir, ec);
    bool written = true;
    // Both versions are tried even if the first fails, so the user hears of each file that could
    // not be written.
    for (bool printerVersion : {true, false}) {
        const std::string text = ReportBody(game, printerVersion, printerVersion && colour);
        const std::string name = ReportFileName(game, printerVersion);
        if (!SafeSave(dir + name, [&text](TStream& s) { s.Write(text.data(), text.size()); })) {
            FileDialogs().Error("Non posso creare il file prospetto " + dir + name + ".");
            written = false;
        }
    }
    return written;
}

void PrintSystemReport(TGame game)
{
    if (!IsGame(game)) return;
    // The box takes 3 characters, so the proposed share count is cut to that length.
    std::string text = ExpansionSettings(game).ShareCount.Get().substr(0, 3);
    if (InputNumberBox(TRect(22, 8, 62, 15), "Stampa Prospetto", "Quante Copie ? ", text, 3, hcReportCopiesLine,
                       hcReportCopiesHelp) == cmCancel)
        return;
    const std::optional<int32_t> copies = NumberTextValue(text);
    if (!copies || *copies < 1 || *copies > 255) {
        FileDialogs().Error("Numero di copie non valido: scrivi un numero da 1 a 255.");
        return;
    }
    // Stopping here keeps an older report file from being printed as the current one.
    if (!WriteSystemReport(game)) return;
    const std::string base = ReportBaseName(game);
    // The first copy that fails ends the run, and the remaining copies are not tried.
    for (int copy = 1; copy <= *copies; ++copy)
        if (!PrintReportFile(base, true)) return;
}
