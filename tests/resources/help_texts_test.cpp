// What the help of VELMAR.HLP tells the user where the program asks something of him: the topics
// name the keys and the steps that the windows need.
#include <gtest/gtest.h>

#include <string>

#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/help_file.h"
#include "tv/help_topic.h"

namespace {

// The topic's text, its lines joined by blanks, in UTF-8.
std::string TopicText(THelpFile& file, uint16_t context)
{
    std::unique_ptr<THelpTopic> topic = file.GetTopic(context);
    std::string text;
    for (int n = 0; n < topic->NumLines(200); ++n) text += topic->GetLine(n, 200) + " ";
    return Cp437ToUtf8(text);
}

class HelpTextsTest : public ::testing::Test {
protected:
    THelpFile file{std::make_unique<TBufStream>(VELMAR_BUILD_DIR "/VELMAR.HLP", stOpenRead, 1024)};
};

TEST_F(HelpTextsTest, TheTotipForecastTellsHowToMakeTheCorsaPiuChoice)
{
    ASSERT_EQ(file.Status(), stOk);
    const std::string text = TopicText(file, 2321);
    for (const char* said : {"\"Corsa+\"", "Alt-C", "almeno due", "quante"})
        EXPECT_NE(text.find(said), std::string::npos) << said << " in: " << text;
}

TEST_F(HelpTextsTest, TheCouponTextWindowTellsThatEscClosesIt)
{
    ASSERT_EQ(file.Status(), stOk);
    const std::string text = TopicText(file, 815);
    EXPECT_NE(text.find("Esc chiude la finestra"), std::string::npos) << text;
}

// The reduction's help states its guarantee under its rule: with the starting need 1 a column one
// error further than those allowed counts as covered.
TEST_F(HelpTextsTest, TheReductionsHelpStatesWhatItGuarantees)
{
    ASSERT_EQ(file.Status(), stOk);
    const std::string text = TopicText(file, 2313);
    for (const char* said : {"copertura iniziale 1", "un segno più degli errori ammessi", "N-1", "percentuale coperta"})
        EXPECT_NE(text.find(said), std::string::npos) << said << " in: " << text;
    EXPECT_EQ(text.find("differisce al più di tanti segni da una colonna ridotta"), std::string::npos) << text;
}

}  // namespace
