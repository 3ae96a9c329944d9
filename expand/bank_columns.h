// The test of one multiple column of the shop systems against every condition of the current system:
// the column expanded into its single columns (Totocalcio, Totip, Totogol) or taken whole (Tris, Lotto,
// Enalotto), each single column put through the game's single-column test, and the conditions it fails
// counted against the most errors allowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/game.h"
#include "expand/number_games_expansion.h"
#include "expand/sign_conditions.h"
#include "expand/totogol_conditions.h"
#include "expand/tris_expansion.h"

class TExpansionJob;

// Ascending order of a byte list, by adjacent exchanges until a pass exchanges none.
void SortBytes(uint8_t* buffer, size_t count);

// The conditions a single-column test left at 0 ("failed"); the entries not tested hold 2.
template <size_t N>
int FailedConditions(const std::array<uint8_t, N>& results)
{
    int failed = 0;
    for (uint8_t r : results)
        failed += r == 0;
    return failed;
}

// Totocalcio and Totip: byte k the sign set of match k+1 (1 sign 1, 2 X, 4 sign 2, combined for
// several). Every single column of the record is tested; the first that fails more than maxErrors
// conditions gives false.
bool BankColumnWithin1X2(const SignConditionSetup& setup, std::span<const uint8_t, 32> column, int maxErrors);
// Totogol: the boxes, ended by a 0 byte, sorted; every eight of them, ascending, is a single column.
// Fewer than eight hold none; a box beyond 32 gives false.
bool BankColumnWithinTotogol(const TotogolConditionSetup& setup, std::span<const uint8_t, 32> column, int maxErrors);
// Lotto and Enalotto: the numbers, ended by a 0 byte or after 30, sorted and tested as one column of
// their count, however many; a measure beyond what a condition's row holds is refused. A number
// beyond 90 gives false; none, true.
bool BankColumnWithinNumbers(const NumberConditionSetup& setup, std::span<const uint8_t, 32> column, int maxErrors);
// Tris: the horses of the three placings in bytes 0..2 tested as one tris; a record that is not a
// tris of horses 1..30 gives false.
bool BankColumnWithinTris(const TrisExpansionJob& job, std::span<const uint8_t, 32> column, int maxErrors);

// The game prepared once for many columns (a shop system tests each one it generates).
class TBankColumnTest {
public:
    // The game's preparation (a refusal is said there); not ready when it refused or the game's
    // family cannot test its columns yet.
    explicit TBankColumnTest(TGame game);
    ~TBankColumnTest();
    TBankColumnTest(const TBankColumnTest&) = delete;
    TBankColumnTest& operator=(const TBankColumnTest&) = delete;

    bool Ready() const { return job_ != nullptr; }
    // True when every single column of the record fails at most maxErrors conditions; false when
    // not ready.
    bool Test(std::span<const uint8_t, 32> column, int maxErrors) const;

private:
    std::unique_ptr<TExpansionJob> job_;
};

// One column: the preparation and the test.
bool TestBankColumn(TGame game, std::span<const uint8_t, 32> column, int maxErrors);
