// The Corsa+ choice of a Totip system in the dialog of the resource file: a wrong choice comes back
// after a message that says what is wrong with it and keeps what was confirmed; a right one closes.
#include "tests/conditions/condition_fixture.h"

#include <memory>

#include "editors/plus_race_choice.h"
#include "tests/slips/print_test_support.h"
#include "tv/codepage.h"

namespace {

// Each time the dialog waits with no keys left it is left with Esc: the screen counts it as cancelled.
class PlusRaceChoiceTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        screen = std::make_unique<TPrintDialogScreen>();
        Shell().CurrentGame = TGame::Totip;
    }
    void TearDown() override
    {
        screen.reset();
        ConditionTest::TearDown();
    }

    std::unique_ptr<TPrintDialogScreen> screen;
};

TEST_F(PlusRaceChoiceTest, AWrongChoiceIsToldBeforeTheDialogComesBack)
{
    struct Case {
        uint16_t mask;
        const char* count;
        const char* message;
    };
    const Case cases[] = {
        {0x0001, "2", "Corsa+ non valida: scegli almeno due corse."},
        {0x0007, "x", "Corsa+ non valida: il numero delle corse giocate non è un numero."},
        {0x0007, "1", "Corsa+ non valida: si gioca almeno su due corse."},
        {0x0007, "9", "Corsa+ non valida: le corse giocate sono più di quelle scelte."},
    };
    for (const Case& c : cases) {
        CollectedMessages().clear();
        screen->cancelled = 0;
        ConditionStore().PlusRacesTotip = {c.mask, c.count};
        screen->Keys({kbEnter});  // OK on the choice as it stands, then Esc on its return
        ExecPlusRacesDialog();
        ASSERT_EQ(CollectedMessages().size(), 1u) << c.count;
        EXPECT_EQ(Cp437ToUtf8(CollectedMessages()[0].Text), c.message);
        EXPECT_EQ(screen->cancelled, 1) << "the dialog came back once, and Esc left it";
        EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, c.mask) << "the choice stays as it was confirmed";
        EXPECT_EQ(ConditionStore().PlusRacesTotip.CountText, c.count);
    }
}

TEST_F(PlusRaceChoiceTest, ARightChoiceClosesTheDialogSilently)
{
    ConditionStore().PlusRacesTotip = {0x0007, "3"};
    screen->Keys({kbEnter});
    ExecPlusRacesDialog();
    EXPECT_TRUE(CollectedMessages().empty());
    EXPECT_EQ(screen->cancelled, 0);
    EXPECT_TRUE(PlusRaceChoiceValid(0x0007, "3"));
    EXPECT_TRUE(PlusRaceChoiceValid(0x0003, " 2"));
}

}  // namespace
