// Counting the guaranteed wins of a reduced sign-game system.
#include "reduce/guaranteed_wins.h"

#include <algorithm>

#include "reduce/sign_column_codes.h"

TGuaranteedWins& GuaranteedWins()
{
    static TGuaranteedWins wins;
    return wins;
}

bool CountGuaranteedWins1X2(TGame game, const std::vector<SignMasks>& accepted, const std::vector<SignMasks>& kept,
                            TGuaranteedWins& wins, const std::function<bool()>& stopped)
{
    const bool totip = game == TGame::Totip;
    const int matches = GameFacts(game).Positions;
    // How many kept columns each column of the game is.
    std::vector<uint32_t> keptAt(SignCodeSpace(matches), 0);
    for (const SignMasks& k : kept) {
        const int32_t code = SignColumnCode(k, matches);
        if (code >= 0)
            ++keptAt[size_t(code)];
    }
    const int reach = totip ? 2 : 1;
    for (size_t i = 0; i < accepted.size(); ++i) {
        if ((i & 0xFFF) == 0 && stopped && stopped())
            return false;
        const SignMasks& a = accepted[i];
        const int32_t code = SignColumnCode(a, matches);
        if (code < 0)
            continue;
        // By differences: the kept columns scoring all the matches, one less, two less.
        uint32_t byDifferences[3] = {0, 0, 0};
        ForEachSignColumnWithin(uint32_t(code), matches, reach,
                                [&](uint32_t c, int d, SignPath) { byDifferences[d] += keptAt[c]; });
        const uint32_t top = byDifferences[0];
        const uint32_t second = byDifferences[1];
        if (!totip) {
            ++wins.Totocalcio[std::min<uint32_t>(top, 20)][std::min<uint32_t>(second, 30)];
        } else if (top != 0 || second != 0) {
            const uint32_t tenOrMore = top + second + byDifferences[2];
            ++wins.Totip[std::min<uint32_t>(top, 20)][std::min<uint32_t>(second, 24)][std::min<uint32_t>(tenOrMore, 30)];
        } else {
            ++wins.TotipRest[std::min<uint32_t>(byDifferences[2], 255)];
        }
    }
    return true;
}
