// The dialogs of the resource file as the user sees them: every label shows its whole text.
#include "tests/app/program_fixture.h"

#include "tv/dialog.h"
#include "tv/label.h"
#include "ui/resources.h"

namespace {

using ResourceLayoutTest = ShellProgramTest;

TEST_F(ResourceLayoutTest, EveryLabelOfTheDialogsShowsItsWholeText)
{
    Start();
    TResourceFile* rez = ResourceFile();
    ASSERT_NE(rez, nullptr);
    int dialogs = 0;
    for (int k = 0; k < rez->Count(); ++k) {
        const std::string key = rez->KeyAt(k);
        std::unique_ptr<TDialog> d = rez->GetAs<TDialog>(key);
        if (!d) continue;
        ++dialogs;
        d->ForEach([&](TView* v) {
            auto* label = dynamic_cast<TLabel*>(v);
            if (!label) return;
            const size_t shown = label->Text.size() - size_t(std::count(label->Text.begin(), label->Text.end(), '~'));
            // the label's first column is its marker
            EXPECT_LE(int(shown) + 1, label->Size.x) << key << ": \"" << label->Text << "\"";
        });
    }
    EXPECT_GT(dialogs, 30);
}

}  // namespace
