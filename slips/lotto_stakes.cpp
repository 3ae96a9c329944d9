// The Lotto stakes, their checks, the payout table and the stakes file.
#include "slips/lotto_stakes.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "core/byte_sink.h"
#include "core/column_file_reader.h"
#include "core/column_work.h"
#include "core/combinations.h"
#include "core/system_state.h"
#include "tv/commands.h"
#include "slips/print_services.h"
#include "slips/printer_port.h"
#include "tv/codepage.h"
#include "ui/game_directories.h"
#include "ui/resources.h"

namespace {

// The payout per lira of a sorte of k numbers whose numbers are all drawn: estratto .. cinquina.
constexpr std::array<double, LottoSorti> PayoutBases = {11.236, 250, 4250, 80000, 1000000};

// The comparison with this ceiling is strict, so an estimated win of exactly this amount is still
// accepted.
constexpr int64_t OneBillion = 1000000000;

// Row n - 1 and column k - 1 hold the factor for n numbers played on the sorte of k. Cells with k
// above n stay 0, because LottoPayoutFactor returns 0 there.
std::array<std::array<double, LottoSorti>, 10> BuildPayoutTable()
{
    std::array<std::array<double, LottoSorti>, 10> table{};
    for (int n = 1; n <= 10; ++n)
        for (int k = 1; k <= LottoSorti; ++k) table[size_t(n - 1)][size_t(k - 1)] = LottoPayoutFactor(n, k);
    return table;
}

// Each word carries 15 numbers in its low bits; the mask keeps bit 15 out of the count.
int NumbersInSet(const NumberSetWords& words)
{
    int n = 0;
    for (uint16_t w : words) n += std::popcount(uint16_t(w & 0x7FFF));
    return n;
}

}  // namespace

TLottoStakes& LottoStakes()
{
    static TLottoStakes stakes;
    return stakes;
}

// Bit b of boxes adds entry b of the value table, so several marked boxes add up. Entry 0, the
// total, has its own table; bits beyond the end of a table count for nothing.
int32_t StakeOfBoxes(int entry, uint16_t boxes)
{
    int32_t amount = 0;
    if (entry == 0) {
        for (size_t b = 0; b < TotalStakeBoxValues.size(); ++b)
            if (boxes & (1u << b)) amount += TotalStakeBoxValues[b];
    } else {
        for (size_t b = 0; b < SorteStakeBoxValues.size(); ++b)
            if (boxes & (1u << b)) amount += SorteStakeBoxValues[b];
    }
    return amount;
}

std::array<double, StakeEntries> StakesOfBoxes(const std::array<uint16_t, StakeEntries>& boxes)
{
    std::array<double, StakeEntries> stakes{};
    for (int i = 0; i < StakeEntries; ++i) stakes[size_t(i)] = StakeOfBoxes(i, boxes[size_t(i)]);
    return stakes;
}

// The base payout is spread over the combinations of k among n: 5 numbers on the sorte of 2 give
// 250 / 10 = 25 per lira. The range test also keeps the division away from a zero count.
double LottoPayoutFactor(int n, int k)
{
    if (k < 1 || k > LottoSorti || n < k) return 0;
    return PayoutBases[size_t(k - 1)] / double(CountCombinations(n, k));
}

const std::array<std::array<double, LottoSorti>, 10> LottoPayoutFactors = BuildPayoutTable();

int64_t LottoWinEstimate(const std::array<double, StakeEntries>& stakes, int n, bool allWheels)
{
    // wide enough for five sorti of 166,550 lire at a million each
    int64_t estimate = 0;
    // Entry 0 is the total and is left out, or the stakes would count twice. With 5 numbers, 1000
    // lire on k = 2 give 25000, or 2500 on all wheels; each sorte is rounded before it is added.
    for (int k = 1; k <= LottoSorti; ++k) {
        double win = stakes[size_t(k)] * LottoPayoutFactor(n, k);
        if (allWheels) win /= 10;
        estimate += int64_t(std::round(win));
    }
    return estimate;
}

std::optional<std::string> CheckLottoStakes(const std::array<double, StakeEntries>& stakes, int n, uint16_t wheels)
{
    const std::string tooMuch = "La vincita complessiva realizzabile é superiore ad 1 miliardo !"_cp;
    // Bit 10 stands for all wheels and outranks the single-wheel bits 0..9. With no wheel set,
    // neither the ceiling nor the minimum is tested, only the sum below.
    if (wheels & 0x0400) {
        if (LottoWinEstimate(stakes, n, true) > OneBillion) return tooMuch;
        if (stakes[0] < 2000) return "L'importo totale chiedendo TUTTE le ruote non può essere inferiore a 2000 lire !"_cp;
    } else if ((wheels & 0x03FF) != 0) {
        // the stake counts once, however many wheels are marked
        if (LottoWinEstimate(stakes, n, false) > OneBillion) return tooMuch;
    }
    double sum = 0;
    for (int k = 1; k <= LottoSorti; ++k) sum += stakes[size_t(k)];
    // A total with no sorte staked passes. The exact comparison of doubles works because stakes
    // made from boxes are whole lire.
    if (sum > 0 && sum != stakes[0]) return "L'importo totale é diverso dalla somma degli importi sulle singole sorti !"_cp;
    return std::nullopt;
}

std::string StakesFilePath()
{
    const std::string dir = GameSystemsDir(TGame::Lotto);
    if (dir.empty()) return {};
    std::string name = SystemState().SystemFileNames[size_t(TGame::Lotto)];
    if (name.empty()) name = UntitledSystemName(TGame::Lotto);
    // The directory goes first, so that a dot in it cannot cut the name; the cut is then at the
    // first dot, and "X/A.B.C" becomes "A.IMP". An empty result means that no directory is set.
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return dir + name + ".IMP";
}

std::string StakesFileLine(double amount)
{
    char digits[32];
    // The sign has its own column, hence the absolute value here: 2000 becomes "
    // 2.0000000000E+03".
    std::snprintf(digits, sizeof digits, "%.10E", std::fabs(amount));
    return std::string(amount < 0 ? "-" : " ") + digits + "\r\n";
}

void ReadLottoWheels(TColumnFileReader& reader)
{
    uint8_t flags[2];
    if (reader.IsOpen() && reader.ColumnDataEnd >= 0) {
        // The two flag bytes, low byte first, lie 4 bytes past the end of the column data. If they
        // cannot be read, the previous wheels stay in force; the reader is rewound either way.
        reader.Seek(uint64_t(reader.ColumnDataEnd) + 4);
        if (reader.ReadRawRecord(flags, 2)) LottoStakes().LottoWheels = uint16_t(flags[0] | (flags[1] << 8));
    }
    reader.Rewind();
}

void ReadLottoNumbers(TColumnFileReader& reader)
{
    uint8_t record[NumberSetRecordSize];
    reader.Seek(0);
    // A file too short for the record leaves both copies of the number set as they were.
    if (reader.IsOpen() && reader.RecordAhead(sizeof record) && reader.ReadRawRecord(record, sizeof record)) {
        const NumberSetWords words = ReadNumberSetRecord(record);
        LottoStakes().NumberWords = words;
        ColumnWork().NumberWords = words;
    }
    reader.Rewind();
}

bool ExecLottoStakesDialog()
{
    TLottoStakes& lotto = LottoStakes();
    // The count comes from the shared number set, so ReadLottoNumbers has to run before the dialog
    // for the estimate to fit the file being printed.
    const int n = NumbersInSet(lotto.NumberWords);
    std::array<uint16_t, StakeEntries> boxes = lotto.StakeBoxes;
    if (PrintServices().ResourceDialog("DgImportoGiocata", boxes.data(), sizeof boxes) == cmCancel) return false;
    // what was typed stays for the next time, accepted or not
    lotto.StakeBoxes = boxes;
    if (const std::optional<std::string> refusal = CheckLottoStakes(StakesOfBoxes(boxes), n, lotto.LottoWheels)) {
        PrintError(*refusal);
        return false;
    }
    return SaveLottoStakes();
}

bool SaveLottoStakes()
{
    TLottoStakes& lotto = LottoStakes();
    // The stakes in memory change before the file is written, and keep the new values even if the
    // save fails.
    lotto.Stakes = StakesOfBoxes(lotto.StakeBoxes);
    const std::string path = StakesFilePath();
    if (path.empty()) {
        PrintError("Non posso registrare gli importi della giocata: la directory dei sistemi del Lotto non è impostata."_cp);
        return false;
    }
    std::string text;
    for (double amount : lotto.Stakes) text += StakesFileLine(amount);
    std::unique_ptr<TFileSink> sink = TFileSink::Create(path);
    // errno is taken at once after each failing step, before another call can overwrite it.
    int error = sink ? 0 : errno;
    bool ok = sink && sink->Write(text);
    if (sink && !ok) error = errno;
    // Finish is called after a failed write too, with ok false; its own failure counts only when
    // the write had succeeded, so the first error is the one reported.
    if (sink && !sink->Finish(ok) && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        PrintError("Non posso registrare gli importi della giocata nel file "_cp + path +
                   (error != 0 ? ": " + SystemErrorReason(error) : std::string()) + ".");
        return false;
    }
    return true;
}
