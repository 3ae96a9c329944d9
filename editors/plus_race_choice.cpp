// The Corsa+ choice of a Totip system: the dialog record, its check and the dialog's loop.
#include "editors/plus_race_choice.h"

#include <bit>
#include <memory>

#include "conditions/condition_store.h"
#include "conditions/link_checks.h"
#include "core/system_state.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/message_box.h"
#include "tv/program.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Moves the Corsa+ choice between a race mask with a count text and the five-byte dialog record,
// and checks it. The dialog function encodes the stored choice once, then shows, decodes and
// checks until the choice passes or the user cancels. Each confirmed choice goes into the
// condition store before its check, so a rejected one stays there. The count is parsed here after
// trimming blanks at both ends, and -1 stands for an empty text or one with a non-digit.
int CountValue(const std::string& text)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    if (b == e)
        return -1;
    int value = 0;
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::array<uint8_t, PlusRaceRecordSize> EncodePlusRaceRecord(uint16_t raceMask, const std::string& countText)
{
    // Starts zeroed, so unused text bytes stay 0: mask 0x0105 with "3" gives 05 01, length 1, '3',
    // 0.
    std::array<uint8_t, PlusRaceRecordSize> r{};
    r[0] = uint8_t(raceMask & 0xFF);
    r[1] = uint8_t(raceMask >> 8);
    const size_t n = std::min<size_t>(countText.size(), 2);
    r[2] = uint8_t(n);
    for (size_t i = 0; i < n; ++i)
        r[3 + i] = uint8_t(countText[i]);
    return r;
}

void DecodePlusRaceRecord(const std::array<uint8_t, PlusRaceRecordSize>& r, uint16_t& raceMask, std::string& countText)
{
    raceMask = uint16_t(r[0] | (r[1] << 8));
    // Capping the length byte at 2 keeps the read inside the five bytes.
    countText.assign(reinterpret_cast<const char*>(r.data() + 3), std::min<size_t>(r[2], 2));
}

std::string PlusRaceChoiceProblem(uint16_t raceMask, const std::string& countText)
{
    const int races = std::popcount(unsigned(raceMask));
    const int count = CountValue(countText);
    if (races < 2)
        return "scegli almeno due corse.";
    // Must come before the test for less than 2, which -1 would also meet, giving the wrong
    // message.
    if (count < 0)
        return "il numero delle corse giocate non è un numero."_cp;
    if (count < 2)
        return "si gioca almeno su due corse.";
    if (count > races)
        return "le corse giocate sono più di quelle scelte."_cp;
    return {};
}

bool PlusRaceChoiceValid(uint16_t raceMask, const std::string& countText)
{
    return PlusRaceChoiceProblem(raceMask, countText).empty();
}

void ExecPlusRacesDialog()
{
    if (Shell().CurrentGame != TGame::Totip || !TProgram::Desktop)
        return;
    TPlusRaceSelection& choice = ConditionStore().PlusRacesTotip;
    std::array<uint8_t, PlusRaceRecordSize> record = EncodePlusRaceRecord(choice.RaceMask, choice.CountText);
    for (;;) {
        // A new dialog is built on each pass; the entries survive because the record lives outside
        // the loop.
        std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgCorsaPiu");
        if (!d)
            return;
        d->SetData(record.data());
        if (TProgram::Desktop->ExecView(d.get()) == cmCancel)
            return;
        d->GetData(record.data());
        DecodePlusRaceRecord(record, choice.RaceMask, choice.CountText);
        SystemState().SystemSavedFlags[2] = false;
        const std::string problem = PlusRaceChoiceProblem(choice.RaceMask, choice.CountText);
        if (problem.empty())
            return;
        // shown again as it was left, after saying what is wrong with it
        ShowConditionMessage("Corsa+ non valida: " + problem, mfError | mfOKButton);
    }
}

