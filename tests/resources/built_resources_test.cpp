// The VELMAR.REZ that the build compiles beside the executable: its hint lists read back as type 52.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/tv/stream_test_support.h"
#include "tests/tv/test_app.h"
#include "tv/framework_types.h"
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

namespace {

// A dialog of the resource sources, loaded by its key, run on a data record: the record comes back
// byte for byte as the user typed it.
TEST(BuiltResourcesTest, AnAuthoredDialogRunsOnItsDataRecord)
{
    RegisterViews();
    RegisterDialogs();
    RegisterValidate();
    TTestScreen t;
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    ASSERT_EQ(rez.Status(), stOk);
    std::unique_ptr<TDialog> d = rez.GetAs<TDialog>("DgUtente");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->DataSize(), 117);
    uint8_t record[117] = {};
    record[0] = 4;
    std::memcpy(record + 1, "BARI", 4);
    std::memcpy(record + 39, "\x08Via Roma", 9);
    t.driver.PushKey(kbEnd);
    t.driver.PushText(" 3");       // the first line becomes "BARI 3"
    t.driver.PushKey(kbTab);
    t.driver.PushKey(kbTab);       // the second line keeps its text
    t.driver.PushText("Città");    // the third line, typed on an empty field
    t.driver.PushKey(kbEnter);
    EXPECT_EQ(TProgram::Application->ExecuteDialog(d.release(), record), cmOK);
    uint8_t expected[117] = {};
    std::memcpy(expected, "\x06" "BARI 3", 7);
    std::memcpy(expected + 39, "\x08Via Roma", 9);
    expected[78] = 5;
    std::memcpy(expected + 79, "Citt\x85", 5);
    EXPECT_EQ(std::vector<uint8_t>(record, record + 117), std::vector<uint8_t>(expected, expected + 117));
}

TEST(BuiltResourcesTest, AMissingKeyGivesNil)
{
    RegisterViews();
    RegisterDialogs();
    TResourceFile rez(std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.REZ", stOpenRead, 4096));
    EXPECT_EQ(rez.GetAs<TDialog>("DgNonEsiste"), nullptr);
    EXPECT_EQ(rez.Status(), stOk);
}

}  // namespace
