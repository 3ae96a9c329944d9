// The services of the slip printing and the program's own ones.
#include "slips/print_services.h"

#include "tv/clock.h"
#include "tv/commands.h"
#include "tv/message_box.h"
#include "tv/random.h"
#include "tv/sound.h"
#include "ui/message_box.h"
#include "ui/resources.h"

// Fills a table of callable services with the program's own boxes, clock, wait and random numbers,
// and hands out one shared copy of it. PrintError and PrintAskYes both go through PrintMessage, so
// a replaced MessageBox in the shared table reaches all three.
TPrintServices ProgramPrintServices()
{
    TPrintServices s;
    s.MessageBox = [](const std::string& text, uint16_t options) { return AppMessageBoxText(text, options); };
    s.InputNumber = [](const TRect& bounds, const std::string& title, const std::string& label, std::string& text,
                       uint8_t limit, uint16_t lineHelpCtx, uint16_t buttonHelpCtx) {
        return InputNumberBox(bounds, title, label, text, limit, lineHelpCtx, buttonHelpCtx);
    };
    s.ResourceDialog = [](const std::string& key, void* data, size_t size) { return ExecResourceDialog(key, data, size); };
    s.NowMs = [] { return ClockMs(); };
    s.Wait = [](uint32_t ms) { Delay(ms); };
    s.RandomBelow = [](uint32_t n) { return RunTimeRandom().Below(n); };
    return s;
}

// Built on the first call and returned by reference: a member replaced by a caller stays replaced
// until someone puts it back.
TPrintServices& PrintServices()
{
    static TPrintServices services = ProgramPrintServices();
    return services;
}

uint16_t PrintMessage(const std::string& text, uint16_t options)
{
    return PrintServices().MessageBox(text, options);
}

void PrintError(const std::string& text)
{
    PrintMessage(text, mfError | mfOKButton);
}

bool PrintAskYes(const std::string& question)
{
    // Any answer other than cmYes, a closed box included, counts as no.
    return PrintMessage(question, mfWarning | mfYesButton | mfNoButton) == cmYes;
}
