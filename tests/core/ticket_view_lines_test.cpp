// The lines of the ticket and slip view: Enalotto slips of five columns, Lotto slips of one, Tris
// tickets by their bet types, and the limits of the view.
#include <gtest/gtest.h>

#include "core/ticket_view_lines.h"

namespace {

NumberSetWords Numbers(std::initializer_list<int> numbers)
{
    NumberSetWords w{};
    for (int n : numbers) AddNumberToSet(w, n);
    return w;
}

TEST(TicketViewLines, NumberColumnsBySlip)
{
    TTicketViewLines enalotto;
    std::string message;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(enalotto.AddNumberColumn(TGame::Enalotto, Numbers({1, 2, 3, 4, 5, 90}), message));
    ASSERT_EQ(enalotto.Lines.size(), 6u);
    EXPECT_EQ(enalotto.Lines[0], "Sch.    1 :  1/ 2/ 3/ 4/ 5/90/");
    for (int i = 1; i < 5; ++i) EXPECT_EQ(enalotto.Lines[size_t(i)].substr(0, 12), "          : ");
    EXPECT_EQ(enalotto.Lines[5].substr(0, 12), "Sch.    2 : ");

    TTicketViewLines lotto;
    ASSERT_TRUE(lotto.AddNumberColumn(TGame::Lotto, Numbers({3, 15, 16, 90}), message));
    ASSERT_TRUE(lotto.AddNumberColumn(TGame::Lotto, Numbers({}), message));
    EXPECT_EQ(lotto.Lines, (std::vector<std::string>{"Sch.    1 :  3/15/16/90/", "Sch.    2 : "}));

    // a full view takes no more
    lotto.Lines.resize(TTicketViewLines::MaxLines);
    EXPECT_FALSE(lotto.AddNumberColumn(TGame::Lotto, Numbers({7}), message));
    EXPECT_EQ(message, "Troppe colonne da visualizzare.");
    EXPECT_EQ(lotto.Lines.size(), TTicketViewLines::MaxLines);
}

TEST(TicketViewLines, TrisTicketsByBetType)
{
    TTrisTicketRecord single;
    AddHorseToPlacing(single.Placings[0], 1);
    AddHorseToPlacing(single.Placings[1], 12);
    AddHorseToPlacing(single.Placings[2], 25);
    single.BetType = 1;
    single.Multiplier = 1;
    TTrisTicketRecord n = single;
    n.BetType = 60;
    TTrisTicketRecord none;

    TTicketViewLines view;
    std::string message;
    ASSERT_TRUE(view.AddTrisTicket(n, 1000, message));
    // heading of the slip and its rule, the bet, one placing of three lines and its dots, the rule
    ASSERT_EQ(view.Lines.size(), 8u);
    EXPECT_EQ(view.Lines[0], "Scheda nr. 1");
    EXPECT_EQ(view.Lines[1], std::string(39, '-'));
    EXPECT_EQ(view.Lines[2], FormatTrisBetCost(60, 1, 1000));
    EXPECT_EQ(view.Lines[3], FormatHorses1To10(n, 1));
    EXPECT_EQ(view.Lines[6], "- - - - - - - - - - - - - - - - - - - -");
    EXPECT_EQ(view.Lines[7], std::string(39, '-'));
    ASSERT_TRUE(view.AddTrisTicket(single, 1000, message));
    EXPECT_EQ(view.Lines.size(), 8u + 1 + 12 + 1);  // the second ticket of the slip has no heading
    ASSERT_TRUE(view.AddTrisTicket(none, 1000, message));
    EXPECT_EQ(view.Counter, 2u);
    ASSERT_TRUE(view.AddTrisTicket(single, 1000, message));
    EXPECT_EQ(view.Lines[22], "Scheda nr. 2");

    // from the thousandth ticket on the view stops, with that ticket still in it
    view.Counter = TTicketViewLines::MaxTrisTickets;
    const size_t before = view.Lines.size();
    EXPECT_FALSE(view.AddTrisTicket(n, 1000, message));
    EXPECT_EQ(message, "Troppe schede da visualizzare !");
    EXPECT_GT(view.Lines.size(), before);
}

}  // namespace
