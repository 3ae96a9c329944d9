// The on-screen view: the lines of a page of sign and Totogol columns with their separators, when the
// view is on, and a full list that stops the run with its reason.
#include "expand/expansion_view.h"

#include <gtest/gtest.h>

#include "core/column_file.h"

namespace {

// Row sets as text, one character per match: '1', 'X', '2', 'a' 1X, 'b' 12, 'c' X2, 'T' all, '-' none.
SignMasks Column(std::string_view matches)
{
    SignMasks m{};
    for (size_t k = 0; k < matches.size(); ++k) {
        const char c = matches[k];
        const unsigned set = c == '1' ? 1 : c == 'X' ? 2 : c == '2' ? 4 : c == 'a' ? 3 : c == 'b' ? 5 : c == 'c' ? 6
                             : c == 'T' ? 7 : 0;
        for (int s = 0; s < 3; ++s)
            if (set & (1u << s))
                m[size_t(s)] |= uint16_t(1u << k);
    }
    return m;
}

TEST(ExpansionView, SignPagesWithTheLinesOfTheSlip)
{
    const std::vector<ViewPageRow> page = {ViewPageRowOf(TGame::Totocalcio, Column("12T1X2a1b2c11")),
                                           ViewPageRowOf(TGame::Totocalcio, Column("XXX222111XXX2"))};
    const std::vector<std::string> lines = ViewPageLines(TGame::Totocalcio, page);
    ASSERT_EQ(lines.size(), 13u);
    const std::vector<std::string> expected = {
        " 1   X   ", " 2   X   ", "_1X2_X  _", " 1   2   ", " X   2   ", "_2  _2  _",
        " 1X  1   ", " 1   1   ", "_12 _1  _", " 2   X   ", " X2  X   ", " 1   X   ", " 1   2   ",
    };
    EXPECT_EQ(lines, expected);

    // Totip draws its line after every second race up to the tenth; a match without a sign shows
    // nothing of that column
    const std::vector<std::string> totip =
        ViewPageLines(TGame::Totip, {ViewPageRowOf(TGame::Totip, Column("1X21X21X21X-"))});
    ASSERT_EQ(totip.size(), 12u);
    EXPECT_EQ(totip[1], "_X  _");
    EXPECT_EQ(totip[9], "_1  _");
    EXPECT_EQ(totip[10], " X   ");
    EXPECT_EQ(totip[11], " ");
}

TEST(ExpansionView, TotogolPagesFromTheColumnFileWords)
{
    // boxes 1, 15, 16, 17, 30, 31, 32 and 9, as the file packs them: 1..15, 16..30, 31..32
    const SignMasks file = RepackTotogolColumn(uint16_t(1u | (1u << 8) | (1u << 14) | (1u << 15)),
                                               uint16_t(1u | (1u << 13) | (1u << 14) | (1u << 15)));
    const ViewPageRow row = ViewPageRowOf(TGame::Totogol, file);
    EXPECT_EQ(row, (ViewPageRow{1, 9, 15, 16, 17, 30, 31, 32, 0, 0, 0, 0, 0}));
    const std::vector<std::string> lines = ViewPageLines(TGame::Totogol, {row, ViewPageRowOf(TGame::Totogol, {2, 0, 0})});
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], " 1  2 ");
    EXPECT_EQ(lines[1], " 9    ");
    EXPECT_EQ(lines[7], "32    ");
    EXPECT_EQ(lines[12], "      ");
}

TEST(ExpansionView, OnUnlessAPassFollowsExceptForTheNumberGames)
{
    struct Case {
        TGame game;
        uint16_t options;
        bool on;
    };
    const Case cases[] = {
        {TGame::Totocalcio, OptionView, true},
        {TGame::Totocalcio, OptionView | OptionReduce, false},
        {TGame::Totogol, OptionView | OptionCondense, false},
        {TGame::Tris, OptionView | OptionCondense, false},
        {TGame::Enalotto, OptionView | OptionReduce, true},
        {TGame::Lotto, OptionView | OptionCondense, true},
    };
    for (const Case& c : cases) {
        ExpansionView().Page.push_back({});
        ExpansionView().Lines.Lines.push_back("vecchia");
        EXPECT_EQ(InitExpansionView(c.game, c.options), c.on) << c.game;
        EXPECT_TRUE(ExpansionView().Page.empty());
        EXPECT_TRUE(ExpansionView().Lines.Lines.empty());
    }
    // the view of a run with a pass gathers nothing
    InitExpansionView(TGame::Totocalcio, OptionView | OptionCondense);
    AddColumnToView(TGame::Totocalcio, Column("1111111111111"));
    EXPECT_TRUE(ExpansionView().Page.empty());
}

TEST(ExpansionView, AFullListStopsTheRunWithItsReason)
{
    ExpansionRunState state;
    InitExpansionView(TGame::Tris, OptionView);
    TTrisTicketRecord ticket{};
    ticket.BetType = 1;
    ticket.Multiplier = 1;
    for (int p = 0; p < 3; ++p)
        ticket.Placings[size_t(p)].Low = uint16_t(1u << p);
    ExpansionView().Lines.Counter = TTicketViewLines::MaxTrisTickets - 1;
    AddTicketToView(ticket, state);
    EXPECT_FALSE(state.StopRequested());
    // the thousandth ticket is still shown, and the run stops
    AddTicketToView(ticket, state);
    EXPECT_TRUE(state.StopRequested());
    EXPECT_EQ(ExpansionView().Lines.Counter, TTicketViewLines::MaxTrisTickets + 1);
    const std::vector<EngineMessage> messages = state.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "Troppe schede da visualizzare !");

    ExpansionRunState numbers;
    InitExpansionView(TGame::Lotto, OptionView);
    ExpansionView().Lines.Lines.resize(TTicketViewLines::MaxLines);
    AddNumbersToView(TGame::Lotto, NumberSetWords{}, numbers);
    EXPECT_TRUE(numbers.StopRequested());
    EXPECT_EQ(ExpansionView().Lines.Lines.size(), TTicketViewLines::MaxLines);
    EXPECT_EQ(numbers.TakeMessages().at(0).Text, "Troppe colonne da visualizzare.");
}

}  // namespace
