// The shop systems drawn and written.
#include "reduce/shop_system_generation.h"

#include <limits>

#include "core/column_file.h"
#include "core/game.h"

namespace {

// previous is handed on only for the second Enalotto group, which must avoid the numbers of the
// first; the other draws do not depend on earlier systems.
TDrawnBankSystem Draw(const TBankGeneration& run, TRandom& random, const TBankGroup& group, bool secondGroup,
                      const TDrawnBankSystem& previous)
{
    const TBankForecast& f = *run.Forecast;
    switch (f.Game) {
    case TGame::Totocalcio:
    case TGame::Totip: return DrawBankSystem1X2(random, f, group);
    case TGame::Totogol: return DrawBankSystemTotogol(random, f, group);
    case TGame::Tris: return DrawBankSystemTris(random, f, group);
    case TGame::Lotto: return DrawBankSystemLotto(random, f, group);
    default: return DrawBankSystemEnalotto(random, f, group, secondGroup, secondGroup ? &previous : nullptr);
    }
}

bool MultiColumnGroup(TGame game, const TBankGroup& g, bool enalotto5)
{
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: return g.Doubles + g.Triples > 0;
    // Eight boxes are exactly one column, so a Totogol system has several from nine boxes on.
    case TGame::Totogol: return g.Boxes >= 9;
    // "N" and "V" tickets stand for many tris each
    case TGame::Tris: return g.TrisKind != 'T';
    case TGame::Enalotto: return enalotto5 && (g.First > 6 || g.Second > 6);
    default: return false;
    }
}

}  // namespace

uint16_t BankSystemFlags(const TBankForecast& forecast, const std::vector<TBankGroup>& groups, bool enalotto5)
{
    const TGame game = forecast.Game;
    // The low part of the word depends on the game; the condensed bit is then added by OR, and one
    // group with multi-column systems is enough to set it for the whole file.
    uint16_t flags = game == TGame::Totogol ? 15
                     : game == TGame::Lotto ? forecast.Wheels
                     : game == TGame::Totocalcio || game == TGame::Totip ? uint16_t(forecast.Rows)
                                                                         : uint16_t(GameFacts(game).Positions);
    // Lotto's word is all wheels: it has no condensed bit
    if (game != TGame::Lotto)
        for (const TBankGroup& g : groups)
            if (MultiColumnGroup(game, g, enalotto5)) flags |= ColumnFileCondensed;
    return flags;
}

TBankGenerationResult GenerateBankSystems(const TBankGeneration& run, TRandom& random, ColumnFileWriter& writer)
{
    TBankGenerationResult result;
    const bool enalotto = run.Forecast->Game == TGame::Enalotto;
    // Summed in 64 bits and capped at the 32-bit maximum at the end, so a huge total cannot wrap
    // round to a small one.
    uint64_t total = 0;
    TDrawnBankSystem previous;
    bool writing = true;
    for (const TBankGroup& group : run.Groups) {
        for (uint32_t i = 1; i <= group.Count && writing && !result.Stopped; ++i) {
            if (run.Progress) run.Progress(group.Letter(), i, group.Count);
            // An Enalotto system takes two passes and two records, the other games one. part moves
            // on only after a record is written, so a refused draw repeats the same part.
            for (int part = 0; part < (enalotto ? 2 : 1);) {
                const TDrawnBankSystem system = Draw(run, random, group, part == 1, previous);
                // Asked before the conditions are tested, so a run whose conditions refuse draw
                // after draw can still be ended. The system just drawn is dropped.
                if (run.StopRequested && run.StopRequested()) {
                    result.Stopped = true;
                    break;
                }
                if (run.Passes && !run.Passes(std::span<const uint8_t, 32>(system.List))) continue;
                if (!writer.WriteRecords(system.Record.data(), 1)) {
                    writing = false;
                    break;
                }
                ++result.Records;
                total += system.Columns;
                // Keeps the accepted first group for the draw of the second; a refused draw never
                // gets here.
                previous = system;
                ++part;
            }
        }
        if (!writing || result.Stopped) break;
    }
    result.ColumnTotal = uint32_t(std::min<uint64_t>(total, std::numeric_limits<uint32_t>::max()));
    result.Flags = BankSystemFlags(*run.Forecast, run.Groups, run.Enalotto5);
    // Reached after a stop or a failed write too; Written takes the writer's answer, while Stopped
    // tells separately whether the run was cut short.
    result.Written = writer.FinishWholeColumnFile(result.ColumnTotal, result.Flags);
    return result;
}
