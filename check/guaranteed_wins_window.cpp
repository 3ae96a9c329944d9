// The guaranteed-wins window: the cells of the game's tables as lines, highest counts first, with
// their share of the developed columns.
#include "check/guaranteed_wins_window.h"

#include <cstdio>

#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

// Every developed column lands in one cell of its game's tables: their sum is the developed count,
// whatever ran after the expansion.
template <class Table>
uint64_t CellSum(const Table& table)
{
    // The tables are nested arrays, so the template calls itself once per dimension until Table is
    // a plain number. Each row's total comes back as 64 bits, so adding many cells does not wrap
    // as a 32-bit sum could.
    if constexpr (std::is_arithmetic_v<Table>) {
        return table;
    } else {
        uint64_t sum = 0;
        for (const auto& cell : table)
            sum += CellSum(cell);
        return sum;
    }
}

std::string Percentage(uint32_t count, uint64_t developed)
{
    // Guards the division when no cell holds a count. The text is five characters, the same
    // minimum width as the format below: 3 of 8 gives "37.50".
    if (developed == 0)
        return "  0.0";
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f", double(count) * 100.0 / double(developed));
    return text;
}

std::string W(uint64_t v, int width)
{
    return RightAligned(v, width);
}

void Add(std::vector<std::string>& lines, std::string line, uint32_t count, uint64_t developed)
{
    // The prefix holds the categories. The count takes at least 5 characters and the padding
    // brings the row to 25, the width of the list rectangle (6 to 31).
    lines.push_back(PaddedTo(line + W(count, 5) + "  " + Percentage(count, developed), 25));
}

}  // namespace

TDistributionListWindow GuaranteedWinsWindow(TGame game, const TGuaranteedWins& wins)
{
    std::vector<std::string> lines;
    std::string heads;
    switch (game) {
    case TGame::Totocalcio: {
        heads = "  13  12      N.      % ";
        const uint64_t developed = CellSum(wins.Totocalcio);
        // The test comes before the decrement, so the indices run from size-1 down to 0 without
        // the unsigned counter wrapping inside the body, and an empty table gives no pass. Cells
        // at 0 give no line.
        for (size_t a = wins.Totocalcio.size(); a-- > 0;)
            for (size_t b = wins.Totocalcio[a].size(); b-- > 0;)
                if (const uint32_t n = wins.Totocalcio[a][b])
                    Add(lines, "  " + std::to_string(a) + "  " + W(b, 2) + "   ", n, developed);
        break;
    }
    case TGame::Totip: {
        heads = " 12 11 10     N.      % ";
        const uint64_t developed = CellSum(wins.Totip) + CellSum(wins.TotipRest);
        for (size_t a = wins.Totip.size(); a-- > 0;)
            for (size_t b = wins.Totip[a].size(); b-- > 0;)
                for (size_t c = wins.Totip[a][b].size(); c-- > 0;)
                    if (const uint32_t n = wins.Totip[a][b][c])
                        Add(lines, " " + std::to_string(a) + " " + W(b, 2) + " " + W(c, 2) + " ", n, developed);
        // The rest table has a single index, the third count. Its rows carry 0 for the first two
        // and come last, which keeps the highest-first order.
        for (size_t c = wins.TotipRest.size(); c-- > 0;)
            if (const uint32_t n = wins.TotipRest[c])
                Add(lines, " 0 " + W(0, 2) + " " + W(c, 2) + " ", n, developed);
        break;
    }
    case TGame::Totogol: {
        heads = "  8  7   6    N.      % ";
        const uint64_t developed = CellSum(wins.Totogol) + CellSum(wins.TotogolRest);
        // These cells know only two counts, so the third column shows dots.
        for (size_t a = wins.Totogol.size(); a-- > 0;)
            for (size_t b = wins.Totogol[a].size(); b-- > 0;)
                if (const uint32_t n = wins.Totogol[a][b])
                    Add(lines, " " + std::to_string(a) + " " + W(b, 2) + " ... ", n, developed);
        for (size_t c = wins.TotogolRest.size(); c-- > 0;)
            if (const uint32_t n = wins.TotogolRest[c])
                Add(lines, " 0 " + W(0, 2) + " " + W(c, 3) + " ", n, developed);
        break;
    }
    default:
        heads = "  6  5   4    N.      % ";
        break;
    }
    TDistributionListWindow w;
    w.Width = 38;
    w.Height = 20;
    w.Title = "Vincite Garantite Ridotto";
    w.Lists.push_back({std::move(lines), TRect(6, 3, 31, 15), TRect(31, 3, 32, 15), TRect(5, 2, 32, 3), heads, 2365});
    w.SeparatorBounds = TRect(3, 16, 36, 17);
    w.Separator = std::string(33, '\xC4');
    w.Ok = TRect(3, 17, 17, 19);
    w.Help = TRect(20, 17, 34, 19);
    w.HelpCtx = 2366;
    return w;
}

void ShowGuaranteedWins()
{
    const TGame game = Shell().CurrentGame;
    // Without this return the two games would reach the default branch and open an empty list
    // under Enalotto's heads.
    if (!IsGame(game) || game == TGame::Tris || game == TGame::Lotto)
        return;
    RunDistributionListWindow(GuaranteedWinsWindow(game, GuaranteedWins()));
}
