// Filling the hooks of the desk gadgets at start, with the start of their units.
#include "gadgets/gadget_hooks_filling.h"

#include "gadgets/agenda_window.h"
#include "gadgets/bbs_settings.h"
#include "gadgets/calculator.h"
#include "gadgets/companion_programs.h"
#include "gadgets/desk_indicators.h"
#include "gadgets/gadget_commands.h"
#include "gadgets/music_player.h"
#include "gadgets/private_copy_installer.h"
#include "gadgets/serial_link.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/shell_state.h"

// Connects the desk gadgets to the hook tables through which the rest of the program reaches them,
// then starts their units. Small lambdas adapt constructors and functions to the hook signatures,
// returning each gadget as a plain TView. The agenda path is put together when the hook is called,
// so it follows the program directory of that moment. The Ferl7 link goes into the forecast tools'
// table instead, and the calculator's stream types are registered here as well.
void FillGadgetHooks()
{
    TGadgetCommands& g = GadgetCommands();
    g.WritePrivateCopyInstallDisks = WritePrivateCopyInstallDisks;
    g.ExecLaunchSettingsDialog = ExecLaunchSettingsDialog;
    g.ExecBbsConfigDialog = ExecBbsConfigDialog;
    g.RunCompanionProgram = RunCompanionProgram;
    g.OpenAgenda = [] { OpenAgenda(Shell().ProgramDir + "VELMAR.AGE"); };
    g.FindAgendaWindow = []() -> TView* { return FindAgendaWindow(); };
    g.NewClockView = [](const TRect& bounds) -> TView* { return new TClockView(bounds); };
    g.NewHeapView = [](const TRect& bounds) -> TView* { return new THeapView(bounds); };
    g.NewFreeBytesView = [](const TRect& bounds) -> TView* { return new TFreeBytesView(bounds); };
    g.NewCalculatorWindow = []() -> TView* { return new TCalculator(); };
    ForecastTools().RunFerl7Link = RunFerl7Link;
    // the units' own start
    RegisterCalculatorTypes();
    InitMusicUnit();
    InitBbsUnit();
    InitSerialPortUnit();
    InstallUartDriver();
}
