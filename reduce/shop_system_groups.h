// The group data of the shop systems: the fifteen group records A..O of each game as their dialogs
// exchange them and the configuration keeps them, what a run's forecast offers them, and the check that
// turns them into the groups a run draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/short_text.h"

constexpr int BankGroupCount = 15;

struct TBankGroupRecord1X2 {
    TShortText<5> Count;
    TShortText<3> Triples;
    TShortText<3> Doubles;
};
struct TBankGroupRecordTotogol {
    TShortText<5> Count;
    TShortText<3> Boxes;
};
// Tris: the ticket kind; Lotto: the numbers of a slip.
struct TBankGroupRecordTrisLotto {
    TShortText<5> Count;
    TShortText<4> Kind;
};
struct TBankGroupRecordEnalotto {
    TShortText<5> Count;
    TShortText<2> First;
    TShortText<2> Taken;
    TShortText<2> Second;
};
struct TBankGroupRecordEnalotto5 {
    TShortText<5> Count;
    TShortText<2> First;
    TShortText<2> Second;
};
static_assert(sizeof(TBankGroupRecord1X2) == 14 && sizeof(TBankGroupRecordTotogol) == 10 &&
              sizeof(TBankGroupRecordTrisLotto) == 11 && sizeof(TBankGroupRecordEnalotto) == 15 &&
              sizeof(TBankGroupRecordEnalotto5) == 12);

template <class Record>
using TBankGroupTable = std::array<Record, BankGroupCount>;

// The tables of the running program, kept in the configuration's shop-system blocks: each call reads
// the block, each Store writes it back.
TBankGroupTable<TBankGroupRecord1X2> LoadBankGroups1X2();
TBankGroupTable<TBankGroupRecordTotogol> LoadBankGroupsTotogol();
TBankGroupTable<TBankGroupRecordTrisLotto> LoadBankGroupsTrisLotto();
TBankGroupTable<TBankGroupRecordEnalotto> LoadBankGroupsEnalotto();
void StoreBankGroups(const TBankGroupTable<TBankGroupRecord1X2>& table);
void StoreBankGroups(const TBankGroupTable<TBankGroupRecordTotogol>& table);
void StoreBankGroups(const TBankGroupTable<TBankGroupRecordTrisLotto>& table);
void StoreBankGroups(const TBankGroupTable<TBankGroupRecordEnalotto>& table);

// What a run draws from: the current forecast and the week's technical percentages of its game.
struct TBankForecast {
    TGame Game = TGame::None;
    // Totocalcio, Totip: per row the forecast's sign set (1 "1", 2 "X", 4 "2") and the percentages of
    // 1, X and 2.
    int Rows = 13;
    std::array<uint8_t, 13> RowSets{};
    std::array<std::array<uint8_t, 3>, 13> RowPercent{};
    // Totogol: box b at bit b-1 when in play; its percentage at b-1.
    uint32_t Boxes = 0;
    std::array<uint8_t, 32> BoxPercent{};
    // Tris: [placing][horse - 1] in that placing of the forecast, and the placing's percentage.
    std::array<std::array<bool, 30>, 3> Placings{};
    std::array<std::array<uint8_t, 30>, 3> HorsePercent{};
    // Lotto, Enalotto: the numbers in play, their percentage at n-1, and Lotto's wheels.
    std::array<bool, 90> Numbers{};
    std::vector<uint8_t> NumberOrder;  // the numbers in play in the forecast's order
    std::array<uint8_t, 90> NumberPercent{};
    uint16_t Wheels = 0;

    int NumberCount() const;
    int BoxCount() const;
};

// One group that passed the check; a run draws Count systems of it.
struct TBankGroup {
    int Index = 0;  // 0..14 for A..O
    uint32_t Count = 0;
    int Triples = 0, Doubles = 0;       // Totocalcio, Totip
    int Boxes = 0;                      // Totogol
    char TrisKind = 'T';                // "T", "N" or "V"
    int Horses = 0;                     // the n of "N" and "V"
    int Numbers = 0;                    // Lotto
    int First = 0, Taken = 0, Second = 0;  // Enalotto

    char Letter() const { return char('A' + Index); }
};

// The check of every group before anything is drawn: the used groups in order, or the messages to show
// one after the other (the first fault found ends the check).
struct TBankGroupCheck {
    std::vector<TBankGroup> Groups;
    std::vector<std::string> Messages;
    bool Ok() const { return Messages.empty(); }
};
TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecord1X2>& table, const TBankForecast& forecast);
// The reduced shop systems of Totogol, Lotto and Enalotto take at most 50000 systems a group and say
// "non validi" of a fault.
enum class TBankCheckKind : uint8_t { Shop, Reduced };
TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordTotogol>& table, const TBankForecast& forecast,
                                TBankCheckKind kind = TBankCheckKind::Shop);
TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordTrisLotto>& table, const TBankForecast& forecast);
TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordEnalotto>& table, const TBankForecast& forecast);
TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordEnalotto5>& table, const TBankForecast& forecast);

// The reduced shop systems of Lotto (6..30 numbers a system) and Enalotto (8..30): an empty Kind is 0
// and finds no matrix; more numbers than the forecast holds are refused.
TBankGroupCheck CheckReducedBankGroupsNumbers(const TBankGroupTable<TBankGroupRecordTrisLotto>& table,
                                              const TBankForecast& forecast);

// The messages of a group, by its letter.
std::string BankGroupFaultMessage(char letter);          // the data are incomplete or wrong
std::string ReducedBankGroupFaultMessage(char letter);   // the same for the reduced systems
std::string BankGroupTooLargeMessage(char letter);       // larger than the forecast
std::string BankGroupKindMessage(char letter);           // no valid ticket kind
std::string BankGroupSlipsTooLargeMessage(char letter);  // Lotto slips larger than the forecast
std::string BankGroupNotDrawableMessage(char letter);    // the percentages leave too few to draw

// A group field: nullopt when not given (empty or beginning with a blank), -1 when it does not read as
// a whole number; the text is cut at its first blank.
std::optional<int> BankGroupField(const std::string& text);
