// The Lotto number groups.
#include "archives/lotto_number_groups.h"

#include <algorithm>
#include <optional>

#include "archives/archive_messages.h"

namespace {

// Turns a group kind and a typed index into Lotto numbers and places them in the free entries of a
// 90-entry list. The dialog's record is unpacked into such a list, the group is computed and added
// number by number, and the list is packed back into the record. A kind that takes an index is
// checked against the table row at its own position, so the rows must keep the order of the kinds.
// A non-empty error text stops the expansion before the list is touched.
struct TIndexedGroupRow {
    int First, Last;      // the accepted indexes
    int Step;             // 10 for the decine, else 1
    const char* Message;  // followed by the text as typed
};

// The kinds that take an index: cadenza .. cifra pura.
constexpr std::array<TIndexedGroupRow, 10> IndexedGroups = {{
    {0, 9, 1, "Cadenza sbagliata : "},
    {10, 90, 10, "Decina sbagliata : "},
    {1, 9, 1, "Figura sbagliata : "},
    {1, 8, 1, "Quartina Radicale sbagliata : "},
    {1, 18, 1, "Cinquina Pentagonale sbagliata : "},
    {1, 15, 1, "Sestina Esagonale sbagliata : "},
    {1, 45, 1, "Terzina Simmetrica sbagliata : "},
    {1, 22, 1, "Quartina Simmetrica sbagliata : "},
    {1, 15, 1, "Sestina Simmetrica sbagliata : "},
    {1, 9, 1, "Cifra Pura sbagliata : "},
}};

// Row i - 1 belongs to index i. Each row is three pairs that sum to 91, as 1 + 90, 30 + 61 and 31
// + 60 in the first.
constexpr uint8_t SestinaSimmetricaTable[15][6] = {
    {1, 90, 30, 61, 31, 60},  {2, 89, 32, 59, 62, 29},  {3, 88, 33, 58, 63, 28},  {4, 87, 34, 57, 64, 27},
    {5, 86, 35, 56, 65, 26},  {6, 85, 36, 55, 66, 25},  {7, 84, 37, 54, 67, 24},  {8, 83, 38, 53, 68, 23},
    {9, 82, 39, 52, 69, 22},  {10, 81, 40, 51, 70, 21}, {11, 80, 41, 50, 71, 20}, {12, 79, 42, 49, 72, 19},
    {13, 78, 43, 48, 73, 18}, {14, 77, 44, 47, 74, 17}, {15, 76, 45, 46, 75, 16},
};

// Row i - 1 belongs to index i. Rows overlap (13 is in the first and the third), so adding two
// groups relies on AddGroupNumber to skip repeats.
constexpr uint8_t CifraPuraTable[9][9] = {
    {1, 11, 13, 15, 17, 19, 31, 51, 71}, {2, 20, 22, 24, 26, 28, 42, 62, 82}, {3, 13, 31, 33, 35, 37, 39, 53, 73},
    {4, 24, 40, 42, 44, 46, 48, 64, 84}, {5, 15, 35, 51, 53, 55, 57, 59, 75}, {6, 26, 46, 60, 62, 64, 66, 68, 86},
    {7, 17, 37, 57, 71, 73, 75, 77, 79}, {8, 28, 48, 68, 80, 82, 84, 86, 88}, {9, 19, 39, 59, 79, 20, 40, 60, 80},
};

// The whole number in text, leading blanks allowed; nothing for any other text.
std::optional<int> WholeNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Blank text must not pass as 0, which is a valid index for the cadenza.
    if (i == text.size()) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // value is at most 100000 before this step, so the product cannot overflow an int.
        value = value * 10 + (text[i] - '0');
        if (value > 100000) return std::nullopt;  // beyond every range
    }
    return value;
}

// i must already lie in the kind's range: the table kinds use i - 1 as a row without a check.
std::vector<uint8_t> IndexedGroup(uint16_t kind, int i)
{
    std::vector<uint8_t> n;
    auto add = [&](int v) { n.push_back(uint8_t(v)); };
    switch (kind) {
    case ngCadenza:
        // Index 0 starts at 10, since 0 is not a Lotto number: 0 gives 10, 20 .. 90 and 1 gives 1,
        // 11 .. 81.
        for (int v = i == 0 ? 10 : i; v <= 90; v += 10) add(v);
        break;
    case ngDecina:
        // The last decina would run on to 99, so it takes 90 and then 1 to 9.
        if (i == 90) {
            add(90);
            for (int v = 1; v <= 9; ++v) add(v);
        } else {
            for (int v = i; v <= i + 9; ++v) add(v);
        }
        break;
    case ngFigura:
        for (int v = i; v <= i + 81; v += 9) add(v);
        break;
    case ngQuartinaRadicale:
        // Index 8 gives 8, 80, 88 and 89; 9 would give 99, which is why the range ends at 8.
        for (int v : {i, 10 * i, 11 * i, 10 * i + 9}) add(v);
        break;
    case ngCinquinaPentagonale:
        for (int v = i; v <= 90; v += 18) add(v);
        break;
    case ngSestinaEsagonale:
        for (int v = i; v <= 90; v += 15) add(v);
        break;
    case ngTerzinaSimmetrica:
        for (int v : {i, 2 * i, 91 - i}) add(v);
        break;
    case ngQuartinaSimmetrica:
        // Index 10 gives 10, 36, 55 and 81. At 23 the first two numbers would coincide, so the
        // range ends at 22.
        for (int v : {i, 46 - i, 45 + i, 91 - i}) add(v);
        break;
    case ngSestinaSimmetrica:
        n.assign(std::begin(SestinaSimmetricaTable[i - 1]), std::end(SestinaSimmetricaTable[i - 1]));
        break;
    case ngCifraPura:
        n.assign(std::begin(CifraPuraTable[i - 1]), std::end(CifraPuraTable[i - 1]));
        break;
    }
    return n;
}

}  // namespace

TNumberGroup NumberGroupNumbers(uint16_t kind, std::string_view text)
{
    TNumberGroup group;
    if (kind < IndexedGroups.size()) {
        const TIndexedGroupRow& row = IndexedGroups[kind];
        const std::optional<int> index = WholeNumber(text);
        // The step test refuses a decina such as 25: 25 - 10 leaves a remainder of 5.
        if (!index || *index < row.First || *index > row.Last || (*index - row.First) % row.Step != 0) {
            group.Error = row.Message + std::string(text);
            return group;
        }
        group.Numbers = IndexedGroup(kind, *index);
        return group;
    }
    auto range = [&](int first, int last, int step) {
        for (int v = first; v <= last; v += step) group.Numbers.push_back(uint8_t(v));
    };
    switch (kind) {
    case ngRepeatedDigits: range(11, 88, 11); break;
    case ngEvenNumbers: range(2, 90, 2); break;
    case ngOddNumbers: range(1, 89, 2); break;
    case ngFirstHalf: range(1, 45, 1); break;
    case ngSecondHalf: range(46, 90, 1); break;
    default: break;
    }
    return group;
}

void AddGroupNumber(TNumberList& list, int n)
{
    const std::string text = std::to_string(n);
    // The comparison is between texts, so it depends on entries having no leading zero.
    if (std::find(list.begin(), list.end(), text) != list.end()) return;
    auto free = std::find(list.begin(), list.end(), std::string());
    if (free != list.end()) *free = text;
}

void ExpandNumberGroup(uint16_t kind, std::string_view text, TNumberList& list)
{
    const TNumberGroup group = NumberGroupNumbers(kind, text);
    if (!group.Error.empty()) {
        ArchiveMessages().Error(group.Error);
        return;
    }
    for (uint8_t n : group.Numbers) AddGroupNumber(list, n);
}

void ExpandNumberGroupRecord(uint16_t kind, const std::string& text, std::vector<uint8_t>& rows)
{
    constexpr size_t field = 3;
    // The record is only ever lengthened; whatever follows the first 90 fields stays as it is.
    if (rows.size() < field * 90) rows.resize(field * 90, 0);
    TNumberList list;
    for (size_t i = 0; i < list.size(); ++i) {
        const uint8_t* f = rows.data() + i * field;
        // A length byte above 2 is cut to the field's two characters, so the read stays inside the
        // field.
        list[i].assign(reinterpret_cast<const char*>(f + 1), std::min<uint8_t>(f[0], 2));
    }
    ExpandNumberGroup(kind, text, list);
    for (size_t i = 0; i < list.size(); ++i) {
        uint8_t* f = rows.data() + i * field;
        f[0] = uint8_t(list[i].size());
        // Unused characters are written as zero, so a field holds no remains of an earlier text.
        f[1] = list[i].size() > 0 ? uint8_t(list[i][0]) : 0;
        f[2] = list[i].size() > 1 ? uint8_t(list[i][1]) : 0;
    }
}
