// The rule tables of the idle call.
#include "app/command_rules.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "conditions/link_counts.h"
#include "core/forecast_state.h"
#include "core/weekly_data_state.h"
#include "tv/view.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

// Turns the state of the current game into enabled and disabled commands. CurrentCommandRuleInputs
// copies that state into one plain record, and ApplyCommandRules runs it through the common rows,
// the rows of the game and the closing common rows, in that order. Rows write straight to the view
// layer's set of enabled commands, so a row that refines another must stand below it, and a code
// that no applicable row names keeps the state it had. The same record decides whether a waiting
// command can give the user a reason.
const char* const NoForecastExpansionMessage = "Non puoi sviluppare il sistema senza aver inserito il pronostico !";

namespace {

using In = TCommandRuleInputs;

// ForecastTechnical and ForecastNoTechnical split Forecast in two, so with a forecast a plain
// Forecast row and exactly one of the two apply; without one, NoForecast replaces all three.
enum class When { Always, Forecast, ForecastTechnical, ForecastNoTechnical, NoForecast };
enum class Rule { EnableDisable, Enable, Disable };

// Both ends are included, and a bare code converts to a range of one. Inner braces matter in the
// tables: {{124, 127}} is one range of four codes, while {136, 137} is two single codes and would
// miss any code lying between them.
struct Range {
    uint16_t first, last;
    Range(uint16_t code) : first(code), last(code) {}
    Range(uint16_t a, uint16_t b) : first(a), last(b) {}
};

struct RuleRow {
    When when;
    std::vector<Range> codes;
    Rule rule;
    bool (*holds)(const In&);  // for EnableDisable
};

bool True(const In&)
{
    return true;
}

bool Technical(const In& s)
{
    return s.TechnicalPercentages;
}

bool NoSummaryViewer(const In& s)
{
    return !s.SummaryViewerOpen;
}

bool Analysis(const In& s)
{
    return s.AnalysisAvailable;
}

// Rules for every game, with the main menu too.
const std::vector<RuleRow> commonFirst = {
    {When::Always, {{145, 146}}, Rule::EnableDisable, [](const In& s) { return s.HighestRecoveryLevel > 0; }},
    {When::Always, {224}, Rule::EnableDisable, [](const In& s) { return s.LinkUpperBound > 1; }},
    // crossed Links need two Links in use
    {When::Always, {225}, Rule::EnableDisable,
     [](const In& s) { return s.LinkUpperBound > 2 || (s.LinkUpperBound == 2 && s.LinksUnusedCount != 0); }},
    // the column files of the game: viewing and the listings, whose choosers handle an empty directory
    {When::Always, {{207, 209}}, Rule::EnableDisable, [](const In& s) { return IsGame(s.Game); }},
};

// With a forecast but no technical percentages the whole span 123 to 135 is switched off; with
// them, 124 to 127 and 130 to 133 still wait for their own groups. Code 154 is first enabled with
// the rest and then corrected by the summary viewer row, so those two rows must keep their order.
const std::vector<RuleRow> signGames = {
    {When::Always, {148}, Rule::EnableDisable, Technical},
    {When::Forecast,
     {{105, 122}, 144, 147, 150, 152, 154, 155, 156, 203, 206, 211, 212, 213, 226, 241},
     Rule::Enable, True},
    {When::ForecastTechnical, {123, 128, 129, 134, 135, {138, 141}, 200, 201, {217, 220}, 227}, Rule::Enable, True},
    {When::ForecastTechnical, {{124, 127}}, Rule::EnableDisable, [](const In& s) { return s.FuturoGroupsActive; }},
    {When::ForecastTechnical, {{130, 133}}, Rule::EnableDisable, [](const In& s) { return s.SectionGroupsActive; }},
    {When::ForecastNoTechnical, {{123, 135}, {138, 141}, 200, 201, {217, 220}, 227}, Rule::Disable, True},
    {When::Forecast, {136, 137}, Rule::EnableDisable,
     [](const In& s) { return s.PlayedPercentages || s.TechnicalPercentages; }},
    {When::Forecast, {154}, Rule::EnableDisable, NoSummaryViewer},
    {When::NoForecast,
     {{105, 141}, 144, 145, 147, 150, 152, 154, 155, 156, 200, 201, 203, 206, {211, 213}, {217, 220}, {224, 227}, 241},
     Rule::Disable, True},
};

// Code 118 shows the layering: the range 105 to 120 enables it with any forecast, and the next row
// takes it back when technical percentages are absent. Swapping the two rows would leave it
// enabled.
const std::vector<RuleRow> totogol = {
    {When::Always, {121}, Rule::Enable, True},
    {When::Always, {148}, Rule::EnableDisable, Technical},
    {When::Forecast, {{105, 120}, {122, 131}, 144, 147, 152, 154, 155, 156, 203, 206, {211, 213}, 226, 241}, Rule::Enable, True},
    {When::Forecast, {118, {217, 220}}, Rule::EnableDisable, Technical},
    {When::Forecast, {154}, Rule::EnableDisable, NoSummaryViewer},
    {When::NoForecast,
     {{105, 120}, {122, 131}, {144, 147}, 152, {154, 156}, 200, 201, 203, 206, {211, 213}, {217, 220}, {224, 227}, 241},
     Rule::Disable, True},
    {When::Always, {{161, 171}, 179}, Rule::EnableDisable, Analysis},
};

const std::vector<RuleRow> tris = {
    {When::Always, {148}, Rule::EnableDisable, Technical},
    {When::Forecast, {{105, 112}, 114, 115, 117, 118, 124, 125, 144, 147, 152, {154, 156}, 203, 206, {211, 213}, 226, 241},
     Rule::Enable, True},
    {When::Forecast, {118, {217, 220}}, Rule::EnableDisable, Technical},
    {When::Forecast, {154}, Rule::EnableDisable, NoSummaryViewer},
    {When::NoForecast,
     {{105, 112}, 114, 115, 117, 118, 124, 125, {144, 147}, 152, {154, 156}, 203, 206, {211, 213}, {217, 220}, {224, 226}, 241},
     Rule::Disable, True},
    {When::Always, {{161, 164}, 168, 171}, Rule::EnableDisable, Analysis},
};

// With a forecast, 117 to 124 are enabled together, then 119 is held to column sizes up to 6 and
// 118 to games with technical percentages. A column size of 7 therefore disables 119 while its
// neighbour 120 stays enabled.
const std::vector<RuleRow> numberGames = {
    {When::Always, {148}, Rule::EnableDisable, Technical},
    {When::Always, {245}, Rule::EnableDisable, [](const In& s) { return s.Game == TGame::Lotto; }},
    {When::Always, {112}, Rule::Enable, True},
    {When::Forecast, {{105, 111}, 114, 115, {117, 124}, 126, 144, 147, 152, {154, 156}, 203, 206, 211, 212, 226, 241},
     Rule::Enable, True},
    {When::Forecast, {119}, Rule::EnableDisable, [](const In& s) { return s.ColumnSize <= 6; }},
    {When::Forecast, {118, 200, 201, {217, 220}, 227}, Rule::EnableDisable, Technical},
    {When::Forecast, {154}, Rule::EnableDisable, NoSummaryViewer},
    {When::NoForecast,
     {{105, 111}, 114, 115, {117, 124}, 126, {144, 147}, 152, {154, 156}, 200, 201, 203, 206, 211, 212, {217, 220}, {224, 227}, 241},
     Rule::Disable, True},
    {When::Always, {{161, 164}, 168, 171, 179}, Rule::EnableDisable, Analysis},
};

const std::vector<RuleRow> commonLast = {
    {When::Always, {204}, Rule::EnableDisable, [](const In& s) { return s.ExpansionScreenSaved; }},
    {When::Always, {{160, 177}, {187, 197}, 202}, Rule::EnableDisable, Analysis},
    {When::Always, {198}, Rule::EnableDisable, [](const In& s) { return s.GuaranteedWinsAvailable; }},
};

// Only the value 1 counts as a forecast; any other state falls under NoForecast.
bool Applies(When when, const In& s)
{
    bool forecast = s.ForecastState == 1;
    switch (when) {
    case When::Always: return true;
    case When::Forecast: return forecast;
    case When::ForecastTechnical: return forecast && s.TechnicalPercentages;
    case When::ForecastNoTechnical: return forecast && !s.TechnicalPercentages;
    case When::NoForecast: return !forecast;
    }
    return false;
}

void Apply(const std::vector<RuleRow>& rows, const In& s)
{
    for (const RuleRow& row : rows) {
        if (!Applies(row.when, s)) continue;
        // The predicate is called only for EnableDisable rows; the rule alone settles the other
        // two.
        bool enable = row.rule == Rule::Enable || (row.rule == Rule::EnableDisable && row.holds(s));
        // The counter is wider than the codes, so even a range ending at 65535 would terminate.
        for (const Range& r : row.codes)
            for (unsigned c = r.first; c <= r.last; ++c) {
                if (enable)
                    TView::EnableCommand(uint16_t(c));
                else
                    TView::DisableCommand(uint16_t(c));
            }
    }
}

}  // namespace

// The record is a snapshot, so a later change of state shows only in a new call. LinkUseCounts[0]
// and the column size are read without a game index, unlike the recovery level, the link bound,
// the forecast and both percentages.
TCommandRuleInputs CurrentCommandRuleInputs()
{
    In s;
    s.Game = Shell().CurrentGame;
    const TGame g = s.Game;
    const TLinkCounts& links = LinkCounts();
    s.HighestRecoveryLevel = links.HighestRecoveryLevel[size_t(g)];
    s.LinkUpperBound = links.LinkUpperBound[size_t(g)];
    s.LinksUnusedCount = links.LinkUseCounts[0];
    s.FuturoGroupsActive = FuturoGroupsActive();
    s.SectionGroupsActive = SectionGroupsActive();
    s.ForecastState = ForecastStates().ForecastState[size_t(g)];
    s.ColumnSize = ForecastStates().ColumnSize;
    s.TechnicalPercentages = WeeklyDataState().TechnicalPercentagesPresent[size_t(g)];
    s.PlayedPercentages = WeeklyDataState().PlayedPercentagesPresent[size_t(g)];
    s.SummaryViewerOpen = Shell().SummaryViewerOpen;
    s.AnalysisAvailable = Shell().AnalysisAvailable;
    s.GuaranteedWinsAvailable = Shell().GuaranteedWinsAvailable;
    s.ExpansionScreenSaved = Shell().ExpansionScreenSaved;
    return s;
}

// With no game selected only the two common tables run, so the commands of the game last left keep
// whatever state they had.
void ApplyCommandRules(const In& s)
{
    Apply(commonFirst, s);
    switch (s.Game) {
    case TGame::Totocalcio:
    case TGame::Totip: Apply(signGames, s); break;
    case TGame::Totogol: Apply(totogol, s); break;
    case TGame::Tris: Apply(tris, s); break;
    case TGame::Enalotto:
    case TGame::Lotto: Apply(numberGames, s); break;
    default: break;
    }
    Apply(commonLast, s);
}

// The four codes listed stand in the NoForecast row of every game table, which is what makes the
// message true; a code added here needs the same entry there. The enabled set itself is not
// consulted, so the answer does not depend on when the rules were last applied.
std::string DisabledCommandReason(uint16_t command, const In& s)
{
    if (!IsGame(s.Game) || s.ForecastState == 1) return {};
    switch (command) {
    case 155:
    case 156:
    case 226:
    case 241: return NoForecastExpansionMessage;
    default: return {};
    }
}

bool CommandWaitsWithAReason(uint16_t command)
{
    return !DisabledCommandReason(command, CurrentCommandRuleInputs()).empty();
}

void TellWhyCommandWaits(uint16_t command)
{
    const std::string reason = DisabledCommandReason(command, CurrentCommandRuleInputs());
    if (!reason.empty()) AppMessageBox(reason, mfError | mfOKButton);
}
