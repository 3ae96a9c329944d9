// The payout conditions of Totocalcio and Totip ("Quote di Vincita 1a Categoria", "... 2a
// Categoria"): a column kept or dropped by the payout it would earn, estimated from the played and
// the technical percentages of the week, and by their ratio, the convenience. Each of the three
// sections holds up to five bands ("Fascia" A..E, millions of lire) and a Link. The records, the
// checks that compile them, and the dialogs "DgQuote1a" and "DgQuote2a".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "conditions/condition_kinds.h"
#include "core/engine_messages.h"
#include "core/game.h"
#include "core/percentage_table_1x2.h"
#include "expand/payout_tests_1x2.h"

class TConditionData;

// Per section (played, technical, convenience): five bands of string[5] Min and Max, then the Link
// (string[3]): 3 x 64 bytes.
constexpr size_t PayoutRecordSize1X2 = 192;

struct TPayoutCondition1X2 {
    struct Band {
        std::string Min;
        std::string Max;
    };
    struct Section {
        std::array<Band, PayoutBandsMax> Bands;
        std::string Link;
    };
    std::array<Section, 3> Sections;
};

TPayoutCondition1X2 PayoutConditionFromRecord(std::span<const uint8_t> record);
void PayoutConditionToRecord(const TPayoutCondition1X2& condition, std::span<uint8_t> record);

enum class TPayoutCategory1X2 : uint8_t { First, Second };

// What the check reads of the week and of the game.
struct PayoutInputs {
    int Positions = 13;          // 13 Totocalcio, 12 Totip
    double PriceFactor = 0;      // the payout of a column sure to win, lire: the game's scaled price / 100
    bool PlayedPresent = false;
    bool TechnicalPresent = false;
    const TPercentageTable1X2* Table = nullptr;
};

template <class C>
struct PayoutPrepareResult {
    bool Accepted = true;
    uint16_t State = ConditionActive;
    C Compiled{};
    std::vector<EngineMessage> Messages;
    // The texts as the check leaves them: each limit and Link cut at its first blank.
    TPayoutCondition1X2 Condition;
};

// Any fault refuses (State 2); a missing kind of percentages for a filled band refuses at once;
// nothing in use, State 0.
PayoutPrepareResult<TCompiledFirstCategoryPayouts1X2> CompileFirstCategoryPayouts1X2(const TPayoutCondition1X2& c,
                                                                                     const PayoutInputs& in);
PayoutPrepareResult<TCompiledSecondCategoryPayouts1X2> CompileSecondCategoryPayouts1X2(const TPayoutCondition1X2& c,
                                                                                       const PayoutInputs& in);

// The first category's threshold of a payout of q millions: Round(10,000,000 x ln(K x F / (q x
// 1,000,000))), K = 100 to the number of matches; held between 0 and 2,000,000,000.
uint32_t FirstCategoryLogThreshold(int positions, double priceFactor, double q);
// The second category's: the probability F / (q x 1,000,000).
double SecondCategoryThreshold(double priceFactor, double q);
// Round(10,000,000 x ln x) for the convenience limits, on 32 bits.
int32_t ScaledLogarithm(double x);

// The 24 lookup tables of the second category from the week's percentages (each kind when present).
void ComputeSecondCategoryPayoutTables1X2(TSecondCategoryPayoutTable& table, const PayoutInputs& in);

// The game's inputs as the last conversion of its percentages left them.
PayoutInputs PayoutInputsOf(TGame game);

bool PrepareFirstCategoryPayouts1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);
bool PrepareSecondCategoryPayouts1X2(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// The menu entries (commands 136 and 137).
void ExecPayouts1X2Dialog(TGame game, TConditionKind kind, TConditionData& data, uint16_t& state);

// Gives both kinds their editor, check and counter of Links, and puts their tests in place.
void RegisterPayoutConditions1X2Editors();
