// The VELMAR.HLP that the build compiles beside the executable: it loads, holds the required help
// contexts, and every cross reference in it leads to a topic.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tv/buf_stream.h"
#include "tv/help_file.h"

namespace {

TEST(BuiltHelpTest, TheHelpFileHoldsTheRequiredContextsAndEveryReferenceLeadsToATopic)
{
    THelpFile file(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.HLP", stOpenRead, 1024));
    ASSERT_EQ(file.Status(), stOk);
    // A stop, not just a failure, because the next line uses the topic at once.
    ASSERT_TRUE(file.HasTopic(5));
    EXPECT_EQ(file.GetTopic(5)->GetLine(0, 60), "Il desktop");
    EXPECT_EQ(file.GetTopic(4)->GetLine(0, 60), "La finestra di aiuto");

    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELMAR_SOURCE_DIR "/resources")) {
        std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix, so every required_help*.txt in the directory
        // is read.
        if (name.rfind("required_help", 0) != 0 || entry.path().extension() != ".txt") continue;
        std::ifstream required(entry.path());
        ASSERT_TRUE(required) << name;
        std::string line;
        while (std::getline(required, line)) {
            // Cuts a comment off. Without a '#', find gives npos and the whole line is kept.
            std::istringstream words(line.substr(0, line.find('#')));
            unsigned context;
            // Blank lines and lines holding just a comment have no number and are passed over.
            if (!(words >> context)) continue;
            ++count;
            EXPECT_TRUE(file.HasTopic(uint16_t(context))) << name << ": " << context;
        }
    }
    // Without this, the test would pass if the lists were missing or empty.
    EXPECT_GE(count, 3);

    for (uint16_t context : file.Index().Contexts()) {
        std::unique_ptr<THelpTopic> topic = file.GetTopic(context);
        // An index entry alone is not enough: the topic must also load as something other than the
        // replacement text for damaged ones.
        EXPECT_NE(topic->GetLine(0, 60), THelpFile::DamagedTopicText()) << context;
        for (const TCrossRef& ref : topic->CrossRefs()) EXPECT_TRUE(file.HasTopic(ref.Ref)) << context << " -> " << ref.Ref;
    }
}

}  // namespace
