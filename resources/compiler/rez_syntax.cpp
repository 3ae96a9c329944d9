// The parser of the resource sources: a tokenizer with line numbers and a recursive descent over it.
#include "resources/compiler/rez_syntax.h"

#include <cctype>
#include <cstdio>
#include <limits>

#include "tv/codepage.h"

// Turns the text of one source into a list of resources, each a key and a tree of values. ParseRez
// runs a TParser, whose Next makes one token at a time while File, Value, Flags and Fields descend
// over it with a single token of lookahead. Value and Fields call each other, which is how objects
// nest. Each leaves the current token just past what it read. Faults are thrown as TRezError with
// file and line, and there is no recovery: the first one ends the parse.
TRezError::TRezError(const TRezPos& pos, const std::string& message)
    : std::runtime_error(pos.file + ":" + std::to_string(pos.line) + ": error: " + message), Pos(pos), Message(message)
{
}

const char* TRezValue::KindName() const
{
    switch (kind) {
    case Kind::Number: return "a number";
    case Kind::Text: return "a text";
    case Kind::Name: return "a name";
    case Kind::Flags: return "flags";
    case Kind::Tuple: return "a tuple";
    case Kind::List: return "a list";
    case Kind::Object: return "an object";
    }
    return "a value";
}

namespace {

enum class TTok { Name, Number, Text, Punct, End };

// One token with the line it starts on; which of text and number counts depends on kind, and the
// other keeps its default.
struct TToken {
    TTok kind = TTok::End;
    int line = 0;
    std::string text;  // Name: the name; Text: code page 437 bytes; Punct: the character
    int64_t number = 0;
};

class TParser {
public:
    TParser(const std::string& text, const std::string& fileName) : src_(text), file_(fileName) { Next(); }

    std::vector<TRezResource> File()
    {
        std::vector<TRezResource> resources;
        while (tok_.kind != TTok::End) {
            TRezResource r;
            r.pos = Pos();
            if (tok_.kind == TTok::Name || tok_.kind == TTok::Text) {
                r.key = tok_.text;
            } else {
                Fail("expected the key of a resource, found " + Describe());
            }
            // Checked before Next, while the current token is still the key, so the error gets the
            // key's line.
            if (r.key.empty() || r.key.size() > 255) Fail("a key has 1 to 255 characters");
            Next();
            Expect('=', "after the key \"" + r.key + "\"");
            // Value would accept a number or a list here; testing for a name first gives the
            // clearer message.
            if (tok_.kind != TTok::Name) Fail("expected the type name of the object of \"" + r.key + "\", found " + Describe());
            r.object = Value();
            if (r.object.kind != TRezValue::Kind::Object) {
                throw TRezError(r.object.pos, "expected '{' after the type name " + r.object.text);
            }
            resources.push_back(std::move(r));
        }
        return resources;
    }

private:
    TRezPos Pos() const { return TRezPos{file_, tok_.line}; }

    [[noreturn]] void Fail(const std::string& message) const { throw TRezError(Pos(), message); }
    [[noreturn]] void FailAt(int line, const std::string& message) const { throw TRezError(TRezPos{file_, line}, message); }

    std::string Describe() const
    {
        switch (tok_.kind) {
        case TTok::Name: return "'" + tok_.text + "'";
        case TTok::Number: return "the number " + std::to_string(tok_.number);
        case TTok::Text: return "a text";
        case TTok::Punct: return "'" + tok_.text + "'";
        case TTok::End: return "the end of the file";
        }
        return "?";
    }

    bool Is(char c) const { return tok_.kind == TTok::Punct && tok_.text[0] == c; }

    void Expect(char c, const std::string& where)
    {
        if (!Is(c)) Fail(std::string("expected '") + c + "' " + where + ", found " + Describe());
        Next();
    }

    TRezValue Value()
    {
        TRezValue v;
        v.pos = Pos();
        switch (tok_.kind) {
        case TTok::Number:
            v.kind = TRezValue::Kind::Number;
            v.number = tok_.number;
            Next();
            return Flags(std::move(v));
        case TTok::Text:
            v.kind = TRezValue::Kind::Text;
            // Texts side by side become one, also across lines, since line ends are blanks between
            // tokens: "ab" "cd" gives abcd.
            while (tok_.kind == TTok::Text) {
                v.text += tok_.text;
                Next();
            }
            return v;
        case TTok::Name:
            v.text = tok_.text;
            Next();
            // The token after the name decides: '{' makes it a type name, anything else a symbol.
            if (Is('{')) {
                v.kind = TRezValue::Kind::Object;
                Fields(v);
                return v;
            }
            v.kind = TRezValue::Kind::Name;
            return Flags(std::move(v));
        case TTok::Punct:
            if (Is('(') || Is('[')) {
                char close = Is('(') ? ')' : ']';
                v.kind = close == ')' ? TRezValue::Kind::Tuple : TRezValue::Kind::List;
                Next();
                // A comma may stand before the closing bracket, as the loop tests for it again:
                // [1, 2,] has two items. At the end of the file Value fails, so an open bracket
                // cannot loop for ever.
                while (!Is(close)) {
                    v.items.push_back(Value());
                    if (Is(',')) {
                        Next();
                    } else if (!Is(close)) {
                        Fail(std::string("expected ',' or '") + close + "', found " + Describe());
                    }
                }
                // The current token is the ')', perhaps lines below, so the error takes the line
                // of the '('.
                if (v.kind == TRezValue::Kind::Tuple && v.items.empty()) FailAt(v.pos.line, "an empty tuple");
                Next();
                return v;
            }
            break;
        case TTok::End:
            break;
        }
        Fail("expected a value, found " + Describe());
    }

    // A number or a name followed by "| term ..." becomes flags.
    TRezValue Flags(TRezValue first)
    {
        if (!Is('|')) return first;
        TRezValue v;
        v.kind = TRezValue::Kind::Flags;
        // Taken before first is moved away, as the move may leave its position without a file
        // name.
        v.pos = first.pos;
        v.items.push_back(std::move(first));
        while (Is('|')) {
            Next();
            TRezValue term;
            term.pos = Pos();
            // Terms are read straight from the token, not through Value, which would take the rest
            // of the chain as flags of its own: ofCentered | 0x0400 | 1 gives three terms side by
            // side.
            if (tok_.kind == TTok::Name) {
                term.kind = TRezValue::Kind::Name;
                term.text = tok_.text;
            } else if (tok_.kind == TTok::Number) {
                term.kind = TRezValue::Kind::Number;
                term.number = tok_.number;
            } else {
                Fail("expected a name or a number after '|', found " + Describe());
            }
            Next();
            v.items.push_back(std::move(term));
        }
        return v;
    }

    void Fields(TRezValue& obj)
    {
        Next();  // the '{'
        while (!Is('}')) {
            if (tok_.kind != TTok::Name) Fail("expected a field of " + obj.text + " or '}', found " + Describe());
            TRezField f;
            f.name = tok_.text;
            f.pos = Pos();
            // The current token is still the second name, so the error has its line and mentions
            // the first.
            for (const TRezField& other : obj.fields) {
                if (other.name == f.name) {
                    Fail("the field '" + f.name + "' is given twice (first on line " + std::to_string(other.pos.line) + ")");
                }
            }
            Next();
            Expect('=', "after the field name '" + f.name + "'");
            f.value = Value();
            obj.fields.push_back(std::move(f));
            // The separator is optional, and one at most is taken; a second one fails as not being
            // a field name.
            if (Is(',') || Is(';')) Next();
        }
        Next();
    }

    // --- tokenizer

    void Next()
    {
        SkipBlanks();
        tok_ = TToken();
        // Set after the blanks are skipped, so it is the line where the token starts.
        tok_.line = line_;
        if (at_ >= src_.size()) {
            tok_.kind = TTok::End;
            return;
        }
        char c = src_[at_];
        // The cast to uint8_t matters: the character functions are undefined for negative values,
        // which UTF-8 bytes can be in a signed char.
        if (std::isalpha(uint8_t(c)) || c == '_') {
            size_t start = at_;
            while (at_ < src_.size() && (std::isalnum(uint8_t(src_[at_])) || src_[at_] == '_')) ++at_;
            tok_.kind = TTok::Name;
            tok_.text = src_.substr(start, at_ - start);
        } else if (std::isdigit(uint8_t(c)) || (c == '-' && at_ + 1 < src_.size() && std::isdigit(uint8_t(src_[at_ + 1])))) {
            NumberToken();
        } else if (c == '"') {
            TextToken();
        } else if (std::string_view("={}()[],;|").find(c) != std::string_view::npos) {
            tok_.kind = TTok::Punct;
            tok_.text = std::string(1, c);
            ++at_;
        } else {
            char shown[8];
            // A printable character is shown as itself, other bytes in hexadecimal: a byte of 1
            // gives "unexpected byte 01h".
            std::snprintf(shown, sizeof shown, "%02X", unsigned(uint8_t(c)));
            Fail(std::isprint(uint8_t(c)) ? std::string("unexpected character '") + c + "'"
                                          : std::string("unexpected byte ") + shown + "h");
        }
    }

    void SkipBlanks()
    {
        while (at_ < src_.size()) {
            char c = src_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else if (c == '#') {
                while (at_ < src_.size() && src_[at_] != '\n') ++at_;
            } else {
                break;
            }
        }
    }

    void NumberToken()
    {
        bool negative = src_[at_] == '-';
        if (negative) ++at_;
        int base = 10;
        if (src_.compare(at_, 2, "0x") == 0 || src_.compare(at_, 2, "0X") == 0) {
            base = 16;
            at_ += 2;
        }
        size_t start = at_;
        uint64_t value = 0;
        while (at_ < src_.size() && std::isxdigit(uint8_t(src_[at_]))) {
            char d = src_[at_];
            int digit = std::isdigit(uint8_t(d)) ? d - '0' : std::tolower(uint8_t(d)) - 'a' + 10;
            if (digit >= base) break;
            // For 0x3D00 value goes 3, 61, 976, 15616.
            value = value * uint64_t(base) + uint64_t(digit);
            if (value > uint64_t(std::numeric_limits<int64_t>::max())) Fail("the number is too large");
            ++at_;
        }
        // Rejects a number with no digits, as 0x alone, and one with a letter, digit or underscore
        // directly behind it, as 12a or 7_.
        if (at_ == start || (at_ < src_.size() && (std::isalnum(uint8_t(src_[at_])) || src_[at_] == '_'))) {
            Fail("a malformed number");
        }
        tok_.kind = TTok::Number;
        tok_.number = negative ? -int64_t(value) : int64_t(value);
    }

    // Characters gather in utf8 as written, and flush appends them to out in code page 437. Two
    // buffers are needed because \x gives a finished byte that must not pass through the
    // conversion.
    void TextToken()
    {
        ++at_;  // the opening quote
        std::string utf8;
        std::string out;
        auto flush = [&] {
            for (size_t i = 0; i < utf8.size();) {
                char32_t ch;
                i += DecodeUtf8(utf8, i, ch);
                uint8_t b = UnicodeToCp437(ch);
                // U+FFFD marks bytes that could not be decoded; written literally it is refused
                // too.
                if (ch == U'\uFFFD') Fail("a text that is not valid UTF-8");
                // A '?' for some other character means the code page lacks it; a real question
                // mark passes.
                if (b == '?' && ch != U'?') {
                    char shown[16];
                    std::snprintf(shown, sizeof shown, "U+%04X", unsigned(ch));
                    Fail(std::string("the character ") + shown + " has no code page 437 form");
                }
                out += char(b);
            }
            utf8.clear();
        };
        for (;;) {
            if (at_ >= src_.size() || src_[at_] == '\n') Fail("a text without its closing quote");
            char c = src_[at_++];
            if (c == '"') break;
            if (c != '\\') {
                utf8 += c;
                continue;
            }
            if (at_ >= src_.size()) Fail("a text without its closing quote");
            char e = src_[at_++];
            switch (e) {
            case '"': utf8 += '"'; break;
            case '\\': utf8 += '\\'; break;
            case 'n': utf8 += '\n'; break;
            case 't': utf8 += '\t'; break;
            case 'x': {
                if (at_ + 2 > src_.size() || !std::isxdigit(uint8_t(src_[at_])) || !std::isxdigit(uint8_t(src_[at_ + 1]))) {
                    Fail("\\x takes two hexadecimal digits");
                }
                // What came before must be converted first to keep the order: for "a\x03b" out
                // gets a, then byte 3, then b.
                flush();
                // Two digits exactly: \x41B is the byte 41h and then a B.
                out += char(std::stoi(src_.substr(at_, 2), nullptr, 16));
                at_ += 2;
                break;
            }
            default: Fail(std::string("unknown escape \\") + e);
            }
        }
        flush();
        tok_.kind = TTok::Text;
        tok_.text = out;
    }

    // A reference: the text must outlive the parser, as it does in ParseRez.
    const std::string& src_;
    std::string file_;
    size_t at_ = 0;
    int line_ = 1;
    TToken tok_;
};

}  // namespace

std::vector<TRezResource> ParseRez(const std::string& text, const std::string& fileName)
{
    TParser parser(text, fileName);
    return parser.File();
}
