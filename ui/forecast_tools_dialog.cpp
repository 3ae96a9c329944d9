// The forecast dialogs' type and the number picker.
#include "ui/forecast_tools_dialog.h"

#include <algorithm>
#include <memory>

#include "core/number_text.h"
#include "core/short_text.h"
#include "core/weekly_data_state.h"
#include "tv/input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/panel.h"
#include "ui/program_commands.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// The number fields of an Enalotto forecast: its first 90 input lines.
constexpr size_t kNumberFields = 90;
constexpr uint16_t kbSpace = 0x3920;

// The record of "DgGruppi": the kind of the group and its index as text.
struct TNumberGroupRecord {
    uint16_t Kind = 0;
    TShortText<7> Index;
};
static_assert(sizeof(TNumberGroupRecord) == 10);

using TRowsTool = THook<bool(uint16_t mode, std::vector<uint8_t>& rows)>;

std::vector<uint8_t> DataOf(TDialog& d)
{
    std::vector<uint8_t> data(size_t(d.DataSize()), 0);
    d.GetData(data.data());
    return data;
}

// The dialog shows the rows, tells the views around it and, for a forecast, counts as typed in.
void TakeRows(TDialog& d, std::vector<uint8_t>& rows, bool markModified)
{
    rows.resize(size_t(d.DataSize()), 0);
    d.SetData(rows.data());
    d.DrawView();
    if (d.Owner) Message(d.Owner, evBroadcast, cmRedrawIndicators, &d);
    if (markModified)
        if (auto* tracking = dynamic_cast<TChangeTrackingDialog*>(&d)) tracking->Modified = true;
}

// The generation-type dialog on a mode that starts at the first one offered (a mode the weekly data
// cannot give is neither chosen nor offered); -1 after Cancel or without the dialog.
int ChooseGenerationMode(std::string_view title)
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgTipoGeneraPron");
    if (!d) return -1;
    if (!title.empty()) d->Title = std::string(title);
    const TWeeklyDataState& weekly = WeeklyDataState();
    const size_t g = size_t(Shell().CurrentGame);
    const uint32_t modes = GenerationModes(weekly.TechnicalPercentagesPresent[g], weekly.PlayedPercentagesPresent[g]);
    for (TView* v : d->Subviews())
        if (auto* radio = dynamic_cast<TArrowRadioButtons*>(v)) {
            radio->EnableMask = modes;
            break;
        }
    uint16_t mode = 0;
    while (!(modes & (1u << mode))) ++mode;
    if (ExecResourceDialog(std::move(d), &mode, sizeof mode) == cmCancel) return -1;
    return mode;
}

// Commands 102, 104 and 103: the mode, then the tool on the dialog's rows.
void RunRowsTool(TDialog& d, const TRowsTool& tool, std::string_view title, bool markModified)
{
    std::vector<uint8_t> rows = DataOf(d);
    if (!tool.Filled()) {
        tool(0, rows);  // says that it is not active
        return;
    }
    const int mode = ChooseGenerationMode(title);
    if (mode < 0) return;
    if (tool(uint16_t(mode), rows)) TakeRows(d, rows, markModified);
}

bool RunsRowsTool(TDialog& d, TEvent& event, bool markModified)
{
    if (event.What != evCommand) return false;
    TForecastToolHooks& tools = ForecastTools();
    switch (event.Command) {
    case cmAutoForecast: RunRowsTool(d, tools.ExecAutoForecastDialog, {}, markModified); break;
    case cmAddForecastSign: RunRowsTool(d, tools.AddForecastSign, "Aggiungi Segno", markModified); break;
    case cmRemoveForecastSign: RunRowsTool(d, tools.RemoveForecastSign, "Togli Segno", markModified); break;
    default: return false;
    }
    d.ClearEvent(event);
    return true;
}

void InputLinesOf(TGroup& g, std::vector<TInputLine*>& lines)
{
    for (TView* v : g.Subviews()) {
        if (auto* line = dynamic_cast<TInputLine*>(v))
            lines.push_back(line);
        else if (auto* group = dynamic_cast<TGroup*>(v))
            InputLinesOf(*group, lines);
    }
}

// Space in the Enalotto forecast: the first empty number field takes the number after the one before
// it (none after 90).
void ContinueNumbers(TForecastToolsDialog& d)
{
    std::vector<TInputLine*> fields;
    InputLinesOf(d, fields);
    fields.resize(std::min(fields.size(), kNumberFields));
    auto empty = std::find_if(fields.begin(), fields.end(), [](TInputLine* f) { return f->Data.empty(); });
    if (empty == fields.end() || empty == fields.begin()) return;
    const std::optional<int32_t> previous = NumberTextValue((*(empty - 1))->Data);
    if (!previous || *previous < 1 || *previous >= 90) return;
    (*empty)->Data = std::to_string(*previous + 1);
    (*empty)->DrawView();
    if (d.Owner) Message(d.Owner, evBroadcast, cmRedrawIndicators, &d);
    d.Modified = true;
}

}  // namespace

TForecastToolHooks& ForecastTools()
{
    static TForecastToolHooks hooks;
    return hooks;
}

bool AddNumberGroup(std::vector<uint8_t>& rows)
{
    if (!ForecastTools().ExpandNumberGroup.Filled()) {
        ForecastTools().ExpandNumberGroup(0, "0", rows);  // says that it is not active
        return false;
    }
    TNumberGroupRecord group;
    group.Index.Assign("0");
    if (ExecResourceDialog("DgGruppi", &group, sizeof group) == cmCancel) return false;
    ForecastTools().ExpandNumberGroup(group.Kind, group.Index.Text(), rows);
    return true;
}

uint32_t GenerationModes(bool technicalPercentages, bool playedPercentages)
{
    return 4u | (technicalPercentages ? 1u : 0u) | (technicalPercentages && playedPercentages ? 2u : 0u);
}

void TForecastToolsDialog::HandleEvent(TEvent& event)
{
    const bool input = event.What == evKeyDown || event.What == evMouseDown;
    const TGame game = Shell().CurrentGame;
    bool cleared = false;
    if (RunsRowsTool(*this, event, true)) {
        // done: the event is cleared
    } else if (event.What == evCommand) {
        switch (event.Command) {
        case cmSelectAllBoxes: {
            std::vector<uint8_t> rows = DataOf(*this);
            std::fill_n(rows.begin(), std::min<size_t>(4, rows.size()), uint8_t(0xFF));
            TakeRows(*this, rows, true);
            ClearEvent(event);
            break;
        }
        case cmClearDialog:
            cleared = true;
            break;
        case cmTerminalLinkForecast:
            if (game == TGame::Totocalcio) {
                ClearEvent(event);
                if (!ForecastTools().RunFerl7Link.Filled()) {
                    ForecastTools().RunFerl7Link(0, 0);  // says that it is not active
                    break;
                }
                uint16_t choice = 0;
                if (ExecResourceDialog("DgTipoFerl7", &choice, sizeof choice) == cmCancel) break;
                // the row of the field in use in the forecast's panel
                uint16_t row = 1;
                for (TView* v : Subviews())
                    if (auto* panel = dynamic_cast<TPanel*>(v)) {
                        if (panel->Current) row = uint16_t(panel->Current->Origin.y + 1);
                        break;
                    }
                ForecastTools().RunFerl7Link(uint16_t(choice + 1), row);
            }
            break;
        case cmPlusRacesTotip:
            if (game == TGame::Totip) {
                ForecastTools().ExecPlusRacesDialog();
                ClearEvent(event);
            }
            break;
        case cmNumberGroups:
            if (game == TGame::Enalotto || game == TGame::Lotto) {
                ClearEvent(event);
                std::vector<uint8_t> rows = DataOf(*this);
                if (!AddNumberGroup(rows)) break;
                TakeRows(*this, rows, true);
            }
            break;
        default:
            break;
        }
    } else if (event.What == evKeyDown && event.KeyCode == kbSpace && game == TGame::Enalotto) {
        ContinueNumbers(*this);
        ClearEvent(event);
    }
    TStudiesDialog::HandleEvent(event);
    if ((input || cleared) && Owner) Message(Owner, evBroadcast, cmRedrawIndicators, this);
}

void TNumberPickerDialog::HandleEvent(TEvent& event)
{
    const bool key = event.What == evKeyDown;
    RunsRowsTool(*this, event, false);
    TDialog::HandleEvent(event);
    if (key && Owner) Message(Owner, evBroadcast, cmRedrawIndicators, this);
}
