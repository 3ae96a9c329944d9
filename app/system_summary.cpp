// The system summary viewer.
#include "app/system_summary.h"

#include "core/system_state.h"
#include "reports/report_commands.h"
#include "systems/report_file_printing.h"
#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/shell_state.h"
#include "ui/text_view_window.h"

namespace {

// The help context of the summary viewer.
constexpr uint16_t hcSystemSummary = 2092;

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
    // a report that could not be written was told, and no older one is shown in its place
    if (!ReportCommands().WriteSystemReport()) return;
    const std::string path = ReportFilesDir(game) + SystemSummaryFileName(SystemState().SystemFileNames[size_t(game)], game);
    TTextViewWindow* w = new TTextViewWindow(TProgram::Desktop->GetExtent(), path, wnNoNumber);
    if (!app->ValidView(w)) return;
    w->HelpCtx = hcSystemSummary;
    TProgram::Desktop->Insert(w);
    Delay(100);
    shell.SummaryViewerOpen = true;
    // menus do not reopen over the viewer; closing it gives the option back
    shell.SavedMenuStaysOpen = shell.MenuStaysOpen;
    shell.MenuStaysOpen = false;
}
