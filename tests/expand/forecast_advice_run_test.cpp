// The forecast advice through the whole program on the memory driver: F4 on an advice field asks for
// the coverage, plays the trials on the typed forecast and the week's percentages and fills the field;
// a coverage out of range rings the bell, leaves the field and is offered again the next time. The
// advice fields of the sign games' condition dialogs: each dialog of the resource file names the
// measure of every row by the help context of its advice field and still exchanges its record byte
// for byte; F4 in the presences, consecutiveness and trios dialogs fills the field with the advice of
// its own measure, and OK keeps it in the condition's record.
#include <gtest/gtest.h>

#include <vector>

#include "conditions/condition_store.h"
#include "core/forecast_state.h"
#include "core/run_records.h"
#include "core/weekly_data_records.h"
#include "editors/presences_1x2_editor.h"
#include "editors/row_conditions_1x2_editor.h"
#include "editors/sequence_conditions_1x2_editor.h"
#include "systems/weekly_data_commands.h"
#include "tests/expand/program_run_fixture.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "ui/resources.h"
#include "ui/special_input_lines.h"

namespace {

using K = TConditionKind;

struct AdviceDialog {
    const char* Key;
    K Kind;
    std::vector<uint16_t> Contexts;  // the advice fields' help contexts, row by row
    uint16_t DialogHelp;
};

// The row each measure belongs to, dialog by dialog.
const std::vector<AdviceDialog>& AdviceDialogs()
{
    static const std::vector<AdviceDialog> dialogs = {
        {"DgPresenze1X2", K::Presences1X2, {1801, 1802, 1803}, 2300},
        {"DgConsecutivita1X2", K::Consecutiveness1X2, {1820, 1821, 1822, 1823}, 2350},
        {"DgInterruzioni1X2", K::Interruptions1X2, {1825, 1826, 1827, 1828, 1829}, 2351},
        {"DgSimmetrie1X2", K::Symmetries1X2, {1831, 1832, 1833, 1834, 1835}, 2352},
        {"DgParalleli1X2", K::Parallels1X2, {1837, 1838, 1839, 1840, 1841}, 2353},
        {"DgSimPiuPar1X2", K::SymmetriesPlusParallels1X2, {1843, 1844}, 2354},
        {"DgConvCir1X2", K::CircularConvergence1X2, {1846, 1847, 1848, 1849}, 2355},
        {"DgRipetizioni1X2", K::Repetitions1X2, {1851, 1852}, 2356},
        {"DgNumSeqMon1X2", K::MonoSequenceCount1X2, {1862, 1863, 1864, 1865, 1866}, 2357},
        {"DgLungSeqMon1X2", K::MonoSequenceLength1X2, {1854, 1855, 1856, 1857, 1858, 1859, 1860}, 2358},
        {"DgSequeleAcc1X2", K::PairSequences1X2, {1869, 1870, 1871, 1872, 1873, 1874}, 2359},
        {"DgSequeleTer1X2", K::TripleSequences1X2, {1876, 1877, 1878, 1879, 1880, 1881, 1882, 1883}, 2360},
        {"DgSequeleQua1X2", K::QuadSequences1X2, {1885, 1886, 1887, 1888, 1889, 1890, 1891, 1892}, 2361},
    };
    return dialogs;
}

// A record with every field of the kind filled to a different text.
std::vector<uint8_t> FilledRecord(K kind)
{
    std::vector<uint8_t> record(KindInfo(kind).DataBytes, 0);
    if (kind == K::Presences1X2) {
        TPresences1X2Condition c;
        c.Rows = {{{"0123456789ABCD", "ABC", "1"}, {"5", " B", "22"}, {"D", "Z", "255"}}};
        for (size_t f = 0; f < c.Formulas.size(); ++f)
            c.Formulas[f] = {std::to_string(100 + f), f % 2 ? "A" : ""};
        PresencesToRecord(c, record);
        return record;
    }
    const TRowConditionInfo1X2& info =
        kind >= K::MonoSequenceCount1X2 ? SequenceConditionInfo1X2(kind) : RowConditionInfo1X2(kind);
    std::vector<TConditionRow1X2> rows(size_t(info.RowCount));
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r] = {std::string("0123456789ABCD").substr(r, size_t(info.FieldSize) - r % 2),
                   std::string(r + 1, char('A' + r)), std::to_string(r + 1)};
    RowsToRecord(info, rows, record);
    return record;
}

class ForecastAdviceRunTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        for (auto& row : WeeklyData().Totocalcio.TechnicalPercent) {
            row[0].Assign("50");
            row[1].Assign("30");
            row[2].Assign("20");
        }
        RunRecords().ForecastAdviceSetting = 90;
    }
    // A dialog on the desktop with one advice field of the count of 1s.
    void ShowAdviceField()
    {
        auto* d = new TDialog(TRect(0, 0, 40, 8), "Prova");
        line = new TAdviceInputLine(TRect(2, 2, 12, 3), 5, true);
        line->HelpCtx = 1801;
        d->Insert(line);
        TProgram::Desktop->Insert(d);
        dialog = d;
    }
    TAdviceInputLine* line = nullptr;
    TDialog* dialog = nullptr;
    // Rows 1-6 "1", 7-12 "X", 13 "1X": row 13 draws 1 five times in eight, X three.
    Step TypeForecast()
    {
        return Then([this] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                Text(r < 6 ? "1" : r < 12 ? "X" : "1X");
                Keys({kbDown});
            }
            Keys({kbEnter});
        });
    }
    // Opens the condition's dialog once the forecast is in and moves to the field.
    Step OpenAt(uint16_t command, int tabs)
    {
        return When([] { return ForecastStates().ForecastState[1] == 1; },
                    [this, command, tabs] {
                        ConvertWeeklyPercentages(TGame::Totocalcio);
                        Command(command);
                        for (int i = 0; i < tabs; ++i)
                            Keys({kbTab});
                    });
    }
    // F4 once the dialog's wait has enabled the advice, then the coverage given.
    std::vector<Step> AskAdvice(const char* title, const char* coverage)
    {
        return {When([this, title] { return Shows(title); }, [this] { Keys({kbF4}); }),
                When([this] { return Shows("Probab. Coperta"); },
                     [this, coverage] {
                         Keys({kbEnd, kbBack, kbBack, kbBack});
                         Text(coverage);
                         Keys({kbEnter});
                     }),
                When([this, title] { return !Shows("Probab. Coperta") && Shows(title); }, [this] { Keys({kbEnter}); })};
    }
    std::vector<Step> Advise(uint16_t command, int tabs, const char* title, const char* coverage)
    {
        std::vector<Step> steps = {TypeForecast(), OpenAt(command, tabs)};
        for (Step& s : AskAdvice(title, coverage))
            steps.push_back(std::move(s));
        return steps;
    }
};

TEST_F(ForecastAdviceRunTest, FourOnAnAdviceFieldFillsItFromTheTrials)
{
    Run({
        // six or seven 1s, about half each
        TypeForecast(),
        When([] { return ForecastStates().ForecastState[1] == 1; },
             [this] {
                 ConvertWeeklyPercentages(TGame::Totocalcio);
                 ShowAdviceField();
             }),
        // the commands' rules of the next wait enable the advice
        Then([this] { Keys({kbF4}); }),
        When([this] { return Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_TRUE(Shows("Consiglio"));
                 // the coverage offered is the one kept; 40 % is passed by the more frequent value
                 Keys({kbEnd, kbBack, kbBack});
                 Text("40");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Probab. Coperta"); },
             [this] {
                 // 6 ones when row 13 draws X (30 of 80), 7 when it draws 1 (50 of 80)
                 EXPECT_EQ(line->Data, "7");
                 EXPECT_EQ(RunRecords().ForecastAdviceSetting, 40);
                 Keys({kbF4});
             }),
        When([this] { return Shows("Probab. Coperta"); },
             [this] {
                 Keys({kbEnd, kbBack, kbBack});
                 Text("101");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_EQ(line->Data, "7");
                 EXPECT_EQ(RunRecords().ForecastAdviceSetting, 101);
                 Keys({kbF4});
             }),
        When([this] { return Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_TRUE(Shows("101"));
                 Keys({kbEnd, kbBack, kbBack, kbBack});
                 Text("100");
                 Keys({kbEnter});
             }),
        When([this] { return !Shows("Probab. Coperta"); },
             [this] {
                 EXPECT_EQ(line->Data, "67");
                 TProgram::Desktop->Delete(dialog);
                 delete dialog;
             }),
    });
}

TEST_F(ForecastAdviceRunTest, EveryRowOfTheDialogsNamesItsMeasureAndTheRecordsStayAsTheyWere)
{
    for (const AdviceDialog& d : AdviceDialogs()) {
        SCOPED_TRACE(d.Key);
        std::unique_ptr<TDialog> dialog = LoadResource<TDialog>(d.Key);
        ASSERT_NE(dialog, nullptr);
        std::vector<uint16_t> contexts;
        bool helpKept = false;
        for (TView* v : dialog->Subviews()) {
            if (auto* line = dynamic_cast<TAdviceInputLine*>(v)) {
                contexts.push_back(line->HelpCtx);
                EXPECT_TRUE(line->NoRepeat);
            }
            if (auto* button = dynamic_cast<TButton*>(v); button && button->Command == cmHelp)
                helpKept = button->HelpCtx == d.DialogHelp;
        }
        EXPECT_EQ(contexts, d.Contexts);
        EXPECT_TRUE(helpKept);
        EXPECT_EQ(dialog->HelpCtx, d.DialogHelp);
        // The record goes in and comes back byte for byte.
        ASSERT_EQ(dialog->DataSize(), KindInfo(d.Kind).DataBytes);
        const std::vector<uint8_t> record = FilledRecord(d.Kind);
        dialog->SetData(record.data());
        std::vector<uint8_t> back(record.size(), 0xEE);
        dialog->GetData(back.data());
        EXPECT_EQ(back, record);
    }
}

TEST_F(ForecastAdviceRunTest, FourOnTheCountOfXsProposesTheLikelierCount)
{
    // presenze1, recuperi1, link1, presenzeX; 6 Xs five times in eight
    std::vector<Step> steps = Advise(105, 3, "Presenze Segni 1,X,2", "40");
    steps.push_back(Then([] {
            const TPresences1X2Condition c =
                PresencesFromRecord(KindData(TGame::Totocalcio, K::Presences1X2)->Record());
            EXPECT_EQ(c.Rows[1].Allowed, "6");
            EXPECT_EQ(c.Rows[0].Allowed, "");
            EXPECT_EQ(RunRecords().ForecastAdviceSetting, 40);
    }));
    Run(std::move(steps));
}

TEST_F(ForecastAdviceRunTest, FourOnTheGlobalConsecutivenessSumsTheLongestRuns)
{
    // the fourth row: 6 + 6 + 0 or 6 + 7 + 0
    std::vector<Step> steps = Advise(107, 9, "Consecutività Segni 1,X,2", "100");
    steps.push_back(Then([] {
            const std::vector<TConditionRow1X2> rows = RowsFromRecord(
                RowConditionInfo1X2(K::Consecutiveness1X2), KindData(TGame::Totocalcio, K::Consecutiveness1X2)->Record());
            EXPECT_EQ(rows[3].Allowed, "CD");
            EXPECT_EQ(rows[0].Allowed, "");
    }));
    Run(std::move(steps));
}

TEST_F(ForecastAdviceRunTest, FourOnTheSlidingTwoSignTriosCountsGreedily)
{
    // the fourth row: 5-7 then 11-13 when row 13 is 1, only 5-7 when it is X (counting every window
    // would give 3 or 2)
    std::vector<Step> steps = Advise(117, 9, "Terzine Segni 1,X,2", "100");
    steps.push_back(Then([] {
            const std::vector<TConditionRow1X2> rows =
                RowsFromRecord(SequenceConditionInfo1X2(K::TripleSequences1X2),
                               KindData(TGame::Totocalcio, K::TripleSequences1X2)->Record());
            EXPECT_EQ(rows[3].Allowed, "12");
            EXPECT_EQ(rows[1].Allowed, "");
    }));
    Run(std::move(steps));
}

}  // namespace
