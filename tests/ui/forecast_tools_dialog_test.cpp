// The forecast dialogs' tools on dialogs of their type, with the tools' dialogs of the built resource
// file: the modes an automatic forecast offers by the weekly data, the rows a tool changes taken back
// with the dialog marked and the views around it told, Cancel and a missing tool changing nothing, the
// boxes all ticked, Space that continues the Enalotto numbers, the number groups and the terminal link;
// the study buttons and the game buttons of the dialogs that hold them.
#include <gtest/gtest.h>

#include "core/weekly_data_state.h"
#include "tests/ui/dialog_driver.h"
#include "tv/desktop.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "tv/input_line.h"
#include "ui/arrow_clusters.h"
#include "ui/forecast_tools_dialog.h"
#include "ui/game_choice_dialog.h"
#include "ui/hook.h"
#include "ui/message_box.h"
#include "ui/panel.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"
#include "ui/shell_state.h"
#include "ui/studies_dialog.h"

namespace {

TEST(GenerationModes, TheStatisticsAlwaysThePercentagesWhenTheWeeklyDataHaveThem)
{
    // Bit 2, the statistics, is set in all four results. The first flag adds bit 0; the second
    // adds bit 1, but only together with the first: alone it still gives 4.
    EXPECT_EQ(GenerationModes(false, false), 4u);
    EXPECT_EQ(GenerationModes(false, true), 4u);
    EXPECT_EQ(GenerationModes(true, false), 5u);
    EXPECT_EQ(GenerationModes(true, true), 7u);
}

class ForecastToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The types are registered before a dialog is read from the resource file, since the
        // stream finds how to build each object by its registered type.
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterValidate();
        RegisterSharedControlTypes();
        std::string error;
        ASSERT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
        InstallMessageBoxHooks();
        savedGame = Shell().CurrentGame;
        WeeklyDataState() = TWeeklyDataState{};
    }
    void TearDown() override
    {
        // The tests hang lambdas on the hooks that hold references to their own locals; left in
        // place they would outlive those locals.
        ClearAllHooks();
        CloseResourceFile();
        Shell().CurrentGame = savedGame;
        WeeklyDataState() = TWeeklyDataState{};
    }
    // A forecast of rows sign fields in a panel, shown on the desktop, the views around it noted.
    TForecastToolsDialog* Forecast(TTestScreen& t, int rows, int fieldWidth = 3)
    {
        auto* d = new TForecastToolsDialog(TRect(0, 0, 60, 22), "Pronostico");
        auto* panel = new TPanel(TRect(30, 1, 36, 1 + std::min(rows, 19)), true);
        // A row past the nineteenth is laid over the nineteenth: i = 60 stands at 18. So a
        // forecast of 90 fields fits in the dialog, and the tests read their Data rather than the
        // screen.
        for (int i = 0; i < rows; ++i)
            panel->Insert(new TInputLine(TRect(0, std::min(i, 18), 5, std::min(i, 18) + 1), fieldWidth));
        panel->SelectNext(false);
        d->Insert(panel);
        // On the desktop beside the dialog, not in it, so it notes what the dialog tells the views
        // around it.
        TProgram::Desktop->Insert(log = new TBroadcastLog);
        TProgram::Desktop->Insert(d);
        t.app->Flush();
        return d;
    }
    // Gives the fields in the order of Subviews; the tests rely on index 0 being the first row.
    static std::vector<TInputLine*> Fields(TDialog* d)
    {
        std::vector<TInputLine*> fields;
        for (TView* v : d->Subviews())
            if (auto* panel = dynamic_cast<TPanel*>(v))
                for (TView* f : panel->Subviews()) fields.push_back(dynamic_cast<TInputLine*>(f));
        return fields;
    }
    // Goes straight into HandleEvent and comes back once the dialog that the command opens is
    // closed, which is why onIdle has to be set before.
    static void Command(TView* d, uint16_t command)
    {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        d->HandleEvent(e);
    }
    // The radio buttons of the dialog running modally, or null.
    static TArrowRadioButtons* ModalRadio()
    {
        auto* d = dynamic_cast<TDialog*>(ModalTopView());
        if (!d) return nullptr;
        for (TView* v : d->Subviews())
            if (auto* r = dynamic_cast<TArrowRadioButtons*>(v)) return r;
        return nullptr;
    }
    TBroadcastLog* log = nullptr;
    TGame savedGame = TGame::None;
};

TEST_F(ForecastToolsTest, AnAutomaticForecastOffersOnlyWhatTheWeeklyDataGiveAndTheRowsComeBack)
{
    TTestScreen t;
    Shell().CurrentGame = TGame::Totocalcio;
    TForecastToolsDialog* d = Forecast(t, 13);
    uint32_t offered = 0;
    int startedAt = -1;
    // Runs from within the modal loop, while the mode dialog is open. It clears itself as its last
    // step, so it acts a single time and uses no capture after that.
    t.driver.onIdle = [&] {
        if (TArrowRadioButtons* r = ModalRadio()) {
            offered = r->EnableMask;
            startedAt = int(r->Value);
        }
        t.driver.PushKey(kbEnter);
        t.driver.onIdle = nullptr;
    };
    std::vector<uint16_t> modes;
    // Each row is a length byte and room for the field's three characters, so 13 rows take 52
    // bytes; 2, '1', 'X' comes back as "1X". On true the dialog takes the rows over.
    ForecastTools().ExecAutoForecastDialog = [&](uint16_t mode, std::vector<uint8_t>& rows) {
        modes.push_back(mode);
        EXPECT_EQ(rows.size(), 13u * 4);
        rows[0] = 2;  // the first row: "1X"
        rows[1] = '1';
        rows[2] = 'X';
        return true;
    };
    Command(d, cmAutoForecast);
    EXPECT_EQ(offered, 4u);  // no percentages: the archive's statistics only
    // Modes 0 and 1 are not offered, so the choice starts at 2, the first one that is.
    EXPECT_EQ(startedAt, 2);
    EXPECT_EQ(modes, std::vector<uint16_t>{2});
    EXPECT_EQ(Fields(d)[0]->Data, "1X");
    EXPECT_TRUE(d->Modified);
    EXPECT_EQ(log->Count(cmRedrawIndicators, d), 1);

    // With the public's percentages as well, the three modes; Cancel runs nothing.
    WeeklyDataState().TechnicalPercentagesPresent[1] = true;
    WeeklyDataState().PlayedPercentagesPresent[1] = true;
    // Takes away the mark left by the first tool, or the last check would say nothing about
    // Cancel.
    d->Modified = false;
    std::string title;
    t.driver.onIdle = [&] {
        if (TArrowRadioButtons* r = ModalRadio()) offered = r->EnableMask;
        title = static_cast<TDialog*>(ModalTopView())->Title;
        t.driver.PushKey(kbEsc);
        t.driver.onIdle = nullptr;
    };
    bool added = false;
    // Does nothing but note that it was called, which must not happen after Esc.
    ForecastTools().AddForecastSign = [&](uint16_t, std::vector<uint8_t>&) { return added = true; };
    Command(d, cmAddForecastSign);
    EXPECT_EQ(offered, 7u);
    EXPECT_EQ(title, "Aggiungi Segno");
    EXPECT_FALSE(added);
    EXPECT_FALSE(d->Modified);
}

TEST_F(ForecastToolsTest, AToolNotBuiltSaysSoWithoutAskingForTheMode)
{
    TTestScreen t;
    Shell().CurrentGame = TGame::Totocalcio;
    TForecastToolsDialog* d = Forecast(t, 13);
    std::string shown;
    // The screen is read at the first pause: had the mode been asked first, its title would stand
    // there in place of the message.
    t.driver.onIdle = [&] {
        shown = t.driver.Text();
        t.driver.PushKey(kbEnter);
        t.driver.onIdle = nullptr;
    };
    Command(d, cmRemoveForecastSign);
    EXPECT_NE(shown.find("Funzione non attiva in questa"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Togli Segno"), std::string::npos);
    EXPECT_FALSE(d->Modified);
}

TEST_F(ForecastToolsTest, SelectAllTicksEveryBoxOfTheLeadingSetOnly)
{
    TTestScreen t;
    auto* d = new TForecastToolsDialog(TRect(0, 0, 60, 12), "Totogol");
    auto* boxes = new TArrowMultiCheckBoxes(TRect(1, 1, 40, 9), std::vector<std::string>(16, "x"), 1, cfOneBit, " X");
    auto* after = new TInputLine(TRect(1, 10, 10, 11), 5);
    after->Data = "12";
    d->Insert(boxes);
    d->Insert(after);
    TProgram::Desktop->Insert(d);
    Command(d, cmSelectAllBoxes);
    // All 32 bits are set, although there are only sixteen boxes.
    EXPECT_EQ(boxes->Value, 0xFFFFFFFFu);
    EXPECT_EQ(after->Data, "12");
    EXPECT_TRUE(d->Modified);
}

TEST_F(ForecastToolsTest, SpaceInTheEnalottoForecastContinuesTheNumbers)
{
    TTestScreen t;
    Shell().CurrentGame = TGame::Enalotto;
    TForecastToolsDialog* d = Forecast(t, 90, 2);
    std::vector<TInputLine*> f = Fields(d);
    ASSERT_EQ(f.size(), 90u);
    auto space = [&] {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = 0x3920;
        d->HandleEvent(e);
        // Tells whether the dialog used up the key: a handled event has its What cleared. That
        // holds here even when there is no number to write.
        return e.What == evNothing;
    };
    f[0]->Data = "7";
    f[1]->Data = "8";
    EXPECT_TRUE(space());
    EXPECT_EQ(f[2]->Data, "9");
    EXPECT_TRUE(d->Modified);
    EXPECT_TRUE(space());
    EXPECT_EQ(f[3]->Data, "10");
    // nothing comes after 90, and nothing before the first number
    f[4]->Data = "90";
    // The first empty field is 5 and the one before it holds 90, so the key is used up and nothing
    // is written.
    EXPECT_TRUE(space());
    EXPECT_EQ(f[5]->Data, "");
    for (TInputLine* line : f) line->Data.clear();
    EXPECT_TRUE(space());
    EXPECT_EQ(f[0]->Data, "");
    // the last field filled: no field is empty
    for (int i = 0; i < 90; ++i) f[size_t(i)]->Data = std::to_string(i + 1);
    EXPECT_TRUE(space());
    // in another game the numbers are not continued
    Shell().CurrentGame = TGame::Lotto;
    for (TInputLine* line : f) line->Data.clear();
    f[0]->Data = "7";
    f[1]->Data = "8";
    space();
    EXPECT_EQ(f[2]->Data, "");
}

TEST_F(ForecastToolsTest, ANumberGroupAndTheTerminalLinkTakeWhatTheirDialogsChose)
{
    TTestScreen t;
    Shell().CurrentGame = TGame::Lotto;
    TForecastToolsDialog* d = Forecast(t, 10, 2);
    t.driver.onIdle = [&] {
        // the second kind (decina), number 2
        for (uint16_t k : {kbDown, kbTab}) t.driver.PushKey(k);
        t.driver.PushText("2");
        t.driver.PushKey(kbEnter);
        t.driver.onIdle = nullptr;
    };
    // Starts at a value the test does not expect, so a hook that is not called shows up.
    uint16_t kind = 99;
    std::string index;
    ForecastTools().ExpandNumberGroup = [&](uint16_t k, const std::string& i, std::vector<uint8_t>& rows) {
        kind = k;
        index = i;
        rows[0] = 2;
        rows[1] = '2';
        rows[2] = '0';
    };
    Command(d, cmNumberGroups);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(index, "2");
    EXPECT_EQ(Fields(d)[0]->Data, "20");
    EXPECT_TRUE(d->Modified);

    Shell().CurrentGame = TGame::Totocalcio;
    Fields(d)[3]->Select();  // the fourth row in use
    t.driver.onIdle = [&] {
        t.driver.PushKey(kbDown);
        t.driver.PushKey(kbDown);
        t.driver.PushKey(kbEnter);
        t.driver.onIdle = nullptr;
    };
    std::pair<uint16_t, uint16_t> link;
    ForecastTools().RunFerl7Link = [&](uint16_t k, uint16_t row) { link = {k, row}; };
    Command(d, cmTerminalLinkForecast);
    // Here the kind counts from 1, as two Downs give 3, while the number group above counts from
    // 0, as one Down gave 1. The row counts from 1 too: field 3 is row 4.
    EXPECT_EQ(link, std::make_pair(uint16_t(3), uint16_t(4)));
}

TEST_F(ForecastToolsTest, TheNumberPickerRunsTheToolsWithoutAModifiedMark)
{
    TTestScreen t;
    auto* d = new TNumberPickerDialog(TRect(0, 0, 40, 10), "Numeri");
    auto* line = new TInputLine(TRect(1, 1, 10, 2), 2);
    d->Insert(line);
    TProgram::Desktop->Insert(log = new TBroadcastLog);
    TProgram::Desktop->Insert(d);
    WeeklyDataState().TechnicalPercentagesPresent[3] = true;
    Shell().CurrentGame = TGame::Enalotto;
    t.driver.onIdle = [&] {
        t.driver.PushKey(kbEnter);
        t.driver.onIdle = nullptr;
    };
    // The hook may also replace the whole vector: one field of two characters is three bytes, and
    // 2, '4', '5' becomes "45".
    ForecastTools().ExecAutoForecastDialog = [](uint16_t mode, std::vector<uint8_t>& rows) {
        EXPECT_EQ(mode, 0);  // the technical percentages are there: the first mode is offered
        rows = {2, '4', '5'};
        return true;
    };
    Command(d, cmAutoForecast);
    EXPECT_EQ(line->Data, "45");
    EXPECT_EQ(log->Count(cmRedrawIndicators, d), 1);
    TEvent key;
    key.What = evKeyDown;
    // Home types nothing, yet the picker tells the views around it again, so the count goes from 1
    // to 2.
    key.KeyCode = kbHome;
    d->HandleEvent(key);
    EXPECT_EQ(log->Count(cmRedrawIndicators, d), 2);
}

TEST_F(ForecastToolsTest, AStudyButtonRunsItsStudyAndTheDialogStaysOpen)
{
    std::vector<uint16_t> run;
    StudiesDialogHooks().RunStudy = [&](uint16_t c) { run.push_back(c); };
    TDialogDriver<TStudiesDialog> dlg(TRect(0, 0, 40, 10), "Studi");
    // All nine go to the same dialog. 6303, 6538 and 6036 start no study, and the other six run in
    // the order they came.
    for (uint16_t c : {6003, 6035, 6301, 6303, 6414, 6525, 6537, 6538, 6036}) Command(dlg.d, c);
    EXPECT_EQ(run, (std::vector<uint16_t>{6003, 6035, 6301, 6414, 6525, 6537}));
    for (uint16_t c : {6006, 6012, 6024, 6316, 6323, 6513, 6526}) EXPECT_FALSE(IsDialogStudyCommand(c)) << c;
}

TEST_F(ForecastToolsTest, AGameButtonClosesTheChoiceAndReachesTheApplicationAfterIt)
{
    for (uint16_t command : {uint16_t(3004), uint16_t(cmQuit)}) {
        TDialogDriver<TGameChoiceDialog> dlg(TRect(0, 0, 40, 10), "Informazioni");
        // The command is queued from within the modal loop, so the dialog is already running when
        // it arrives.
        dlg.t.driver.onIdle = [&] {
            TEvent e;
            e.What = evCommand;
            e.Command = command;
            dlg.t.driver.PushEvent(e);
            dlg.t.driver.onIdle = nullptr;
        };
        EXPECT_EQ(dlg.Run(), command);
        TEvent after;
        // The command is seen twice: Run returns it, and it also waits in the queue for the
        // application, which reads it after the dialog has closed.
        dlg.t.app->GetEvent(after);
        EXPECT_EQ(after.What, evCommand);
        EXPECT_EQ(after.Command, command);
    }
}

}  // namespace
