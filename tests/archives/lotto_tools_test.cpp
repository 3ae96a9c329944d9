// The Lotto tools: the number groups, the stake progression and the dream book.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive_fixture.h"
#include "archives/dream_book.h"
#include "archives/lotto_number_groups.h"
#include "archives/lotto_stake_progression.h"
#include "archives/archive_records.h"

namespace {

// Widens the bytes to int, since vectors compare only with the same element type.
std::vector<int> Ints(const std::vector<uint8_t>& v)
{
    return std::vector<int>(v.begin(), v.end());
}

// The last number is included when a step lands on it: Range(3, 84, 9) gives 3, 12 and so on to
// 84. The step must be positive or the loop does not move towards its end.
std::vector<int> Range(int first, int last, int step = 1)
{
    std::vector<int> v;
    for (int i = first; i <= last; i += step) v.push_back(i);
    return v;
}

// Every kind with an index in and out of its range, and the kinds without one.
TEST(LottoNumberGroups, EachKindGivesItsNumbersOrItsMessage)
{
    struct Case {
        uint16_t kind;
        const char* text;
        std::vector<int> numbers;
        // Empty when the group is good; otherwise the message ends with the text just as it was
        // typed.
        const char* error;
    };
    // The indexed groups follow from their index n. A cadenza of 0 starts at 10, as 0 is not a
    // Lotto number, and the decina of 90 runs on with 1 to 9. The pentagonale steps by n up to 5n,
    // so 18 is its last index, and the esagonale up to 6n, so 15 is. The terzina is n, 2n and 91 -
    // n: 30 gives 30 60 61, and 46 is refused because 2n would be 92. The quartina simmetrica of
    // 22 adds 46 - 22 = 24, 45 + 22 = 67 and 91 - 22 = 69.
    const std::vector<Case> cases = {
        {ngCadenza, "0", {10, 20, 30, 40, 50, 60, 70, 80, 90}, ""},
        {ngCadenza, "7", {7, 17, 27, 37, 47, 57, 67, 77, 87}, ""},
        {ngCadenza, "10", {}, "Cadenza sbagliata : 10"},
        {ngCadenza, "x", {}, "Cadenza sbagliata : x"},
        {ngDecina, "10", Range(10, 19), ""},
        {ngDecina, " 80", Range(80, 89), ""},
        {ngDecina, "90", {90, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ""},
        {ngDecina, "15", {}, "Decina sbagliata : 15"},
        {ngDecina, "0", {}, "Decina sbagliata : 0"},
        {ngFigura, "3", Range(3, 84, 9), ""},
        {ngFigura, "12", {}, "Figura sbagliata : 12"},
        {ngFigura, "", {}, "Figura sbagliata : "},
        {ngQuartinaRadicale, "1", {1, 10, 11, 19}, ""},
        {ngQuartinaRadicale, "8", {8, 80, 88, 89}, ""},
        {ngQuartinaRadicale, "9", {}, "Quartina Radicale sbagliata : 9"},
        {ngCinquinaPentagonale, "18", {18, 36, 54, 72, 90}, ""},
        {ngCinquinaPentagonale, "19", {}, "Cinquina Pentagonale sbagliata : 19"},
        {ngSestinaEsagonale, "15", {15, 30, 45, 60, 75, 90}, ""},
        {ngSestinaEsagonale, "0", {}, "Sestina Esagonale sbagliata : 0"},
        {ngTerzinaSimmetrica, "30", {30, 60, 61}, ""},
        {ngTerzinaSimmetrica, "46", {}, "Terzina Simmetrica sbagliata : 46"},
        {ngQuartinaSimmetrica, "22", {22, 24, 67, 69}, ""},
        {ngQuartinaSimmetrica, "23", {}, "Quartina Simmetrica sbagliata : 23"},
        {ngSestinaSimmetrica, "1", {1, 90, 30, 61, 31, 60}, ""},
        {ngSestinaSimmetrica, "15", {15, 76, 45, 46, 75, 16}, ""},
        {ngSestinaSimmetrica, "16", {}, "Sestina Simmetrica sbagliata : 16"},
        {ngCifraPura, "9", {9, 19, 39, 59, 79, 20, 40, 60, 80}, ""},
        {ngCifraPura, "0", {}, "Cifra Pura sbagliata : 0"},
        {ngRepeatedDigits, "zz", Range(11, 88, 11), ""},
        {ngEvenNumbers, "", Range(2, 90, 2), ""},
        {ngOddNumbers, "0", Range(1, 89, 2), ""},
        {ngFirstHalf, "0", Range(1, 45), ""},
        {ngSecondHalf, "0", Range(46, 90), ""},
        {15, "0", {}, ""},
    };
    // The kinds without an index take any text, even "zz" or nothing, and kind 15 gives neither
    // numbers nor a message.
    for (const Case& c : cases) {
        const TNumberGroup g = NumberGroupNumbers(c.kind, c.text);
        EXPECT_EQ(Ints(g.Numbers), c.numbers) << c.kind << " " << c.text;
        EXPECT_EQ(g.Error, c.error) << c.kind << " " << c.text;
    }
}

class LottoToolsTest : public ArchiveTest {};

// Expansion works on the dialog's list of texts: a number already in it is skipped wherever it
// stands, and the others take the empty entries from the front.
TEST_F(LottoToolsTest, AGroupGoesIntoTheFreeEntriesOnceAndNeverTwice)
{
    TNumberList list{};
    list[0] = "3";
    list[2] = "30";
    // The group is 3 12 21 30 39 48 57 66 75 84. With 3 and 30 already there, 12 goes into the gap
    // at entry 1 and 21 into entry 3, after the 30 that stays where it was.
    ExpandNumberGroup(ngFigura, "3", list);
    const std::vector<std::string> expected = {"3", "12", "30", "21", "39", "48", "57", "66", "75", "84", ""};
    // The eleventh entry is compared as well, to show that nothing follows the ten numbers.
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + 11), expected);

    TNumberList even{};
    ExpandNumberGroup(ngEvenNumbers, "0", even);
    EXPECT_EQ(even[0], "2");
    EXPECT_EQ(even[44], "90");
    // The 45 even numbers end at entry 44, so this one stays empty.
    EXPECT_EQ(even[45], "");

    TNumberList full;
    // No entry is left empty, so the group has nowhere to go; that is not an error and gives no
    // message.
    for (size_t i = 0; i < full.size(); ++i) full[i] = std::to_string(i + 1);
    const TNumberList before = full;
    ExpandNumberGroup(ngSecondHalf, "0", full);
    EXPECT_EQ(full, before);
    EXPECT_TRUE(errors.empty());

    // A wrong index reaches the user through the Error message, which the fixture collects, and
    // the list stays as it was.
    ExpandNumberGroup(ngCadenza, "10", even);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cadenza sbagliata : 10");
    EXPECT_EQ(even[45], "");
}

// The dialog's record: 90 string[2] fields at its head, the rest of it left alone.
TEST_F(LottoToolsTest, TheGroupGoesIntoTheNumberFieldsOfADialogRecord)
{
    // The 90 fields of 3 bytes take the first 270 bytes, so the mark at offset 300 lies past them
    // and must survive.
    std::vector<uint8_t> rows(326, 0);
    // A field is a length byte followed by up to two characters; the first one already holds the 7
    // that the group also contains.
    rows[0] = 1, rows[1] = '7';
    rows[300] = 0xAB;
    ExpandNumberGroupRecord(ngTerzinaSimmetrica, "7", rows);
    // Reads field i at offset i * 3, only as many characters as its length byte says, so leftovers
    // behind a short text do not count.
    auto field = [&](size_t i) { return std::string(reinterpret_cast<const char*>(&rows[i * 3 + 1]), rows[i * 3]); };
    EXPECT_EQ(field(0), "7");
    EXPECT_EQ(field(1), "14");
    EXPECT_EQ(field(2), "84");
    EXPECT_EQ(field(3), "");
    EXPECT_EQ(rows[300], 0xAB);
}

// The record of "DgProgressioni" from its fields as typed.
TStakeProgressionRecord Record(const char* n, const char* p, const char* w, const char* weeks, const char* stake,
                               const char* net, const char* percent, int sorte)
{
    // Each text takes its longest length plus a length byte, which gives the offsets: 0, 3, 6 and
    // 9 for the first four, then 13, 21 and 29, and 35 for the last byte. A field made longer
    // moves all those behind it.
    TStakeProgressionRecord r{};
    SetRecordText(r, 0, 2, n);
    SetRecordText(r, 3, 2, p);
    SetRecordText(r, 6, 2, w);
    SetRecordText(r, 9, 3, weeks);
    SetRecordText(r, 13, 7, stake);
    SetRecordText(r, 21, 7, net);
    SetRecordText(r, 29, 5, percent);
    // The choice counts down from the cinquina: 0 stands for five numbers, 3 for the ambo and 4
    // for the estratto, which the plan holds as Sorte 1.
    r[35] = uint8_t(sorte);
    return r;
}

TEST(StakeProgression, ThePayoutRatiosAreThePayoutsOverTheCombinations)
{
    EXPECT_DOUBLE_EQ(LottoPayoutRatio(1, 1), 11.236);
    EXPECT_DOUBLE_EQ(LottoPayoutRatio(2, 2), 250);
    // Three numbers make three pairs, of which one wins: 250 / 3.
    EXPECT_NEAR(LottoPayoutRatio(3, 2), 83.3333333, 1e-6);
    // Ten numbers hold 252 groups of five.
    EXPECT_NEAR(LottoPayoutRatio(10, 5), 1000000.0 / 252, 1e-6);
    EXPECT_DOUBLE_EQ(LottoPayoutRatio(10, 1), 1.1236);
    // Four numbers cannot hold a group of five, so the ratio is 0 and there is no division by zero
    // combinations.
    EXPECT_EQ(LottoPayoutRatio(4, 5), 0);
}

TEST(StakeProgression, TheInputIsCheckedInOrderAndTheFirstFaultTold)
{
    struct Case {
        TStakeProgressionRecord record;
        const char* fault;
    };
    // The first rows spoil one field each, in the order of the checks. The last two have fields
    // that are good alone but not together: four numbers cannot make a cinquina, and ten numbers
    // for an estratto pay 1.1236 a unit, too little once two wheels are staked.
    const std::vector<Case> cases = {
        {Record("0", "1", "1", "10", "1000", "1000", "", 4), "La quantita' di numeri da giocare e' sbagliata"},
        {Record("a", "1", "1", "10", "1000", "1000", "", 4), "La quantita' di numeri da giocare e' sbagliata"},
        {Record("1", "21", "1", "10", "1000", "1000", "", 4), "Il numero di giocate multiple e' sbagliato"},
        {Record("1", "1", "11", "10", "1000", "1000", "", 4), "Il numero di ruote scelto e' sbagliato"},
        {Record("1", "1", "1", "521", "1000", "1000", "", 4), "Il numero di settimane scelto e' sbagliato"},
        {Record("1", "1", "1", "10", "1500", "1000", "", 4), "La posta iniziale scelta non e' ammessa"},
        {Record("1", "1", "1", "10", "999", "1000", "", 4), "La posta iniziale scelta non e' ammessa"},
        {Record("1", "1", "1", "10", "1000", "999", "", 4), "L'utile netto richiesto non e' ammesso"},
        {Record("1", "1", "1", "10", "1000", "", "10001", 4), "L'utile percentuale richiesto non e' ammesso"},
        {Record("1", "1", "1", "10", "1000", "  ", "", 4), "Devi specificare almeno l'utile netto o quello percentuale"},
        {Record("4", "1", "1", "10", "1000", "1000", "", 0), "Hai richiesto una sorte maggiore dei numeri in gioco"},
        {Record("10", "1", "2", "10", "1000", "1000", "", 4),
         "La giocata non assicura mai neppure la copertura delle spese sostenute"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot pass for this one.
        std::string fault;
        EXPECT_FALSE(CheckStakeProgressionInput(c.record, fault));
        EXPECT_EQ(fault, c.fault);
    }
    std::string fault;
    // The same ten numbers on one wheel are accepted. The blank before 1000 is ignored and an
    // empty net profit becomes a target of 0.
    auto plan = CheckStakeProgressionInput(Record("10", "1", "1", "300", " 1000", "", "500", 4), fault);
    ASSERT_TRUE(plan) << fault;
    EXPECT_EQ(plan->Numbers, 10);
    EXPECT_EQ(plan->Sorte, 1);
    EXPECT_EQ(plan->Stake, 1000);
    EXPECT_EQ(plan->PercentTarget, 500);
    EXPECT_EQ(plan->NetTarget, 0);
    // An ambo on two numbers returns enough to go on for all the 300 weeks asked for.
    plan = CheckStakeProgressionInput(Record("2", "1", "1", "300", "1000", "10000", "", 3), fault);
    ASSERT_TRUE(plan) << fault;
    EXPECT_EQ(ComputeStakeProgression(*plan).Weeks.size(), 300u);
}

// Three weeks worked out by hand: 3 numbers for an ambo (83.333 a unit, 80.833 after the 3%) on one
// wheel with a net profit of 79,000: the second week needs the stake raised once, the third not.
TEST(StakeProgression, TheStakeRisesOnlyWhenTheTargetAsksIt)
{
    std::string fault;
    const auto plan = CheckStakeProgressionInput(Record("3", "1", "1", "3", "1000", "79000", "", 3), fault);
    ASSERT_TRUE(plan) << fault;
    const TStakeProgressionResult r = ComputeStakeProgression(*plan);
    EXPECT_EQ(r.End, TStakeProgressionEnd::Complete);
    ASSERT_EQ(r.Weeks.size(), 3u);
    struct Row {
        int64_t stake, capital, win, net;
        double percent;
    };
    // In week two a stake of 1,000 would make the capital 2,000 and the net 80,833 - 2,000 =
    // 78,833, under the target, so it rises to 2,000: capital 3,000, net 161,667 - 3,000. In week
    // three the same stake still leaves 156,667. The percentage is the net over the capital so
    // far: 158,667 / 3,000 gives 5,288.9.
    const Row rows[3] = {{1000, 1000, 80833, 79833, 7983.3}, {2000, 3000, 161667, 158667, 5288.9},
                         {2000, 5000, 161667, 156667, 3133.34}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Weeks[i].Week, i + 1);
        EXPECT_EQ(r.Weeks[i].Stake, rows[i].stake);
        EXPECT_EQ(r.Weeks[i].Capital, rows[i].capital);
        EXPECT_EQ(r.Weeks[i].Win, rows[i].win);
        EXPECT_EQ(r.Weeks[i].NetProfit, rows[i].net);
        // The percentages in the table are rounded, hence the tolerance; the amounts must match
        // exactly.
        EXPECT_NEAR(r.Weeks[i].PercentProfit, rows[i].percent, 0.01);
    }
}

TEST(StakeProgression, ATargetNoStakeReachesEndsThePlanAndEscKeepsTheWeeksDone)
{
    std::string fault;
    // an estratto on one number pays 10.9 times the stake at most: 1,000% is out of reach
    auto plan = CheckStakeProgressionInput(Record("1", "1", "1", "5", "1000", "", "1000", 4), fault);
    ASSERT_TRUE(plan) << fault;
    TStakeProgressionResult r = ComputeStakeProgression(*plan);
    // 11.236 less 3% is 10.899, and less the stake itself 9.899, or 989.9%. A higher stake raises
    // win and capital alike, so the plan ends with no week at all.
    EXPECT_EQ(r.End, TStakeProgressionEnd::Unreachable);
    EXPECT_TRUE(r.Weeks.empty());

    // 989% is reached at once in the first week, and in the second only after a long rise
    plan = CheckStakeProgressionInput(Record("1", "1", "1", "5", "1000", "", "989", 4), fault);
    ASSERT_TRUE(plan) << fault;
    int asked = 0;
    // Returning true stops the plan. The question first comes while the stake is rising for week
    // two, which would have to take it past 1.2 million, so week one is already done and is kept.
    r = ComputeStakeProgression(*plan, [&] { return ++asked == 1; });
    EXPECT_EQ(r.End, TStakeProgressionEnd::Stopped);
    EXPECT_EQ(r.Weeks.size(), 1u);
    EXPECT_EQ(asked, 1);

    // a cinquina on ten numbers over 20 plays wins at its limit from the first week: the capital grows
    // to the win, and the plan ends there rather than raising the stake until the amounts wrap round
    plan = CheckStakeProgressionInput(Record("10", "20", "1", "520", "999000", "9999999", "", 0), fault);
    ASSERT_TRUE(plan) << fault;
    r = ComputeStakeProgression(*plan);
    EXPECT_EQ(r.End, TStakeProgressionEnd::Unreachable);
    // 20 plays of 999,000 cost 19,980,000 a week. After 49 weeks the capital is 979,020,000, and
    // the win of 1,000,000,000 still leaves 20,980,000; a fiftieth week would leave only
    // 1,000,000, under the target.
    ASSERT_EQ(r.Weeks.size(), 49u);
    for (size_t i = 0; i < r.Weeks.size(); ++i) {
        EXPECT_EQ(r.Weeks[i].Stake, 999000);
        // The win stands at its limit, so a higher stake would add to the capital alone.
        EXPECT_EQ(r.Weeks[i].Win, 1000000000);
        EXPECT_GE(r.Weeks[i].NetProfit, 9999999);
    }
}

TEST(StakeProgression, TheWeekLinesAndThePrintoutKeepTheirColumns)
{
    std::string fault;
    const auto plan = CheckStakeProgressionInput(Record("2", "1", "1", "1", "1000", "10000", "", 3), fault);
    ASSERT_TRUE(plan) << fault;
    const TStakeProgressionResult r = ComputeStakeProgression(*plan);
    ASSERT_EQ(r.Weeks.size(), 1u);
    // 250 less 3% is 242.5 a unit: a win of 242,500, a net of 241,500, and 24,150% of the 1,000
    // staked.
    EXPECT_EQ(StakeProgressionWindowLine(r.Weeks[0]),
              "  1 1.000     1.000       242.500     241.500        24150.0    ");
    const std::string line = "      1    1.000       1.000         242.500       241.500          24150.0\r\n";
    EXPECT_EQ(StakeProgressionPrinterLine(r.Weeks[0]), line);

    const std::string rule = std::string(77, '\xCD') + "\r\n";
    // Draws one row of the box. Without cells the columns are filled with the fill character; with
    // cells, these must already have the widths below, as nothing pads them.
    auto boxLine = [](char left, char mid, char right, char fill, std::vector<std::string> cells) {
        // The widths add up to 69; with the seven borders a row has 76 characters, and the \xDB
        // that closes the lower rows brings it to the 77 of the rule.
        const size_t widths[6] = {7, 11, 13, 13, 13, 12};
        std::string s(1, left);
        for (size_t i = 0; i < 6; ++i) {
            s += cells.empty() ? std::string(widths[i], fill) : cells[i];
            s += i == 5 ? right : mid;
        }
        return s;
    };
    std::string head = boxLine('\xDA', '\xC2', '\xBF', '\xC4', {}) + "\r\n";
    head += boxLine('\xB3', '\xB3', '\xB3', ' ',
                    {" SETT. ", "   POSTA   ", "  CAPITALE   ", "   VINCITA   ", "    UTILE    ", "    UTILE   "}) +
            "\r\n";
    // From this row on the head has the extra \xDB at its right edge; the two rows above end at
    // the border.
    head += boxLine('\xB3', '\xB3', '\xB3', ' ',
                    {"   N.  ", "  SETT.LE  ", "  IMPIEGATO  ", "    NETTA    ", "    NETTO    ", "      %     "}) +
            "\xDB\r\n";
    head += boxLine('\xC0', '\xC1', '\xD9', '\xC4', {}) + "\xDB\r\n";
    // The printout is compared byte for byte, control codes included. A hex escape takes in every
    // hex digit that follows it, so a text starting with A to F would have to be split from the
    // escape before it.
    const std::string expected = "\x1B\x40HEAD\r\n" + rule + "\x0EPROGRESSIONE DI 1 SETTIMANE\x14\r\n" + rule +
                                 "N. 1 COPPIE PER AMBO SU UNA RUOTA\r\n" +
                                 "UTILE NETTO MINIMO RICHIESTO : 10.000 LIT. \r\n\r\n" + rule + "\x12" + head + line +
                                 rule + "\x0C";
    EXPECT_EQ(StakeProgressionPrintout(*plan, r, "HEAD\r\n"), expected);

    // Both targets are given, so the heading must join them on one line, and ten wheels are
    // written as all of them.
    const auto both = CheckStakeProgressionInput(Record("10", "2", "10", "4", "1000", "5000", "20", 0), fault);
    ASSERT_TRUE(both) << fault;
    const std::string out = StakeProgressionPrintout(*both, ComputeStakeProgression(*both), "");
    EXPECT_NE(out.find("N. 2 DECINE PER CINQUINA SU TUTTE LE RUOTE\r\n"), std::string::npos);
    EXPECT_NE(out.find("UTILE NETTO MINIMO RICHIESTO : 5.000 LIT.  E 20 % DEL CAPITALE IMPIEGATO\r\n"),
              std::string::npos);
    // With no net profit asked for, the line must go straight to the percentage, with no amount in
    // front.
    const auto percent = CheckStakeProgressionInput(Record("1", "1", "1", "4", "1000", "", "20", 4), fault);
    ASSERT_TRUE(percent) << fault;
    EXPECT_NE(StakeProgressionPrintout(*percent, ComputeStakeProgression(*percent), "")
                  .find("N. 1 ESTRATTO SU UNA RUOTA\r\nUTILE NETTO MINIMO RICHIESTO : 20 % DEL CAPITALE IMPIEGATO\r\n"),
              std::string::npos);
}

class DreamBookTest : public ArchiveTest {
protected:
    // Writes the lines as the test's own dream book and reads it back. A second call replaces the
    // file, but a book read before keeps its lines.
    TDreamBook Book(std::initializer_list<const char*> lines)
    {
        const std::string path = home + "SMORFIA.DAT";
        // Binary, so that the line ends reach the file as the \r\n written here on every platform.
        std::ofstream f(path, std::ios::binary);
        for (const char* l : lines) f << l << "\r\n";
        // Closed before reading, or the last lines could still be in the stream's buffer.
        f.close();
        return ReadDreamBook(path);
    }
};

TEST_F(DreamBookTest, AWholePhraseFoundIsAllThatIsShown)
{
    // The entries for GATTO and NERO alone are there to show that the search by single words does
    // not run once the whole phrase is found.
    const TDreamBook book = Book({"SMORFIA", " GATTO   3", " GATTO NERO  17", " GATTO NERO ............ 17",
                                  " UN GATTO NERO CHE SALTA ............ 21", " NERO  77"});
    const std::string dashes(43, '-');
    // The answer has two parts, each under a rule of 43 dashes: the entry that is the phrase with
    // its number, then the other lines that contain it. The phrase is typed in small letters and
    // the book is in capitals.
    const std::vector<std::string> expected = {dashes, " GATTO NERO  17", dashes, " GATTO NERO ............ 17",
                                               " UN GATTO NERO CHE SALTA ............ 21"};
    EXPECT_EQ(DreamBookSearchLines(book, "gatto nero"), expected);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DreamBookTest, ThePhraseIsThenLookedUpWordByWordWithoutStopWordsOrShortWords)
{
    const std::string d(43, '-');
    // the comma and the full stop become blanks: the whole phrase is " GATTO  CANE  "
    EXPECT_EQ(DreamBookSearchLines(Book({" GATTO   3", " GATTO  CANE  55"}), "GATTO, CANE."),
              std::vector<std::string>({d, " GATTO  CANE  55", d}));
    // CON, DEGLI and IL have entries of their own here, so a stop word or a short word that was
    // looked up would show in the result.
    const TDreamBook book = Book({" GATTO   3", " GATTO BIANCO ........ 3", " CANE  11", " CANE CHE MORDE ...... 17",
                                  " CON  99", " DEGLI  98", " IL  97", " OCCHI  34"});
    // Each word that is looked up gives its two parts with their rules. OCCHI has an entry but no
    // longer line, so its second rule is followed at once by the first of CANE.
    EXPECT_EQ(DreamBookSearchLines(book, "Con il gatto, degli occhi; il cane"),
              std::vector<std::string>({d, " GATTO   3", d, " GATTO BIANCO ........ 3", d, " OCCHI  34", d, d,
                                        " CANE  11", d, " CANE CHE MORDE ...... 17"}));
    // IL is skipped and TOPO is not in the book; a word without a match leaves no rules behind.
    EXPECT_TRUE(DreamBookSearchLines(book, "il topo").empty());
    // Esc after the first word
    EXPECT_EQ(DreamBookSearchLines(book, "gatto cane", [] { return true; }),
              std::vector<std::string>({d, " GATTO   3", d, " GATTO BIANCO ........ 3"}));
}

TEST_F(DreamBookTest, AMissingDreamBookIsToldOnce)
{
    // A missing file still gives a book that can be searched, empty and with Opened false.
    const TDreamBook book = ReadDreamBook(home + "NONE.DAT");
    EXPECT_FALSE(book.Opened);
    EXPECT_TRUE(DreamBookSearchLines(book, "gatto cane topo").empty());
    // One message in all for the reading and a search of three words; it names SMORFIA.DAT
    // whatever the path was.
    EXPECT_EQ(errors, std::vector<std::string>({"Non riesco a trovare il file SMORFIA.DAT"}));
}

// The dream book that comes with the program: beside the executable, every number with its meaning,
// and a common word found as its entry.
TEST_F(DreamBookTest, TheShippedDreamBookHoldsTheNinetyNumbersAndTheCommonWords)
{
    // The build directory comes from a macro that the build must define, and the book has to be
    // there before this test runs.
    const TDreamBook book = ReadDreamBook(std::string(VELMAR_BUILD_DIR) + "/SMORFIA.DAT");
    ASSERT_TRUE(book.Opened);
    for (int n = 1; n <= 90; ++n) {
        // The numbers are aligned right in two columns, as in "  7 " and " 17 ". The blank at the
        // end closes the number, and more than three characters must follow it for the line to
        // count as having a meaning.
        const std::string head = (n < 10 ? "  " : " ") + std::to_string(n) + " ";
        EXPECT_TRUE(std::any_of(book.Lines.begin(), book.Lines.end(),
                                [&](const std::string& l) { return l.rfind(head, 0) == 0 && l.size() > head.size() + 3; }))
            << n;
    }
    for (const char* word : {"gatto", "acqua", "morto", "soldi", "casa", "sposa", "vino", "paura"}) {
        const std::vector<std::string> found = DreamBookSearchLines(book, word);
        // Two rules, the entry and at least one longer line make four. ASSERT, because the lines
        // below index into the result.
        ASSERT_GE(found.size(), 4u) << word;
        EXPECT_EQ(found[0], std::string(43, '-'));
        // An entry is the word, a blank before it and the aligned number, as in " GATTO   3"; the
        // limit keeps a dotted phrase from passing as the entry.
        EXPECT_LE(found[1].size(), std::string(word).size() + 6) << word;
    }
    // One less than the 43 dashes of the rules, so no line of the book is wider than they are.
    for (const std::string& line : book.Lines) EXPECT_LE(line.size(), 42u) << line;
}

}  // namespace
