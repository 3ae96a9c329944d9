// The on-screen view of the expanded columns: the pages of Totocalcio, Totip and Totogol columns shown
// beside the figures of the progress window while the run goes, and the text lines of the Tris tickets
// and the Lotto and Enalotto columns gathered for the list window at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/number_sets.h"
#include "core/sign_columns.h"
#include "core/ticket_view_lines.h"
#include "core/tris_tickets.h"
#include "expand/expansion_state.h"

// One column of a page: Totocalcio and Totip the sign set of each match (1 sign 1, 2 X, 4 sign 2,
// combined for several); Totogol the boxes in ascending order, then zeros.
using ViewPageRow = std::array<uint8_t, 13>;

struct TExpansionView {
    bool On = false;
    TGame Game = TGame::None;
    std::vector<ViewPageRow> Page;
    TTicketViewLines Lines;
};

// The program's view, on the thread that runs the loops while the view is on.
TExpansionView& ExpansionView();

// Switched on for a run of the game and emptied: off when a reduction or a condensation follows the
// loop, except for the number games, whose view is a list. Gives whether it is on.
bool InitExpansionView(TGame game, uint16_t options);
// A column onto the page: the three sign masks of a Totocalcio or Totip column, or the three words of
// a Totogol column as its column file holds them (boxes 1..15, 16..30, 31..32).
void AddColumnToView(TGame game, const SignMasks& column);
// A Tris ticket, or a Lotto or Enalotto column, onto the list; when the list is full the run is asked
// to stop with the reason.
void AddTicketToView(const TTrisTicketRecord& ticket, ExpansionRunState& state);
void AddNumbersToView(TGame game, const NumberSetWords& words, ExpansionRunState& state);
// The page on the screen, then emptied; the short tone and the wait of two seconds, which a key ends
// (Esc, or the window's Stop, also stops the run).
void ShowViewPage(TGame game, ExpansionRunState& state);
// The list window over the lines gathered, which then go.
void ShowExpandedTicketsWindow(TGame game);

// What the page shows, for the tests and the viewer: the row of a column, and the lines of a page
// (one a match, or thirteen for Totogol).
ViewPageRow ViewPageRowOf(TGame game, const SignMasks& column);
std::vector<std::string> ViewPageLines(TGame game, const std::vector<ViewPageRow>& page);
// Where the page stands in the progress window: the column of its lines and the row of its first.
int ViewPageColumn(TGame game);
constexpr int ViewPageFirstRow = 3;
