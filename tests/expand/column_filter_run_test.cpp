// The whole program on the memory driver, as a user filters an existing column file through the
// current conditions: the file chosen, each of its columns tested as a one-column forecast and the
// result file compared with a filter written here, plain and scrambled; every refusal of a file that
// does not fit, which keeps the directory and an older result file; Tris tickets filtered the same way;
// and the on-screen view of the columns, read back from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>

#include "app/game_switch.h"
#include "conditions/condition_store.h"
#include "core/column_file.h"
#include "core/game_settings.h"
#include "expand/expansion_view.h"
#include "expand/sign_conditions.h"
#include "expand/tris_conditions.h"
#include "expand/tris_expansion.h"
#include "systems/column_file_choice.h"
#include "systems/current_directory.h"
#include "tests/expand/program_run_fixture.h"
#include "tests/support/column_files.h"
#include "ui/program_commands.h"

namespace {

// Sign 2 on the first match is refused.
bool RejectTwoOnTheFirstMatch(ColumnTestContext& ctx)
{
    return (ctx.TestColumn[2] & 1) == 0;
}

// The masks of a column given by its signs, one character a match ('-' none, "1X" both).
SignMasks Masks(const std::vector<std::string>& matches)
{
    SignMasks m{};
    for (size_t k = 0; k < matches.size(); ++k)
        for (char c : matches[k])
            m[c == '1' ? 0 : c == 'X' ? 1 : 2] |= uint16_t(1u << k);
    return m;
}

void PutColumn(std::vector<uint8_t>& bytes, const SignMasks& m)
{
    uint8_t r[6];
    EncodeColumn1X2(m, r);
    bytes.insert(bytes.end(), r, r + 6);
}

// A file to filter, record by record, and the records the test's own filter keeps of it.
struct FileAndKept {
    std::vector<uint8_t> Source, Expected;
    uint32_t Records = 0, Kept = 0;

    void Put(const uint8_t* record, size_t size, bool keep)
    {
        Source.insert(Source.end(), record, record + size);
        ++Records;
        if (keep) {
            Expected.insert(Expected.end(), record, record + size);
            ++Kept;
        }
    }
    // The source scrambled with key and its trailer; the kept records with the trailer the run writes.
    void Finish(uint16_t flags, uint16_t key)
    {
        FinishColumnFile(Source, flags, key, Records);
        uint8_t trailer[6];
        EncodeTrailer({Kept, flags}, trailer);
        Expected.insert(Expected.end(), trailer, trailer + 6);
    }
};

// The words of a record, little-endian.
template <size_t Words>
std::array<uint8_t, 2 * Words> RecordOfWords(const std::array<uint16_t, Words>& w)
{
    std::array<uint8_t, 2 * Words> r{};
    for (size_t i = 0; i < Words; ++i) {
        r[2 * i] = uint8_t(w[i] & 0xFF);
        r[2 * i + 1] = uint8_t(w[i] >> 8);
    }
    return r;
}

class ColumnFilterRunTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        ResetCurrentDirectory();
        SignGameRunTest::SetUp();
        savedTests = ConditionTestTable1X2();
        savedChooser = ColumnFileChooser();
        columnsDir = std::filesystem::path(ColumnFilePathOf(TGame::Totocalcio)).parent_path().string() + "/";
        std::filesystem::create_directories(columnsDir);
    }
    void TearDown() override
    {
        ColumnFileChooser() = savedChooser;
        ConditionTestTable1X2() = savedTests;
        SignGameRunTest::TearDown();
    }

    // The chooser answers with the file (or cancels with an empty name), and notes what it was asked.
    void Choose(const std::string& path)
    {
        ColumnFileChooser() = [this, path](const TColumnFileRequest& request, std::string& fullName) {
            asked = request;
            ++choices;
            fullName = path;
            return !path.empty();
        };
    }
    Step EnterForecast(const std::vector<std::string>& rows)
    {
        return Then([this, rows] {
            Command(3205);
            for (const std::string& r : rows) {
                driver->PushText(r);
                driver->PushKey(kbDown);
            }
            driver->PushKey(kbEnter);
        });
    }
    // The text the screen holds from (x, y) on.
    std::string ScreenText(int x, int y, int length) const
    {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += char(driver->CharAt(x + i, y));
        return text;
    }

    std::array<ConditionTestSlot1X2, ConditionTestSlotCount1X2> savedTests{};
    TColumnFileChooser savedChooser;
    std::string columnsDir;
    TColumnFileRequest asked;
    int choices = 0;
};

// Matches 1, 2 and 13 in play: 1X2, 1X and 1X; the others 1.
const std::vector<std::string> Forecast = {"1X2", "1X", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1X"};

// The file to filter: every column of signs 1, X, 2 on matches 1, 2 and 13 (match 13 the fastest, so
// that the columns of one first part follow each other), then the same backwards and with match 1 the
// fastest, and columns that
// are no column of the forecast: X on match 5, two signs or none on a match, a sign beyond match 13.
std::vector<SignMasks> FileColumns()
{
    std::vector<SignMasks> columns;
    const char* const signs[3] = {"1", "X", "2"};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 3; ++c) {
                std::vector<std::string> m(13, "1");
                m[0] = signs[a];
                m[1] = signs[b];
                m[12] = signs[c];
                columns.push_back(Masks(m));
            }
    for (size_t i = columns.size(); i-- > 0;)
        columns.push_back(columns[i]);
    // and with match 1 the fastest, so that neighbours share their second part
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 3; ++b)
            for (int a = 0; a < 3; ++a) {
                std::vector<std::string> m(13, "1");
                m[0] = signs[a];
                m[1] = signs[b];
                m[12] = signs[c];
                columns.push_back(Masks(m));
            }
    std::vector<std::string> x5(13, "1");
    x5[4] = "X";
    std::vector<std::string> two(13, "1");
    two[2] = "1X";
    std::vector<std::string> none(13, "1");
    none[3] = "-";
    columns.insert(columns.begin() + 5, Masks(x5));
    columns.insert(columns.begin() + 20, Masks(two));
    columns.push_back(Masks(none));
    SignMasks beyond = Masks(std::vector<std::string>(13, "1"));
    beyond[1] |= uint16_t(1u << 13);
    columns.insert(columns.begin() + 30, beyond);
    return columns;
}

// The filter in words: a column of the forecast (one sign a match, each allowed there) without
// sign 2 on the first match.
bool Kept(const SignMasks& m)
{
    for (int k = 0; k < 16; ++k) {
        int signs = 0;
        char sign = 0;
        for (int s = 0; s < 3; ++s)
            if (m[size_t(s)] & (1u << k)) {
                ++signs;
                sign = "1X2"[s];
            }
        if (k >= 13) {
            if (signs != 0)
                return false;
        } else if (signs != 1 || Forecast[size_t(k)].find(sign) == std::string::npos) {
            return false;
        }
    }
    return !(m[2] & 1);
}

class FilterOfAFile : public ColumnFilterRunTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(FilterOfAFile, EachColumnThroughTheConditions)
{
    const uint16_t key = GetParam();
    const std::vector<SignMasks> columns = FileColumns();
    std::vector<uint8_t> source;
    std::vector<uint8_t> expected;
    uint32_t kept = 0;
    for (const SignMasks& m : columns) {
        PutColumn(source, m);
        if (Kept(m)) {
            PutColumn(expected, m);
            ++kept;
        }
    }
    FinishColumnFile(source, 13, key, uint32_t(columns.size()));
    uint8_t trailer[6];
    EncodeTrailer({kept, 13}, trailer);
    expected.insert(expected.end(), trailer, trailer + 6);
    const std::string sourcePath = columnsDir + "FILTRO.SCH";
    WriteBytes(sourcePath, source);
    Choose(sourcePath);
    Options(TGame::Totocalcio, OptionFilterFile | OptionProgress | OptionWriteColumnFile);
    ConditionTestTable1X2()[0].Test = RejectTwoOnTheFirstMatch;
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    std::string before;
    Run({
        EnterForecast(Forecast),
        Then([&] {
            before = CurrentDirectory();
            Command(155);
        }),
        When(RunFinished, [&] {
            EXPECT_EQ(asked.Title, "Scegli il File Colonne da Filtrare");
            EXPECT_EQ(asked.InputLabel, "~N~ome");
            EXPECT_EQ(asked.Mask, "*.SCH");
            EXPECT_EQ(asked.Dir, columnsDir);
            EXPECT_TRUE(Shows(("Colonne Integrale    : " + std::to_string(columns.size()) + " ").c_str()))
                << driver->Text();
            EXPECT_TRUE(Shows(("Colonne Sviluppate   : " + std::to_string(columns.size()) + " ").c_str()));
            EXPECT_TRUE(Shows(("Colonne Condizionato : " + std::to_string(kept) + " ").c_str()));
            EXPECT_TRUE(Shows("Costo Lire           : 6.000 "));
            driver->PushKey(kbAltK);
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(CurrentDirectory(), before);
    EXPECT_EQ(kept, 24u);
    EXPECT_EQ(FileBytes(ColumnFilePathOf(TGame::Totocalcio)), expected);
    EXPECT_EQ(RunRecords().ExpansionsDoneLists[1].front(), "SENZANOM : 24 colonne  ");
}

// A plain file, and its copy scrambled with a key.
INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, FilterOfAFile, ::testing::Values(uint16_t(0), uint16_t(13)));

TEST_F(ColumnFilterRunTest, FilesThatDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const std::vector<std::string> ones(13, "1");
    std::vector<uint8_t> one;
    PutColumn(one, Masks(ones));
    auto withTrailer = [&](std::vector<uint8_t> records, uint16_t flags) {
        FinishColumnFile(records, flags, 0, uint32_t(records.size() / 6));
        return records;
    };
    std::vector<uint8_t> partial = withTrailer(one, 13);
    partial.insert(partial.begin(), {1, 0, 0});
    std::vector<uint8_t> empty = withTrailer(one, 13);
    empty.pop_back();
    const std::vector<Case> cases = {
        {"VUOTO.SCH", empty, "Il file scelto è vuoto !"},
        {"TOTIP.SCH", withTrailer(one, 12), "risultati sbagliato !"},
        {"ACCORP.SCH", withTrailer(one, 13 | 0x10), "già accorpato !"},
        {"PARZIALE.SCH", partial, "scelto è danneggiato !"},
    };
    const std::string older = ColumnFilePathOf(TGame::Totocalcio);
    std::string before;
    std::vector<Step> steps = {EnterForecast(ones), Then([this, &before] {
                                   before = CurrentDirectory();
                                   Options(TGame::Totocalcio, OptionFilterFile | OptionProgress);
                               })};
    for (const Case& c : cases) {
        steps.push_back(Then([this, &c] {
            WriteBytes(columnsDir + c.name, c.bytes);
            Choose(columnsDir + c.name);
            Command(155);
        }));
        steps.push_back(When([this, &c] { return Shows(c.message); },
                             [this, &before, &c] {
                                 EXPECT_EQ(ProgressWindow(), nullptr) << c.name;
                                 EXPECT_EQ(CurrentDirectory(), before) << c.name;
                                 driver->PushKey(kbAltK);
                             }));
    }
    // Writing the result: the file being written is refused, and a cancelled choice ends the run;
    // each time the older result file stays as it was.
    steps.push_back(Then([this, older] {
        WriteBytes(older, {'V', 'E', 'C', 'C', 'H', 'I', 'O'});
        Options(TGame::Totocalcio, OptionFilterFile | OptionWriteColumnFile);
        Choose(older);
        Command(155);
    }));
    steps.push_back(When([this] { return Shows("SENZANOM.SCH esiste"); }, [this] { driver->PushKey(kbAltS); }));
    steps.push_back(When([this] { return Shows("cui registri !"); },
                         [this] { driver->PushKey(kbAltK); }));
    steps.push_back(Then([this, older, &before] {
        EXPECT_EQ(ProgressWindow(), nullptr);
        EXPECT_EQ(CurrentDirectory(), before);
        EXPECT_EQ(ReadBytes(older), (std::vector<uint8_t>{'V', 'E', 'C', 'C', 'H', 'I', 'O'}));
        Choose("");
        Command(155);
    }));
    steps.push_back(When([this] { return Shows("SENZANOM.SCH esiste"); }, [this] { driver->PushKey(kbAltS); }));
    const int allChoices = int(cases.size()) + 2;
    steps.push_back(When([this, allChoices] { return choices == allChoices; },
                         [this, older, &before] {
                             EXPECT_EQ(ProgressWindow(), nullptr);
                             EXPECT_EQ(CurrentDirectory(), before);
                             EXPECT_EQ(ReadBytes(older), (std::vector<uint8_t>{'V', 'E', 'C', 'C', 'H', 'I', 'O'}));
                             EXPECT_FALSE(ExpansionState().ExpansionRunning);
                         }));
    Run(steps);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

// The Tris tickets of a file that the forecast (horses 1..4 and 7 anywhere, 5 first or second, 6
// third) and the allowed sums 8..16 keep, in the file's order.
TEST_F(ColumnFilterRunTest, TrisTicketsThroughTheConditions)
{
    FileAndKept file;
    auto put = [&](const TTrisTicketRecord& t, bool keep) {
        uint8_t r[16];
        WriteTrisTicketRecord(t, r);
        file.Put(r, sizeof r, keep);
    };
    const std::vector<int> firsts = {1, 2, 3, 4, 5, 7}, seconds = {1, 2, 3, 4, 5, 7}, thirds = {1, 2, 3, 4, 6, 7};
    auto inList = [](const std::vector<int>& list, int h) { return std::find(list.begin(), list.end(), h) != list.end(); };
    for (int f = 8; f >= 1; --f)
        for (int s = 1; s <= 8; ++s)
            for (int t = 1; t <= 8; ++t) {
                if (f == s || f == t || s == t)
                    continue;
                const bool inForecast = inList(firsts, f) && inList(seconds, s) && inList(thirds, t);
                put(SingleTrisTicket(f, s, t), inForecast && f + s + t >= 8 && f + s + t <= 16);
            }
    // a ticket of two horses in a placing, and one repeating a horse, are no tris of the forecast
    TTrisTicketRecord two = SingleTrisTicket(1, 2, 3);
    two.Placings[0].Low |= 1u << 3;
    put(two, false);
    put(SingleTrisTicket(2, 2, 4), false);
    file.Finish(3, 7);
    Run({
        Then([this] {
            SelectGame(TGame::Tris);
            SystemState().CostPerColumn[size_t(TGame::Tris)] = 1000;
            Options(TGame::Tris, OptionFilterFile | OptionWriteColumnFile);
            Command(3209);
        }),
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("NNNN12");
                 Keys({kbTab});
                 Text("3");
                 Keys({kbTab});
                 Text("N");
                 Keys({kbEnter});
             }),
        Then([this] { Command(107); }),
        When([this] { return Shows("Somme Ammesse Tris"); },
             [this] {
                 Text("8..16");
                 Keys({kbEnter});
             }),
        Then([&] {
            const std::string dir =
                std::filesystem::path(ColumnFilePathOf(TGame::Tris)).parent_path().string() + "/";
            std::filesystem::create_directories(dir);
            WriteBytes(dir + "TICKET.SCH", file.Source);
            Choose(dir + "TICKET.SCH");
            Command(155);
        }),
        When(RunFinished, [&] {
            EXPECT_TRUE(Shows(("Colonne Integrale    : " + std::to_string(file.Records) + " ").c_str())) << driver->Text();
            EXPECT_TRUE(Shows(("Colonne Sviluppate   : " + std::to_string(file.Records) + " ").c_str()));
            EXPECT_TRUE(Shows(("Colonne Condizionato : " + std::to_string(file.Kept) + " ").c_str()));
            Keys({kbAltK});
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_GT(file.Kept, 20u);
    EXPECT_EQ(FileBytes(ColumnFilePathOf(TGame::Tris)), file.Expected);
}

// Totogol columns of the boxes in play (1..10 and 17..22) with sums 80..110 kept; columns with a box out
// of play, or of nine boxes, are only counted.
TEST_F(ColumnFilterRunTest, TotogolColumnsThroughTheConditions)
{
    const std::vector<int> inPlay = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21, 22};
    FileAndKept file;
    auto put = [&](const std::vector<int>& boxes, bool keep) {
        std::array<uint16_t, 3> w{};
        for (int b : boxes)
            w[b <= 15 ? 0 : b <= 30 ? 1 : 2] |= uint16_t(1u << (b <= 15 ? b - 1 : b <= 30 ? b - 16 : b - 31));
        file.Put(RecordOfWords(w).data(), 6, keep);
    };
    // every eight of the last eleven boxes in play, each also with box 1 (in play), with box 11 (out of
    // play, its sum often allowed) and with box 32 (out of play) in place of its lowest; and one of
    // nine boxes
    const std::vector<int> pool(inPlay.begin() + 5, inPlay.end());
    for (unsigned pick = 0; pick < (1u << 11); ++pick) {
        if (std::popcount(pick) != 8)
            continue;
        std::vector<int> boxes;
        for (int i = 0; i < 11; ++i)
            if (pick & (1u << i))
                boxes.push_back(pool[size_t(i)]);
        for (int swap : {0, 1, 11, 32}) {
            std::vector<int> b = boxes;
            if (swap != 0)
                b[0] = swap;
            std::sort(b.begin(), b.end());
            int sum = 0;
            for (int x : b)
                sum += x;
            put(b, swap != 11 && swap != 32 && sum >= 80 && sum <= 110);
        }
    }
    put({1, 2, 3, 4, 17, 18, 19, 20, 21}, false);
    file.Finish(15, 9);
    Run({
        Then([this] {
            Command(3004);
            SystemState().CostPerColumn[size_t(TGame::Totogol)] = 800;
            Options(TGame::Totogol, OptionFilterFile | OptionWriteColumnFile);
        }),
        Then([this] { Command(3208); }),
        When([this] { return Shows("Pronostico Totogol"); },
             [this] {
                 for (int i = 0; i < 10; ++i)
                     Keys({kbSpace, kbDown});
                 Keys({kbRight});
                 for (int i = 0; i < 6; ++i)
                     Keys({kbSpace, kbDown});
                 Keys({kbEnter});
             }),
        Then([this] { Command(107); }),
        When([this] { return Shows("Somme Ammesse"); },
             [this] {
                 Text("80..110");
                 Keys({kbEnter});
             }),
        Then([&] {
            const std::string dir = std::filesystem::path(ColumnFilePathOf(TGame::Totogol)).parent_path().string() + "/";
            std::filesystem::create_directories(dir);
            WriteBytes(dir + "GOL.SCH", file.Source);
            Choose(dir + "GOL.SCH");
            Command(155);
        }),
        When(RunFinished, [&] {
            EXPECT_TRUE(Shows(("Colonne Integrale    : " + std::to_string(file.Records) + " ").c_str())) << driver->Text();
            EXPECT_TRUE(Shows(("Colonne Sviluppate   : " + std::to_string(file.Records) + " ").c_str()));
            Keys({kbAltK});
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_GT(file.Kept, 20u);
    EXPECT_LT(file.Kept, file.Records / 2);
    EXPECT_EQ(FileBytes(ColumnFilePathOf(TGame::Totogol)), file.Expected);
}

// Enalotto columns of the forecast 11..20 with two or three even numbers kept, read from a scrambled
// file; columns with 21 or 22, or of seven numbers, are only counted.
TEST_F(ColumnFilterRunTest, EnalottoColumnsThroughTheConditions)
{
    FileAndKept file;
    auto put = [&](const std::vector<int>& numbers, bool keep) {
        std::array<uint16_t, 6> w{};
        for (int n : numbers)
            w[size_t((n - 1) / 15)] |= uint16_t(1u << ((n - 1) % 15));
        file.Put(RecordOfWords(w).data(), 12, keep);
    };
    // every six of 11..22, the highest numbers first
    for (unsigned pick = (1u << 12); pick-- > 0;) {
        if (std::popcount(pick) != 6)
            continue;
        std::vector<int> numbers;
        int evens = 0;
        bool inForecast = true;
        for (int i = 0; i < 12; ++i)
            if (pick & (1u << i)) {
                numbers.push_back(11 + i);
                evens += (11 + i) % 2 == 0;
                inForecast = inForecast && 11 + i <= 20;
            }
        put(numbers, inForecast && (evens == 2 || evens == 3));
    }
    put({11, 12, 13, 14, 15, 16, 17}, false);
    file.Finish(6, 5);
    Run({
        Then([this] { Command(SelectGameCommand(TGame::Enalotto)); }),
        Then([this] {
            SystemState().CostPerColumn[size_t(TGame::Enalotto)] = 1000;
            Options(TGame::Enalotto, OptionFilterFile | OptionWriteColumnFile | OptionProgress);
            Command(3210);
            for (int v = 11; v <= 20; ++v)
                Text(std::to_string(v));
            Keys({kbEnter});
        }),
        Then([this] { Command(105); }),
        When([this] { return Shows("Pari e Dispari"); },
             [this] {
                 Text("23");
                 Keys({kbEnter});
             }),
        Then([&] {
            const std::string dir = std::filesystem::path(ColumnFilePathOf(TGame::Enalotto)).parent_path().string() + "/";
            std::filesystem::create_directories(dir);
            WriteBytes(dir + "SEI.SCH", file.Source);
            Choose(dir + "SEI.SCH");
            Command(155);
        }),
        When(RunFinished, [&] {
            EXPECT_TRUE(Shows(("Colonne Integrale    : " + std::to_string(file.Records) + " ").c_str())) << driver->Text();
            EXPECT_TRUE(Shows(("Colonne Sviluppate   : " + std::to_string(file.Records) + " ").c_str()));
            Keys({kbAltK});
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_GT(file.Kept, 50u);
    EXPECT_EQ(FileBytes(ColumnFilePathOf(TGame::Enalotto)), file.Expected);
}

// Five accepted columns: a page of four while the run goes, and the last one at the end, beside the
// figures of the progress window.
TEST_F(ColumnFilterRunTest, ViewPagesOnTheScreen)
{
    Options(TGame::Totocalcio, OptionView | OptionProgress);
    std::vector<std::string> rows(13, "1");
    rows[2] = "1X2";
    rows[6] = "12";
    ConditionTestTable1X2()[0].Test = [](ColumnTestContext& ctx) {
        // the six columns of the forecast but 1 1 2 1 1 1 2 ...
        return !((ctx.TestColumn[2] & 0x44) == 0x44);
    };
    KindSlot(TGame::Totocalcio, TConditionKind::Presences1X2).State = ConditionActive;
    std::vector<std::string> firstPage, lastPage;
    auto page = [&](int columns) {
        TExpansionProgressWindow* w = ProgressWindow();
        std::vector<std::string> lines;
        if (!w)
            return lines;
        const TPoint at = w->MakeGlobal({ViewPageColumn(TGame::Totocalcio), ViewPageFirstRow});
        for (int k = 0; k < 13; ++k)
            lines.push_back(ScreenText(at.x, at.y + k, 1 + 4 * columns));
        return lines;
    };
    Run({
        EnterForecast(rows),
        Then([this] { Command(155); }),
        When([&] { return ProgressWindow() && page(1)[2] == "_1  _"; },
             [&] { firstPage = page(4); }),
        When(RunFinished, [&] {
            lastPage = page(2);
            driver->PushKey(kbAltK);
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    ASSERT_EQ(firstPage.size(), 13u);
    // the frame keeps its place at the end of the fourth column
    EXPECT_EQ(firstPage[0], " 1   1   1   1  \xBA");
    EXPECT_EQ(firstPage[2], "_1  _1  _X  _X  \xBA");
    EXPECT_EQ(firstPage[6], " 1   2   1   2  \xBA");
    EXPECT_EQ(firstPage[8], "_1  _1  _1  _1  \xBA");
    ASSERT_EQ(lastPage.size(), 13u);
    // the last page holds one column: 2 on match 3, 1 on match 7
    EXPECT_EQ(lastPage[2], "_2  _    ");
    EXPECT_EQ(lastPage[6], " 1       ");
}

// While a page waits its two seconds, a key ends the wait and Esc stops the run: the column file
// keeps the columns written so far, and its trailer counts them.
TEST_F(ColumnFilterRunTest, KeysDuringThePageWait)
{
    SetDelaysEnabled(true);
    struct NoDelays {
        ~NoDelays() { SetDelaysEnabled(false); }
    } noDelays;
    Options(TGame::Totocalcio, OptionView | OptionWriteColumnFile);
    std::vector<std::string> rows(13, "1");
    rows[0] = "1X2";
    rows[1] = "1X2";
    int pages = 0;
    const auto start = std::chrono::steady_clock::now();
    Run({
        EnterForecast(rows),
        Then([this] { Command(155); }),
        // the first page: another key goes on at once; the second: Esc
        When([this] { return ProgressWindow() && ExpansionState().Counters.AcceptedColumnCount == 3; },
             [&] {
                 ++pages;
                 driver->PushKey('x');
             }),
        When([this] { return ProgressWindow() && ExpansionState().Counters.AcceptedColumnCount == 7; },
             [&] {
                 ++pages;
                 driver->PushKey(kbEsc);
             }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    EXPECT_EQ(pages, 2);
    // two pages left to their waits would take four seconds
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Totocalcio));
    ASSERT_GE(bytes.size(), 6u);
    // eight columns written, the eighth on the page Esc stopped
    EXPECT_EQ(bytes.size(), 8u * 6 + 6);
    EXPECT_EQ(TrailerCount(bytes), 8u);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[1].empty());
}

// Keys typed faster than the pages come each page once: two keys at once on the first page show the
// last page at once, without the second page's wait.
TEST_F(ColumnFilterRunTest, KeysTypedAtOnceEachTurnAPage)
{
    SetDelaysEnabled(true);
    struct NoDelays {
        ~NoDelays() { SetDelaysEnabled(false); }
    } noDelays;
    Options(TGame::Totocalcio, OptionView);
    std::vector<std::string> rows(13, "1");
    rows[0] = "1X2";
    rows[1] = "1X2";
    std::chrono::steady_clock::time_point pushed;
    std::chrono::steady_clock::duration toLastPage{};
    Run({
        EnterForecast(rows),
        Then([this] { Command(155); }),
        When([this] { return ProgressWindow() && ExpansionState().Counters.AcceptedColumnCount == 3; },
             [&] {
                 pushed = std::chrono::steady_clock::now();
                 driver->PushKey('x');
                 driver->PushKey('x');
             }),
        When([this] { return ProgressWindow() && ExpansionState().Counters.AcceptedColumnCount == 9; },
             [&] {
                 toLastPage = std::chrono::steady_clock::now() - pushed;
                 driver->PushKey(kbEsc);
             }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
    // the second page left to its wait would take two seconds
    EXPECT_LT(toLastPage, std::chrono::milliseconds(1500));
}

// Tris tickets in the list window at the end of the run.
TEST_F(ColumnFilterRunTest, TrisTicketsInTheListWindow)
{
    Run({
        Then([this] {
            SelectGame(TGame::Tris);
            SystemState().CostPerColumn[size_t(TGame::Tris)] = 1000;
            Options(TGame::Tris, OptionView);
            Command(3209);
        }),
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("1");
                 Keys({kbTab});
                 Text("2");
                 Keys({kbTab});
                 Text("3");
                 Keys({kbEnter});
             }),
        Then([this] { Command(155); }),
        When([this] { return Shows("Visualizza Tris"); },
             [this] {
                 EXPECT_TRUE(Shows("Sviluppo del sistema in biglietti")) << driver->Text();
                 EXPECT_TRUE(Shows("Scheda nr. 1"));
                 Keys({kbAltK});
             }),
        When(RunFinished, [this] {
            EXPECT_FALSE(Shows("Visualizza Tris"));
            EXPECT_TRUE(Shows("Colonne Condizionato : 1 "));
            Keys({kbAltK});
        }),
        When([] { return !ProgressWindow(); }, [] {}),
    });
}

}  // namespace

namespace {

// More than a thousand tris on the list: the thousandth ticket and one more are shown and the run
// stops with the reason; the column file keeps what was written, and its trailer counts exactly that.
TEST_F(ColumnFilterRunTest, AFullListStopsTheRunAndTheFileCountsWhatItHolds)
{
    Run({
        Then([this] {
            SelectGame(TGame::Tris);
            SystemState().CostPerColumn[size_t(TGame::Tris)] = 1000;
            Options(TGame::Tris, OptionView | OptionWriteColumnFile);
            Command(3209);
        }),
        // horses 1..12 anywhere: 1,320 tris
        When([this] { return Shows("Pronostico Tris"); },
             [this] {
                 Text("NNNNNNNNNNNN");
                 Keys({kbEnter});
             }),
        Then([this] { Command(155); }),
        When([this] { return Shows("Troppe schede da visualizzare !"); }, [this] { Keys({kbAltK}); }),
        When([] { return !ProgressWindow(); }, [this] { EXPECT_FALSE(Shows("Visualizza Tris")); }),
    });
    const std::vector<uint8_t> bytes = FileBytes(ColumnFilePathOf(TGame::Tris));
    ASSERT_GE(bytes.size(), 6u);
    ASSERT_EQ((bytes.size() - 6) % 16, 0u);
    EXPECT_EQ(TrailerCount(bytes), (bytes.size() - 6) / 16);
    EXPECT_EQ(TrailerCount(bytes), 1001u);
    EXPECT_TRUE(RunRecords().ExpansionsDoneLists[size_t(TGame::Tris)].empty());
}

}  // namespace
