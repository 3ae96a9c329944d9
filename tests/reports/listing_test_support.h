// What the listing tests share: column files of every game built from readable texts, a listing
// of one copy run on memory, and the printer's bytes shown as lines a person can write by hand:
// control bytes as <ESC>, <SO>, <DC4>, <SI>, <DC2>, <FF> or <xx> (hex), runs of ten or more blanks
// as [n] and of another character as [n×c], code page 437 as UTF-8, one line a CR LF.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conditions/short_string.h"
#include "core/byte_source.h"
#include "core/column_file_reader.h"
#include "core/game_settings.h"
#include "core/game_tables.h"
#include "core/number_sets.h"
#include "core/product.h"
#include "core/run_records.h"
#include "core/system_state.h"
#include "core/totogol_boxes.h"
#include "core/tris_tickets.h"
#include "reports/listing_layouts.h"
#include "slips/printer_text.h"
#include "tests/support/column_files.h"
#include "tv/codepage.h"
#include "ui/shell_state.h"

namespace listing_tests {

inline std::string Visible(const std::string& bytes)
{
    static const char* names[32] = {"NUL", "01", "02", "03", "04", "05", "06", "07", "08", "09", "0A",
                                    "0B",  "FF", "0D", "SO", "SI", "10", "11", "DC2", "13", "DC4", "15",
                                    "16",  "17", "18", "19", "1A", "ESC", "1C", "1D", "1E", "1F"};
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += '\n';
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
        if (run >= 10 && (c == ' ' || c == '-' || c >= 0x80)) {
            out += "[" + std::to_string(run);
            if (c != ' ') out += "×" + Cp437ToUtf8(std::string(1, char(c)));
            out += "]";
            i += run;
            continue;
        }
        if (c < 0x20)
            out += std::string("<") + names[c] + ">";
        else if (c >= 0x80)
            out += Cp437ToUtf8(std::string(1, char(c)));
        else
            out += char(c);
        ++i;
    }
    return out;
}

// The expected lines and the listing's, one by one, then their counts.
inline void ExpectListing(const std::string& bytes, const std::string& expected)
{
    std::string want = expected;
    const std::string startup = "{STARTUP}";
    for (size_t at; (at = want.find(startup)) != std::string::npos;) want.replace(at, startup.size(), StartupLine());
    const std::string got = Visible(bytes);
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        size_t from = 0;
        for (;;) {
            const size_t end = text.find('\n', from);
            out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            from = end + 1;
        }
        return out;
    };
    const std::vector<std::string> g = lines(got), w = lines(want);
    for (size_t i = 0; i < std::max(g.size(), w.size()); ++i)
        EXPECT_EQ(i < g.size() ? g[i] : "<no line>", i < w.size() ? w[i] : "<no line>") << "line " << i + 1;
}

// A Totocalcio or Totip column from its signs, one a position: '1', 'X', '2', or a set such as
// "1X2" between parentheses: "(1X2)1X(12)".
inline std::vector<uint16_t> SignRecord(const std::string& signs)
{
    std::vector<uint16_t> masks(3, 0);
    int position = 0;
    bool inSet = false;
    for (char c : signs) {
        if (c == '(') {
            inSet = true;
            continue;
        }
        if (c == ')') {
            inSet = false;
            ++position;
            continue;
        }
        const int sign = c == '1' ? 0 : c == 'X' ? 1 : 2;
        masks[size_t(sign)] |= uint16_t(1u << position);
        if (!inSet) ++position;
    }
    return masks;
}

inline std::vector<uint16_t> TotogolRecord(std::initializer_list<int> boxes)
{
    TotogolBoxMask mask = 0;
    for (int b : boxes) mask |= TotogolBoxMask(1) << (b - 1);
    const TotogolColumnWords words = BoxMaskToColumnWords(mask);
    return {words[0], words[1], words[2]};
}

inline std::vector<uint16_t> NumberRecord(std::initializer_list<int> numbers)
{
    NumberSetWords words{};
    for (int n : numbers) AddNumberToSet(words, n);
    return std::vector<uint16_t>(words.begin(), words.end());
}

// A Tris ticket: the horses of the three placings, the bet type and the multiplier.
inline std::vector<uint16_t> TrisRecord(std::initializer_list<std::initializer_list<int>> placings, uint8_t betType,
                                        uint16_t multiplier)
{
    TTrisTicketRecord ticket;
    size_t p = 0;
    for (const auto& horses : placings) {
        for (int h : horses) AddHorseToPlacing(ticket.Placings[p], h);
        ++p;
    }
    ticket.BetType = betType;
    ticket.Multiplier = multiplier;
    std::array<uint8_t, TrisTicketRecordSize> bytes{};
    WriteTrisTicketRecord(ticket, bytes);
    std::vector<uint16_t> words;
    for (size_t i = 0; i < bytes.size(); i += 2) words.push_back(uint16_t(bytes[i] | (bytes[i + 1] << 8)));
    return words;
}

// The flags word of a game's file: its rows, and the condensed bit when asked.
inline uint16_t FileFlags(TGame game, bool condensed = false)
{
    return uint16_t(GameFacts(game).TrailerRows | (condensed ? ColumnFileCondensed : 0));
}

// The game tables built, the user's heading "BAR SPORT" / "VIA ROMA 1" / "TORINO", shop 0123 in every
// game, and the costs of a column; all put back at the end.
class TListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BuildGameTables());
        savedCosts_ = SystemState().CostPerColumn;
        savedGame_ = Shell().CurrentGame;
        SetShortTextAt(RunRecords().UserData, 0, 38, "BAR SPORT");
        SetShortTextAt(RunRecords().UserData, 39, 38, "VIA ROMA 1");
        SetShortTextAt(RunRecords().UserData, 78, 38, "TORINO");
        for (TGame game : AllGames) GameSettings(game).ShopNumber.Assign("0123");
        SystemState().CostPerColumn = {0, 800, 1000, 1000, 1000, 1000, 1000};
    }
    void TearDown() override
    {
        SystemState().CostPerColumn = savedCosts_;
        Shell().CurrentGame = savedGame_;
        ClearGameSettings();
        FreeGameTables();
    }

    // One copy of the listing of the file on memory; state.LastSlip 0 lists to the end.
    std::string List(TGame game, bool compact, const std::vector<uint8_t>& file, TListingState state = {.LastSlip = 0},
                     const std::string& name = "PROVA.SCH")
    {
        return List(game, compact, std::make_unique<TMemorySource>(file), state, {}, name);
    }
    // The same from any source, the progress told after each block.
    std::string List(TGame game, bool compact, std::unique_ptr<TByteSource> source, TListingState state,
                     std::function<bool(int32_t)> progress, const std::string& name = "PROVA.SCH")
    {
        TColumnFileReader reader(game);
        reader.Open(std::move(source));
        EXPECT_FALSE(reader.CheckColumnFileTrailer()) << "the file does not fit the game";
        state.SlipCount = ListingSlipCount(game, reader.ColumnDataEnd);
        if (state.LastSlip == 0) state.LastSlip = state.SlipCount;
        if (state.LastSlip < state.SlipCount) reader.ColumnDataEnd = int32_t(ListingDataEnd(game, state.LastSlip));
        TPrinterText out;
        auto sink = std::make_unique<TMemorySink>();
        TMemorySink* bytes = sink.get();
        out.Attach(std::move(sink));
        TListingRun run{reader, state, out, compact, name, std::move(progress)};
        End = PrintListingLayout(run);
        State = state;
        out.Flush();
        std::string text(bytes->Bytes().begin(), bytes->Bytes().end());
        out.Finish(true);
        return text;
    }
    // Listed to the end without the heading (the report first).
    std::string ListBody(TGame game, bool compact, const std::vector<uint8_t>& file, int32_t first = 1,
                         int32_t last = 0)
    {
        TListingState s;
        s.ReportFirst = true;
        s.FirstSlip = first;
        s.LastSlip = last;
        return List(game, compact, file, s);
    }

    TListingEnd End = TListingEnd::Completed;
    TListingState State;

private:
    std::array<int16_t, 7> savedCosts_{};
    TGame savedGame_ = TGame::None;
};

}  // namespace listing_tests
