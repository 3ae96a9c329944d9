// The column-file split: the checks against their description by positions, an 81-part split of the
// whole scrambled Totocalcio system, and the command with its dialog, its names and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/column_file_reader.h"
#include "core/game_settings.h"
#include "systems/column_file_choice.h"
#include "systems/column_file_split.h"
#include "systems/split_progress_window.h"
#include "tests/support/column_files.h"
#include "tests/support/current_game.h"
#include "tests/systems/systems_test_support.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"

namespace {

// The checks as their positions give them: per position (1..13) the values of the signs 1, X, 2.
using TPositionValues = std::array<std::array<int, 3>, 13>;

// Positions are numbered from 1, as on the slip, and shifted to array indexes here. A falling
// position counts 2, 1, 0 for the signs 1, X, 2 and a rising one 0, 1, 2; a position in neither
// list stays at zero, so it has no part in the check.
TPositionValues Values(std::initializer_list<int> falling, std::initializer_list<int> rising = {})
{
    TPositionValues v{};
    for (int p : falling) v[size_t(p - 1)] = {2, 1, 0};
    for (int p : rising) v[size_t(p - 1)] = {0, 1, 2};
    return v;
}

// The order of the checks matters: DescribedPart takes the first as the highest base-3 digit. Two
// checks give 9 parts, three give 27, and the default case with four gives 81.
std::vector<TPositionValues> DescribedChecks(uint16_t kind)
{
    const TPositionValues first = Values({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const TPositionValues second = Values({1, 2, 3, 10, 11, 12}, {4, 5, 6});
    const TPositionValues last = Values({1, 4, 7, 10, 13}, {2, 5, 8, 11});
    switch (kind) {
    case splitNine: return {first, second};
    case splitTwentySeven: return {first, second, last};
    default:
        return {Values({1, 2, 3, 4, 5, 6}), Values({4, 5, 6, 7, 8, 9}), Values({7, 8, 9, 10, 11, 12}), last};
    }
}

// Each check adds up the values of the column's signs, and the sum modulo 3 becomes the next
// base-3 digit. Thirteen signs 2 under splitTwentySeven sum to 0, 6 and 8, so the digits are 0, 0,
// 2 and the part is 3.
int DescribedPart(uint16_t kind, uint64_t column)
{
    int part = 0;
    for (const TPositionValues& check : DescribedChecks(kind)) {
        int value = 0;
        for (int p = 0; p < 13; ++p)
            for (int s = 0; s < 3; ++s)
                if ((column >> (16 * s + p)) & 1) value += check[size_t(p)][size_t(s)];
        part = part * 3 + value % 3;
    }
    // The digits count from 0, the parts from 1.
    return part + 1;
}

// Where a column stands in the counting order of PackedSignColumns(13).
int64_t SourceIndex(uint64_t packed)
{
    // Position 1 is the lowest base-3 digit. The sign 1 is worth nothing, so its mask is not
    // looked at; X in position 1 and 2 in position 2 give 1 + 2 * 3 = 7.
    int64_t index = 0, weight = 1;
    for (int m = 0; m < 13; ++m, weight *= 3) {
        if ((packed >> (16 + m)) & 1) index += weight;
        if ((packed >> (32 + m)) & 1) index += 2 * weight;
    }
    return index;
}

// The narrowing casts cut the packed column into its three 16-bit masks, in the order 1, X, 2.
SignMasks Masks(uint64_t packed)
{
    return {uint16_t(packed), uint16_t(packed >> 16), uint16_t(packed >> 32)};
}

TEST(ColumnFileSplit, ChecksAgreeWithTheirPositionsForEveryColumn)
{
    const auto columns = PackedSignColumns(13);
    // Three signs in thirteen positions make 3^13 columns.
    ASSERT_EQ(columns.size(), 1594323u);
    for (uint16_t kind : {splitNine, splitTwentySeven, splitEightyOne}) {
        // One element more than there are parts, so that a part number serves directly as the
        // index.
        std::vector<int> sizes(size_t(SplitPartCount(kind)) + 1, 0);
        // Takes one column in eleven. As 11 is not a multiple of 3, the sample does not stick to
        // one sign in the fastest-changing position.
        for (size_t i = 0; i < columns.size(); i += 11) {
            const int part = SplitPartOf(kind, Masks(columns[i]));
            ASSERT_EQ(part, DescribedPart(kind, columns[i])) << "kind " << kind << " column " << i;
            ++sizes[size_t(part)];
        }
        // Agreement alone would not show a part that no column reaches, so each must have been hit
        // at least once.
        for (int n = 1; n <= SplitPartCount(kind); ++n) EXPECT_GT(sizes[size_t(n)], 0) << kind << " part " << n;
    }
    // thirteen signs 1: 18, 12 and 10, classes 0, 0 and 1, part 02 of 27
    const SignMasks ones = {0x1FFF, 0, 0};
    EXPECT_EQ(SplitCheckClass(SplitChecks(splitTwentySeven)[0], ones), 0);
    EXPECT_EQ(SplitCheckClass(SplitChecks(splitTwentySeven)[1], ones), 0);
    EXPECT_EQ(SplitCheckClass(SplitChecks(splitTwentySeven)[2], ones), 1);
    EXPECT_EQ(SplitPartOf(splitTwentySeven, ones), 2);
    // The directory is dropped, the base name is cut to six characters to leave room for two
    // digits, and the result is in capitals. A short name such as "ab" is not padded.
    EXPECT_EQ(SplitPartFileName("/x/y/SISTEMA1.SCH", 2), "SISTEM02.SCH");
    EXPECT_EQ(SplitPartFileName("/x/y/ab.sch", 81), "AB81.SCH");
}

TEST(ColumnFileSplit, EightyOnePartsHoldExactlyTheScrambledSourcesColumns)
{
    TScratchHome home;
    TNotedDialogs dialogs;
    TCurrentGame game(TGame::Totocalcio);
    SetDelaysEnabled(false);
    std::filesystem::create_directory(home / "PRONTI");
    std::vector<uint64_t> columns = PackedSignColumns(13);
    const std::string source = home / "TUTTE.SCH";
    // The source carries 0x20 in its flags beside the 13 rows; the parts are later expected to
    // carry 13 alone.
    WriteBytes(source, PackedColumnFileBytes(columns, 13 | 0x20, 23));
    TColumnFileReader reader(TGame::Totocalcio);
    ASSERT_TRUE(reader.Open(source));
    // False is the result that lets the work go on: the split below uses the same reader and
    // succeeds.
    ASSERT_FALSE(reader.CheckColumnFileTrailer());
    ASSERT_TRUE(SplitOpenColumnFile(reader, splitEightyOne, source, home / "PRONTI/"));
    EXPECT_TRUE(dialogs.errors.empty());

    std::vector<uint64_t> seen;
    for (int n = 1; n <= 81; ++n) {
        const std::vector<uint8_t> part = ReadBytes(home / ("PRONTI/" + SplitPartFileName(source, n)));
        // This must come before the subtraction: the size is unsigned, so a file shorter than the
        // six-byte trailer would wrap to a huge count.
        ASSERT_GE(part.size(), 6u) << n;
        ASSERT_EQ((part.size() - 6) % 6, 0u);
        const size_t records = (part.size() - 6) / 6;
        EXPECT_EQ(TrailerCount(part), records) << n;
        EXPECT_EQ(TrailerFlags(part), 13) << n;  // the rows only: plain, not reduced
        // Starts below the first possible index, because column 0 is a valid record.
        int64_t previous = -1;
        for (size_t i = 0; i < records; ++i) {
            const uint64_t c = PackedRecord(part.data() + 6 * i);
            ASSERT_EQ(SplitPartOf(splitEightyOne, Masks(c)), n);
            // in source order
            const int64_t at = SourceIndex(c);
            // Strictly greater, so a column written twice into one part fails here too.
            ASSERT_GT(at, previous);
            previous = at;
            seen.push_back(c);
        }
    }
    // The parts deal the columns out in another order than the source, so both lists are sorted.
    // Their equality then shows that no column is lost, added or repeated across parts.
    std::sort(seen.begin(), seen.end());
    std::sort(columns.begin(), columns.end());
    EXPECT_EQ(seen, columns);
    EXPECT_EQ(SplitProgress().Shown, 100);
}

class SplitCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterValidate();
        RegisterSharedControlTypes();
        std::string error;
        ASSERT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
        // Kept before it is replaced, both for TearDown and for the test that wants the program's
        // own dialog.
        savedChooser = ColumnFileChooser();
        ColumnFileChooser() = [this](const TColumnFileRequest& request, std::string& fullName) {
            requests.push_back(request);
            // An empty "chosen" plays the user who cancels: false is returned and fullName is left
            // alone.
            if (chosen.empty()) return false;
            fullName = chosen;
            return true;
        };
        savedProgramDir = Shell().ProgramDir;
        Shell().ProgramDir = home.Path();
        GameSettings(game).ColumnsDir.Assign("COLONNE");
        GameSettings(game).ReadySystemsDir.Assign("PRONTI");
        std::filesystem::create_directory(home / "COLONNE");
        std::filesystem::create_directory(home / "PRONTI");
    }
    void TearDown() override
    {
        // The replacement captures this fixture, so it must not stay installed after the fixture
        // is gone.
        ColumnFileChooser() = savedChooser;
        Shell().ProgramDir = savedProgramDir;
        GameSettings(game).ColumnsDir.Assign("");
        GameSettings(game).ReadySystemsDir.Assign("");
        CloseResourceFile();
    }
    std::vector<std::string> Parts() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home / "PRONTI"))
            names.push_back(e.path().filename().string());
        // A directory iterator promises no order; sorting lets the tests take front() and back()
        // as the first and last part.
        std::sort(names.begin(), names.end());
        return names;
    }

    static constexpr TGame game = TGame::Totip;
    TScratchHome home;
    TSettingsTestScreen screen;
    TNotedDialogs dialogs;
    TCurrentGame current{game};
    TColumnFileChooser savedChooser;
    std::string savedProgramDir;
    std::vector<TColumnFileRequest> requests;
    std::string chosen;
};

TEST_F(SplitCommand, TwentySevenPartsNamedAfterTheSource)
{
    const auto columns = SignColumns(12, 2000);
    chosen = home / "COLONNE/SISTEMA1.SCH";
    WriteBytes(chosen, ColumnFileBytes(columns, 12));
    // The keys are queued before the call, since the command runs its dialogs before it returns.
    // Down moves from the nine files that Enter alone would take to twenty-seven.
    screen.driver.PushKey(kbDown);
    screen.driver.PushKey(kbEnter);
    SplitColumnFile();
    EXPECT_TRUE(dialogs.errors.empty());
    ASSERT_EQ(requests.size(), 1u);
    // The setting holds just "COLONNE"; the request has it under the program directory and with a
    // closing slash.
    EXPECT_EQ(requests[0].Dir, home / "COLONNE/");
    EXPECT_EQ(requests[0].Mask, "*.SCH");
    EXPECT_EQ(requests[0].Title, "Scegli il file colonne");
    EXPECT_EQ(requests[0].HistoryId, 100);
    EXPECT_EQ(requests[0].HelpCtx, (std::array<uint16_t, 3>{2385, 2386, 2387}));
    const std::vector<std::string> parts = Parts();
    ASSERT_EQ(parts.size(), 27u);
    EXPECT_EQ(parts.front(), "SISTEM01.SCH");
    EXPECT_EQ(parts.back(), "SISTEM27.SCH");
    uint32_t total = 0;
    for (const std::string& p : parts) {
        const auto bytes = ReadBytes(home / ("PRONTI/" + p));
        EXPECT_EQ(TrailerFlags(bytes), 12);
        total += TrailerCount(bytes);
    }
    // The trailer counts of the parts must add up to the source's columns.
    EXPECT_EQ(total, columns.size());
}

TEST_F(SplitCommand, TheFileIsChosenInTheProgramsFileDialog)
{
    // Puts the program's own chooser back in place of the one from SetUp.
    ColumnFileChooser() = savedChooser;
    WriteBytes(home / "COLONNE/PROVA.SCH", ColumnFileBytes(SignColumns(12, 100), 12));
    bool sawDialog = false;
    screen.driver.onIdle = [&] {
        // Waits until the keys already sent are used up, so each step answers the screen they led
        // to.
        if (screen.driver.Pending() > 0) return;
        if (!sawDialog && screen.driver.Contains("Scegli il file colonne")) {
            sawDialog = screen.driver.Contains("PROVA.SCH");
            // A key word holds the scan code in its high byte and the character in its low byte.
            for (char c : std::string("PROVA")) screen.driver.PushKey(uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c)));
            screen.driver.PushKey(kbEnter);
        } else {
            // Esc closes whatever else is open, so that an unexpected dialog does not keep the
            // command waiting.
            screen.driver.PushKey(kbEsc);
        }
    };
    screen.driver.PushKey(kbEnter);  // nine files
    SplitColumnFile();
    // The callback refers to a local variable of this test, while the driver lives on in the
    // fixture.
    screen.driver.onIdle = nullptr;
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(Parts().size(), 9u);
    EXPECT_EQ(Parts().front(), "PROVA01.SCH");
}

TEST_F(SplitCommand, RefusedFilesCreateNoPart)
{
    struct TCase {
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // In turn: no columns, the flag 0x10 set, and 13 rows where Totip has 12.
    const TCase cases[] = {
        {ColumnFileBytes({}, 12), "Il file scelto è vuoto."_cp},
        {ColumnFileBytes(SignColumns(12, 5), 12 | 0x10), "Il file è accorpato, disaccorpalo prima !"_cp},
        {ColumnFileBytes(SignColumns(12, 5), 13), "Il file presenta un numero di risultati sbagliato !"},
    };
    chosen = home / "COLONNE/RIFIUTO.SCH";
    for (const TCase& c : cases) {
        dialogs.errors.clear();
        WriteBytes(chosen, c.bytes);
        screen.driver.PushKey(kbEnter);
        SplitColumnFile();
        // Comparing the whole list also rules out a second message after the first.
        EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.message});
        EXPECT_TRUE(Parts().empty());
    }
    dialogs.errors.clear();
    chosen = home / "COLONNE/MANCA.SCH";
    screen.driver.PushKey(kbEnter);
    SplitColumnFile();
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"Non posso caricare il file scelto."});
    // Esc in the dialog asks for no file
    requests.clear();
    // The number of parts is asked first, so Esc there ends the command before the chooser is
    // called, although "chosen" is still set.
    screen.driver.PushKey(kbEsc);
    SplitColumnFile();
    EXPECT_TRUE(requests.empty());
}

}  // namespace
