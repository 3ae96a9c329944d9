// The program's texts are code page 437 in memory: a literal written in UTF-8 with a letter beyond
// ASCII must pass the conversion on its way, or the user reads "gi├á" for "già".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TLiteral {
    std::string Text;
    int Line = 0;
};

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The literals of a source with a byte beyond ASCII that reach the program unconverted: neither with
// the "_cp" suffix (which takes the whole run of adjacent literals) nor inside the parentheses of a
// converting call.
std::vector<TLiteral> UnconvertedLiterals(const std::string& src)
{
    static const std::vector<std::string> converters = {"Utf8ToCp437", "Line"};
    std::vector<TLiteral> found;
    std::vector<std::string> calls;  // the name before each open parenthesis
    int line = 1;
    size_t i = 0;
    auto skipBlanksAndComments = [&](size_t at) {
        for (;;) {
            while (at < src.size() && std::isspace(static_cast<unsigned char>(src[at]))) at++;
            if (src.compare(at, 2, "//") == 0) {
                at = src.find('\n', at);
                if (at == std::string::npos) return src.size();
            } else if (src.compare(at, 2, "/*") == 0) {
                at = src.find("*/", at);
                if (at == std::string::npos) return src.size();
                at += 2;
            } else {
                return at;
            }
        }
    };
    auto literalEnd = [&](size_t at) {  // at: the opening quote
        size_t k = at + 1;
        while (k < src.size() && src[k] != '"') k += src[k] == '\\' ? 2 : 1;
        return std::min(k + 1, src.size());
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = src.find("*/", i);
            line += int(std::count(src.begin() + long(i), src.begin() + long(std::min(end, src.size())), '\n'));
            i = end == std::string::npos ? src.size() : end + 2;
        } else if (c == '\'') {
            size_t k = i + 1;
            while (k < src.size() && src[k] != '\'') k += src[k] == '\\' ? 2 : 1;
            i = k + 1;
        } else if (c == '(') {
            size_t k = i;
            while (k > 0 && std::isspace(static_cast<unsigned char>(src[k - 1]))) --k;
            size_t b = k;
            while (b > 0 && IsIdentChar(src[b - 1])) --b;
            calls.push_back(src.substr(b, k - b));
            ++i;
        } else if (c == ')') {
            if (!calls.empty()) calls.pop_back();
            ++i;
        } else if (c == '"' && !(i > 0 && (src[i - 1] == 'R' || IsIdentChar(src[i - 1])))) {
            // a run of adjacent literals
            const int startLine = line;
            std::string text;
            size_t at = i;
            size_t end = i;
            while (at < src.size() && src[at] == '"') {
                end = literalEnd(at);
                text += src.substr(at + 1, end - at - 2);
                at = skipBlanksAndComments(end);
            }
            line += int(std::count(src.begin() + long(i), src.begin() + long(end), '\n'));
            const bool suffixed = src.compare(end, 3, "_cp") == 0;
            bool inConverter = false;
            for (const std::string& call : calls)
                for (const std::string& conv : converters) inConverter = inConverter || call == conv;
            bool beyondAscii = false;
            for (char ch : text) beyondAscii = beyondAscii || static_cast<unsigned char>(ch) >= 0x80;
            if (beyondAscii && !suffixed && !inConverter) found.push_back({text, startLine});
            i = end;
        } else {
            ++i;
        }
    }
    return found;
}

TEST(MessageLiterals, TheScanFindsWhatReachesTheProgramUnconverted)
{
    const std::string src = "a(\"già\"_cp); Utf8ToCp437(\"è\"); f(\"x\" \"à\"_cp);\n"
                            "// \"è\" in a comment\n"
                            "g(\"Esiste già\" + name); h(\"ok\", 'è');\n";
    const std::vector<TLiteral> found = UnconvertedLiterals(src);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Text, "Esiste già");
    EXPECT_EQ(found[0].Line, 3);
}

// The files whose literals beyond ASCII are converted where they are used (or go to standard output,
// which speaks UTF-8), with how many there are: a new one in a file of the list shows as a change of
// its count.
const std::map<std::string, size_t> ConvertedWhereUsed = {
    {"app/desk_commands.cpp", 1},               // colour groups, through Utf8ToCp437
    {"app/program_dir.cpp", 1},                 // start error, on standard output
    {"app/program_start.cpp", 3},               // on standard output
    {"conditions/condition_names.cpp", 3},
    {"conditions/link_dialogs.cpp", 1},
    {"expand/expansion_progress_window.cpp", 8},  // the guarantee and reduction rows, through Line
    {"expand/expansion_run.cpp", 1},
    {"systems/game_directory_pairs.cpp", 1},
    {"systems/weekly_data_dialogs.cpp", 1},     // a label, through the field's Utf8ToCp437
    {"tv/message_box.cpp", 1},                  // the Yes button's label
    {"tv/terminal_driver.cpp", 2},              // start errors, on standard output
    {"ui/resources.cpp", 1},                    // start error, on standard output
    {"ui/tiled_background.cpp", 52},            // the tiles' rows
};

TEST(MessageLiterals, EveryLiteralBeyondAsciiIsConvertedToTheCodePage)
{
    const fs::path root = VELMAR_SOURCE_DIR;
    std::map<std::string, size_t> counts;
    std::ostringstream unlisted;
    for (const char* folder : {"tv", "core", "ui", "conditions", "slips", "archives", "gadgets", "systems", "expand",
                               "check", "reports", "reduce", "editors", "app"}) {
        if (!fs::exists(root / folder)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string rel = fs::relative(e.path(), root).generic_string();
            for (const TLiteral& l : UnconvertedLiterals(text.str())) {
                ++counts[rel];
                if (!ConvertedWhereUsed.count(rel)) unlisted << rel << ":" << l.Line << ": \"" << l.Text << "\"\n";
            }
        }
    }
    EXPECT_EQ(unlisted.str(), "") << "literals in UTF-8 that no conversion takes";
    for (const auto& [file, count] : ConvertedWhereUsed) EXPECT_EQ(counts[file], count) << file;
}

}  // namespace
