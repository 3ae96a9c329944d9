// The weekly-data records field by field.
#include "core/weekly_data_records.h"

#include "core/game_tables.h"
#include "tv/memory_stream.h"

namespace {

// The first count matches (all of them unless told).
template <class Match, size_t N>
void ReadMatches(TStream& s, std::array<Match, N>& matches, size_t count = N)
{
    // The count must not pass N. Entries from count on keep what they held, so a caller that reads
    // fewer has to clear the record first.
    for (size_t i = 0; i < count; ++i) {
        matches[i].HomeTeam.Read(s);
        matches[i].AwayTeam.Read(s);
    }
}

template <class Match, size_t N>
void WriteMatches(TStream& s, const std::array<Match, N>& matches)
{
    for (const auto& m : matches) {
        m.HomeTeam.Write(s);
        m.AwayTeam.Write(s);
    }
}

// Each row's three texts, for 1, X and 2, come together before the next row, as they lie in
// memory.
template <size_t Rows>
void ReadRows(TStream& s, std::array<TSignPercentRow, Rows>& rows)
{
    for (auto& r : rows) ReadFields(s, r);
}

template <size_t Rows>
void WriteRows(TStream& s, const std::array<TSignPercentRow, Rows>& rows)
{
    for (const auto& r : rows) WriteFields(s, r);
}

}  // namespace

// The order of the reads is the file layout, and Write has to follow it step for step: nothing
// here marks where a field begins, so one swapped or left out would shift all that follow. A
// TShortText<N> takes N+1 bytes in memory, so number, date and season fill 3 + 11 + 6 = 20 bytes
// and the 13 matches of 26 bytes end at 358, where Result begins.
void TWeeklyDataTotocalcioRecord::Read(TStream& s)
{
    ContestNumber.Read(s);
    ContestDate.Read(s);
    Season.Read(s);
    ReadMatches(s, Matches);
    ReadFields(s, Result);
    ReadRows(s, TechnicalPercent);
    ReadRows(s, PlayedPercent);
}

void TWeeklyDataTotocalcioRecord::Write(TStream& s) const
{
    ContestNumber.Write(s);
    ContestDate.Write(s);
    Season.Write(s);
    WriteMatches(s, Matches);
    WriteFields(s, Result);
    WriteRows(s, TechnicalPercent);
    WriteRows(s, PlayedPercent);
}

void TWeeklyDataTotipRecord::Read(TStream& s)
{
    ContestNumber.Read(s);
    ContestDate.Read(s);
    Year.Read(s);
    ReadFields(s, Result);
    ReadRows(s, TechnicalPercent);
    ReadRows(s, PlayedPercent);
}

void TWeeklyDataTotipRecord::Write(TStream& s) const
{
    ContestNumber.Write(s);
    ContestDate.Write(s);
    Year.Write(s);
    WriteFields(s, Result);
    WriteRows(s, TechnicalPercent);
    WriteRows(s, PlayedPercent);
}

void TWeeklyDataTotogolRecord::Read(TStream& s)
{
    ContestNumber.Read(s);
    ContestDate.Read(s);
    Season.Read(s);
    ReadMatches(s, Matches);
    // The two words lie between the matches and the percentages, at bytes 724 and 726, after 20
    // bytes of heading and 32 matches of 22.
    WinningLow = s.ReadU16();
    WinningHigh = s.ReadU16();
    ReadFields(s, TechnicalPercent);
    ReadFields(s, PlayedPercent);
}

void TWeeklyDataTotogolRecord::Write(TStream& s) const
{
    ContestNumber.Write(s);
    ContestDate.Write(s);
    Season.Write(s);
    WriteMatches(s, Matches);
    s.WriteU16(WinningLow);
    s.WriteU16(WinningHigh);
    WriteFields(s, TechnicalPercent);
    WriteFields(s, PlayedPercent);
}

// The whole record is cleared first, because only 30 of the 32 matches are read and the last two
// would otherwise keep earlier texts.
void TWeeklyDataTotogolRecord::ReadOldForm(TStream& s)
{
    *this = TWeeklyDataTotogolRecord{};
    ContestNumber.Read(s);
    ContestDate.Read(s);
    Season.Read(s);
    ReadMatches(s, Matches, size_t(OldMatches));
    WinningLow = s.ReadU16();
    WinningHigh = s.ReadU16();
    // the percentages of the older form are not carried over: they are typed again
    std::array<TText2, 60> percentages;
    // The 60 texts are read only to move the stream past them, so that the next reader starts
    // right after the old block: 684 bytes up to here and 180 of percentages make 864.
    ReadFields(s, percentages);
}

// Writes the whole record to memory and passes on its beginning. The cut falls inside
// PlayedPercent, which starts at byte 824. The block keeps the 32-match layout with the winning
// words at 724, whereas ReadOldForm expects them at 680.
void TWeeklyDataTotogolRecord::WriteFirstBytes(TStream& s) const
{
    TMemoryStream whole;
    Write(whole);
    s.Write(whole.Data().data(), OldSize);
}

void TLindoretRecord::Read(TStream& s)
{
    for (auto& r : Rows) ReadFields(s, r);
}

void TLindoretRecord::Write(TStream& s) const
{
    for (const auto& r : Rows) WriteFields(s, r);
}

void TLindoretRecord::ReadOldForm(TStream& s)
{
    *this = TLindoretRecord{};
    // Thirty rows of four 3-byte texts make the 360 bytes of the older form.
    for (size_t i = 0; i < 30; ++i) ReadFields(s, Rows[i]);
}

void TLindoretRecord::WriteOldForm(TStream& s) const
{
    for (size_t i = 0; i < 30; ++i) WriteFields(s, Rows[i]);
}

void TWeeklyDataTrisRecord::Read(TStream& s)
{
    ContestNumber.Read(s);
    ContestDate.Read(s);
    RaceType.Read(s);
    RaceTitle.Read(s);
    Racecourse.Read(s);
    Distance.Read(s);
    Runners.Read(s);
    ReadFields(s, Result);
    Payout.Read(s);
    // Each horse's three places are stored together, 9 bytes a horse, so the 30 horses fill the
    // last 270 bytes.
    for (auto& horse : TechnicalPercent) ReadFields(s, horse);
}

void TWeeklyDataTrisRecord::Write(TStream& s) const
{
    ContestNumber.Write(s);
    ContestDate.Write(s);
    RaceType.Write(s);
    RaceTitle.Write(s);
    Racecourse.Write(s);
    Distance.Write(s);
    Runners.Write(s);
    WriteFields(s, Result);
    Payout.Write(s);
    for (const auto& horse : TechnicalPercent) WriteFields(s, horse);
}

// The whole record is its two parts back to back, so a change in either helper changes this form
// as well as the split one.
void TWeeklyDataLottoRecord::Read(TStream& s)
{
    ReadDraw(s);
    ReadPercentages(s);
}

void TWeeklyDataLottoRecord::Write(TStream& s) const
{
    WriteDraw(s);
    WritePercentages(s);
}

void TWeeklyDataLottoRecord::ReadDraw(TStream& s)
{
    DrawDate.Read(s);
    for (auto& wheel : Drawn) ReadFields(s, wheel);
}

void TWeeklyDataLottoRecord::WriteDraw(TStream& s) const
{
    DrawDate.Write(s);
    for (const auto& wheel : Drawn) WriteFields(s, wheel);
}

void TWeeklyDataLottoRecord::ReadPercentages(TStream& s)
{
    ReadFields(s, TechnicalPercent);
}

void TWeeklyDataLottoRecord::WritePercentages(TStream& s) const
{
    WriteFields(s, TechnicalPercent);
}

void TWeeklyDataEnalottoRecord::Read(TStream& s)
{
    DrawDate.Read(s);
    ReadFields(s, Drawn);
    ReadFields(s, TechnicalPercent);
}

void TWeeklyDataEnalottoRecord::Write(TStream& s) const
{
    DrawDate.Write(s);
    WriteFields(s, Drawn);
    WriteFields(s, TechnicalPercent);
}

TWeeklyData& WeeklyData()
{
    static TWeeklyData data;
    return data;
}

// Assigns in place, so references from WeeklyData and pointers from WeeklyDataRecordOf stay valid
// and see the emptied records. The Lindoret input is cleared too.
void ClearWeeklyData()
{
    WeeklyData() = TWeeklyData{};
}

// The cases must match those of WeeklyDataRecordOf, since a caller pairs this size with that
// pointer.
size_t WeeklyDataRecordSize(TGame game)
{
    switch (game) {
    case TGame::Totocalcio: return TWeeklyDataTotocalcioRecord::Size;
    case TGame::Totip: return TWeeklyDataTotipRecord::Size;
    case TGame::Enalotto: return TWeeklyDataEnalottoRecord::Size;
    case TGame::Totogol: return TWeeklyDataTotogolRecord::Size;
    case TGame::Tris: return TWeeklyDataTrisRecord::Size;
    case TGame::Lotto: return TWeeklyDataLottoRecord::Size;
    default: return 0;
    }
}

// The pointer has no type and lives as long as data does. The Lindoret record belongs to no case
// here and is reached only as a member.
void* WeeklyDataRecordOf(TWeeklyData& data, TGame game)
{
    switch (game) {
    case TGame::Totocalcio: return &data.Totocalcio;
    case TGame::Totip: return &data.Totip;
    case TGame::Enalotto: return &data.Enalotto;
    case TGame::Totogol: return &data.Totogol;
    case TGame::Tris: return &data.Tris;
    case TGame::Lotto: return &data.Lotto;
    default: return nullptr;
    }
}
