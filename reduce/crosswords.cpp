// The crosswords: request, grid, systems, listing, and the command of the integral ones.
#include "reduce/crosswords.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/byte_sink.h"
#include "core/column_file.h"
#include "core/combinations.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/system_state.h"
#include "core/weekly_data_records.h"
#include "expand/expansion_family.h"
#include "reduce/shop_system_commands.h"
#include "reports/report_heading.h"
#include "systems/report_file_printing.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

// Shares the forecast's numbers out over a grid by percentage, shuffles and repairs it until no
// line or column repeats a number, and writes its columns and lines as systems to a column file.
// RunCrosswordSystems drives the whole: StartCrosswordCommand gives the name and the forecast,
// CheckCrosswordRequest the shapes, and for each crossword GenerateCrosswordGrid fills a fresh
// grid that WriteCrosswordSystems records and CrosswordListing turns into print. The column file
// stays open over all the crosswords and is finished once, after the last, before the slips are
// printed. StartCrosswordCommand must succeed first, since the generator works on the forecast it
// compiles.
const char* const CrosswordDataInvalidMessage = "Generazione impossibile, dati non validi !";
const char* const CrosswordImpossibleMessage =
    "Attenzione. Non riesco a generare il CRUCIVERBA.Aumenta i numeri nel pronostico gioco o controlla le percentuali";
const char* const CrosswordNumbersMissingMessage =
    "Attenzione. Non tutti i numeri del pronostico sono presenti.Riprova cambiando le percentuali o eventualmente le "
    "dimensioni del CRUCIVERBA";

namespace {

// nullopt for a field not given, -1 for one that does not read as a whole number.
template <size_t N>
std::optional<int> Field(const TShortText<N>& field)
{
    const std::string text = field.Text();
    // A leading blank counts as not given, whatever follows it.
    if (text.empty() || text[0] == ' ') return std::nullopt;
    const std::string cut = text.substr(0, text.find(' '));
    int n = 0;
    for (char c : cut) {
        // The bound is tested before the multiplication, so n stays below 1000000 and cannot
        // overflow; the callers' ranges reject what is still too large.
        if (c < '0' || c > '9' || n > 99999) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool InVertical(const TCrosswordGrid& grid, int v, uint8_t n)
{
    for (int h = 1; h <= grid.H; ++h)
        if (grid.At(v, h) == n) return true;
    return false;
}

bool InHorizontal(const TCrosswordGrid& grid, int h, uint8_t n)
{
    for (int v = 1; v <= grid.V; ++v)
        if (grid.At(v, h) == n) return true;
    return false;
}

void Swap(TCrosswordGrid& grid, int v1, int h1, int v2, int h2) { std::swap(grid.At(v1, h1), grid.At(v2, h2)); }

uint32_t PercentSum(const TCrosswordNumbers& numbers)
{
    uint32_t s = 0;
    // The numbers must lie in 1..90: n - 1 indexes the 90 percentages.
    for (uint8_t n : numbers.Numbers) s += numbers.Percent[size_t(n - 1)];
    return s;
}

// Makes one grid: the proportional fill, the weighted draw for the cells left over, then shuffling
// and repair. The sum must not be 0, as it divides; GenerateCrosswordGrid sees to that.
bool Attempt(TRandom& random, const TCrosswordNumbers& numbers, TCrosswordGrid& grid, uint32_t sum)
{
    const int cells = grid.V * grid.H;
    const double factor = double(cells) / double(sum);
    grid.Clear();
    int i = 0;
    for (uint8_t n : numbers.Numbers) {
        // The share is cut down to a whole number: with 49 cells and a sum of 700 the factor is
        // 0.07, and a percentage of 50 gives 3.5, so 3 cells.
        const int times = int(std::trunc(numbers.Percent[size_t(n - 1)] * factor));
        // Cells fill line by line: with V = 7, i = 9 is cell (3, 2).
        for (int k = 0; k < times && i < cells; ++k, ++i) grid.At(i % grid.V + 1, i / grid.V + 1) = n;
    }
    for (; i < cells; ++i) {
        // A draw weighted by percentage: with 50, 30, 20 and x = 60, the first leaves 10, the
        // second -20, so the second number is taken. A percentage of 0 cannot be drawn.
        int64_t x = random.Below(sum);
        uint8_t chosen = numbers.Numbers.back();
        for (uint8_t n : numbers.Numbers) {
            x -= numbers.Percent[size_t(n - 1)];
            if (x < 0) {
                chosen = n;
                break;
            }
        }
        grid.At(i % grid.V + 1, i / grid.V + 1) = chosen;
    }
    // From here on cells are only swapped, so how often a number occurs no longer changes. A
    // number with more cells than the smaller of V and H cannot be laid out without a repeat, and
    // the attempt then fails after all its passes.
    for (int s = 0; s < cells * 1000; ++s) SwapRandomCrosswordCells(random, grid);
    for (int pass = 0; pass < 1001 && !grid.Valid(); ++pass) {
        // The fresh swaps move the grid out of an arrangement that the repair alone did not solve.
        for (int s = 0; s < 1000; ++s) SwapRandomCrosswordCells(random, grid);
        RepairCrosswordGrid(random, grid);
    }
    return grid.Valid();
}

}  // namespace

std::optional<std::vector<TCrosswordShape>> CheckCrosswordRequest(const TCrosswordRequestRecord& request)
{
    std::vector<TCrosswordShape> shapes;
    for (int r = 0; r < 15; ++r) {
        const TCrosswordRequestRow& row = request[size_t(r)];
        const std::optional<int> count = Field(row.Count);
        // A row without a count is unused, even when its sizes are filled in. With no row used the
        // result is an empty list, not nullopt.
        if (!count) continue;
        // An unreadable count arrives as -1 and is refused here.
        if (*count < 1 || *count > 99999) return std::nullopt;
        TCrosswordShape shape;
        shape.Row = r;
        shape.Count = uint32_t(*count);
        // The default of 7 stands for an absent size alone; an unreadable one stays -1 and fails
        // the range below. One wrong row refuses the whole request.
        shape.V = Field(row.VerticalCount).value_or(7);
        shape.H = Field(row.HorizontalCount).value_or(7);
        if (shape.V < 6 || shape.V > 13 || shape.H < 6 || shape.H > 27) return std::nullopt;
        shapes.push_back(shape);
    }
    return shapes;
}

std::vector<uint8_t> TCrosswordGrid::Vertical(int v) const
{
    std::vector<uint8_t> s;
    for (int h = 1; h <= H; ++h) s.push_back(At(v, h));
    return s;
}

std::vector<uint8_t> TCrosswordGrid::Horizontal(int h) const
{
    std::vector<uint8_t> s;
    for (int v = 1; v <= V; ++v) s.push_back(At(v, h));
    return s;
}

bool TCrosswordGrid::Valid() const
{
    // Every pair within a vertical is compared once, then every pair within a horizontal. Empty
    // cells are equal zeros, so a cleared grid of the sizes allowed here is not valid.
    for (int v = 1; v <= V; ++v)
        for (int h = 1; h <= H; ++h)
            for (int k = h + 1; k <= H; ++k)
                if (At(v, k) == At(v, h)) return false;
    for (int h = 1; h <= H; ++h)
        for (int v = 1; v <= V; ++v)
            for (int k = v + 1; k <= V; ++k)
                if (At(k, h) == At(v, h)) return false;
    return true;
}

void SwapRandomCrosswordCells(TRandom& random, TCrosswordGrid& grid)
{
    // Separate statements fix the order of the four draws, which would be unspecified among the
    // arguments of one call. Both draws may hit the same cell, and the grid then stays as it was.
    const int v1 = int(random.Below(uint32_t(grid.V))) + 1;
    const int h1 = int(random.Below(uint32_t(grid.H))) + 1;
    const int v2 = int(random.Below(uint32_t(grid.V))) + 1;
    const int h2 = int(random.Below(uint32_t(grid.H))) + 1;
    Swap(grid, v1, h1, v2, h2);
}

// Goes over the cells once and swaps away those repeated further down their vertical or further
// along their horizontal. It does not promise a valid grid: a swap may be forced, and the last
// vertical and the last horizontal are not starting points, so the caller must ask Valid again.
void RepairCrosswordGrid(TRandom& random, TCrosswordGrid& grid)
{
    const int V = grid.V, H = grid.H;
    // Stopping before V and H leaves at least one vertical and one horizontal beyond the cell, so
    // that the draws below have a range of 1 or more.
    for (int v = 1; v < V; ++v)
        for (int h = 1; h < H; ++h) {
            for (int k = h + 1; k <= H; ++k) {
                if (grid.At(v, k) != grid.At(v, h)) continue;
                int g = v + 1;
                for (int t = 0; t < 101; ++t) {
                    // Draws a later vertical: with V = 7 and v = 5, g is 6 or 7. It suits when
                    // neither vertical would gain a number that it already holds.
                    g = v + int(random.Below(uint32_t(V - v))) + 1;
                    if (!InVertical(grid, g, grid.At(v, h)) && !InVertical(grid, v, grid.At(g, h))) break;
                }
                // The swap stays within horizontal h, whose set of numbers is unchanged. When none
                // of the 101 draws suits, the last one is used all the same.
                Swap(grid, v, h, g, h);
            }
            // The same with the directions exchanged: the swap stays within vertical v, so this
            // step leaves the set of numbers there as the step before made it.
            for (int k = v + 1; k <= V; ++k) {
                if (grid.At(k, h) != grid.At(v, h)) continue;
                int f = h + 1;
                for (int t = 0; t < 101; ++t) {
                    f = h + int(random.Below(uint32_t(H - h))) + 1;
                    if (!InHorizontal(grid, f, grid.At(v, h)) && !InHorizontal(grid, h, grid.At(v, f))) break;
                }
                Swap(grid, v, h, v, f);
            }
        }
}

TCrosswordGridResult GenerateCrosswordGrid(TRandom& random, const TCrosswordNumbers& numbers, TCrosswordGrid& grid)
{
    // no percentage to share the cells by: nothing could be placed
    const uint32_t sum = PercentSum(numbers);
    if (numbers.Numbers.empty() || sum == 0) return TCrosswordGridResult::Failed;
    bool valid = false;
    // Another attempt draws the leftover cells again, so the numbers may occur in other amounts
    // than in the one that failed.
    for (int attempt = 0; attempt < 10 && !valid; ++attempt) valid = Attempt(random, numbers, grid, sum);
    if (!valid) return TCrosswordGridResult::Failed;
    // A number can be missing when its share was cut to 0 cells and the weighted draw passed it
    // by; the grid is still valid, hence a result of its own.
    for (uint8_t n : numbers.Numbers) {
        bool found = false;
        for (int v = 1; v <= grid.V && !found; ++v) found = InVertical(grid, v, n);
        if (!found) return TCrosswordGridResult::ValidWithNumbersMissing;
    }
    return TCrosswordGridResult::Valid;
}

bool WriteCrosswordSystems(const TCrosswordGrid& grid, ColumnFileWriter& writer, uint64_t& columns,
                           const std::function<bool()>& stop)
{
    const auto write = [&](const std::vector<uint8_t>& system, int size) {
        // A set holds a number once, so a repeated number would give a system smaller than size.
        // The grid must therefore be valid.
        NumberSetWords words{};
        for (uint8_t n : system) AddNumberToSet(words, n);
        if (!writer.WriteColumnLottoEnalotto(words)) return false;
        // The count is added to what columns already holds, so the caller sets it to 0. A 7 x 7
        // grid has 14 systems of C(7, 6) = 7 columns, 98 in all. A record after which the stop
        // comes is written and counted.
        columns += uint64_t(CountCombinations(size, 6));
        // An empty stop is allowed and tested first, as calling an empty std::function throws.
        return !(stop && stop());
    };
    // A vertical runs over the horizontals, so it has H numbers, and a horizontal has V.
    for (int v = 1; v <= grid.V; ++v)
        if (!write(grid.Vertical(v), grid.H)) return false;
    for (int h = 1; h <= grid.H; ++h)
        if (!write(grid.Horizontal(h), grid.V)) return false;
    return true;
}

std::string CrosswordListing(const TCrosswordGrid& grid, bool integral, const std::string& heading,
                             const std::string& drawDate, const std::string& verticalDescription,
                             const std::string& horizontalDescription, const std::string& cost)
{
    const std::string rule(78, '-');
    const char wide = 14, narrow = 18;
    std::string out = heading;
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += rule + "\n";
    // The std::string in the sum is needed: a char added directly to a literal would move the
    // pointer instead of joining the text.
    out += wide + std::string("        Concorso del ") + drawDate + narrow + "\n";
    out += rule + "\n";
    out += wide + std::string(" SI VINCE IN ORIZZONTALE E IN VERTICALE") + narrow + "\n";
    out += rule + "\n \n";
    for (int h = 1; h <= grid.H; ++h) {
        std::string line = " ";
        // Three places for a number: 13 verticals, the most a request allows, take 40 characters
        // with the leading blank.
        for (int v = 1; v <= grid.V; ++v) line += RightAligned(grid.At(v, h), 3);
        out += line + narrow + "\n \n";
    }
    out += rule + "\n";
    if (integral) {
        out += "  " + std::to_string(grid.V) + " SISTEMI VERTICALI INTEGRALI DI " + std::to_string(grid.H) + " NUMERI\n";
        out += "  " + std::to_string(grid.H) + " SISTEMI ORIZZONTALI INTEGRALI DI " + std::to_string(grid.V) + " NUMERI\n";
    } else {
        out += "  " + std::to_string(grid.V) + " SISTEMI VERTICALI RIDOTTI: " + verticalDescription + "\n";
        out += "  " + std::to_string(grid.H) + " SISTEMI ORIZZONTALI RIDOTTI: " + horizontalDescription + "\n";
    }
    out += rule + "\n";
    out += wide + std::string("COSTO TOTALE: Lit. ") + cost + narrow + "\n";
    out += wide + std::string(19, '=') + narrow + "\n";
    out += '\f';
    return out;
}

std::optional<TCrosswordStart> StartCrosswordCommand(const char* title, size_t maxLen)
{
    const TGame game = Shell().CurrentGame;
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (game != TGame::Enalotto || !family) {
        ShowFunctionNotActive();
        return std::nullopt;
    }
    TCrosswordStart start;
    // Cancelling and leaving the name empty end the command alike, before the forecast is
    // compiled.
    if (InputFileNameBox(TRect(22, 8, 62, 15), title, "Nome File", start.Name, maxLen, 1339, 1340) == cmCancel ||
        start.Name.empty())
        return std::nullopt;
    if (!AcceptOutputName(start.Name, maxLen)) return std::nullopt;
    // the forecast as it stands now
    if (!family->Prepare(game)) return std::nullopt;
    const std::optional<TBankForecast> forecast = CurrentBankForecast(game);
    if (!forecast) return std::nullopt;
    start.Forecast = *forecast;
    return start;
}

void RunCrosswordSystems()
{
    const TGame game = TGame::Enalotto;
    const std::optional<TCrosswordStart> start = StartCrosswordCommand("Sistemi Cruciverba integrali", 8);
    if (!start) return;
    const std::string& name = start->Name;
    // Points into start, which must outlive every use of forecast.
    const TBankForecast* forecast = &start->Forecast;
    std::unique_ptr<TDialog> d = LoadResource<TDialog>("DgSisBancoCruciverba");
    if (!d || !TProgram::Desktop) return;
    // The dialog owns the inserted text and deletes it with itself.
    d->Insert(new TStaticText(TRect(3, 1, 27, 2), "Dati Sistemi Cruciverba"));
    TCrosswordRequestRecord request{};
    // The record is exchanged as raw bytes, so its layout must match the dialog's fields in order
    // and size. Zeroed, it shows them empty.
    d->SetData(request.data());
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return;
    d->GetData(request.data());
    d.reset();
    const std::optional<std::vector<TCrosswordShape>> shapes = CheckCrosswordRequest(request);
    if (!shapes) {
        AppMessageBoxText(CrosswordDataInvalidMessage, mfError | mfOKButton);
        return;
    }
    const std::string file = name + ".SCH";
    std::string dir;
    // Also sets dir, which the slips need at the end.
    std::unique_ptr<TFileSink> sink = CreateReadySystemFile(file, dir);
    if (!sink) return;
    ColumnFileWriter writer(std::move(sink), ColumnRecordSize(game),
                            [](const std::string& message) { AppMessageBoxText(message, mfError | mfOKButton); });
    TCrosswordNumbers numbers;
    numbers.Numbers = forecast->NumberOrder;
    numbers.Percent = forecast->NumberPercent;
    const int64_t costPerColumn = SystemState().CostPerColumn[size_t(game)];
    const std::string drawDate = WeeklyData().Enalotto.DrawDate.Text();
    uint64_t fileColumns = 0;
    bool multi = false, going = true;
    {
        // The block bounds the window's life: it is gone before the file is finished and the slips
        // are printed.
        TGenerationWindow window(6, 74);
        for (const TCrosswordShape& shape : *shapes) {
            for (uint32_t k = 1; k <= shape.Count && going; ++k) {
                window.Show("Sto registrando in " + file + " i sistemi " + shape.Letter() + ") : " + std::to_string(k) +
                            " su " + std::to_string(shape.Count));
                TCrosswordGrid grid(shape.V, shape.H);
                const TCrosswordGridResult made = GenerateCrosswordGrid(RunTimeRandom(), numbers, grid);
                if (made == TCrosswordGridResult::Failed) {
                    AppMessageBoxText(CrosswordImpossibleMessage, mfError | mfOKButton);
                    // The failed crossword is left out of the file and the work goes on with the
                    // next; missing numbers, below, only bring a message.
                    continue;
                }
                if (made == TCrosswordGridResult::ValidWithNumbersMissing)
                    AppMessageBoxText(CrosswordNumbersMissingMessage, mfError | mfOKButton);
                // Counted afresh for each crossword, as the listing shows the cost of that one;
                // fileColumns adds them up for the file.
                uint64_t columns = 0;
                const bool whole = WriteCrosswordSystems(grid, writer, columns, [&] { return window.EscapePressed(); });
                // Added even when the writing was cut short, so that the total includes the
                // systems already recorded.
                fileColumns += columns;
                // With 6 x 6 every system is a single column, C(6, 6) = 1. Any larger side gives
                // records of several columns, which the file's flag must tell.
                multi = multi || shape.V > 6 || shape.H > 6;
                if (!whole) {
                    // A false can mean a failed write or the Escape key; the message about the
                    // interruption belongs to the key alone.
                    if (window.EscapePressed()) AppMessageBoxText("Generazione sistemi interrotta !", mfError | mfOKButton);
                    going = false;
                    break;
                }
                AppMessageBoxText("Inserire la carta nella stampante dei tabulati", mfWarning | mfOKButton);
                const std::string cost = FormatThousands(int64_t(columns) * costPerColumn);
                PrintOnPort(ReportPortOf(game),
                            ReportPrintBytes(CrosswordListing(grid, true, ReportHeading(game, true, false, name), drawDate,
                                                              "", "", cost),
                                             false));
            }
            if (!going) break;
        }
    }
    // Reached after an interruption too: the file is finished with what was recorded, and the
    // slips follow unless finishing it fails. The total is held to the 32 bits that the count has.
    const uint32_t count = uint32_t(std::min<uint64_t>(fileColumns, UINT32_MAX));
    if (!writer.FinishWholeColumnFile(count, uint16_t(6 | (multi ? ColumnFileCondensed : 0)))) return;
    PrintReadySystemSlips(dir, file, "SISTEMA CRUCIVERBA", 6);
}
