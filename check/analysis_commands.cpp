// The analysis commands: the window of the current game for each.
#include "check/analysis_commands.h"

#include <memory>

#include "check/distribution_lists.h"
#include "check/distribution_tables.h"
#include "check/sign_distribution_dialog.h"
#include "ui/shell_state.h"


// Chooses by family, so Totocalcio and Totip share one window, which is given the game to tell
// them apart, and Lotto and Enalotto share another. A game of a family not listed opens nothing.
void ShowSignPresenceDistribution()
{
    const TGame game = Shell().CurrentGame;
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames:
        RunDistributionDialog(std::make_unique<TDistributionDialog>(1, game, AnalysisRecords().Analysis1X2.Counts));
        break;
    // The box presence window has no case in ShowDistributionWindow, while the Tris and number
    // windows below can be opened from there as well.
    case TGameFamily::Totogol: ShowBoxPresenceDistributionTotogol(); break;
    case TGameFamily::Tris: ShowHorsesDistributionTris(); break;
    case TGameFamily::NumberGames: ShowNumbersDistributionLottoEnalotto(); break;
    default: break;
    }
}

void ShowPointsDistribution()
{
    // Chooses by game and not by family, because Lotto and Enalotto share a family but only
    // Enalotto has points. Lotto falls to the default and opens nothing.
    const TGame game = Shell().CurrentGame;
    const TAnalysisRecords& r = AnalysisRecords();
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        RunDistributionDialog(std::make_unique<TDistributionDialog>(5, game, r.Analysis1X2.Counts));
        break;
    case TGame::Enalotto: {
        // The window of the sign games over the Enalotto points: rows 0..6.
        TAnalysis1X2Counts points;
        // std::copy checks no bounds, so the points table of the sign games must be at least as
        // long as the Enalotto one. A change to either size has to keep this true.
        std::copy(r.AnalysisLottoEnalotto.Counts.PointsCounts.begin(), r.AnalysisLottoEnalotto.Counts.PointsCounts.end(),
                  points.PointsCounts.begin());
        // The column total must come from the same record as the points, since these counts are
        // otherwise not filled from any run.
        points.ColumnCount = r.AnalysisLottoEnalotto.Counts.ColumnCount;
        // points is a local of this case: the dialog must be done with it, or hold its own copy,
        // by the time RunDistributionDialog returns.
        RunDistributionDialog(std::make_unique<TDistributionDialog>(5, game, points));
        break;
    }
    // Totogol and Tris have dialogs of their own, because their counts are of other types than
    // those TDistributionDialog is given.
    case TGame::Totogol: RunDistributionDialog(std::make_unique<TPointsDistributionDialog>(r.AnalysisTotogol.Counts)); break;
    case TGame::Tris: RunDistributionDialog(std::make_unique<TTrisPointsDistributionDialog>(r.AnalysisTris.Counts)); break;
    default: break;
    }
}

// Chooses by the window asked for and does not look at the current game, so the caller must ask
// for a window that suits it. The result says only that the window has a case here; the menu hook
// shows its "not active" message when it is false.
bool ShowDistributionWindow(TConditionWindow window, uint8_t kind)
{
    using W = TConditionWindow;
    switch (window) {
    // The kind byte reaches only this window and the even/odd and sequence windows of Lotto and
    // Enalotto; the other cases ignore it.
    case W::Distribution1X2: ShowDistribution1X2(kind); return true;
    case W::DerivedFormulaDistribution1X2: ShowDerivedFormulaDistribution1X2(); return true;
    case W::FormulaCPDDistribution1X2: ShowFormulaCPDDistribution1X2(); return true;
    case W::EvenOddFormulaDistributionTotogol: ShowEvenOddFormulaDistributionTotogol(); return true;
    case W::SumDistributionTotogol: ShowSumDistributionTotogol(); return true;
    case W::DistancesDistributionTotogol: ShowDistancesDistributionTotogol(); return true;
    case W::MaxConsecutivesDistributionTotogol: ShowMaxConsecutivesDistributionTotogol(); return true;
    case W::SymmetriesDistributionTotogol: ShowSymmetriesDistributionTotogol(); return true;
    case W::ParallelsDistributionTotogol: ShowParallelsDistributionTotogol(); return true;
    case W::SymmetriesPlusParallelsDistributionTotogol: ShowSymmetriesPlusParallelsDistributionTotogol(); return true;
    case W::PercentageSumsDistributionTotogol: ShowPercentageSumsDistributionTotogol(); return true;
    case W::PositionsDistributionTotogol: ShowPositionsDistributionTotogol(); return true;
    case W::InterruptionsDistributionTotogol: ShowInterruptionsDistributionTotogol(); return true;
    case W::RemaindersDistributionTotogol: ShowRemaindersDistributionTotogol(); return true;
    case W::EvenOddPositionDistributionTotogol: ShowEvenOddPositionDistributionTotogol(); return true;
    case W::EvenOddBreaksDistributionTotogol: ShowEvenOddBreaksDistributionTotogol(); return true;
    case W::ExactDistancesDistributionTotogol: ShowExactDistancesDistributionTotogol(); return true;
    case W::ExactConsecutivesDistributionTotogol: ShowExactConsecutivesDistributionTotogol(); return true;
    case W::EvenOddFormulaDistributionTris: ShowEvenOddFormulaDistributionTris(); return true;
    case W::SumDistributionTris: ShowSumDistributionTris(); return true;
    case W::DistancesDistributionTris: ShowDistancesDistributionTris(); return true;
    case W::RisingFallingFormulaDistributionTris: ShowRisingFallingFormulaDistributionTris(); return true;
    case W::ProductDistributionTris: ShowProductDistributionTris(); return true;
    case W::PercentageSumDistributionTris: ShowPercentageSumDistributionTris(); return true;
    case W::RemaindersDistributionTris: ShowRemaindersDistributionTris(); return true;
    // The same window that ShowSignPresenceDistribution opens for Tris, so a change to it shows in
    // both the command and the condition menu.
    case W::HorsesDistributionTris: ShowHorsesDistributionTris(); return true;
    case W::EvenOddDistributionLottoEnalotto: ShowEvenOddDistributionLottoEnalotto(kind); return true;
    case W::SumDistributionLottoEnalotto: ShowSumDistributionLottoEnalotto(); return true;
    case W::DistancesDistributionLottoEnalotto: ShowDistancesDistributionLottoEnalotto(); return true;
    case W::SequenceDistributionLottoEnalotto: ShowSequenceDistributionLottoEnalotto(kind); return true;
    case W::PercentageSumDistributionLottoEnalotto: ShowPercentageSumDistributionLottoEnalotto(); return true;
    case W::PositionsDistributionLottoEnalotto: ShowPositionsDistributionLottoEnalotto(); return true;
    case W::RemaindersDistributionLottoEnalotto: ShowRemaindersDistributionLottoEnalotto(); return true;
    // Also shared with ShowSignPresenceDistribution, there for both number games.
    case W::NumbersDistributionLottoEnalotto: ShowNumbersDistributionLottoEnalotto(); return true;
    case W::WhiteBlackDistributionLottoEnalotto: ShowWhiteBlackDistributionLottoEnalotto(); return true;
    // A new distribution window needs its own case above; without one it ends here and the menu
    // treats it as not active.
    default: return false;
    }
}
