// The listing layouts of the six games and the reading of their blocks.
#include "reports/listing_layouts.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "core/formatting.h"
#include "core/game_settings.h"
#include "core/number_sets.h"
#include "core/product.h"
#include "core/run_records.h"
#include "core/sign_columns.h"
#include "core/system_state.h"
#include "core/totogol_boxes.h"
#include "core/tris_tickets.h"
#include "reports/report_heading.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_print_settings.h"

namespace {

// Prints one copy of a column file as printer text, block by block. PrintListingLayout makes a
// TCopy, whose Print chooses the layout, sends the setup codes and the heading, goes to the first
// slip and then repeats page check, read, print and send until the data end, an error or a stop.
// Signs and numbers are unpacked into cells, which the grid tables or the Lotto routine print;
// Tris tickets stay packed until printed. Reading advances SlipsReadCount past the whole block, so
// the printing routines count back from it to number the slips.
constexpr std::string_view LineEnd = "\r\n";
// The buffers of TCopy are sized by this and ReadListingBlock does not test against it, so the
// block slips of a layout times the columns of a slip must not exceed it.
constexpr int MaxBlockColumns = 120;
// The compact Tris layout fills this exactly, with a capacity of 50 tickets.
constexpr int MaxBlockTickets = 50;

// SignWide prints a set of signs in three characters, SignNarrow a single sign in one, Number two
// places and a blank.
enum class TCell : uint8_t { SignWide, SignNarrow, Number };
enum class TRowPrefix : uint8_t { Normal1X2, Compact1X2, NormalNumbers, CompactNumbers };

// Row r sets bit r, so bit 0 stays free and {3, 6, 9} gives 8 + 64 + 512 = 584. RowPrefix tests
// the same bit with the row number.
constexpr uint16_t Rows(std::initializer_list<int> rows)
{
    uint16_t bits = 0;
    for (int r : rows) bits = uint16_t(bits | (1u << r));
    return bits;
}

// One row of the grid layouts' table: the block, the pages, the rows, the slip header (blanks, the
// slip number of so many digits, blanks), the cells and what stands between them.
struct TGridShape {
    // Times the columns of a slip, this is the BlockCapacity that ReadListingBlock fills.
    uint8_t BlockSlips;
    // The page check uses this count until the first form feed and LaterPageBlocks from then on.
    uint8_t FirstPageBlocks;
    uint8_t LaterPageBlocks;
    uint8_t Rows;
    // Together with BlanksBeforeNumber this spans the row prefix, so that a slip number starts
    // over its first cell. For Normal1X2 7 + 1 = 8: a blank, the double-width title character, two
    // blanks, two digits and a blank.
    uint8_t LeadBlanks;
    uint8_t BlanksBeforeNumber;
    uint8_t Digits;
    // The two blanks and the digits must add up to the printed width of a slip. Enalotto has five
    // columns a slip: 2 + 5 + 9 = 16, which is five cells of three characters and the slip
    // separator.
    uint8_t BlanksAfterNumber;
    TCell Cell;
    // This applies after the cells inside a slip; after the last cell of a slip SlipSeparator
    // decides instead.
    bool CellSeparator;
    bool SlipSeparator;
    uint8_t BlankLinesAfter;
    uint16_t UnderlinedRows;
    TRowPrefix Prefix;
};

constexpr uint16_t Thirds = Rows({3, 6, 9});
constexpr uint16_t Evens = Rows({2, 4, 6, 8, 10});
using enum TCell;
using enum TRowPrefix;

// PrintListing1X2 [Totocalcio, Totip][not condensed, condensed]
constexpr TGridShape Normal1X2Shapes[2][2] = {
    {{13, 5, 5, 13, 7, 1, 4, 0, SignNarrow, false, true, 1, Thirds, Normal1X2},
     {4, 5, 5, 13, 7, 1, 4, 11, SignWide, true, true, 2, Thirds, Normal1X2}},
    {{8, 5, 5, 12, 7, 1, 4, 4, SignNarrow, false, true, 1, Evens, Normal1X2},
     {2, 5, 5, 12, 7, 1, 3, 28, SignWide, true, true, 2, Evens, Normal1X2}},
};
// PrintCompactListing1X2
constexpr TGridShape Compact1X2Shapes[2][2] = {
    {{25, 5, 5, 13, 6, 1, 4, 0, SignNarrow, false, true, 1, 0, Compact1X2},
     {8, 5, 5, 13, 6, 1, 4, 10, SignWide, true, false, 0, 0, Compact1X2}},
    {{15, 5, 6, 12, 6, 1, 4, 3, SignNarrow, false, false, 0, 0, Compact1X2},
     {4, 5, 6, 12, 7, 0, 3, 28, SignWide, true, false, 0, 0, Compact1X2}},
};
// PrintListingTotogol, PrintCompactListingTotogol [not condensed, condensed]
constexpr TGridShape TotogolShapes[2][2] = {
    {{3, 6, 7, 8, 4, 1, 5, 13, Number, false, true, 2, 0, NormalNumbers},
     {3, 4, 5, 13, 4, 1, 5, 13, Number, false, true, 2, 0, NormalNumbers}},
    {{7, 8, 9, 8, 4, 1, 5, 12, Number, false, false, 0, 0, CompactNumbers},
     {7, 5, 6, 13, 4, 1, 5, 12, Number, false, false, 0, 0, CompactNumbers}},
};
// PrintListingEnalotto, PrintCompactListingEnalotto [not condensed, condensed]
constexpr TGridShape EnalottoShapes[2][2] = {
    {{4, 9, 10, 6, 3, 2, 5, 9, Number, false, true, 1, 0, NormalNumbers},
     {4, 5, 6, 10, 3, 2, 5, 9, Number, false, true, 1, 0, NormalNumbers}},
    {{7, 11, 12, 6, 4, 0, 5, 11, Number, false, true, 0, 0, CompactNumbers},
     {7, 6, 7, 10, 4, 0, 5, 11, Number, false, true, 0, 0, CompactNumbers}},
};

// The titles printed down the left margin, a character a row.
std::string_view ListingTitle(TGame game)
{
    // RowPrefix takes the character at row - 1 without a test, so a title needs at least as many
    // characters as the tallest grid of its game has rows, blanks included: 13 for Totogol
    // condensed.
    switch (game) {
    case TGame::Totocalcio: return " TOTOCALCIO  ";
    case TGame::Totip: return "   TOTIP+   ";
    case TGame::Totogol: return "TOTOGOL       ";
    case TGame::Enalotto: return "SUPENA    ";
    default: return "";
    }
}

// The wide and narrow renderings of a set of signs, by its value 0..7.
constexpr std::string_view WideSigns[8] = {"", "1  ", "X  ", "1X ", "2  ", "12 ", "X2 ", "1X2"};
// A set adds 1 for "1", 2 for "X" and 4 for "2", so 5 is "12 " in the wide table. Only single
// signs have a narrow form; the zero entries write nothing.
constexpr char NarrowSigns[8] = {0, '1', 'X', 0, '2', 0, 0, 0};

// The index is the bit number in the trailer's flags, with bit 10 for all wheels.
constexpr std::string_view WheelTexts[11] = {"Bari ",   "Cagliari ", "Firenze ", "Genova ", "Milano ",    "Napoli ",
                                             "Palermo ", "Roma ",     "Torino ",  "Venezia ", ">> TUTTE <<"};

// The bytes of one block, handed to the printer at its end. A row of a grid is written through Room
// and Commit: its room is made once, and its characters go in without a test each.
class TBlockText {
public:
    // The string's size is the room at hand, not the length of the text, which used_ holds.
    TBlockText() : text_(16384, '\0') {}
    // Room for n more bytes, at the end of what is there.
    char* Room(size_t n)
    {
        // Growing may move the buffer, so a pointer from an earlier call is invalid after another
        // Room or Add. The size at least doubles, which keeps repeated growth rare.
        if (used_ + n > text_.size()) text_.resize(std::max(text_.size() * 2, used_ + n));
        return text_.data() + used_;
    }
    // The bytes written into the room end at end.
    void Commit(const char* end) { used_ = size_t(end - text_.data()); }
    void Add(std::string_view s)
    {
        std::memcpy(Room(s.size()), s.data(), s.size());
        used_ += s.size();
    }
    void Add(char c)
    {
        *Room(1) = c;
        ++used_;
    }
    void Blanks(size_t n)
    {
        std::memset(Room(n), ' ', n);
        used_ += n;
    }
    void End() { Add(LineEnd); }
    // n in digits places, zeros before (a longer number keeps all its digits).
    void ZeroPadded(int64_t n, int digits)
    {
        // The digits come out lowest first and are written back in reverse: 37 in five places is
        // stored as "73" and printed as "00037". A negative number counts as 0, and 24 places are
        // enough for the 20 digits of a 64-bit value.
        char d[24];
        int count = 0;
        uint64_t v = n < 0 ? 0 : uint64_t(n);
        do {
            d[count++] = char('0' + v % 10);
            v /= 10;
        } while (v != 0);
        for (int i = count; i < digits; ++i) Add('0');
        while (count > 0) Add(d[--count]);
    }
    // 1..99 right-aligned in two places.
    void TwoPlaces(int n)
    {
        // 7 gives a blank and "7", 42 gives "42"; of a number above 99 only the last two digits
        // would remain.
        char* p = Room(2);
        p[0] = n >= 10 ? char('0' + n / 10 % 10) : ' ';
        p[1] = char('0' + n % 10);
        used_ += 2;
    }
    void Plain(int64_t n) { Add(std::to_string(n)); }
    void SendTo(TPrinterText& out)
    {
        // Only the length is reset, so the next block reuses the memory. Whether sending worked is
        // asked of the printer text in BlockDone.
        out.Send(std::string_view(text_.data(), used_));
        used_ = 0;
    }

private:
    std::string text_;
    size_t used_ = 0;
};

// The reading and printing of one copy.
class TCopy {
public:
    explicit TCopy(TListingRun& run)
        : run_(run), s_(run.State), reader_(run.Reader), game_(reader_.Game()),
          family_(GameFacts(game_).Family), perSlip_(GameFacts(game_).ColumnsPerSlip), recordSize_(reader_.RecordSize())
    {
    }

    TListingEnd Print(TListingLayout layout);

private:
    // ReadListingBlock: the next block into the buffer.
    void ReadListingBlock();
    // The page check before a block: a form feed and the page line once the page holds its blocks.
    void PageCheck(bool compactLayout);
    // After a block: handed to the printer, the progress told; false to end the copy here.
    bool BlockDone();
    void PrintGridBlock(const TGridShape& shape);
    void RowPrefix(const TGridShape& shape, int row);
    void PrintTrisBlock();
    void PrintCompactTrisBlock();
    bool StartLotto();
    void PrintLottoBlock();
    TTrisTicketRecord Ticket(int index) const
    {
        // The fixed-size span needs exactly TrisTicketRecordSize bytes, so the 16 here must agree
        // with it.
        return ReadTrisTicketRecord(std::span<const uint8_t, TrisTicketRecordSize>(tickets_.data() + index * 16, 16));
    }
    const uint8_t* Cells(int index) const { return cells_.data() + index * MaxSignPositions; }

    // Members are initialised in the order of declaration: reader_ must stay before game_, and
    // game_ before the family and slip size taken from it.
    TListingRun& run_;
    TListingState& s_;
    TColumnFileReader& reader_;
    TGame game_;
    TGameFamily family_;
    int perSlip_;
    size_t recordSize_;
    TBlockText text_;
    // Blocks printed on the current page; in the compact Tris layout, tickets.
    int lineCounter_ = 0;
    int blocksPerPage_ = 0;
    int laterPageBlocks_ = 0;
    // Column after column, MaxSignPositions bytes apart, for number sets as well as for signs.
    std::array<uint8_t, MaxBlockColumns * MaxSignPositions> cells_{};
    std::array<uint8_t, MaxBlockTickets * TrisTicketRecordSize> tickets_{};
    std::array<uint8_t, MaxBlockColumns * 16> raw_{};
};

void TCopy::ReadListingBlock()
{
    // Cleared first, so that a failed read leaves no columns of the previous block to print.
    s_.BlockColumnCount = 0;
    const int64_t end = reader_.ColumnDataEnd;
    const int64_t at = int64_t(reader_.Position());
    // Only whole records before the trailer count, as the division drops a broken piece; a place
    // at or past the end gives 0.
    const int64_t ahead = at < end ? (end - at) / int64_t(recordSize_) : 0;
    // The last block may be short, or empty when the first slip lies past the data; the printing
    // routines leave blanks for what is missing.
    const int n = int(std::min<int64_t>(s_.BlockCapacity, ahead));
    if (n > 0 && !reader_.ReadColumnRecords(raw_.data(), recordSize_, size_t(n))) {
        PrintError(ColumnReadErrorMessage());
        s_.PrintStopState = psReadError;
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint8_t* record = raw_.data() + size_t(i) * recordSize_;
        uint8_t* cells = cells_.data() + i * MaxSignPositions;
        // Starting from zeros makes unused positions print as blanks in a number grid. A Tris
        // record goes to tickets_ instead, and its cells stay zero.
        PositionBytes unpacked{};
        switch (family_) {
        case TGameFamily::SignGames:
            unpacked = UnpackSignPlanes(ReadThreeWordRecord(std::span<const uint8_t, 6>(record, 6)));
            break;
        case TGameFamily::Totogol:
            unpacked = BitsToPositions32(ReadThreeWordRecord(std::span<const uint8_t, 6>(record, 6)));
            break;
        case TGameFamily::NumberGames:
            unpacked = BitWordsToNumberBytes(ReadNumberSetRecord(std::span<const uint8_t, 12>(record, 12)));
            break;
        case TGameFamily::Tris:
            std::copy(record, record + TrisTicketRecordSize, tickets_.data() + i * TrisTicketRecordSize);
            break;
        default: break;
        }
        std::copy(unpacked.begin(), unpacked.end(), cells);
    }
    s_.BlockColumnCount = n;
    // A short block counts in full, so that the first slip number can always be found by
    // subtracting the block's slips. When no whole record follows, the state turns to
    // psEndReached, but Print tests it only after printing, so this block still comes out.
    s_.SlipsReadCount += s_.BlockCapacity / perSlip_;
    // a piece of a record before the trailer is no column
    if (!reader_.RecordAhead(recordSize_)) s_.PrintStopState = psEndReached;
}

void TCopy::PageCheck(bool compactLayout)
{
    // This runs before a block is read, so a form feed is sent only when another block follows.
    if (lineCounter_ != blocksPerPage_ || !s_.PageBreaks) return;
    text_.Add('\x0C');
    text_.End();
    ++s_.PageNumber;
    // A compact layout has condensed type switched on, so it takes more blanks to bring the page
    // number to a similar place at the right.
    text_.Blanks(compactLayout ? 66 + 51 : 66);
    text_.Add("Pagina: ");
    text_.Plain(s_.PageNumber);
    text_.End();
    blocksPerPage_ = laterPageBlocks_;
    lineCounter_ = 0;
}

bool TCopy::BlockDone()
{
    // The block must be sent before Failed() is asked, or its own failure would go unnoticed until
    // the next one.
    text_.SendTo(run_.Out);
    if (run_.Out.Failed()) return false;
    // The callback is optional. Its refusal sets Stopped, which lets Print still send the closing
    // codes, unlike a failed output.
    if (run_.Progress && !run_.Progress(s_.SlipsReadCount)) {
        s_.Stopped = true;
        return false;
    }
    return true;
}

void TCopy::RowPrefix(const TGridShape& shape, int row)
{
    const char title = ListingTitle(game_)[size_t(row - 1)];
    switch (shape.Prefix) {
    case Normal1X2:
        // ESC - 0 ends the underline of the row above before the title is printed, and SO starts
        // double width. The length is given because the text contains a zero byte.
        text_.Add(std::string_view("\x1B-\x00 \x0E", 5));
        // ESC r selects the colour: 2 for the title character, then 0 for black again.
        if (s_.Colour) text_.Add("\x1Br\x02");
        text_.Add(title);
        if (s_.Colour) text_.Add(std::string_view("\x1Br\x00", 3));
        text_.Add("\x14 ");
        // The underline starts after the title and runs through the cells until the next row's
        // prefix. The last row of a grid is in neither set, so it does not run on into the blank
        // lines.
        if (shape.UnderlinedRows & (1u << row)) text_.Add("\x1B-\x01");
        text_.Add(' ');
        text_.TwoPlaces(row);
        text_.Add(' ');
        break;
    case Compact1X2:
        text_.Add(' ');
        text_.Add(title);
        text_.Add("  ");
        text_.TwoPlaces(row);
        text_.Add(' ');
        break;
    case NormalNumbers:
        // SO and DC4 put just the title character in double width, which is why it counts as two
        // places in the header.
        text_.Add(" \x0E");
        text_.Add(title);
        text_.Add("\x14  ");
        break;
    case CompactNumbers:
        text_.Add(' ');
        text_.Add(title);
        text_.Add("  ");
        break;
    }
}

void TCopy::PrintGridBlock(const TGridShape& shape)
{
    // the slip numbers over the slips that hold a column of the block
    text_.Blanks(shape.LeadBlanks);
    // SlipsReadCount is already the last slip of a full block: for 13 slips from slip 1 it is 13,
    // and 13 - 12 = 1.
    const int firstSlip = s_.SlipsReadCount - (shape.BlockSlips - 1);
    for (int slip = 0; slip < shape.BlockSlips; ++slip) {
        // A slip is numbered when its first column was read. With five columns a slip and 12 read,
        // the slips starting at 0, 5 and 10 get a number and the one at 15 gets blanks.
        if (slip * perSlip_ < s_.BlockColumnCount) {
            text_.Blanks(shape.BlanksBeforeNumber);
            text_.ZeroPadded(firstSlip + slip, shape.Digits);
            text_.Blanks(shape.BlanksAfterNumber);
        } else {
            text_.Blanks(size_t(shape.BlanksBeforeNumber + shape.Digits + shape.BlanksAfterNumber));
        }
    }
    text_.Add(' ');
    text_.End();
    const int columns = shape.BlockSlips * perSlip_;
    const size_t cellWidth = shape.Cell == SignNarrow ? 1 : 3;
    const int filled = std::min(s_.BlockColumnCount, columns);
    // a cell, its separator and the line end at most
    const size_t rowRoom = size_t(columns) * (cellWidth + 1) + 2;
    for (int row = 1; row <= shape.Rows; ++row) {
        RowPrefix(shape, row);
        // The room is asked for after the prefix, whose writing may move the buffer. Until Commit
        // nothing else may write to text_, because p points straight into it.
        char* const start = text_.Room(rowRoom);
        char* p = start;
        int inSlip = 0;
        for (int column = 0; column < columns; ++column) {
            if (column < filled) {
                const uint8_t value = Cells(column)[row - 1];
                switch (shape.Cell) {
                case SignWide:
                    // The test keeps the index inside the table of eight sets.
                    if (value < 8) {
                        std::memcpy(p, WideSigns[value].data(), WideSigns[value].size());
                        p += WideSigns[value].size();
                    }
                    break;
                case SignNarrow:
                    if (value < 8 && NarrowSigns[value]) *p++ = NarrowSigns[value];
                    break;
                // A zero prints as three blanks, 7 as " 7 " and 42 as "42 ".
                case Number:
                    *p++ = value >= 10 ? char('0' + value / 10 % 10) : ' ';
                    *p++ = value == 0 ? ' ' : char('0' + value % 10);
                    *p++ = ' ';
                    break;
                }
            } else {
                // Missing columns keep their width, so the separators stay in line.
                std::memset(p, ' ', cellWidth);
                p += cellWidth;
            }
            const bool lastOfSlip = ++inSlip == perSlip_;
            if (lastOfSlip) inSlip = 0;
            if (lastOfSlip ? shape.SlipSeparator : shape.CellSeparator) *p++ = ' ';
        }
        *p++ = '\r';
        *p++ = '\n';
        text_.Commit(p);
    }
    for (int i = 0; i < shape.BlankLinesAfter; ++i) text_.End();
}

// The placings a Tris bet plays, by its code.
int PlacingsPlayed(uint8_t betType)
{
    // Codes 58 to 79 play one placing, 2 to 57 and 80 to 135 play two, and the rest, code 1 among
    // them, three.
    if (betType >= 58 && betType <= 79) return 1;
    if ((betType >= 2 && betType <= 57) || (betType >= 80 && betType <= 135)) return 2;
    return 3;
}

void TCopy::PrintTrisBlock()
{
    // Two slips stand side by side, each 30 characters wide with two blanks after it, and hold two
    // tickets one above the other.
    const std::string blanks(30, ' ');
    const std::string dashes(30, '-');
    const uint16_t cost = uint16_t(SystemState().CostPerColumn[size_t(TGame::Tris)]);
    for (int side = 0; side < 2; ++side) {
        if (side * 2 < s_.BlockColumnCount) {
            text_.Add("Scheda ");
            // Both slips are already counted, so a count of 2 numbers them 1 and 2. The label,
            // five digits and 20 blanks make the 32 characters that a missing slip leaves blank.
            text_.ZeroPadded(s_.SlipsReadCount - 1 + side, 5);
            text_.Blanks(20);
        } else {
            text_.Blanks(32);
        }
    }
    text_.End();
    const std::string dashLine = dashes + "  " + dashes;
    text_.Add(dashLine);
    text_.End();
    for (int c = 0; c < 2; ++c) {
        bool present[2];
        TTrisTicketRecord ticket[2];
        for (int side = 0; side < 2; ++side) {
            // The tickets lie slip by slip, so the upper ticket of the right slip is index 2 and
            // the lower one 3.
            const int index = side * 2 + c;
            present[side] = index < s_.BlockColumnCount;
            if (present[side]) ticket[side] = Ticket(index);
        }
        for (int side = 0; side < 2; ++side) {
            if (present[side]) {
                const THorseList list = HorseBitsToList(ticket[side]);
                text_.Add(PadRight(FormatTrisBetCost(list.TicketBetType(), ticket[side].Multiplier, cost), 30));
            } else {
                text_.Add(blanks);
            }
            text_.Blanks(2);
        }
        text_.End();
        text_.Add(dashLine);
        text_.End();
        for (int placing = 1; placing <= 3; ++placing) {
            // A placing takes three lines of ten horses, both slips sharing the line.
            for (auto format : {&FormatHorses1To10, &FormatHorses11To20, &FormatHorses21To30}) {
                for (int side = 0; side < 2; ++side) {
                    // A placing that is not played leaves blanks instead of being skipped, so the
                    // other slip keeps its place on the line.
                    if (present[side] && placing <= PlacingsPlayed(ticket[side].BetType))
                        text_.Add(format(ticket[side], placing));
                    else
                        text_.Add(blanks);
                    text_.Blanks(2);
                }
                text_.End();
            }
            for (int side = 0; side < 2; ++side) {
                text_.Add(dashes);
                text_.Blanks(2);
            }
            text_.End();
        }
    }
    text_.End();
}

void TCopy::PrintCompactTrisBlock()
{
    const uint16_t cost = uint16_t(SystemState().CostPerColumn[size_t(TGame::Tris)]);
    for (int i = 1; i <= s_.BlockColumnCount; ++i) {
        // Two tickets make a slip, so the odd ones open it with its number.
        if (i % 2 == 1) {
            text_.Add("SCHEDINA N\xF8 ");
            // A block of 50 tickets counts as 25 slips: after the first block from slip 1 the
            // count is 25, so ticket 1 gives 25 - 24 = 1 and ticket 3 gives 2.
            text_.Plain(s_.SlipsReadCount - 24 + (i - 1) / 2);
            text_.End();
        }
        const TTrisTicketRecord ticket = Ticket(i - 1);
        const THorseList list = HorseBitsToList(ticket);
        text_.Add(PadRight(FormatTrisBetCost(list.TicketBetType(), ticket.Multiplier, cost), 30));
        text_.Add(" : ");
        const uint8_t code = ticket.BetType;
        // Codes 58 to 79 list one placing, code 1 three, and the others two.
        const int played = code >= 58 && code <= 79 ? 1 : code == 1 ? 3 : 2;
        for (int p = 0; p < played; ++p) {
            for (int h = 1; h <= HighestHorse; ++h)
                if (HorseInPlacing(ticket.Placings[size_t(p)], h)) {
                    text_.TwoPlaces(h);
                    text_.Add(' ');
                }
            text_.Add(" / ");
        }
        text_.End();
        // Tickets are counted here, against a page length of 50, and Print leaves out its own
        // count for this layout.
        ++lineCounter_;
    }
}

bool TCopy::StartLotto()
{
    text_.Add("RUOTE : ");
    // A Lotto file keeps its wheels in the trailer's flags, one bit for each text in WheelTexts.
    const uint16_t wheels = reader_.Trailer().Flags;
    for (int bit = 0; bit <= 10; ++bit)
        if (wheels & (1u << bit)) text_.Add(WheelTexts[bit]);
    text_.End();
    text_.Add(PrintSingleRule(79, true));
    // the numbers of the first column listed give the columns of a line
    SkipListingColumns(run_, s_.FirstSlip);
    // The place is kept because the trial read moves on; the seek below returns to it, so this
    // column is listed too.
    const uint64_t first = reader_.Position();
    // A count of 0, when no record is ahead, takes the first entry of PerLine.
    int numbers = 0;
    if (reader_.RecordAhead(recordSize_)) {
        uint8_t record[12];
        if (!reader_.ReadColumnRecord(record, 12)) {
            PrintError(ColumnReadErrorMessage());
            s_.PrintStopState = psReadError;
            return false;
        }
        for (uint8_t n : BitWordsToNumbers(ReadNumberSetRecord(std::span<const uint8_t, 12>(record, 12))))
            numbers += n != 0;
    }
    reader_.Seek(first);
    // A column takes three characters a number and two blanks. Five numbers make 17, so four
    // columns fill 68 characters and a fifth would pass 80. The first column decides for the whole
    // listing, so the others are taken to hold as many numbers.
    static constexpr uint8_t PerLine[11] = {16, 16, 10, 7, 5, 4, 3, 3, 2, 2, 2};
    s_.BlockCapacity = PerLine[std::min(numbers, 10)];
    // A block is a line of columns and an empty line; the first page takes fewer of them than the
    // later ones.
    blocksPerPage_ = 37;
    laterPageBlocks_ = 42;
    return true;
}

void TCopy::PrintLottoBlock()
{
    for (int column = 0; column < s_.BlockColumnCount; ++column) {
        // Zero entries are free places of the list and are passed over without blanks.
        for (int k = 0; k < NumberListSize; ++k)
            if (const uint8_t n = Cells(column)[k]; n != 0) {
                text_.Add(' ');
                text_.TwoPlaces(n);
            }
        text_.Blanks(2);
    }
    text_.End();
    text_.End();
}

TListingEnd TCopy::Print(TListingLayout layout)
{
    const bool compactLayout = layout == TListingLayout::PrintCompactListing1X2 ||
                               layout == TListingLayout::PrintCompactListingTotogol ||
                               layout == TListingLayout::PrintCompactListingEnalotto ||
                               layout == TListingLayout::PrintCompactListingTris;
    // This call also moves the reader to the start and sets the total cost, so it must come before
    // any skipping.
    const bool condensed = IsCondensedColumnFile(run_);
    s_.PrintStopState = psReading;
    // One less than the first slip, so that after a block the count is that block's last slip.
    s_.SlipsReadCount = s_.FirstSlip - 1;
    // ESC @ resets the printer and ESC 0 sets the narrow line spacing. The literal is split
    // because "0" would otherwise be read as part of the hexadecimal escape.
    text_.Add("\x1B@\x1B" "0");
    s_.PageNumber = 1;
    // The heading goes straight to the printer text, so the buffered reset must be sent before it.
    // It also rewinds the reader, so it has to precede the skip to the first slip.
    if (!s_.ReportFirst) {
        text_.SendTo(run_.Out);
        PrintListingHeading(run_);
    }
    // Condensed type begins after the heading, which keeps its normal width, and ends with the
    // matching code after the last block.
    if (compactLayout) text_.Add('\x0F');
    lineCounter_ = 0;

    const TGridShape* grid = nullptr;
    const int sign = game_ == TGame::Totip ? 1 : 0;
    switch (layout) {
    case TListingLayout::PrintListing1X2: grid = &Normal1X2Shapes[sign][condensed]; break;
    case TListingLayout::PrintCompactListing1X2: grid = &Compact1X2Shapes[sign][condensed]; break;
    case TListingLayout::PrintListingTotogol: grid = &TotogolShapes[0][condensed]; break;
    case TListingLayout::PrintCompactListingTotogol: grid = &TotogolShapes[1][condensed]; break;
    case TListingLayout::PrintListingEnalotto: grid = &EnalottoShapes[0][condensed]; break;
    case TListingLayout::PrintCompactListingEnalotto: grid = &EnalottoShapes[1][condensed]; break;
    default: break;
    }
    if (layout == TListingLayout::PrintListingLotto) {
        if (!StartLotto()) return TListingEnd::ReadError;
    } else {
        // The argument is the number, from 1, of the first column wanted: slip 3 at five columns a
        // slip gives 15 - 4 = 11, and ten columns are passed.
        SkipListingColumns(run_, int64_t(s_.FirstSlip) * perSlip_ - (perSlip_ - 1));
        if (grid) {
            s_.BlockCapacity = uint8_t(grid->BlockSlips * perSlip_);
            blocksPerPage_ = grid->FirstPageBlocks;
            laterPageBlocks_ = grid->LaterPageBlocks;
        } else if (layout == TListingLayout::PrintListingTris) {
            // Two slips side by side with two tickets each, and two such blocks a page.
            s_.BlockCapacity = 4;
            blocksPerPage_ = laterPageBlocks_ = 2;
        } else {
            s_.BlockCapacity = 50;
            blocksPerPage_ = laterPageBlocks_ = 50;
        }
    }

    // The body runs at least once, so a file without columns still passes through one block.
    do {
        PageCheck(compactLayout);
        ReadListingBlock();
        if (s_.PrintStopState == psReadError) {
            // A page break may be waiting in the buffer; it is sent before the copy ends.
            text_.SendTo(run_.Out);
            return TListingEnd::ReadError;
        }
        if (grid)
            PrintGridBlock(*grid);
        else if (layout == TListingLayout::PrintListingTris)
            PrintTrisBlock();
        else if (layout == TListingLayout::PrintCompactListingTris)
            PrintCompactTrisBlock();
        else
            PrintLottoBlock();
        if (layout != TListingLayout::PrintCompactListingTris) ++lineCounter_;
        if (!BlockDone()) break;
    } while (s_.PrintStopState != psEndReached);
    // After a failed output the closing codes are not sent. A stopped copy goes on to them, so
    // that the printer is not left in condensed type or narrow spacing.
    if (run_.Out.Failed()) return TListingEnd::OutputFailed;

    if (layout == TListingLayout::PrintCompactListingTris) text_.End();
    if (compactLayout) text_.Add('\x12');
    text_.End();
    // The form feed ejects the last page and ESC 2 restores the normal line spacing.
    text_.Add("\x0C\x1B" "2");
    text_.SendTo(run_.Out);
    return s_.Stopped ? TListingEnd::Stopped : TListingEnd::Completed;
}

}  // namespace

TListingLayout ListingLayoutOf(TGame game, bool compact)
{
    // Lotto has a single layout, so the compact choice has no effect there. Totocalcio and Totip
    // share the default.
    switch (game) {
    case TGame::Totogol: return compact ? TListingLayout::PrintCompactListingTotogol : TListingLayout::PrintListingTotogol;
    case TGame::Tris: return compact ? TListingLayout::PrintCompactListingTris : TListingLayout::PrintListingTris;
    case TGame::Enalotto:
        return compact ? TListingLayout::PrintCompactListingEnalotto : TListingLayout::PrintListingEnalotto;
    case TGame::Lotto: return TListingLayout::PrintListingLotto;
    default: return compact ? TListingLayout::PrintCompactListing1X2 : TListingLayout::PrintListing1X2;
    }
}

const char* ListingLayoutName(TListingLayout layout)
{
    // The texts are indexed by the value of the layout, so they must stay in the order of the
    // enumeration.
    static constexpr const char* names[] = {
        "PrintListing1X2",      "PrintCompactListing1X2",      "PrintListingTotogol",
        "PrintCompactListingTotogol", "PrintListingEnalotto", "PrintCompactListingEnalotto",
        "PrintListingTris",     "PrintCompactListingTris",     "PrintListingLotto",
    };
    return names[size_t(layout)];
}

int32_t ListingSlipCount(TGame game, int64_t dataBytes)
{
    const int64_t size = GameFacts(game).ColumnRecordSize;
    const int64_t perSlip = GameFacts(game).ColumnsPerSlip;
    // A game without a record size or slip size would divide by zero below, and counts as one
    // slip.
    if (size == 0 || perSlip == 0) return 1;
    const int64_t columns = std::max<int64_t>(dataBytes, 0) / size;
    // Rounds up: at five columns a slip, 10 columns give 9 / 5 + 1 = 2 slips and 11 give 3. With
    // no columns, -1 / 5 is cut to 0, so one slip results.
    return int32_t((columns - 1) / perSlip + 1);
}

int64_t ListingDataEnd(TGame game, int32_t lastSlip)
{
    // The first factor is widened so that the product is computed in 64 bits. The result is not
    // limited to the data the file really has.
    return int64_t(lastSlip) * GameFacts(game).ColumnsPerSlip * GameFacts(game).ColumnRecordSize;
}

bool ListingPrinterInColour(TGame game)
{
    // The dialog data are looked up only once the run records are built and for a real game.
    if (!RunRecordsBuilt() || !IsGame(game)) return false;
    return PrinterDialogData(game).Texts[pdListingKind] == PaddedPrinterText(ReportPrinterKinds[1]);
}

bool IsCondensedColumnFile(TListingRun& run)
{
    const TGame game = run.Reader.Game();
    const TColumnFileTrailerRecord trailer = run.Reader.Trailer();
    // The question has two side effects that callers rely on: the total cost is stored in the
    // state and the reader goes back to the start. An unknown game takes the cost at index 0.
    run.State.TotalCost = int64_t(trailer.ColumnCount) * SystemState().CostPerColumn[IsGame(game) ? size_t(game) : 0];
    run.Reader.Seek(0);
    // Lotto is excluded because its flags hold the wheels, whose bits could otherwise pass for the
    // condensed mark.
    return (trailer.Flags & ColumnFileCondensed) != 0 && game != TGame::Lotto;
}

void PrintListingHeading(TListingRun& run)
{
    const TGame game = run.Reader.Game();
    const bool colour = run.State.Colour;
    const std::string rule(80, '-');
    const std::array<std::string, 3> user = ReportUserLines(game);
    std::string out;
    // ESC E and ESC F switch bold on and off around the first line. Their literals are split
    // because E and F are hexadecimal digits and would join the escape before them.
    out += "\x1B" "E" + StartupLine() + std::string(LineEnd);
    out += "\x1B" "F" + rule + std::string(LineEnd);
    if (colour) out += "\x1Br\x06";
    out += user[0] + std::string(LineEnd) + user[1] + std::string(LineEnd) + user[2] + std::string(LineEnd);
    // The length is given because the code ends in a zero byte, which a plain string constructor
    // would drop.
    if (colour) out += std::string("\x1Br\x00", 3);
    out += rule + std::string(LineEnd);
    out += "STAMPA FILE : \x0E" + run.FileName + "\x14" + std::string(LineEnd);
    if (game == TGame::Enalotto || game == TGame::Lotto) {
        const int64_t end = run.Reader.ColumnDataEnd;
        // A Lotto slip is one record of 12 bytes. An Enalotto slip is five of them, rounded up: 60
        // bytes give 48 / 60 + 1 = 1 slip, 72 give 2.
        const int64_t slips = game == TGame::Lotto ? end / 12 : (end - 12) / 60 + 1;
        out += "NUMERO SCHEDINE : " + std::to_string(slips) + std::string(LineEnd);
    } else {
        // This must come before the cost is printed below, since it is what fills TotalCost.
        const bool condensed = IsCondensedColumnFile(run);
        out += std::string(condensed ? "ACCORPATO IN SISTEMI E COLONNE" : "NON ACCORPATO") + std::string(LineEnd);
        out += "NUMERO COLONNE : " + std::to_string(run.Reader.Trailer().ColumnCount);
        if (colour) out += "\x1Br\x02";
        out += " ( LIT. " + std::to_string(run.State.TotalCost) + " )" + std::string(LineEnd);
        if (colour) out += std::string("\x1Br\x00", 3);
    }
    out += rule + std::string(LineEnd) + std::string(LineEnd);
    run.Out.Send(out);
}

void SkipListingColumns(TListingRun& run, int64_t n)
{
    // the descrambling follows the place, so the columns passed need not be read
    if (n < 2) return;
    // The move is relative to the current place, so the reader must stand at the first column. For
    // n = 11 it passes ten records; n below 2 leaves it where it is.
    run.Reader.Seek(run.Reader.Position() + uint64_t(n - 1) * run.Reader.RecordSize());
}

TListingEnd PrintListingLayout(TListingRun& run)
{
    // The state outlives a copy, so a stop of an earlier one must be cleared here; Print itself
    // only reads the flag at its end.
    run.State.Stopped = false;
    TCopy copy(run);
    return copy.Print(ListingLayoutOf(run.Reader.Game(), run.Compact));
}
