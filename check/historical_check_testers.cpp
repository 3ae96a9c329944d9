// The compiled systems of each game as the historical check tests them against one archive record:
// the winning column or draw and the columns of the lower prize categories, each through the
// expansion's own test of one column.
#include "check/historical_check.h"

#include <algorithm>

#include "conditions/condition_names.h"
#include "core/combinations.h"
#include "expand/number_games_expansion.h"
#include "expand/sign_games_expansion.h"

namespace {

// How many column tests pass between two looks at the stop flag.
constexpr uint32_t StopPollTests = 1024;

// The column tests of one record: the stop flag polled as they go, and the analysis of the columns
// analysed.
class TRecordTests {
public:
    // Only references to `out` and `stop` are kept, so both must outlive this object. It is built
    // afresh for each record, so its test counter and its latched stop start clean every time.
    TRecordTests(THistoricalRecordOutcome& out, int kinds, const std::atomic<bool>& stop)
        : out_(out), kinds_(kinds), stop_(stop)
    {
    }
    // False once the run is stopped.
    bool Going()
    {
        // The atomic is read on every 1024th call only, and once it has been seen set, `stopped_`
        // keeps the answer false for the rest of the record. Up to 1023 further tests may
        // therefore run after a stop.
        if (++tests_ % StopPollTests == 0 && stop_.load(std::memory_order_relaxed)) stopped_ = true;
        return !stopped_;
    }
    // Reads the flag itself as well as the latch, because a record with fewer than 1024 calls of
    // `Going` would otherwise end without having looked at it.
    bool Stopped() const { return stopped_ || stop_.load(std::memory_order_relaxed); }
    // Whether the system keeps the column: no condition (the forecast included) discards it.
    bool Kept(const THistoricalResults& r) const
    {
        // Only a 0 discards. The testers fill the results with 2 beforehand, so a kind that
        // nothing wrote to does not count against the column. Kind 1 is the forecast, which is why
        // this loop starts one lower than the one in `Analyse`.
        for (int k = 1; k <= kinds_; ++k)
            if (r[size_t(k)] == 0) return false;
        return true;
    }
    // The column's conditions into the record's analysis: each that discards it, and the one that
    // discards it alone.
    void Analyse(const THistoricalResults& r)
    {
        // If kinds 5 and 9 are both 0, each goes up in `DiscardedWithOthers` and neither in
        // `DiscardedAlone`. If only 5 is 0, it goes up in both arrays, so the first count includes
        // the second. The forecast, kind 1, is left out of both.
        int discarding = 0, only = 0;
        for (int k = 2; k <= kinds_; ++k)
            if (r[size_t(k)] == 0) {
                ++out_.DiscardedWithOthers[size_t(k)];
                ++discarding;
                only = k;
            }
        if (discarding == 1) ++out_.DiscardedAlone[size_t(only)];
        // A record can analyse more than one column (Lotto does, one per combination), so this is
        // the number of columns behind the counts above, while `Last` keeps the results of the
        // latest one only.
        ++out_.Analysed;
        out_.Last = r;
    }

private:
    THistoricalRecordOutcome& out_;
    int kinds_;
    const std::atomic<bool>& stop_;
    uint32_t tests_ = 0;
    bool stopped_ = false;
};

// Calls visit with every choice of k of the n indexes, in increasing order, the earlier indexes
// varying slowest; false as soon as visit says so.
template <class Visit>
bool EachChoice(int n, int k, Visit&& visit)
{
    // Having no choice to make is not a stop, so the answer is true without a visit. With k = 0
    // there is exactly one visit, with an empty span.
    if (k > n || k < 0) return true;
    // Room for eight indexes: k must not exceed 8, whatever n is.
    std::array<int, 8> idx{};
    for (int i = 0; i < k; ++i) idx[size_t(i)] = i;
    for (;;) {
        if (!visit(std::span<const int>(idx.data(), size_t(k)))) return false;
        // Looks from the right for an index that can still grow; index i is at its end at n - k +
        // i. With n = 5 and k = 3, after 0 1 4 the last index is at its end (4) but the middle one
        // is not (its end is 3), so the next choice is 0 2 3.
        int i = k - 1;
        while (i >= 0 && idx[size_t(i)] == n - k + i) --i;
        // Every index is at its end, so that was the last choice.
        if (i < 0) return true;
        ++idx[size_t(i)];
        // The indexes to the right restart as close as they can to the one just raised, which
        // keeps the choice increasing and skips none.
        for (int j = i + 1; j < k; ++j) idx[size_t(j)] = idx[size_t(j - 1)] + 1;
    }
}

// The number of ways to take k of n, used for the estimates of `TestsPerRecord`.
uint64_t Choose(int n, int k)
{
    // Out of range gives 0, so the estimates need no special case when the forecast has too few
    // spare numbers for a category.
    if (k < 0 || k > n) return 0;
    uint64_t c = 1;
    // The division leaves no remainder at any step, since after step i the value is itself a
    // binomial, C(n - k + i, i). Choose(5, 3) goes 3, 6, 10. Multiplying has to come before
    // dividing for this to hold.
    for (int i = 1; i <= k; ++i) c = c * uint64_t(n - k + i) / uint64_t(i);
    return c;
}

// --- Totocalcio and Totip
class TSignGamesTester : public THistoricalTester {
public:
    // `n_` is the number of positions really played. The arrays are sized for 13, and for Totip
    // the last entry is not read.
    TSignGamesTester(TGame game, SignConditionSetup setup, std::array<uint8_t, 13> rowSets)
        : game_(game), setup_(std::move(setup)), rowSets_(rowSets), n_(game == TGame::Totip ? 12 : 13)
    {
    }
    TGame Game() const override { return game_; }
    int Kinds() const override { return 34; }
    bool Active(int kind) const override
    {
        // The three link kinds are answered from `setup_.Links` before the general test, and the
        // cross links count only while the links themselves are in use. Kind 1, the forecast,
        // comes out as not active.
        if (kind == ConditionLinks) return setup_.Links.LinksInUse();
        if (kind == ConditionCrossLinks) return setup_.Links.LinksInUse() && setup_.Links.CrossLinksInUse();
        if (kind == ConditionRecoveryLevels) return setup_.Links.RecoveryLevelsInUse();
        return kind > 1 && kind < ConditionNumberLimit1X2 && setup_.Active(kind);
    }
    std::string ConditionName(int kind, uint8_t mode) const override { return GetConditionName1X2(uint8_t(kind), mode); }
    // Totip: the winning column, 12 positions x 2 other signs, and 66 pairs of positions x 4, so 1
    // + 24 + 264 = 289. Totocalcio: 1 + 13 x 2 = 27. The walk sizes its chunks and picks its
    // thread count from this, so it must follow any change to the loops of `TestRecord`.
    uint64_t TestsPerRecord() const override { return game_ == TGame::Totip ? 289 : 27; }

    bool TestRecord(const TArchive& archive, size_t index, const THistoricalCheckBounds& bounds,
                    THistoricalRecordOutcome& out, const std::atomic<bool>& stop) const override
    {
        const TSeasonArchiveRecord r = archive.Season(index);
        // Returning false before anything is written to `out` marks the record as not tested, as
        // opposed to tested without a win.
        if (!bounds.Seasons.Holds(SeasonYear(r))) return false;
        // one sign in every position, or the result is not tested
        std::array<int, 13> signs{};
        // `Words[s]` has bit p set when position p came out with sign s. A position with no sign,
        // or with more than one, ends the test of the record.
        for (int p = 0; p < n_; ++p) {
            int count = 0;
            for (int s = 0; s < 3; ++s)
                if (r.Words[size_t(s)] & (1u << p)) {
                    signs[size_t(p)] = s;
                    ++count;
                }
            if (count != 1) return false;
        }
        TRecordTests tests(out, Kinds(), stop);
        SignColumnTester engineTests(setup_);
        // Tests one column given as a sign 0 to 2 per position. The engine takes it in two parts:
        // positions 0 to 7 in `first` and the rest in `second`, counted again from bit 0. Sign 2
        // at position 9, for example, sets bit 1 of `second.Masks[2]`.
        auto test = [&](const std::array<int, 13>& column, bool analyse) {
            THistoricalResults results;
            results.fill(2);
            bool inForecast = true;
            PartColumnEntry first{}, second{};
            for (int p = 0; p < n_; ++p) {
                const int s = column[size_t(p)];
                // Bit s of a row set says that the forecast allows sign s there; one position that
                // fails puts the whole column outside.
                inForecast = inForecast && (rowSets_[size_t(p)] & (1u << s));
                if (p < 8)
                    first.Masks[s] = uint8_t(first.Masks[s] | (1u << p));
                else
                    second.Masks[s] = uint8_t(second.Masks[s] | (1u << (p - 8)));
            }
            results[1] = inForecast ? 1 : 0;
            // a column outside the forecast is not the system's: its conditions matter only to the
            // analysis
            if (inForecast || analyse) {
                ConditionResults1X2 engine;
                std::fill(engine.begin(), engine.end(), uint8_t(2));
                engineTests.Test(first, second, engine);
                // Engine and check share the same numbering here, so results are copied index for
                // index; slot 1 stays with the forecast.
                for (int k = 2; k <= Kinds(); ++k) results[size_t(k)] = engine[size_t(k)];
            }
            if (analyse) tests.Analyse(results);
            return tests.Kept(results);
        };
        // The winning column is analysed even when the forecast misses it, so the report can still
        // tell which conditions would have discarded it.
        if (test(signs, true)) out.Wins[0] = 1;
        // The columns with exactly one wrong sign. Adding 1 or 2 modulo 3 gives the two other
        // signs: from sign 2 they are 0 and 1.
        for (int p = 0; p < n_ && tests.Going(); ++p)
            for (int other = 1; other <= 2; ++other) {
                std::array<int, 13> c = signs;
                c[size_t(p)] = (signs[size_t(p)] + other) % 3;
                if (test(c, false)) ++out.Wins[1];
            }
        // The columns with exactly two wrong signs, each pair of positions taken once because j
        // starts after i.
        if (game_ == TGame::Totip)
            for (int i = 0; i < n_ && tests.Going(); ++i)
                for (int j = i + 1; j < n_; ++j)
                    for (int a = 1; a <= 2; ++a)
                        for (int b = 1; b <= 2; ++b) {
                            std::array<int, 13> c = signs;
                            c[size_t(i)] = (signs[size_t(i)] + a) % 3;
                            c[size_t(j)] = (signs[size_t(j)] + b) % 3;
                            if (test(c, false)) ++out.Wins[2];
                        }
        // The loops above call `Going` far fewer than 1024 times per record, so it is this last
        // look that notices a stop. False then means that the counts in `out` are not to be used.
        return !tests.Stopped();
    }

private:
    TGame game_;
    SignConditionSetup setup_;
    std::array<uint8_t, 13> rowSets_;
    int n_;
};

// --- Totogol
class TTotogolTester : public THistoricalTester {
public:
    TTotogolTester(TotogolConditionSetup setup, std::vector<uint8_t> boxes) : setup_(std::move(setup)), boxes_(std::move(boxes))
    {
        // Sorted so that the hits and misses split from it later are in ascending order too.
        std::sort(boxes_.begin(), boxes_.end());
        // Box b is bit b, so box 32 needs the 64-bit mask and bit 0 stays clear.
        for (uint8_t b : boxes_)
            if (b >= 1 && b <= 32) inPlay_ |= 1ull << b;
    }
    TGame Game() const override { return TGame::Totogol; }
    int Kinds() const override { return 27; }
    bool Active(int kind) const override
    {
        if (kind == ConditionLinksTotogol) return setup_.Links.LinksInUse();
        if (kind == ConditionCrossLinksTotogol) return setup_.Links.LinksInUse() && setup_.Links.CrossLinksInUse();
        if (kind == ConditionRecoveryLevelsTotogol) return setup_.Links.RecoveryLevelsInUse();
        return kind > 1 && kind < ConditionNumberLimitTotogol && setup_.Active(kind);
    }
    std::string ConditionName(int kind, uint8_t mode) const override
    {
        return GetConditionNameTotogol(uint8_t(kind), mode);
    }
    uint64_t TestsPerRecord() const override
    {
        // Reckoned as if all eight winning boxes were in the forecast, with k boxes to spare: 8
        // ways to keep seven and 28 ways to keep six. Twelve boxes give k = 4 and 1 + 32 + 28 x 6
        // = 201 tests.
        const int k = std::max(0, int(boxes_.size()) - 8);
        return 1 + 8 * uint64_t(k) + 28 * Choose(k, 2);
    }

    bool TestRecord(const TArchive& archive, size_t index, const THistoricalCheckBounds& bounds,
                    THistoricalRecordOutcome& out, const std::atomic<bool>& stop) const override
    {
        const TSeasonArchiveRecord r = archive.Season(index);
        if (!bounds.Seasons.Holds(SeasonYear(r))) return false;
        const std::vector<uint8_t> winning = TotogolBoxes(r);
        // Only a result of exactly eight boxes can be tested; `first` below is filled on that
        // assumption.
        if (winning.size() != 8) return false;
        std::vector<uint8_t> hits, misses;
        for (uint8_t b : boxes_) (std::find(winning.begin(), winning.end(), b) != winning.end() ? hits : misses).push_back(b);
        TRecordTests tests(out, Kinds(), stop);
        TotogolColumnTester engineTests(setup_);
        auto test = [&](std::array<uint8_t, 8> column, bool analyse) {
            // `lower` puts the hits before the misses, so its columns are generally out of order
            // until this sort. The column is taken by value, which leaves the caller's copy alone.
            std::sort(column.begin(), column.end());
            THistoricalResults results;
            results.fill(2);
            bool inForecast = true;
            for (uint8_t b : column) inForecast = inForecast && ((inPlay_ >> b) & 1);
            results[1] = inForecast ? 1 : 0;
            if (inForecast || analyse) {
                ConditionResultsTotogol engine;
                std::fill(engine.begin(), engine.end(), uint8_t(2));
                engineTests.Test(MakeTotogolColumn(column), engine);
                for (int k = 2; k <= Kinds(); ++k) results[size_t(k)] = engine[size_t(k)];
            }
            if (analyse) tests.Analyse(results);
            return tests.Kept(results);
        };
        std::array<uint8_t, 8> first{};
        std::copy(winning.begin(), winning.end(), first.begin());
        if (test(first, true)) out.Wins[0] = 1;
        const int h = int(hits.size()), k = int(misses.size());
        // the columns of `keep` of the hits and `add` of the misses
        auto lower = [&](int keep, int add, uint32_t& count) {
            // Every choice of the hits is paired with every choice of the misses. With 7 hits and
            // 5 misses, `lower(7, 1)` tests 5 columns and `lower(6, 2)` tests 7 x 10 = 70. A false
            // from the inner walk is passed on, so a stop ends both.
            EachChoice(h, keep, [&](std::span<const int> kept) {
                return EachChoice(k, add, [&](std::span<const int> added) {
                    if (!tests.Going()) return false;
                    std::array<uint8_t, 8> c{};
                    size_t at = 0;
                    for (int i : kept) c[at++] = hits[size_t(i)];
                    for (int i : added) c[at++] = misses[size_t(i)];
                    if (test(c, false)) ++count;
                    return true;
                });
            });
        };
        // `keep` and `add` must sum to 8 to fill a column. As the misses hold no winning box,
        // these columns have exactly seven right, and the next ones exactly six.
        if (h >= 7) lower(7, 1, out.Wins[1]);
        if (h >= 6) lower(6, 2, out.Wins[2]);
        return !tests.Stopped();
    }

private:
    TotogolConditionSetup setup_;
    std::vector<uint8_t> boxes_;
    uint64_t inPlay_ = 0;
};

// --- Tris
class TTrisTester : public THistoricalTester {
public:
    explicit TTrisTester(TrisExpansionJob job) : job_(std::move(job)) {}
    TGame Game() const override { return TGame::Tris; }
    // the 19th condition, the multiple wins, takes no part in the check
    int Kinds() const override { return 18; }
    bool Active(int kind) const override
    {
        if (kind == ConditionPlacedHorsesTris) return job_.Conditions.PlacedHorseCount > 0;
        if (kind == ConditionLinksTris) return job_.Links.LinksInUse();
        if (kind == ConditionCrossLinksTris) return job_.Links.LinksInUse() && job_.Links.CrossLinksInUse();
        if (kind == ConditionRecoveryLevelsTris) return job_.Links.RecoveryLevelsInUse();
        return kind > 1 && kind <= Kinds() && job_.Active(kind);
    }
    std::string ConditionName(int kind, uint8_t mode) const override { return GetConditionNameTris(uint8_t(kind), mode); }
    // Tris has no lower category here: the winning triple is the only column tested.
    uint64_t TestsPerRecord() const override { return 1; }

    bool TestRecord(const TArchive& archive, size_t index, const THistoricalCheckBounds& bounds,
                    THistoricalRecordOutcome& out, const std::atomic<bool>& stop) const override
    {
        const TTrisArchiveRecord r = archive.Tris(index);
        if (!bounds.Seasons.Holds(r.Contest)) return false;
        // Three zeros mean there is no result to test. A record with only some horses at 0 goes
        // on, and the forecast check below rejects it.
        if (r.Horses[0] == 0 && r.Horses[1] == 0 && r.Horses[2] == 0) return false;
        TRecordTests tests(out, Kinds(), stop);
        THistoricalResults results;
        results.fill(2);
        bool inForecast = true;
        for (size_t p = 0; p < 3; ++p) {
            const int h = r.Horses[p];
            // The range checks must come before the lookup: the flags are indexed from horse 1, so
            // a horse 0 would read before the array.
            inForecast = inForecast && h >= 1 && h <= TrisHorses && job_.Forecast.PlacingFlags[p][size_t(h - 1)];
        }
        results[1] = inForecast ? 1 : 0;
        ConditionResultsTris engine;
        std::fill(engine.begin(), engine.end(), uint8_t(2));
        // The horses go in by order of placing, unsorted. The engine runs even when the forecast
        // misses the triple, because this column is always analysed.
        TestColumnTris(job_, r.Horses[0], r.Horses[1], r.Horses[2], engine);
        for (int k = 2; k <= Kinds(); ++k) results[size_t(k)] = engine[size_t(k)];
        tests.Analyse(results);
        if (tests.Kept(results)) out.Wins[0] = 1;
        return !tests.Stopped();
    }

private:
    TrisExpansionJob job_;
};

// --- Lotto and Enalotto
class TNumberGamesTester : public THistoricalTester {
public:
    TNumberGamesTester(NumberConditionSetup setup, std::vector<uint8_t> forecast, uint16_t wheels, bool threes)
        : setup_(std::move(setup)), forecast_(std::move(forecast)), threes_(threes)
    {
        // 91 entries so that a number is its own index; entry 0 stays false, which makes a 0 in a
        // draw count as outside the forecast.
        for (uint8_t n : forecast_)
            if (n >= 1 && n <= 90) inPlay_[n] = true;
        sortedForecast_ = forecast_;
        std::sort(sortedForecast_.begin(), sortedForecast_.end());
        // Bit 10 (0x0400) turns on all ten wheels; otherwise bit w turns on wheel w. A value of
        // 0x0005 selects wheels 0 and 2.
        for (int w = 0; w < 10; ++w) wheels_[size_t(w)] = (wheels & 0x0400) || (wheels >> w & 1);
    }
    TGame Game() const override { return setup_.Game; }
    // the engine numbers its conditions from the even-odd one: its number n is the kind n + 1
    int Kinds() const override { return ConditionNumberLimitLE; }
    bool Active(int kind) const override
    {
        // Back from the check's kind to the engine's own number, which is what the constants below
        // and `setup_` use. The forecast, kind 1, becomes 0 and is reported as not active.
        const int n = kind - 1;
        if (n == ConditionLinksLE) return setup_.Links.LinksInUse();
        if (n == ConditionCrossLinksLE) return setup_.Links.LinksInUse() && setup_.Links.CrossLinksInUse();
        if (n == ConditionRecoveryLevelsLE) return setup_.Links.RecoveryLevelsInUse();
        return n >= 1 && n < ConditionNumberLimitLE && setup_.Active(n);
    }
    std::string ConditionName(int kind, uint8_t mode) const override
    {
        return GetConditionNameLottoEnalotto(uint8_t(kind), mode);
    }
    int ColumnSize() const override { return setup_.ColumnSize; }
    uint64_t TestsPerRecord() const override
    {
        if (setup_.Game == TGame::Lotto) {
            int w = 0;
            for (bool on : wheels_) w += on;
            // The combinations of the five drawn numbers, for each wheel played: three wheels with
            // columns of two give 3 x 10 = 30.
            return uint64_t(w) * Choose(5, setup_.ColumnSize);
        }
        // Reckoned as if all six winning numbers were in the forecast, with k to spare: the "6",
        // six columns with the jolly, then the fives, fours and, if asked for, threes. Nine
        // numbers give k = 3 and 1 + 6 + 18 + 45 + 20 = 90.
        const int k = std::max(0, int(forecast_.size()) - 6);
        return 1 + 6 + 6 * uint64_t(k) + 15 * Choose(k, 2) + (threes_ ? 20 * Choose(k, 3) : 0);
    }

    bool TestRecord(const TArchive& archive, size_t index, const THistoricalCheckBounds& bounds,
                    THistoricalRecordOutcome& out, const std::atomic<bool>& stop) const override
    {
        const TDrawArchiveRecord d = archive.Draw(index);
        if (!bounds.Period.Holds(d)) return false;
        TRecordTests tests(out, Kinds(), stop);
        NumberColumnTester engineTests(setup_);
        return setup_.Game == TGame::Lotto ? TestLotto(d, out, tests, engineTests) : TestEnalotto(d, out, tests, engineTests);
    }

private:
    // The column (k numbers, sorted here) in the system.
    bool Test(std::span<const uint8_t> numbers, bool analyse, TRecordTests& tests, NumberColumnTester& engineTests) const
    {
        const size_t n = numbers.size();
        NumberListBytes list{};
        for (size_t i = 0; i < n; ++i) list[i] = numbers[i];
        // a few numbers: an insertion sort
        for (size_t i = 1; i < n; ++i)
            for (size_t j = i; j > 0 && list[j - 1] > list[j]; --j) std::swap(list[j - 1], list[j]);
        bool inForecast = true;
        // The bound of 90 is checked before the lookup, as `inPlay_` ends there.
        for (size_t i = 0; i < n; ++i) inForecast = inForecast && list[i] <= 90 && inPlay_[list[i]];
        // A column outside the forecast is lost already, so the engine runs for it only when its
        // conditions are wanted for the analysis.
        if (!inForecast && !analyse) return false;
        ConditionResultsLottoEnalotto engine;
        std::fill(engine.begin(), engine.end(), uint8_t(2));
        engineTests.Test(std::span<const uint8_t>(list.data(), n), engine);
        if (!analyse) {
            // The column is in the forecast at this point, so the engine's conditions alone decide
            // and no results need to be built.
            for (int c = 1; c < ConditionNumberLimitLE; ++c)
                if (engine[size_t(c)] == 0) return false;
            return true;
        }
        THistoricalResults results;
        results.fill(2);
        results[1] = inForecast ? 1 : 0;
        // The engine's condition c goes to slot c + 1, leaving slot 1 to the forecast; `Kinds` is
        // one above the engine's highest number for this reason.
        for (int c = 1; c < ConditionNumberLimitLE; ++c) results[size_t(c + 1)] = engine[size_t(c)];
        tests.Analyse(results);
        return tests.Kept(results);
    }

    // A column of six numbers of the forecast, ascending, only counted: kept by every condition.
    bool TestSorted(const std::array<uint8_t, 6>& column, NumberColumnTester& engineTests) const
    {
        // Does without the sort and the forecast check of `Test`, so the caller must pass
        // ascending numbers taken from the forecast. This is the path of the many lower columns.
        ConditionResultsLottoEnalotto engine;
        std::fill(engine.begin(), engine.end(), uint8_t(2));
        engineTests.Test(column, engine);
        for (int c = 1; c < ConditionNumberLimitLE; ++c)
            if (engine[size_t(c)] == 0) return false;
        return true;
    }

    bool TestLotto(const TDrawArchiveRecord& d, THistoricalRecordOutcome& out, TRecordTests& tests,
                   NumberColumnTester& engineTests) const
    {
        // A wheel draws five numbers, so a column can take from one to five of them.
        const int size = std::clamp(setup_.ColumnSize, 1, 5);
        for (int w = 0; w < 10; ++w) {
            if (!wheels_[size_t(w)]) continue;
            std::array<uint8_t, 5> drawn{};
            // The numbers lie five to a wheel: wheel 3 starts at element 15.
            std::copy_n(d.Numbers.begin() + w * 5, 5, drawn.begin());
            // a wheel without a draw (its numbers 0) has no combination to test
            if (std::find(drawn.begin(), drawn.end(), 0) != drawn.end()) continue;
            std::sort(drawn.begin(), drawn.end());
            // Each combination of the drawn numbers is a winning one, so each is analysed and
            // `Wins[0]` can go above 1 for a record. Columns of two give 10 on every wheel.
            const bool going = EachChoice(5, size, [&](std::span<const int> chosen) {
                if (!tests.Going()) return false;
                std::array<uint8_t, 5> c{};
                for (size_t i = 0; i < chosen.size(); ++i) c[i] = drawn[size_t(chosen[i])];
                if (Test(std::span<const uint8_t>(c.data(), chosen.size()), true, tests, engineTests)) ++out.Wins[0];
                return true;
            });
            if (!going) break;
        }
        return !tests.Stopped();
    }

    bool TestEnalotto(const TDrawArchiveRecord& d, THistoricalRecordOutcome& out, TRecordTests& tests,
                      NumberColumnTester& engineTests) const
    {
        std::array<uint8_t, 6> six{};
        std::copy_n(d.Numbers.begin(), 6, six.begin());
        const uint8_t jolly = d.Numbers[EnalottoJollyIndex];
        // ascending, so that a column of some of each is their merge
        std::vector<uint8_t> hits, misses;
        // Walking the sorted forecast keeps both lists ascending, which `std::merge` and
        // `TestSorted` rely on further down.
        for (uint8_t n : sortedForecast_)
            (std::find(six.begin(), six.end(), n) != six.end() ? hits : misses).push_back(n);
        const int h = int(hits.size()), k = int(misses.size());
        if (Test(six, true, tests, engineTests)) out.Wins[0] = 1;  // "6"
        // the columns of `keep` of the hits, with the jolly or `add` of the misses
        auto columns = [&](int keep, int add, bool withJolly, uint32_t& count) {
            // With the jolly, `add` is not used and `keep` must be 5; otherwise `keep` and `add`
            // must sum to 6.
            EachChoice(h, keep, [&](std::span<const int> kept) {
                if (withJolly) {
                    if (!tests.Going()) return false;
                    std::array<uint8_t, 6> c{};
                    size_t at = 0;
                    for (int i : kept) c[at++] = hits[size_t(i)];
                    // The jolly goes last whatever its value, and it may not be in the forecast.
                    // That is why this column goes through `Test`, which sorts it and checks the
                    // forecast.
                    c[at++] = jolly;
                    if (Test(c, false, tests, engineTests)) ++count;
                    return true;
                }
                // Filled once for each choice of the hits and reused for all the choices of the
                // misses.
                std::array<uint8_t, 6> keptNumbers{};
                for (size_t i = 0; i < kept.size(); ++i) keptNumbers[i] = hits[size_t(kept[i])];
                return EachChoice(k, add, [&](std::span<const int> added) {
                    if (!tests.Going()) return false;
                    std::array<uint8_t, 6> addedNumbers{};
                    for (size_t i = 0; i < added.size(); ++i) addedNumbers[i] = misses[size_t(added[i])];
                    std::array<uint8_t, 6> c{};
                    // Merging two ascending runs gives a sorted column without a sort: 4 12 30 77
                    // and 9 50 become 4 9 12 30 50 77.
                    std::merge(keptNumbers.begin(), keptNumbers.begin() + long(kept.size()), addedNumbers.begin(),
                               addedNumbers.begin() + long(added.size()), c.begin());
                    if (TestSorted(c, engineTests)) ++count;
                    return true;
                });
            });
        };
        uint32_t& fivePlusOne = out.Wins[1];
        uint32_t& five = out.Wins[2];
        uint32_t& four = out.Wins[3];
        uint32_t& three = out.Wins[4];
        if (h >= 5) {
            columns(5, 0, true, fivePlusOne);
            columns(5, 1, false, five);
            // a "5" whose added number is the jolly is the "5+1" already counted
            five -= std::min(five, fivePlusOne);
        }
        if (h >= 4) columns(4, 2, false, four);
        // Without `threes_` the count stays as the caller cleared it, and `TestsPerRecord` leaves
        // these columns out as well.
        if (h >= 3 && threes_) columns(3, 3, false, three);
        return !tests.Stopped();
    }

    NumberConditionSetup setup_;
    std::vector<uint8_t> forecast_;
    std::vector<uint8_t> sortedForecast_;
    std::array<bool, 91> inPlay_{};
    std::array<bool, 10> wheels_{};
    bool threes_;
};

}  // namespace

// Entry p of `rowSets` holds the signs allowed at position p, one bit per sign; Totip uses the
// first twelve.
std::unique_ptr<THistoricalTester> MakeSignGamesTester(TGame game, SignConditionSetup setup,
                                                       std::array<uint8_t, 13> rowSets)
{
    return std::make_unique<TSignGamesTester>(game, std::move(setup), rowSets);
}

// The boxes may come in any order, but should not repeat: a repeated box would be counted as two
// different choices.
std::unique_ptr<THistoricalTester> MakeTotogolTester(TotogolConditionSetup setup, std::vector<uint8_t> boxesInPlay)
{
    return std::make_unique<TTotogolTester>(std::move(setup), std::move(boxesInPlay));
}

std::unique_ptr<THistoricalTester> MakeTrisTester(TrisExpansionJob job)
{
    return std::make_unique<TTrisTester>(std::move(job));
}

// `threes` adds the columns with three right, the largest group when the forecast is wide, and
// concerns Enalotto only; `wheels` is read for Lotto only.
std::unique_ptr<THistoricalTester> MakeNumberGamesTester(NumberConditionSetup setup, std::vector<uint8_t> forecast,
                                                         uint16_t wheels, bool threes)
{
    return std::make_unique<TNumberGamesTester>(std::move(setup), std::move(forecast), wheels, threes);
}
