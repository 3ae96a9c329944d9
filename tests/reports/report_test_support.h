// What the report tests share: a game's system built in the program's store inside a scratch data
// directory (the user's heading, the shop number, the systems directory), the records filled field by
// field, and the comparison of a report with its expected text line by line.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conditions/compiled_links.h"
#include "conditions/condition_store.h"
#include "conditions/condition_store_services.h"
#include "conditions/filter_node_list.h"
#include "conditions/link_counts.h"
#include "conditions/short_string.h"
#include "core/forecast_state.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "core/table_memory.h"
#include "core/weekly_data_records.h"
#include "core/weekly_data_state.h"
#include "expand/expansion_state.h"
#include "reports/expansion_summary.h"
#include "reports/report_files.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace report_tests {

// The lines of a text, code page 437 with CR LF ends, as UTF-8 without the ends.
inline std::vector<std::string> LinesOf(const std::string& cp437)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < cp437.size()) {
        size_t end = cp437.find("\r\n", from);
        if (end == std::string::npos) end = cp437.size();
        lines.push_back(Cp437ToUtf8(cp437.substr(from, end - from), true));
        from = end + 2;
    }
    return lines;
}

// The expected text is written in UTF-8, one line a line of the source.
inline std::vector<std::string> ExpectedLines(const std::string& utf8)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < utf8.size()) {
        size_t end = utf8.find('\n', from);
        if (end == std::string::npos) end = utf8.size();
        lines.push_back(utf8.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Every line equal, CR LF after each, nothing more or less.
inline void ExpectReport(const std::string& cp437, const std::string& expectedUtf8)
{
    EXPECT_TRUE(cp437.empty() || (cp437.size() >= 2 && cp437.substr(cp437.size() - 2) == "\r\n")) << "no CR LF at the end";
    const std::vector<std::string> got = LinesOf(cp437);
    const std::vector<std::string> want = ExpectedLines(expectedUtf8);
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string g = i < got.size() ? got[i] : "<no line>";
        const std::string w = i < want.size() ? want[i] : "<no line>";
        EXPECT_EQ(g, w) << "line " << i + 1;
    }
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void SetText(std::span<uint8_t> record, size_t at, size_t n, const std::string& utf8)
{
    SetShortTextAt(record, at, n, Utf8ToCp437(utf8));
}

inline void SetWord(std::span<uint8_t> record, size_t at, uint16_t value)
{
    SetRecordWord(record, at, value);
}

// A scratch data directory with the game's systems directory SISTEMI, the user's heading, the shop
// number and the game's untitled system; what a test sets in the store is taken back at its end.
class TReportTest : public ::testing::Test {
protected:
    explicit TReportTest(TGame game) : game_(game) {}

    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-reports-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        home_ = std::string(buf.data()) + "/";
        savedProgramDir_ = Shell().ProgramDir;
        savedGame_ = Shell().CurrentGame;
        Shell().ProgramDir = home_;
        Shell().CurrentGame = game_;
        GameSettings(game_).SystemsDir.Assign("SISTEMI");
        std::filesystem::create_directory(home_ + "SISTEMI");
        GameSettings(game_).ShopNumber.Assign("0123");
        SetText(RunRecords().UserData, 0, 38, "BAR SPORT");
        SetText(RunRecords().UserData, 39, 38, "VIA ROMA 1");
        SetText(RunRecords().UserData, 78, 38, "TORINO");
        SystemState().SystemFileNames[size_t(game_)] = UntitledSystemName(game_);
        ClearWeeklyData();
    }

    void TearDown() override
    {
        ForgetRefusedConditions();
        ForgetSummaryStamps();
        DisposeConditionObjects(game_);
        ClearConditionStates(game_);
        LinkCounts() = TLinkCounts{};
        CompiledLinks() = TCompiledLinkTables{};
        ExpansionState().Counters = ExpansionCounters{};
        WeeklyDataState() = TWeeklyDataState{};
        ForecastStates() = TForecastStates{};
        ClearWeeklyData();
        ClearGameSettings();
        SystemState().SystemFileNames[size_t(game_)].clear();
        Shell().GuaranteedWinsAvailable = false;
        Shell().ProgramDir = savedProgramDir_;
        Shell().CurrentGame = savedGame_;
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
        FreeGameTables();
    }

    // The kinds in the state given, with their objects made.
    void SetKinds(std::initializer_list<TConditionKind> kinds, uint16_t state = ConditionActive)
    {
        for (TConditionKind kind : kinds) KindState(game_, kind) = state;
        ASSERT_TRUE(CreateConditionObjects(game_));
    }
    std::span<uint8_t> Record(TConditionKind kind) { return KindData(game_, kind)->Record(); }
    TFilterNodeList& List(TConditionKind kind) { return *FilterNodeListOf(game_, kind); }
    // The list's nodes up to count, the new ones zero-filled.
    void Nodes(TConditionKind kind, int count)
    {
        while (List(kind).Count() < count) ASSERT_TRUE(List(kind).Append(DefaultTableMemory()));
    }
    void Comment(int line, const std::string& text)
    {
        SetShortTextAt(GameConditions(game_).Comment->Bytes, size_t(line - 1) * 61, 60, text);
    }

    const std::string& Home() const { return home_; }
    std::string Systems() const { return home_ + "SISTEMI/"; }
    TGame Game() const { return game_; }

private:
    TGame game_;
    std::string home_;
    std::string savedProgramDir_;
    TGame savedGame_ = TGame::None;
};

}  // namespace report_tests
