// The hints of VELMAR.REZ on the status line of an 80-column screen: each one whole in the room that
// the keys of its help context leave.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/framework_types.h"
#include "tv/resource_file.h"
#include "tv/statusline.h"
#include "tv/string_list.h"
#include "ui/hint_status_line.h"

namespace {

// The columns left for the hint of a help context: what the keys of its definition do not take,
// less the bar and the blank before the hint.
int HintRoom(const TStatusLine& line, uint16_t helpCtx, int width)
{
    for (const TStatusDef* d = line.Defs; d; d = d->Next) {
        if (helpCtx < d->Min || helpCtx > d->Max) continue;
        int x = 0;
        for (const TStatusItem* p = d->Items; p; p = p->Next)
            if (!p->Text.empty()) x += CStrLen(p->Text) + 2;
        return width - x - 2;
    }
    return 0;
}

TEST(StatusHintsTest, EveryHintFitsTheStatusLineOfAnEightyColumnScreen)
{
    RegisterViews();
    RegisterMenus();
    RegisterStringList();
    RegisterShellTypes();
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    std::unique_ptr<TStatusLine> line = rez.GetAs<TStatusLine>("StatusLine");
    ASSERT_NE(line, nullptr);
    for (const char* key : {"Hints", "Hints2"}) {
        std::unique_ptr<TStringList> hints = rez.GetAs<TStringList>(key);
        ASSERT_NE(hints, nullptr) << key;
        for (const auto& [ctx, text] : hints->Strings())
            EXPECT_LE(int(text.size()), HintRoom(*line, ctx, 80))
                << key << " " << ctx << ": \"" << Cp437ToUtf8(text) << "\"";
    }
}

// The DOS shell's hint says the word the shell itself asks for.
TEST(StatusHintsTest, TheShellsHintNamesTheCommandThatComesBack)
{
    RegisterStringList();
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    for (const char* key : {"Hints", "Hints2"}) {
        std::unique_ptr<TStringList> hints = rez.GetAs<TStringList>(key);
        ASSERT_NE(hints, nullptr);
        const std::string hint = hints->Get(30036);
        EXPECT_NE(hint.find("exit"), std::string::npos) << key << ": " << hint;
        EXPECT_EQ(hint.find("EXIT"), std::string::npos) << key << ": " << hint;
    }
}

// The items greyed out until the data allow them say in their hint what they wait for.
TEST(StatusHintsTest, TheItemsThatWaitForTheirDataSayWhatTheyNeed)
{
    RegisterStringList();
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    const std::vector<std::pair<uint16_t, const char*>> waiting = {
        {30145, "recupero"}, {30146, "recupero"}, {30224, "Link"},          {30225, "due Link"},
        {30200, "% tecniche"}, {30201, "% tecniche"}, {30217, "% tecniche"}, {30218, "% tecniche"},
        {30219, "% tecniche"}, {30220, "% tecniche"}, {30198, "ridotto analizzato"},
    };
    for (const char* key : {"Hints", "Hints2"}) {
        std::unique_ptr<TStringList> hints = rez.GetAs<TStringList>(key);
        ASSERT_NE(hints, nullptr);
        for (const auto& [ctx, need] : waiting) {
            const std::string hint = Cp437ToUtf8(hints->Get(ctx));
            EXPECT_NE(hint.find(need), std::string::npos) << key << " " << ctx << ": " << hint;
        }
    }
}

}  // namespace
