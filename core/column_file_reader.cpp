// The column-file reader: trailer, descrambling, viewer pages, cost and slip unions.
#include "core/column_file_reader.h"

#include <algorithm>
#include <span>

#include "core/column_file.h"
#include "core/column_work.h"
#include "core/combinations.h"
#include "core/count_tables.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "core/totogol_boxes.h"
#include "core/tris_tickets.h"
#include "systems/file_dialogs.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "ui/message_box.h"
#include "ui/shell_state.h"

namespace {

int Game()
{
    return Shell().CurrentGame;
}

void RestartDescrambling(TColumnReadingState& r)
{
    if (r.HoldDescrambling) return;
    r.Descrambler.Restart(r.ColumnFileKey);
    r.DescrambledUpTo = 0;
}

void UnscrambleAt(uint8_t* record, size_t size, int64_t pos)
{
    TColumnReadingState& r = ColumnReading();
    if (!r.ColumnFileScrambled) return;
    if (!r.HoldDescrambling && pos >= 0 && pos != r.DescrambledUpTo) r.Descrambler.SeekToWord(uint64_t(pos) / 2);
    r.Descrambler.Unscramble(record, size);
    r.DescrambledUpTo = pos + int64_t(size);
}

// Whether a whole record of size bytes lies between the stream's position and ColumnDataEnd.
bool RecordAhead(TColumnReadingState& r, size_t size)
{
    if (!r.ColumnFileStream || r.ColumnFileStream->Status != stOk) return false;
    return int64_t(r.ColumnFileStream->GetPos()) + int64_t(size) <= int64_t(r.ColumnDataEnd);
}

void PutIntoWorkArea(int game, const uint8_t* record)
{
    ColumnWorkArea& work = ColumnWork();
    switch (game) {
    case 1:
    case 2:
    case 4:
        work.WorkColumnMasks = ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize>(record, 6));
        break;
    case 5:
        work.WorkTrisTicket = ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize>(record, 16));
        break;
    case 3:
    case 6:
        work.NumberWords = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, 12));
        break;
    default:
        break;
    }
}

// The work area's column as its record bytes.
size_t TakeFromWorkArea(int game, uint8_t* record)
{
    ColumnWorkArea& work = ColumnWork();
    switch (game) {
    case 1:
    case 2:
    case 4:
        WriteThreeWordRecord(work.WorkColumnMasks, std::span<uint8_t, ThreeWordRecordSize>(record, 6));
        return 6;
    case 5:
        WriteTrisTicketRecord(work.WorkTrisTicket, std::span<uint8_t, TrisTicketRecordSize>(record, 16));
        return 16;
    case 3:
    case 6:
        WriteNumberSetRecord(work.NumberWords, std::span<uint8_t, NumberSetRecordSize>(record, 12));
        return 12;
    default:
        return 0;
    }
}

void ReportReadError(TColumnReadingState& r)
{
    FileDialogs().Error(ColumnReadErrorMessage());
    r.PrintStopState = psReadError;
}

// Reads records into the page from the stream's position until the page is full or no whole record
// is left; false on a read error.
bool ReadPageRows(TColumnReadingState& r)
{
    const int game = Game();
    const int pageColumns = ViewerPageColumns(game);
    auto& page = RunRecords().ViewPageBuffer;
    r.ViewPageColumnCount = 0;
    uint8_t record[6];
    while (r.ViewPageColumnCount < pageColumns && RecordAhead(r, 6)) {
        if (!ReadColumnRecord(record, 6)) return false;
        SignMasks masks = ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize>(record, 6));
        ColumnWork().WorkColumnMasks = masks;
        PositionBytes row = game == 4 ? BitsToPositions32(masks) : UnpackSignPlanes(masks);
        std::copy(row.begin(), row.end(), page[r.ViewPageColumnCount].begin());
        ++r.ViewPageColumnCount;
    }
    return r.ColumnFileStream && r.ColumnFileStream->Status == stOk;
}

}  // namespace

TColumnReadingState& ColumnReading()
{
    static TColumnReadingState state;
    return state;
}

size_t CurrentColumnRecordSize()
{
    return ColumnRecordSize(Game());
}

int ViewerPageColumns(int game)
{
    return game == 4 ? 24 : 16;
}

int ViewerPageSlips(int game)
{
    return game == 2 ? 2 : 4;
}

bool OpenColumnFile(const std::string& path, size_t bufferSize)
{
    TColumnReadingState& r = ColumnReading();
    r.ColumnFileStream.reset();
    auto stream = std::make_unique<TBufStream>(path, stOpenRead, bufferSize);
    if (stream->Status != stOk) return false;
    r.ColumnDataEnd = stream->GetSize() - int32_t(ColumnFileTrailerSize);
    r.ColumnFileStream = std::move(stream);
    r.ColumnsReadCount = 0;
    r.ViewPageColumnCount = 0;
    r.SlipsReadCount = 0;
    r.PrintStopState = psReading;
    r.DescrambledUpTo = 0;
    return true;
}

void CloseColumnFile()
{
    ColumnReading().ColumnFileStream.reset();
}

bool CheckColumnFileTrailer(TStream& s)
{
    TColumnReadingState& r = ColumnReading();
    const int32_t size = s.GetSize();
    uint16_t flags = 0;
    if (size >= int32_t(ColumnFileTrailerSize)) {
        s.Seek(size - 2);
        flags = s.ReadU16();
    }
    const int game = Game();
    r.ColumnFileKey = ColumnFileKeyOf(game, flags);
    r.ColumnFileScrambled = r.ColumnFileKey != 0;
    RestartDescrambling(r);
    bool misfit = size < int32_t(ColumnFileTrailerSize) || s.Status != stOk;
    const int rows = flags & 0x0F;
    if ((game == 1 || game == 2) && rows != GamePositionCounts[size_t(game)]) misfit = true;
    if (game == 4 && rows != 15) misfit = true;
    if (misfit) return true;
    s.Seek(0);
    return false;
}

bool IsCondensedColumnStream(TStream& s)
{
    const int32_t size = s.GetSize();
    uint16_t flags = 0;
    if (size >= 2) {
        s.Seek(size - 2);
        flags = s.ReadU16();
    }
    s.Seek(0);
    return (flags & ColumnFileCondensed) != 0;
}

void RewindColumnFile()
{
    TColumnReadingState& r = ColumnReading();
    if (r.ColumnFileStream) {
        r.ColumnFileStream->Reset();
        r.ColumnFileStream->Seek(0);
    }
    r.ColumnsReadCount = 0;
    RestartDescrambling(r);
}

void UnscrambleRecord(uint8_t* record, size_t size)
{
    TColumnReadingState& r = ColumnReading();
    int64_t pos = -1;
    if (r.ColumnFileStream && r.ColumnFileStream->Status == stOk) pos = int64_t(r.ColumnFileStream->GetPos()) - int64_t(size);
    UnscrambleAt(record, size, pos);
}

void UnscrambleColumn()
{
    if (!ColumnReading().ColumnFileScrambled) return;
    uint8_t record[16];
    const size_t size = TakeFromWorkArea(Game(), record);
    if (size == 0) return;
    UnscrambleRecord(record, size);
    PutIntoWorkArea(Game(), record);
}

bool ReadColumnRecord(uint8_t* record, size_t size)
{
    return ReadColumnRecords(record, size, 1);
}

bool ReadColumnRecords(uint8_t* records, size_t size, size_t count)
{
    TColumnReadingState& r = ColumnReading();
    if (!r.ColumnFileStream || r.ColumnFileStream->Status != stOk) return false;
    const int64_t pos = r.ColumnFileScrambled ? r.ColumnFileStream->GetPos() : 0;
    r.ColumnFileStream->Read(records, size * count);
    if (r.ColumnFileStream->Status != stOk) return false;
    if (r.ColumnFileScrambled) UnscrambleAt(records, size * count, pos);
    return true;
}

bool ReadWorkColumn()
{
    const size_t size = CurrentColumnRecordSize();
    uint8_t record[16];
    if (size == 0 || !ReadColumnRecord(record, size)) return false;
    PutIntoWorkArea(Game(), record);
    return true;
}

void ReadNextColumnPage()
{
    TColumnReadingState& r = ColumnReading();
    if (!RecordAhead(r, 6)) return;
    const bool ok = ReadPageRows(r);
    r.SlipsReadCount += uint32_t(ViewerPageSlips(Game()));
    if (!ok) {
        ReportReadError(r);
        return;
    }
    if (!RecordAhead(r, 6)) r.PrintStopState = psEndReached;
}

void ReadPreviousColumnPage()
{
    TColumnReadingState& r = ColumnReading();
    if (!r.ColumnFileStream || r.ColumnFileStream->Status != stOk) return;
    const int game = Game();
    const int32_t pageBytes = ViewerPageColumns(game) * 6;
    int32_t pos = r.ColumnFileStream->GetPos();
    if (pos <= pageBytes) return;
    r.PrintStopState = psReading;
    r.ViewPageColumnCount = 0;
    if (pos % pageBytes == 0)
        pos -= pageBytes;
    else
        while (pos % pageBytes != 0) pos -= 6;
    pos -= pageBytes;
    r.ColumnFileStream->Seek(pos);
    const bool ok = ReadPageRows(r);
    r.SlipsReadCount -= std::min<uint32_t>(r.SlipsReadCount, uint32_t(ViewerPageSlips(game)));
    if (!ok) ReportReadError(r);
}

void GotoColumnViewerSlip()
{
    std::string text;
    if (InputNumberBox(TRect(22, 8, 62, 15), "Colonne su Video", "Alla Schedina N. ? ", text, 5, 2340, 2341) ==
            cmCancel ||
        text.empty())
        return;
    int32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            n = 0;
            break;
        }
        n = n * 10 + (c - '0');
    }
    PageToColumnViewerSlip(n);
}

void PageToColumnViewerSlip(int32_t n)
{
    TColumnReadingState& r = ColumnReading();
    const int32_t slips = ViewerPageSlips(Game());
    // each way pages at least once, until the slip is on the page or the file gives no more
    if (n > int32_t(r.SlipsReadCount)) {
        do {
            const uint32_t before = r.SlipsReadCount;
            ReadNextColumnPage();
            if (r.SlipsReadCount == before || r.PrintStopState == psReadError) break;
        } while (r.PrintStopState != psEndReached && int32_t(r.SlipsReadCount) < n);
    } else if (n > 0 && n <= int32_t(r.SlipsReadCount) - slips) {
        do {
            const uint32_t before = r.SlipsReadCount;
            ReadPreviousColumnPage();
            if (r.SlipsReadCount == before || r.PrintStopState == psReadError) break;
        } while (r.PrintStopState != psEndReached && n < int32_t(r.SlipsReadCount) - (slips - 1));
    }
}

int32_t ComputeColumnFileCost()
{
    TColumnReadingState& r = ColumnReading();
    r.ColumnFileCost = 0;
    if (!r.ColumnFileStream) return 0;
    TStream& s = *r.ColumnFileStream;
    const int32_t size = s.GetSize();
    int64_t count = 0;
    if (size >= int32_t(ColumnFileTrailerSize)) {
        s.Seek(size - int32_t(ColumnFileTrailerSize));
        count = s.ReadI32();
    }
    const int game = Game();
    int64_t cost = count > 0 ? count * SystemState().CostPerColumn[size_t(std::clamp(game, 0, 6))] : 0;
    if (game == 3 && cost != 0 && size >= int32_t(ColumnFileTrailerSize + NumberSetRecordSize)) {
        s.Seek(0);
        uint8_t record[NumberSetRecordSize];
        s.Read(record, sizeof record);
        // the first record, descrambled apart from the reading sequence
        TColumnScrambler first(r.ColumnFileKey);
        first.Unscramble(record, sizeof record);
        NumberSetWords words = ReadNumberSetRecord(record);
        int numbers = 0;
        for (uint16_t w : words) numbers += std::popcount(uint16_t(w & 0x7FFF));
        if (numbers >= 6 && numbers <= 10)
            cost *= EnalottoFullSystemColumns[size_t(numbers - 6)];
        else if (numbers > 10)
            cost *= CountCombinations(numbers, 6);
    }
    s.Reset();
    s.Seek(0);
    if (cost < 0) cost = 0;
    r.ColumnFileCost = int32_t(std::min<int64_t>(cost, INT32_MAX));
    return r.ColumnFileCost;
}

void AccumulateColumnSigns1X2()
{
    TColumnReadingState& r = ColumnReading();
    const PositionBytes signs = UnpackSignPlanes(ColumnWork().WorkColumnMasks);
    const int positions = std::min<int>(GamePositionCounts[size_t(std::clamp(Game(), 0, 6))], MaxSignPositions);
    for (int p = 0; p < positions; ++p) r.SlipForecastSigns[size_t(p)] |= signs[size_t(p)];
}

void AccumulateColumnBoxesTotogol()
{
    TColumnReadingState& r = ColumnReading();
    for (uint8_t box : BitsToPositions32(ColumnWork().WorkColumnMasks))
        if (box >= 1 && box <= 32) r.SlipForecastBoxes[size_t(box - 1)] = 1;
}

void AccumulateColumnNumbersLottoEnalotto()
{
    TColumnReadingState& r = ColumnReading();
    const NumberSetWords& words = ColumnWork().NumberWords;
    for (size_t j = 0; j < words.size(); ++j) r.SlipForecastNumbers[j] |= words[j];
}

std::string CannotLoadColumnFileMessage()
{
    return "Non posso caricare il file scelto.";
}

std::string WrongResultCountMessage()
{
    return "Il file presenta un numero di risultati sbagliato !";
}

std::string ColumnReadErrorMessage()
{
    return "Errore leggendo le colonne.";
}
