// The main system window: the week's contest with the forecast on the left, the game's condition
// kinds on the right, those in use highlighted.
#include "app/main_system_window.h"

#include <array>
#include <span>
#include <string>

#include "conditions/condition_store.h"
#include "conditions/link_counts.h"
#include "core/combinations.h"
#include "core/forecast_state.h"
#include "core/formatting.h"
#include "core/game_tables.h"
#include "core/weekly_data_records.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace {

using K = TConditionKind;

// The window's palette: 1 frame passive, 2 frame active, 3 frame icon, 4 scroll-bar page.
constexpr uint8_t cNormal = 1;
// The blocks write frames and headings in this colour. It also marks played numbers in the number
// grid and alternates with another colour to set off groups of rows.
constexpr uint8_t cFrame = 2;
// Kept for what is in use: active conditions, Totogol matches in the forecast, and the race
// details and horses' forecasts of Tris.
constexpr uint8_t cHighlight = 3;
// The second row colour of the two sign games, which sets neighbouring groups of rows apart.
constexpr uint8_t cBand = 4;

// Pads on the left, so 7 becomes " 7" and 12 stays "12". The row texts rely on this width of two
// to keep their borders in line.
std::string Num2(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? " " + s : s;
}

// A string[n] of a record at offset; an offset past the record gives the empty text.
std::string RecordText(std::span<const uint8_t> record, size_t offset, size_t n)
{
    // This test must come first: with offset at or past the end, the subtraction two lines below
    // would wrap round to a huge unsigned value.
    if (offset >= record.size()) return {};
    // The first byte at offset holds the length, and a value above n is cut to n so that the text
    // cannot run into the next field.
    size_t len = std::min<size_t>(record[offset], n);
    // Cuts again at the end of the record. With 10 bytes, offset 8 and a length byte of 3, only
    // byte 9 is left, so the text has one character.
    len = std::min(len, record.size() - offset - 1);
    return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), len);
}

// The forecast is read as the raw record of the game's forecast kind. The span only views the
// bytes and owns none, so the drawing methods fetch it anew at each draw. A game without that data
// gives an empty span, from which RecordText makes empty texts.
std::span<const uint8_t> ForecastRecord(TGame game)
{
    TConditionData* data = KindData(game, ForecastKindOf(game));
    if (!data) return {};
    std::span<uint8_t> r = data->Record();
    return {r.data(), r.size()};
}

template <size_t N>
std::string Text(const TShortText<N>& t)
{
    return t.Text();
}

// substr stops at the end of the text, so a name shorter than three characters comes back whole
// and unpadded, and an empty one stays empty.
std::string First3(std::string_view s)
{
    return std::string(s.substr(0, 3));
}

}  // namespace

TMainSystemWindow::TMainSystemWindow(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber)
{
    // These three lines must follow the base constructor, since they override the flags, options
    // and state that it sets up.
    Flags = 0;
    Options &= uint16_t(~(ofSelectable | ofTopSelect));
    // The window starts hidden and stays so until other code shows it. The cast is there because ~
    // widens the value to int.
    State &= uint16_t(~sfVisible);
}

// The blocks draw all their text through here. The text must already be in the code page, one byte
// per column: literals with box characters need the _cp suffix, while plain ASCII can go as it is.
void TMainSystemWindow::Put(int x, int y, std::string_view cp437, uint8_t color)
{
    WriteStr(x, y, cp437, color);
}

void TMainSystemWindow::Draw()
{
    // The frame goes first, because it paints the window's whole area and would wipe out blocks
    // drawn before it.
    TWindow::Draw();
    TGame game = Shell().CurrentGame;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        DrawSignGameBlock(game);
        break;
    case TGame::Totogol:
        DrawTotogolBlock();
        break;
    case TGame::Tris:
        DrawTrisBlock();
        break;
    case TGame::Enalotto:
    case TGame::Lotto:
        DrawNumberGameBlock(game);
        break;
    default:
        // Without a known game the window keeps its bare frame. Returning here also keeps
        // DrawConditionList, whose default case stands for the number games, from running for no
        // game.
        return;
    }
    DrawConditionList(game);
}

void TMainSystemWindow::DrawContestHeading(const std::string& number, const std::string& date,
                                           const std::string& season)
{
    Put(1, 1, "┌──────────────────────────────────────────┐"_cp, cFrame);
    Put(1, 2, "│ Conc. Nº "_cp + PadRight(number, 2) + " DEL " + PadRight(date, 10) + " - ST." + PadRight(season, 5) +
                  "    │"_cp,
        cFrame);
}

void TMainSystemWindow::DrawSignGameBlock(TGame game)
{
    std::span<const uint8_t> forecast = ForecastRecord(game);
    // A row's forecast is a string[3], which takes 4 bytes with its length byte. Row 1 therefore
    // starts at byte 0, row 2 at 4 and row 13 at 48.
    auto rowForecast = [&](int row) { return PadRight(RecordText(forecast, size_t(row - 1) * 4, 3), 3); };
    const TWeeklyData& data = WeeklyData();
    if (game == TGame::Totocalcio) {
        const TWeeklyDataTotocalcioRecord& w = data.Totocalcio;
        DrawContestHeading(Text(w.ContestNumber), Text(w.ContestDate), Text(w.Season));
        Put(1, 3, "├──┬1a─Squadra────────2a─Squadra───────┬PRO┤"_cp, cFrame);
        for (int i = 1; i <= 13; ++i) {
            const TTotocalcioMatch& m = w.Matches[size_t(i - 1)];
            // Colours the matches in groups: 1 to 3 plain, 4 to 6 banded, 7 to 9 plain, 10 to 13
            // banded.
            bool band = (i >= 4 && i <= 6) || i >= 10;
            Put(1, i + 3,
                "│"_cp + Num2(i) + "│"_cp + PadRight(Text(m.HomeTeam), 12) + "     -" + PadRight(Text(m.AwayTeam), 12) +
                    "     │"_cp + rowForecast(i) + "│"_cp,
                band ? cBand : cFrame);
        }
        Put(1, 17, "└──────────────────────────────────────┴───┘"_cp, cFrame);
        return;
    }
    const TWeeklyDataTotipRecord& w = data.Totip;
    // Totip has no season, so its year fills that place in the heading.
    DrawContestHeading(Text(w.ContestNumber), Text(w.ContestDate), Text(w.Year));
    Put(1, 3, "├──┬───────────────────────────────────┬PRO┤"_cp, cFrame);
    for (int i = 1; i <= 12; ++i) {
        // The rows change colour in pairs: 1 and 2 plain, 3 and 4 banded, 5 and 6 plain, and so on
        // to 11 and 12 banded.
        bool plain = i == 1 || i == 2 || i == 5 || i == 6 || i == 9 || i == 10;
        Put(1, i + 3, "│"_cp + Num2(i) + "│"_cp + PadRight(TotipRowLabel(i), 35) + "│"_cp + rowForecast(i) + "│"_cp,
            plain ? cFrame : cBand);
    }
    Put(1, 16, "└──┴───────────────────────────────────┴───┘"_cp, cFrame);
}

void TMainSystemWindow::DrawTotogolBlock()
{
    const TWeeklyDataTotogolRecord& w = WeeklyData().Totogol;
    std::span<const uint8_t> forecast = ForecastRecord(TGame::Totogol);
    // The forecast is a set of bits in two words, at bytes 0 and 2. Bit 0 of the first stands for
    // match 1 and bit 0 of the second for match 17, so match 20 is bit 3 of the second.
    uint16_t low = RecordWord(forecast, 0);
    uint16_t high = RecordWord(forecast, 2);
    DrawContestHeading(Text(w.ContestNumber), Text(w.ContestDate), Text(w.Season));
    Put(1, 3, "├──┬─────────────┬───┬──┬──────────────┬───┤"_cp, cFrame);
    auto names = [&](int i) {
        const TTotogolMatch& m = w.Matches[size_t(i - 1)];
        return First3(Text(m.HomeTeam)) + " - " + First3(Text(m.AwayTeam));
    };
    for (int i = 1; i <= 16; ++i) {
        bool inPlay = low >> (i - 1) & 1;
        // A match in the forecast takes the highlight; the others change colour every five rows,
        // so 1 to 5 and 11 to 15 use the frame colour, 6 to 10 and 16 the normal one.
        uint8_t c = inPlay ? cHighlight : (i <= 5 || (i >= 11 && i <= 15)) ? cFrame : cNormal;
        Put(1, i + 3, "│"_cp + Num2(i) + "│  "_cp + names(i) + "  │"_cp, c);
        Put(19, i + 3, inPlay ? "[X]" : "   ", c);
        Put(22, i + 3, "│"_cp, c);
    }
    // Matches 17 to 32 sit beside 1 to 16 on the same lines, 4 to 19. Each row here starts at
    // column 22 and so repaints the bar that the first loop left there; this loop must stay second
    // for the right-hand match to decide that bar's colour.
    for (int i = 17; i <= 32; ++i) {
        bool inPlay = high >> (i - 17) & 1;
        uint8_t c = inPlay ? cHighlight : (i <= 21 || (i >= 27 && i <= 31)) ? cFrame : cNormal;
        // This text covers columns 22 to 40, which leaves 41 to 43 for the mark and 44 for the
        // border.
        Put(22, i - 13, "│"_cp + Num2(i) + "│  "_cp + names(i) + "   │"_cp, c);
        Put(41, i - 13, inPlay ? "[X]" : "   ", inPlay ? c : cFrame);
        Put(44, i - 13, "│"_cp, cFrame);
    }
    Put(1, 20, "└──┴─────────────┴───┴──┴──────────────┴───┘"_cp, cFrame);
}

void TMainSystemWindow::DrawTrisBlock()
{
    const TWeeklyDataTrisRecord& w = WeeklyData().Tris;
    std::span<const uint8_t> forecast = ForecastRecord(TGame::Tris);
    // Each of the 30 horses has a string[3] in 4 bytes, so horse 30 is read from byte 116.
    auto horse = [&](int h) { return PadRight(RecordText(forecast, size_t(h - 1) * 4, 3), 3); };
    // Tris draws its own heading: its block is 37 columns wide, not 44, and its number field has
    // four places.
    Put(1, 1, "┌───────────────────────────────────┐"_cp, cFrame);
    Put(1, 2,
        "│ Conc. Nº "_cp + PadRight(Text(w.ContestNumber), 4) + " DEL " + PadRight(Text(w.ContestDate), 10) +
            "      │"_cp,
        cFrame);
    Put(1, 3, "├─────────────────────┬──┬───┬──┬───┤"_cp, cFrame);
    // These texts must outlive the loop below, which takes views of them and not copies.
    const std::array<std::string, 5> race = {Text(w.RaceType), Text(w.RaceTitle), Text(w.Racecourse),
                                             Text(w.Distance) + " METRI", Text(w.Runners) + " PARTENTI"};
    for (int i = 1; i <= 15; ++i) {
        Put(1, i + 3, "│"_cp, cFrame);
        // Only the first five lines have race details. The other ten get 21 blanks, which fill
        // columns 2 to 22 up to the next bar.
        Put(2, i + 3, PadRight(i <= 5 ? std::string_view(race[size_t(i - 1)]) : std::string_view(), 21), cHighlight);
        Put(23, i + 3, "│"_cp + Num2(i) + "│"_cp, cFrame);
        Put(27, i + 3, horse(i), cHighlight);
    }
    for (int i = 16; i <= 30; ++i) {
        Put(30, i - 12, "│"_cp + Num2(i) + "│   │"_cp, cFrame);
        // Goes after the row's frame text, because it fills the three blanks which that text has
        // just written at columns 34 to 36.
        Put(34, i - 12, horse(i), cHighlight);
    }
    Put(1, 19, "└─────────────────────┴──┴───┴──┴───┘"_cp, cFrame);
}

void TMainSystemWindow::DrawNumberGameBlock(TGame game)
{
    const TWeeklyData& data = WeeklyData();
    std::string date = game == TGame::Lotto ? Text(data.Lotto.DrawDate) : Text(data.Enalotto.DrawDate);
    std::span<const uint8_t> forecast = ForecastRecord(game);
    // Indexed by the number itself, so entry 0 is never set. A number found in two fields simply
    // sets its entry twice.
    std::array<bool, 91> played{};
    // a field holds a number 1..90 in one or two digits ("7" or "07"); anything else plays nothing
    for (size_t f = 0; f < 90; ++f) {
        // A field is a string[2] in 3 bytes, so field f starts at byte 3 * f.
        std::string t = RecordText(forecast, f * 3, 2);
        int n = 0;
        // The first character that is not a digit turns n into -1, and the n >= 0 test keeps it
        // there: "7x" goes 7, -1 and "x7" goes -1, -1. An empty field leaves 0, which the range
        // test below rejects.
        for (char c : t) n = c >= '0' && c <= '9' && n >= 0 ? n * 10 + (c - '0') : -1;
        if (n >= 1 && n <= 90) played[size_t(n)] = true;
    }
    Put(1, 1, "┌─────────────────────────────┐"_cp, cFrame);
    Put(1, 2, "│ Estrazione del "_cp + PadRight(date, 10) + "   │"_cp, cFrame);
    Put(1, 3, "├────┬────┬────┬────┬────┬────┤"_cp, cFrame);
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 15; ++r) {
            // The numbers run down the columns, 15 to each: column 3, row 4 holds 15 * 2 + 4 = 34.
            int n = 15 * (c - 1) + r;
            std::string number = std::to_string(n);
            if (number.size() < 2) number += ' ';
            // A cell is 6 columns wide but the step is 5, so each cell redraws the right bar of
            // its left neighbour. The last one starts at 26 and ends at 31, on the frame's edge.
            Put(5 * c - 4, r + 3, "│ "_cp + number + " │"_cp, played[size_t(n)] ? cFrame : cNormal);
        }
    Put(1, 19, "└────┴────┴────┴────┴────┴────┘"_cp, cFrame);

    const TForecastStates& states = ForecastStates();
    // The summary takes its count and size from the forecast state, not from the fields marked in
    // the grid above.
    int count = states.ForecastNumberCount;
    int size = states.ColumnSize;
    std::string first = std::to_string(count) + " NUMERI";
    Put(33, 1, first, cFrame);
    // The name table is read only for sizes 2 to 10, where size 6 uses entry 4. For other sizes
    // the count line is repeated, so the index never leaves that range.
    Put(33, 2, size >= 2 && size <= 10 ? "IN " + std::string(ColumnSizeNames[size_t(size - 2)]) : first, cFrame);
    Put(33, 3, FormatThousands(CountCombinations(count, size)), cFrame);
    Put(33, 4, "COMBINAZIONI", cFrame);
    Put(33, 5, "INTEGRALI   ", cFrame);
}

void TMainSystemWindow::DrawConditionList(TGame game)
{
    Put(46, 1, "────────── CONDIZIONI ──────────"_cp, cFrame);
    // GameHasKind is asked first, so KindState is reached only for a kind the game has. A listed
    // kind that the game lacks still shows its name, in the normal colour.
    auto used = [game](K kind) { return GameHasKind(game, kind) && KindState(game, kind) == ConditionActive; };
    const TLinkCounts& counts = LinkCounts();
    const size_t g = size_t(game);
    // Four entries shared by all the games, which come from the link counts and not from a
    // condition kind. The link needs an upper bound above 1: a bound of 1 counts as no link, while
    // for the other three any value above 0 is in use.
    const std::array<std::pair<const char*, bool>, 4> common = {{
        {"Recuperi ", counts.HighestRecoveryLevel[g] > 0},
        {"RecupIncr", counts.CrossedRecoveryLevelState[g] > 0},
        {"Link     ", counts.LinkUpperBound[g] > 1},
        {"LinkIncro", counts.CrossLinkState[g] > 0},
    }};
    // Writes one entry per line downwards from y, so the order of a list is its order on the
    // screen. Names of up to 10 characters fit the step of 11 between columns 46, 57 and 68.
    auto column = [&](int x, int y, std::initializer_list<std::pair<const char*, K>> entries) {
        for (const auto& [text, kind] : entries) Put(x, y++, text, used(kind) ? cHighlight : cNormal);
    };
    auto commonAt = [&](int x, int y) {
        for (const auto& [text, inUse] : common) Put(x, y++, text, inUse ? cHighlight : cNormal);
    };

    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        column(46, 2,
               {{"Presenz1X2", K::Presences1X2},
                {"FormCPD1X2", K::CPDFormula1X2},
                {"Consecu1X2", K::Consecutiveness1X2},
                {"Interru1X2", K::Interruptions1X2},
                {"Simmetr1X2", K::Symmetries1X2},
                {"Paralle1X2", K::Parallels1X2},
                {"Sim+Par1X2", K::SymmetriesPlusParallels1X2},
                {"ConvCir1X2", K::CircularConvergence1X2},
                {"Ripetiz1X2", K::Repetitions1X2},
                {"NumSeqM1X2", K::MonoSequenceCount1X2},
                {"LunSeqM1X2", K::MonoSequenceLength1X2},
                {"Accoppi1X2", K::PairSequences1X2},
                {"Terzine1X2", K::TripleSequences1X2},
                {"Quartin1X2", K::QuadSequences1X2},
                {"ColoFiltro", K::FilterColumns1X2}});
        column(57, 2,
               {{"SequFiltro", K::SequenceFilters1X2},
                {"ColoPunti", K::PointsColumns1X2},
                {"ColoPesi", K::WeightColumns1X2},
                {"SommaPerc", K::PercentageSum1X2},
                {"SommaLoga", K::LogarithmSum1X2},
                {"PresenzBVS", K::BVSPresences1X2},
                {"FormCPDBVS", K::BVSCPDFormula1X2},
                {"ConsecuBVS", K::BVSConsecutiveness1X2},
                {"InterruBVS", K::BVSInterruptions1X2},
                {"Quote1aCat", K::FirstCategoryPayouts1X2},
                {"Quote2aCat", K::SecondCategoryPayouts1X2},
                {"Futuro    ", K::FuturoGroups},
                {"Section   ", K::SectionGroups},
                {"Accoppiate", K::MatchPairsTotip}});
        commonAt(68, 2);
        break;
    case TGame::Totogol:
        column(46, 2,
               {{"FormParDis", K::EvenOddTotogol},
                {"PosParDisp", K::EvenOddPositionsTotogol},
                {"IntParDis", K::EvenOddInterruptionsTotogol},
                {"Intervalli", K::IntervalsTotogol},
                {"SommeAmmes", K::AllowedSumsTotogol},
                {"SommeEsclu", K::ExcludedSumsTotogol},
                {"Resti     ", K::RemaindersTotogol},
                {"DistanzMin", K::MinDistanceTotogol},
                {"DistanzMax", K::MaxDistanceTotogol},
                {"DistanzGlo", K::GlobalDistanceTotogol},
                {"DistanzEsa", K::ExactDistancesTotogol},
                {"Consecutiv", K::ConsecutiveNumbersTotogol},
                {"Interruzio", K::InterruptionsTotogol},
                {"Simmetrie ", K::SymmetriesTotogol},
                {"Paralleli ", K::ParallelsTotogol},
                {"Simm+Para ", K::SymmetriesPlusParallelsTotogol},
                {"Posizioni ", K::PositionsTotogol}});
        column(57, 2, {{"CombEsclus", K::ExcludedCombinationsTotogol}, {"ColonnFilt", K::FilterColumnsTotogol}});
        // Written by hand because the text itself changes with the state, while column() takes one
        // text per kind.
        if (used(K::PercentageSumTotogol))
            Put(57, 4, "SommaPerce", cHighlight);
        else
            Put(57, 4, "SommaPerc ", cNormal);
        commonAt(57, 5);
        column(57, 9, {{"ConParDis", K::ConsecutiveEvenOddTotogol}});
        break;
    case TGame::Tris:
        column(46, 2,
               {{"FormParDis", K::EvenOddTris},
                {"Intervalli", K::IntervalsTris},
                {"CrescDecre", K::RisingFallingTris},
                {"SommeAmmes", K::AllowedSumsTris},
                {"SommeEsclu", K::ExcludedSumsTris},
                {"ProdottAmm", K::AllowedProductsTris},
                {"Resti     ", K::RemaindersTris},
                {"DistanzMin", K::MinDistanceTris},
                {"DistanzMax", K::MaxDistanceTris},
                {"DistanzMed", K::MeanDistanceTris},
                {"TrisEsclus", K::ExcludedTris},
                {"VincMultip", K::MultipleWinsTris},
                {"ColonnFilt", K::FilterColumnsTris},
                {"SommaPerce", K::PercentageSumTris}});
        commonAt(57, 2);
        break;
    default:
        // Serves Enalotto and Lotto, the only games left by the time Draw gets here.
        column(46, 2,
               {{"PresParDis", K::EvenOddLottoEnalotto},
                {"ConsParDis", K::ConsecutiveEvenOddLottoEnalotto},
                {"InteParDis", K::EvenOddInterruptionsLottoEnalotto},
                {"BianchiNer", K::WhiteBlackLottoEnalotto},
                {"Intervalli", K::IntervalsLottoEnalotto},
                {"SommeAmmes", K::AllowedSumsLottoEnalotto},
                {"Resti     ", K::RemaindersLottoEnalotto},
                {"DistanzMin", K::MinDistanceLottoEnalotto},
                {"DistanzMax", K::MaxDistanceLottoEnalotto},
                {"DistanzGlo", K::GlobalDistanceLottoEnalotto},
                {"CombEscluse", K::ExcludedCombinationsLottoEnalotto},
                {"Consecutiv", K::ConsecutiveNumbersLottoEnalotto},
                {"Interruzio", K::InterruptionsLottoEnalotto},
                {"Simmetrie", K::SymmetriesLottoEnalotto},
                {"Paralleli", K::ParallelsLottoEnalotto},
                {"Posizioni", K::PositionsEnalotto},
                {"ColonnFilt", K::FilterColumnsLottoEnalotto}});
        // the percentage sum heads the second column of the list, below the heading
        column(57, 2, {{"SommaPerce", K::PercentageSumLottoEnalotto}});
        commonAt(57, 3);
        break;
    }
}

std::string SystemWindowTitle(TGame game)
{
    // A value that is not a game takes Totocalcio's name, so a title can be made before any game
    // is chosen.
    return "Sistema " + std::string(IsGame(game) ? GameFacts(game).Name : GameFacts(TGame::Totocalcio).Name);
}
