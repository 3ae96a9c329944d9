// The weekly data of each game: the coming contest or draw as the user types it in the weekly-data
// dialogs, read by the conditions, checks, reports and slips. Each record lies in memory as in the
// files (VELMAR.SET, the contest files, the system files) and is the data record of its dialog.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/game.h"
#include "core/short_text.h"

using TText1 = TShortText<1>;
using TText2 = TShortText<2>;
using TText10 = TShortText<10>;

// The percentages of signs 1, X and 2 of one row.
using TSignPercentRow = std::array<TText2, 3>;

struct TTotocalcioMatch {
    TShortText<12> HomeTeam;
    TShortText<12> AwayTeam;
};

// 618 bytes.
struct TWeeklyDataTotocalcioRecord {
    TText2 ContestNumber;
    TText10 ContestDate;  // day/month/year
    TShortText<5> Season;  // "98/99"
    std::array<TTotocalcioMatch, 13> Matches;
    std::array<TText1, 13> Result;  // "1", "X", "2", or empty
    std::array<TSignPercentRow, 13> TechnicalPercent;
    std::array<TSignPercentRow, 13> PlayedPercent;

    static constexpr size_t Size = 618;
    void Read(TStream& s);
    void Write(TStream& s) const;
};

// 259 bytes; rows: race 1 first placed, race 1 second placed, race 2 first placed, ...
struct TWeeklyDataTotipRecord {
    TText2 ContestNumber;
    TText10 ContestDate;
    TShortText<4> Year;  // four digits; the last two are the archive's season
    std::array<TText1, 12> Result;
    std::array<TSignPercentRow, 12> TechnicalPercent;
    std::array<TSignPercentRow, 12> PlayedPercent;

    static constexpr size_t Size = 259;
    void Read(TStream& s);
    void Write(TStream& s) const;
};

struct TTotogolMatch {
    TShortText<10> HomeTeam;
    TShortText<10> AwayTeam;
};

// 920 bytes (32 matches). The older form of 864 bytes has 30 matches, its winning sets right after
// them and its percentages in four blocks of fifteen.
struct TWeeklyDataTotogolRecord {
    TText2 ContestNumber;
    TText10 ContestDate;
    TShortText<5> Season;
    std::array<TTotogolMatch, 32> Matches;
    uint16_t WinningLow = 0;   // bit i: match i+1 (1..16) is in the winning column
    uint16_t WinningHigh = 0;  // bit i: match i+17
    std::array<TText2, 32> TechnicalPercent;
    std::array<TText2, 32> PlayedPercent;

    static constexpr size_t Size = 920;
    static constexpr size_t OldSize = 864;
    static constexpr int OldMatches = 30;
    void Read(TStream& s);
    void Write(TStream& s) const;
    // The older form: matches 31 and 32 and every percentage come out empty.
    void ReadOldForm(TStream& s);
    // The first 864 bytes of the record as it lies in memory (the block that VELMAR.SET keeps for
    // older readers).
    void WriteFirstBytes(TStream& s) const;
};

// The input of the Lindoret estimate: per match four values. 384 bytes (32 rows); the older form
// has 360 (30 rows).
struct TLindoretRecord {
    std::array<std::array<TText2, 4>, 32> Rows;

    static constexpr size_t Size = 384;
    static constexpr size_t OldSize = 360;
    void Read(TStream& s);
    void Write(TStream& s) const;
    // The first 30 rows; rows 31 and 32 come out empty.
    void ReadOldForm(TStream& s);
    void WriteOldForm(TStream& s) const;
};

// 361 bytes: one horse race.
struct TWeeklyDataTrisRecord {
    TShortText<4> ContestNumber;
    TText10 ContestDate;
    TText10 RaceType;  // first character: "T" trotting, "G" flat, "O" hurdles
    TShortText<15> RaceTitle;
    TShortText<15> Racecourse;
    TText10 Distance;  // metres
    TText2 Runners;
    std::array<TText2, 3> Result;  // the horses placed 1st, 2nd and 3rd
    TShortText<8> Payout;          // lire
    std::array<std::array<TText2, 3>, 30> TechnicalPercent;  // horse k, place j

    static constexpr size_t Size = 361;
    void Read(TStream& s);
    void Write(TStream& s) const;
};

// The ten wheels in the order Bari, Cagliari, Firenze, Genova, Milano, Napoli, Palermo, Roma, Torino,
// Venezia.
constexpr int LottoWheels = 10;

// 431 bytes; VELMAR.SET keeps it in two parts, the date and the drawn numbers (161 bytes), then the
// percentages (270).
struct TWeeklyDataLottoRecord {
    TText10 DrawDate;
    std::array<std::array<TText2, 5>, LottoWheels> Drawn;
    std::array<TText2, 90> TechnicalPercent;

    static constexpr size_t Size = 431;
    static constexpr size_t DrawSize = 161;
    void Read(TStream& s);
    void Write(TStream& s) const;
    void ReadDraw(TStream& s);
    void WriteDraw(TStream& s) const;
    void ReadPercentages(TStream& s);
    void WritePercentages(TStream& s) const;
};

// 302 bytes.
struct TWeeklyDataEnalottoRecord {
    TText10 DrawDate;
    std::array<TText2, 7> Drawn;  // the six numbers drawn, then the jolly
    std::array<TText2, 90> TechnicalPercent;

    static constexpr size_t Size = 302;
    void Read(TStream& s);
    void Write(TStream& s) const;
};

static_assert(sizeof(TWeeklyDataTotocalcioRecord) == TWeeklyDataTotocalcioRecord::Size);
static_assert(offsetof(TWeeklyDataTotocalcioRecord, Season) == 14);
static_assert(offsetof(TWeeklyDataTotocalcioRecord, Matches) == 20);
static_assert(offsetof(TWeeklyDataTotocalcioRecord, Result) == 358);
static_assert(offsetof(TWeeklyDataTotocalcioRecord, TechnicalPercent) == 384);
static_assert(offsetof(TWeeklyDataTotocalcioRecord, PlayedPercent) == 501);
static_assert(sizeof(TWeeklyDataTotipRecord) == TWeeklyDataTotipRecord::Size);
static_assert(offsetof(TWeeklyDataTotipRecord, Result) == 19);
static_assert(offsetof(TWeeklyDataTotipRecord, TechnicalPercent) == 43);
static_assert(offsetof(TWeeklyDataTotipRecord, PlayedPercent) == 151);
static_assert(sizeof(TWeeklyDataTotogolRecord) == TWeeklyDataTotogolRecord::Size);
static_assert(offsetof(TWeeklyDataTotogolRecord, Matches) == 20);
static_assert(offsetof(TWeeklyDataTotogolRecord, WinningLow) == 724);
static_assert(offsetof(TWeeklyDataTotogolRecord, WinningHigh) == 726);
static_assert(offsetof(TWeeklyDataTotogolRecord, TechnicalPercent) == 728);
static_assert(offsetof(TWeeklyDataTotogolRecord, PlayedPercent) == 824);
static_assert(sizeof(TLindoretRecord) == TLindoretRecord::Size);
static_assert(sizeof(TWeeklyDataTrisRecord) == TWeeklyDataTrisRecord::Size);
static_assert(offsetof(TWeeklyDataTrisRecord, RaceType) == 16);
static_assert(offsetof(TWeeklyDataTrisRecord, RaceTitle) == 27);
static_assert(offsetof(TWeeklyDataTrisRecord, Racecourse) == 43);
static_assert(offsetof(TWeeklyDataTrisRecord, Distance) == 59);
static_assert(offsetof(TWeeklyDataTrisRecord, Runners) == 70);
static_assert(offsetof(TWeeklyDataTrisRecord, Result) == 73);
static_assert(offsetof(TWeeklyDataTrisRecord, Payout) == 82);
static_assert(offsetof(TWeeklyDataTrisRecord, TechnicalPercent) == 91);
static_assert(sizeof(TWeeklyDataLottoRecord) == TWeeklyDataLottoRecord::Size);
static_assert(offsetof(TWeeklyDataLottoRecord, Drawn) == 11);
static_assert(offsetof(TWeeklyDataLottoRecord, TechnicalPercent) == TWeeklyDataLottoRecord::DrawSize);
static_assert(sizeof(TWeeklyDataEnalottoRecord) == TWeeklyDataEnalottoRecord::Size);
static_assert(offsetof(TWeeklyDataEnalottoRecord, Drawn) == 11);
static_assert(offsetof(TWeeklyDataEnalottoRecord, TechnicalPercent) == 32);

// The records of every game for the whole run; they start empty (every byte zero).
struct TWeeklyData {
    TWeeklyDataTotocalcioRecord Totocalcio;
    TWeeklyDataTotipRecord Totip;
    TWeeklyDataEnalottoRecord Enalotto;
    TWeeklyDataTotogolRecord Totogol;
    TWeeklyDataTrisRecord Tris;
    TWeeklyDataLottoRecord Lotto;
    TLindoretRecord Lindoret;
};

TWeeklyData& WeeklyData();
void ClearWeeklyData();

// The bytes of the game's record (0 for no game): the size of its dialog's data, and of its block in
// a system file of the current layout.
size_t WeeklyDataRecordSize(TGame game);
// The game's record in data, as its dialog's data; null for no game.
void* WeeklyDataRecordOf(TWeeklyData& data, TGame game);
