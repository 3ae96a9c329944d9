// Help: one window on VELMAR.HLP at a time, in front of everything (an open menu too); while it is
// open the status line's help commands change its topic and nothing opens a second one.
#include "app/help_commands.h"

#include <memory>

#include "app/bet_systems_app.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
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
    TShellState& shell = Shell();
    if (!app || shell.HelpOpen) return;
    shell.HelpOpen = true;
    struct TClosed {
        ~TClosed() { Shell().HelpOpen = false; }
    } closed;
    auto file = std::make_unique<THelpFile>(
        std::make_unique<TBufStream>(shell.ShippedDir + std::string(ProductStem) + ".HLP", stOpenRead, 1024));
    if (file->Status() != stOk) {
        AppMessageBox("\n\x03Non posso aprire il file di help", mfError | mfOKButton);
        return;
    }
    TView* w = app->ValidView(new THelpWindow(std::move(file), helpCtx));
    if (!w) return;
    std::unique_ptr<TView> own(w);
    w->HelpCtx = hcHelpWindow;
    // on the application's own group, so that it stands in front of an open menu as well
    app->ExecView(w);
}

void ShowHelpTopic(uint16_t helpCtx)
{
    TProgram* app = TProgram::Application;
    if (!app) return;
    if (!Shell().HelpOpen) {
        ShowHelp(helpCtx);
        return;
    }
    // the open window's viewer takes it
    TEvent e;
    e.What = evCommand;
    e.Command = cmHelpTopicSwitch;
    e.InfoLong = helpCtx;
    app->PutEvent(e);
}
