// The on-screen view of the expanded columns: the pages in the progress window and the lists.
#include "expand/expansion_view.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>

#include "core/system_state.h"
#include "expand/expansion_progress_window.h"
#include "tv/desktop.h"
#include "tv/drawbuffer.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "ui/expanded_tickets_window.h"

namespace {

constexpr uint8_t PageAttribute = 0x7F;
constexpr std::chrono::milliseconds PageWait{2000};

bool PageGame(TGame game)
{
    return game == TGame::Totocalcio || game == TGame::Totip || game == TGame::Totogol;
}

// The matches after which the sign games' slips draw a line: Totocalcio every three, Totip every two.
bool GroupLine(TGame game, int match)
{
    if (game == TGame::Totip)
        return match % 2 == 0 && match <= 10;
    return match % 3 == 0 && match <= 9;
}

// The page's lines inside the progress window, in front of its figures; it goes with the window.
class TViewPageView : public TView {
public:
    explicit TViewPageView(const TRect& bounds) : TView(bounds) {}
    void Draw() override
    {
        TDrawBuffer b;
        for (int y = 0; y < Size.y; ++y) {
            b.MoveChar(0, ' ', PageAttribute, Size.x);
            if (size_t(y) < Lines.size())
                b.MoveStr(0, Lines[size_t(y)], PageAttribute);
            WriteLine(0, y, Size.x, 1, b);
        }
    }
    std::vector<std::string> Lines;
};

TExpansionProgressWindow* RunningProgressWindow()
{
    if (!TProgram::Desktop)
        return nullptr;
    for (TView* v : TProgram::Desktop->Subviews())
        if (auto* w = dynamic_cast<TExpansionProgressWindow*>(v))
            return w;
    return nullptr;
}

TViewPageView* PageViewOf(TExpansionProgressWindow& window, TGame game)
{
    for (TView* v : window.Subviews())
        if (auto* p = dynamic_cast<TViewPageView*>(v))
            return p;
    const int x = ViewPageColumn(game);
    // a separator and four sign columns, or two Totogol columns, inside the frame: the last sign
    // column's closing mark gives way to it
    const int width = game == TGame::Totogol ? 6 : 17;
    const int rows = game == TGame::Totogol ? 13 : GameFacts(game).Positions;
    auto* page = new TViewPageView(
        TRect(x, ViewPageFirstRow, std::min<int>(window.Size.x - 1, x + width), ViewPageFirstRow + rows));
    window.Insert(page);
    return page;
}

// A key ends the wait, Esc stops the run too; the window's own events (the Stop button) are its.
bool HandleWaitEvent(TExpansionProgressWindow& window, ExpansionRunState& state, TEvent& e)
{
    if (e.What == evKeyDown) {
        if (e.KeyCode == kbEsc)
            state.RequestStop(StopRun);
        return true;
    }
    if (e.What != evNothing)
        window.HandleEvent(e);
    return state.StopRequested();
}

void WaitAfterPage(TExpansionProgressWindow* window, ExpansionRunState& state)
{
    Sound(150);
    Delay(30);
    NoSound();
    if (!window)
        return;
    const auto until = std::chrono::steady_clock::now() + PageWait;
    if (DelaysEnabled()) {
        while (std::chrono::steady_clock::now() < until && !state.StopRequested()) {
            TEvent e;
            window->GetEvent(e);
            if (HandleWaitEvent(*window, state, e))
                break;
        }
    }
    // What came meanwhile goes to the window; a key typed meanwhile stays for the next page's wait,
    // so that each key pages once however quickly they come.
    while (!state.StopRequested() && window->EventAvail()) {
        TEvent e;
        window->GetEvent(e);
        if (e.What == evKeyDown && e.KeyCode == kbEsc) {
            state.RequestStop(StopRun);
        } else if (e.What == evKeyDown) {
            window->PutEvent(e);
            break;
        } else {
            window->HandleEvent(e);
        }
    }
}

// Stops the run for a full list, with its reason shown by the run.
void StopForFullList(ExpansionRunState& state, const std::string& message)
{
    state.Report(MessageErrorOk, message);
    state.RequestStop(StopRun);
}

}  // namespace

TExpansionView& ExpansionView()
{
    static TExpansionView view;
    return view;
}

bool InitExpansionView(TGame game, uint16_t options)
{
    TExpansionView& view = ExpansionView();
    view.Game = game;
    view.Page.clear();
    view.Lines.Clear();
    const bool numberGame = game == TGame::Enalotto || game == TGame::Lotto;
    view.On = numberGame || !(options & (OptionCondense | OptionReduce));
    return view.On;
}

ViewPageRow ViewPageRowOf(TGame game, const SignMasks& column)
{
    ViewPageRow row{};
    if (game == TGame::Totogol) {
        // the column file's words: boxes 1..15, 16..30, 31..32
        size_t at = 0;
        for (int box = 1; box <= 32 && at < row.size(); ++box) {
            const int word = box <= 15 ? 0 : box <= 30 ? 1 : 2;
            const int bit = box <= 15 ? box - 1 : box <= 30 ? box - 16 : box - 31;
            if (column[size_t(word)] & (1u << bit))
                row[at++] = uint8_t(box);
        }
        return row;
    }
    const int matches = std::min<int>(GameFacts(game).Positions, int(row.size()));
    for (int k = 0; k < matches; ++k)
        for (int s = 0; s < 3; ++s)
            if (column[size_t(s)] & (1u << k))
                row[size_t(k)] = uint8_t(row[size_t(k)] | (1u << s));
    return row;
}

std::vector<std::string> ViewPageLines(TGame game, const std::vector<ViewPageRow>& page)
{
    std::vector<std::string> lines;
    if (game == TGame::Totogol) {
        for (size_t k = 0; k < 13; ++k) {
            std::string line;
            for (const ViewPageRow& row : page) {
                const int box = row[k];
                line += box == 0 ? std::string("  ") : (box < 10 ? " " : "") + std::to_string(box);
                line += ' ';
            }
            lines.push_back(line);
        }
        return lines;
    }
    static const char* const plain[8] = {"", "1   ", "X   ", "1X  ", "2   ", "12  ", "X2  ", "1X2 "};
    static const char* const grouped[8] = {"", "1  _", "X  _", "1X _", "2  _", "12 _", "X2 _", "1X2_"};
    const int matches = GameFacts(game).Positions;
    for (int k = 1; k <= matches; ++k) {
        const bool group = GroupLine(game, k);
        std::string line(1, group ? '_' : ' ');
        for (const ViewPageRow& row : page)
            line += (group ? grouped : plain)[row[size_t(k - 1)] & 7];
        lines.push_back(line);
    }
    return lines;
}

int ViewPageColumn(TGame game)
{
    // right of the figures' closing line; Totogol's shorter page four further on
    return game == TGame::Totogol ? 50 : 46;
}

void AddColumnToView(TGame game, const SignMasks& column)
{
    TExpansionView& view = ExpansionView();
    if (!view.On || !PageGame(game))
        return;
    view.Page.push_back(ViewPageRowOf(game, column));
}

void AddTicketToView(const TTrisTicketRecord& ticket, ExpansionRunState& state)
{
    TExpansionView& view = ExpansionView();
    if (!view.On)
        return;
    std::string message;
    if (!view.Lines.AddTrisTicket(ticket, uint16_t(std::max<int16_t>(0, SystemState().CostPerColumn[size_t(TGame::Tris)])),
                                  message))
        StopForFullList(state, message);
}

void AddNumbersToView(TGame game, const NumberSetWords& words, ExpansionRunState& state)
{
    TExpansionView& view = ExpansionView();
    if (!view.On)
        return;
    std::string message;
    if (!view.Lines.AddNumberColumn(game, words, message))
        StopForFullList(state, message);
}

void ShowViewPage(TGame game, ExpansionRunState& state)
{
    TExpansionView& view = ExpansionView();
    if (!view.On || !PageGame(game))
        return;
    std::vector<std::string> lines = ViewPageLines(game, view.Page);
    view.Page.clear();
    TExpansionProgressWindow* window = RunningProgressWindow();
    if (window) {
        TViewPageView* page = PageViewOf(*window, game);
        page->Lines = std::move(lines);
        page->DrawView();
        if (TProgram::Application)
            TProgram::Application->Flush();
    }
    WaitAfterPage(window, state);
}

void ShowExpandedTicketsWindow(TGame game)
{
    TExpansionView& view = ExpansionView();
    if (view.On && !PageGame(game))
        ShowExpandedTicketsWindow(game, view.Lines.Lines);
    view.Lines.Clear();
}
