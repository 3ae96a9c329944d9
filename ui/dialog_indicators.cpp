// The indicators of the forecast and system dialogs.
#include "ui/dialog_indicators.h"

#include <sys/stat.h>

#include <array>
#include <bit>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "core/combinations.h"
#include "core/count_tables.h"
#include "core/formatting.h"
#include "core/game_tables.h"
#include "tv/dos_path.h"
#include "tv/group.h"
#include "tv/input_line.h"
#include "ui/game_directories.h"
#include "ui/program_commands.h"
#include "ui/shell_state.h"

namespace {

// Finds controls in the owning dialog by place and size, counts what they hold and turns the
// counts into one line of text. The Text() methods walk the owner's views through FindGroup and
// Controls, read them as input lines or through DataWord, and hand plain numbers to text functions
// that need no dialog. Drawing calls Text() afresh, so a redraw is enough to bring a line up to
// date. The count of matrix files comes from the disk and is kept in a cache shared by all
// callers. Resizing a counted control in its dialog means changing the test here too.
TGroup* FindGroup(TGroup* owner, const std::function<bool(TView*)>& test)
{
    if (!owner) return nullptr;
    return dynamic_cast<TGroup*>(owner->FirstThat([&](TView* v) { return dynamic_cast<TGroup*>(v) && test(v); }));
}

// The controls of a group in insertion order that pass the test.
std::vector<TView*> Controls(TGroup* owner, const std::function<bool(TView*)>& test)
{
    // The insertion order lets callers take the first and the last match by front() and back();
    // without an owner the list is empty.
    std::vector<TView*> found;
    if (owner)
        owner->ForEachInserted([&](TView* v) {
            if (test(v)) found.push_back(v);
        });
    return found;
}

bool SizeIs(const TView* v, int w, int h)
{
    return v->Size.x == w && v->Size.y == h;
}

// The data of a control as a number (the first bytes of its record, little-endian).
uint32_t DataWord(TView* v)
{
    std::array<uint8_t, 8> bytes{};
    uint16_t size = v->DataSize();
    // A record larger than the buffer is not fetched at all and counts as 0, so GetData cannot
    // write past the eight bytes.
    if (size == 0 || size > bytes.size()) return 0;
    v->GetData(bytes.data());
    uint32_t value = 0;
    // The bytes 34h 12h give 1234h; bytes past the fourth are left out of the value.
    for (size_t i = 0; i < std::min<size_t>(size, 4); ++i) value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

// The last count with everything it was worked out from. There is a single entry, so a question
// about another directory or key replaces it.
struct TReducedCache {
    bool valid = false;
    std::string dir;
    std::string key;
    bool dirPresent = false;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;
    int count = 0;
};

TReducedCache& Cache()
{
    static TReducedCache cache;
    return cache;
}

// Rises when a directory is about to be listed, not when the cache answers or the directory is
// missing.
int directoryReads = 0;

}  // namespace

TDialogIndicator::TDialogIndicator(const TRect& bounds) : TFileNameIndicator(bounds)
{
    // Asks for broadcasts, on which the redraw in HandleEvent depends.
    EventMask |= evBroadcast;
}

TDialogIndicator::TDialogIndicator(StreamableInit, TStream& s) : TFileNameIndicator(streamableInit, s) {}

void TDialogIndicator::Draw()
{
    DrawLine(Text(), 1);
}

void TDialogIndicator::HandleEvent(TEvent& event)
{
    TFileNameIndicator::HandleEvent(event);
    if (event.What == evBroadcast && event.Command == cmRedrawIndicators) DrawView();
}

// ---------------------------------------------------------------- texts

std::string TripleDoubleText(int triples, int doubles, int singles, int positionCount)
{
    int32_t columns = 0;
    // The table is indexed by doubles, then triples, so both must lie in 0..13 and make at most 13
    // together. Outside that, or while a row has no sign, the count stays 0. 3 triples and 4
    // doubles stand for 27 * 16 = 432 columns.
    if (triples + doubles + singles >= positionCount && doubles >= 0 && triples >= 0 && doubles <= 13 && triples <= 13 &&
        doubles + triples <= 13)
        columns = SystemColumnsTable[size_t(doubles)][size_t(triples)];
    return std::to_string(triples) + " TR. E " + std::to_string(doubles) + " DOP. : " + FormatThousands(columns) + " COL.";
}

std::string MatchColumnText(int matches)
{
    // The table starts at 8 matches, so 10 matches read entry 2, and the range test keeps the
    // index within 0..24.
    int32_t columns = matches >= 8 && matches <= 32 ? TotogolColumnCounts[size_t(matches - 8)] : 0;
    return std::to_string(matches) + " PARTITE : " + FormatThousands(columns) + " COLONNE";
}

std::string FullCombinationText(int numbers, int columnSize)
{
    // The names start at columns of 2, so size 2 reads entry 0; a size outside 2..10 leaves the
    // name blank.
    std::string_view name = columnSize >= 2 && columnSize <= 10 ? ColumnSizeNames[size_t(columnSize - 2)] : "";
    // 6 numbers in columns of 2 make 15 combinations; fewer numbers than a column holds make none.
    int32_t combinations = numbers < columnSize ? 0 : CountCombinations(numbers, columnSize);
    return std::to_string(numbers) + " NUMERI IN " + std::string(name) + " : " + FormatThousands(combinations) +
           " COMBINAZIONI INTEGRALI";
}

std::string ReducedAvailableText(int numbers, int fixed, int files)
{
    std::string m = std::to_string(files);
    // A count of one digit gets a leading blank, so the line keeps its length from 0 to 99 files.
    if (m.size() < 2) m = " " + m;
    return " > " + std::to_string(numbers) + " NUMERI CON " + std::to_string(fixed) + " FISSE : " + m +
           " RIDOTTI DISPONIBILI. <";
}

std::string ReducedSystemKey(int numbers, int fixed)
{
    // 7 numbers with 2 fixed give "072": only the first count is padded.
    std::string n = std::to_string(numbers);
    if (n.size() < 2) n = "0" + n;
    return n + std::to_string(fixed);
}

int CountReducedSystemFiles(const std::string& dir, const std::string& key)
{
    TReducedCache& c = Cache();
    struct stat st {};
    bool present = !dir.empty() && stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    int64_t sec = present ? int64_t(st.st_mtim.tv_sec) : 0;
    int64_t nsec = present ? int64_t(st.st_mtim.tv_nsec) : 0;
    // The directory's status is read at every call, but its files are listed again only when one
    // of these differs. The nanoseconds tell apart changes made within the same second. The
    // absence of a directory is remembered too, as a count of 0.
    if (c.valid && c.dir == dir && c.key == key && c.dirPresent == present && c.mtimeSec == sec && c.mtimeNsec == nsec)
        return c.count;
    int count = 0;
    if (present) {
        ++directoryReads;
        std::string mask = "RE" + key + "*.MAT";
        std::error_code ec;
        // With the error code, opening and advancing report a failure instead of throwing; a
        // failure ends the loop and the files counted so far stand.
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (MatchDosMask(mask, it->path().filename().string())) ++count;
    }
    c = TReducedCache{true, dir, key, present, sec, nsec, count};
    return count;
}

int ReducedSystemDirectoryReads()
{
    return directoryReads;
}

// ---------------------------------------------------------------- the indicators

std::string TTripleDoubleIndicator::Text()
{
    int rows = Shell().PositionCount;
    int triples = 0, doubles = 0, singles = 0;
    // If no group fits, Controls gets a null owner and returns nothing, so the counts stay 0.
    TGroup* group = FindGroup(Owner, [rows](TView* v) { return v->Origin.x == 29 && v->Size.y == rows; });
    for (TView* v : Controls(group, [](TView* v) { return dynamic_cast<TInputLine*>(v) != nullptr; })) {
        switch (static_cast<TInputLine*>(v)->Data.size()) {
        case 3: ++triples; break;
        case 2: ++doubles; break;
        case 1: ++singles; break;
        default: break;
        }
    }
    return TripleDoubleText(triples, doubles, singles, rows);
}

std::string TMatchColumnIndicator::Text()
{
    std::vector<TView*> boxes = Controls(Owner, [](TView* v) { return SizeIs(v, 4, 16); });
    int matches = 0;
    if (!boxes.empty()) {
        // The value is cut to 16 bits, one for each row of a control 16 high; the bits
        // 0000000000000101 count as 2 matches.
        matches = std::popcount(uint16_t(DataWord(boxes.front())));
        // A lone control is front and back at once; the size test keeps its bits from being
        // counted twice.
        if (boxes.size() > 1) matches += std::popcount(uint16_t(DataWord(boxes.back())));
    }
    return MatchColumnText(matches);
}

std::string TFullCombinationIndicator::Text()
{
    TGroup* grid = FindGroup(Owner, [](TView* v) { return SizeIs(v, 30, 15); });
    int numbers = 0;
    for (TView* v : Controls(grid, [](TView* v) { return SizeIs(v, 4, 1); }))
        if (auto* line = dynamic_cast<TInputLine*>(v); line && !line->Data.empty()) ++numbers;
    int size = 0;
    std::vector<TView*> lotto = Controls(Owner, [](TView* v) { return SizeIs(v, 13, 9); });
    if (!lotto.empty()) {
        // The cluster's value counts from 0 at its smallest column size, which is 2 here and 6 in
        // the branch below: a value of 1 means columns of 3 here and of 7 there.
        size = int(DataWord(lotto.front()) & 0xFFFF) + 2;
    } else {
        std::vector<TView*> enalotto = Controls(Owner, [](TView* v) { return SizeIs(v, 13, 5); });
        if (!enalotto.empty()) size = int(DataWord(enalotto.front()) & 0xFFFF) + 6;
    }
    return FullCombinationText(numbers, size);
}

std::string TReducedAvailableIndicator::Text()
{
    int numbers = 0, fixed = 0;
    for (TView* v : Controls(Owner, [](TView* v) { return SizeIs(v, 9, 15); })) {
        uint32_t data = DataWord(v);
        for (int item = 0; item < 15; ++item) {
            // Two bits hold the state of an item, so 15 items take 30 of the 32 bits. Data of 9
            // (1001 in binary) gives item 0 state 1 and item 1 state 2: two numbers, one of them
            // fixed.
            uint32_t state = data >> (2 * item) & 3;
            if (state == 1 || state == 2) ++numbers;
            if (state == 1) ++fixed;
        }
    }
    std::string dir = GameMatricesDir(Shell().CurrentGame);
    int files = CountReducedSystemFiles(dir, ReducedSystemKey(numbers, fixed));
    return ReducedAvailableText(numbers, fixed, files);
}
