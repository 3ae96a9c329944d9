// The number games' filter-column nodes, list object and files.
#include "conditions/filter_columns_lotto_enalotto.h"

#include <algorithm>
#include <memory>

#include "conditions/short_string.h"
#include "core/byte_source.h"
#include "core/column_file.h"
#include "core/column_file_reader.h"
#include "core/number_text.h"

using Node = FilterColumnNodeLottoEnalotto;

// A cell takes three bytes, a length and two characters: cell 1 starts at 0 and cell 90 at 267,
// ending right before the presences at 270. Cells count from 1, since 0 would wrap the unsigned
// offset.
std::string Node::Cell(std::span<const uint8_t> node, int cell)
{
    return ShortTextAt(node, size_t(cell - 1) * 3, 2);
}

void Node::SetCell(std::span<uint8_t> node, int cell, const std::string& text)
{
    SetShortTextAt(node, size_t(cell - 1) * 3, 2, text);
}

// The offset alone decides the capacity: the four texts before LinkAt hold 11 characters in 12
// bytes each, the Link and the value 3 characters in 4. Pass one of the field constants, not an
// offset within a field.
std::string Node::Text(std::span<const uint8_t> node, size_t at)
{
    return ShortTextAt(node, at, at >= LinkAt ? 3 : 11);
}

void Node::SetText(std::span<uint8_t> node, size_t at, const std::string& text)
{
    SetShortTextAt(node, at, at >= LinkAt ? 3 : 11, text);
}

bool Node::AnyCell(std::span<const uint8_t> node)
{
    // A nonzero length byte is enough to count a cell as filled, whether or not its text is a
    // number. The size test lets a shorter span end the search without a read past it.
    for (int c = 1; c <= 90; ++c)
        if (node.size() >= size_t(c) * 3 && node[size_t(c - 1) * 3] != 0)
            return true;
    return false;
}

TFilterColumnsLottoEnalotto::TFilterColumnsLottoEnalotto() : TFilterNodeList(TConditionKind::FilterColumnsLottoEnalotto)
{
    // The reset needs the first node, so it has to come after the base constructor.
    LinksCompiled = 0;
    ResetFilterColumnNodeLottoEnalotto(Node(1));
}

bool IsFilterColumnUsedLottoEnalotto(std::span<const uint8_t> node)
{
    return Node::AnyCell(node);
}

bool IsFilterColumnEmptyLottoEnalotto(std::span<const uint8_t> node)
{
    return !Node::AnyCell(node) && Node::Text(node, Node::PresencesAt).empty() &&
           Node::Text(node, Node::PresenceLettersAt).empty() && Node::Text(node, Node::RunsAt).empty() &&
           Node::Text(node, Node::RunLettersAt).empty();
}

// Weaker than the empty test: a column with only a consecutiveness text is unset but not empty.
bool IsFilterColumnUnsetLottoEnalotto(std::span<const uint8_t> node)
{
    return !Node::AnyCell(node) && Node::Text(node, Node::PresencesAt).empty();
}

void ResetFilterColumnNodeLottoEnalotto(std::span<uint8_t> node)
{
    std::fill(node.begin(), node.end(), uint8_t(0));
    Node::SetText(node, Node::LinkAt, "0");
    Node::SetText(node, Node::ValueAt, "1");
}

std::vector<uint8_t> FilterListFileBytesLottoEnalotto(const TFilterNodeList& list, int from, int to)
{
    // The range is cut to the nodes the list has, so one wholly outside gives no bytes. Each
    // record grows by 334 zero bytes and at most 326 are copied over them, which leaves the last
    // eight zero.
    std::vector<uint8_t> bytes;
    for (int p = std::max(from, 1); p <= std::min<int>(to, list.Count()); ++p) {
        const std::span<const uint8_t> node = list.Node(p);
        const size_t at = bytes.size();
        bytes.resize(at + FilterNodeBytesLottoEnalotto, 0);
        std::copy_n(node.begin(), std::min(node.size(), FilterNodeDataBytesLottoEnalotto), bytes.begin() + long(at));
    }
    return bytes;
}

std::vector<uint8_t> ColumnFileBytesOfFilterColumns(const TFilterNodeList& list, int from, int to)
{
    std::vector<uint8_t> bytes;
    uint32_t count = 0;
    bool multiple = false;
    for (int p = std::max(from, 1); p <= std::min<int>(to, list.Count()); ++p) {
        const std::span<const uint8_t> node = list.Node(p);
        NumberSetWords words{};
        int filled = 0;
        for (int c = 1; c <= 90; ++c) {
            const std::string text = Node::Cell(node, c);
            if (text.empty())
                continue;
            // Counted before the text is read as a number, so a repeated number or a text that is
            // no number still counts towards the limit of six, though the set gains nothing from
            // it.
            ++filled;
            const auto v = NumberTextValue(text);
            if (v && *v >= 1 && *v <= 90)
                AddNumberToSet(words, *v);
        }
        multiple = multiple || filled > 6;
        uint8_t record[NumberSetRecordSize];
        WriteNumberSetRecord(words, std::span<uint8_t, NumberSetRecordSize>(record, NumberSetRecordSize));
        bytes.insert(bytes.end(), record, record + NumberSetRecordSize);
        ++count;
    }
    // The trailer is six bytes, low byte first: 300 columns with one of seven cells give 44, 1, 0,
    // 0, 16, 0.
    const uint16_t flags = multiple ? 16 : 0;
    for (int b = 0; b < 4; ++b)
        bytes.push_back(uint8_t(count >> (8 * b)));
    bytes.push_back(uint8_t(flags));
    bytes.push_back(uint8_t(flags >> 8));
    return bytes;
}

bool FilterListFileNodesLottoEnalotto(std::span<const uint8_t> bytes, std::vector<std::vector<uint8_t>>& nodes)
{
    // The size is checked before nodes is cleared, so a refused file leaves the caller's nodes as
    // they were.
    if (bytes.empty() || bytes.size() % FilterNodeBytesLottoEnalotto != 0)
        return false;
    nodes.clear();
    for (size_t at = 0; at < bytes.size(); at += FilterNodeBytesLottoEnalotto) {
        std::vector<uint8_t> node(bytes.begin() + long(at), bytes.begin() + long(at + FilterNodeBytesLottoEnalotto));
        // The chain words of a file mean nothing here.
        std::fill(node.begin() + long(FilterNodeDataBytesLottoEnalotto), node.end(), uint8_t(0));
        nodes.push_back(std::move(node));
    }
    return true;
}

bool ColumnFileNodesLottoEnalotto(std::span<const uint8_t> bytes, TGame game, std::vector<std::vector<uint8_t>>& nodes)
{
    // At least one record is required besides the trailer, and what precedes the trailer must
    // divide into whole records.
    if (bytes.size() < ColumnFileTrailerSize + NumberSetRecordSize ||
        (bytes.size() - ColumnFileTrailerSize) % NumberSetRecordSize != 0)
        return false;
    TColumnFileReader reader(game);
    reader.Open(std::make_unique<TMemorySource>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    // Notes the key of a scrambled file, so the records read come back plain.
    reader.CheckColumnFileTrailer();
    // The trailer check comes first because the records depend on the key it notes; the rewind
    // then starts the reading from the first record.
    reader.Rewind();
    nodes.clear();
    uint8_t record[NumberSetRecordSize];
    while (reader.RecordAhead(NumberSetRecordSize) && reader.ReadColumnRecord(record, NumberSetRecordSize)) {
        const NumberSetWords words = ReadNumberSetRecord(std::span<const uint8_t, NumberSetRecordSize>(record, NumberSetRecordSize));
        std::vector<uint8_t> node(FilterNodeBytesLottoEnalotto, 0);
        ResetFilterColumnNodeLottoEnalotto(node);
        // The cells fill from the first without gaps: the numbers 5, 12 and 90 go to cells 1, 2
        // and 3. With 90 numbers at most, the cell index stays within the node.
        int cell = 1;
        for (int n = 1; n <= 90; ++n)
            if (NumberInSet(words, n))
                Node::SetCell(node, cell++, std::to_string(n));
        nodes.push_back(std::move(node));
    }
    return true;
}

bool PutFilterColumnNodes(TFilterNodeList& list, int start, const std::vector<std::vector<uint8_t>>& nodes,
                          TableMemory& memory)
{
    // With three columns, start 3 and two nodes, the first overwrites column 3 and the second is
    // appended as column 4. One append adds one node, so start must not be beyond Count + 1.
    int at = start;
    for (const std::vector<uint8_t>& node : nodes) {
        if (at > list.Count() && !list.Append(memory))
            return false;
        std::span<uint8_t> target = list.Node(at);
        std::copy_n(node.begin(), std::min(node.size(), target.size()), target.begin());
        ++at;
    }
    return true;
}
