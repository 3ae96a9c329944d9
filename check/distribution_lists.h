// The distribution list windows: the values of a measure that some kept column has, one line each
// with its count and percentage, in one or several lists. Each window is built from its family's
// counts by a routine of its own (which the tests read) and opened by its command.
#pragma once

#include "check/analysis_records.h"
#include "check/distribution_windows.h"

// Totocalcio and Totip.
TDistributionListWindow DerivedFormulaWindow1X2(const TAnalysis1X2Record& record);
// Totogol.
TDistributionListWindow BoxPresenceWindowTotogol(const TAnalysisTotogolCounts& c);
TDistributionListWindow SumWindowTotogol(const TAnalysisTotogolCounts& c);
TDistributionListWindow DistancesWindowTotogol(const TAnalysisTotogolCounts& c);
TDistributionListWindow PercentageSumsWindowTotogol(const TAnalysisTotogolCounts& c);
TDistributionListWindow PositionsWindowTotogol(const TAnalysisTotogolCounts& c);
// Tris.
TDistributionListWindow HorsesWindowTris(const TAnalysisTrisCounts& c);
TDistributionListWindow EvenOddFormulaWindowTris(const TAnalysisTrisCounts& c);
TDistributionListWindow RisingFallingFormulaWindowTris(const TAnalysisTrisCounts& c);
TDistributionListWindow SumWindowTris(const TAnalysisTrisCounts& c);
TDistributionListWindow ProductWindowTris(const TAnalysisTrisCounts& c);
TDistributionListWindow PercentageSumWindowTris(const TAnalysisTrisCounts& c);
TDistributionListWindow DistancesWindowTris(const TAnalysisTrisCounts& c);
// Lotto and Enalotto; the kinds as the commands give them (1..3 even and odd, 1..4 sequences).
TDistributionListWindow NumbersWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);
TDistributionListWindow EvenOddWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c, int kind);
TDistributionListWindow WhiteBlackWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);
TDistributionListWindow SumWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);
TDistributionListWindow DistancesWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);
TDistributionListWindow SequenceWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c, int kind);
TDistributionListWindow PercentageSumWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);
TDistributionListWindow PositionsWindowLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);

// The commands, on the records of the last analysed run.
void ShowDerivedFormulaDistribution1X2();
void ShowBoxPresenceDistributionTotogol();
void ShowSumDistributionTotogol();
void ShowDistancesDistributionTotogol();
void ShowPercentageSumsDistributionTotogol();
void ShowPositionsDistributionTotogol();
void ShowHorsesDistributionTris();
void ShowEvenOddFormulaDistributionTris();
void ShowRisingFallingFormulaDistributionTris();
void ShowSumDistributionTris();
void ShowProductDistributionTris();
void ShowPercentageSumDistributionTris();
void ShowDistancesDistributionTris();
void ShowNumbersDistributionLottoEnalotto();
void ShowEvenOddDistributionLottoEnalotto(int kind);
void ShowWhiteBlackDistributionLottoEnalotto();
void ShowSumDistributionLottoEnalotto();
void ShowDistancesDistributionLottoEnalotto();
void ShowSequenceDistributionLottoEnalotto(int kind);
void ShowPercentageSumDistributionLottoEnalotto();
void ShowPositionsDistributionLottoEnalotto();
