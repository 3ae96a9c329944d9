// The analysis records of the program and their reset before an analysed run.
#include "check/analysis_records.h"

#include "core/weekly_data_records.h"
#include "reduce/guaranteed_wins.h"

namespace {

// The horse or number of a weekly-data text (blanks aside), 0 when it is none of 1..highest.
int NumberOfText(const std::string& text, int highest)
{
    // Digits are joined in decimal and blanks are skipped wherever they stand, so " 1 2" reads as
    // 12; any other character makes the whole text 0.
    int n = 0, digits = 0;
    for (char ch : text) {
        if (ch == ' ')
            continue;
        if (ch < '0' || ch > '9')
            return 0;
        n = n * 10 + (ch - '0');
        ++digits;
    }
    // A text of blanks only has no digits and gives 0, as does 91 when highest is 90.
    return digits > 0 && n >= 1 && n <= highest ? n : 0;
}

template <size_t N>
SignMasks ResultColumn(const std::array<TShortText<1>, N>& result, int positions)
{
    // Bit i of a sign's mask stands for position i + 1. A text that is not 1, X or 2 leaves its
    // position without a bit in all three masks.
    SignMasks column{};
    for (int i = 0; i < positions && i < int(N); ++i) {
        const std::string sign = result[size_t(i)].Text();
        if (sign == "1")
            column[SignOne] |= uint16_t(1u << i);
        else if (sign == "X")
            column[SignX] |= uint16_t(1u << i);
        else if (sign == "2")
            column[SignTwo] |= uint16_t(1u << i);
    }
    return column;
}

}  // namespace

TAnalysisRecords& AnalysisRecords()
{
    static TAnalysisRecords records;
    return records;
}

int BuildFormulaTable(int n, std::array<TFormula1X2, 106>& table)
{
    // Cleared first, so that the 91 formulas of 12 positions are not followed by what is left of
    // an earlier 105.
    table = {};
    int k = 0;
    // Entry 0 is never written: for n = 13 entry 1 is (13, 0, 0), entry 2 is (12, 1, 0) and entry
    // 3 is (12, 0, 1). The bound on k keeps a larger n from writing past the table.
    for (int a = n; a >= 0; --a)
        for (int b = n; b >= 0; --b)
            for (int c = n; c >= 0; --c)
                if (a + b + c == n && k + 1 < int(table.size()))
                    table[size_t(++k)] = {uint8_t(a), uint8_t(b), uint8_t(c)};
    return k;
}

void ResetAnalysisCounters(TGame game)
{
    TAnalysisRecords& records = AnalysisRecords();
    const TWeeklyData& week = WeeklyData();
    TGuaranteedWins& wins = GuaranteedWins();
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        TAnalysis1X2Record& r = records.Analysis1X2;
        // This also wipes the winning column and the formula table, so both have to be filled
        // after it.
        r = {};
        wins.Totocalcio = {};
        wins.Totip = {};
        wins.TotipRest = {};
        const int n = GameFacts(game).Positions;
        r.WinningColumn = game == TGame::Totocalcio ? ResultColumn(week.Totocalcio.Result, n)
                                                    : ResultColumn(week.Totip.Result, n);
        r.FormulaCount = BuildFormulaTable(n, r.FormulaTable);
        break;
    }
    case TGame::Totogol:
        records.AnalysisTotogol = {};
        wins.Totogol = {};
        wins.TotogolRest = {};
        records.AnalysisTotogol.WinningLow = week.Totogol.WinningLow;
        records.AnalysisTotogol.WinningHigh = week.Totogol.WinningHigh;
        break;
    case TGame::Tris:
        records.AnalysisTris = {};
        for (size_t p = 0; p < 3; ++p)
            records.AnalysisTris.WinningTris[p + 1] = uint8_t(NumberOfText(week.Tris.Result[p].Text(), 30));
        break;
    case TGame::Enalotto:
    case TGame::Lotto:
        // For Lotto the winning numbers stay all false; for Enalotto a drawn text that reads as 0
        // marks no number.
        records.AnalysisLottoEnalotto = {};
        if (game == TGame::Enalotto)
            for (size_t i = 0; i < 6; ++i)
                if (const int n = NumberOfText(week.Enalotto.Drawn[i].Text(), 90))
                    records.AnalysisLottoEnalotto.WinningNumbers[size_t(n)] = true;
        break;
    default:
        break;
    }
}

uint32_t AnalysedColumnCount(TGame game)
{
    const TAnalysisRecords& r = AnalysisRecords();
    // Games of one family share a record, so this is the count of whichever of them ran last.
    switch (GameFacts(game).Family) {
    case TGameFamily::SignGames: return r.Analysis1X2.Counts.ColumnCount;
    case TGameFamily::Totogol: return r.AnalysisTotogol.Counts.ColumnCount;
    case TGameFamily::Tris: return r.AnalysisTris.Counts.ColumnCount;
    case TGameFamily::NumberGames: return r.AnalysisLottoEnalotto.Counts.ColumnCount;
    default: return 0;
    }
}
