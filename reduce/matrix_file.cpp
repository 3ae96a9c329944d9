// The reduction matrix file.
#include "reduce/matrix_file.h"

#include <algorithm>
#include <bit>
#include <cctype>

#include "core/formatting.h"
#include "systems/dos_files.h"
#include "tv/dos_path.h"

namespace {

// Turns the bytes of a matrix file into a header and rows of place bytes, those rows into editor
// cell texts, and both steps back again. Reading goes from a source through the header decoder to
// the row length, then the row count is checked against the file size before any row is read. The
// way back validates cells first, turns them into bytes and encodes them behind the header. The
// remaining functions work on file names and directory lists, sharing a constant table of
// guarantee codes. Nothing here keeps state between calls, so the caller's game must match the
// file at every step.
uint16_t Word(const uint8_t* p)
{
    // The low byte comes first whatever the host's byte order: bytes 34 12 (hex) give 0x1234.
    return uint16_t(p[0] | (p[1] << 8));
}

void PutWord(std::vector<uint8_t>& out, uint16_t w)
{
    out.push_back(uint8_t(w & 0xFF));
    out.push_back(uint8_t(w >> 8));
}

// The index is the mask itself: bit 0 stands for "1", bit 1 for "X", bit 2 for "2", so 5 = 1 + 4
// is "12". Lookups run both ways through this order, so entries must not be moved.
constexpr std::array<const char*, 8> kSignSetTexts = {"", "1", "X", "1X", "2", "12", "X2", "1X2"};

struct TGuaranteeCode {
    const char* Code;
    const char* ListText;
    const char* CatalogueText;
};

// List texts are all 19 characters wide and catalogue texts 10, which keeps the lists aligned; the
// fallbacks for unknown codes pad to the same widths.
constexpr TGuaranteeCode kGuaranteeCodes[] = {
    {"ASS", "Assoluto         : ", "ASSOLUTO -"}, {"0-3", "Corr. 0-3 Errori : ", "0-3 ERR. -"},
    {"0-4", "Corr. 0-4 Errori : ", "0-4 ERR. -"}, {"0-5", "Corr. 0-5 Errori : ", "0-5 ERR. -"},
    {"0-6", "Corr. 0-6 Errori : ", "0-6 ERR. -"}, {"0-7", "Corr. 0-7 Errori : ", "0-7 ERR. -"},
    {"3-6", "Corr. 3-6 Errori : ", "3-6 ERR. -"}, {"4-7", "Corr. 4-7 Errori : ", "4-7 ERR. -"},
    {"BIR", "Birid. Assoluto  : ", "BIR.ASS. -"},
};

// Always three characters, upper-cased: a name too short for places 5 to 7 gives blanks, which
// match no table entry.
std::string CodeOf(std::string_view name)
{
    std::string code;
    for (size_t p = 5; p <= 7; ++p) code += char(std::toupper(static_cast<unsigned char>(NamePlace(name, p))));
    return code;
}

const TGuaranteeCode* FindCode(std::string_view name)
{
    const std::string code = CodeOf(name);
    for (const TGuaranteeCode& g : kGuaranteeCodes)
        if (code == g.Code) return &g;
    return nullptr;
}

}  // namespace

TMatrixForm MatrixFormOf(TGame game)
{
    switch (game) {
    case TGame::Totogol:
    case TGame::Enalotto: return TMatrixForm::Numbers;
    case TGame::Lotto: return TMatrixForm::Lotto;
    default: return TMatrixForm::Signs;
    }
}

// Six bytes of ratio follow 8 bytes of fields in the Signs form and 7 in the two others. The
// encoder and the decoder must keep to these sums.
size_t MatrixHeaderSize(TMatrixForm form)
{
    return form == TMatrixForm::Signs ? 14 : 13;
}

// For Signs the sum of two bytes can reach 510, and for Lotto the byte 255, so a header from a
// file may give more than MatrixMaxPlaces; ReadMatrix checks that before it fills rows.
int MatrixRowLength(TGame game, const TMatrixHeader& header)
{
    switch (game) {
    case TGame::Totogol: return 8;
    case TGame::Enalotto: return 6;
    case TGame::Lotto: return header.LottoRowLength;
    default: return header.Triples + header.Doubles;
    }
}

// RowLength is not written, since decoding derives it again from the game and the other fields. Of
// the two counts, Numbers stores ColumnCount alone and Lotto GroupCount alone.
std::vector<uint8_t> EncodeMatrixHeader(TGame game, const TMatrixHeader& h)
{
    std::vector<uint8_t> out;
    switch (MatrixFormOf(game)) {
    case TMatrixForm::Signs:
        out = {h.Triples, h.Doubles, h.LowestErrors, h.HighestErrors};
        PutWord(out, h.ColumnCount);
        PutWord(out, h.GroupCount);
        break;
    case TMatrixForm::Numbers:
        out = {h.Numbers, h.Fixed, 0};
        PutWord(out, h.ColumnCount);
        out.push_back(h.MultipleWins);
        out.push_back(h.GuaranteeLevel);
        break;
    case TMatrixForm::Lotto:
        out = {h.Numbers, h.LottoRowLength, h.MultipleWins, h.GuaranteeLevel, h.LottoExtra};
        PutWord(out, h.GroupCount);
        break;
    }
    out.insert(out.end(), h.ReductionRatio.begin(), h.ReductionRatio.end());
    return out;
}

TMatrixHeader DecodeMatrixHeader(TGame game, const uint8_t* b)
{
    // Fields that the game's form does not hold keep their zero defaults.
    TMatrixHeader h;
    size_t ratioAt = 0;
    switch (MatrixFormOf(game)) {
    case TMatrixForm::Signs:
        h.Triples = b[0];
        h.Doubles = b[1];
        h.LowestErrors = b[2];
        h.HighestErrors = b[3];
        h.ColumnCount = Word(b + 4);
        h.GroupCount = Word(b + 6);
        ratioAt = 8;
        break;
    case TMatrixForm::Numbers:
        h.Numbers = b[0];
        h.Fixed = b[1];
        h.ColumnCount = Word(b + 3);
        // The single stored count goes into both fields, so ReadMatrix can check GroupCount
        // whatever the form.
        h.GroupCount = h.ColumnCount;
        h.MultipleWins = b[5];
        h.GuaranteeLevel = b[6];
        ratioAt = 7;
        break;
    case TMatrixForm::Lotto:
        h.Numbers = b[0];
        h.LottoRowLength = b[1];
        h.MultipleWins = b[2];
        h.GuaranteeLevel = b[3];
        h.LottoExtra = b[4];
        h.ColumnCount = Word(b + 5);
        h.GroupCount = h.ColumnCount;
        ratioAt = 7;
        break;
    }
    for (size_t i = 0; i < 6; ++i) h.ReductionRatio[i] = b[ratioAt + i];
    // Must come after the switch, because the length is worked out from fields just decoded.
    h.RowLength = MatrixRowLength(game, h);
    return h;
}

bool MatrixIsReduced(TGame game, const TMatrixHeader& h)
{
    switch (game) {
    case TGame::Totogol: return h.GuaranteeLevel < 8;
    case TGame::Enalotto:
    case TGame::Lotto: return h.GuaranteeLevel < 6;
    default: return h.LowestErrors <= h.HighestErrors;
    }
}

std::optional<uint32_t> MatrixRowsFromLength(uint64_t size, size_t headerSize, int rowLength, uint16_t storedRows)
{
    // The size test comes before the subtraction, which would otherwise wrap round to a huge
    // unsigned number; the row length test prevents a division by zero.
    if (rowLength <= 0 || size < headerSize) return std::nullopt;
    const uint64_t rows = (size - headerSize) / uint64_t(rowLength);
    // With a 14-byte header and rows of 13, a size of 852034 gives 65540 rows, whose low 16 bits
    // are 4, so the header must say 4. The division drops a remainder shorter than a row, so such
    // trailing bytes do not cause a refusal.
    if (rows > UINT32_MAX || uint16_t(rows & 0xFFFF) != storedRows) return std::nullopt;
    return uint32_t(rows);
}

TMatrixLoad ReadMatrix(TByteSource& source, TGame game, TMatrixData& data)
{
    const size_t headerSize = MatrixHeaderSize(MatrixFormOf(game));
    uint8_t head[14] = {};
    if (source.Size() < headerSize) return TMatrixLoad::WrongLength;
    if (!source.ReadAt(0, head, headerSize)) return TMatrixLoad::ReadError;
    const TMatrixHeader header = DecodeMatrixHeader(game, head);
    // Each row is an array of 13 bytes, and a longer row would be written past its end by the copy
    // below.
    if (header.RowLength > MatrixMaxPlaces) return TMatrixLoad::WrongLength;
    const std::optional<uint32_t> rows =
        MatrixRowsFromLength(source.Size(), headerSize, header.RowLength, header.GroupCount);
    if (!rows) return TMatrixLoad::WrongLength;
    // Rows start as zeros, so the places beyond the row length stay 0.
    std::vector<TMatrixRowBytes> read(*rows);
    const size_t length = size_t(header.RowLength);
    std::vector<uint8_t> block(length * 4096);
    // Reads blocks of up to 4096 rows: 10000 rows come as 4096, 4096 and 1808.
    for (uint32_t done = 0; done < *rows;) {
        const uint32_t n = std::min<uint32_t>(4096, *rows - done);
        if (!source.ReadAt(headerSize + uint64_t(done) * length, block.data(), n * length)) return TMatrixLoad::ReadError;
        for (uint32_t r = 0; r < n; ++r)
            for (size_t p = 0; p < length; ++p) read[done + r][p] = block[r * length + p];
        done += n;
    }
    // The caller's data is touched only from here on, after the last read has succeeded.
    data.Header = header;
    data.Rows = std::move(read);
    return TMatrixLoad::Ok;
}

TMatrixLoad ReadMatrixFile(const std::string& path, TGame game, TMatrixData& data)
{
    std::unique_ptr<TFileSource> source = TFileSource::Open(path, 1024);
    if (!source) return TMatrixLoad::OpenError;
    return ReadMatrix(*source, game, data);
}

// Checks neither the row length nor the count against the file size; header is left as it was on
// failure.
bool ReadMatrixHeaderFile(const std::string& path, TGame game, TMatrixHeader& header)
{
    std::unique_ptr<TFileSource> source = TFileSource::Open(path, 64);
    const size_t headerSize = MatrixHeaderSize(MatrixFormOf(game));
    uint8_t head[14] = {};
    if (!source || !source->ReadAt(0, head, headerSize)) return false;
    header = DecodeMatrixHeader(game, head);
    return true;
}

// The counts are not taken from Rows. ReadMatrix accepts the result only if GroupCount (Signs,
// Lotto) or ColumnCount (Numbers) was set beforehand to the number of rows, modulo 65536.
std::vector<uint8_t> EncodeMatrix(TGame game, const TMatrixData& data)
{
    std::vector<uint8_t> out = EncodeMatrixHeader(game, data.Header);
    const int length = data.Header.RowLength;
    out.reserve(out.size() + data.Rows.size() * size_t(length));
    for (const TMatrixRowBytes& row : data.Rows)
        for (int p = 0; p < length && p < MatrixMaxPlaces; ++p) out.push_back(row[size_t(p)]);
    return out;
}

TMatrixRowRecord MatrixRowCells(TMatrixForm form, const TMatrixRowBytes& row, int rowLength)
{
    TMatrixRowRecord cells{};
    for (int p = 0; p < rowLength && p < MatrixMaxPlaces; ++p) {
        const uint8_t b = row[size_t(p)];
        if (form == TMatrixForm::Signs)
            cells[size_t(p)].Assign(b < kSignSetTexts.size() ? kSignSetTexts[b] : "");
        else if (b != 0)
            cells[size_t(p)].Assign(std::to_string(b));
    }
    return cells;
}

uint8_t SignSetOfCell(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c == 'x') c = 'X';
    // Starts at 1 because index 0 is the empty text, which is no sign set. The match is exact, so
    // "x2" gives 6 but "2X" gives 0.
    for (size_t m = 1; m < kSignSetTexts.size(); ++m)
        if (upper == kSignSetTexts[m]) return uint8_t(m);
    return 0;
}

uint8_t NumberOfCell(std::string_view text, int highest)
{
    // Three characters keep n at 999 or less. Leading zeros are accepted: "007" is 7. The result
    // is a byte, so highest must not exceed 255.
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= highest ? uint8_t(n) : 0;
}

int MatrixHighestIndex(TGame game)
{
    return game == TGame::Totogol ? 32 : 90;
}

// Counts cells with some text without judging it, so a Complete row may still hold a cell that
// FirstFaultyCell rejects.
TMatrixRowState MatrixRowState(const TMatrixRowRecord& row, int rowLength)
{
    int filled = 0;
    for (int p = 0; p < rowLength && p < MatrixMaxPlaces; ++p)
        if (row[size_t(p)].Size() > 0) ++filled;
    if (filled == 0) return TMatrixRowState::Empty;
    return filled == rowLength ? TMatrixRowState::Complete : TMatrixRowState::Partial;
}

std::optional<TMatrixCellFault> FirstFaultyCell(TGame game, const std::vector<TMatrixRowRecord>& rows, int rowLength)
{
    const bool signs = MatrixFormOf(game) == TMatrixForm::Signs;
    const int highest = MatrixHighestIndex(game);
    // Goes through a whole row before the next, so the fault returned is the earliest place of the
    // earliest faulty row.
    for (size_t r = 0; r < rows.size(); ++r)
        for (int p = 0; p < rowLength && p < MatrixMaxPlaces; ++p) {
            const std::string text = rows[r][size_t(p)].Text();
            if ((signs ? SignSetOfCell(text) : NumberOfCell(text, highest)) == 0) return TMatrixCellFault{r, p};
        }
    return std::nullopt;
}

TMatrixRowBytes MatrixRowBytes(TGame game, const TMatrixRowRecord& row, int rowLength)
{
    const bool signs = MatrixFormOf(game) == TMatrixForm::Signs;
    const int highest = MatrixHighestIndex(game);
    TMatrixRowBytes bytes{};
    for (int p = 0; p < rowLength && p < MatrixMaxPlaces; ++p) {
        const std::string text = row[size_t(p)].Text();
        // A cell that is not valid becomes 0, the same byte as an empty one, hence the need to
        // check beforehand.
        bytes[size_t(p)] = signs ? SignSetOfCell(text) : NumberOfCell(text, highest);
    }
    return bytes;
}

uint64_t CountMatrixColumns1X2(const std::vector<TMatrixRowBytes>& rows, int rowLength)
{
    uint64_t total = 0;
    for (const TMatrixRowBytes& row : rows) {
        uint64_t product = 1;
        // The set bits are the signs played: bytes 7, 3 and 1 give 3 * 2 * 1 = 6 columns. A place
        // of 0 makes the product 0, so its row adds nothing.
        for (int p = 0; p < rowLength && p < MatrixMaxPlaces; ++p) product *= uint64_t(std::popcount(uint8_t(row[size_t(p)] & 7)));
        total += product;
    }
    return total;
}

// MatrixCountOfChar turns the character back into the count for 0 to 35, where 35 is "Z".
char MatrixCountChar(int n)
{
    if (n < 0) return '?';
    return n < 10 ? char('0' + n) : char('A' + (n - 10));
}

int MatrixCountOfChar(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    const char u = char(std::toupper(static_cast<unsigned char>(c)));
    if (u >= 'A' && u <= 'Z') return 10 + (u - 'A');
    return -1;
}

char NamePlace(std::string_view name, size_t p)
{
    // Testing p >= 1 first keeps p - 1 from wrapping when p is 0.
    return p >= 1 && p <= name.size() ? name[p - 1] : ' ';
}

std::string GuaranteeListText1X2(std::string_view name)
{
    if (const TGuaranteeCode* g = FindCode(name)) return g->ListText;
    return PadRight("Garanzia " + CodeOf(name), 17) + ": ";
}

std::string GuaranteeCatalogueText1X2(std::string_view name)
{
    if (const TGuaranteeCode* g = FindCode(name)) return g->CatalogueText;
    return PadRight(CodeOf(name), 9) + "-";
}

std::vector<TMatrixFileEntry> FindMatrixFiles(const std::string& dir, std::string_view mask)
{
    std::vector<TMatrixFileEntry> found;
    std::vector<TDosDirEntry> entries;
    // An empty dir or a failed listing gives an empty result, which the caller cannot tell from a
    // directory without matches.
    if (dir.empty() || !ListDirectory(dir, entries)) return found;
    for (const TDosDirEntry& e : entries)
        if (!e.IsDirectory() && MatchDosMask(mask, e.Name)) found.push_back({e.Name, e.Size});
    return found;
}

// The stored count wraps at 65536, so the length restores it: a Totogol file of 524333 bytes with
// a count of 4 has (524333 - 13) / 8 = 65540 rows.
uint32_t ListedMatrixRows(TGame game, const TMatrixFileEntry& file, const TMatrixHeader& h)
{
    const std::optional<uint32_t> rows =
        MatrixRowsFromLength(file.Size, MatrixHeaderSize(MatrixFormOf(game)), h.RowLength, h.ColumnCount);
    return rows ? *rows : h.ColumnCount;
}

std::string LottoGroupText(char place5)
{
    static constexpr const char* texts[] = {"IN COPPIE  , ", "IN TERNE   , ", "IN QUATERNE, ", "IN CINQUINE, ",
                                            "IN SESTINE , ", "IN SETTINE , ", "IN OTTINE  , ", "IN NOVINE  , "};
    // The digit less '2' is the index, so '3' picks "IN TERNE   , ". Other characters are padded
    // to the same 13 columns.
    return place5 >= '2' && place5 <= '9' ? texts[place5 - '2'] : PadRight(std::string("IN ") + place5, 11) + ", ";
}

std::string LottoPrizeWord(char place7, bool single)
{
    static constexpr const char* many[] = {"AMBI", "TERNI", "QUATERNE", "CINQUINE"};
    static constexpr const char* one[] = {"AMBO", "TERNO", "QUATERNA", "CINQUINA"};
    // Unlike the group text, the word is not padded, so its width varies.
    return place7 >= '2' && place7 <= '5' ? (single ? one : many)[place7 - '2'] : std::string(1, place7);
}

std::string TwoDigits(int n)
{
    // Numbers from 10 up keep all their digits (100 stays "100"), and negative ones get no leading
    // zero.
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}
