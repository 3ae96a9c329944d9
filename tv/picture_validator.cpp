// The picture validator: parsing a picture and matching a text against it.
#include "tv/picture_validator.h"

#include <optional>
#include <vector>

#include "tv/codepage.h"
#include "tv/stream.h"

// Checks and completes a text against a picture in two stages: Parser turns the picture into a
// tree of nodes, and Matcher walks that tree over the text with one shared position. Root keeps
// the tree and parses anew only when Pic has changed. Picture joins the two: it matches a copy of
// the input, appends literals and matches again while filling is wanted and possible, then turns
// the last outcome into a TPicResult on which the constructors, IsValidInput and IsValid rest.
struct TPXPictureValidator::Node {
    enum Kind { Digit, Letter, LetterUp, Any, AnyUp, Literal, Group, Optional, Repeat };
    using Sequence = std::vector<Node>;

    Kind kind = Literal;
    char ch = 0;                       // Literal
    int count = 0;                     // Repeat: 0 for as many as there are
    std::vector<Sequence> alternatives;  // Group, Optional, and the whole picture
    Sequence body;                     // Repeat: the one item repeated
};

namespace {

using Node = TPXPictureValidator::Node;
using Sequence = Node::Sequence;

// Code page 437 letters: the Latin letters and the accented ones (the currency signs between them
// excluded). Upper-casing follows the pairs the code page has; à, è, ì, ò, ù have no capital in it.
bool IsLetter(char ch)
{
    // Unsigned, since a signed char would make the codes from 0x80 up negative and the accented
    // ranges would not match.
    uint8_t c = static_cast<uint8_t>(ch);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5);
}

char UpCase(char ch)
{
    uint8_t c = static_cast<uint8_t>(ch);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    switch (c) {
    case 0x87: return static_cast<char>(0x80);  // ç
    case 0x81: return static_cast<char>(0x9A);  // ü
    case 0x82: return static_cast<char>(0x90);  // é
    case 0x84: return static_cast<char>(0x8E);  // ä
    case 0x86: return static_cast<char>(0x8F);  // å
    case 0x91: return static_cast<char>(0x92);  // æ
    case 0x94: return static_cast<char>(0x99);  // ö
    case 0xA4: return static_cast<char>(0xA5);  // ñ
    default: return ch;
    }
}

// A recursive descent: Alternatives calls Item for each item, and Item calls Alternatives for
// brackets and itself after "*". The picture is held by reference and the position is not reset,
// so a parser serves one Parse while the string lives.
class Parser {
public:
    explicit Parser(const std::string& pic) : pic_(pic) {}

    std::optional<Node> Parse()
    {
        if (pic_.empty()) return std::nullopt;
        Node root;
        root.kind = Node::Group;
        if (!Alternatives(0, root.alternatives)) return std::nullopt;
        return root;
    }

private:
    // Up to the closing character (0: the end of the picture), which is consumed.
    bool Alternatives(char closing, std::vector<Sequence>& alternatives)
    {
        alternatives.emplace_back();
        for (;;) {
            if (i_ == pic_.size()) return closing == 0;
            char c = pic_[i_];
            if (c == closing) {
                ++i_;
                return true;
            }
            if (c == ']' || c == '}') return false;
            if (c == ',') {
                ++i_;
                alternatives.emplace_back();
                continue;
            }
            Node item;
            if (!Item(item)) return false;
            alternatives.back().push_back(std::move(item));
        }
    }

    bool Item(Node& node)
    {
        char c = pic_[i_++];
        switch (c) {
        case '#': node.kind = Node::Digit; return true;
        case '?': node.kind = Node::Letter; return true;
        case '&': node.kind = Node::LetterUp; return true;
        case '@': node.kind = Node::Any; return true;
        case '!': node.kind = Node::AnyUp; return true;
        case ';':
            if (i_ == pic_.size()) return false;
            node.kind = Node::Literal;
            node.ch = pic_[i_++];
            return true;
        case '*': {
            if (++depth_ > maxDepth) return false;
            node.kind = Node::Repeat;
            int count = 0;
            while (i_ < pic_.size() && pic_[i_] >= '0' && pic_[i_] <= '9') {
                count = count * 10 + (pic_[i_++] - '0');
                // Tested at each digit, so the count cannot overflow. "*1000#" passes and "*1001#"
                // fails; "*0#" gives 0 and so means the same as "*#".
                if (count > 1000) return false;
            }
            if (i_ == pic_.size() || pic_[i_] == ',' || pic_[i_] == ']' || pic_[i_] == '}') return false;
            node.count = count;
            node.body.emplace_back();
            bool ok = Item(node.body.back());
            --depth_;
            return ok;
        }
        case '{':
        case '[': {
            if (++depth_ > maxDepth) return false;
            node.kind = c == '{' ? Node::Group : Node::Optional;
            bool ok = Alternatives(c == '{' ? '}' : ']', node.alternatives);
            --depth_;
            return ok;
        }
        default:
            node.kind = Node::Literal;
            node.ch = c;
            return true;
        }
    }

    // Deeper nesting than any field could use would only exhaust the stack.
    static constexpr int maxDepth = 200;

    const std::string& pic_;
    size_t i_ = 0;
    int depth_ = 0;
};

// Done: the item is satisfied; open when the text ended where the item could still take more.
// Short: the text ended where the item still needs more; fill holds the literals that must come.
enum class Status { Fail, Done, Short };

// open goes only with Done and fill only with Short.
struct Outcome {
    Status status = Status::Fail;
    bool open = false;
    std::string fill;
};

// Writes upper-cased characters and picture literals straight into the caller's text. Characters
// are replaced one for one, so the length stays the same; appending is left to Picture.
class Matcher {
public:
    explicit Matcher(std::string& text) : text_(text) {}

    Outcome Alternatives(const std::vector<Sequence>& alternatives)
    {
        const size_t start = pos_;
        // A tried alternative may have changed characters before it failed, so each one starts
        // again from this copy.
        const std::string startText = text_;
        std::optional<Outcome> shortOne;
        std::string shortText;
        size_t shortPos = 0;
        for (const Sequence& seq : alternatives) {
            text_ = startText;
            pos_ = start;
            Outcome r = Match(seq);
            if (r.status == Status::Done) {
                if (!shortOne) return r;
                // The text only begins an earlier alternative; this one must take all of it.
                if (pos_ == text_.size()) {
                    // The earlier alternative could still go on, so no literal may be filled in
                    // after this one: with "{ab,a}-" the text "a" is left as it is.
                    r.open = true;
                    return r;
                }
            } else if (r.status == Status::Short) {
                if (!shortOne) {
                    shortOne = std::move(r);
                    shortText = text_;
                    shortPos = pos_;
                } else {
                    // Only what every alternative the text begins requires may be added.
                    std::string& fill = shortOne->fill;
                    // For "{north,nothing}" and the text "n" the fills are "orth" and "othing";
                    // only "o" is common, so the text becomes "no" and waits for the next
                    // character.
                    size_t same = 0;
                    while (same < fill.size() && same < r.fill.size() && fill[same] == r.fill[same]) ++same;
                    fill.resize(same);
                }
            }
        }
        if (shortOne) {
            text_ = std::move(shortText);
            pos_ = shortPos;
            return *shortOne;
        }
        // Item relies on this when an optional part fails: it skips the part and goes on from the
        // same place.
        text_ = startText;
        pos_ = start;
        return {};
    }

    size_t Pos() const { return pos_; }

private:
    static bool Skippable(const Node& n) { return n.kind == Node::Optional || (n.kind == Node::Repeat && n.count == 0); }

    // The literals an item stands for, when it is nothing else: a literal, or one repeated n times.
    static std::string Literals(const Node& n)
    {
        if (n.kind == Node::Literal) return std::string(1, n.ch);
        if (n.kind == Node::Repeat && n.count > 0 && n.body.front().kind == Node::Literal)
            return std::string(static_cast<size_t>(n.count), n.body.front().ch);
        return {};
    }

    // The literals that must follow from item k on.
    static std::string LiteralRun(const Sequence& seq, size_t k)
    {
        std::string run;
        for (; k < seq.size(); ++k) {
            std::string lit = Literals(seq[k]);
            if (lit.empty()) break;
            run += lit;
        }
        return run;
    }

    Outcome Match(const Sequence& seq)
    {
        bool open = false;
        for (size_t k = 0; k < seq.size(); ++k) {
            const Node& item = seq[k];
            if (AtEnd()) {
                if (Skippable(item)) {
                    // An item that may be missing does not stop the match at the end of the text,
                    // so "#[#]" is done after one digit; open remembers that a second could
                    // follow.
                    open = true;
                    continue;
                }
                Outcome r{Status::Short, false, {}};
                if (!open) r.fill = LiteralRun(seq, k);
                return r;
            }
            Outcome r = Item(item);
            if (r.status == Status::Fail) return r;
            // The fill of a nested item ends with its group; what follows comes in the next round
            // of Picture. With "#{ab}cd" the text "1a" becomes "1ab" and then "1abcd".
            if (r.status == Status::Short) {
                if (open) r.fill.clear();
                return r;
            }
            if (r.open) open = true;
        }
        return {Status::Done, open && AtEnd(), {}};
    }

    // One item, with text left to match.
    Outcome Item(const Node& node)
    {
        // The callers have tested AtEnd, so there is a character here. It is a reference because
        // upper-casing and literals are written through it.
        char& c = text_[pos_];
        switch (node.kind) {
        case Node::Digit:
            if (c < '0' || c > '9') return {};
            return Take();
        case Node::Letter:
            if (!IsLetter(c)) return {};
            return Take();
        case Node::LetterUp:
            if (!IsLetter(c)) return {};
            c = UpCase(c);
            return Take();
        case Node::Any:
            return Take();
        case Node::AnyUp:
            c = UpCase(c);
            return Take();
        case Node::Literal:
            if (UpCase(c) != UpCase(node.ch) && c != ' ') return {};
            c = node.ch;
            return Take();
        case Node::Group:
            return Alternatives(node.alternatives);
        case Node::Optional: {
            Outcome r = Alternatives(node.alternatives);
            if (r.status == Status::Fail) return {Status::Done, false, {}};  // skipped
            // A part once begun must be finished: with "#[/##]" the text "1" is complete but "1/2"
            // is incomplete.
            return r;
        }
        case Node::Repeat:
            return node.count > 0 ? Counted(node) : AsMany(node);
        }
        return {};
    }

    Outcome Counted(const Node& node)
    {
        const Node& body = node.body.front();
        bool open = false;
        for (int i = 0; i < node.count; ++i) {
            if (AtEnd()) {
                if (Skippable(body)) return {Status::Done, true, {}};
                Outcome r{Status::Short, false, {}};
                // The text had a character on entry, so i is at least 1 here: "*3-" after one "-"
                // gets the remaining two.
                if (body.kind == Node::Literal && !open) r.fill = std::string(static_cast<size_t>(node.count - i), body.ch);
                return r;
            }
            Outcome r = Item(body);
            if (r.status != Status::Done) {
                if (open) r.fill.clear();
                return r;
            }
            open = r.open;
        }
        return {Status::Done, open && AtEnd(), {}};
    }

    Outcome AsMany(const Node& node)
    {
        const Node& body = node.body.front();
        for (;;) {
            if (AtEnd()) return {Status::Done, true, {}};
            const size_t before = pos_;
            const std::string beforeText = text_;
            Outcome r = Item(body);
            if (r.status == Status::Fail) {
                // A repetition inside the body may have moved on before it failed. With "**2##-"
                // and "123-" the first pair takes "12", the next fails at "-" after "3", and going
                // back lets the single "#" take the "3".
                text_ = beforeText;
                pos_ = before;
                return {Status::Done, false, {}};
            }
            // A round begun but not finished keeps the text incomplete, as "123" does for "*{##}".
            if (r.status == Status::Short) return r;
            if (pos_ == before) return r;  // an item that takes nothing would repeat for ever
        }
    }

    bool AtEnd() const { return pos_ == text_.size(); }

    Outcome Take()
    {
        ++pos_;
        return {Status::Done, false, {}};
    }

    std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

TPXPictureValidator::TPXPictureValidator(std::string picture, bool autoFill) : Pic(std::move(picture))
{
    Options = voOnAppend;
    if (autoFill) Options |= voFill;
    std::string empty;
    // An empty text gives prEmpty once the picture has parsed, so anything else here means a wrong
    // picture. Inside a constructor the call reaches this class's Picture even if a derived class
    // overrides it.
    if (Picture(empty, false) != prEmpty) Status = vsSyntax;
}

TPXPictureValidator::TPXPictureValidator(StreamableInit, TStream& s) : TValidator(streamableInit, s), Pic(s.ReadStr())
{
    std::string empty;
    if (Picture(empty, false) != prEmpty) Status = vsSyntax;
}

void TPXPictureValidator::Store(TStream& s) const
{
    TValidator::Store(s);
    s.WriteStr(Pic);
}

// Defined here because destroying root_ needs the complete Node, which the header only declares.
TPXPictureValidator::~TPXPictureValidator() = default;

const TPXPictureValidator::Node* TPXPictureValidator::Root()
{
    // Pic is public and may change between calls, so it is compared with the text last parsed. The
    // returned pointer holds until a changed Pic is parsed.
    if (!parsed_ || parsedPic_ != Pic) {
        std::optional<Node> root = Parser(Pic).Parse();
        root_ = root ? std::make_unique<Node>(std::move(*root)) : nullptr;
        parsedPic_ = Pic;
        parsed_ = true;
    }
    return root_.get();
}

bool TPXPictureValidator::SyntaxCheck()
{
    return Root() != nullptr;
}

TPicResult TPXPictureValidator::Picture(std::string& input, bool autoFill)
{
    const Node* root = Root();
    if (!root) return prSyntax;
    if (input.empty()) return prEmpty;

    // Matching can change characters and still fail later, so it works on a copy and prError
    // leaves the input as it was.
    std::string text = input;
    // Each round of filling adds at least one character the picture requires; the bound only
    // guards against a picture that keeps requiring literals.
    for (int round = 0; round < 256; ++round) {
        Matcher m(text);
        Outcome r = m.Alternatives(root->alternatives);
        // Done with text left over is an error too, such as "123" for "##".
        if (r.status == Status::Fail || (r.status == Status::Done && m.Pos() < text.size())) return prError;
        if (r.status == Status::Done) {
            input = text;
            return prComplete;
        }
        if (!autoFill || r.fill.empty()) break;
        text += r.fill;
    }
    input = text;
    return prIncomplete;
}

void TPXPictureValidator::Error()
{
    ValidatorError("L'input non è conforme al formato: "_cp + Pic);
}

bool TPXPictureValidator::IsValidInput(std::string& s, bool suppressFill)
{
    // Only prError refuses the input, so a wrong picture does not block typing; IsValid does
    // refuse it, since prSyntax is none of the results it accepts.
    return Picture(s, (Options & voFill) != 0 && !suppressFill) != prError;
}

bool TPXPictureValidator::IsValid(const std::string& s)
{
    std::string text = s;
    TPicResult r = Picture(text, false);
    return r == prComplete || r == prEmpty || (r == prIncomplete && (Options & voIncompleteValid));
}
