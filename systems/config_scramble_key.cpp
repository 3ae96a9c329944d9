// Recognising the scrambling byte of a configuration file.
#include "systems/config_scramble_key.h"

#include <vector>

#include "systems/scrambled_stream.h"

namespace {

struct TTypedText {
    size_t At;
    uint8_t Field;
    bool Directory;
};

// The string fields of the layout whose content the user typed.
std::vector<TTypedText> TypedTexts()
{
    std::vector<TTypedText> texts;
    for (size_t i = 0; i < 3; ++i) texts.push_back({262 + 39 * i, 38, false});   // heading lines
    for (size_t i = 0; i < 9; ++i) texts.push_back({1471 + 61 * i, 60, false});  // saver lines
    for (size_t i = 0; i < 2; ++i) texts.push_back({2023 + 68 * i, 67, true});   // companion programs
    texts.push_back({2163, 3, false});                                           // spooler interval
    for (size_t base : {size_t(2169), size_t(2169 + 229), size_t(2169 + 2 * 229), size_t(2169 + 3 * 229),
                        size_t(2169 + 4 * 229), size_t(2169 + 5 * 229), size_t(12512)}) {
        texts.push_back({base, 8, false});
        texts.push_back({base + 9, 7, false});
        texts.push_back({base + 17, 7, false});
        for (size_t d = 0; d < 3; ++d) texts.push_back({base + 25 + 68 * d, 67, true});
    }
    for (size_t g = 0; g < 6; ++g) texts.push_back({14119 + 68 * g, 67, true});  // matrices
    return texts;
}

// -1 when fewer than three texts in four fit their fields under the key (a length written past its
// field is cut on reading, but a file where most are is not of this key); else the texts that fit
// with printable characters and the directories among them that hold a separator or a drive.
int TextScore(std::span<const uint8_t> file, uint8_t key, const std::vector<TTypedText>& texts)
{
    int score = 0, fitting = 0, present = 0;
    for (const TTypedText& t : texts) {
        if (t.At + 1 + t.Field > file.size()) continue;
        ++present;
        const uint8_t length = file[t.At] ^ key;
        if (length > t.Field) continue;
        ++fitting;
        bool printable = true, path = false;
        for (size_t i = 0; i < length; ++i) {
            const uint8_t c = file[t.At + 1 + i] ^ key;
            printable = printable && c >= 0x20 && c != 0x7F;
            path = path || c == '\\' || c == '/' || (i == 1 && c == ':');
        }
        score += int(printable) + int(t.Directory && printable && path);
    }
    if (present == 0 || 4 * fitting < 3 * present) return -1;
    return score;
}

}  // namespace

std::optional<uint8_t> RecogniseConfigScrambleKey(std::span<const uint8_t> file)
{
    const std::vector<TTypedText> texts = TypedTexts();
    int best = -1;
    std::vector<uint8_t> tops;
    for (int key = 0; key < 256; ++key) {
        const int score = TextScore(file, uint8_t(key), texts);
        if (score < 0 || score < best) continue;
        if (score > best) tops.clear();
        best = score;
        tops.push_back(uint8_t(key));
    }
    for (uint8_t key : tops)
        if (key == ConfigScrambleKey) return key;
    // a plain copy of the settings is no configuration file
    if (tops.size() != 1 || tops[0] == 0) return std::nullopt;
    return tops[0];
}
