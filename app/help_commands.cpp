// Help: one window on VELMAR.HLP at a time; while it is open, asking again changes its topic.
#include "app/help_commands.h"

#include <memory>

#include "app/bet_systems_app.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/help_file.h"
#include "tv/help_window.h"
#include "tv/program.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

// The help context of the help window itself.
constexpr uint16_t hcHelpWindow = 4;

}  // namespace

void RegisterHelpFileTypes()
{
    RegisterHelpFile();
}

void ShowHelp(uint16_t helpCtx)
{
    TProgram* app = TProgram::Application;
    if (!app || !TProgram::Desktop) return;
    TShellState& shell = Shell();
    if (shell.HelpOpen) {
        TEvent e;
        e.What = evCommand;
        e.Command = cmHelpTopicSwitch;
        e.InfoLong = helpCtx;
        app->PutEvent(e);
        return;
    }
    auto file = std::make_unique<THelpFile>(
        std::make_unique<TBufStream>(shell.ShippedDir + std::string(ProductStem) + ".HLP", stOpenRead, 1024));
    if (file->Status() != stOk) {
        AppMessageBox("Non posso aprire il file di aiuto VELMAR.HLP."_cp, mfError | mfOKButton);
        return;
    }
    TView* w = app->ValidView(new THelpWindow(std::move(file), helpCtx));
    if (!w) return;
    std::unique_ptr<TView> own(w);
    w->HelpCtx = hcHelpWindow;
    shell.HelpOpen = true;
    try {
        TProgram::Desktop->ExecView(w);
    } catch (...) {
        shell.HelpOpen = false;
        throw;
    }
    shell.HelpOpen = false;
}

void ShowHelpTopic(uint16_t helpCtx)
{
    ShowHelp(helpCtx);
}
