// The filter, range and lookup validators, and how a validator shows its error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tv/codepage.h"
#include "tv/memory_driver.h"
#include "tv/validators.h"

namespace {

// Collects the messages the validators show.
struct ShownErrors {
    // The hook captures this, so the object has to stay where it was built for as long as the hook
    // is set. One instance at a time: a second one would take over the hook and then clear it for
    // the first.
    ShownErrors()
    {
        ValidatorErrorHook = [this](const std::string& m) { messages.push_back(m); };
    }
    // Clears the hook because the lambda would otherwise outlive the vector it writes to. It sets
    // null and does not put back a hook that was there before.
    ~ShownErrors() { ValidatorErrorHook = nullptr; }
    std::vector<std::string> messages;
};

}  // namespace

// A plain validator holds no rule and takes no room in a data record, so even the question for its
// size (vtDataSize) answers 0.
TEST(Validator, BaseAcceptsEverythingAndTransfersNothing)
{
    TValidator v;
    std::string s = "qualsiasi";
    EXPECT_TRUE(v.IsValidInput(s, false));
    EXPECT_TRUE(v.IsValid(s));
    EXPECT_TRUE(v.Valid(s));
    int32_t buffer = 7;
    EXPECT_EQ(v.Transfer(s, &buffer, vtDataSize), 0);
    EXPECT_EQ(v.Status, vsOk);
    EXPECT_EQ(v.Options, 0);
}

// Needs the error hook to be null, which it is as long as no ShownErrors is alive. The "a" in
// "12a" is outside the digits, so Valid fails and the bell rings exactly once.
TEST(Validator, WithoutHookAnErrorRingsTheBell)
{
    TMemoryDriver driver;
    SetDriver(&driver);
    TFilterValidator v(TCharSet("0123456789"));
    EXPECT_FALSE(v.Valid("12a"));
    // The driver lives on this test's stack, so the global pointer is taken back before it goes
    // out of scope.
    SetDriver(nullptr);
    EXPECT_EQ(driver.beepCount, 1);
}

TEST(FilterValidator, EveryCharacterMustBeInTheSet)
{
    TCharSet chars(" 0123456789");
    chars.AddRange('A', 'Z');
    TFilterValidator v(chars);
    // The empty text passes because it has no character that could be outside the set. "\x80" is a
    // negative value where char is signed, so the lookup has to treat it as byte 128 and not as an
    // index below zero.
    struct {
        const char* text;
        bool valid;
    } cases[] = {{"", true}, {"AB 12", true}, {"ZZZ", true}, {"ab", false}, {"A-1", false}, {"\x80", false}};
    for (const auto& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(v.IsValidInput(s, false), c.valid) << c.text;
        // The check gets a modifiable string, so this makes sure that a filter only judges the
        // text and never alters it.
        EXPECT_EQ(s, c.text);
        EXPECT_EQ(v.IsValid(c.text), c.valid) << c.text;
    }
    ShownErrors shown;
    EXPECT_FALSE(v.Valid("a"));
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0], "Carattere non valido."_cp);
}

// Character c sits in byte c / 8 at bit c % 8, lowest bit first. The range F0h to FFh fills bytes
// 30 and 31, while byte 1 stays zero because none of 08h to 0Fh was added.
TEST(FilterValidator, CharSetBytesFollowThePlatformLayout)
{
    TCharSet set("09A");
    set.AddRange(0xF0, 0xFF);
    uint8_t bytes[32];
    set.ToBytes(bytes);
    EXPECT_EQ(bytes[6], 0x01u);  // "0" is 30h: byte 6, bit 0
    EXPECT_EQ(bytes[7], 0x02u);  // "9" is 39h: byte 7, bit 1
    EXPECT_EQ(bytes[8], 0x02u);  // "A" is 41h: byte 8, bit 1
    EXPECT_EQ(bytes[0xF0 / 8], 0xFFu);
    EXPECT_EQ(bytes[1], 0u);
    TCharSet back = TCharSet::FromBytes(bytes);
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(back.Contains(static_cast<char>(c)), set.Contains(static_cast<char>(c))) << c;
}

// Checks single characters while typing, not the value. A minus passes only for the range that
// reaches below zero, a plus also for the positive one; letters and blanks fail.
TEST(RangeValidator, Characters)
{
    TRangeValidator positive(1, 60);
    TRangeValidator signedRange(-5, 5);
    std::string s = "-3";
    EXPECT_FALSE(positive.IsValidInput(s, false));
    EXPECT_TRUE(signedRange.IsValidInput(s, false));
    s = "+3";
    EXPECT_TRUE(positive.IsValidInput(s, false));
    s = "3a";
    EXPECT_FALSE(signedRange.IsValidInput(s, false));
    s = " 3";
    EXPECT_FALSE(positive.IsValidInput(s, false));
}

// Both bounds belong to the range, and leading zeros and a plus are read as part of the number.
// "5-" and "--1" consist of allowed characters but are no numbers. 2147483648 is one above
// INT32_MAX, and the longer digit strings exceed even 64 bits, so an overflow has to be refused
// and must not wrap into the range.
TEST(RangeValidator, NumberInRange)
{
    struct {
        int32_t min, max;
        const char* text;
        bool valid;
    } cases[] = {
        {0, 60, "0", true},       {0, 60, "60", true},        {0, 60, "61", false},
        {0, 60, "", false},       {0, 60, "+", false},        {0, 60, "007", true},
        {0, 60, "+12", true},     {1, 9, "0", false},         {-5, 5, "-5", true},
        {-5, 5, "-6", false},     {-5, 5, "-", false},        {-5, 5, "5-", false},
        {-5, 5, "--1", false},    {INT32_MIN, INT32_MAX, "-2147483648", true},
        {INT32_MIN, INT32_MAX, "2147483647", true},           {INT32_MIN, INT32_MAX, "2147483648", false},
        {INT32_MIN, INT32_MAX, "99999999999999999999", false}, {0, 100, "12345678901234567890123", false},
    };
    for (const auto& c : cases) {
        TRangeValidator v(c.min, c.max);
        EXPECT_EQ(v.IsValid(c.text), c.valid) << c.min << ".." << c.max << " \"" << c.text << "\"";
    }
}

// Both validators report through the one hook, so the messages stand in the order of the Valid
// calls.
TEST(RangeValidator, ErrorNamesTheRange)
{
    ShownErrors shown;
    TRangeValidator v(1, 12);
    EXPECT_FALSE(v.Valid("13"));
    TRangeValidator neg(-10, -1);
    EXPECT_FALSE(neg.Valid("0"));
    ASSERT_EQ(shown.messages.size(), 2u);
    EXPECT_EQ(shown.messages[0], "Il valore non è compreso fra 1 e 12."_cp);
    EXPECT_EQ(shown.messages[1], "Il valore non è compreso fra -10 e -1."_cp);
}

TEST(RangeValidator, TransferOnlyWithTheOption)
{
    TRangeValidator v(0, 1000);
    std::string s = "42";
    uint8_t buffer[8];
    // The pattern AAh makes every byte that Transfer writes, or leaves alone, recognisable.
    std::memset(buffer, 0xAA, sizeof buffer);
    EXPECT_EQ(v.Transfer(s, buffer, vtGetData), 0);
    EXPECT_EQ(buffer[0], 0xAA);

    v.Options |= voTransfer;
    EXPECT_EQ(v.Transfer(s, buffer, vtDataSize), 4);
    // An unaligned place in a record, as a packed data record has it.
    EXPECT_EQ(v.Transfer(s, buffer + 1, vtGetData), 4);
    // Copied out with memcpy because buffer + 1 need not be aligned for an int32_t.
    int32_t n;
    std::memcpy(&n, buffer + 1, 4);
    EXPECT_EQ(n, 42);
    // The number fills bytes 1 to 4, so byte 5 still holding the pattern shows that no more than
    // four bytes were written.
    EXPECT_EQ(buffer[5], 0xAA);

    // The other direction: vtGetData moves the text into the record, vtSetData turns the record's
    // number back into text.
    n = -317;
    std::memcpy(buffer + 1, &n, 4);
    EXPECT_EQ(v.Transfer(s, buffer + 1, vtSetData), 4);
    EXPECT_EQ(s, "-317");

    s = "";  // not a number: zero, not what the buffer held
    EXPECT_EQ(v.Transfer(s, buffer + 1, vtGetData), 4);
    std::memcpy(&n, buffer + 1, 4);
    EXPECT_EQ(n, 0);
}

TEST(LookupValidator, BaseFindsEverything)
{
    TLookupValidator v;
    EXPECT_TRUE(v.IsValid("x"));
    EXPECT_TRUE(v.Lookup(""));
}

TEST(StringLookupValidator, TextMustBeInTheList)
{
    // Given unsorted and with BARI twice; the validator keeps the list sorted and each text once.
    TStringLookupValidator v({"ROMA", "BARI", "NAPOLI", "BARI"});
    EXPECT_EQ(v.Strings(), (std::vector<std::string>{"BARI", "NAPOLI", "ROMA"}));
    EXPECT_TRUE(v.IsValid("ROMA"));
    EXPECT_TRUE(v.IsValid("BARI"));
    EXPECT_FALSE(v.IsValid("roma"));  // the comparison is exact
    EXPECT_FALSE(v.IsValid("ROM"));
    EXPECT_FALSE(v.IsValid(""));
    std::string typing = "zz";
    EXPECT_TRUE(v.IsValidInput(typing, false));  // while typing anything goes

    ShownErrors shown;
    EXPECT_FALSE(v.Valid("TORINO"));
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0], "Valore non valido."_cp);

    // The new list replaces the old one instead of adding to it, so ROMA is refused from here on.
    v.NewStringList({"TORINO"});
    EXPECT_TRUE(v.IsValid("TORINO"));
    EXPECT_FALSE(v.IsValid("ROMA"));
}

// The order is that of unsigned bytes: 5Ah, 61h, 85h. Compared as signed characters, 85h would be
// -123 and come first.
TEST(StringLookupValidator, AccentedTextsSortAsCodePageBytes)
{
    TStringLookupValidator v({"\x85", "Z", "a"});  // à is byte 85h, above every ASCII letter
    EXPECT_EQ(v.Strings(), (std::vector<std::string>{"Z", "a", "\x85"}));
    EXPECT_TRUE(v.IsValid("\x85"));
}
