// Counting the guaranteed wins of a reduced system of the sign games or of Totogol.
#include "reduce/guaranteed_wins.h"

#include <algorithm>
#include <bit>

#include "reduce/sign_column_codes.h"
#include "reduce/totogol_columns.h"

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

bool CountGuaranteedWinsTotogol(const std::vector<SignMasks>& accepted, const std::vector<SignMasks>& kept,
                                TGuaranteedWins& wins, const std::function<bool()>& stopped)
{
    // The accepted columns by their boxes, and a bit for each one, so that the columns near a kept
    // one are looked up instead of every accepted column scored against every kept one.
    std::vector<std::pair<uint32_t, uint32_t>> bySet(accepted.size());
    TotogolColumnBits present;
    present.Clear();
    for (uint32_t i = 0; i < accepted.size(); ++i) {
        bySet[i] = {TotogolSetOf(accepted[i]), i};
        if (std::popcount(bySet[i].first) == 8)
            present.Set(TotogolColumnNumber(bySet[i].first));
    }
    std::sort(bySet.begin(), bySet.end());
    std::vector<std::array<uint32_t, 3>> byShared(accepted.size(), {0, 0, 0});
    for (size_t k = 0; k < kept.size(); ++k) {
        if ((k & 0x3F) == 0 && stopped && stopped())
            return false;
        const uint32_t set = TotogolSetOf(kept[k]);
        if (std::popcount(set) != 8)
            continue;
        ForEachTotogolColumnWithin(set, 2, [&](uint32_t column, int d) {
            if (!present.Test(TotogolColumnNumber(column)))
                return;
            for (auto it = std::lower_bound(bySet.begin(), bySet.end(), std::make_pair(column, uint32_t(0)));
                 it != bySet.end() && it->first == column; ++it)
                ++byShared[it->second][size_t(d)];
        });
    }
    for (const std::array<uint32_t, 3>& c : byShared) {
        if (c[0] != 0 || c[1] != 0)
            ++wins.Totogol[std::min<uint32_t>(c[0], 20)][std::min<uint32_t>(c[1], 192)];
        else
            ++wins.TotogolRest[std::min<uint32_t>(c[2], 255)];
    }
    return true;
}
