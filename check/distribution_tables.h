// The distribution windows of few values: the tables built from static texts (the C-P-D formulas of
// the sign games and seven Totogol measures), each row one text coloured by whether its counts are
// zero; and the small dialogs that draw their table in place (the points of Totogol and Tris, the
// even and odd boxes of Totogol, the remainders of Totogol, Tris and the number games).
#pragma once

#include <memory>
#include <string>

#include "check/analysis_records.h"
#include "tv/dialog.h"

// ---- Tables of static texts: built for the counts as they are now. ----
std::unique_ptr<TDialog> FormulaCPDDistributionDialog1X2(const TAnalysis1X2Counts& c, TGame game);
std::unique_ptr<TDialog> MaxConsecutivesDistributionDialogTotogol(const TAnalysisTotogolCounts& c);
std::unique_ptr<TDialog> SymmetriesDistributionDialogTotogol(const TAnalysisTotogolCounts& c);
std::unique_ptr<TDialog> ParallelsDistributionDialogTotogol(const TAnalysisTotogolCounts& c);
std::unique_ptr<TDialog> SymmetriesPlusParallelsDistributionDialogTotogol(const TAnalysisTotogolCounts& c);
std::unique_ptr<TDialog> InterruptionsDistributionDialogTotogol(const TAnalysisTotogolCounts& c);
std::unique_ptr<TDialog> ExactDistancesDistributionDialogTotogol(const TAnalysisTotogolCounts& c);
std::unique_ptr<TDialog> ExactConsecutivesDistributionDialogTotogol(const TAnalysisTotogolCounts& c);

void ShowFormulaCPDDistribution1X2();
void ShowMaxConsecutivesDistributionTotogol();
void ShowSymmetriesDistributionTotogol();
void ShowParallelsDistributionTotogol();
void ShowSymmetriesPlusParallelsDistributionTotogol();
void ShowInterruptionsDistributionTotogol();
void ShowExactDistancesDistributionTotogol();
void ShowExactConsecutivesDistributionTotogol();

// ---- Dialogs drawn in place: they read their counts at every Draw. ----

// The frame of the family: the dialog of the size at column 1, row 2, centred, with O~K~ and Aiuto.
class TDrawnDistributionDialog : public TDialog {
public:
    TDrawnDistributionDialog(int width, int height, const std::string& title, const TRect& ok, const TRect& help,
                             uint16_t helpCtx);
    void Draw() override;

protected:
    virtual void DrawTable() = 0;
    // A count and its percentage in entry 2 when the count is above 0, else in entry 1.
    void WriteCount(int countColumn, int percentColumn, int y, uint32_t count, uint32_t total);
    void WriteLabel(int x, int y, const std::string& text);
    void WriteHeader(const std::string& header, int closingLength, int closingRow);
};

class TPointsDistributionDialog : public TDrawnDistributionDialog {
public:
    explicit TPointsDistributionDialog(const TAnalysisTotogolCounts& c);
protected:
    void DrawTable() override;
private:
    const TAnalysisTotogolCounts& c_;
};

class TTrisPointsDistributionDialog : public TDrawnDistributionDialog {
public:
    explicit TTrisPointsDistributionDialog(const TAnalysisTrisCounts& c);
protected:
    void DrawTable() override;
private:
    const TAnalysisTrisCounts& c_;
};

class TEvenOddFormulaDistributionDialog : public TDrawnDistributionDialog {
public:
    explicit TEvenOddFormulaDistributionDialog(const TAnalysisTotogolCounts& c);
protected:
    void DrawTable() override;
private:
    const TAnalysisTotogolCounts& c_;
};

class TEvenOddPositionDistributionDialog : public TDrawnDistributionDialog {
public:
    explicit TEvenOddPositionDistributionDialog(const TAnalysisTotogolCounts& c);
protected:
    void DrawTable() override;
private:
    const TAnalysisTotogolCounts& c_;
};

class TEvenOddBreaksDistributionDialog : public TDrawnDistributionDialog {
public:
    explicit TEvenOddBreaksDistributionDialog(const TAnalysisTotogolCounts& c);
protected:
    void DrawTable() override;
private:
    const TAnalysisTotogolCounts& c_;
};

// Totogol's remainders by 3, 4 and 9.
class TRemaindersDistributionDialog : public TDrawnDistributionDialog {
public:
    explicit TRemaindersDistributionDialog(const TAnalysisTotogolCounts& c);
protected:
    void DrawTable() override;
private:
    const TAnalysisTotogolCounts& c_;
};

// The remainders by 3, 4 and 10 of Tris and of the number games: the same window over either
// record's three tables.
class TRemaindersDistributionDialogTen : public TDrawnDistributionDialog {
public:
    TRemaindersDistributionDialogTen(const uint32_t* by3, const uint32_t* by4, const uint32_t* by10, uint32_t total);
protected:
    void DrawTable() override;
private:
    std::array<uint32_t, 3> by3_;
    std::array<uint32_t, 4> by4_;
    std::array<uint32_t, 10> by10_;
    uint32_t total_;
};

class TRemaindersDistributionDialogTris : public TRemaindersDistributionDialogTen {
public:
    explicit TRemaindersDistributionDialogTris(const TAnalysisTrisCounts& c);
};

class TRemaindersDistributionDialogLottoEnalotto : public TRemaindersDistributionDialogTen {
public:
    explicit TRemaindersDistributionDialogLottoEnalotto(const TAnalysisLottoEnalottoCounts& c);
};

void ShowEvenOddFormulaDistributionTotogol();
void ShowEvenOddPositionDistributionTotogol();
void ShowEvenOddBreaksDistributionTotogol();
void ShowRemaindersDistributionTotogol();
void ShowRemaindersDistributionTris();
void ShowRemaindersDistributionLottoEnalotto();
