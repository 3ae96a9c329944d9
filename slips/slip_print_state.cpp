// The state of one slip print, the slip reader and the slip costs.
#include "slips/slip_print_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/column_file_reader.h"
#include "core/combinations.h"
#include "core/forecast_1x2.h"
#include "core/system_state.h"
#include "slips/lotto_stakes.h"
#include "slips/print_services.h"
#include "tv/codepage.h"

namespace {

uint16_t Word(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | (bytes[1] << 8));
}

// The price factor of a sign cell: two signs double it, three treble it.
constexpr uint8_t CellFactor[8] = {1, 1, 1, 2, 1, 2, 2, 3};

uint16_t CostPerColumnOf(TGame game)
{
    return uint16_t(SystemState().CostPerColumn[IsGame(game) ? size_t(game) : 0]);
}

// The cells of a sign game's record (three masks, bit i = position i + 1) into the column's 13 cells.
void UnpackSigns(const uint8_t* record, int positions, uint8_t* cells, std::array<uint8_t, 13>& unionCells)
{
    const uint16_t one = Word(record), x = Word(record + 2), two = Word(record + 4);
    for (int p = 0; p < positions; ++p) {
        const uint8_t set = uint8_t(((one >> p) & 1) | (((x >> p) & 1) << 1) | (((two >> p) & 1) << 2));
        cells[p] = set;
        unionCells[size_t(p)] |= set;
    }
}

// Totogol: boxes 1..15 in bits 0..14 of the first word, 16..30 of the second, 31..32 in bits 0..1 of
// the third; the ascending list, at most 13 kept, each flagged in the union.
void UnpackBoxes(const uint8_t* record, uint8_t* cells, std::array<uint8_t, 32>& unionBoxes)
{
    const uint16_t words[3] = {Word(record), Word(record + 2), Word(record + 4)};
    size_t kept = 0;
    for (int box = 1; box <= 32 && kept < SlipCellsPerColumn; ++box) {
        const int w = (box - 1) / 15, bit = (box - 1) % 15;
        if ((words[w] >> bit) & 1) {
            cells[kept++] = uint8_t(box);
            unionBoxes[size_t(box - 1)] = 1;
        }
    }
}

// Lotto, Enalotto: the ascending numbers (at most 13 kept), the words ORed into the union.
void UnpackNumbers(const uint8_t* record, uint8_t* cells, NumberSetWords& unionWords)
{
    size_t kept = 0;
    for (int w = 0; w < 6; ++w) {
        const uint16_t word = Word(record + 2 * w);
        unionWords[size_t(w)] |= word;
        for (int bit = 0; bit < 15 && word != 0 && kept < SlipCellsPerColumn; ++bit)
            if ((word >> bit) & 1) cells[kept++] = uint8_t(w * 15 + bit + 1);
    }
}

// The highest of cells 1..10 of a column that is not empty (the numbers of an Enalotto column).
int FilledCells(const TSlipPrintState& s, int column)
{
    for (int k = 10; k >= 1; --k)
        if (s.Cell(column, k) != 0) return k;
    return 0;
}

// Enalotto: the last slip of one six-number column completed with a column of six numbers drawn.
void OfferEnalottoCompletion(TSlipPrintState& s)
{
    if (!PrintAskYes("Completo automaticamente l'ultima schedina ?")) return;
    uint8_t* cells = s.SlipColumnBuffer.data() + SlipCellsPerColumn;
    for (int p = 0; p < 6; ++p) {
        uint8_t n;
        bool taken;
        do {
            n = uint8_t(PrintServices().RandomBelow(90) + 1);
            taken = std::find(cells, cells + p, n) != cells + p;
        } while (taken);
        cells[p] = n;
    }
    s.SlipColumnCount = 2;
    s.UsedBufferColumns = std::max(s.UsedBufferColumns, int32_t(2));
}

}  // namespace

TSlipPrintState& SlipPrint()
{
    static TSlipPrintState state;
    return state;
}

int32_t SlipCountOf(int32_t fileColumns, int32_t columnsPerSlip)
{
    if (columnsPerSlip <= 0) return fileColumns;
    if (fileColumns <= 0) return 0;
    return (fileColumns - 1) / columnsPerSlip + 1;
}

int32_t PlusRaceMultiplier(int count)
{
    switch (count) {
    case 2: return 1;
    case 3: return 3;
    case 4: return 6;
    case 5: return 10;
    case 6: return 15;
    case 7: return 21;
    default: return 0;
    }
}

void BeginSlipPrint(TGame game, TColumnFileReader& reader, const std::string& baseName, int32_t columnsPerSlip)
{
    TSlipPrintState& s = SlipPrint();
    s.Game = game;
    s.ColumnFileBaseName = baseName.substr(0, 8);
    s.ColumnFileStream = &reader;
    s.ColumnDataEnd = std::max<int32_t>(reader.ColumnDataEnd, 0);
    const size_t size = reader.RecordSize();
    s.FileColumnCount = size > 0 ? int32_t(s.ColumnDataEnd / int32_t(size)) : 0;
    s.ColumnsPerSlipValue = columnsPerSlip;
    s.SlipCount = SlipCountOf(s.FileColumnCount, columnsPerSlip);
    if (game != TGame::Lotto) s.ReceiptCost = reader.ComputeColumnFileCost();
    StartSlipPass();
}

void StartSlipPass()
{
    TSlipPrintState& s = SlipPrint();
    if (s.ColumnFileStream) s.ColumnFileStream->Rewind();
    s.ColumnsReadCount = 0;
    s.SlipsReadCount = 0;
    s.SlipColumnCount = 0;
    s.PrintTotalCost = 0;
    s.SlipCost = 0;
    s.PrintStopState = psPrinting;
    s.PrintedSignUnion.fill(0);
    s.PrintedBoxUnion.fill(0);
    s.PrintedNumberUnion.fill(0);
    s.SlipColumnBuffer.fill(0);
    s.TrisSlipColumnBuffer.fill(0);
    s.UsedBufferColumns = 0;
}

void ReadSlipColumns()
{
    TSlipPrintState& s = SlipPrint();
    const TGame game = s.Game;
    const bool tris = game == TGame::Tris;
    if (tris)
        std::memset(s.TrisSlipColumnBuffer.data(), 0, size_t(s.UsedBufferColumns) * TrisTicketBytes);
    else
        std::memset(s.SlipColumnBuffer.data(), 0, size_t(s.UsedBufferColumns) * SlipCellsPerColumn);
    s.SlipColumnCount = 0;
    TColumnFileReader* reader = s.ColumnFileStream;
    if (!reader) return;
    const TGameFamily family = GameFacts(game).Family;
    const int capacity = tris ? int(TrisSlipBufferTickets) : int(SlipBufferColumns);
    const int limit = std::min<int>(uint8_t(s.ColumnsPerSlipValue), capacity);
    const size_t size = reader->RecordSize();
    const int64_t unread = reader->RecordAhead(size) ? int64_t(s.FileColumnCount) - int64_t(reader->Position() / size) : 0;
    int64_t count = std::min<int64_t>(limit, std::max<int64_t>(unread, 0));
    // the last two slips hold n - 1 and 2 columns rather than n and 1: the slip after which two
    // columns would be left unread stops at n - 1
    const int32_t perSlip = s.ColumnsPerSlipValue;
    const bool balancing = game == TGame::Totocalcio || game == TGame::Totogol || game == TGame::Enalotto;
    if (balancing && perSlip > 1 && (s.FileColumnCount - 1) % perSlip == 0 && limit == perSlip && unread - 2 >= 1 &&
        unread - 2 < perSlip)
        count = std::min<int64_t>(perSlip - 1, unread);
    // the slip's records in one read; the number games' records are taken as they lie in the file
    uint8_t records[SlipBufferColumns * TrisTicketBytes];
    const bool read = count == 0 || (family == TGameFamily::NumberGames ? reader->ReadRawRecord(records, size * size_t(count))
                                                                         : reader->ReadColumnRecords(records, size, size_t(count)));
    if (read) {
        const int positions = GameFacts(game).Positions;
        for (int64_t c = 0; c < count; ++c) {
            const uint8_t* record = records + size_t(c) * size;
            if (tris) {
                std::memcpy(s.TrisSlipColumnBuffer.data() + size_t(c) * TrisTicketBytes, record, TrisTicketBytes);
                continue;
            }
            uint8_t* cells = s.SlipColumnBuffer.data() + size_t(c) * SlipCellsPerColumn;
            switch (family) {
            case TGameFamily::SignGames: UnpackSigns(record, positions, cells, s.PrintedSignUnion); break;
            case TGameFamily::Totogol: UnpackBoxes(record, cells, s.PrintedBoxUnion); break;
            case TGameFamily::NumberGames: UnpackNumbers(record, cells, s.PrintedNumberUnion); break;
            default: break;
            }
        }
        s.SlipColumnCount = int32_t(count);
        s.ColumnsReadCount += int32_t(count);
        s.UsedBufferColumns = std::max(s.UsedBufferColumns, s.SlipColumnCount);
        // the file's last column alone on the last slip, with no seventh number
        if (game == TGame::Enalotto && count == 1 && unread == 1 && s.Cell(1, 7) == 0) OfferEnalottoCompletion(s);
    }
    ++s.SlipsReadCount;
    if (reader->ReadFailed()) {
        PrintError("Errore leggendo le colonne.");
        s.PrintStopState = psColumnReadFailed;
    }
}

void AddToPrintTotal(int64_t slipCost)
{
    TSlipPrintState& s = SlipPrint();
    s.SlipCost = slipCost;
    s.PrintTotalCost += slipCost;
    s.ReceiptCost = s.PrintTotalCost;
}

void AddSlipCost(uint16_t slipType)
{
    TSlipPrintState& s = SlipPrint();
    const TGame game = s.Game;
    const int64_t price = CostPerColumnOf(game);
    int64_t cost = 0;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        const int positions = GameFacts(game).Positions;
        for (int c = 0; c < s.SlipColumnCount; ++c) {
            const uint8_t* cells = s.SlipColumnBuffer.data() + size_t(c) * SlipCellsPerColumn;
            int64_t factor = 1;
            for (int p = 0; p < positions; ++p) factor *= CellFactor[cells[p] & 7];
            cost += factor * price;
        }
        if (game == TGame::Totip) cost *= PlusRaceMultiplier(SignForecastTables().PlusRaceCount);
        break;
    }
    case TGame::Tris:
        for (int t = 0; t < s.SlipColumnCount; ++t)
            cost += int64_t(Word(s.TrisSlipColumnBuffer.data() + size_t(t) * TrisTicketBytes + 14)) * price;
        break;
    case TGame::Enalotto:
        if (slipType == 0) {
            for (int c = 1; c <= s.SlipColumnCount; ++c) {
                const int n = FilledCells(s, c);
                if (n >= 6) cost += EnalottoCombinationCounts[size_t(n - 6)] * price;
            }
        } else if (slipType <= 5) {
            cost = EnalottoSystemCost(FilledCells(s, 1), FilledCells(s, 2), slipType, uint16_t(price));
        }
        break;
    case TGame::Totogol:
        AddSlipCostTotogol();
        return;
    case TGame::Lotto:
        // a coupon costs what is staked on it, however many numbers its column holds
        cost = std::llround(LottoStakes().Stakes[0]);
        break;
    default:
        break;
    }
    AddToPrintTotal(cost);
}

void AddSlipCostTotogol()
{
    // C(n, 8) for the n = 8..13 boxes a column can mark
    static constexpr int64_t Multipliers[6] = {1, 9, 45, 165, 495, 1287};
    TSlipPrintState& s = SlipPrint();
    const int64_t price = CostPerColumnOf(TGame::Totogol);
    int64_t cost = 0;
    for (int c = 1; c <= s.SlipColumnCount; ++c) {
        int n = 0;
        for (int k = 1; k <= int(SlipCellsPerColumn); ++k) n += s.Cell(c, k) != 0;
        // a column of fewer than 8 boxes has no price: it stops the print rather than take another's
        if (n < 8) {
            PrintError("La colonna " + std::to_string(s.ColumnsReadCount - s.SlipColumnCount + c) +
                       " segna meno di 8 partite: non è una colonna del Totogol."_cp);
            s.PrintStopState = psColumnReadFailed;
            return;
        }
        cost += Multipliers[n - 8] * price;
    }
    AddToPrintTotal(cost);
}

TDoublesTriples CountDoublesAndTriples()
{
    TDoublesTriples dt;
    const TSlipPrintState& s = SlipPrint();
    const int positions = std::min<int>(GameFacts(s.Game).Positions, 13);
    for (int p = 0; p < positions; ++p) {
        const uint8_t set = s.PrintedSignUnion[size_t(p)] & 7;
        if (set == 7)
            ++dt.Triples;
        else if (set == 3 || set == 5 || set == 6)
            ++dt.Doubles;
    }
    return dt;
}
