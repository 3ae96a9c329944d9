// The Totogol filter columns: nodes, check and compiled records, block commands and file records.
#include "conditions/filter_columns_totogol.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "conditions/condition_dispatch.h"
#include "conditions/condition_store.h"
#include "conditions/filter_list_files.h"
#include "conditions/link_checks.h"
#include "conditions/short_string.h"
#include "core/byte_source.h"
#include "core/char_values.h"
#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/number_text.h"
#include "core/table_memory.h"
#include "core/totogol_boxes.h"

namespace {

// The offsets follow from the field widths: two words of boxes fill bytes 0 to 3, a string[9]
// takes 10 bytes (its length byte and 9 characters) and a string[3] takes 4, so the Value ends at
// 52, the size of the data part. Filter-list files are written from these same bytes, so moving a
// field would also change how saved files are read.
constexpr size_t PresencesAt = 4;
constexpr size_t PresenceLettersAt = 14;
constexpr size_t RunsAt = 24;
constexpr size_t RunLettersAt = 34;
constexpr size_t LinkAt = 44;
constexpr size_t ValueAt = 48;

const char* const MemoryForNewColumnsMessage = "Memoria insufficiente per aggiungere Colonne Filtro !";
const char* const MemoryForLoadMessage = "Memoria insufficiente per caricare tutte le Colonne Filtro !";

// Looked up at each call and not kept, so a memory set in the store later is used by the next
// command.
TableMemory& Memory()
{
    TConditionStore& store = ConditionStore();
    return store.Memory ? *store.Memory : DefaultTableMemory();
}

// Low byte first, whatever the byte order of the machine. There is no bounds check: the span must
// reach at + 1.
uint16_t Word(std::span<const uint8_t> b, size_t at)
{
    return uint16_t(b[at] | (b[at + 1] << 8));
}

void PutWord(std::span<uint8_t> b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t(v >> 8);
}

bool HasBoxes(std::span<const uint8_t> node)
{
    return Word(node, 0) != 0 || Word(node, 2) != 0;
}

// Looks at the length byte alone; characters left behind a zero length do not count.
bool TextEmpty(std::span<const uint8_t> node, size_t at)
{
    return node[at] == 0;
}

// A number text as the check reads it: cut before a blank that follows its first character; the
// whole number, or -1.
long CutNumber(std::string& text)
{
    // The search starts at 1, so "12 3" becomes "12" while a leading blank stays in the text. An
    // empty text is left as it is, since a search from past the end finds nothing. The caller's
    // string is changed too, and the check writes it back to the node.
    if (const size_t blank = text.find(' ', 1); blank != std::string::npos)
        text.resize(blank);
    const std::optional<int32_t> v = NumberTextValue(text);
    return v ? long(*v) : -1;
}

// The verdicts of a text of digits with their letters: 1 allowed, level + 1 with a letter. Values
// past 8 have no entry. True when a letter was found.
bool FillTable(const std::string& digits, const std::string& letters, std::array<uint8_t, 9>& table)
{
    // Digits and letters are paired by place: "257" with " AB" gives entry 2 the verdict 1, and
    // entries 5 and 7 the levels of A and B plus one. The plus one keeps a level of 0 apart from
    // the 0 that means not allowed. Letters shorter than the digits count as blanks, and a digit
    // given twice keeps the verdict of its last place.
    table.fill(0);
    bool letter = false;
    for (size_t i = 0; i < digits.size(); ++i) {
        const uint8_t v = DigitCharValue(digits[i]);
        if (v > 8)
            continue;
        if (i < letters.size() && letters[i] != ' ') {
            table[v] = uint8_t(RecoveryLevelCharValue(letters[i]) + 1);
            letter = true;
        } else {
            table[v] = 1;
        }
    }
    return letter;
}

TFilterBlockResult Refused(std::string message)
{
    TFilterBlockResult r;
    r.Messages.push_back({MessageErrorOk, std::move(message)});
    return r;
}

// The start is changed in the caller's variable, so the loops that follow begin at 1 and not at 0.
// An end of 0 is refused, because it lies below the start.
bool ValidBlock(int& from, int to, int count)
{
    if (from == 0)
        from = 1;
    return from >= 1 && from <= to && to <= count;
}

// The boxes of a node in the column file's three words.
SignMasks NodeColumnWords(std::span<const uint8_t> node)
{
    return RepackTotogolColumn(Word(node, 0), Word(node, 2));
}

// A column file carries boxes and no texts, so the rest is that of a new column. Its Presences
// stay empty, and the check will report the column until some are chosen.
std::vector<uint8_t> NodeOfColumnWords(const SignMasks& words)
{
    std::vector<uint8_t> node(FilterNodeBytesTotogol, 0);
    ResetFilterColumnNodeTotogol(node);
    const TotogolBoxMask mask = ColumnWordsToBoxMask(words);
    PutWord(node, 0, MaskLowWord(mask));
    PutWord(node, 2, MaskHighWord(mask));
    return node;
}

// The four box bytes have the same place in both forms. After them the older record holds three
// texts for the presences and three for the runs, where a node has two of each, so each group of
// three is merged into a pair. Link and Value sit at 64 and 68; nothing past byte 71 is read.
std::vector<uint8_t> NodeOfOlderRecord(std::span<const uint8_t> r)
{
    std::vector<uint8_t> node(FilterNodeBytesTotogol, 0);
    std::copy_n(r.begin(), 4, node.begin());
    TFilterColumnTotogol c = FilterColumnFromNode(node);
    MergePresenceTextsTotogol(ShortTextAt(r, 4, 9), ShortTextAt(r, 14, 9), ShortTextAt(r, 24, 9), c.Presences,
                              c.PresenceLetters);
    MergePresenceTextsTotogol(ShortTextAt(r, 34, 9), ShortTextAt(r, 44, 9), ShortTextAt(r, 54, 9), c.Runs,
                              c.RunLetters);
    c.Link = ShortTextAt(r, 64, 3);
    c.Value = ShortTextAt(r, 68, 3);
    FilterColumnToNode(c, node);
    return node;
}

}  // namespace

TFilterColumnTotogol FilterColumnFromNode(std::span<const uint8_t> node)
{
    TFilterColumnTotogol c;
    c.Boxes1To16 = Word(node, 0);
    c.Boxes17To32 = Word(node, 2);
    c.Presences = ShortTextAt(node, PresencesAt, 9);
    c.PresenceLetters = ShortTextAt(node, PresenceLettersAt, 9);
    c.Runs = ShortTextAt(node, RunsAt, 9);
    c.RunLetters = ShortTextAt(node, RunLettersAt, 9);
    c.Link = ShortTextAt(node, LinkAt, 3);
    c.Value = ShortTextAt(node, ValueAt, 3);
    return c;
}

// The node must be at least 52 bytes long. Callers that change one field read the node first,
// change the struct and write it back whole, so the other fields survive.
void FilterColumnToNode(const TFilterColumnTotogol& c, std::span<uint8_t> node)
{
    PutWord(node, 0, c.Boxes1To16);
    PutWord(node, 2, c.Boxes17To32);
    SetShortTextAt(node, PresencesAt, 9, c.Presences);
    SetShortTextAt(node, PresenceLettersAt, 9, c.PresenceLetters);
    SetShortTextAt(node, RunsAt, 9, c.Runs);
    SetShortTextAt(node, RunLettersAt, 9, c.RunLetters);
    SetShortTextAt(node, LinkAt, 3, c.Link);
    SetShortTextAt(node, ValueAt, 3, c.Value);
}

// A new column already has the Link "0", so in practice marking its first box puts it in use. From
// then on the check demands Presences for it.
bool IsFilterColumnUsedTotogol(std::span<const uint8_t> node)
{
    return !TextEmpty(node, LinkAt) && HasBoxes(node);
}

// Link and Value are left out of the test, because a new column carries both and would otherwise
// never count as empty.
bool IsFilterColumnEmptyTotogol(std::span<const uint8_t> node)
{
    return !HasBoxes(node) && TextEmpty(node, PresencesAt) && TextEmpty(node, PresenceLettersAt) &&
           TextEmpty(node, RunsAt) && TextEmpty(node, RunLettersAt);
}

// Letters without digits do not count here, so a column with letters alone is unset but not empty.
bool IsFilterColumnUnsetTotogol(std::span<const uint8_t> node)
{
    return !HasBoxes(node) && TextEmpty(node, PresencesAt) && TextEmpty(node, RunsAt);
}

void ResetFilterColumnNodeTotogol(std::span<uint8_t> node)
{
    std::fill(node.begin(), node.end(), uint8_t(0));
    SetShortTextAt(node, LinkAt, 3, "0");
    SetShortTextAt(node, ValueAt, 3, "1");
}

// Memory can run out in two ways, a refused grant or a failed allocation, and both end as null, so
// callers have one case to test. Nodes are numbered from 1.
std::unique_ptr<TFilterNodeList> MakeFilterColumnsTotogol()
{
    if (!Memory().Grant(FilterNodeBytesTotogol))
        return nullptr;
    try {
        auto list = std::make_unique<TFilterNodeList>(TConditionKind::FilterColumnsTotogol);
        ResetFilterColumnNodeTotogol(list->Node(1));
        return list;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The layout is 4 bytes of boxes, 9 of presence verdicts and their highest count at 13, 9 of run
// verdicts from 14 and their highest length at 23, then Link, Value and the run flag at 24 to 26.
// DecodeFilterEntryTotogol reads the same offsets, so the two must change together. The output
// needs room for 27 bytes.
void EncodeFilterEntryTotogol(const TFilterColumnEntryTotogol& e, uint8_t* out)
{
    std::span<uint8_t> b(out, FilterEntryBytesTotogol);
    PutWord(b, 0, e.Boxes1To16);
    PutWord(b, 2, e.Boxes17To32);
    std::copy(e.PresenceTable.begin(), e.PresenceTable.end(), out + 4);
    out[13] = e.MaxPresence;
    std::copy(e.RunTable.begin(), e.RunTable.end(), out + 14);
    out[23] = e.MaxRun;
    out[24] = e.Link;
    out[25] = e.Value;
    out[26] = e.HasRuns;
}

TFilterColumnEntryTotogol DecodeFilterEntryTotogol(const uint8_t* in)
{
    std::span<const uint8_t> b(in, FilterEntryBytesTotogol);
    TFilterColumnEntryTotogol e;
    e.Boxes1To16 = Word(b, 0);
    e.Boxes17To32 = Word(b, 2);
    std::copy_n(in + 4, 9, e.PresenceTable.begin());
    e.MaxPresence = in[13];
    std::copy_n(in + 14, 9, e.RunTable.begin());
    e.MaxRun = in[23];
    e.Link = in[24];
    e.Value = in[25];
    e.HasRuns = in[26];
    return e;
}

// PrepareFilterColumnsTotogol leaves in UsedInLastBlock the number of records over all blocks, not
// those of the last one, and this function relies on that. The smaller of that number and the room
// in the blocks is taken, so the loop cannot run past the blocks there are. Record i lies in block
// i / CompiledRecordsPerBlock, at the remainder times 27 bytes.
std::vector<TFilterColumnEntryTotogol> CompiledFilterEntriesTotogol()
{
    const TCompiledRecordBlocks& blocks = BlockList(TConditionKind::FilterColumnsTotogol);
    std::vector<TFilterColumnEntryTotogol> entries;
    const size_t total = std::min<size_t>(blocks.UsedInLastBlock, blocks.Blocks.size() * CompiledRecordsPerBlock);
    entries.reserve(total);
    for (size_t i = 0; i < total; ++i)
        entries.push_back(DecodeFilterEntryTotogol(blocks.Blocks[i / CompiledRecordsPerBlock].get() +
                                                   (i % CompiledRecordsPerBlock) * FilterEntryBytesTotogol));
    return entries;
}

bool PrepareFilterColumnsTotogol(TFilterNodeList& list, uint16_t& state)
{
    // State, link flag and blocks are set afresh, so nothing of an earlier check is carried into
    // this one. The record size is set before the walk can append a block.
    state = ConditionActive;
    list.LinksCompiled = 0;
    TCompiledRecordBlocks& blocks = BlockList(TConditionKind::FilterColumnsTotogol);
    blocks.RecordBytes = uint16_t(FilterEntryBytesTotogol);
    blocks.KeepFirstBlock();
    int errors = 0;
    size_t total = 0;
    auto fault = [&](const std::string& text) {
        ShowConditionMessage(text, MessageErrorOk);
        ++errors;
    };
    int position = 1;
    // n and position rise together, so the number in a message is the column's place after the
    // removals so far. With column 2 empty and column 3 faulty, column 2 is dropped first and the
    // message names column 2. The first column is never dropped, so the list keeps at least one
    // node.
    for (int n = 1; position <= list.Count(); ++n) {
        std::span<uint8_t> node = list.Node(position);
        if (IsFilterColumnUsedTotogol(node)) {
            // A block for the record first: no record is compiled without its room.
            if (total >= size_t(blocks.BlockCount) * CompiledRecordsPerBlock && !blocks.AppendBlock(Memory())) {
                fault(ConditionMemoryMessage);
                break;
            }
            TFilterColumnTotogol c = FilterColumnFromNode(node);
            TFilterColumnEntryTotogol e;
            const long value = CutNumber(c.Value);
            // Written back before the range test, so the node and the message both show the number
            // as it was read, even when it is refused. The limit of 255 comes from the single byte
            // the record has for it.
            FilterColumnToNode(c, node);
            if (value < 0 || value > 255) {
                fault("Valore " + c.Value + " del Colonna Filtro N. " + std::to_string(n) + " non valido !");
                break;
            }
            e.Value = uint8_t(value);
            e.Boxes1To16 = c.Boxes1To16;
            e.Boxes17To32 = c.Boxes17To32;
            // A played column cannot hit more boxes than this one marks. With 3 boxes and the
            // Presences "014", the count 4 is above 3 and is reported.
            const int k = std::popcount(c.Boxes1To16) + std::popcount(c.Boxes17To32);
            if (FillTable(c.Presences, c.PresenceLetters, e.PresenceTable))
                list.LinksCompiled = 1;
            for (int v = 0; v <= 8; ++v)
                if (e.PresenceTable[size_t(v)] != 0 && v > k) {
                    fault("Condizioni sbagliate, Colonna Filtro N. " + std::to_string(n) + ", " + std::to_string(v) +
                          " Presenze non ammesse !");
                    // This leaves the inner loop only: one such message per column is enough, and
                    // the walk goes on to find faults in later columns. The breaks after the other
                    // faults end the whole walk. The record may still be compiled, but the error
                    // count makes the check return false.
                    break;
                }
            // Ends as the highest allowed count, 7 for "257". When it stays at -1 no valid digit
            // was given, and a column in use must have one.
            int highest = -1;
            for (int v = 0; v <= 8; ++v)
                if (e.PresenceTable[size_t(v)] != 0)
                    highest = v;
            if (highest < 0) {
                fault("Colonna Filtro N. " + std::to_string(n) + ", manca la scelta delle Presenze ammesse !");
                break;
            }
            e.MaxPresence = uint8_t(highest);
            if (FillTable(c.Runs, c.RunLetters, e.RunTable))
                list.LinksCompiled = 1;
            // Unlike the Presences, the runs may be left out: 9 lies past the last entry of the
            // table, so it survives the loop just when no length is allowed. A lone "0" is a
            // choice and gives MaxRun 0 with HasRuns 1.
            e.MaxRun = 9;
            for (int v = 0; v <= 8; ++v)
                if (e.RunTable[size_t(v)] != 0)
                    e.MaxRun = uint8_t(v);
            e.HasRuns = e.MaxRun == 9 ? 0 : 1;
            const long link = CutNumber(c.Link);
            FilterColumnToNode(c, node);
            if (link < 0 || link > 255) {
                fault("Link " + c.Link + " del Colonna Filtro N. " + std::to_string(n) + " non valido !");
                break;
            }
            e.Link = uint8_t(link);
            // Set for each compiled column, with letters or without, because its Link and Value
            // count as well. CountList skips the list when the flag is 0.
            list.LinksCompiled = 1;
            EncodeFilterEntryTotogol(e, blocks.Blocks[total / CompiledRecordsPerBlock].get() +
                                            (total % CompiledRecordsPerBlock) * FilterEntryBytesTotogol);
            ++total;
        }
        // An empty column after this one goes; the column after it is taken whatever it holds.
        ++position;
        if (position <= list.Count() && IsFilterColumnEmptyTotogol(list.Node(position)))
            list.RemoveAt(position);
    }
    // This is the total over all blocks, held to what 16 bits can carry. It is stored after a
    // fault too.
    blocks.UsedInLastBlock = uint16_t(std::min<size_t>(total, 0xFFFF));
    if (errors > 0) {
        state = ConditionSuspended;
        return false;
    }
    // A list without a column in use is no fault: the state says not set and the check still
    // returns true.
    if (total == 0)
        state = ConditionNotSet;
    return true;
}

TFilterBlockResult CopyOrMoveFilterColumnsTotogol(TFilterNodeList& list, int& position, int from, int to, int dest,
                                                  bool move, bool whole)
{
    // All the tests come before the first change to the list, so a refusal here leaves nothing
    // half done.
    if (move && list.Count() == 1)
        return Refused("Non puoi spostare un'unico filtro !");
    if (!ValidBlock(from, to, list.Count()))
        return Refused("Intervallo del blocco di colonne da copiare o spostare sbagliato !");
    if (dest > list.Count() + 1)
        return Refused("Posizione dove copiare o spostare oltre l'ultima colonna !");
    dest = std::max(dest, 1);
    TFilterBlockResult r;
    // The loop writes into nodes that must exist, so a destination just past the end gets its node
    // first.
    if (dest == list.Count() + 1 && !list.Append(Memory()))
        return Refused(MemoryForNewColumnsMessage);
    int target = dest;
    for (int s = from; s <= to; ++s) {
        // Columns from the destination on are overwritten, not pushed along: copying 1 to 2 onto 3
        // in a list of 3 replaces column 3 and appends a fourth. The source is taken as a copy, so
        // the write never reads from the node it fills, even when both are the same column.
        const std::vector<uint8_t> source(list.Node(s).begin(), list.Node(s).end());
        std::span<uint8_t> t = list.Node(target);
        if (whole)
            std::copy_n(source.begin(), FilterNodeDataBytesTotogol, t.begin());
        else
            std::copy_n(source.begin(), 4, t.begin());
        position = target;
        // Leaves before the append, so that the last copy does not add a spare column behind it.
        if (s == to)
            break;
        if (target == list.Count() && !list.Append(Memory())) {
            r.Messages.push_back({MessageErrorOk, MemoryForNewColumnsMessage});
            // a move whose copy stopped keeps its source: no column is lost
            r.Done = true;
            return r;
        }
        ++target;
    }
    // The source goes after the copy, and the position follows it. Moving 1 to 2 onto 4 in a list
    // of 5 leaves the position at 5; the two removals in front bring it to 3, where the copy of
    // column 2 now stands.
    if (move)
        DeleteFilterColumnBlockTotogol(list, position, from, to);
    r.Done = true;
    return r;
}

void DeleteFilterColumnBlockTotogol(TFilterNodeList& list, int& position, int first, int last)
{
    // Each removal brings the next column to the same number, so the index removed stays at first
    // while i merely counts. With position 4 and the block 2 to 3, the position drops to 3 and
    // then to 2, where the old column 4 now is. It also steps back when it stands on the last
    // column and that one goes. The Count test keeps one column.
    for (int i = first; i <= last && list.Count() > 1; ++i) {
        if (first < position || (first == position && first == list.Count()))
            --position;
        list.RemoveAt(first);
    }
    position = std::clamp(position, 1, int(list.Count()));
}

// A start of 0 is refused here and not taken as 1, as it is when copying. The whole list is
// refused as well, since a list keeps at least one column.
TFilterBlockResult DeleteFilterColumnsTotogol(TFilterNodeList& list, int& position, int from, int to)
{
    if (list.Count() == 1)
        return Refused("Non puoi cancellare un'unico filtro !");
    if (from < 1 || from > to || to > list.Count())
        return Refused("Intervallo del blocco di colonne da cancellare sbagliato !");
    if (from == 1 && to == list.Count())
        return Refused("Non puoi cancellare tutti i filtri presenti !");
    DeleteFilterColumnBlockTotogol(list, position, from, to);
    TFilterBlockResult r;
    r.Done = true;
    return r;
}

TFilterBlockResult InsertFilterColumnTotogol(TFilterNodeList& list, int& position, int k)
{
    TFilterBlockResult r;
    // Returns with Done false and no message, so nothing is shown for this case.
    if (k <= 0 || list.Count() == 1)
        return r;
    // Going back from the last column drops it if it is unset. With 5 columns, the position at 5
    // and k = 2, an unset column 5 goes first and the new one is then put in at 2. A k past the
    // end leaves the position alone, and the new column goes in there.
    if (k < position) {
        --position;
        if (position + 1 == list.Count() && IsFilterColumnUnsetTotogol(list.Node(position + 1)))
            list.RemoveAt(position + 1);
        position = k;
    } else if (k <= list.Count()) {
        position = k;
    }
    if (!list.InsertAt(position, Memory()))
        return Refused(MemoryForNewColumnsMessage);
    ResetFilterColumnNodeTotogol(list.Node(position));
    r.Done = true;
    return r;
}

TFilterBlockResult ChangeFilterColumnPointsTotogol(TFilterNodeList& list, int from, int to,
                                                   const TFilterColumnTotogol& points)
{
    if (!ValidBlock(from, to, list.Count()))
        return Refused("Intervallo del blocco di colonne sbagliato !");
    // The texts are stored without a look at their contents; a bad one is reported by the next
    // check. An empty text clears that field in the whole block.
    for (int i = from; i <= to; ++i) {
        TFilterColumnTotogol c = FilterColumnFromNode(list.Node(i));
        c.Presences = points.Presences;
        c.PresenceLetters = points.PresenceLetters;
        c.Runs = points.Runs;
        c.RunLetters = points.RunLetters;
        c.Link = points.Link;
        c.Value = points.Value;
        FilterColumnToNode(c, list.Node(i));
    }
    TFilterBlockResult r;
    r.Done = true;
    return r;
}

std::vector<uint8_t> SaveFilterColumnsTotogol(const TFilterNodeList& list, int from, int to, uint16_t kind)
{
    std::vector<uint8_t> bytes;
    // A range beyond the list is trimmed, not refused. If nothing is left, a column file still
    // gets its trailer, with a count of 0.
    from = std::max(from, 1);
    to = std::min<int>(to, list.Count());
    bool multiple = false;
    for (int i = from; i <= to; ++i) {
        std::span<const uint8_t> node = list.Node(i);
        if (kind == FilterColumnFileKind) {
            uint8_t record[ColumnRecordSizeTotogol];
            EncodeColumn1X2(NodeColumnWords(node), record);
            bytes.insert(bytes.end(), record, record + sizeof record);
            multiple = multiple || std::popcount(Word(node, 0)) + std::popcount(Word(node, 2)) > 8;
        } else {
            bytes.insert(bytes.end(), node.begin(), node.begin() + FilterNodeDataBytesTotogol);
            // The chain words are written as zeros, so the file does not depend on where the nodes
            // stood in the list. Columns 2 to 4 give 3 times 60, or 180 bytes.
            bytes.insert(bytes.end(), FilterNodeBytesTotogol - FilterNodeDataBytesTotogol, uint8_t(0));
        }
    }
    if (kind == FilterColumnFileKind) {
        uint8_t trailer[ColumnFileTrailerSize];
        EncodeTrailer({uint32_t(std::max(0, to - from + 1)), uint16_t(15 | (multiple ? ColumnFileCondensed : 0))},
                      trailer);
        bytes.insert(bytes.end(), trailer, trailer + sizeof trailer);
    }
    return bytes;
}

std::vector<std::vector<uint8_t>> FilterColumnsOfFileTotogol(std::span<const uint8_t> bytes, uint16_t kind)
{
    std::vector<std::vector<uint8_t>> nodes;
    if (kind == FilterColumnFileKind) {
        if (bytes.size() < ColumnFileTrailerSize)
            return nodes;
        // Read through the column-file reader, which takes off a scrambling the trailer names.
        TColumnFileReader reader(TGame::Totogol);
        reader.Open(std::make_unique<TMemorySource>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
        // A trailer that does not fit the file does not reject it: the records are then taken
        // straight from the bytes. The count comes from the file size in both cases, and a failed
        // read ends the loop with the columns read so far.
        const bool fits = !reader.CheckColumnFileTrailer();
        uint8_t record[ColumnRecordSizeTotogol];
        const size_t count = (bytes.size() - ColumnFileTrailerSize) / ColumnRecordSizeTotogol;
        for (size_t i = 0; i < count; ++i) {
            if (fits) {
                if (!reader.ReadColumnRecord(record, sizeof record))
                    break;
            } else {
                std::copy_n(bytes.begin() + i * ColumnRecordSizeTotogol, ColumnRecordSizeTotogol, record);
            }
            nodes.push_back(NodeOfColumnWords(ReadThreeWordRecord(std::span<const uint8_t, 6>(record, 6))));
        }
        return nodes;
    }
    // The size alone picks the form: 120 bytes are two nodes, while 160 is no multiple of 60 and
    // is read as two older records. An empty file passes the test and gives no columns.
    if (bytes.size() % FilterNodeBytesTotogol == 0) {
        for (size_t at = 0; at + FilterNodeBytesTotogol <= bytes.size(); at += FilterNodeBytesTotogol) {
            std::vector<uint8_t> node(bytes.begin() + at, bytes.begin() + at + FilterNodeBytesTotogol);
            std::fill(node.begin() + FilterNodeDataBytesTotogol, node.end(), uint8_t(0));
            nodes.push_back(std::move(node));
        }
        return nodes;
    }
    for (size_t at = 0; at + OlderFilterRecordBytesTotogol <= bytes.size(); at += OlderFilterRecordBytesTotogol)
        nodes.push_back(NodeOfOlderRecord(bytes.subspan(at, OlderFilterRecordBytesTotogol)));
    return nodes;
}

TFilterBlockResult LoadFilterColumnsTotogol(TFilterNodeList& list, int& position, int start,
                                            const std::vector<std::vector<uint8_t>>& nodes)
{
    // Loading never writes over a column in the middle; the start is the last column or the place
    // after it. The target is therefore the last node throughout, which is why each further column
    // needs an append.
    if (start != list.Count() && start != list.Count() + 1)
        return Refused("Colonna di inizio caricamento non valida !");
    TFilterBlockResult r;
    r.Done = true;
    if (start == list.Count() + 1 && !list.Append(Memory())) {
        r.Messages.push_back({MessageErrorOk, MemoryForLoadMessage});
        return r;
    }
    int target = start;
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::span<uint8_t> t = list.Node(target);
        // Cleared first, so a node shorter than the data part leaves no old text behind. With 3
        // columns, start 4 and two nodes, columns 4 and 5 are appended and the position ends at 5.
        std::fill(t.begin(), t.end(), uint8_t(0));
        std::copy_n(nodes[i].begin(), std::min(nodes[i].size(), FilterNodeDataBytesTotogol), t.begin());
        position = target;
        if (i + 1 == nodes.size())
            break;
        if (!list.Append(Memory())) {
            r.Messages.push_back({MessageErrorOk, MemoryForLoadMessage});
            return r;
        }
        ++target;
    }
    if (nodes.empty())
        position = target;
    return r;
}

// NodeOfOlderRecord calls this twice, for the presences and for the runs, whose texts have the
// same form.
void MergePresenceTextsTotogol(const std::string& plain, const std::string& withLevel, const std::string& letters,
                               std::string& digits, std::string& levelLetters)
{
    MergePresenceTexts(plain, withLevel, letters, 9, digits, levelLetters);
}
