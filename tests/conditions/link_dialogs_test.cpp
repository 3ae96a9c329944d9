// The Link and recovery-level dialogs of the resource file, run by keys as the user types them: the
// ranges entered page by page, checked and compiled into the tables of the expansion.
#include "tests/conditions/condition_fixture.h"

#include <cstring>

#include "app/helpers/run_records.h"
#include "app/resources.h"
#include "app/shared_control_types.h"
#include "conditions/link_commands.h"
#include "conditions/link_dialogs.h"
#include "tests/tv/test_app.h"
#include "tv/collections.h"
#include "tv/framework_types.h"

namespace {

uint16_t Char(char c)
{
    return uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c));
}

class LinkDialogsTest : public ConditionTest {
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
        RegisterLinkDialogTypes();
        std::string error;
        ASSERT_TRUE(OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error)) << error;
        // a dialog still open when the keys run out is cancelled
        screen->driver.onIdle = [this] {
            if (screen->driver.Pending() == 0) {
                ++cancelled;
                screen->driver.PushKey(kbEsc);
            }
        };
        Shell().CurrentGame = 1;
    }

    void TearDown() override
    {
        CloseResourceFile();
        screen.reset();
        ConditionTest::TearDown();
    }

    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) screen->driver.PushKey(k);
    }
    void Type(std::string_view text)
    {
        for (char c : text) screen->driver.PushKey(Char(c));
    }

    static void UseLinks(int game, std::initializer_list<std::pair<int, uint16_t>> counts)
    {
        TLinkCounts& c = LinkCounts();
        c.LinkUseCounts.fill(0);
        int upper = 0;
        for (auto [link, n] : counts) {
            c.LinkUseCounts[size_t(link)] = n;
            upper = std::max(upper, link + 1);
        }
        c.LinkUpperBound[size_t(game)] = uint16_t(upper);
    }

    std::unique_ptr<TTestScreen> screen;
    int cancelled = 0;
};

TEST_F(LinkDialogsTest, LinksEnteredPageByPageCompileByteForByte)
{
    UseLinks(1, {{0, 2}, {1, 5}, {2, 3}, {5, 4}});
    Type("3..5");
    Keys({kbTab});
    Type("10..30");
    Keys({Char('+'), kbShiftTab});  // Link 2
    Type("2..3");
    Keys({kbEnd});      // Link 5, the last in use
    Keys({kbTab, kbTab});
    Type("1..2");       // Link 5 scoring 0 points
    Keys({Char('+')});  // stays on 5
    Keys({kbHome, kbEnter});
    RunLinksCommand();
    EXPECT_EQ(cancelled, 0) << MessageTexts().size();
    ASSERT_TRUE(CollectedMessages().empty()) << MessageTexts()[0];

    TLinkTable& table = *GameConditions(1).Links;
    EXPECT_EQ(table.Link(1).FiltersRange.Get(), "3..5");
    EXPECT_EQ(table.Link(1).PointSumRange.Get(), "10..30");
    EXPECT_EQ(table.Link(2).FiltersRange.Get(), "2..3");
    EXPECT_EQ(table.Link(5).SinglePointRange[0].Get(), "1..2");
    EXPECT_TRUE(table.Link(3).FiltersRange.Empty()) << "a Link without members is not filled";

    const uint16_t expected[6][5] = {
        {2, 2, 0, 0, 65525}, {3, 5, 2, 10, 30}, {2, 3, 1, 0, 65525}, {}, {}, {4, 4, 0, 0, 65525},
    };
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[0], expected[0], sizeof expected[0]), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[1], expected[1], sizeof expected[1]), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[2], expected[2], sizeof expected[2]), 0);
    EXPECT_EQ(std::memcmp(&CompiledLinks().LinkLimits[5], expected[5], sizeof expected[5]), 0);
    EXPECT_TRUE(CompiledLinks().AnySinglePointLimit);
    EXPECT_EQ(RunRecords().LinkSinglePointLimits[5].Min[0], 1);
    EXPECT_EQ(RunRecords().LinkSinglePointLimits[5].Max[0], 2);
}

}  // namespace
