// The expansion summary and its copy into the reports.
#include "reports/expansion_summary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_totogol.h"
#include "expand/expansion_settings.h"
#include "expand/expansion_state.h"
#include "reports/report_heading.h"
#include "reports/report_sources.h"
#include "reports/report_text.h"
#include "slips/lotto_stakes.h"
#include "systems/column_file_chooser.h"
#include "systems/report_file_printing.h"
#include "systems/system_file_writer.h"
#include "systems/system_image.h"
#include "tv/memory_stream.h"

namespace {

// Builds the Italian text that sums up an expansion and later copies it, with the Lotto stakes,
// into a report. SummaryFactsOf gathers counters, forecast tables and settings into one record,
// and SummaryText turns that record into lines. WriteSystemSummary does both and also stamps the
// game with its report base name and a hash of the system. PrintSummaryAndStakes reads a saved
// summary back and uses the stamp to warn when the system has changed since. The stamps live only
// in memory, so a summary made before the program started raises no warning.
constexpr const char* kLineEnd = "\r\n";

std::string D(int64_t n)
{
    return std::to_string(n);
}

// A real right-aligned in 8 characters with 2 decimals.
std::string R(double x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%8.2f", x);
    return buf;
}

std::string ColumnSizeText(int size)
{
    static const char* const texts[] = {"IN COPPIE", "IN TERNE",  "IN QUATERNE", "IN CINQUINE", "IN SESTINE",
                                        "IN SETTINE", "IN OTTINE", "IN NOVINE",   "IN DECINE"};
    // The table starts at size 2, hence the offset: 2 gives "IN COPPIE" and 10 "IN DECINE". A size
    // outside that range gives an empty text instead of reading past the table.
    return size >= 2 && size <= 10 ? texts[size - 2] : "";
}

bool SignGame(TGame game)
{
    return game == TGame::Totocalcio || game == TGame::Totip;
}

// Appends what was expanded. A filtered file takes precedence over the game's forecast, since the
// columns then came from that file, and the function returns before the forecast is described.
void ForecastLines(const TSummaryFacts& f, std::string& out)
{
    const TGame game = f.Game;
    if (f.Options & OptionFilterFile) {
        const bool columns = SignGame(game) || game == TGame::Totogol;
        out += "FILTRATO IL FILE : " + f.FilteredFile + " ( " + D(f.ColumnsTried) +
               (columns ? " COLONNE )." : " COMBINAZIONI ).") + kLineEnd;
        return;
    }
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        int triples = 0, doubles = 0;
        // The limit of 13 keeps the index inside the sign counts, which are filled for 13 rows,
        // whatever the game's number of positions.
        for (int r = 0; r < f.Positions && r < 13; ++r) {
            triples += f.SignCounts[size_t(r)] == 3;
            doubles += f.SignCounts[size_t(r)] == 2;
        }
        std::string line = "PRONOSTICO DI ";
        if (triples == 0 && doubles == 0)
            line += "SOLI SEGNI FISSI ";
        // The "E " is added only when doubles follow. Two triples and one double over 18 columns
        // read "PRONOSTICO DI 2 TRIPLE E 1 DOPPIA PER 18 COLONNE."
        if (triples > 0)
            line += D(triples) + (triples == 1 ? " TRIPLA " : " TRIPLE ") + (doubles > 0 ? "E " : "");
        if (doubles > 0)
            line += D(doubles) + (doubles == 1 ? " DOPPIA " : " DOPPIE ");
        line += "PER " + FormatThousands(f.ColumnsTried) + (f.ColumnsTried == 1 ? " COLONNA." : " COLONNE.");
        out += line + kLineEnd;
        break;
    }
    case TGame::Totogol:
        out += "PRONOSTICO DI " + D(f.TotogolMatches) + " PARTITE PER " + FormatThousands(f.ColumnsTried) +
               " COLONNE." + kLineEnd;
        break;
    case TGame::Tris:
        out += "SVILUPPO INTEGRALE : " + FormatThousands(f.ColumnsTried) + " COMBINAZIONI." + kLineEnd;
        break;
    case TGame::Enalotto:
    case TGame::Lotto: {
        out += "PRONOSTICO DI " + D(f.NumberCount) + " NUMERI " + ColumnSizeText(f.ColumnSize) + kLineEnd;
        if (game == TGame::Lotto) {
            static const char* const wheels[] = {"Bari ",   "Cagliari ", "Firenze ", "Genova ",  "Milano ", "Napoli ",
                                                 "Palermo ", "Roma ",     "Torino ",  "Venezia ", "TUTTE"};
            std::string line = "RUOTE : ";
            // Bits 0 to 9 are the single wheels and bit 10 is "TUTTE". The names carry their own
            // trailing space, so a mask of 0x81 (bits 0 and 7) gives "Bari Roma ".
            for (int bit = 0; bit <= 10; ++bit)
                if (f.Wheels & (1u << bit)) line += wheels[bit];
            out += line + kLineEnd;
        }
        out += "SVILUPPO INTEGRALE : " + FormatThousands(f.ColumnsTried) + " COMBINAZIONI." + kLineEnd;
        break;
    }
    default:
        break;
    }
}

// Appends the kind of system and its guarantee. Each game reads the same reduction type number in
// its own way, so a type must be looked up in its game's branch; a type the branch doesn't know
// adds no type line.
void SystemTypeLines(const TSummaryFacts& f, std::string& out)
{
    const TGame game = f.Game;
    const bool reduced = (f.Options & OptionReduce) != 0;
    const uint16_t type = f.ReductionType;
    const std::string need = "GARANZIA MINIMA " + D(f.StartNeed) + " VINCITE RIDOTTE." + kLineEnd;
    const std::string scarto = "TIPO SISTEMA : SISTEMA A SCARTO DI " + f.ScartoText + " PUNTI." + kLineEnd;
    if (SignGame(game)) {
        const int n = f.Positions;
        if (!reduced) {
            out += "TIPO SISTEMA : NON RIDOTTO (GARANZIA " + D(n) + ")." + kLineEnd;
            return;
        }
        // With 13 positions, type 0 gives "N-1" with guarantee 12, and type 1 gives "N-2" with
        // guarantee 11.
        if (type <= 1)
            out += "TIPO SISTEMA : SISTEMA RIDOTTO N-" + D(type + 1) + " (GARANZIA " + D(n - 1 - type) + ")." + kLineEnd;
        else if (type == 2)
            out += scarto;
        // With 12 positions type 2 qualifies as well, so its scarto line can be followed by the
        // minimum guarantee.
        if (f.StartNeed > 1 && ((type < 2 && n == 13) || (type < 3 && n == 12)))
            out += need;
    } else if (game == TGame::Totogol) {
        if (!reduced) {
            out += std::string("TIPO SISTEMA : NON RIDOTTO (GARANZIA 8).") + kLineEnd;
            return;
        }
        // Counted down from the full guarantee of 8: type 0 gives "N-1" with guarantee 7, type 2
        // gives "N-3" with guarantee 5.
        if (type <= 2)
            out += "TIPO SISTEMA : SISTEMA RIDOTTO N-" + D(type + 1) + " (GARANZIA " + D(7 - type) + ")." + kLineEnd;
        else if (type == 3)
            out += scarto;
        if (f.StartNeed > 1 && type < 3)
            out += need;
    } else if (game == TGame::Enalotto || game == TGame::Lotto) {
        if (!reduced) {
            out += std::string("TIPO SISTEMA : NON RIDOTTO (TUTTE LE COMBINAZIONI).") + kLineEnd;
            return;
        }
        const std::string n = D(f.StartNeed);
        if (game == TGame::Lotto) {
            // the ambata (type 4), which the Lotto reduction also offers, has a wording of its own
            static const char* const sorti[] = {" CINQUINE CON ", " QUATERNE CON ", " TERNI CON ", " AMBI CON ",
                                                " AMBATE CON "};
            // Five numbers are drawn on a Lotto wheel, so longer columns still speak of 5: type 2
            // with size 10 and a need of 1 reads "N.1 TERNI CON 5 ESTRATTI."
            const std::string k = f.ColumnSize < 6 ? D(f.ColumnSize) : "5";
            if (type <= 4)
                out += "TIPO SISTEMA : SISTEMA RIDOTTO A GARANZIA DI N." + n + sorti[type] + k + " ESTRATTI." + kLineEnd;
        } else if (type == 3) {
            out += std::string("TIPO SISTEMA : SISTEMA RIDOTTO A M.R. (SCARTO PUNTI)") + kLineEnd;
        } else if (type <= 2) {
            static const char* const points[] = {" \"5\"", " \"4\"", " \"3\""};
            out += "TIPO SISTEMA : SISTEMA RIDOTTO A GARANZIA DI N." + n + points[type] + kLineEnd;
        }
    }
}

}  // namespace

// Collects the facts as they stand at the moment of the call. The counters are fetched without
// naming a game, so call this while they still hold the run of the game asked for. An invalid game
// gives a record with its default values.
TSummaryFacts SummaryFactsOf(TGame game)
{
    TSummaryFacts f;
    if (!IsGame(game)) return f;
    f.Game = game;
    f.Options = ExpansionOptions(game);
    const ExpansionCounters& c = ExpansionState().Counters;
    f.ColumnsTried = c.ColumnsTried;
    f.Accepted = c.AcceptedColumnCount;
    f.AcceptedCost = c.AcceptedColumnsCost;
    f.Reduced = c.ReducedColumnCount;
    f.ReducedCost = c.ReducedColumnsCost;
    f.Merged = c.MergedColumnCount;
    f.FilteredFile = ChosenColumnFileName();
    f.Positions = GameFacts(game).Positions;
    if (SignGame(game))
        for (size_t r = 0; r < 13; ++r) f.SignCounts[r] = SignForecastTables().ForecastRowSignCounts[r];
    f.TotogolMatches = TotogolForecastTables().TotogolMatchCount;
    const ForecastTablesLottoEnalotto& numbers = NumberForecastTables();
    f.NumberCount = numbers.NumberCount();
    f.ColumnSize = numbers.ColumnSize;
    f.Wheels = numbers.ForecastWheels;
    const TReductionSettingsRecord reduction = ReductionSettings(game);
    f.ReductionType = reduction.AllowedErrors;
    f.ScartoText = reduction.SecondTolerance.Get();
    ReportSources().ReductionGuarantee(game, f.StartNeed, f.Tolerance);
    f.Shares = ShareCountOf(ExpansionSettings(game));
    return f;
}

// Appends the sections in a fixed order: forecast, system type, accepted, reduced, condensed,
// shares. The two flags add control bytes around the amount per share and change no wording or
// figure.
std::string SummaryText(const TSummaryFacts& f, bool toPrinter, bool colourCodes)
{
    const TGame game = f.Game;
    std::string out;
    ForecastLines(f, out);
    if (game != TGame::Tris)
        SystemTypeLines(f, out);

    // The cost to be shared out starts as the accepted cost and is replaced by the reduced cost
    // when a reduction ran.
    uint32_t cost = f.AcceptedCost;
    out += "SVILUPPO CONDIZIONATO : " + FormatThousands(f.Accepted);
    if (game == TGame::Lotto)
        out += " COMBINAZIONI  ";
    else if (game == TGame::Enalotto || game == TGame::Tris)
        out += " COMBINAZIONI  ( LIT. " + FormatThousands(f.AcceptedCost) + " ) ";
    else
        out += " COLONNE  ( LIT. " + FormatThousands(f.AcceptedCost) + " ) ";
    out += kLineEnd;

    const bool reduced = (f.Options & OptionReduce) != 0;
    if (reduced) {
        // These types show the reduction ratio: 1000 accepted and 250 reduced give 4.00. The other
        // types show the plain reduced count instead, with the linked columns where they apply.
        const bool guarantee = game == TGame::Totocalcio ? f.ReductionType < 2 : f.ReductionType < 3;
        if (guarantee) {
            out += "SVILUPPO RIDOTTO : " + FormatThousands(f.Reduced) + " COLONNE  ( LIT. " +
                   FormatThousands(f.ReducedCost) + " ) " + kLineEnd;
            // A reduced count of zero gets a fixed text, as the ratio would divide by zero.
            out += f.Reduced == 0 ? std::string("RAPPORTO DI RIDUZIONE (R.R.) :      0.0")
                                  : "RAPPORTO DI RIDUZIONE (R.R.) : " + R(double(f.Accepted) / double(f.Reduced));
            out += kLineEnd;
        } else {
            if (game == TGame::Lotto)
                out += "SVILUPPO RIDOTTO : " + FormatThousands(f.Reduced) + " COMBINAZIONI" + kLineEnd;
            else
                out += "SVILUPPO RIDOTTO : " + FormatThousands(f.Reduced) + " COLONNE  ( LIT. " +
                       FormatThousands(f.ReducedCost) + " ) " + kLineEnd;
            // A column of 13 signs has 26 neighbours that differ in one sign (13 x 2); with itself
            // that makes 27.
            if (f.Tolerance == 10 && game == TGame::Totocalcio)
                out += "13 E 12 AGGANCIATI : " + FormatThousands(27 * int64_t(f.Reduced)) + kLineEnd;
            // For 12 signs the count is 1 column, 24 at one difference (12 x 2) and 264 at two (66
            // pairs x 4), 289 in all.
            if (f.Tolerance == 7 && f.Positions == 12)
                out += "12,11 E 10 AGGANCIATI : " + FormatThousands(289 * int64_t(f.Reduced)) + kLineEnd;
        }
        cost = f.ReducedCost;
    }

    if (f.Options & OptionCondense) {
        // Condensing works on what the reduction left, or on the accepted columns without one. The
        // merged count is the number saved, so 100 columns with 60 merged leave 40 tickets and a
        // concentration of 2.50. The comparison keeps the unsigned subtraction from wrapping.
        const uint32_t before = reduced ? f.Reduced : f.Accepted;
        const uint32_t m = before >= f.Merged ? before - f.Merged : 0;
        out += "ACCORPATO IN : " + FormatThousands(m) +
               (game == TGame::Tris && !reduced ? " COMBINAZIONI" : " SISTEMI E COLONNE SINGOLE") + kLineEnd;
        out += m > 0 ? "CONCENTRAZIONE : " + R(double(before) / double(m)) : std::string("CONCENTRAZIONE :       0.0");
        out += kLineEnd;
        // one slip holds up to a slip's columns, so a single system is one slip, not none
        const uint32_t perSlip = std::max<uint16_t>(1, GameFacts(game).ColumnsPerSlip);
        // Rounds up to whole slips: with 2 columns a slip, 5 tickets need 3. Zero is handled apart
        // because m - 1 would wrap.
        out += "NUMERO SCHEDINE : " + D(m >= 1 ? (m - 1) / perSlip + 1 : 0) + kLineEnd;
    }

    // A share count of 0 is taken as 1, which keeps the division below valid.
    const uint16_t shares = std::max<uint16_t>(1, f.Shares);
    out += "DIVISO IN " + D(shares) + " QUOTE" + kLineEnd;
    if (game != TGame::Lotto) {
        out += PrintDoubleRule(79, true);
        out += "                ";
        // The length is given because the sequence ends in a zero byte, which a plain C string
        // would lose.
        if (colourCodes) out += std::string("\x1Br\x00", 3);
        if (toPrinter) out += '\x0E';
        out += "LIT. " + FormatThousands(std::llround(double(cost) / double(shares))) + " PER QUOTA";
        // Sent under the same condition as the opening 0x0E and before the line end, so the two
        // bytes enclose the amount alone.
        if (toPrinter) out += '\x14';
        out += kLineEnd;
    }
    out += PrintDoubleRule(79, true);
    return out;
}

// ------------------------------------------------------------------ the summary and what it describes

namespace {

// Ties a game's latest summary to the system it was made from. Set tells a real stamp from an
// empty slot.
struct TSummaryStamp {
    bool Set = false;
    std::string BaseName;
    uint64_t Fingerprint = 0;
};

// One slot per game value, created on first use. The index is the raw enum value, so callers check
// IsGame first.
std::array<TSummaryStamp, 7>& SummaryStamps()
{
    static std::array<TSummaryStamp, 7> stamps;
    return stamps;
}

// What the system holds that an expansion reads: everything of its file but the comment.
uint64_t SystemFingerprint(TGame game)
{
    std::unique_ptr<TSystemImage> image = CaptureSystemImage(game);
    image->Comment = TBetSystemComment{};
    TMemoryStream s;
    WriteSystemImage(s, *image);
    // Each byte is xored in and the result multiplied, with unsigned 64-bit wrap-around, so both
    // the values and their order count. Fingerprints are compared only within one run of the
    // program and are not saved.
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t b : s.Data()) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

}  // namespace

// Stamps the system as it is now and returns the text; saving it is left to the caller. Call it
// before the system can be edited, otherwise the edited state is stamped as the one the summary
// describes.
std::string WriteSystemSummary(TGame game, bool toPrinter, bool colourCodes)
{
    if (!IsGame(game)) return {};
    SummaryStamps()[size_t(game)] = {true, ReportBaseName(game), SystemFingerprint(game)};
    return SummaryText(SummaryFactsOf(game), toPrinter, colourCodes);
}

// True only if a summary was stamped, the report base name is still the same and the fingerprint
// differs. Under another base name the stamp belongs to another system's summary and says nothing.
// The fingerprint, which serialises the whole system, is computed last and only when the first two
// tests pass.
bool SummaryOutdated(TGame game)
{
    if (!IsGame(game)) return false;
    const TSummaryStamp& stamp = SummaryStamps()[size_t(game)];
    return stamp.Set && stamp.BaseName == ReportBaseName(game) && stamp.Fingerprint != SystemFingerprint(game);
}

// After this no game counts as outdated until its summary is written again.
void ForgetSummaryStamps()
{
    SummaryStamps().fill(TSummaryStamp{});
}

// ------------------------------------------------------------------ the copy into a report

namespace {

// Replaces text with the file's bytes, line ends included. When the file can't be opened, text
// keeps its old content, so callers must test the result.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Each line of a text file, at most 255 characters, as a report line.
void CopyLines(TReportText& out, const std::string& text)
{
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        // A last line without a line end is still copied, while a final line end adds no empty
        // line. Blank lines inside are kept: "A\r\n\r\nB" gives "A", "" and "B".
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.Line(line.substr(0, 255));
        from = end + 1;
    }
}

}  // namespace

// The position of a line decides its label, so a skipped amount still uses up its place: lines of
// 1000, 0 and 500 print the total and the Ambo, without Estratto. Lines after the sixth are
// ignored.
std::string StakesLines(const std::string& stakesFile)
{
    static const char* const labels[] = {"GIOCATA TOTALE : L. ", "Estratto : L. ", "Ambo     : L. ",
                                         "Terno    : L. ",       "Quaterna : L. ", "Cinquina : L. "};
    std::string out;
    size_t from = 0;
    for (int i = 0; i < 6 && from < stakesFile.size(); ++i) {
        size_t end = stakesFile.find('\n', from);
        if (end == std::string::npos) end = stakesFile.size();
        const std::string line = stakesFile.substr(from, end - from);
        from = end + 1;
        // strtod stops at a trailing "\r" and gives 0 for a line without a number, which is then
        // left out. The finite test keeps "inf" and "nan" away from llround, which has no defined
        // result for them.
        const double amount = std::strtod(line.c_str(), nullptr);
        if (std::isfinite(amount) && amount != 0)
            out += labels[i] + FormatThousands(std::llround(amount)) + kLineEnd;
    }
    return out;
}

// Adds the saved summary and, for Lotto, the stakes to a report. Either file may be missing; its
// part is then left out without a message.
void PrintSummaryAndStakes(TReportText& out, TGame game)
{
    const std::string dir = ReportFilesDir(game);
    const std::string base = ReportBaseName(game);
    std::string text;
    // The ending depends on the output and the game: game number 3 reads ".ST3" for the printer
    // and ".SV3" otherwise. A single digit is built, so the number must stay below 10.
    if (ReadWholeFile(dir + base + (out.ToPrinter() ? ".ST" : ".SV") + char('0' + GameNumber(game)), text)) {
        // The warning goes above the saved text, which is still copied unchanged.
        if (SummaryOutdated(game))
            out.Line("ATTENZIONE: IL SISTEMA E' STATO MODIFICATO DOPO QUESTO SVILUPPO.");
        CopyLines(out, text);
    }
    // the stakes file where the stakes dialog writes it: in the systems directory, its name joined to
    // the directory's
    if (game != TGame::Lotto) return;
    const std::string stakes = StakesFilePath();
    if (!stakes.empty() && ReadWholeFile(stakes, text))
        out.Add(StakesLines(text));
}
