// The error check and the quick scrutiny of every game.
#include "check/error_check.h"


#include <algorithm>
#include <array>
#include <memory>

#include "check/winning_texts.h"
#include "conditions/condition_names.h"
#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_totogol.h"
#include "core/forecast_tris.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/weekly_data_records.h"
#include "expand/expansion_family.h"
#include "expand/expansion_hooks.h"
#include "expand/expansion_settings.h"
#include "expand/number_games_preparation.h"
#include "expand/sign_games_expansion.h"
#include "expand/sign_games_preparation.h"
#include "expand/totogol_preparation.h"
#include "expand/tris_family.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "ui/click_button.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"
#include "ui/string_collections.h"

namespace {

// Tests the winning result of the week against the prepared forecast and conditions of a game, and
// shows the outcome as lines in a list window. RunErrorCheck picks the mode, BuildErrorCheckLines
// hands the work to the checker of the game, and ShowErrorCheckWindow displays what it gathered.
// Mode 1 lists the conditions met and violated, mode 2 looks for the prizes won, and mode 3 lists
// the conditions for the sign columns with one error. Each checker prepares the expansion first,
// because the forecast tables and the working setup are read after it. LineWidth equals the width
// of the list box, 51 - 6 = 45.
constexpr size_t LineWidth = 45;
// The kinds of each family: the forecast is kind 1.
constexpr int KindsSignGames = 34, KindsTotogol = 27, KindsTris = 19, KindsNumberGames = 22;

void Refuse(const std::string& message)
{
    AppMessageBox(message, mfError | mfOKButton);
}

std::string Padded(const std::string& s)
{
    return PadRight(s, LineWidth);
}

// The outcome of every kind of a family after one test: 0 violated, 1 satisfied, 2 not tested.
using TKindOutcomes = std::array<uint8_t, 36>;

// Walks the kinds in order and leaves out those still at 2. The outcome is passed to `name`
// together with the kind, so the text can differ between a satisfied and a violated condition.
void ListConditions(const TKindOutcomes& kinds, int count, std::string (*name)(uint8_t, uint8_t),
                    std::vector<std::string>& lines)
{
    for (int k = 1; k <= count; ++k)
        if (kinds[size_t(k)] == 0 || kinds[size_t(k)] == 1)
            lines.push_back(Padded(name(uint8_t(k), kinds[size_t(k)])));
}

// A kind left at 2 does not count against the column: only an explicit 0 rejects it. Callers can
// pass a smaller count to leave the last kinds out of the verdict.
bool NoneViolated(const TKindOutcomes& kinds, int count)
{
    for (int k = 1; k <= count; ++k)
        if (kinds[size_t(k)] == 0)
            return false;
    return true;
}

// Does nothing when the game has no expansion family, or when its family does not supply the
// NeedsPreviousContest test. Run calls it before building the working setup.
void LoadPreviousContestWhenNeeded(TGame game, uint16_t options)
{
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    if (family && family->NeedsPreviousContest && family->NeedsPreviousContest(game, options))
        ExpansionHooks().LoadPreviousContestResult(game);
}

// Totocalcio and Totip.
class TSignGamesCheck {
public:
    TSignGamesCheck(TGame game, int mode) : game_(game), mode_(mode), n_(game == TGame::Totip ? 12 : 13) {}

    bool Run(std::vector<std::string>& lines)
    {
        if (!PrepareExpansion1X2(game_))
            return false;
        const TWeeklyData& weekly = WeeklyData();
        for (int p = 0; p < n_; ++p) {
            const std::string t = game_ == TGame::Totip ? weekly.Totip.Result[size_t(p)].Text()
                                                        : weekly.Totocalcio.Result[size_t(p)].Text();
            // One missing or unknown sign stops the whole check, so the later code can rely on
            // '1', 'X' or '2' in the first n_ positions.
            if (t != "1" && t != "X" && t != "2") {
                Refuse(IncompleteWinningColumnMessage());
                return false;
            }
            winning_[size_t(p)] = t[0];
        }
        const uint16_t options = ExpansionOptions(game_);
        LoadPreviousContestWhenNeeded(game_, options);
        setup_ = WorkingSetup1X2(game_, options);
        const std::array<char, 13> w = winning_;
        if (mode_ == 1) {
            Test(w);
            ListConditions(kinds_, KindsSignGames, GetConditionName1X2, lines);
        } else if (mode_ == 2) {
            QuickScrutiny(lines);
        } else {
            // Mode 3 takes the columns with exactly one wrong sign: 13 x 2 = 26 for Totocalcio, 12
            // x 2 = 24 for Totip. Each gets its own column line, followed by its conditions.
            for (int m = 0; m < n_; ++m)
                for (int alt = 0; alt < 2; ++alt) {
                    std::array<char, 13> c = w;
                    c[size_t(m)] = Alternative(w[size_t(m)], alt);
                    lines.push_back(ColumnLine(c, n_ - 1));
                    Test(c);
                    ListConditions(kinds_, KindsSignGames, GetConditionName1X2, lines);
                }
        }
        return true;
    }

private:
    // Gives the two signs other than `w`, in the order 1, X, 2: '1' yields X then 2, 'X' yields 1
    // then 2, and '2' yields 1 then X. As `w` itself never comes back, a changed position is a
    // real error.
    static char Alternative(char w, int second)
    {
        if (second == 0)
            return w == '1' ? 'X' : '1';
        return w == '2' ? 'X' : '2';
    }

    static int SignIndex(char c) { return c == '1' ? 0 : c == 'X' ? 1 : 2; }

    std::string ColumnLine(const std::array<char, 13>& c, int score) const
    {
        std::string s = std::string(11, ' ') + std::to_string(score) + " : ";
        for (int p = 0; p < n_; ++p) {
            // Dots split the signs into groups of three, the last group taking the rest: 3-3-3-4
            // for the 13 signs of Totocalcio, 3-3-3-3 for Totip.
            if (p == 3 || p == 6 || p == 9)
                s += '.';
            s += c[size_t(p)];
        }
        return Padded(s);
    }

    // The candidate against the forecast and the conditions; true when accepted.
    bool Test(const std::array<char, 13>& c)
    {
        const ForecastTables1X2& forecast = SignForecastTables();
        bool inForecast = true;
        PartColumnEntry first{}, second{};
        for (int p = 0; p < n_; ++p) {
            const int s = SignIndex(c[size_t(p)]);
            inForecast = inForecast && (forecast.ForecastRowSets[size_t(p)] & (1u << s));
            // The column is split in two parts, the first eight positions and the rest, with one
            // bit mask for each sign. An X at position 9 (counted from 0), for instance, sets bit
            // 1 of second.Masks[1].
            if (p < 8)
                first.Masks[s] = uint8_t(first.Masks[s] | (1u << p));
            else
                second.Masks[s] = uint8_t(second.Masks[s] | (1u << (p - 8)));
        }
        kinds_.fill(2);
        kinds_[1] = inForecast ? 1 : 0;
        // The quick scrutiny wants only a verdict, and a column outside the forecast is already
        // rejected by kind 1, so its conditions are skipped. The other modes test them regardless,
        // since they list the outcome of each one.
        if (mode_ != 2 || inForecast) {
            ConditionResults1X2 results;
            // Starting from 2 keeps a condition that the test leaves untouched as not tested,
            // instead of reading as violated.
            results.fill(2);
            TestColumn1X2(setup_, first, second, results);
            for (int k = 2; k <= KindsSignGames; ++k)
                kinds_[size_t(k)] = results[size_t(k)];
        }
        return NoneViolated(kinds_, KindsSignGames);
    }

    // Tries the winning column, then every column with one error and, for Totip only, every column
    // with two. Each accepted column adds a line and raises the counter of its score: `a` for none
    // wrong, `b` for one, `c` for two.
    void QuickScrutiny(std::vector<std::string>& lines)
    {
        int a = 0, b = 0, c = 0;
        const std::array<char, 13> w = winning_;
        if (Test(w)) {
            lines.push_back(ColumnLine(w, n_));
            a = 1;
        }
        for (int m = 0; m < n_; ++m)
            for (int alt = 0; alt < 2; ++alt) {
                std::array<char, 13> x = w;
                x[size_t(m)] = Alternative(w[size_t(m)], alt);
                if (Test(x)) {
                    lines.push_back(ColumnLine(x, n_ - 1));
                    ++b;
                }
            }
        if (game_ == TGame::Totip) {
            // CheckTenPointColumnsTotip
            for (int i = 0; i < n_ - 1; ++i)
                for (int j = i + 1; j < n_; ++j)
                    for (auto [altJ, altI] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                        // Two positions i < j are changed, each in two ways: 66 pairs x 4 = 264
                        // columns for Totip. Since i is below j, no column comes up twice.
                        std::array<char, 13> x = w;
                        x[size_t(j)] = Alternative(w[size_t(j)], altJ);
                        x[size_t(i)] = Alternative(w[size_t(i)], altI);
                        if (Test(x)) {
                            lines.push_back(ColumnLine(x, n_ - 2));
                            ++c;
                        }
                    }
        }
        // The indent shrinks from 12 to 8 blanks when the third count is appended, to leave room
        // for the longer text. Three accepted columns with one error beside the full one read: 1
        // "13" E 3 "12".
        std::string summary = std::string(c == 0 ? 12 : 8, ' ') + std::to_string(a) + " \"" + std::to_string(n_) +
                              "\" E " + std::to_string(b) + " \"" + std::to_string(n_ - 1) + "\"";
        if (c > 0)
            summary += " E " + std::to_string(c) + " \"" + std::to_string(n_ - 2) + "\"";
        // The totals are known only after all the tests, so the summary is put in front of the
        // lines already gathered.
        lines.insert(lines.begin(), Padded(summary));
    }

    TGame game_;
    int mode_;
    int n_;
    std::array<char, 13> winning_{};
    SignConditionSetup setup_;
    TKindOutcomes kinds_{};
};

// Totogol.
class TTotogolCheck {
public:
    explicit TTotogolCheck(int mode) : mode_(mode) {}

    bool Run(std::vector<std::string>& lines)
    {
        if (!PrepareExpansionTotogol(TGame::Totogol))
            return false;
        const TWeeklyDataTotogolRecord& weekly = WeeklyData().Totogol;
        // Joins the two halves into one 32-bit mask in which box b is bit b - 1: bit 0 of
        // WinningHigh becomes bit 16, which is box 17.
        const uint32_t bits = uint32_t(weekly.WinningLow) | (uint32_t(weekly.WinningHigh) << 16);
        std::vector<uint8_t> winning;
        for (int b = 1; b <= 32; ++b)
            if ((bits >> (b - 1)) & 1)
                winning.push_back(uint8_t(b));
        // The fixed arrays of eight below depend on this count; fewer or more marked boxes end the
        // check with a message.
        if (winning.size() != 8) {
            Refuse(IncompleteWinningColumnMessage());
            return false;
        }
        const ForecastTablesTotogol& forecast = TotogolForecastTables();
        for (int i = 0; i < forecast.TotogolMatchCount; ++i)
            inPlay_ |= 1u << (forecast.TotogolMatches[size_t(i)] - 1);
        setup_ = WorkingSetupTotogol(TGame::Totogol);
        std::array<uint8_t, 8> w{};
        std::copy(winning.begin(), winning.end(), w.begin());
        // Only mode 1 lists conditions here; any other value falls through to the search for
        // prizes.
        if (mode_ == 1) {
            Test(w);
            ListConditions(kinds_, KindsTotogol, GetConditionNameTotogol, lines);
            return true;
        }
        int a = 0, b = 0, c = 0;
        if (Test(w)) {
            lines.push_back(BoxLine(8, w));
            a = 1;
        }
        // Replacement boxes must not be winning ones. Otherwise a column could hold the same box
        // twice, or score more points than its line says.
        auto outside = [&](int box) { return !((bits >> (box - 1)) & 1); };
        // One of the eight winning boxes gives way to one of the 24 others: 8 x 24 = 192 columns.
        for (int m = 0; m < 8; ++m)
            for (int x = 1; x <= 32; ++x)
                if (outside(x)) {
                    std::array<uint8_t, 8> col = w;
                    col[size_t(m)] = uint8_t(x);
                    // The replacement lands in the slot of the box it removes, so the column is
                    // sorted again to keep the boxes ascending, as they are in `w`.
                    std::sort(col.begin(), col.end());
                    if (Test(col)) {
                        lines.push_back(BoxLine(7, col));
                        ++b;
                    }
                }
        // Two boxes give way to two others: 28 pairs removed x 276 pairs added = 7728 columns.
        // With m < n and x < y, each set of boxes comes up exactly once, so `c` counts no column
        // twice.
        for (int m = 0; m < 8; ++m)
            for (int n = m + 1; n < 8; ++n)
                for (int x = 1; x <= 31; ++x)
                    for (int y = x + 1; y <= 32; ++y)
                        if (outside(x) && outside(y)) {
                            std::array<uint8_t, 8> col = w;
                            col[size_t(m)] = uint8_t(x);
                            col[size_t(n)] = uint8_t(y);
                            std::sort(col.begin(), col.end());
                            if (Test(col)) {
                                lines.push_back(BoxLine(6, col));
                                ++c;
                            }
                        }
        lines.insert(lines.begin(), Padded(std::string(9, ' ') + std::to_string(a) + " \"8\" , " + std::to_string(b) +
                                           " \"7\" E " + std::to_string(c) + " \"6\""));
        return true;
    }

private:
    static std::string BoxLine(int points, const std::array<uint8_t, 8>& boxes)
    {
        std::string s = "     " + std::to_string(points) + " Punti : ";
        for (uint8_t b : boxes)
            s += RightAligned(b, 2) + " ";
        return Padded(s);
    }

    bool Test(const std::array<uint8_t, 8>& boxes)
    {
        bool inForecast = true;
        for (uint8_t b : boxes)
            inForecast = inForecast && ((inPlay_ >> (b - 1)) & 1);
        kinds_.fill(2);
        kinds_[1] = inForecast ? 1 : 0;
        // As in the sign games, a column outside the forecast skips the conditions unless they are
        // to be listed.
        if (mode_ == 1 || inForecast) {
            ConditionResultsTotogol results;
            results.fill(2);
            TestColumnTotogol(setup_, MakeTotogolColumn(boxes), results);
            for (int k = 2; k <= KindsTotogol; ++k)
                kinds_[size_t(k)] = results[size_t(k)];
        }
        return NoneViolated(kinds_, KindsTotogol);
    }

    int mode_;
    uint32_t inPlay_ = 0;
    TotogolConditionSetup setup_;
    TKindOutcomes kinds_{};
};

// The range is tested only after DigitsValue has succeeded, so `value` is not judged after a
// failed conversion. Zero is refused too, which lets callers subtract 1 to get an index.
bool ConvertInRange(const std::string& text, int high, int& value)
{
    return DigitsValue(text, value) && value >= 1 && value <= high;
}

// Tests the one winning trio, without trying any neighbouring results. In the prize modes a missed
// trio adds no line but still returns true, so the window opens with an empty list.
bool RunTris(int mode, std::vector<std::string>& lines)
{
    if (!PrepareExpansionTris(TGame::Tris))
        return false;
    std::array<int, 3> h{};
    for (int p = 0; p < 3; ++p)
        if (!ConvertInRange(WeeklyData().Tris.Result[size_t(p)].Text(), 30, h[size_t(p)])) {
            Refuse(IncompleteWinningTrisMessage());
            return false;
        }
    const ForecastTablesTris& forecast = TrisForecastTables();
    bool inForecast = true;
    // Each number is looked up in the flags of its own place, so the order of arrival matters and
    // the three are never sorted. Number 30 is at index 29.
    for (int p = 0; p < 3; ++p)
        inForecast = inForecast && forecast.PlacingFlags[size_t(p)][size_t(h[size_t(p)] - 1)];
    const TrisExpansionJob job = TrisJobFromPrepared(TGame::Tris);
    ConditionResultsTris results;
    results.fill(2);
    TKindOutcomes kinds;
    kinds.fill(2);
    kinds[1] = inForecast ? 1 : 0;
    if (mode == 1 || inForecast) {
        TestColumnTris(job, h[0], h[1], h[2], results);
        for (int k = 2; k <= KindsTris; ++k)
            kinds[size_t(k)] = results[size_t(k)];
    }
    // The listing covers all 19 kinds, while the verdict below stops at 18.
    if (mode == 1) {
        ListConditions(kinds, KindsTris, GetConditionNameTris, lines);
    } else if (NoneViolated(kinds, KindsTris - 1)) {
        // the multiple wins ("Vincite Multiple") take no part in the prize
        std::string s = "          - TRIS - : ";
        for (int x : h)
            s += RightAligned(x, 2) + " ";
        lines.push_back(Padded(s));
    }
    return true;
}


// Lotto and Enalotto.
class TNumberGamesCheck {
public:
    TNumberGamesCheck(TGame game, int mode) : game_(game), mode_(mode) {}

    bool Run(std::vector<std::string>& lines)
    {
        if (!PrepareExpansionLottoEnalotto(game_))
            return false;
        const ForecastTablesLottoEnalotto& forecast = NumberForecastTables();
        size_ = forecast.ColumnSize;
        // Filled before any combination is tested, because Combination looks every number up in
        // this set.
        for (uint8_t n : forecast.ForecastNumbers)
            AddNumberToSet(inPlay_, n);
        if (game_ == TGame::Lotto && size_ > 5) {
            Refuse(LottoBeyondFivesMessage());
            return false;
        }
        if (game_ == TGame::Enalotto && size_ > 6) {
            Refuse(EnalottoBeyondSixesMessage());
            return false;
        }
        setup_ = WorkingSetupLottoEnalotto(game_);
        // Both runners may fail after adding some lines; BuildErrorCheckLines empties the list in
        // that case.
        return game_ == TGame::Lotto ? RunLotto(forecast.ForecastWheels, lines) : RunEnalotto(lines);
    }

private:
    // For each wheel in play, sorts the five drawn numbers and tests every group of the column's
    // size that can be taken from them. Size 2 gives 10 pairs for each wheel, size 5 a single
    // group.
    bool RunLotto(uint16_t wheels, std::vector<std::string>& lines)
    {
        const bool all = (wheels & AllWheelsBit) != 0;
        const TWeeklyDataLottoRecord& weekly = WeeklyData().Lotto;
        for (int w = 0; w < 10; ++w) {
            // Wheels out of play are passed over before their draw is read, so an incomplete draw
            // there does not stop the check.
            if (!all && !((wheels >> w) & 1))
                continue;
            std::array<int, 5> drawn{};
            for (int i = 0; i < 5; ++i)
                if (!ConvertInRange(weekly.Drawn[size_t(w)][size_t(i)].Text(), 90, drawn[size_t(i)])) {
                    Refuse(IncompleteDrawMessage());
                    return false;
                }
            std::sort(drawn.begin(), drawn.end());
            // every choice of the column's size among the five, by increasing positions
            const int s = std::clamp(size_, 1, 5);
            std::vector<bool> pick(5, false);
            // The marks start at the front because prev_permutation returns false once it has
            // passed the smallest arrangement. Size 3 therefore runs from positions 0, 1, 2 to
            // positions 2, 3, 4 and misses none.
            std::fill(pick.begin(), pick.begin() + s, true);
            do {
                NumberListBytes list{};
                int k = 0;
                for (int i = 0; i < 5; ++i)
                    if (pick[size_t(i)])
                        list[size_t(k++)] = uint8_t(drawn[size_t(i)]);
                std::string line = std::string(LottoWheelName(w)) + " : ";
                for (int i = 0; i < 5; ++i)
                    if (list[size_t(i)])
                        line += RightAligned(list[size_t(i)], 2) + " ";
                lines.push_back(line);
                Combination(list, 1, lines);
            } while (std::prev_permutation(pick.begin(), pick.end()));
        }
        return true;
    }

    // Tests the first six drawn numbers as they are, then six variants in which the seventh number
    // takes the place of each one in turn. All seven must be valid, even though the first test
    // uses only six.
    bool RunEnalotto(std::vector<std::string>& lines)
    {
        const TWeeklyDataEnalottoRecord& weekly = WeeklyData().Enalotto;
        std::array<int, 7> drawn{};
        for (int i = 0; i < 7; ++i)
            if (!ConvertInRange(weekly.Drawn[size_t(i)].Text(), 90, drawn[size_t(i)])) {
                Refuse(IncompleteDrawMessage());
                return false;
            }
        NumberListBytes six{};
        for (int i = 0; i < 6; ++i)
            six[size_t(i)] = uint8_t(drawn[size_t(i)]);
        // Only the six filled entries are sorted: any zeros behind them would otherwise move to
        // the front. Combination needs ascending order to find repeated numbers.
        std::sort(six.begin(), six.begin() + 6);
        if (mode_ == 1)
            lines.push_back("CONTROLLO PER IL \"6\":");
        Combination(six, 1, lines);
        for (int p = 0; p < 6; ++p) {
            NumberListBytes c{};
            // With the numbers 5, 12, 30, 41, 60, 77 and 8 as the seventh, p = 0 gives 8, 12, 30,
            // 41, 60, 77 after sorting.
            for (int i = 0; i < 6; ++i)
                c[size_t(i)] = uint8_t(i == p ? drawn[6] : drawn[size_t(i)]);
            std::sort(c.begin(), c.begin() + 6);
            if (mode_ == 1)
                lines.push_back("CONTROLLO PER IL \"5+1\":");
            Combination(c, 2, lines);
        }
        return true;
    }

    // ListCombinationConditions (mode 1) or CheckCombinationPrize (form 1 the six or the sorte, 2 the
    // five plus jolly).
    void Combination(const NumberListBytes& list, int form, std::vector<std::string>& lines)
    {
        bool inForecast = true;
        bool repeats = false;
        for (int i = 0; i < size_; ++i) {
            inForecast = inForecast && NumberInSet(inPlay_, list[size_t(i)]);
            // Comparing neighbours is enough because the callers pass the numbers in ascending
            // order.
            repeats = repeats || (i > 0 && list[size_t(i)] == list[size_t(i - 1)]);
        }
        TKindOutcomes kinds;
        kinds.fill(2);
        kinds[1] = inForecast ? 1 : 0;
        // A jolly equal to a drawn number makes no combination of six numbers: it is not tested.
        if (!repeats && (mode_ == 1 || inForecast)) {
            ConditionResultsLottoEnalotto results;
            results.fill(2);
            TestColumnLottoEnalotto(setup_, list, size_, results);
            // the engine's number n is the kind n + 1, the forecast being kind 1
            for (int n = 1; n < ConditionNumberLimitLE; ++n)
                kinds[size_t(n + 1)] = results[size_t(n)];
        }
        if (mode_ == 1) {
            ListConditions(kinds, KindsNumberGames, GetConditionNameLottoEnalotto, lines);
            return;
        }
        // every kind takes part, the Links and the recovery levels too
        const bool held = !repeats && NoneViolated(kinds, KindsNumberGames);
        std::string line;
        if (game_ == TGame::Lotto)
            line = held ? " SORTE MASSIMA REALIZZATA !!! " : " SORTE MASSIMA MANCATA !!!    ";
        else if (form == 1)
            line = held ? " HAI FATTO \"6\" !!! " : " NON HAI FATTO \"6\" ";
        else
            line = held ? " HAI REALIZZATO UN \"5+1\" !!! " : " NON HAI FATTO \"5+1\" ";
        lines.push_back(Padded(line));
    }

    TGame game_;
    int mode_;
    int size_ = 0;
    NumberSetWords inPlay_{};
    NumberConditionSetup setup_;
};

// The dialog keeps the collection its list shows.
class TErrorCheckDialog : public TDialog {
public:
    TErrorCheckDialog(const TRect& bounds, std::string_view title, TCollection* lines)
        : TDialog(bounds, title), lines_(lines)
    {
    }
    ~TErrorCheckDialog() override
    {
        // Members are destroyed before the base class, so `lines_` would go while the list box
        // still pointed to it. Deleting the views first avoids that, and Frame is cleared so that
        // no pointer to a deleted view remains for the base destructor.
        DeleteAll();
        Frame = nullptr;
    }

private:
    std::unique_ptr<TCollection> lines_;
};

}  // namespace

std::string IncompleteWinningColumnMessage()
{
    return "La Colonna Vincente inserita nei Dati Settimanali non è completa !"_cp;
}

std::string IncompleteWinningTrisMessage()
{
    return "La Tris Vincente inserita nei Dati Settimanali non è completa !"_cp;
}

std::string IncompleteDrawMessage()
{
    return "L'estrazione inserita nei Dati Settimanali non è completa !"_cp;
}

std::string LottoBeyondFivesMessage()
{
    return "Non puoi effettuare il controllo errori su sistemi sviluppati più che in cinquine !"_cp;
}

std::string EnalottoBeyondSixesMessage()
{
    return "Non puoi effettuare il controllo errori su sistemi sviluppati più che in sestine !"_cp;
}

// Fills `lines` afresh and returns whether there is a result to show. True does not promise any
// lines, as a missed Tris shows; false always comes with an empty list, also for a game without a
// checker.
bool BuildErrorCheckLines(TGame game, int mode, std::vector<std::string>& lines)
{
    lines.clear();
    bool shown = false;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: shown = TSignGamesCheck(game, mode).Run(lines); break;
    case TGame::Totogol: shown = TTotogolCheck(mode).Run(lines); break;
    case TGame::Tris: shown = RunTris(mode, lines); break;
    case TGame::Lotto:
    case TGame::Enalotto: shown = TNumberGamesCheck(game, mode == 3 ? 2 : mode).Run(lines); break;
    default: break;
    }
    if (!shown)
        lines.clear();
    return shown;
}

void RunErrorCheck(int mode)
{
    std::vector<std::string> lines;
    const TGame game = Shell().CurrentGame;
    // Totogol and Tris take mode 3 as mode 2
    if (game != TGame::Totocalcio && game != TGame::Totip && mode == 3)
        mode = 2;
    if (BuildErrorCheckLines(game, mode, lines))
        ShowErrorCheckWindow(mode, lines);
}

void ShowErrorCheckWindow(int mode, const std::vector<std::string>& lines)
{
    if (!TProgram::Desktop)
        return;
    auto collection = std::make_unique<TUnsortedStringCollection>(20, 5);
    // A failed insertion ends the filling, and the window then shows the lines that went in before
    // it.
    for (const std::string& line : lines)
        if (!collection->InsertStr(line))
            break;
    // The plain pointer is taken before release() empties the unique_ptr: the dialog becomes the
    // owner, and the list box still needs the address.
    TCollection* list = collection.get();
    const bool quick = mode == 2;
    auto d = std::make_unique<TErrorCheckDialog>(TRect(0, 0, 58, 20), quick ? "Spoglio Veloce" : "Controllo Errori",
                                                 collection.release());
    d->Options |= ofCentered;
    d->Flags &= uint8_t(~(wfGrow | wfZoom));
    auto* bar = new TScrollBar(TRect(51, 3, 52, 15));
    d->Insert(bar);
    auto* box = new TListBox(TRect(6, 3, 51, 15), 1, bar);
    box->HelpCtx = quick ? 2412 : 2409;
    box->NewList(list);
    d->Insert(box);
    d->Insert(new TLabel(TRect(5, 2, 51, 3),
                         quick ? " Vincite Realizzate dal Sistema (NON RIDOTTO) " : "  Controllo Errori Sistema      (NON RIDOTTO) ",
                         box));
    d->Insert(new TStaticText(TRect(3, 16, 56, 17), std::string(53, '\xC4')));
    auto* ok = new TClickButton(TRect(13, 17, 27, 19), "O~K~", cmOK, bfDefault, kbAltK);
    ok->HelpCtx = 1001;
    d->Insert(ok);
    auto* help = new TClickButton(TRect(30, 17, 44, 19), "Aiuto", cmHelp, bfNormal, kbF1);
    // The help button has a topic for each of the three modes, while the list above only tells the
    // quick scrutiny from the other two.
    help->HelpCtx = mode == 1 ? 2410 : mode == 2 ? 2413 : 2411;
    d->Insert(help);
    d->SelectNext(false);
    TProgram::Desktop->ExecView(d.get());
}
