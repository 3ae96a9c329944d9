// The system summary viewer.
#include "app/system_summary.h"

#include <filesystem>

#include "core/system_state.h"
#include "reports/report_commands.h"
#include "systems/current_directory.h"
#include "systems/game_directory_pairs.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/shell_state.h"
#include "ui/text_view_window.h"

namespace {

// The help context of the summary viewer.
constexpr uint16_t hcSystemSummary = 2092;

std::string ReportsMissingText(const std::string& fileName)
{
    // the editor does not wrap: lines that fit the narrowest desktop
    return Utf8ToCp437("\n  Il riepilogo del sistema è il prospetto che scrive la funzione dei prospetti,\n"
                       "  che non è attiva in questa versione.\n\n"
                       "  Quando lo sarà, questa finestra mostrerà il file ") +
           fileName + Utf8ToCp437("\n  con il pronostico, le condizioni, i Link e lo sviluppo del sistema.\n");
}

}  // namespace

std::string SystemSummaryFileName(const std::string& systemName, TGame game)
{
    size_t dot = systemName.find('.');
    std::string base = dot == std::string::npos ? std::string() : systemName.substr(0, dot);
    return base + ".VI" + char('0' + GameNumber(game));
}

void ShowSystemSummary()
{
    TProgram* app = TProgram::Application;
    TShellState& shell = Shell();
    const TGame game = shell.CurrentGame;
    if (!app || !TProgram::Desktop || !IsGame(game)) return;
    ReportCommands().WriteSystemReport();
    if (!EnterSystemsDir()) return;
    const std::string name = SystemSummaryFileName(SystemState().SystemFileNames[size_t(game)], game);
    const std::string path = CurrentDirectory() + name;
    const TRect bounds = TProgram::Desktop->GetExtent();
    std::error_code ec;
    TTextViewWindow* w = !ReportCommands().WriteSystemReport.Filled() && !std::filesystem::exists(path, ec)
                             ? new TTextViewWindow(bounds, path, wnNoNumber, ReportsMissingText(name))
                             : new TTextViewWindow(bounds, path, wnNoNumber);
    bool shown = false;
    if (app->ValidView(w)) {
        w->HelpCtx = hcSystemSummary;
        TProgram::Desktop->Insert(w);
        Delay(100);
        shell.SummaryViewerOpen = true;
        shown = true;
    }
    LeaveSystemsDir();
    if (!shown) return;
    // menus do not reopen over the viewer; closing it gives the option back
    shell.SavedMenuStaysOpen = shell.MenuStaysOpen;
    shell.MenuStaysOpen = false;
}
