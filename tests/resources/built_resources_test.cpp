// The VELMAR.REZ that the build compiles beside the executable: its hint lists read back as type 52.
#include <gtest/gtest.h>

#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"
#include "tv/resource_file.h"

namespace {

TEST(BuiltResourcesTest, TheHintListsLoadAsStringLists)
{
    RegisterStringList();
    ASSERT_EQ(FindStreamType(std::type_index(typeid(TStringList)))->ObjType, 52);
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    for (const char* key : {"Hints", "Hints2"}) {
        std::unique_ptr<TStringList> hints = rez.GetAs<TStringList>(key);
        ASSERT_NE(hints, nullptr) << key;
        EXPECT_GT(hints->Count(), 0) << key;
        EXPECT_FALSE(hints->Get(1001).empty()) << key;
        EXPECT_EQ(hints->Get(0), "") << key;
    }
}

}  // namespace
