// The prepare routines of the sign games' filter lists with every message, and the count of their
// Links and recovery levels.
#include "editors/filter_lists_1x2_prepare.h"

#include <algorithm>
#include <string>

#include "conditions/condition_hooks.h"
#include "conditions/condition_store.h"
#include "conditions/filter_node_list.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/char_values.h"
#include "core/table_memory.h"
#include "expand/filter_list_records_1x2.h"
#include "expand/filter_list_tests_1x2.h"
#include "tv/codepage.h"

namespace {

using K = TConditionKind;

// A whole decimal number, leading blanks allowed; false for anything else.
bool ReadNumber(const std::string& text, long& value)
{
    // Empty or all-blank text gives false and leaves value alone. At most nine characters may
    // follow the blanks, so the sum below stays under 1000000000 and fits a 32-bit long.
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos || text.size() - from > 9)
        return false;
    value = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// A number field of the node: cut before the first blank after its first character, the cut text
// stored back.
std::string CutNumberField(std::span<uint8_t> node, size_t at)
{
    std::string text = ShortTextAt(node, at, 3);
    // The search starts at the second character so that one leading blank survives: "12 " becomes
    // "12" and " 5" stays as typed for ReadNumber to skip its blank, while two leading blanks are
    // cut to one with no digit.
    const size_t blank = text.find(' ', 1);
    if (blank != std::string::npos) {
        text.resize(blank);
        SetShortTextAt(node, at, 3, text);
    }
    return text;
}

// The level bytes of counts 0..last from a counts text and its recovery letters by position; true
// when one was set.
template <size_t N>
bool CompileLevels(const std::string& counts, const std::string& letters, int last, std::array<uint8_t, N>& levels)
{
    // An entry of 0 marks a count that was not chosen, 1 a chosen count without a letter; a
    // lettered count takes its letter's value plus one.
    levels.fill(0);
    bool any = false;
    for (size_t k = 0; k < counts.size(); ++k) {
        const int v = DigitCharValue(counts[k]);
        if (v > last || v >= int(N))
            continue;
        // Letters pair with counts by place in the text, not by count: with counts "034" and
        // letters " B", count 0 gets 1, count 3 takes B's value plus one, and count 4, past the
        // end of the letters, gets 1.
        const bool lettered = k < letters.size() && letters[k] != ' ';
        levels[size_t(v)] = uint8_t(lettered ? RecoveryLevelCharValue(letters[k]) + 1 : 1);
        any = true;
    }
    return any;
}

// Gives 0 both when count 0 is set and when nothing is, so an empty table has to be detected
// separately.
int Lowest(std::span<const uint8_t> levels)
{
    for (size_t v = 0; v < levels.size(); ++v)
        if (levels[v] != 0)
            return int(v);
    return 0;
}

int Highest(std::span<const uint8_t> levels)
{
    for (size_t v = levels.size(); v-- > 0;)
        if (levels[v] != 0)
            return int(v);
    return 0;
}

// Part minimums are kept in one byte, and a negative one asks for nothing: -2 becomes 0 instead of
// wrapping to 254.
uint8_t Positive(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// The run tables of a filter column or a sequence from its minimum and maximum texts. Counts 0 and
// 1 have no run; 2..n-1 default to 1..count; from n on no bound unless a text sets one. False when
// some count 2..n-1 has bounds no column can meet; inUse tells whether a bound differs from its
// default.
bool CompileRuns(const std::string& minimum, const std::string& maximum, int n, std::array<uint8_t, 14>& least,
                 std::array<uint8_t, 14>& greatest, uint8_t& inUse)
{
    // With n = 13, counts 2 to 12 start with bounds 1..t, for example 1..5 for count 5, while 0, 1
    // and 13 start with 0..100, which no column of this size can exceed.
    for (int t = 0; t < 14; ++t) {
        const bool bounded = t >= 2 && t <= n - 1;
        least[size_t(t)] = bounded ? 1 : 0;
        greatest[size_t(t)] = bounded ? uint8_t(t) : 100;
    }
    // Character k belongs to count k + 1, so the twelve places serve counts 1 to 12. A blank keeps
    // the default.
    for (size_t k = 0; k < 12; ++k) {
        if (k < minimum.size() && minimum[k] != ' ')
            least[k + 1] = DigitCharValue(minimum[k]);
        if (k < maximum.size() && maximum[k] != ' ')
            greatest[k + 1] = DigitCharValue(maximum[k]);
    }
    bool possible = true;
    inUse = 0;
    // Bounds typed for counts outside 2..n-1 are stored but change neither result. For count 5, a
    // minimum of 6, or a minimum of 3 with a maximum of 2, is impossible, while a maximum of 4 is
    // possible and sets inUse.
    for (int t = 2; t <= n - 1; ++t) {
        if (least[size_t(t)] > t || least[size_t(t)] > greatest[size_t(t)])
            possible = false;
        if (least[size_t(t)] > 1 || greatest[size_t(t)] < t)
            inUse = 1;
    }
    return possible;
}

// Where each kind's words differ.
struct KindWords {
    const char* Element;        // in the Link and Value messages
    const char* BlockMemory;    // no further record block
};

KindWords WordsOf(TConditionKind kind)
{
    switch (kind) {
    case K::SequenceFilters1X2:
        return {"della Sequela Filtro N. ", "Memoria insufficiente per compilare tutte le Sequele Filtro !"};
    case K::PointsColumns1X2:
        return {"della Colonna Punti Filtro N. ", "Memoria insufficiente per compilare tutte le Colonne a Punti !"};
    case K::WeightColumns1X2:
        return {"della Colonna Pesi Filtro N. ", "Memoria insufficiente per compilare tutte le Colonne a Pesi !"};
    default: return {"della Colonna Filtro N. ", "Memoria insufficiente per compilare tutte le Colonne Filtro !"};
    }
}

// One compile: the faults, the record slots in the kind's blocks.
class Compile {
public:
    // Starts the kind's record blocks afresh, keeping the first block for reuse. A failed append
    // is not reported here: if BlockCount is still 0, NextSlot tries again when the first record
    // comes.
    Compile(TConditionKind kind, TGame game, TableMemory& memory)
        : kind_(kind), n_(FilterPositionCount1X2(game)), words_(WordsOf(kind)), memory_(memory),
          blocks_(BlockList(kind))
    {
        blocks_.RecordBytes = RecordBytes();
        blocks_.KeepFirstBlock();
        if (blocks_.BlockCount == 0)
            blocks_.AppendBlock(memory_);
        blocks_.UsedInLastBlock = 0;
    }

    FilterListCheck1X2 Result;
    // The blocks can take no further record: the walk ends.
    bool Exhausted = false;
    int N() const { return n_; }

    // Records a refusal without ending the walk by itself. Callers that return false end it; those
    // that go on may add more messages, and nothing sets Accepted back to true.
    void Fault(std::string text)
    {
        Result.Messages.push_back({MessageErrorOk, std::move(text)});
        Result.Accepted = false;
    }

    // Link and Value of node number n; false after a fault.
    bool LinkAndValue(std::span<uint8_t> node, int n, uint8_t& link, uint8_t& value)
    {
        const TFilterListFacts1X2& f = *FilterListFacts1X2(kind_);
        // The cut text is written into the node even when the number is then refused, so the node
        // holds exactly what was checked.
        const std::string linkText = CutNumberField(node, f.LinkAt);
        long number = 0;
        // A blank Link is no Link, as "0" is.
        if (linkText.find_first_not_of(' ') != std::string::npos && (!ReadNumber(linkText, number) || number > 255)) {
            Fault("Link " + linkText + " " + words_.Element + std::to_string(n) + " non valido !");
            return false;
        }
        link = uint8_t(number);
        const std::string valueText = CutNumberField(node, f.ValueAt);
        // Unlike the Link, a blank Value is refused, because ReadNumber fails when it finds no
        // digit.
        if (!ReadNumber(valueText, number) || number > 255) {
            Fault("Valore " + valueText + " " + words_.Element + std::to_string(n) + " non valido !");
            return false;
        }
        value = uint8_t(number);
        return true;
    }

    // The next record slot; false (with the message) when the blocks cannot take it.
    uint8_t* NextSlot()
    {
        // Tested before a block is requested, so the refused record costs no memory. Exhausted is
        // needed besides the fault because the compile routines still return true after Keep;
        // CompileFilterList1X2 ends the walk on it.
        if (records_ == FilterListRecordsMax1X2) {
            Fault("Non si possono usare pi\xC3\xB9 di 10.000 filtri in una lista !"_cp);
            Exhausted = true;
            return nullptr;
        }
        if (blocks_.BlockCount == 0 || blocks_.UsedInLastBlock == CompiledRecordsPerBlock) {
            if (!blocks_.AppendBlock(memory_)) {
                Fault(words_.BlockMemory);
                Exhausted = true;
                return nullptr;
            }
            blocks_.UsedInLastBlock = 0;
        }
        uint8_t* at = blocks_.Blocks.back().get() + size_t(blocks_.UsedInLastBlock) * RecordBytes();
        ++blocks_.UsedInLastBlock;
        ++records_;
        return at;
    }

    // Called once after the walk. The block list's field then changes from the fill of the last
    // block to the total of records, which fits 16 bits because records_ stops at 10000.
    void Finish()
    {
        blocks_.UsedInLastBlock = uint16_t(records_);
        // The refusal is tested first, so a list with a fault and no records ends up suspended and
        // not merely unset.
        if (!Result.Accepted)
            Result.State = ConditionSuspended;
        else if (records_ == 0)
            Result.State = ConditionNotSet;
    }

private:
    uint16_t RecordBytes() const
    {
        switch (kind_) {
        case K::SequenceFilters1X2: return SequenceFilterRecord1X2::Size;
        case K::PointsColumns1X2: return PointsColumnRecord1X2::Size;
        case K::WeightColumns1X2: return WeightColumnRecord1X2::Size;
        default: return FilterColumnRecord1X2::Size;
        }
    }

    TConditionKind kind_;
    int n_;
    KindWords words_;
    TableMemory& memory_;
    TCompiledRecordBlocks& blocks_;
    int records_ = 0;
};

// Stores a record twice, as bytes in the kind's block and as a struct in out, so both hold the
// same records in the same order. Without a slot neither copy is made.
template <class Record>
void Keep(Compile& c, const Record& r, std::vector<Record>& out)
{
    uint8_t* slot = c.NextSlot();
    if (!slot)
        return;
    r.Write(std::span<uint8_t, Record::Size>(slot, Record::Size));
    out.push_back(r);
}

// --- filter columns --------------------------------------------------------------------------

// False when the walk stops.
bool CompileFilterColumn(Compile& c, std::span<uint8_t> node, int n, std::vector<FilterColumnRecord1X2>& out)
{
    using namespace FilterColumnNode1X2;
    const std::string number = std::to_string(n);
    const std::string column = "Colonna Filtro N. " + number;
    FilterColumnRecord1X2 r;
    const std::string kindText = ShortTextAt(node, ControlKindAt, 20);
    if (kindText.empty() || kindText[0] < '1' || kindText[0] > '5') {
        c.Fault("Tipo della " + column + " non valido !");
        return false;
    }
    r.Kind = uint8_t(kindText[0] - '0');
    if (!c.LinkAndValue(node, n, r.Link, r.Weight))
        return false;
    int filledFirst = 0, filledSecond = 0;
    // Row i + 1 is bit i in three masks, one per sign: a cell "1X" in row 3 sets bit 2 in Mask[0]
    // and Mask[1]. Filled cells are counted apart for the first eight rows and the rest, for the
    // part minimums below.
    for (int i = 0; i < c.N(); ++i) {
        const std::string cell = ShortTextAt(node, CellsAt + size_t(i) * CellBytes, CellLength);
        const uint16_t bit = uint16_t(1u << i);
        if (cell.find('1') != std::string::npos) r.Mask[0] |= bit;
        if (cell.find('X') != std::string::npos) r.Mask[1] |= bit;
        if (cell.find('2') != std::string::npos) r.Mask[2] |= bit;
        if (!cell.empty())
            ++(i < 8 ? filledFirst : filledSecond);
    }
    if (!CompileLevels(ShortTextAt(node, PresencesAt, 14), ShortTextAt(node, RecoveryLettersAt, 14), c.N(),
                       r.PresenceVerdicts)) {
        c.Fault(column + ", manca la scelta delle Presenze ammesse !");
        return false;
    }
    if (r.Kind == ControlQuantity) {
        const int lowest = Lowest(r.PresenceVerdicts);
        r.Highest = uint8_t(Highest(r.PresenceVerdicts));
        // A part must supply what the other cannot: with 8 cells filled in the first part, 5 in
        // the second and 9 as the lowest count, the first needs 9 - 5 = 4 and the second 9 - 8 =
        // 1. A lowest count of 3 would give -2 and -5, both stored as 0.
        r.FirstPartMinimum = Positive(lowest - filledSecond);
        r.SecondPartMinimum = Positive(lowest - filledFirst);
    }
    const std::string minimum = ShortTextAt(node, MinimumRunsAt, 12);
    const std::string maximum = ShortTextAt(node, MaximumRunsAt, 12);
    if ((!minimum.empty() || !maximum.empty()) && r.Kind == ControlConsecutiveness) {
        c.Fault(column + ", le consecutivit\xC3\xA0 non sono previste !"_cp);
        return false;
    }
    // No return here: the record is still kept and later nodes are checked too, though the list is
    // already refused.
    if (!CompileRuns(minimum, maximum, c.N(), r.RunMin, r.RunMax, r.RunInUse))
        c.Fault(column + ", consecutivit\xC3\xA0 differenziate impossibili !"_cp);
    Keep(c, r, out);
    return true;
}

// --- filter sequences -----------------------------------------------------------------------

bool CompileSequenceFilter(Compile& c, std::span<uint8_t> node, int n, std::vector<SequenceFilterRecord1X2>& out)
{
    using namespace SequenceFilterNode1X2;
    const std::string number = std::to_string(n);
    const std::string wrong = "Condizioni sbagliate, Sequela Filtro N. " + number;
    SequenceFilterRecord1X2 r;
    if (!c.LinkAndValue(node, n, r.Link, r.Weight))
        return false;
    int length = 0, signs = 0, m = 0, b = 0, t = 0, j = 0, cde = 0, s = 0;
    bool gap = false, emptySeen = false;
    for (int k = 0; k < Cells; ++k) {
        const std::string cell = ShortTextAt(node, CellsAt + size_t(k) * CellBytes, CellLength);
        const uint16_t bit = uint16_t(1u << k);
        if (cell.empty()) {
            emptySeen = true;
            continue;
        }
        // A filled cell after an empty one marks a gap; empty cells at the end do not. length
        // counts filled cells alone.
        gap = gap || emptySeen;
        ++length;
        for (int sign = 0; sign < 3; ++sign)
            if (cell.find("1X2"[sign]) != std::string::npos) {
                r.Mask[size_t(sign)] |= bit;
                ++signs;
            }
        // A letter cell sets its bit in all three masks, so the masks tell where it stands and
        // r.Kind which letter it was. Plain signs leave r.Kind at its default.
        auto all = [&](uint8_t kind, int& counter) {
            r.Mask[0] |= bit;
            r.Mask[1] |= bit;
            r.Mask[2] |= bit;
            r.Kind = kind;
            ++counter;
        };
        if (cell == "M") all(SequenceOneSign, m);
        else if (cell == "B") all(SequenceTwoSigns, b);
        else if (cell == "T") all(SequenceThreeSigns, t);
        else if (cell == "J") all(SequenceEqual, j);
        else if (cell == "S") all(SequenceSymmetric, s);
        else if (cell == "C" || cell == "D" || cell == "E") {
            r.Mask[size_t(cell[0] - 'C')] |= bit;
            r.Kind = SequenceGroups;
            ++cde;
        }
    }
    // A node without a filled cell gives no record and no fault, but its Link and Value have
    // already been checked.
    if (length == 0)
        return true;
    r.Size_ = uint8_t(length);
    // When two of the three groups are used they are packed into masks 0 and 1: with C and E, E's
    // mask goes to Mask[1]; with D and E, it goes to Mask[0]; with C and D nothing has to move.
    if (cde > 1 && ((r.Mask[0] != 0) + (r.Mask[1] != 0) + (r.Mask[2] != 0)) == 2) {
        if (r.Mask[0] == 0)
            r.Mask[0] = r.Mask[2];
        else if (r.Mask[1] == 0)
            r.Mask[1] = r.Mask[2];
        r.Mask[2] = 0;
    }
    if (gap)
        c.Fault(wrong + " non valida !");
    // The least number of cells is 2 for M, B, S and the C/D/E groups together, and 3 for T; a
    // single J passes. With the next test, S must come exactly twice or not at all.
    if (m == 1 || b == 1 || t == 1 || t == 2 || cde == 1 || s == 1) {
        c.Fault(wrong + " non valida, numero di M o B o T o CDE o S insufficiente");
        return false;
    }
    if (s > 2) {
        c.Fault(wrong + " non valida, non puoi inserire Sequele Simmetriche S che non siano accoppiate");
        return false;
    }
    // Adds one for each family of cells present, however many cells it has, so "M" cells beside a
    // plain "1" give 2 and are refused.
    if ((m > 0) + (b > 0) + (t > 0) + (j > 0) + (signs > 0) + (cde > 0) + (s > 0) > 1) {
        c.Fault(wrong + " sbagliata, hai mescolato tipi di sequele diverse !");
        return false;
    }
    long start = 0, end = 0, step = 0;
    const std::string startText = CutNumberField(node, StartAt);
    if (!ReadNumber(startText, start) || start < 1 || start > c.N()) {
        c.Fault(wrong + " sbagliata, partita di (I)nizio sbagliata !");
        return false;
    }
    // Cell 1 stands on the start row: with start 3, bits 0 and 1 become bits 2 and 3. For a
    // sequence without gaps, the length test below keeps a stored record's bits at or before the
    // end row.
    for (uint16_t& mask : r.Mask)
        mask = uint16_t(mask << (start - 1));
    const std::string endText = CutNumberField(node, EndAt);
    if (!ReadNumber(endText, end) || end < 2 || end > c.N() || end < start) {
        c.Fault(wrong + " sbagliata, partita di (F)ine sbagliata !");
        return false;
    }
    const int span = int(end - start + 1);
    if (length > span) {
        c.Fault(wrong + " sbagliata, troppo lunga rispetto alle partite di Inizio e Fine !");
        return false;
    }
    const std::string stepText = CutNumberField(node, StepAt);
    // "N" is stored as step 0, which cannot be typed as a number because numeric steps start at 1.
    // A blank step is refused.
    if (stepText == "N") {
        step = 0;
    } else if (!ReadNumber(stepText, step) || step < 1 || step > span) {
        c.Fault(wrong + " sbagliata, il (P)asso \xC3\xA8 inesatto"_cp);
        return false;
    }
    r.Start = uint8_t(start);
    r.End = uint8_t(end);
    r.Step = uint8_t(step);
    r.Length = uint8_t(span);
    const std::string sequence = "Sequela Filtro N. " + number;
    CompileLevels(ShortTextAt(node, PresencesAt, 14), ShortTextAt(node, RecoveryLettersAt, 14), 13, r.CountVerdicts);
    // The highest count accepted is the span divided by the step, or by the length without a step:
    // over 12 rows, step 3 gives 4, and "N" with length 4 gives 3. The divisor cannot be 0, since
    // an empty sequence has returned earlier.
    const int most = span / int(step > 0 ? step : length);
    for (int v = most + 1; v < int(r.CountVerdicts.size()); ++v)
        if (r.CountVerdicts[size_t(v)] != 0) {
            c.Fault(sequence + ", " + std::to_string(v) + " Presenze non ammesse !");
            break;
        }
    r.Highest = uint8_t(Highest(r.CountVerdicts));
    if (std::all_of(r.CountVerdicts.begin(), r.CountVerdicts.end(), [](uint8_t e) { return e == 0; })) {
        c.Fault(sequence + ", manca la scelta delle Presenze ammesse !");
        return false;
    }
    const std::string minimum = ShortTextAt(node, MinimumRunsAt, 12);
    const std::string maximum = ShortTextAt(node, MaximumRunsAt, 12);
    if ((!minimum.empty() || !maximum.empty()) && s > 0) {
        c.Fault(sequence + ", le consecutivit\xC3\xA0 non sono previste !"_cp);
        return false;
    }
    if (!CompileRuns(minimum, maximum, c.N(), r.RunMin, r.RunMax, r.RunInUse))
        c.Fault(sequence + ", consecutivit\xC3\xA0 differenziate impossibili !"_cp);
    Keep(c, r, out);
    return true;
}

// --- points columns -------------------------------------------------------------------------

bool CompilePointsColumn(Compile& c, std::span<uint8_t> node, int n, std::vector<PointsColumnRecord1X2>& out)
{
    using namespace PointsColumnNode1X2;
    PointsColumnRecord1X2 r;
    if (!c.LinkAndValue(node, n, r.Link, r.Weight))
        return false;
    int most = 0;
    for (int i = 0; i < c.N(); ++i) {
        const std::string cell = ShortTextAt(node, CellsAt + size_t(i) * CellBytes, CellLength);
        if (cell.empty())
            continue;
        most += 2;
        const uint16_t bit = uint16_t(1u << i);
        const char letter = cell[0];
        // C sets masks 0 and 1, F masks 1 and 2, P all three, and X masks 0 and 2 together with
        // AdjustFlag, which belongs to the whole record and not to the row.
        if (letter == 'C' || letter == 'P' || letter == 'X') r.Mask[0] |= bit;
        if (letter == 'C' || letter == 'F' || letter == 'P') r.Mask[1] |= bit;
        if (letter == 'F' || letter == 'P' || letter == 'X') r.Mask[2] |= bit;
        if (letter == 'X') r.AdjustFlag = 1;
    }
    if (most == 0)
        return true;
    const std::string column = "Colonna Punti N. " + std::to_string(n);
    // Totals run up to two per row, 26 with 13 rows; higher ones are skipped here. Those above
    // what the filled rows can bring are refused by the loop below.
    CompileLevels(ShortTextAt(node, PresencesAt, 27), ShortTextAt(node, RecoveryLettersAt, 27), 2 * c.N(),
                  r.PointVerdicts);
    for (int t = most + 1; t < int(r.PointVerdicts.size()); ++t)
        if (r.PointVerdicts[size_t(t)] != 0) {
            c.Fault("Condizioni sbagliate, " + column + ", " + std::to_string(t) + " Presenze non ammesse !");
            break;
        }
    if (std::all_of(r.PointVerdicts.begin(), r.PointVerdicts.end(), [](uint8_t e) { return e == 0; })) {
        c.Fault(column + ", manca la scelta delle Presenze ammesse !");
        return false;
    }
    // An empty table has been refused above, so 0 here is a chosen total. A lowest total of 20
    // gives part minimums 10 and 4; one of 9 gives 0 for both.
    const int lowest = Lowest(r.PointVerdicts);
    r.Highest = uint8_t(Highest(r.PointVerdicts));
    r.FirstPartMinimum = Positive(lowest - 10);
    r.SecondPartMinimum = Positive(lowest - 16);
    Keep(c, r, out);
    return true;
}

// --- weight columns -------------------------------------------------------------------------

bool CompileWeightColumn(Compile& c, std::span<uint8_t> node, int n, std::vector<WeightColumnRecord1X2>& out)
{
    using namespace WeightColumnNode1X2;
    WeightColumnRecord1X2 r;
    if (!c.LinkAndValue(node, n, r.Link, r.Weight))
        return false;
    const std::string number = std::to_string(n);
    unsigned least = 0, greatest = 0;
    bool rowFault = false;
    for (int row = 1; row <= c.N() && !rowFault; ++row) {
        const std::string text = ShortTextAt(node, CellsAt + size_t(row - 1) * CellBytes, CellLength);
        if (text.empty())
            continue;
        // Three weights parted by single blanks: in "10 20 30" the blanks are at 2 and 5. A
        // doubled first blank makes the middle part empty, which ReadNumber refuses. Without a
        // first blank no second search is made, because npos + 1 would wrap to 0.
        const size_t first = text.find(' ');
        const size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second == std::string::npos || second + 1 >= text.size()) {
            c.Fault("In ogni riga non vuota devi inserire un peso per ogni segno !");
            rowFault = true;
            break;
        }
        const std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                      text.substr(second + 1)};
        for (int sign = 0; sign < 3; ++sign) {
            long w = 0;
            // A weight takes one byte: a larger one would be kept as another weight.
            if (!ReadNumber(parts[sign], w) || w > 255) {
                c.Fault("Riga N. " + std::to_string(row) + " Peso del segno " + "1X2"[sign] + " non valido !");
                rowFault = true;
                break;
            }
            r.Weights[size_t(row - 1)][size_t(sign)] = uint8_t(w);
        }
        if (rowFault)
            break;
        const auto& w = r.Weights[size_t(row - 1)];
        // The smallest and the largest weight of each filled row add up to the limits of the
        // total: rows "10 20 30" and "5 1 9" give 11 and 39.
        least += *std::min_element(w.begin(), w.end());
        greatest += *std::max_element(w.begin(), w.end());
    }
    const std::string sums = ShortTextAt(node, AllowedSumsAt, 10);
    if (!sums.empty()) {
        // The form is min..max: in "11..39" the first dot is at 2 and the maximum starts at 4.
        // Without a dot, or with nothing after the dots, maxText is empty and ReadNumber refuses
        // it.
        const size_t dot = sums.find('.');
        const std::string minText = sums.substr(0, dot);
        const std::string maxText = dot == std::string::npos || dot + 2 > sums.size() ? "" : sums.substr(dot + 2);
        long min = 0, max = 0;
        if (!ReadNumber(minText, min) || min < long(least) || min > 65535) {
            c.Fault("Colonna " + number + " : Limite Minimo Somma Pesi non valido (Min.Ass=" + std::to_string(least) +
                    ") !");
            return false;
        }
        if (!ReadNumber(maxText, max) || max > long(greatest)) {
            c.Fault("Colonna " + number + " : Limite Massimo Somma Pesi non valido (Max.Ass=" +
                    std::to_string(greatest) + ") !");
            return false;
        }
        r.Min = uint16_t(min);
        r.Max = uint16_t(max);
    }
    const std::string letter = ShortTextAt(node, RecoveryLetterAt, 1);
    // One level serves the whole column, 0 meaning none. It is stored without the plus one that
    // CompileLevels adds.
    r.Level = letter.empty() ? 0 : RecoveryLevelCharValue(letter[0]);
    if (sums.empty()) {
        c.Fault("Colonna " + number + " : Manca la scelta delle somme ammesse !");
        return false;
    }
    Keep(c, r, out);
    return true;
}

TableMemory& StoreMemory()
{
    TConditionStore& store = ConditionStore();
    return store.Memory ? *store.Memory : DefaultTableMemory();
}

// Reads the compiled records and not the nodes, so the figures are those of the last compile. The
// slot's data only tells the kind; data that is no filter list falls back to filter columns.
void CountUsage(TGame, const TConditionSlot& slot, TLinkUsage& usage)
{
    const TCompiledFilterLists1X2& c = CompiledFilterLists1X2();
    auto* list = dynamic_cast<const TFilterNodeList*>(slot.Data.get());
    const TConditionKind kind = list ? list->Kind() : K::FilterColumns1X2;
    switch (kind) {
    case K::FilterColumns1X2:
        for (const FilterColumnRecord1X2& r : c.FilterColumns) {
            usage.AddToLink(r.Link, r.Weight);
            usage.OnceCodes(r.PresenceVerdicts);
        }
        break;
    case K::SequenceFilters1X2:
        for (const SequenceFilterRecord1X2& r : c.SequenceFilters) {
            usage.AddToLink(r.Link, r.Weight);
            usage.OnceCodes(r.CountVerdicts);
        }
        break;
    case K::PointsColumns1X2:
        for (const PointsColumnRecord1X2& r : c.PointsColumns) {
            usage.AddToLink(r.Link, r.Weight);
            usage.OnceCodes(r.PointVerdicts);
        }
        break;
    case K::WeightColumns1X2:
        for (const WeightColumnRecord1X2& r : c.WeightColumns) {
            usage.AddToLink(r.Link, r.Weight);
            if (r.Level != 0)
                usage.OnceLevel(r.Level);
        }
        break;
    default: break;
    }
}

}  // namespace

FilterListCheck1X2 CompileFilterList1X2(TConditionKind kind, TGame game, TFilterNodeList& list,
                                        TCompiledFilterLists1X2& out, TableMemory& memory)
{
    // Building c resets the record blocks, and the switch clears the vector, so both copies start
    // empty together and the earlier result is gone even if this list is refused.
    Compile c(kind, game, memory);
    switch (kind) {
    case K::FilterColumns1X2: out.FilterColumns.clear(); break;
    case K::SequenceFilters1X2: out.SequenceFilters.clear(); break;
    case K::PointsColumns1X2: out.PointsColumns.clear(); break;
    case K::WeightColumns1X2: out.WeightColumns.clear(); break;
    default: return c.Result;
    }
    // Count() is read again each time round because Remove shortens the list. Messages use
    // positions after removals: if the second node is empty, the old third node is reported as N.
    // 2.
    for (int position = 1; position <= list.Count(); ++position) {
        std::span<uint8_t> node = list.Node(position);
        if (IsFilterNodeUsed1X2(kind, game, node)) {
            bool goOn = true;
            switch (kind) {
            case K::FilterColumns1X2: goOn = CompileFilterColumn(c, node, position, out.FilterColumns); break;
            case K::SequenceFilters1X2: goOn = CompileSequenceFilter(c, node, position, out.SequenceFilters); break;
            case K::PointsColumns1X2: goOn = CompilePointsColumn(c, node, position, out.PointsColumns); break;
            default: goOn = CompileWeightColumn(c, node, position, out.WeightColumns); break;
            }
            // This break leaves the for loop, as the switch has closed by then. Nodes further on
            // are neither checked nor removed.
            if (!goOn || c.Exhausted)
                break;
        }
        // An empty node right after this one goes; the walk takes the node after it.
        if (position < list.Count() && IsFilterNodeEmpty1X2(kind, game, list.Node(position + 1)))
            list.Remove(position + 1);
    }
    // The generation moves on for refused lists too, because their vector was rewritten as well.
    ++out.Generation;
    c.Finish();
    return c.Result;
}

bool PrepareFilterList1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state)
{
    auto* list = dynamic_cast<TFilterNodeList*>(&data);
    if (!list)
        return true;
    state = ConditionActive;
    const FilterListCheck1X2 r = CompileFilterList1X2(kind, game, *list, CompiledFilterLists1X2(), StoreMemory());
    for (const EngineMessage& m : r.Messages)
        ShowConditionMessage(m.Text, m.Options);
    state = r.State;
    return r.Accepted;
}

void RegisterFilterLists1X2Prepare()
{
    for (K kind : {K::FilterColumns1X2, K::SequenceFilters1X2, K::PointsColumns1X2, K::WeightColumns1X2}) {
        TConditionKindHooks& hooks = ConditionKindHooks(kind);
        hooks.Prepare = PrepareFilterList1X2;
        hooks.CountUsage = CountUsage;
        hooks.MakeData = MakeFilterList1X2;
    }
    RegisterFilterListTests1X2();
}
