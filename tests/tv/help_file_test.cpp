// The help file: topics written and read back by help context, the topic for a context without one,
// and files that are missing or damaged.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "tests/tv/stream_test_support.h"
#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/help_file.h"
#include "tv/memory_stream.h"

namespace {

THelpTopic Topic(const std::string& title, const std::string& body, std::vector<TCrossRef> refs = {})
{
    THelpTopic t;
    t.AddParagraph(title, true);
    t.AddParagraph(body, true, refs);
    return t;
}

// A help file in memory: context 5 (and 6) with a reference to 4, context 4, context 0.
std::vector<uint8_t> SmallHelpFile()
{
    auto stream = std::make_unique<TMemoryStream>();
    TMemoryStream* bytes = stream.get();
    THelpFile file(std::move(stream));
    EXPECT_EQ(file.Status(), stOk);
    file.RecordPositionInIndex(5);
    file.RecordPositionInIndex(6);
    file.PutTopic(Topic("Il desktop", "Vedi la finestra di aiuto.", {{4, 5, 20}}));
    file.RecordPositionInIndex(4);
    file.PutTopic(Topic("La finestra di aiuto", "Mostra un argomento alla volta."));
    file.RecordPositionInIndex(0);
    file.PutTopic(Topic("Nessun contesto", "Niente."));
    file.Flush();
    EXPECT_EQ(file.Status(), stOk);
    return bytes->Data();
}

std::string FirstLine(THelpTopic& t)
{
    return t.GetLine(0, 200);
}

TEST(HelpFile, TopicsComeBackByContextFromTheFileOnDisk)
{
    TScratchDir dir;
    const std::vector<uint8_t> data = SmallHelpFile();
    WriteFileBytes(dir / "VELMAR.HLP", std::string(data.begin(), data.end()));
    THelpFile file(std::make_unique<TBufStream>(dir / "VELMAR.HLP", stOpenRead, 1024));
    ASSERT_EQ(file.Status(), stOk);
    EXPECT_EQ(file.Index().Contexts(), (std::vector<uint16_t>{0, 4, 5, 6}));
    EXPECT_TRUE(file.HasTopic(5));
    EXPECT_FALSE(file.HasTopic(7));

    std::unique_ptr<THelpTopic> desk = file.GetTopic(5);
    EXPECT_TRUE(*desk == Topic("Il desktop", "Vedi la finestra di aiuto.", {{4, 5, 20}}));
    EXPECT_EQ(desk->CrossRefs()[0].Ref, 4);
    // two contexts share one topic
    EXPECT_EQ(file.Index().Position(5), file.Index().Position(6));
    EXPECT_TRUE(*file.GetTopic(6) == *desk);
    EXPECT_EQ(FirstLine(*file.GetTopic(4)), "La finestra di aiuto");
    EXPECT_EQ(FirstLine(*file.GetTopic(0)), "Nessun contesto");
    // the order of reading does not matter
    EXPECT_EQ(FirstLine(*file.GetTopic(5)), "Il desktop");

    std::unique_ptr<THelpTopic> none = file.GetTopic(7);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(FirstLine(*none), "Nessun aiuto disponibile per questo argomento.");
    EXPECT_EQ(none->NumCrossRefs(), 0);
    EXPECT_EQ(file.Status(), stOk);
}

TEST(HelpFile, TheHelpTypesHaveTheirNumbers)
{
    RegisterHelpFile();
    RegisterHelpFile();  // a second call does nothing
    EXPECT_EQ(FindStreamType(std::type_index(typeid(THelpTopic)))->ObjType, 10000);
    EXPECT_EQ(FindStreamType(std::type_index(typeid(THelpIndex)))->ObjType, 10001);
    // the file begins with its header and ends with the index, type number first
    const std::vector<uint8_t> data = SmallHelpFile();
    EXPECT_EQ(std::string(data.begin(), data.begin() + 4), "VHLP");
    uint32_t indexPos = data[6] | data[7] << 8 | data[8] << 16 | uint32_t(data[9]) << 24;
    EXPECT_EQ(data[10] | data[11] << 8, 10000);
    EXPECT_EQ(data[indexPos] | data[indexPos + 1] << 8, 10001);
    EXPECT_EQ(data.size(), indexPos + 2 + 4 + 4 * 6);
}

TEST(HelpFile, AMissingOrDamagedFileGivesAClearStatusAndNeverACrash)
{
    TScratchDir dir;
    THelpFile missing(std::make_unique<TBufStream>(dir / "VELMAR.HLP", stOpenRead, 1024));
    EXPECT_EQ(missing.Status(), stInitError);
    EXPECT_EQ(missing.ErrorInfo(), ENOENT);
    EXPECT_EQ(FirstLine(*missing.GetTopic(5)), THelpFile::DamagedTopicText());
    EXPECT_EQ(THelpFile::DamagedTopicText(), "Non posso leggere questo argomento: il file di help è danneggiato."_cp);

    const std::vector<uint8_t> good = SmallHelpFile();
    const uint32_t indexPos = good[6] | good[7] << 8 | good[8] << 16 | uint32_t(good[9]) << 24;
    auto damaged = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        THelpFile file(std::make_unique<TMemoryStream>(bytes));
        EXPECT_EQ(file.Index().Count(), 0);
        EXPECT_EQ(FirstLine(*file.GetTopic(5)), THelpFile::DamagedTopicText());
        return file.Status();
    };
    EXPECT_EQ(damaged([](auto& b) { b[0] = 'X'; }), stReadError);                         // signature
    EXPECT_EQ(damaged([](auto& b) { b[4] = 2; }), stReadError);                           // version
    EXPECT_EQ(damaged([](auto& b) { b[8] = 0x10; }), stReadError);                        // index beyond the end
    EXPECT_EQ(damaged([](auto& b) { b[6] = 4; }), stReadError);                           // index inside the header
    EXPECT_EQ(damaged([&](auto& b) { b[6] = uint8_t(indexPos - 1); }), stReadError);      // index not where it is said
    EXPECT_EQ(damaged([](auto& b) { b.resize(b.size() - 1); }), stReadError);             // cut short
    EXPECT_EQ(damaged([](auto& b) { b.push_back(0); }), stReadError);                     // trailing bytes
    EXPECT_EQ(damaged([&](auto& b) { b[indexPos] = 0x10; }), stReadError);                // a topic, not an index
    EXPECT_EQ(damaged([&](auto& b) { b[indexPos + 2] = 200; }), stReadError);             // a count too large
    EXPECT_EQ(damaged([&](auto& b) { b[indexPos + 6] = 9; }), stReadError);               // contexts out of order
    EXPECT_EQ(damaged([&](auto& b) { b[indexPos + 9] = 0xFF; }), stReadError);            // a topic beyond the index
    EXPECT_EQ(damaged([&](auto& b) { b[indexPos + 8] = 2; b[indexPos + 9] = 0; }),
              stReadError);                                                               // a topic in the header
    EXPECT_EQ(damaged([](auto& b) { b.resize(7); }), stReadError);                        // part of a header
    EXPECT_EQ(damaged([](auto& b) {
        std::string text = "Questo non è un file di aiuto.\n";
        b.assign(text.begin(), text.end());
    }), stReadError);

    WriteFileBytes(dir / "GARBAGE.HLP", std::string(5000, '\xE9'));
    THelpFile garbage(std::make_unique<TBufStream>(dir / "GARBAGE.HLP", stOpenRead, 1024));
    EXPECT_EQ(garbage.Status(), stReadError);
    EXPECT_EQ(FirstLine(*garbage.GetTopic(0)), THelpFile::DamagedTopicText());
}

TEST(HelpFile, ADamagedTopicIsReportedInItsPlaceAndTheOthersStillRead)
{
    std::vector<uint8_t> bytes = SmallHelpFile();
    // The first topic's first text length made to run past the topic.
    bytes[10 + 2 + 2 + 1] = 0xF0;
    THelpFile file(std::make_unique<TMemoryStream>(bytes));
    ASSERT_EQ(file.Status(), stOk);
    EXPECT_EQ(FirstLine(*file.GetTopic(5)), THelpFile::DamagedTopicText());
    EXPECT_EQ(FirstLine(*file.GetTopic(4)), "La finestra di aiuto");
    EXPECT_EQ(FirstLine(*file.GetTopic(6)), THelpFile::DamagedTopicText());
    EXPECT_EQ(FirstLine(*file.GetTopic(0)), "Nessun contesto");

    // An index position that points into the middle of a topic.
    std::vector<uint8_t> shifted = SmallHelpFile();
    const uint32_t indexPos = shifted[6] | shifted[7] << 8 | shifted[8] << 16 | uint32_t(shifted[9]) << 24;
    shifted[indexPos + 2 + 4 + 2] += 3;  // the position of context 0
    THelpFile file2(std::make_unique<TMemoryStream>(shifted));
    ASSERT_EQ(file2.Status(), stOk);
    EXPECT_EQ(FirstLine(*file2.GetTopic(0)), THelpFile::DamagedTopicText());
    EXPECT_EQ(FirstLine(*file2.GetTopic(4)), "La finestra di aiuto");
}

TEST(HelpFile, TopicsAddedToAFileReadBefore)
{
    THelpFile file(std::make_unique<TMemoryStream>(SmallHelpFile()));
    ASSERT_EQ(file.Status(), stOk);
    file.RecordPositionInIndex(1001);
    file.PutTopic(Topic("OK", "Conferma."));
    // a context recorded again takes the new topic
    file.RecordPositionInIndex(4);
    file.PutTopic(Topic("Aiuto", "Nuovo testo."));
    file.Flush();
    ASSERT_EQ(file.Status(), stOk);
    THelpFile again(std::make_unique<TMemoryStream>(static_cast<TMemoryStream&>(file.Stream()).Data()));
    ASSERT_EQ(again.Status(), stOk);
    EXPECT_EQ(again.Index().Count(), 5);
    EXPECT_EQ(FirstLine(*again.GetTopic(1001)), "OK");
    EXPECT_EQ(FirstLine(*again.GetTopic(4)), "Aiuto");
    EXPECT_EQ(FirstLine(*again.GetTopic(5)), "Il desktop");
}

}  // namespace
