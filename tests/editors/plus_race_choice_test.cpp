// The Corsa+ choice of a Totip system in the dialog of the resource file: a wrong choice comes back
// after a message that says what is wrong with it, a right one closes, Cancel keeps the last one.
#include "tests/conditions/condition_fixture.h"

#include <memory>

#include "editors/plus_race_choice.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/framework_types.h"
#include "ui/resources.h"
#include "ui/shared_control_types.h"

namespace {

class PlusRaceChoiceTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        screen = std::make_unique<TTestScreen>();
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterValidate();
        RegisterSharedControlTypes();
        std::string error;
        ASSERT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
        // each time the dialog waits with no keys left it is left with Esc
        screen->driver.onIdle = [this] {
            if (screen->driver.Pending() == 0) {
                ++shown;
                screen->driver.PushKey(kbEsc);
            }
        };
        Shell().CurrentGame = TGame::Totip;
    }
    void TearDown() override
    {
        CloseResourceFile();
        screen.reset();
        ConditionTest::TearDown();
    }

    std::unique_ptr<TTestScreen> screen;
    int shown = 0;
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
        shown = 0;
        ConditionStore().PlusRacesTotip = {c.mask, c.count};
        screen->driver.PushKey(kbEnter);  // OK on the choice as it stands, then Esc on its return
        ExecPlusRacesDialog();
        ASSERT_EQ(CollectedMessages().size(), 1u) << c.count;
        EXPECT_EQ(Cp437ToUtf8(CollectedMessages()[0].Text), c.message);
        EXPECT_EQ(shown, 1) << "the dialog came back once, and Esc left it";
        EXPECT_EQ(ConditionStore().PlusRacesTotip.RaceMask, c.mask) << "the choice stays as it was confirmed";
        EXPECT_EQ(ConditionStore().PlusRacesTotip.CountText, c.count);
    }
}

TEST_F(PlusRaceChoiceTest, ARightChoiceClosesTheDialogSilently)
{
    ConditionStore().PlusRacesTotip = {0x0007, "3"};
    screen->driver.PushKey(kbEnter);
    ExecPlusRacesDialog();
    EXPECT_TRUE(CollectedMessages().empty());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(PlusRaceChoiceValid(0x0007, "3"));
    EXPECT_TRUE(PlusRaceChoiceValid(0x0003, " 2"));
}

}  // namespace
