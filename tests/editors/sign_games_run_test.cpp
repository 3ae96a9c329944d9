// A sign game from its forecast texts to its column file, the way the expansion run drives the
// engine: the program's tables, the forecast compiled into them, the run on its own thread
// writing a real file, the trailer; the file is checked against the columns of the texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/forecast_1x2.h"
#include "core/game_tables.h"
#include "expand/expansion_runner.h"
#include "expand/sign_games_expansion.h"

namespace {

// Checks the expansion's column file byte for byte against a plain enumeration of the same row
// texts, made without the engine's tables. Each case prepares the forecast, builds a job from the
// shared tables and record sets, and lets the runner's thread expand it into a file in a directory
// named after the process id. The counters and the file are read only after the thread has been
// waited for. The game tables must be built before a forecast is prepared, which the fixture does
// around each test.
struct ProgramTables : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        dir = std::filesystem::temp_directory_path() / ("velmar-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        FreeGameTables();
        std::filesystem::remove_all(dir);
    }
};

// The records of every column the row texts allow, the first row slowest, signs 1, X, 2.
std::vector<uint8_t> ColumnsOfTexts(const std::vector<std::string>& rows)
{
    // Puts the signs of a row in the order 1, X, 2 whatever order they were typed in: "21" becomes
    // "12".
    std::vector<std::string> signs;
    for (const std::string& r : rows) {
        std::string s;
        for (char c : std::string("1X2"))
            if (r.find(c) != std::string::npos)
                s += c;
        signs.push_back(s);
    }
    std::vector<uint8_t> out;
    std::vector<size_t> at(rows.size(), 0);
    for (;;) {
        // One mask per sign, bit r for row r, written low byte first: 1 on row 0 and X on row 1
        // alone give 01 00 02 00 00 00.
        uint16_t m[3] = {0, 0, 0};
        for (size_t r = 0; r < rows.size(); ++r) {
            const char c = signs[r][at[r]];
            m[c == '1' ? 0 : c == 'X' ? 1 : 2] |= uint16_t(1u << r);
        }
        for (uint16_t w : m) {
            out.push_back(uint8_t(w & 0xFF));
            out.push_back(uint8_t(w >> 8));
        }
        // Counts like an odometer: the last row advances, and a row that wraps returns to its
        // first sign and carries to the row before. Rows "1X" and "12" give 11, 12, X1, X2; then
        // both wrap, r reaches 0 and the list is complete. Each row needs at least one sign, or
        // its index would never equal the size.
        size_t r = rows.size();
        while (r > 0 && ++at[r - 1] == signs[r - 1].size())
            at[--r] = 0;
        if (r == 0)
            return out;
    }
}

TEST_F(ProgramTables, ForecastToColumnFile)
{
    const struct {
        TGame game;
        std::vector<std::string> rows;
    } cases[] = {
        {TGame::Totocalcio, {"1X2", "X", "21", "1", "X2", "2", "1X2", "1", "1X", "2X1", "X", "12", "1X2"}},
        {TGame::Totip, {"1", "X2", "1X2", "1", "1", "12", "2", "1X2", "X", "21X", "1", "2X"}},
        {TGame::Totocalcio,
         {"1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2", "1X2"}},
    };
    for (const auto& c : cases) {
        TForecast1X2Condition forecast;
        // A fresh forecast for each case keeps Totocalcio's thirteenth row out of Totip, which
        // fills only twelve.
        std::copy(c.rows.begin(), c.rows.end(), forecast.Rows.begin());
        const ForecastPrepareResult prepared = PrepareForecast1X2(forecast, c.game, {0x0F, "3"}, SignMasks{});
        ASSERT_TRUE(prepared.Accepted);
        const ForecastTables1X2& t = SignForecastTables();
        EXPECT_EQ(SignTables().PatternTablesMatchCount, c.game == TGame::Totocalcio ? 13 : 12);

        const uint16_t options = OptionWriteColumnFile | OptionProgress;
        const RunRecordSet& records = RunRecords();
        SignGamesExpansionJob job = SignGamesJobFromForecast(t, records.FirstPartColumns, records.SecondPartColumns,
                                                             MakeSignConditionSetup(c.game, {}, options), 250);
        EXPECT_EQ(job.FirstPartColumns.size(), t.FirstPartColumnCount);
        EXPECT_EQ(job.SecondPartColumns.size(), t.SecondPartColumnCount);

        // The cases share this path, so the file must be replaced: the first leaves 1296 columns,
        // 7782 bytes, and the second expects only 216, 1302 bytes.
        const std::string path = (dir / "SISTEMA.SCH").string();
        ExpansionRunState& state = ExpansionState();
        ExpansionRunner runner(state);
        // The function holds the job, path and options by reference, so they must outlive the
        // thread. A failed assertion inside it ends only this function, not the test.
        ASSERT_TRUE(runner.Start([&](ExpansionRunState& s) {
            s.ResetExpansionState();
            s.Switches = RunSwitchesForOptions(c.game, options, 0, false);
            s.Counters.FullColumnCount = uint32_t(job.ForecastColumnCount);
            auto sink = TFileSink::Create(path);
            ASSERT_TRUE(sink);
            ColumnFileWriter writer(std::move(sink), ColumnRecordSize(c.game), StopRunOnWriteFailure(s));
            ExpandSignGames(job, s, SignGamesOutputs{&writer, nullptr, nullptr});
            const uint16_t flags = ColumnFileFlags(c.game, options, 0);
            if (s.StopRequested())
                writer.CloseStoppedColumnFile(flags);
            else
                writer.WriteColumnFileTrailer(s.Counters.AcceptedColumnCount, flags);
        }));
        runner.Wait();
        EXPECT_FALSE(state.ExpansionRunning);
        const ExpansionCounters done = runner.Snapshot();
        EXPECT_EQ(done.AcceptedColumnCount, uint32_t(t.ForecastColumnCount));
        EXPECT_EQ(done.ColumnsTried, uint32_t(t.ForecastColumnCount));
        EXPECT_EQ(done.FullColumnCount, uint32_t(t.ForecastColumnCount));
        // Multiplied in 64 bits before the cap is applied; the full system costs 1594323 * 250 =
        // 398580750.
        EXPECT_EQ(done.AcceptedColumnsCost, std::min<uint64_t>(uint64_t(t.ForecastColumnCount) * 250, CostOverflowMark));
        EXPECT_TRUE(state.TakeMessages().empty());

        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<uint8_t> expected = ColumnsOfTexts(c.rows);
        uint8_t trailer[6];
        EncodeTrailer({uint32_t(t.ForecastColumnCount), uint16_t(c.game == TGame::Totocalcio ? 13 : 12)}, trailer);
        expected.insert(expected.end(), trailer, trailer + 6);
        ASSERT_EQ(bytes.size(), expected.size());
        EXPECT_TRUE(bytes == expected);
    }
}

}  // namespace
