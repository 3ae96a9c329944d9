// The situation scans of the draw archives and the lines of their windows.
#include "archives/number_situation.h"

#include <algorithm>

#include "archives/draw_archive.h"

// Walks the draws of an archive over a period, counts how often numbers, pairs, triples or groups
// came out and how long they stayed away, and formats the results as window lines. Each scan seeks
// the start date, counts the draws that pass the month and week filter, and measures delays in
// that count, not in days. Hits are recorded in draw order, and the counters can be closed only
// when the total is known. The numbers board keeps simpler tables of its own, without dates or
// longest delays.
const std::array<const char*, 10> WheelNames = {"Bari",   "Cagliari", "Firenze", "Genova", "Milano",
                                                "Napoli", "Palermo",  "Roma",    "Torino", "Venezia"};

bool DrawConsidered(const TDrawPeriodBounds& period, const TDrawArchiveRecord& draw)
{
    // The month is range-checked first because it is used as an index. Both ends of the week range
    // are included.
    if (draw.Month < 1 || draw.Month > 12 || !period.MonthIncluded[draw.Month - 1]) return false;
    return draw.DrawOfYear >= period.StartWeek && draw.DrawOfYear <= period.EndWeek;
}

namespace {

// Every cell keeps the draw of its last appearance instead of a delay counted up draw by draw: a draw
// costs only its own items, and the delays come out the same.
struct TCellTally {
    uint32_t Frequency = 0;
    uint32_t LastSeen = 0;  // the count of the draw it last came out in; 0 before the first
    uint32_t MaxDelay = 0;
    TDrawDate LastDate;
    TDrawDate MaxDelayEndDate;
};

class TSituationTally {
public:
    explicit TSituationTally(size_t cells) : cells_(cells) {}

    // draw is the running count with the current draw included, and must not go down between
    // calls. Hits at draws 3 and 10 give delays of 3 and 7.
    void Hit(size_t cell, uint32_t draw, const TDrawDate& date)
    {
        TCellTally& t = cells_[cell];
        const uint32_t delay = draw - t.LastSeen;
        ++t.Frequency;
        t.LastDate = date;
        // On a tie the earlier delay keeps its date. A second hit in the same draw, from another
        // wheel, has delay 0: it raises the frequency and leaves the longest delay alone.
        if (delay > t.MaxDelay) {
            t.MaxDelay = delay;
            t.MaxDelayEndDate = date;
        }
        t.LastSeen = draw;
    }

    TSituationCounters Finished(size_t cell, uint32_t draws) const
    {
        const TCellTally& t = cells_[cell];
        TSituationCounters c;
        // For a cell that never came out, LastSeen is 0 and the delay is the whole scan. With hits
        // at 3 and 10 in 12 draws, the current delay is 2, the longest 7 and the mean 12 / 2 = 6.
        const uint32_t current = draws - t.LastSeen;
        c.Frequency = uint16_t(t.Frequency);
        c.CurrentDelay = uint16_t(current);
        c.MaxDelay = uint16_t(t.MaxDelay);
        c.LastDate = t.LastDate;
        c.MaxDelayEndDate = t.MaxDelayEndDate;
        // A delay still running can be the longest of all; it has not ended, so its end date is
        // left empty.
        if (current > t.MaxDelay) {
            c.MaxDelay = uint16_t(current);
            c.MaxDelayEndDate = {};
        }
        c.MeanDelay = t.Frequency ? uint16_t(draws / t.Frequency) : 0;
        return c;
    }

private:
    std::vector<TCellTally> cells_;
};

// The number lists of a draw: Lotto one per chosen wheel with a draw, Enalotto its six numbers (and
// the jolly for the number search when asked); the lists of pairs and triples ascending.
template <typename F>
void ForEachNumberList(const TDrawArchiveRecord& d, bool lotto, const TDrawPeriodBounds& period, TSituationItems items,
                       F&& f)
{
    if (lotto) {
        for (int w = 0; w < 10; ++w) {
            const uint8_t* wheel = d.Numbers.data() + w * 5;
            // A zero in first place means the wheel has no draw on that date.
            if (!period.WheelIncluded[size_t(w)] || wheel[0] == 0) continue;
            std::array<uint8_t, 7> list{};
            std::copy(wheel, wheel + 5, list.begin());
            // Pairs and triples are named by ascending numbers, so the list is sorted for them;
            // for single numbers the order makes no difference.
            if (items != TSituationItems::Numbers) std::sort(list.begin(), list.begin() + 5);
            f(list, 5);
        }
        return;
    }
    std::array<uint8_t, 7> list{};
    std::copy(d.Numbers.begin(), d.Numbers.begin() + 6, list.begin());
    if (items == TSituationItems::Numbers) {
        int n = 6;
        // For the Enalotto this flag does not choose a wheel: it says whether the jolly counts as
        // a seventh number.
        if (period.WheelIncluded[1]) list[size_t(n++)] = d.Numbers[EnalottoJollyIndex];
        f(list, n);
        return;
    }
    // An Enalotto draw without numbers is skipped. The number search needs no such test, since its
    // zeros are dropped by ValidNumber.
    if (list[0] == 0) return;
    // all six, so that every pair and triple is named by its numbers in ascending order
    std::sort(list.begin(), list.begin() + 6);
    f(list, 6);
}

// Also guards the indexing: numbers read from the archive select cells and table rows directly.
bool ValidNumber(uint8_t n) { return n >= 1 && n <= 90; }

}  // namespace

TSituationTables ScanSituation(const TArchive& archive, const TDrawPeriodBounds& period, TSituationItems items,
                               const TSituationProgress& progress)
{
    const size_t cells = SituationCells(items);
    TSituationTally tally(cells);
    TSituationTables out;
    out.Items = items;
    const bool lotto = archive.Game() == TGame::Lotto;
    uint32_t draws = 0;
    for (size_t i = SeekArchiveToDate(archive, period.Start); i < archive.Count(); ++i) {
        const TDrawArchiveRecord d = archive.Draw(i);
        if (DrawConsidered(period, d)) {
            // Raised before the hits are recorded, so the first draw is 1 and 0 stays free to mean
            // never seen.
            ++draws;
            const TDrawDate date = DateOfDraw(d);
            ForEachNumberList(d, lotto, period, items, [&](const std::array<uint8_t, 7>& list, int n) {
                switch (items) {
                case TSituationItems::Numbers:
                    for (int p = 0; p < n; ++p)
                        if (ValidNumber(list[size_t(p)])) tally.Hit(list[size_t(p)], draws, date);
                    break;
                case TSituationItems::Pairs:
                    for (int p = 0; p < n; ++p)
                        for (int q = p + 1; q < n; ++q) {
                            const uint8_t a = list[size_t(p)], b = list[size_t(q)];
                            // The strict comparison also drops a pair made of two equal numbers.
                            if (ValidNumber(a) && ValidNumber(b) && a < b) tally.Hit(PairCell(a, b), draws, date);
                        }
                    break;
                case TSituationItems::Triples:
                    for (int p = 0; p < n; ++p)
                        for (int q = p + 1; q < n; ++q)
                            for (int r = q + 1; r < n; ++r) {
                                const uint8_t a = list[size_t(p)], b = list[size_t(q)], c = list[size_t(r)];
                                // b needs no check of its own: it lies between two valid numbers.
                                if (ValidNumber(a) && ValidNumber(c) && a < b && b < c)
                                    tally.Hit(TripleCell(a, b, c), draws, date);
                            }
                    break;
                }
            });
        }
        // Asked for each draw walked, even one the filter left out. After a stop the tables are
        // still completed from the draws counted so far.
        if (progress && progress(d.Year)) {
            out.Stopped = true;
            break;
        }
        if (!DateBefore(DateOfDraw(d), period.End)) break;
    }
    out.DrawCount = uint16_t(draws);
    out.Cells.resize(cells);
    // Done after the walk because the current and mean delays depend on the final number of draws.
    for (size_t c = 0; c < cells; ++c) out.Cells[c] = tally.Finished(c, draws);
    return out;
}

TNumbersBoard ScanNumbersBoard(const TArchive& archive, const TDrawPeriodBounds& period,
                               const TSituationProgress& progress)
{
    TNumbersBoard board;
    // the draw each number last came out in on each wheel
    std::array<std::array<uint32_t, 11>, 91> lastSeen{};
    // Both tables are indexed by number and then wheel, counting from 1; row and column 0 are
    // unused.
    std::array<std::array<uint32_t, 11>, 91> frequency{};
    uint32_t draws = 0;
    for (size_t i = SeekArchiveToDate(archive, period.Start); i < archive.Count(); ++i) {
        const TDrawArchiveRecord d = archive.Draw(i);
        if (DrawConsidered(period, d)) {
            ++draws;
            for (int w = 1; w <= 10; ++w) {
                const uint8_t* wheel = d.Numbers.data() + (w - 1) * 5;
                // The draw has already been counted, so a wheel without numbers that day still
                // adds one to the delays of its numbers.
                if (wheel[0] == 0) continue;
                for (int p = 0; p < 5; ++p)
                    if (ValidNumber(wheel[p])) {
                        ++frequency[wheel[p]][size_t(w)];
                        lastSeen[wheel[p]][size_t(w)] = draws;
                    }
            }
        }
        if (progress && progress(d.Year)) {
            board.Stopped = true;
            break;
        }
        if (!DateBefore(DateOfDraw(d), period.End)) break;
    }
    board.DrawCount = uint16_t(draws);
    for (int n = 1; n <= 90; ++n)
        for (int w = 1; w <= 10; ++w) {
            board.Frequency[size_t(n)][size_t(w)] = uint16_t(frequency[size_t(n)][size_t(w)]);
            // A number that never came out on the wheel gets the full count of draws as its delay.
            board.CurrentDelay[size_t(n)][size_t(w)] = uint16_t(draws - lastSeen[size_t(n)][size_t(w)]);
        }
    return board;
}

namespace {

std::string Right(unsigned v, size_t width)
{
    std::string s = std::to_string(v);
    // A value wider than the column is kept whole and pushes the rest of the line to the right.
    if (s.size() < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void PadTo(std::string& s, size_t width)
{
    if (s.size() < width) s.append(width - s.size(), ' ');
}

// From the frequency on: the columns the three situation windows share. Pairs and triples that never
// came out show zeros in place of dates they do not have.
std::string CountersText(const TSituationCounters& c, bool datesAlways)
{
    std::string s = Right(c.Frequency, 5) + " " + Right(c.CurrentDelay, 4) + " ";
    const bool dated = datesAlways || c.Frequency != 0;
    s += dated ? SituationDateText(c.LastDate) + " " : "00/00/0000 ";
    s += Right(c.MaxDelay, 4) + " ";
    // Both forms are 15 characters long, so lines with and without dates stay aligned.
    s += dated ? SituationDateText(c.MaxDelayEndDate) + " " + Right(c.MeanDelay, 4) : "00/00/0000 0000";
    return s;
}

}  // namespace

std::string SituationDateText(const TDrawDate& d)
{
    // Short parts are filled with blanks, not zeros: 5 March 1990 is " 5/ 3/1990".
    return Right(d.Day, 2) + "/" + Right(d.Month, 2) + "/" + Right(d.Year, 4);
}

std::string NumberSituationLine(int n, const TSituationCounters& c)
{
    // The text before the counters takes 9 characters here, as it does for pairs and triples, so
    // the shared columns start at the same place in the three windows.
    std::string s = "      " + Right(unsigned(n), 2) + " " + CountersText(c, true);
    PadTo(s, 50);
    return s;
}

std::string PairSituationLine(int i, int j, const TSituationCounters& c)
{
    std::string s = "   " + Right(unsigned(i), 2) + "-" + Right(unsigned(j), 2) + " " + CountersText(c, false);
    PadTo(s, 51);
    return s;
}

std::string TripleSituationLine(int b, int j, int k, const TSituationCounters& c)
{
    std::string s = Right(unsigned(b), 2) + "-" + Right(unsigned(j), 2) + "-" + Right(unsigned(k), 2) + " " +
                    CountersText(c, false);
    PadTo(s, 51);
    return s;
}

std::array<std::string, 2> NumbersBoardLines(const TNumbersBoard& board, int n)
{
    auto group = [&](int w) {
        // Frequency, then current delay, after the first two letters of the wheel: "Ba: 12-  5 ".
        // n must be from 1 to 90.
        return std::string(WheelNames[size_t(w - 1)], 2) + ":" + Right(board.Frequency[size_t(n)][size_t(w)], 3) +
               "-" + Right(board.CurrentDelay[size_t(n)][size_t(w)], 3) + " ";
    };
    // The four blanks match the width of the number and its "= ", so the wheels of the second line
    // stand under those of the first.
    std::array<std::string, 2> lines{Right(unsigned(n), 2) + "= ", "    "};
    for (int w = 1; w <= 5; ++w) lines[0] += group(w);
    for (int w = 6; w <= 10; ++w) lines[1] += group(w);
    PadTo(lines[0], 70);
    PadTo(lines[1], 70);
    return lines;
}

TGroupSearchResult SearchNumberGroup(const TArchive& archive, const TDrawPeriodBounds& period,
                                     const TGroupSearch& search)
{
    // One cell for each wheel, 1 to 10; cell 0 is unused.
    TSituationTally tally(11);
    uint32_t draws = 0;
    for (size_t i = SeekArchiveToDate(archive, period.Start); i < archive.Count(); ++i) {
        const TDrawArchiveRecord d = archive.Draw(i);
        const TDrawDate date = DateOfDraw(d);
        if (DrawConsidered(period, d)) {
            ++draws;
            // The ten wheels are searched whatever wheels the period includes; of the period, the
            // dates, months and weeks apply.
            for (int w = 1; w <= 10; ++w) {
                const uint8_t* wheel = d.Numbers.data() + (w - 1) * 5;
                if (wheel[0] == 0) continue;
                int inGroup = 0;
                // 0 means that no number is required, so the condition starts out met.
                bool required = search.Required == 0;
                for (int p = 0; p < 5; ++p) {
                    if (ValidNumber(wheel[p]) && search.Group[wheel[p]]) ++inGroup;
                    if (wheel[p] == search.Required) required = true;
                }
                // With group 5, 10, 20, a minimum of 2 and 5 required, a wheel with 5 and 20 is a
                // hit, while one with 10 and 20 is not.
                if (inGroup >= search.Minimum && required) tally.Hit(size_t(w), draws, date);
            }
        }
        if (!DateBefore(date, period.End)) break;
    }
    TGroupSearchResult out;
    out.DrawCount = uint16_t(draws);
    for (int w = 1; w <= 10; ++w) out.Wheels[size_t(w)] = tally.Finished(size_t(w), draws);
    return out;
}

// The record must have at least 17 bytes: six words of marks, a word for the minimum, then a
// length byte and two characters for the required number.
std::optional<TGroupSearch> GroupSearchOfRecord(std::span<const uint8_t> record, std::string& fault)
{
    TGroupSearch s;
    int marked = 0;
    for (int j = 0; j < 6; ++j) {
        // Each word, low byte first, marks 15 numbers: bit 0 of the second word is 16 and bit 14
        // of the last is 90. Bit 15 is ignored.
        const uint16_t mask = uint16_t(record[size_t(2 * j)] | record[size_t(2 * j + 1)] << 8);
        for (int k = 0; k < 15; ++k)
            if (mask & (1u << k)) {
                s.Group[size_t(15 * j + k + 1)] = true;
                ++marked;
            }
    }
    // Counts the marks alone; the required number is added to the group later and cannot make up
    // for a missing one.
    if (marked < 2) {
        fault = "Segnare almeno due numeri del gruppo.";
        return std::nullopt;
    }
    // The stored choice counts from 0, so 0 asks for at least one number of the group.
    s.Minimum = (record[12] | record[13] << 8) + 1;
    const size_t length = std::min<size_t>(record[14], 2);
    std::string text(reinterpret_cast<const char*>(record.data()) + 15, length);
    // Blanks may stand on either side of the digit; a field with nothing else means no required
    // number.
    std::erase(text, ' ');
    if (!text.empty()) {
        const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        // At most two digits are left, so the conversion cannot overflow. Other characters give 0,
        // which the range test below refuses.
        const int n = digits ? std::stoi(text) : 0;
        if (n < 1 || n > 90) {
            fault = "Il numero che deve uscire va da 1 a 90.";
            return std::nullopt;
        }
        s.Required = n;
        // The required number joins the group, so it also counts towards the minimum.
        s.Group[size_t(n)] = true;
    }
    return s;
}

std::string GroupSearchLine(int wheel, const TSituationCounters& c)
{
    std::string s = std::string(WheelNames[size_t(wheel - 1)]) + " : ";
    // Eleven is the longest wheel name, Cagliari, plus the separator, so the counters line up.
    PadTo(s, 11);
    s += CountersText(c, true);
    PadTo(s, 56);
    return s;
}
