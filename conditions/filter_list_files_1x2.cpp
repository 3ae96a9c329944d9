// The filter-list files of the sign games: save, export, the reading of a file's records, the
// conversion of the older filter-column records, and the load into a list.
#include "conditions/filter_list_files_1x2.h"

#include <algorithm>

#include "conditions/filter_list_commands_1x2.h"
#include "conditions/filter_list_files.h"
#include "conditions/filter_nodes_1x2.h"
#include "conditions/short_string.h"
#include "core/byte_source.h"
#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/sign_columns.h"

namespace {

using K = TConditionKind;

// Builds one mask for each of the signs 1, X and 2, where bit i stands for position i. A cell "1X"
// at position 0 sets bit 0 in the first two masks and raises several. That flag is raised but not
// lowered here, so SaveFilterElements1X2 can carry one flag through a whole block.
SignMasks CellMasks(const TFilterListFacts1X2& f, int n, std::span<const uint8_t> node, bool& several)
{
    SignMasks m{};
    for (int i = 0; i < n; ++i) {
        const std::string cell = ShortTextAt(node, f.CellsAt + size_t(i) * f.CellBytes, f.CellLength);
        int signs = 0;
        for (int s = 0; s < 3; ++s)
            if (cell.find("1X2"[s]) != std::string::npos) {
                m[size_t(s)] |= uint16_t(1u << i);
                ++signs;
            }
        several = several || signs > 1;
    }
    return m;
}

// The way back from CellMasks: the masks of one column become the cell texts of a new node. Signs
// are added in the order 1, X, 2, so a cell with all three reads "1X2".
std::vector<uint8_t> NodeOfColumn(TGame game, const SignMasks& m)
{
    using namespace FilterColumnNode1X2;
    std::vector<uint8_t> node(Bytes, 0);
    for (int i = 0; i < FilterPositionCount1X2(game); ++i) {
        std::string cell;
        for (int s = 0; s < 3; ++s)
            if ((m[size_t(s)] >> i) & 1u)
                cell += "1X2"[s];
        SetShortTextAt(node, CellsAt + size_t(i) * CellBytes, CellLength, cell);
    }
    SetNewNodeDefaults1X2(K::FilterColumns1X2, game, node);
    return node;
}

// Every text field of a node within its width: a longer one belongs to a file of another kind.
bool TextsFit(K kind, std::span<const uint8_t> node)
{
    const TFilterListFacts1X2& f = *FilterListFacts1X2(kind);
    // The first byte of a cell is its length, and that byte alone is compared. Data of another
    // kind tends to have larger values in these places.
    for (int c = 0; c < f.CellCount; ++c)
        if (node[f.CellsAt + size_t(c) * f.CellBytes] > f.CellLength)
            return false;
    // Each pair is the offset of a text's length byte and the greatest length the field can hold.
    // A field added to a node needs its pair here, or a length too great for it passes unnoticed.
    std::vector<std::pair<size_t, size_t>> fields;
    switch (kind) {
    case K::FilterColumns1X2: {
        using namespace FilterColumnNode1X2;
        fields = {{PresencesAt, 14}, {RecoveryLettersAt, 14}, {MinimumRunsAt, 12}, {MaximumRunsAt, 12},
                  {LinkAt, 3},       {ValueAt, 3},            {ControlKindAt, 20}};
        break;
    }
    case K::SequenceFilters1X2: {
        using namespace SequenceFilterNode1X2;
        fields = {{StepAt, 3},         {StartAt, 3},         {EndAt, 3}, {PresencesAt, 14}, {RecoveryLettersAt, 14},
                  {MinimumRunsAt, 12}, {MaximumRunsAt, 12}, {LinkAt, 3}, {ValueAt, 3}};
        break;
    }
    case K::PointsColumns1X2: {
        using namespace PointsColumnNode1X2;
        fields = {{PresencesAt, 27}, {RecoveryLettersAt, 27}, {LinkAt, 3}, {ValueAt, 3}};
        break;
    }
    default: {
        using namespace WeightColumnNode1X2;
        fields = {{AllowedSumsAt, 10}, {RecoveryLetterAt, 1}, {LinkAt, 3}, {ValueAt, 3}};
        break;
    }
    }
    return std::all_of(fields.begin(), fields.end(), [&](const auto& field) { return node[field.first] <= field.second; });
}

}  // namespace

void MergePresenceTexts1X2(const std::string& plain, const std::string& withLevel, const std::string& letters,
                           std::string& presences, std::string& recovery)
{
    MergePresenceTexts(plain, withLevel, letters, 14, presences, recovery);
}

// Converts by fixed offsets, each being the one before plus the field's width and its length byte:
// 52 + 15 = 67, 67 + 15 = 82, 82 + 15 = 97, 97 + 45 = 142. The record must have its full 160
// bytes, which FilterElementsOfFile1X2 ensures by cutting the file into whole records.
std::vector<uint8_t> NodeOfOlderFilterColumn1X2(std::span<const uint8_t> r)
{
    using namespace FilterColumnNode1X2;
    std::vector<uint8_t> node(Bytes, 0);
    std::copy_n(r.begin(), 52, node.begin());
    // The cells were copied as raw bytes, so a length beyond the cell is cut here. Without it
    // TextsFit, which runs on the converted node, would refuse the whole file.
    for (int c = 0; c < 13; ++c)
        node[size_t(c) * CellBytes] = std::min<uint8_t>(node[size_t(c) * CellBytes], CellLength);
    std::string presences, recovery;
    MergePresenceTexts1X2(ShortTextAt(r, 52, 14), ShortTextAt(r, 67, 14), ShortTextAt(r, 82, 14), presences, recovery);
    SetShortTextAt(node, PresencesAt, 14, presences);
    SetShortTextAt(node, RecoveryLettersAt, 14, recovery);
    const std::string runs = ShortTextAt(r, 97, 44);
    // The older record has one text of runs where the node has twelve minimums and twelve
    // maximums. Its first character fills the minimums and its last the maximums: "135" gives
    // twelve 1s and twelve 5s. An empty text has no first or last character and leaves both fields
    // empty.
    if (!runs.empty()) {
        SetShortTextAt(node, MinimumRunsAt, 12, std::string(12, runs.front()));
        SetShortTextAt(node, MaximumRunsAt, 12, std::string(12, runs.back()));
    }
    SetShortTextAt(node, LinkAt, 3, ShortTextAt(r, 144, 3));
    SetShortTextAt(node, ValueAt, 3, ShortTextAt(r, 148, 3));
    // One letter decides the control kind: "N" gives the quantity, and any other text, an empty
    // one too, gives the interruptions.
    SetShortTextAt(node, ControlKindAt, 20, ShortTextAt(r, 142, 1) == "N" ? "1-QUANTITA'" : "3-INTERRUZIONI");
    return node;
}

std::vector<uint8_t> SaveFilterElements1X2(TConditionKind kind, TGame game, const TFilterNodeList& list, int first,
                                           int last, bool columnFile)
{
    const TFilterListFacts1X2& f = *FilterListFacts1X2(kind);
    std::vector<uint8_t> bytes;
    bool several = false;
    // The block is cut to the elements the list has, so Node is not asked for one outside it. A
    // block that lies wholly outside gives no records.
    first = std::max(first, 1);
    last = std::min<int>(last, list.Count());
    for (int i = first; i <= last; ++i) {
        std::span<const uint8_t> node = list.Node(i);
        if (columnFile) {
            uint8_t record[6];
            EncodeColumn1X2(CellMasks(f, FilterPositionCount1X2(game), node, several), record);
            bytes.insert(bytes.end(), record, record + 6);
        } else {
            // The bytes from ChainAt on tie a node to its place in memory and mean nothing in a
            // file. Zeros take their place so that the record keeps its full NodeBytes, the length
            // by which FilterElementsOfFile1X2 divides the file.
            bytes.insert(bytes.end(), node.begin(), node.begin() + ptrdiff_t(f.ChainAt));
            bytes.insert(bytes.end(), f.NodeBytes - f.ChainAt, uint8_t(0));
        }
    }
    if (columnFile) {
        uint8_t trailer[ColumnFileTrailerSize];
        // The number of positions shares the word with the flag: 13 is 0x000D and leaves bit
        // 0x0010 free, so a block with a double sign gives 0x001D.
        const uint16_t flags = uint16_t(FilterPositionCount1X2(game) | (several ? ColumnFileCondensed : 0));
        // With first beyond last the difference can be negative; the count is then written as 0
        // and the file is a trailer alone.
        EncodeTrailer({uint32_t(std::max(0, last - first + 1)), flags}, trailer);
        bytes.insert(bytes.end(), trailer, trailer + sizeof trailer);
    }
    return bytes;
}

// Reads all or nothing: the first record that does not fit ends the reading with nullopt, so the
// caller can refuse a file before its list has been touched.
std::optional<std::vector<std::vector<uint8_t>>> FilterElementsOfFile1X2(TConditionKind kind, TGame game,
                                                                        std::span<const uint8_t> bytes,
                                                                        bool columnFile)
{
    std::vector<std::vector<uint8_t>> nodes;
    if (columnFile) {
        // The size is compared with the trailer's before the subtraction, because an unsigned
        // difference would wrap for a shorter file. Two columns make 12 bytes and a 6-byte
        // trailer, 18 in all.
        if (kind != K::FilterColumns1X2 || bytes.size() < ColumnFileTrailerSize ||
            (bytes.size() - ColumnFileTrailerSize) % 6 != 0)
            return std::nullopt;
        TColumnFileReader reader(game);
        reader.Open(std::make_unique<TMemorySource>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
        // A true result here means that the trailer was refused.
        if (reader.CheckColumnFileTrailer())
            return std::nullopt;
        const TColumnFileTrailerRecord trailer =
            DecodeTrailer(std::span<const uint8_t, ColumnFileTrailerSize>(bytes.data() + bytes.size() - 6, 6));
        const size_t count = (bytes.size() - ColumnFileTrailerSize) / 6;
        // The count in the trailer must agree with the count worked out from the size, so a file
        // that lost or gained whole records is refused too.
        if (trailer.ColumnCount != count)
            return std::nullopt;
        uint8_t record[6];
        for (size_t i = 0; i < count; ++i) {
            if (!reader.ReadColumnRecord(record, sizeof record))
                return std::nullopt;
            nodes.push_back(NodeOfColumn(game, ReadThreeWordRecord(std::span<const uint8_t, 6>(record, 6))));
        }
        return nodes;
    }
    const TFilterListFacts1X2& f = *FilterListFacts1X2(kind);
    if (bytes.empty())
        return std::nullopt;
    // The size alone tells the two layouts apart. 320 bytes are two older records, as 145 does not
    // divide 320; 4640 bytes divide by both and are read as 32 nodes of 145.
    const bool older = kind == K::FilterColumns1X2 && bytes.size() % f.NodeBytes != 0 &&
                       bytes.size() % OlderFilterColumnRecordBytes1X2 == 0;
    const size_t size = older ? OlderFilterColumnRecordBytes1X2 : f.NodeBytes;
    if (bytes.size() % size != 0)
        return std::nullopt;
    for (size_t at = 0; at < bytes.size(); at += size) {
        std::span<const uint8_t> record = bytes.subspan(at, size);
        std::vector<uint8_t> node = older ? NodeOfOlderFilterColumn1X2(record)
                                          : std::vector<uint8_t>(record.begin(), record.end());
        if (!TextsFit(kind, node))
            return std::nullopt;
        // Whatever the file has in the place of the chain words is dropped, so no node carries
        // links from outside the list.
        std::fill(node.begin() + ptrdiff_t(f.ChainAt), node.end(), uint8_t(0));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

TFilterBlockResult LoadFilterElements1X2(TConditionKind kind, TGame, TFilterNodeList& list, int& position, int start,
                                         const std::vector<std::vector<uint8_t>>& nodes, TableMemory& memory)
{
    const TFilterListWords1X2& words = FilterListWords1X2(kind);
    const TFilterListFacts1X2& f = *FilterListFacts1X2(kind);
    TFilterBlockResult r;
    // Loading may replace the last element or follow it, but not start in the middle: with 5
    // elements start is 5 or 6.
    if (start != list.Count() && start != list.Count() + 1) {
        r.Messages.push_back({MessageErrorOk, words.LoadStart});
        return r;
    }
    // Set before the loop, so a load cut short by a memory shortage still counts as done and
    // brings its message along.
    r.Done = true;
    int target = start;
    for (size_t i = 0; i < nodes.size(); ++i, ++target) {
        // The list grows only when the target lies past its end. With 3 elements, start 3 and two
        // nodes, the first node replaces element 3 and the second is appended as element 4.
        if (target > list.Count() && !list.Append(memory)) {
            r.Messages.push_back({MessageErrorOk, words.MemoryToLoad});
            break;
        }
        std::span<uint8_t> t = list.Node(target);
        // Clearing first keeps the old element's text from showing behind a node that is shorter
        // than ChainAt.
        std::fill(t.begin(), t.end(), uint8_t(0));
        std::copy_n(nodes[i].begin(), std::min(nodes[i].size(), f.ChainAt), t.begin());
        // Moved on with each element, so after a shortage the position is the last one loaded, or
        // the old one if none was.
        position = target;
    }
    return r;
}
