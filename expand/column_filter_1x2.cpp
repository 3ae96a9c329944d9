// The filter of a sign column file, one column at a time through the run's plan.
#include "expand/column_filter_1x2.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "expand/column_file_filter.h"

namespace {

constexpr int FirstPartWidth = 8;

// The base-3 value of the matches marked in a byte of a part: bit k weighs 3^k.
constexpr std::array<uint16_t, 256> PowersOfThreeByBits = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned value = 0, weight = 1;
        for (int k = 0; k < 8; ++k, weight *= 3)
            if (b & (1u << k))
                value += weight;
        table[b] = uint16_t(value);
    }
    return table;
}();

// The matches marked in a mask of up to 16 matches.
constexpr std::array<uint8_t, 256> BitsInByte = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = uint8_t(std::popcount(b));
    return table;
}();

inline unsigned BitsOfMask(unsigned mask)
{
    return unsigned(BitsInByte[mask & 0xFF]) + BitsInByte[(mask >> 8) & 0xFF];
}

// The part of a part list's entry n, over `width` matches.
PartColumnEntry PartOfEntry(uint32_t n, int width)
{
    PartColumnEntry e{{0, 0, 0}};
    for (int k = 0; k < width; ++k, n /= 3)
        e.Masks[n % 3] = uint8_t(e.Masks[n % 3] | (1u << k));
    return e;
}

// Every part of `width` matches; inForecast[n] says whether entry n has each sign in its match's set.
std::vector<PartColumnEntry> EveryPart(int width, const uint8_t* rowSets, std::vector<uint8_t>& inForecast)
{
    uint32_t count = 1;
    for (int k = 0; k < width; ++k)
        count *= 3;
    std::vector<PartColumnEntry> parts(count);
    inForecast.assign(count, 0);
    for (uint32_t n = 0; n < count; ++n) {
        parts[n] = PartOfEntry(n, width);
        bool in = true;
        uint32_t digits = n;
        for (int k = 0; k < width; ++k, digits /= 3)
            in = in && (rowSets[k] & (1u << (digits % 3)));
        inForecast[n] = in;
    }
    return parts;
}

}  // namespace

ColumnFilter1X2::ColumnFilter1X2(const SignGamesExpansionJob& job,
                                 const std::array<uint8_t, ForecastRowsMax>& forecastRowSets)
    : rowSets_(forecastRowSets)
{
    job_.Conditions = job.Conditions;
    job_.ForecastColumnCount = job.ForecastColumnCount;
    job_.CostPerColumn = job.CostPerColumn;
    job_.ViewPageSize = job.ViewPageSize;
    job_.Threads = 1;
    const int matches = job_.Conditions.PositionCount;
    inGame_ = uint16_t((1u << matches) - 1);
    for (int m = 0; m < matches; ++m)
        for (int sign = 0; sign < 3; ++sign)
            if (rowSets_[size_t(m)] & (1u << sign))
                allowed_[size_t(sign)] = uint16_t(allowed_[size_t(sign)] | (1u << m));
    const int firstWidth = std::min(matches, FirstPartWidth);
    job_.FirstPartColumns = EveryPart(firstWidth, rowSets_.data(), firstInForecast_);
    job_.SecondPartColumns = EveryPart(matches - firstWidth, rowSets_.data() + firstWidth, secondInForecast_);
}

bool ColumnFilter1X2::FilterRecords(const uint8_t* records, size_t count, ExpansionRunState& state,
                                    const SignGamesOutputs& outputs)
{
    if (!loop_)
        loop_.emplace(job_, state, outputs);
    firsts_.resize(count);
    seconds_.resize(count);
    places_.resize(count);
    const uint16_t inGame = inGame_;
    const uint8_t* firstIn = firstInForecast_.data();
    const uint8_t* secondIn = secondInForecast_.data();
    const CountTableVerdicts counts = loop_->Counts();
    if (!counts.Verdict.empty()) {
        // the count tables alone decide: each record judged as it is read, from the counts of its
        // three masks, and the accepted copied whole
        uint8_t* out = loop_->AcceptRoom(count, state);
        if (!out)
            return false;
        const uint8_t* verdict = counts.Verdict.data();
        const unsigned off1 = inGame & ~allowed_[0], offX = inGame & ~allowed_[1], off2 = inGame & ~allowed_[2];
        size_t kept = 0;
        for (size_t r = 0; r < count; ++r) {
            const uint8_t* p = records + r * ColumnRecordSize1X2;
            const unsigned m1 = p[0] | (p[1] << 8), mX = p[2] | (p[3] << 8), m2 = p[4] | (p[5] << 8);
            // one sign a match within the game, each sign one the forecast has for its match
            const bool column = (m1 | mX | m2) == inGame && m1 + mX + m2 == inGame &&
                                ((m1 & off1) | (mX & offX) | (m2 & off2)) == 0;
            const unsigned triple = 196 * BitsOfMask(m1 & inGame) + 14 * BitsOfMask(mX & inGame) + BitsOfMask(m2 & inGame);
            std::memcpy(out + kept * ColumnRecordSize1X2, p, ColumnRecordSize1X2);
            places_[kept] = uint32_t(r);
            kept += column & verdict[triple];
        }
        if (!loop_->Accept(places_.data(), kept, count, state, outputs))
            return false;
        CountTestedRecords(state, uint32_t(count));
        return true;
    }
    size_t columns = 0;
    for (size_t r = 0; r < count; ++r) {
        const uint8_t* p = records + r * ColumnRecordSize1X2;
        const unsigned m1 = p[0] | (p[1] << 8), mX = p[2] | (p[3] << 8), m2 = p[4] | (p[5] << 8);
        // one sign a match within the game: the three masks cover its matches and their sum is their
        // union; only then are the part tables read
        const bool oneSign = (m1 | mX | m2) == inGame && m1 + mX + m2 == inGame;
        const uint32_t first = oneSign ? PowersOfThreeByBits[mX & 0xFF] + 2u * PowersOfThreeByBits[m2 & 0xFF] : 0;
        const uint32_t second = oneSign ? PowersOfThreeByBits[mX >> 8] + 2u * PowersOfThreeByBits[m2 >> 8] : 0;
        firsts_[columns] = first;
        seconds_[columns] = second;
        places_[columns] = uint32_t(r);
        columns += oneSign & firstIn[first] & secondIn[second];
    }
    if (!loop_->Test(firsts_.data(), seconds_.data(), places_.data(), columns, count, state, outputs))
        return false;
    CountTestedRecords(state, uint32_t(count));
    return true;
}
