// The reduction matrix file (".MAT"): its three header forms (14 bytes for Totocalcio and Totip, 13
// for Totogol and Enalotto, 13 for Lotto), its rows of place bytes, the cell texts of the rows as the
// editor shows them, the guarantee coded in the file names, and the search of a directory by mask.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_source.h"
#include "core/game.h"
#include "core/real6.h"
#include "core/short_text.h"

enum class TMatrixForm : uint8_t { Signs, Numbers, Lotto };

// Totocalcio and Totip Signs, Totogol and Enalotto Numbers, Lotto Lotto; Tris and no game Signs.
TMatrixForm MatrixFormOf(TGame game);
size_t MatrixHeaderSize(TMatrixForm form);
constexpr int MatrixMaxPlaces = 13;
// The most rows the commands make or convert.
constexpr int MatrixMaxRows = 9999;

struct TMatrixHeader {
    uint8_t Triples = 0;
    uint8_t Doubles = 0;
    uint8_t LowestErrors = 0;
    uint8_t HighestErrors = 0;
    uint8_t Numbers = 0;
    uint8_t Fixed = 0;
    uint8_t MultipleWins = 0;
    uint8_t GuaranteeLevel = 0;
    uint8_t LottoRowLength = 0;
    uint8_t LottoExtra = 0;
    uint16_t ColumnCount = 0;
    uint16_t GroupCount = 0;
    Real6 ReductionRatio{};
    // Places of a row: Triples + Doubles, 8 (Totogol), 6 (Enalotto) or LottoRowLength.
    int RowLength = 0;

    friend bool operator==(const TMatrixHeader&, const TMatrixHeader&) = default;
};

// The header bytes of the game's form. Totogol and Enalotto write 0 in the reserved byte; Lotto writes
// GroupCount as its ColumnCount.
std::vector<uint8_t> EncodeMatrixHeader(TGame game, const TMatrixHeader& header);
// The header of the first bytes (at least MatrixHeaderSize); the number forms take GroupCount from
// ColumnCount. RowLength follows the game.
TMatrixHeader DecodeMatrixHeader(TGame game, const uint8_t* bytes);
int MatrixRowLength(TGame game, const TMatrixHeader& header);

// A matrix 1X2 counts as reduced when its lowest errors are not above its highest, a number matrix
// when its guarantee is below the full points (8 Totogol, 6 Enalotto and Lotto).
bool MatrixIsReduced(TGame game, const TMatrixHeader& header);

// One row: the bytes of places 1..RowLength (the others 0).
using TMatrixRowBytes = std::array<uint8_t, MatrixMaxPlaces>;

struct TMatrixData {
    TMatrixHeader Header;
    std::vector<TMatrixRowBytes> Rows;
};

enum class TMatrixLoad : uint8_t { Ok, OpenError, WrongLength, ReadError };

// The rows a file of size bytes holds after its header, from its length: the header's 16-bit count
// must be that number (modulo 65536, so a matrix of more than 65535 rows reads in full); nullopt when
// the length does not fit the header or the row length is 0.
std::optional<uint32_t> MatrixRowsFromLength(uint64_t size, size_t headerSize, int rowLength, uint16_t storedRows);
// The whole matrix of the source. The header is read, the row count checked against the length, the
// rows read; data changes only when the result is Ok.
TMatrixLoad ReadMatrix(TByteSource& source, TGame game, TMatrixData& data);
TMatrixLoad ReadMatrixFile(const std::string& path, TGame game, TMatrixData& data);
// Only the header (the lists and the catalogue); false when the file is shorter than it.
bool ReadMatrixHeaderFile(const std::string& path, TGame game, TMatrixHeader& header);
// The file's bytes: the header as it stands, then the rows.
std::vector<uint8_t> EncodeMatrix(TGame game, const TMatrixData& data);

// The cells of a row as the editor's input strip holds them: 13 texts of up to 3 characters.
using TMatrixRowRecord = std::array<TShortText<3>, MatrixMaxPlaces>;
static_assert(sizeof(TMatrixRowRecord) == 52);

// The texts of a row: the sign sets "1", "X", "1X", "2", "12", "X2", "1X2" (any other byte leaves the
// cell empty), or the numbers in decimal (0 empty).
TMatrixRowRecord MatrixRowCells(TMatrixForm form, const TMatrixRowBytes& row, int rowLength);
// The mask of a sign-set text (an "x" counts as "X"); 0 for any other text.
uint8_t SignSetOfCell(std::string_view text);
// The number of a cell, 1..highest; 0 when it is not one.
uint8_t NumberOfCell(std::string_view text, int highest);
// The largest index of a number matrix made in the editor: 32 Totogol, 90 Enalotto and Lotto.
int MatrixHighestIndex(TGame game);

enum class TMatrixRowState : uint8_t { Empty, Partial, Complete };
TMatrixRowState MatrixRowState(const TMatrixRowRecord& row, int rowLength);

// The first cell of the rows that is empty or not valid for the game: the row (from 0) and the place
// (from 0); nullopt when every row is valid.
struct TMatrixCellFault {
    size_t Row = 0;
    int Place = 0;
};
std::optional<TMatrixCellFault> FirstFaultyCell(TGame game, const std::vector<TMatrixRowRecord>& rows, int rowLength);
// The bytes of valid cells (FirstFaultyCell found nothing).
TMatrixRowBytes MatrixRowBytes(TGame game, const TMatrixRowRecord& row, int rowLength);

// The single columns of a 1X2 matrix: the sum over the rows of the product of their sign counts.
uint64_t CountMatrixColumns1X2(const std::vector<TMatrixRowBytes>& rows, int rowLength);

// The file-name code of a count: "0".."9", then "A" for 10, "B" for 11 and on.
char MatrixCountChar(int n);
// The count of a code character; -1 for one that is none.
int MatrixCountOfChar(char c);
// Place p (from 1) of a name, or a blank beyond its end.
char NamePlace(std::string_view name, size_t p);

// The texts of the 1X2 guarantee code of places 5..7 of a name, for the list of the immediate reduced
// systems and for the catalogue; a code outside the table shows as the code itself.
std::string GuaranteeListText1X2(std::string_view name);
std::string GuaranteeCatalogueText1X2(std::string_view name);

// The files of dir matching mask (without regard to case), in name order, with their sizes.
struct TMatrixFileEntry {
    std::string Name;
    uint32_t Size = 0;
};
std::vector<TMatrixFileEntry> FindMatrixFiles(const std::string& dir, std::string_view mask);

// The rows a listed file holds, from its length (a count beyond 16 bits included), or the header's
// count where the length does not fit it.
uint32_t ListedMatrixRows(TGame game, const TMatrixFileEntry& file, const TMatrixHeader& header);

// The texts of the places of a Lotto matrix's name: place 5 the numbers of a column ("IN COPPIE  , "
// .. "IN NOVINE  , "), place 7 the prize ("AMBI", "TERNI", "QUATERNE", "CINQUINE", or AMBO, TERNO,
// QUATERNA, CINQUINA for a single prize); any other character as itself.
std::string LottoGroupText(char place5);
std::string LottoPrizeWord(char place7, bool single);

// nn of the masks: a count in two digits, a leading "0" below 10.
std::string TwoDigits(int n);
