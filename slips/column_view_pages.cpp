// The viewer's pages of a column file.
#include "slips/column_view_pages.h"

#include <algorithm>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include "core/column_work.h"
#include "core/run_records.h"
#include "core/totogol_boxes.h"
#include "tv/commands.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

// Pages through a column file by moving the reader a page of records at a time and unpacking them
// into the shared ViewPageBuffer. The reader's position always lies behind the page shown, and
// paging back works out the earlier page from it. SlipsReadCount moves in whole pages alongside,
// and going to a slip repeats single page steps until that count covers the number. PrintStopState
// tells the caller whether the file's end or a read error was met.
int ViewerPageColumns(TGame game)
{
    return GameFacts(game).ViewerPageColumns;
}

int ViewerPageSlips(TGame game)
{
    return GameFacts(game).ViewerPageSlips;
}

void TColumnViewPages::ReportReadError()
{
    FileDialogs().Error(ColumnReadErrorMessage());
    PrintStopState = psReadError;
}

// Reads records into the page from the reader's place until the page is full or no whole record is
// left, all of them in one read; false on a read error.
bool TColumnViewPages::ReadPageRows()
{
    const TGame game = Game();
    auto& page = RunRecords().ViewPageBuffer;
    ViewPageColumnCount = 0;
    // With no record ahead, an open and healthy file gives an empty page and true; a closed or
    // failed reader gives false.
    if (!reader_.RecordAhead(ThreeWordRecordSize))
        return reader_.IsOpen() && !reader_.ReadFailed();
    const int64_t ahead = (int64_t(reader_.ColumnDataEnd) - int64_t(reader_.Position())) / int64_t(ThreeWordRecordSize);
    // The buffer's size is a limit too, as records below is sized from it. With 10 records left, a
    // Totogol page gets 10 rows, not 24.
    const int rows = int(std::min<int64_t>({ahead, ViewerPageColumns(game), int64_t(page.size())}));
    uint8_t records[std::tuple_size_v<std::remove_reference_t<decltype(page)>> * ThreeWordRecordSize];
    if (!reader_.ReadColumnRecords(records, ThreeWordRecordSize, size_t(rows)))
        return false;
    SignMasks masks{};
    for (int r = 0; r < rows; ++r) {
        masks = ReadThreeWordRecord(std::span<const uint8_t, ThreeWordRecordSize>(records + r * ThreeWordRecordSize, 6));
        page[size_t(r)] = game == TGame::Totogol ? BitsToPositions32(masks) : UnpackSignPlanes(masks);
    }
    // the work area holds the page's last column, as when its records are read one by one
    ColumnWork().WorkColumnMasks = masks;
    ViewPageColumnCount = rows;
    return true;
}

void TColumnViewPages::ReadNextColumnPage()
{
    if (!reader_.RecordAhead(6))
        return;
    const bool ok = ReadPageRows();
    // Counts a whole page even when fewer records were left, so paging back can subtract the same
    // amount.
    SlipsReadCount += uint32_t(ViewerPageSlips(Game()));
    if (!ok) {
        ReportReadError();
        return;
    }
    // Looks ahead at once, so the end is known while the last page is on show.
    if (!reader_.RecordAhead(6))
        PrintStopState = psEndReached;
}

void TColumnViewPages::ReadPreviousColumnPage()
{
    if (!reader_.IsOpen() || reader_.ReadFailed())
        return;
    const TGame game = Game();
    const int64_t pageBytes = ViewerPageColumns(game) * 6;
    int64_t pos = int64_t(reader_.Position());
    if (pos <= pageBytes)
        return;
    PrintStopState = psReading;
    ViewPageColumnCount = 0;
    // Finds the start of the page shown, then goes one page further back. With 16 columns a page
    // is 96 bytes: after 40 columns pos is 240, steps down to 192 and ends at 96. The loop relies
    // on pos being a multiple of 6.
    if (pos % pageBytes == 0)
        pos -= pageBytes;
    else
        while (pos % pageBytes != 0)
            pos -= 6;
    pos -= pageBytes;
    reader_.Seek(uint64_t(pos));
    const bool ok = ReadPageRows();
    // The count is unsigned, so the subtraction is held at 0.
    SlipsReadCount -= std::min<uint32_t>(SlipsReadCount, uint32_t(ViewerPageSlips(game)));
    if (!ok)
        ReportReadError();
}

void TColumnViewPages::GotoColumnViewerSlip()
{
    std::string text;
    if (InputNumberBox(TRect(22, 8, 62, 15), "Colonne su Video", "Alla Schedina N. ? ", text, 5, 2340, 2341) ==
            cmCancel ||
        text.empty())
        return;
    // Text with a non-digit leaves 0, for which PageToColumnViewerSlip does nothing.
    int32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            n = 0;
            break;
        }
        n = n * 10 + (c - '0');
    }
    PageToColumnViewerSlip(n);
}

void TColumnViewPages::PageToColumnViewerSlip(int32_t n)
{
    const int32_t slips = ViewerPageSlips(Game());
    // each way pages at least once, until the slip is on the page or the file gives no more
    if (n > int32_t(SlipsReadCount)) {
        do {
            const uint32_t before = SlipsReadCount;
            ReadNextColumnPage();
            // A count that did not move means no page was read, and the loop would otherwise not
            // end.
            if (SlipsReadCount == before || PrintStopState == psReadError)
                break;
        } while (PrintStopState != psEndReached && int32_t(SlipsReadCount) < n);
    } else if (n > 0 && n <= int32_t(SlipsReadCount) - slips) {
        do {
            const uint32_t before = SlipsReadCount;
            ReadPreviousColumnPage();
            if (SlipsReadCount == before || PrintStopState == psReadError)
                break;
        } while (PrintStopState != psEndReached && n < int32_t(SlipsReadCount) - (slips - 1));
    }
}
