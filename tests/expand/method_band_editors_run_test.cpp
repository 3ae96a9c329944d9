// The paged band editors typed through the whole program on the memory driver: paging forward adds a
// band only from a marked last page and never past 30, paging back drops only an empty last page,
// the clear button empties the page, Cancel gives back the bands and the state the editor found, an
// active condition is suspended by its menu entry; and the summary dialog's boxes.
#include <gtest/gtest.h>

#include "conditions/condition_store.h"
#include "conditions/method_band_records.h"
#include "core/forecast_state.h"
#include "core/weekly_data_records.h"
#include "tests/expand/program_run_fixture.h"

namespace {

using K = TConditionKind;

class MethodBandEditorsTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        for (auto& row : WeeklyData().Totocalcio.TechnicalPercent) {
            row[0].Assign("50");
            row[1].Assign("30");
            row[2].Assign("20");
        }
    }
    Step Forecast()
    {
        return Then([this] {
            Command(3205);
            for (int r = 0; r < 13; ++r) {
                Text(r < 4 ? "1X2" : "1");
                Keys({kbDown});
            }
            Keys({kbEnter});
        });
    }
    static TMethodBandsRecord Futuro()
    {
        return TMethodBandsRecord(KindData(TGame::Totocalcio, K::FuturoGroups)->Record());
    }
    // Any rank of the band's first trio marked.
    static bool Marked(int band)
    {
        for (int rank = 1; rank <= 27; ++rank)
            if (Futuro().CellMarked(band, 0, rank)) return true;
        return false;
    }
    static uint16_t State(K kind) { return KindState(TGame::Totocalcio, kind); }
    // The editor open on the page "n/count".
    bool OnPage(const char* page) const { return Shows("Filtri Futuro") && Shows(page); }
};

TEST_F(MethodBandEditorsTest, PagingAddsFromAMarkedLastPageAndDropsOnlyAnEmptyLastPage)
{
    Run({
        Forecast(),
        Then([this] { Command(123); }),
        // nothing marked: "+" stays on the only page; "-" on band 1 does nothing
        When([this] { return OnPage("1/1"); }, [this] { Keys({kbGrayPlus, kbGrayMinus, kbSpace, kbGrayPlus}); }),
        When([this] { return OnPage("2/2"); },
             [this] {
                 EXPECT_TRUE(Futuro().CellMarked(1, 0, 1));
                 // an empty last page is dropped on the way back
                 Keys({kbGrayMinus});
             }),
        When([this] { return OnPage("1/1"); },
             [this] {
                 EXPECT_EQ(Futuro().BandCount(), 1);
                 // band 2 marked, band 3 marked, then back to band 2 and 1 over pages that stay
                 Keys({kbGrayPlus, kbSpace, kbGrayPlus, kbSpace, kbGrayMinus, kbGrayMinus});
             }),
        When([this] { return OnPage("1/3"); },
             [this] {
                 EXPECT_EQ(Futuro().BandCount(), 3);
                 // band 2 emptied by the clear button is not the last: it stays in use
                 Keys({kbGrayPlus, kbAltA, kbGrayMinus});
             }),
        When([this] { return OnPage("1/3"); },
             [this] {
                 EXPECT_EQ(Futuro().BandCount(), 3);
                 EXPECT_FALSE(Marked(2));
                 EXPECT_TRUE(Marked(3));
                 Keys({kbEsc});
             }),
        Then([this] { EXPECT_EQ(State(K::FuturoGroups), ConditionNotSet); }),
    });
    // Cancel of a new condition leaves nothing behind
    EXPECT_EQ(KindData(TGame::Totocalcio, K::FuturoGroups), nullptr);
}

TEST_F(MethodBandEditorsTest, ThirtyBandsAtMost)
{
    Run({
        Forecast(),
        Then([this] { Command(123); }),
        When([this] { return OnPage("1/1"); },
             [this] {
                 for (int b = 1; b <= 30; ++b) Keys({kbSpace, kbGrayPlus});
             }),
        When([this] { return OnPage("30/30"); },
             [this] {
                 EXPECT_EQ(Futuro().BandCount(), 30);
                 Keys({kbSpace, kbGrayPlus});
             }),
        When([this] { return OnPage("30/30"); }, [this] { Keys({kbEsc}); }),
    });
}

TEST_F(MethodBandEditorsTest, CancelGivesBackTheBandsAndTheStateFound)
{
    Run({
        Forecast(),
        Then([this] { Command(123); }),
        When([this] { return OnPage("1/1"); },
             [this] {
                 Keys({kbSpace, kbSpace, kbAltG});
                 Text("1");
                 Keys({kbAltK});
             }),
        // the menu entry of an active condition suspends it without opening the editor
        Then([this] {
            EXPECT_EQ(State(K::FuturoGroups), ConditionActive) << driver->Text();
            Command(123);
        }),
        Then([this] {
            EXPECT_FALSE(Shows("Filtri Futuro"));
            EXPECT_EQ(State(K::FuturoGroups), ConditionSuspended);
            SystemState().SystemSavedFlags[1] = true;
            Command(123);
        }),
        When([this] { return OnPage("1/1"); },
             [this] {
                 // a page added and left, band 1 cleared, its presences retyped
                 Keys({kbGrayPlus, kbSpace, kbGrayMinus, kbAltA, kbAltG});
                 Text("0");
                 Keys({kbGrayPlus});
             }),
        When([this] { return OnPage("2/2"); },
             [this] {
                 EXPECT_EQ(Futuro().Presences(1), "0");
                 Keys({kbEsc});
             }),
        Then([this] {
            const TMethodBandsRecord bands = Futuro();
            EXPECT_EQ(bands.BandCount(), 1);
            EXPECT_TRUE(bands.CellMarked(1, 0, 1));
            EXPECT_TRUE(bands.CellMarked(1, 0, 2));
            EXPECT_FALSE(bands.CellMarked(1, 0, 3));
            EXPECT_EQ(bands.Presences(1), "1");
            EXPECT_EQ(State(K::FuturoGroups), ConditionSuspended);
            EXPECT_TRUE(SystemState().SystemSavedFlags[1]);
        }),
    });
}

TEST_F(MethodBandEditorsTest, AFaultReopensTheEditorOnItsPage)
{
    Run({
        Forecast(),
        Then([this] { Command(123); }),
        // two groups marked on band 1, but three presences asked; band 2 without presences
        When([this] { return OnPage("1/1"); },
             [this] {
                 Keys({kbSpace, kbRight, kbSpace, kbAltG});
                 Text("0123");
                 Keys({kbGrayPlus, kbSpace, kbAltK});
             }),
        When([this] { return Shows("N. 1, in gioco più presenze"); }, [this] { Keys({kbEnter}); }),
        When([this] { return Shows("N. 2, manca la scelta"); },
             [this] { Keys({kbEnter}); }),
        When([this] { return OnPage("2/2"); },
             [this] {
                 EXPECT_EQ(State(K::FuturoGroups), ConditionSuspended);
                 Keys({kbAltG});
                 Text("1");
                 Keys({kbGrayMinus, kbAltG, kbEnd, kbBack});
                 Keys({kbAltK});
             }),
        Then([this] {
            EXPECT_EQ(State(K::FuturoGroups), ConditionActive) << driver->Text();
            EXPECT_EQ(Futuro().Presences(1), "012");
            EXPECT_EQ(Futuro().Presences(2), "1");
        }),
    });
}

TEST_F(MethodBandEditorsTest, TheSummarySwitchesOnlyTheConditionsThatAreSet)
{
    Run({
        Forecast(),
        Then([this] { Command(123); }),
        When([this] { return OnPage("1/1"); },
             [this] {
                 Keys({kbSpace, kbAltG});
                 Text("1");
                 Keys({kbAltK});
             }),
        Then([this] {
            EXPECT_EQ(State(K::FuturoGroups), ConditionActive);
            SystemState().SystemSavedFlags[1] = true;
            Command(144);
        }),
        // the first cluster has the focus: its first box (presences, not set) cannot be checked;
        // Futuro's bands are box 13 of the second cluster
        When([this] { return Shows("Riepilogo Condizioni"); },
             [this] {
                 Keys({kbSpace, kbTab});
                 for (int i = 1; i < 13; ++i) Keys({kbDown});
                 Keys({kbSpace, kbAltK});
             }),
        Then([this] {
            EXPECT_EQ(State(K::Presences1X2), ConditionNotSet);
            EXPECT_EQ(State(K::FuturoGroups), ConditionSuspended);
            EXPECT_FALSE(SystemState().SystemSavedFlags[1]);
            Command(144);
        }),
        When([this] { return Shows("Riepilogo Condizioni"); },
             [this] {
                 Keys({kbTab});
                 for (int i = 1; i < 13; ++i) Keys({kbDown});
                 Keys({kbSpace, kbEsc});
             }),
        Then([this] {
            EXPECT_EQ(State(K::FuturoGroups), ConditionSuspended);
            Command(144);
        }),
        When([this] { return Shows("Riepilogo Condizioni"); },
             [this] {
                 Keys({kbTab});
                 for (int i = 1; i < 13; ++i) Keys({kbDown});
                 Keys({kbSpace, kbAltK});
             }),
        Then([this] { EXPECT_EQ(State(K::FuturoGroups), ConditionActive); }),
    });
}

}  // namespace
