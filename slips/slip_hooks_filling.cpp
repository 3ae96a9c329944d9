// The slip printing's hooks filled.
#include "slips/slip_hooks_filling.h"

#include "slips/print_spooler.h"
#include "slips/printer_configuration.h"
#include "slips/slip_commands.h"
#include "slips/slip_print_files.h"
#include "slips/slip_printing.h"
#include "slips/spooler.h"

// Ties the slip printing to the tables through which it is called: FillSlipHooks assigns the
// command and spooler entries, while SlipPrintFiles hands out the single table of file services,
// which that filling leaves alone.
TSlipPrintFiles& SlipPrintFiles()
{
    static TSlipPrintFiles files;
    return files;
}

void FillSlipHooks()
{
    TSlipCommands& commands = SlipCommands();
    commands.PrintSlipsFromColumnFile = PrintSlipsFromColumnFile;
    commands.ConfigurePrinters = ConfigurePrinters;
    commands.ExecSpoolerQueueDialog = ExecSpoolerQueueDialog;
    commands.ExecConfigureSpoolerDialog = ExecConfigureSpoolerDialog;
    TSpoolerHooks& spooler = Spooler();
    // These lambdas ask for PrintSpooler() at each call, so filling the table does not touch the
    // spooler.
    spooler.SpoolerJobCount = [] { return PrintSpooler().JobCount(); };
    spooler.PollSpooler = [] { PrintSpooler().Poll(); };
    spooler.SpoolerAddJob = [](const std::string& file, const std::string& title, uint8_t port, uint8_t kind) {
        PrintSpooler().AddJob(file, title, port, kind);
    };
}
