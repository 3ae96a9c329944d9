// The check and compile of the number games' forecast.
#include "core/forecast_lotto_enalotto.h"

#include <algorithm>
#include <bit>

#include "core/number_text.h"

// Moves the number games' forecast between its byte record and text fields, and checks and
// compiles it. The record functions only decode and encode; judging the content is left to
// CheckForecastLottoEnalotto. That check trims the caller's texts in place and fills the tables of
// its own result, leaving the shared ones behind NumberForecastTables() untouched. Its feasible
// ranges rest on a sorted copy of the accepted numbers, so they are worked out last, once the
// column size is known to fit.
const char* const ColumnSizeAboveNumbersMessage = "Sviluppo in un tipo di bolletta maggiore dei numeri in gioco";
const char* const NoWheelMessage = "Non hai indicato neppure una Ruota tra le 10 possibili o TUTTE";

namespace {

// The 90 texts of 3 bytes fill offsets 0..269, so the bet type starts at 270 and the wheels at
// 272.
constexpr size_t TextBytes = 3;  // string[2]
constexpr size_t BetTypeAt = 270;
constexpr size_t WheelsAt = 272;

std::string TextAt(std::span<const uint8_t> record, size_t offset)
{
    if (offset + TextBytes > record.size())
        return {};
    // The first byte is the length; capping it at 2 keeps a damaged record from reading into the
    // next field.
    const size_t len = std::min<size_t>(record[offset], 2);
    return std::string(reinterpret_cast<const char*>(record.data() + offset + 1), len);
}

uint16_t WordAt(std::span<const uint8_t> record, size_t offset)
{
    // Low byte first; a word that does not fit in the record reads as 0.
    return offset + 2 <= record.size() ? uint16_t(record[offset] | (record[offset + 1] << 8)) : 0;
}

void PutWord(std::span<uint8_t> record, size_t offset, uint16_t v)
{
    if (offset + 2 > record.size())
        return;
    record[offset] = uint8_t(v);
    record[offset + 1] = uint8_t(v >> 8);
}

// A text with a blank after its first character ends before that blank.
void CutAfterFirst(std::string& text)
{
    const size_t blank = text.find(' ', 1);
    if (blank != std::string::npos)
        text.resize(blank);
}

}  // namespace

TForecastLottoEnalottoCondition ForecastLottoEnalottoFromRecord(std::span<const uint8_t> record)
{
    TForecastLottoEnalottoCondition f;
    for (size_t i = 0; i < 90; ++i)
        f.NumberTexts[i] = TextAt(record, i * TextBytes);
    f.BetType = WordAt(record, BetTypeAt);
    f.Wheels = WordAt(record, WheelsAt);
    return f;
}

void ForecastLottoEnalottoToRecord(const TForecastLottoEnalottoCondition& f, std::span<uint8_t> record)
{
    for (size_t i = 0; i < 90; ++i) {
        const size_t at = i * TextBytes;
        if (at + TextBytes > record.size())
            break;
        const size_t len = std::min<size_t>(f.NumberTexts[i].size(), 2);
        record[at] = uint8_t(len);
        // Unused character bytes are zeroed, so equal texts give equal records.
        record[at + 1] = len > 0 ? uint8_t(f.NumberTexts[i][0]) : 0;
        record[at + 2] = len > 1 ? uint8_t(f.NumberTexts[i][1]) : 0;
    }
    PutWord(record, BetTypeAt, f.BetType);
    PutWord(record, WheelsAt, f.Wheels);
}

ForecastTablesLottoEnalotto& NumberForecastTables()
{
    static ForecastTablesLottoEnalotto tables;
    return tables;
}

uint64_t CombinationCount64(int n, int k)
{
    if (n < 0 || k < 0 || k > n)
        return 0;
    // C(n, k) equals C(n, n - k), so the smaller k keeps the loop short and the products small.
    // For C(5, 2) r goes 1, 4, 10.
    k = std::min(k, n - k);
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * uint64_t(n - k + i) / uint64_t(i);  // exact at every step; fits for n <= 90, k <= 10
    return r;
}

ForecastLottoEnalottoResult CheckForecastLottoEnalotto(TForecastLottoEnalottoCondition& forecast, TGame game)
{
    ForecastLottoEnalottoResult r;
    ForecastTablesLottoEnalotto& t = r.Tables;
    t.Game = game;
    auto error = [&](std::string text) {
        r.Messages.push_back({MessageErrorOk, std::move(text)});
        r.Accepted = false;
    };
    for (std::string& text : forecast.NumberTexts) {
        if (text.empty())
            continue;
        CutAfterFirst(text);
        const int32_t v = NumberTextOrZero(text);
        // A repeated number is reported but not added again, so NumberCount() counts distinct
        // numbers. The loop goes on after an error, so each wrong field gets its own message.
        if (std::find(t.ForecastNumbers.begin(), t.ForecastNumbers.end(), v) != t.ForecastNumbers.end() && v >= 1 &&
            v <= 90)
            error("Numero ripetuto : " + text);
        else if (v >= 1 && v <= 90)
            t.ForecastNumbers.push_back(uint8_t(v));
        else
            error("Sono validi solo i numeri compresi tra 1 e 90");
    }
    int wheels = 1;
    if (game == TGame::Lotto) {
        t.ColumnSize = uint16_t(forecast.BetType + 2);
        t.ForecastWheels = forecast.Wheels;
        // The mask takes in bit 10, so "TUTTE" alone counts as a choice; higher bits do not.
        wheels = std::popcount(unsigned(forecast.Wheels & 0x07FF));
    } else {
        t.ColumnSize = uint16_t(forecast.BetType + 6);
        t.ForecastWheels = 0;
    }
    const int n = t.NumberCount();
    const int k = t.ColumnSize;
    // This return must come before the sums below, which index sorted up to k - 1 and down to n -
    // k. The feasible ranges then stay zero.
    if (k > n) {
        error(ColumnSizeAboveNumbersMessage);
        return r;
    }
    if (wheels == 0) {
        error(NoWheelMessage);
        return r;
    }
    // Sorting a copy keeps ForecastNumbers in the order typed.
    std::vector<uint8_t> sorted = t.ForecastNumbers;
    t.ForecastAscending = std::is_sorted(sorted.begin(), sorted.end());
    std::sort(sorted.begin(), sorted.end());
    FeasibleRangesLottoEnalottoRecord& f = t.FeasibleRanges;
    // The k smallest numbers give the lowest sum and the k largest the highest: 3, 10, 50, 80 with
    // k = 2 give 13 and 130.
    for (int i = 0; i < k; ++i) {
        f.MinSum = uint16_t(f.MinSum + sorted[size_t(i)]);
        f.MaxSum = uint16_t(f.MaxSum + sorted[size_t(n - 1 - i)]);
    }
    int even = 0, white = 0;
    for (uint8_t v : sorted) {
        even += (v % 2 == 0);
        white += (v <= 45);
    }
    const int odd = n - even, black = n - white;
    f.EvenInPlay = uint8_t(std::min(even, k));
    f.OddInPlay = uint8_t(std::min(odd, k));
    f.WhiteInPlay = uint8_t(std::min(white, k));
    f.BlackInPlay = uint8_t(std::min(black, k));
    // What the odd numbers cannot fill must be even: with 3, 10, 50, 80 and k = 2 there is one odd
    // number, so at least one even. The caps at k above keep these differences from going below
    // zero.
    f.MinEven = uint8_t(k - f.OddInPlay);
    f.MinOdd = uint8_t(k - f.EvenInPlay);
    f.MinWhite = uint8_t(k - f.BlackInPlay);
    f.MinBlack = uint8_t(k - f.WhiteInPlay);
    f.SumLow = f.MinSum;
    f.SumHigh = f.MaxSum;
    return r;
}
