// The services of the slip printing and the program's own ones.
#include "slips/print_services.h"

#include <optional>

#include "core/number_text.h"

#include "tv/clock.h"
#include "tv/commands.h"
#include "tv/message_box.h"
#include "tv/random.h"
#include "tv/sound.h"
#include "ui/message_box.h"

TPrintServices ProgramPrintServices()
{
    TPrintServices s;
    s.MessageBox = [](const std::string& text, uint16_t options) { return AppMessageBoxText(text, options); };
    s.InputNumber = [](const TPrintNumberQuestion& q, std::string& text) {
        return InputNumberBox(q.Bounds, q.Title, q.Label, text, q.Limit, q.LineHelpCtx, q.ButtonHelpCtx);
    };
    s.NowMs = [] { return ClockMs(); };
    s.Wait = [](uint32_t ms) { Delay(ms); };
    s.RandomBelow = [](uint32_t n) { return RunTimeRandom().Below(n); };
    return s;
}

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
    return PrintMessage(question, mfWarning | mfYesButton | mfNoButton) == cmYes;
}

TPrintNumberAnswer PrintAskNumber(const TPrintNumberQuestion& question, const std::string& initial, uint32_t max)
{
    TPrintNumberAnswer answer;
    answer.Text = initial;
    if (PrintServices().InputNumber(question, answer.Text) == cmCancel) {
        answer.Cancelled = true;
        return answer;
    }
    const std::optional<int32_t> value = NumberTextValue(answer.Text);
    answer.Valid = value && *value >= 0 && uint32_t(*value) <= max;
    if (answer.Valid) answer.Value = uint32_t(*value);
    return answer;
}
