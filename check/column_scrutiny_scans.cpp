// The scans of a saved column file, per game family.
#include "check/column_scrutiny_scans.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "check/winning_texts.h"
#include "core/combinations.h"
#include "core/formatting.h"
#include "core/number_sets.h"
#include "core/number_text.h"
#include "slips/lotto_stakes.h"
#include "slips/slip_print_settings.h"
#include "tv/codepage.h"

namespace {

// Scores the records of a saved column file against a result, with one scan for each kind of game.
// Each scan prepares the winning signs or numbers, then EachRecord has the reader load one record
// at a time into its work area, where a scoring function reads it. A record may stand for many
// columns, so the scans mostly count by combinations how many of them reach each score instead of
// listing them. Wins become text lines, placed by slip and column through TSlipPlaces, which
// SlipPlacesOf prepares. The work area is overwritten by each read, so nothing in it outlasts its
// record.
constexpr uint32_t PollEvery = 4096;
// Higher than any score, so a prize category set to it is never matched, and the tests against n
// keep it from being used as an index.
constexpr int OutOfReach = 99;

// C(n, k) of the small counts the checks take (exact up to 2^31).
uint64_t Choose(int n, int k)
{
    // Negative arguments give 0 here. The scans also ask for k greater than n, such as C(3, 5),
    // and count on 0 for that as well.
    return n < 0 || k < 0 ? 0 : uint64_t(CountCombinations(n, k));
}

int SetCount(const NumberSetWords& words)
{
    // Only the low 15 bits of each word are counted; the top bit is masked off.
    int n = 0;
    for (uint16_t w : words)
        n += std::popcount(unsigned(w & 0x7FFF));
    return n;
}

// The frame every scan shares: the first record again, the reader's call, the poll now and then.
template <class ReadOne, class Score>
void EachRecord(TScrutinyReader& reader, TScrutinyOutcome& out, const TScanPoll& poll, ReadOne read, Score score)
{
    reader.Rewind();
    for (;;) {
        // The poll is asked between records, after 4096, 8192 and so on, and not before the first.
        // When it returns false the scan ends with what has been scored so far, and Stopped tells
        // the caller that the outcome is partial.
        if (poll && out.RecordsScored % PollEvery == 0 && out.RecordsScored != 0 && !poll(reader.ColumnReadPosition)) {
            out.Stopped = true;
            return;
        }
        read();
        // A failed read leaves no usable record, so it is neither counted nor scored.
        if (reader.ScrutinyReadState == srReadFailed)
            return;
        // Raised before scoring, so the first record is number 1, as TSlipPlaces::Of expects.
        ++out.RecordsScored;
        score(out.RecordsScored);
        // Tested after scoring because the last record is itself valid; an earlier test would lose
        // it.
        if (reader.ScrutinyReadState == srLastRecord)
            return;
    }
}

// Sign indexes 0, 1 and 2 become 1, 2 and 4.
uint8_t SignValue(int sign)
{
    return uint8_t(1u << sign);
}

// The best columns of one record of the sign games: the positions whose signs hold the winning sign
// take it, the others run over their signs, position 1 slowest, each in the order 1, X, 2.
void KeepBestColumns(TScrutinyOutcome& out, const SignMasks& m, uint16_t hit, const std::array<uint8_t, 13>& result,
                     int n, int score)
{
    // A better score starts the list afresh, an equal one adds to it until it is full, and a lower
    // one changes nothing.
    if (score > out.BestScore) {
        out.BestScore = uint8_t(score);
        out.BestColumnCount = 0;
    } else if (score < out.BestScore || out.BestColumnCount >= BestColumnLimit) {
        return;
    }
    // Each of the n positions must have at least one sign: with a choice count of 0 the stepping
    // below would never wrap at that position. The caller leaves before this call when a position
    // is empty.
    std::array<std::array<uint8_t, 3>, 13> choices{};
    std::array<int, 13> choiceCount{};
    for (int p = 0; p < n; ++p) {
        if ((hit >> p) & 1) {
            choices[size_t(p)][0] = result[size_t(p)];
            choiceCount[size_t(p)] = 1;
            continue;
        }
        for (int s = 0; s < 3; ++s)
            if ((m[size_t(s)] >> p) & 1)
                choices[size_t(p)][size_t(choiceCount[size_t(p)]++)] = SignValue(s);
    }
    // One index per position, turned like a counter.
    std::array<int, 13> at{};
    while (out.BestColumnCount < BestColumnLimit) {
        TBestColumn& c = out.BestColumns[out.BestColumnCount++];
        c.fill(0);
        for (int p = 0; p < n; ++p) {
            const uint8_t v = choices[size_t(p)][size_t(at[size_t(p)])];
            // Bit 7 marks a sign that differs from the result: an X, value 2, where the result is
            // 1 is kept as 130. At a void position the result is 0, so the sign there is marked
            // too.
            c[size_t(p)] = uint8_t(v | (v != result[size_t(p)] ? 128 : 0));
        }
        // The last position moves fastest. One that has used up its signs returns to its first and
        // carries to the position before it; two positions of two signs give (0,0), (0,1), (1,0),
        // (1,1). A carry past the first position means that all columns are done.
        int p = n - 1;
        while (p >= 0 && ++at[size_t(p)] == choiceCount[size_t(p)])
            at[size_t(p--)] = 0;
        if (p < 0)
            break;
    }
}

}  // namespace

// Gives the slip and the column on it, both from 1; the record number must be 1 or more.
std::pair<uint32_t, uint32_t> TSlipPlaces::Of(uint32_t record) const
{
    const uint32_t k = uint32_t(std::max<int32_t>(1, ColumnsPerSlip));
    const uint32_t n = uint32_t(std::max<int32_t>(0, FileColumns));
    // n = q k + 1: slip q holds k - 1 columns and the last slip the final two
    if (Balancing && k > 1 && n > k && (n - 1) % k == 0 && record >= n - k) {
        // With 11 columns at 5 a slip, q is 2: records 6 to 9 fall to the division below and give
        // slip 2, columns 1 to 4, while 10 and 11 become columns 1 and 2 of slip 3. Without this,
        // record 11 would stand alone on the last slip.
        const uint32_t q = (n - 1) / k;
        if (record >= n - 1)
            return {q + 1, record - (n - 2)};
    }
    return {(record - 1) / k + 1, (record - 1) % k + 1};
}

TSlipPlaces SlipPlacesOf(TGame game, const TColumnFileReader& file)
{
    TSlipPlaces places;
    const TSlipPrintSettingsRecord settings =
        TSlipPrintSettingsRecord::Decode(SlipPrintSettingsBytes(int(game), GamePrinter(game).SlipModel));
    // A setting that does not give at least 1 is replaced by 5 columns a slip.
    const int32_t k = NumberTextOrZero(settings.ColumnsPerSlip);
    places.ColumnsPerSlip = k >= 1 ? k : 5;
    // Only whole records count. The two limits turn a negative data end into 0 and keep a record
    // size of 0 from being a divisor.
    places.FileColumns = int32_t(std::max(0, file.ColumnDataEnd) / int32_t(std::max<size_t>(1, file.RecordSize())));
    places.Balancing = game == TGame::Totocalcio || game == TGame::Totogol || game == TGame::Enalotto;
    return places;
}

std::string ScrutinyLine(const char* category, std::pair<uint32_t, uint32_t> place, uint64_t times)
{
    std::string line = std::string(category) + RightAligned(place.first, 5) + "  " + std::to_string(place.second);
    // The factor is written only above 1; otherwise two blanks take its place.
    return line + (times > 1 ? " x" + std::to_string(times) : std::string("  "));
}

std::string ScrutinyLinesHeading()
{
    // The literals are split because a hex escape takes in every hex digit that follows: joined,
    // the C of "Ct" or "Col" would become part of the escape.
    return "\xC4\xC4" "Ct" "\xC4\xC4\xC4" "Sch" "\xC4" "Col" "\xC4" "x" "\xC4\xC4\xC4";
}

TScrutinyOutcome ScanColumnFile1X2(TScrutinyReader& reader, TGame game, const std::vector<std::string>& result, const TSlipPlaces& places,
                                   const TScanPoll& poll)
{
    TScrutinyOutcome out;
    const int n = game == TGame::Totip ? 12 : 13;
    std::array<uint8_t, 13> resultSigns{};
    SignMasks winning{};
    int voids = 0;
    for (int p = 0; p < n; ++p) {
        const std::string text = p < int(result.size()) ? result[size_t(p)] : std::string();
        int sign = -1;
        if (text == "1")
            sign = 0;
        else if (text == "X")
            sign = 1;
        else if (text == "2")
            sign = 2;
        else if (text.empty())
            ++voids;
        if (sign >= 0) {
            resultSigns[size_t(p)] = SignValue(sign);
            winning[size_t(sign)] |= uint16_t(1u << p);
        }
    }
    // With more than seven void positions the result is refused before a record is read.
    if (voids > 7) {
        out.Refused = true;
        return out;
    }
    // The scores needed drop by one for each void position. Totip without voids pays at 12, 11 and
    // 10, with one void at 11, 10 and 9; from two voids on only the first category is left.
    // Totocalcio has no third category.
    const int first = n - voids;
    const int second = voids >= 2 ? OutOfReach : n - 1 - voids;
    const int third = voids >= 2 || game != TGame::Totip ? OutOfReach : n - 2 - voids;
    const uint16_t positions = uint16_t((1u << n) - 1);
    ColumnWorkArea& work = reader.Work();
    EachRecord(
        reader, out, poll, [&] { reader.ReadScrutinyColumn1X2(); },
        [&](uint32_t record) {
            const SignMasks& m = work.WorkColumnMasks;
            // A position is hit when the winning sign is among its signs, so the number of hits is
            // the best score that a column of this record can reach.
            const uint16_t hit = uint16_t(((m[0] & winning[0]) | (m[1] & winning[1]) | (m[2] & winning[2])) & positions);
            const uint16_t any = uint16_t((m[0] | m[1] | m[2]) & positions);
            const uint16_t several = uint16_t(((m[0] & m[1]) | (m[0] & m[2]) | (m[1] & m[2])) & positions);
            const int best = std::popcount(unsigned(hit));
            // One sign at every position is a single column, whose score is the number of hits;
            // the counting below is not needed for it.
            if (any == positions && several == 0) {
                ++out.PointCounts[size_t(best)];
                if (best == first)
                    out.Lines.push_back(ScrutinyLine(" 1a ", places.Of(record), 1));
                else if (best == second)
                    out.Lines.push_back(ScrutinyLine(" 2a ", places.Of(record), 1));
                else if (best == third)
                    out.Lines.push_back(ScrutinyLine(" 3a ", places.Of(record), 1));
            } else {
                // a position without a sign: the record stands for no column
                if (any != positions)
                    return;
                // ways[k] is the number of columns with k points over the positions taken so far;
                // it starts with one empty column of no points.
                std::array<uint64_t, 14> ways{};
                ways[0] = 1;
                for (int p = 0; p < n; ++p) {
                    // a is 1 if the position holds the winning sign, and b is the number of its
                    // other signs.
                    const int a = (hit >> p) & 1;
                    const int b = int((m[0] >> p) & 1) + int((m[1] >> p) & 1) + int((m[2] >> p) & 1) - a;
                    // k runs downwards so that ways[k - 1] still belongs to the previous position.
                    // A position with 1 and X where 1 wins gives one column of 0 points and one of
                    // 1; a second position with only the winning sign turns these into one of 1
                    // and one of 2.
                    for (int k = p + 1; k >= 0; --k)
                        ways[size_t(k)] = ways[size_t(k)] * uint64_t(b) + (k > 0 ? ways[size_t(k - 1)] * uint64_t(a) : 0);
                }
                for (int k = 0; k <= n; ++k)
                    out.PointCounts[size_t(k)] += ways[size_t(k)];
                if (first <= n && ways[size_t(first)])
                    out.Lines.push_back(ScrutinyLine(" 1a ", places.Of(record), ways[size_t(first)]));
                if (second <= n && ways[size_t(second)])
                    out.Lines.push_back(ScrutinyLine(" 2a ", places.Of(record), ways[size_t(second)]));
                if (third <= n && ways[size_t(third)])
                    out.Lines.push_back(ScrutinyLine(" 3a ", places.Of(record), ways[size_t(third)]));
            }
            KeepBestColumns(out, m, hit, resultSigns, n, best);
        });
    return out;
}

TScrutinyOutcome ScanColumnFileTotogol(TScrutinyReader& reader, uint16_t low, uint16_t high, const TSlipPlaces& places, const TScanPoll& poll)
{
    TScrutinyOutcome out;
    // A winning column has exactly eight boxes over the two words; with any other number there is
    // nothing to score against.
    if (std::popcount(unsigned(low)) + std::popcount(unsigned(high)) != 8) {
        out.Refused = true;
        return out;
    }
    // Bit b - 1 stands for box b, with the high word holding boxes 17 to 32.
    const uint32_t winning = uint32_t(low) | (uint32_t(high) << 16);
    ColumnWorkArea& work = reader.Work();
    static const char* const categories[3] = {" 3a ", " 2a ", " 1a "};
    EachRecord(
        reader, out, poll, [&] { reader.ReadScrutinyColumnTotogol(); },
        [&](uint32_t record) {
            int boxes = 0, hits = 0;
            for (uint8_t b : work.WorkPositionBytes) {
                // A zero byte ends the list of boxes.
                if (b == 0)
                    break;
                ++boxes;
                hits += (winning >> (b - 1)) & 1;
            }
            // Fewer than eight boxes make no column, so the record adds neither counts nor lines.
            if (boxes < 8)
                return;
            std::array<uint64_t, 9> ways{};
            for (int s = 0; s <= 8; ++s) {
                // Columns with s points take s of the hit boxes and 8 - s of the others. Ten boxes
                // with 7 hits give 3 columns of 7 points, 21 of 6 and 21 of 5, together the 45
                // ways to choose 8 of 10.
                ways[size_t(s)] = Choose(hits, s) * Choose(boxes - hits, 8 - s);
                out.PointCounts[size_t(s)] += ways[size_t(s)];
            }
            // The best category comes first: 8, 7 and 6 points are " 1a ", " 2a " and " 3a ".
            for (int s = 8; s >= 6; --s)
                if (ways[size_t(s)])
                    out.Lines.push_back(ScrutinyLine(categories[s - 6], places.Of(record), ways[size_t(s)]));
        });
    return out;
}

TScrutinyOutcome ScanColumnFileTris(TScrutinyReader& reader, const std::array<std::string, 3>& horses, const TSlipPlaces& places,
                                    const TScanPoll& poll)
{
    TScrutinyOutcome out;
    PositionBytes winning{};
    for (int p = 0; p < 3; ++p) {
        int h = 0;
        // One horse text that cannot be read as a number refuses the whole scan.
        if (!DigitsValue(horses[size_t(p)], h)) {
            out.Refused = true;
            return out;
        }
        // Capped before narrowing, since 257 would otherwise turn into horse 1.
        winning[size_t(p)] = uint8_t(std::min(h, 255));
    }
    ColumnWorkArea& work = reader.Work();
    work.WorkPositionBytes = winning;
    EachRecord(
        reader, out, poll, [&] { reader.ReadScrutinyTicketTris(); },
        [&](uint32_t record) {
            // Only a ticket with all three hits is reported; lower scores are not counted.
            if (CountTrisTicketHits(work.WorkTrisTicket, winning) == 3)
                out.Lines.push_back(ScrutinyLine("Tris", places.Of(record), 1));
        });
    return out;
}

int64_t LottoSortePayout(int n, int s, double stake)
{
    // The factor depends on how many numbers were played, n, and how many make up the sorte, s.
    // The product keeps 97 per cent and is rounded to the nearest whole amount.
    return int64_t(std::llround(LottoPayoutFactor(n, s) * stake * 0.97));
}

TScrutinyOutcome ScanColumnFileLotto(TScrutinyReader& reader, uint16_t wheels,
                                     const std::array<std::array<std::string, 5>, 10>& drawn,
                                     const std::array<double, 5>& stakes, const TScanPoll& poll)
{
    TScrutinyOutcome out;
    std::array<std::array<int, 5>, 10> numbers{};
    for (int w = 0; w < 10; ++w)
        for (int i = 0; i < 5; ++i)
            numbers[size_t(w)][size_t(i)] = DigitsOrZero(drawn[size_t(w)][size_t(i)]);
    // Bits 0 to 9 choose single wheels, bit 10 the play on all of them. Both may be set, and the
    // two are counted apart because they are paid differently.
    const bool allWheels = (wheels & 0x0400) != 0;
    ColumnWorkArea& work = reader.Work();
    EachRecord(
        reader, out, poll, [&] { reader.ReadScrutinyNumbersLottoEnalotto(); },
        [&](uint32_t record) {
            const NumberSetWords& set = work.NumberWords;
            const int n = SetCount(set);
            std::array<uint64_t, 5> won{}, wonAll{};
            bool any = false;
            for (int w = 0; w < 10; ++w) {
                int h = 0;
                for (int x : numbers[size_t(w)])
                    h += NumberInSet(set, x) ? 1 : 0;
                for (int s = 1; s <= 5; ++s) {
                    // With h drawn numbers of the wheel in the set, C(h, s) sorti of s numbers
                    // win: 3 hits give 3 single numbers, 3 pairs and 1 group of three.
                    const uint64_t c = Choose(h, s);
                    if ((wheels >> w) & 1)
                        won[size_t(s - 1)] += c;
                    if (allWheels)
                        wonAll[size_t(s - 1)] += c;
                }
            }
            for (int s = 0; s < 5; ++s)
                any = any || won[size_t(s)] || wonAll[size_t(s)];
            // A record without a win leaves no line and adds nothing to the totals.
            if (!any)
                return;
            int64_t amount = 0;
            std::string line;
            for (int s = 1; s <= 5; ++s) {
                // The order of the integer steps below matters, because the division by 100 drops
                // the remainder before the last product. With p = 1234, one win on a chosen wheel
                // adds 12 * 100 = 1200 and one on all the wheels 12 * 10 = 120.
                const int64_t p = LottoSortePayout(n, s, stakes[size_t(s - 1)]);
                // the sorti of all the wheels are paid at a tenth
                amount += int64_t(won[size_t(s - 1)]) * p / 100 * 100 + int64_t(wonAll[size_t(s - 1)]) * p / 100 * 10;
                const uint64_t total = won[size_t(s - 1)] + wonAll[size_t(s - 1)];
                out.SortTotals[size_t(s - 1)] += total;
                line += RightAligned(int64_t(total), 2) + " ";
            }
            // These lines end with the record number itself, not with a slip and column.
            line += RightAligned(amount, 8) + " " + RightAligned(record, 5);
            out.TotalAmount += amount;
            out.Lines.push_back(line);
        });
    // The totals line is added after every scan, even one that was stopped or found no win.
    std::string total;
    for (uint64_t t : out.SortTotals)
        total += RightAligned(int64_t(t), 2) + " ";
    out.Lines.push_back(total + RightAligned(out.TotalAmount, 8) + " = TOT");
    return out;
}

TScrutinyOutcome ScanColumnFileEnalotto(TScrutinyReader& reader, const std::array<std::string, 7>& drawn, const TSlipPlaces& places,
                                        const TScanPoll& poll)
{
    TScrutinyOutcome out;
    // A number typed twice among the six is one winning number.
    NumberSetWords winning{};
    // The first six texts are the winning numbers; the seventh is the jolly, kept apart from them.
    for (int i = 0; i < 6; ++i)
        AddNumberToSet(winning, DigitsOrZero(drawn[size_t(i)]));
    const int jolly = DigitsOrZero(drawn[6]);
    const bool jollyWinning = NumberInSet(winning, jolly);
    ColumnWorkArea& work = reader.Work();
    EachRecord(
        reader, out, poll, [&] { reader.ReadScrutinyNumbersLottoEnalotto(); },
        [&](uint32_t record) {
            const NumberSetWords& set = work.NumberWords;
            const int n = SetCount(set);
            // Fewer than six numbers make no column.
            if (n < 6)
                return;
            NumberSetWords common{};
            for (size_t w = 0; w < set.size(); ++w)
                common[w] = uint16_t(set[w] & winning[w]);
            const bool jollyIn = NumberInSet(set, jolly);
            // the chosen numbers among: winning (not the jolly), the jolly alone, the jolly that is
            // also a winning number, the others
            const int both = jollyIn && jollyWinning ? 1 : 0;
            const int onlyJolly = jollyIn && !jollyWinning ? 1 : 0;
            // The jolly is taken out of the winners when it is one of them, so that the four
            // groups do not overlap and no number is chosen twice.
            const int winners = SetCount(common) - both;
            const int others = n - winners - both - onlyJolly;
            std::array<uint64_t, 8> ways{};
            std::array<uint64_t, 8> lineWays{};  // 0..4 " 1a " " 5+ " " 2a " " 3a " " 4a "
            for (int a = 0; a <= std::min(winners, 6); ++a)
                for (int c = 0; c <= both; ++c)
                    for (int b = 0; b <= onlyJolly; ++b) {
                        // What is still needed to make six comes from the other numbers; a choice
                        // that they cannot fill is skipped.
                        const int d = 6 - a - b - c;
                        if (d < 0 || d > others)
                            continue;
                        // The two jolly groups hold at most one number each, so they bring no
                        // factor of their own.
                        const uint64_t k = Choose(winners, a) * Choose(others, d);
                        // i is the number of winning numbers in the column, and j is 1 when it
                        // holds the jolly.
                        const int i = a + c, j = b + c;
                        // Six winning numbers go to entry 7 and five with the jolly to entry 6;
                        // the rest go to entry i. Seven numbers with 5 winners, a jolly that is
                        // not one of them and 1 other give one column in entry 5, one in entry 6
                        // and five in entry 4, the 7 ways to leave one out.
                        ways[size_t(i == 6 ? 7 : (i == 5 && j == 1) ? 6 : i)] += k;
                        if (i == 6)
                            lineWays[0] += k;
                        else if (i + j == 6)
                            lineWays[1] += k;
                        else if (i >= 3)
                            lineWays[size_t(2 + (5 - i))] += k;
                    }
            for (size_t i = 0; i < ways.size(); ++i)
                out.PointCounts[i] += ways[i];
            static const char* const categories[5] = {" 1a ", " 5+ ", " 2a ", " 3a ", " 4a "};
            for (size_t c = 0; c < 5; ++c)
                if (lineWays[c])
                    out.Lines.push_back(ScrutinyLine(categories[c], places.Of(record), lineWays[c]));
        });
    return out;
}
