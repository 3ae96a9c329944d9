// The help source parser: directives, paragraphs, fixed lines and cross references, line by line.
#include "resources/help_compiler/help_source.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

#include "tv/codepage.h"

namespace {

// Turns help text into topics in one pass, with an open topic and an open paragraph carried from
// line to line. Parse converts a raw line to code page 437 and hands it to Line, which starts a
// topic through Header, ends a paragraph, or adds text through Inline and CrossRef. A paragraph
// moves into its topic when it ends, so EndTopic must run before a new header and once more after
// the last line. Faults go to the caller's list and do not stop the pass.
constexpr size_t kMaxParagraph = 0xFFFF;
constexpr size_t kTabStop = 8;

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string TrimRight(const std::string& s)
{
    size_t b = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ASCII comparisons, so an accented letter of the code page is refused whatever the locale.
bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || IsDigit(c);
}

bool IsName(const std::string& s)
{
    return !s.empty() && !IsDigit(s[0]) && std::all_of(s.begin(), s.end(), IsNameChar);
}

class TParser {
public:
    TParser(const std::string& fileName, std::vector<THelpDiagnostic>& errors) : file_(fileName), errors_(errors) {}

    // Good for one call: the topics are moved out at the end and line_ is not reset.
    std::vector<THelpSourceTopic> Parse(const std::string& text)
    {
        std::istringstream lines(text);
        std::string raw;
        while (std::getline(lines, raw)) {
            ++line_;
            // getline leaves the '\r' of a CR LF ending, and Trim strips only blanks and tabs.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            // Converted before comments are dropped, so a character outside the code page is
            // reported in a '#' line too.
            Line(ToCodePage(raw));
        }
        EndTopic();
        return std::move(topics_);
    }

private:
    void Error(const std::string& message) { errors_.push_back({{file_, line_}, message}); }

    // The line in code page 437; a character the code page lacks is an error and stands as '?'.
    std::string ToCodePage(const std::string& utf8)
    {
        std::string out;
        for (size_t pos = 0; pos < utf8.size();) {
            char32_t c;
            pos += DecodeUtf8(utf8, pos, c);
            uint8_t b = UnicodeToCp437(c);
            // '?' doubles as the mark of a failed lookup, so it is a fault unless the source
            // character is itself '?'.
            if (b == '?' && c != U'?') {
                char buf[64];
                if (c == 0xFFFD)
                    std::snprintf(buf, sizeof buf, "the line is not valid UTF-8");
                else
                    std::snprintf(buf, sizeof buf, "the character U+%04X is not in code page 437", unsigned(c));
                Error(buf);
            }
            out += char(b);
        }
        return out;
    }

    // Comments and directives count only in the first column: an indented '#' or .topic is
    // ordinary text. A comment returns before the paragraph is touched, so the text around it
    // stays joined.
    void Line(const std::string& line)
    {
        if (!line.empty() && line[0] == '#') return;
        // The character after the word is tested too, so .topics falls through to the unknown
        // directive error.
        if (line.rfind(".topic", 0) == 0 && (line.size() == 6 || line[6] == ' ' || line[6] == '\t')) {
            EndTopic();
            Header(line.substr(6));
            return;
        }
        // A letter or '_' must follow the dot, so lines beginning with "..." or ".5" remain text.
        if (line.size() > 1 && line[0] == '.' && IsNameChar(line[1]) && !IsDigit(line[1])) {
            std::string word = line.substr(0, line.find_first_of(" \t"));
            Error("unknown directive '" + word + "' (a topic begins with .topic)");
            return;
        }
        bool fixed = !line.empty() && line[0] == '|';
        // A fixed line keeps its leading blanks. A lone '|' gives empty content but still goes on,
        // adding an empty line to the fixed paragraph.
        std::string content = fixed ? ExpandTabs(TrimRight(line.substr(1))) : Trim(line);
        if (!fixed && content.empty()) {
            EndParagraph();
            return;
        }
        // Null only before the first .topic, since Header opens a topic even when it finds faults
        // in the line.
        if (!topic_) {
            if (!textBeforeTopicReported_) Error("text before the first .topic");
            textBeforeTopicReported_ = true;
            return;
        }
        if (!fixed) std::replace(content.begin(), content.end(), '\t', ' ');
        // wrap is the opposite of fixed within one kind of paragraph, so equality means the kind
        // changes and a new paragraph starts without a blank line.
        if (paragraph_ && paragraph_->wrap == fixed) EndParagraph();
        if (!paragraph_) {
            paragraph_ = THelpSourceParagraph{};
            paragraph_->wrap = !fixed;
        } else {
            paragraph_->text += fixed ? '\n' : ' ';
        }
        Inline(content);
        // Measured once the markup is gone; the flag keeps later lines of the same paragraph from
        // repeating the error.
        if (paragraph_->text.size() > kMaxParagraph && !paragraphTooLongReported_) {
            Error("the paragraph is longer than 65535 characters");
            paragraphTooLongReported_ = true;
        }
    }

    static std::string ExpandTabs(const std::string& s)
    {
        std::string out;
        for (char c : s) {
            if (c == '\t')
                out.append(kTabStop - out.size() % kTabStop, ' ');
            else
                out += c;
        }
        return out;
    }

    // Adds a line's text with its cross references to the paragraph.
    void Inline(const std::string& s)
    {
        std::string& out = paragraph_->text;
        for (size_t i = 0; i < s.size();) {
            char c = s[i];
            bool doubled = i + 1 < s.size() && s[i + 1] == c;
            // Tested before the single braces, or "{{" would open a cross reference.
            if ((c == '{' || c == '}') && doubled) {
                out += c;
                i += 2;
            } else if (c == '}') {
                Error("a '}' without its '{' (\"}}\" writes the brace itself)");
                ++i;
            } else if (c == '{') {
                size_t close = s.find('}', i + 1);
                if (close == std::string::npos) {
                    Error("the cross reference is not closed on its line");
                    return;
                }
                CrossRef(s.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                out += c;
                ++i;
            }
        }
    }

    // The checks come before the paragraph is changed, so a faulty reference adds neither text nor
    // an entry in refs.
    void CrossRef(const std::string& inner)
    {
        // Inline stops at the first '}', so {a {b:1}:2} arrives here as "a {b:1".
        if (inner.find('{') != std::string::npos) {
            Error("a cross reference inside another");
            return;
        }
        // The last colon divides, so the visible text may hold colons: "Nota: vedi:4" shows "Nota:
        // vedi" and targets 4.
        size_t colon = inner.rfind(':');
        if (colon == std::string::npos) {
            Error("a cross reference is written {text:target}, found {" + inner + "}");
            return;
        }
        std::string visible = Trim(inner.substr(0, colon));
        std::string target = Trim(inner.substr(colon + 1));
        if (visible.empty()) {
            Error("the cross reference to '" + target + "' has no text");
            return;
        }
        // Only receives the checked number, which is then dropped: the target stays text. 70000
        // fails both tests, as a name cannot begin with a digit.
        uint16_t context;
        if (!ParseHelpContext(target, context) && !IsName(target)) {
            Error("the target '" + target + "' of a cross reference is neither a help context (0..65535) nor a name");
            return;
        }
        THelpSourceRef ref;
        // Taken before the visible text is appended, so it marks the reference's first character.
        ref.offset = int32_t(paragraph_->text.size());
        // Without the limit a length of 65536 would wrap to 0 in 16 bits.
        ref.length = uint16_t(std::min<size_t>(visible.size(), 0xFFFF));
        ref.target = target;
        ref.pos = {file_, line_};
        paragraph_->refs.push_back(std::move(ref));
        paragraph_->text += visible;
    }

    void Header(const std::string& rest)
    {
        topics_.emplace_back();
        // Points into the vector, so it holds only until the next emplace_back; EndTopic clears it
        // before Header runs again.
        topic_ = &topics_.back();
        topic_->pos = {file_, line_};
        std::istringstream words(rest);
        std::string contexts, name, extra;
        words >> contexts >> name >> extra;
        if (contexts.empty()) {
            Error(".topic needs the topic's help context");
            return;
        }
        Contexts(contexts);
        if (!name.empty()) {
            if (IsName(name))
                topic_->name = name;
            else
                Error("'" + name + "' is not a topic name (letters, digits and '_', not beginning with a digit)");
        }
        if (!extra.empty()) Error("unexpected '" + extra + "' after the topic's name");
    }

    // Reads the list's last character, so the list must not be empty; Header returns earlier in
    // that case. "1801-1920,1894" stores 120 contexts, then reports 1894 as a repeat and leaves it
    // out.
    void Contexts(const std::string& list)
    {
        std::istringstream items(list);
        std::string item;
        std::set<uint16_t> seen;
        while (std::getline(items, item, ',')) {
            size_t dash = item.find('-');
            std::string from = item.substr(0, dash);
            std::string to = dash == std::string::npos ? from : item.substr(dash + 1);
            uint16_t a, b;
            if (!ParseHelpContext(from, a) || !ParseHelpContext(to, b)) {
                Error("expected a help context (0..65535) or a range of them, found '" + item + "'");
                continue;
            }
            if (a > b) {
                Error("the range " + item + " runs backwards");
                continue;
            }
            // The counter is wider than 16 bits, since a uint16_t would wrap to 0 after 65535 and
            // never pass b.
            for (unsigned c = a; c <= b; ++c) {
                if (!seen.insert(uint16_t(c)).second) {
                    Error("the help context " + std::to_string(c) + " is given twice for this topic");
                    continue;
                }
                topic_->contexts.push_back(uint16_t(c));
            }
        }
        // getline yields no empty item after a final ',', so that is tested here; the empty item
        // in "5,,6" fails inside the loop.
        if (list.back() == ',') Error("expected a help context after the last ','");
    }

    void EndParagraph()
    {
        if (!paragraph_) return;
        if (topic_) topic_->paragraphs.push_back(std::move(*paragraph_));
        paragraph_.reset();
        paragraphTooLongReported_ = false;
    }

    void EndTopic()
    {
        EndParagraph();
        // Tested after EndParagraph has stored the last paragraph. The error takes the topic's own
        // position because line_ has moved on by now.
        if (topic_ && topic_->paragraphs.empty()) {
            errors_.push_back({topic_->pos, "the topic has no text"});
        }
        topic_ = nullptr;
    }

    std::string file_;
    std::vector<THelpDiagnostic>& errors_;
    int line_ = 0;
    std::vector<THelpSourceTopic> topics_;
    THelpSourceTopic* topic_ = nullptr;
    std::optional<THelpSourceParagraph> paragraph_;
    bool textBeforeTopicReported_ = false;
    bool paragraphTooLongReported_ = false;
};

}  // namespace

bool ParseHelpContext(const std::string& s, uint16_t& context)
{
    // At most five digits, so stoul cannot overflow. Leading zeros count towards the length: 00005
    // is 5, 000005 is refused. On false, context is left as it was.
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), IsDigit)) return false;
    unsigned long v = std::stoul(s);
    if (v > 0xFFFF) return false;
    context = uint16_t(v);
    return true;
}

std::string THelpDiagnostic::Text() const
{
    // A fault of a whole file has no line.
    if (pos.line == 0) return pos.file + ": error: " + message;
    return pos.file + ":" + std::to_string(pos.line) + ": error: " + message;
}

std::vector<THelpSourceTopic> ParseHelpSource(const std::string& text, const std::string& fileName,
                                              std::vector<THelpDiagnostic>& errors)
{
    return TParser(fileName, errors).Parse(text);
}
