// Help topics: their paragraphs and references, the stream form and the layout to a width.
#include "tv/help_topic.h"

#include <algorithm>
#include <stdexcept>

#include "tv/stream.h"

namespace {

// Holds a topic's text and references and turns them into screen lines. References count
// characters over the paragraphs joined without separators, and each laid-out text line carries
// its offset in that same count, which lets GetCrossRef and CrossRefAt go between text and screen.
// Reading from a stream and AddParagraph both keep the references ascending, apart and inside the
// text. Layout caches the lines of one width, and the other methods that take a width go through
// it.
constexpr uint8_t kWrapFlag = 0x01;
// The smallest paragraph (a flags byte and an empty text) and the smallest reference.
constexpr int32_t kMinParagraphSize = 3;
constexpr int32_t kCrossRefSize = 8;

}  // namespace

THelpTopic::THelpTopic(StreamableInit, TStream& s)
{
    int count = s.ReadU16();
    if (s.Status == stOk && count > s.Remaining() / kMinParagraphSize) {
        s.Error(stReadError, 0);
        return;
    }
    for (int i = 0; i < count && s.Status == stOk; ++i) {
        uint8_t flags = s.ReadU8();
        std::string text = s.StrRead();
        if (s.Status != stOk) return;
        length_ += int32_t(text.size());
        paragraphs_.push_back({std::move(text), (flags & kWrapFlag) != 0});
    }
    int refs = s.ReadU16();
    if (s.Status == stOk && refs > s.Remaining() / kCrossRefSize) {
        s.Error(stReadError, 0);
        return;
    }
    int32_t end = 0;
    for (int i = 0; i < refs && s.Status == stOk; ++i) {
        TCrossRef r;
        r.Ref = s.ReadU16();
        r.Offset = s.ReadI32();
        r.Length = s.ReadU16();
        if (s.Status != stOk) return;
        // end is where the previous reference stopped, so starting exactly there is allowed.
        // Subtracting Length from the text's length avoids the overflow that Offset + Length could
        // give for a huge Offset.
        if (r.Length == 0 || r.Offset < end || r.Offset > length_ - r.Length) {
            s.Error(stReadError, 0);
            return;
        }
        end = r.Offset + r.Length;
        refs_.push_back(r);
    }
}

void THelpTopic::Store(TStream& s) const
{
    s.WriteU16(uint16_t(paragraphs_.size()));
    for (const THelpParagraph& p : paragraphs_) {
        s.WriteU8(p.Wrap ? kWrapFlag : 0);
        s.StrWrite(p.Text);
    }
    s.WriteU16(uint16_t(refs_.size()));
    for (const TCrossRef& r : refs_) {
        s.WriteU16(r.Ref);
        s.WriteI32(r.Offset);
        s.WriteU16(r.Length);
    }
}

THelpTopic THelpTopic::FromText(std::string text)
{
    THelpTopic t;
    t.AddParagraph(std::move(text), true);
    return t;
}

void THelpTopic::AddParagraph(std::string text, bool wrap, const std::vector<TCrossRef>& refs)
{
    // The stream form keeps 16-bit counts and lengths.
    if (text.size() > 0xFFFF || paragraphs_.size() >= 0xFFFF || refs_.size() + refs.size() > 0xFFFF) {
        throw std::length_error("help topic too large");
    }
    int32_t end = refs_.empty() ? 0 : refs_.back().Offset + refs_.back().Length;
    // All references are checked before the first is stored, so a throw here leaves the topic as
    // it was.
    for (const TCrossRef& r : refs) {
        if (r.Length == 0 || r.Offset < 0 || size_t(r.Offset) + r.Length > text.size() || length_ + r.Offset < end) {
            throw std::invalid_argument("cross reference outside its paragraph or out of order");
        }
        end = length_ + r.Offset + r.Length;
    }
    for (TCrossRef r : refs) {
        // From paragraph to topic offsets: with 100 characters already held, offset 5 becomes 105.
        // length_ must therefore grow only after this loop.
        r.Offset += length_;
        refs_.push_back(r);
    }
    length_ += int32_t(text.size());
    paragraphs_.push_back({std::move(text), wrap});
    // Layout raises every width to at least 1, so 0 matches none and forces a new layout.
    layoutWidth_ = 0;
}

// The returned lines belong to the cache: a call with another width, or one after AddParagraph,
// refills them, so callers must not hold the reference across it.
const std::vector<THelpLine>& THelpTopic::Layout(int width) const
{
    width = std::max(width, 1);
    if (layoutWidth_ == width) return layout_;
    layout_.clear();
    layoutWidth_ = width;

    auto insideRef = [this](int32_t pos) {
        return std::any_of(refs_.begin(), refs_.end(),
                           [pos](const TCrossRef& r) { return pos >= r.Offset && pos < r.Offset + r.Length; });
    };
    auto emit = [this](const std::string& t, size_t from, size_t to, int32_t base) {
        layout_.push_back({t.substr(from, to - from), base + int32_t(from)});
    };
    const size_t w = size_t(width);

    int32_t base = 0;
    for (size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i > 0) layout_.push_back({std::string(), -1});
        const THelpParagraph& para = paragraphs_[i];
        const std::string& t = para.Text;
        size_t s = 0;
        while (true) {
            size_t e = t.find('\n', s);
            if (e == std::string::npos) e = t.size();
            if (!para.Wrap || e - s <= w) {
                emit(t, s, e, base);
            } else {
                size_t p = s;
                while (p < e) {
                    if (e - p <= w) {
                        emit(t, p, e, base);
                        break;
                    }
                    // The last blank that lets the first width characters stand, outside the
                    // references if there is one.
                    size_t brk = std::string::npos;
                    // Starts at p + w, the character just past the line, because a blank there
                    // lets a full line stand. For "aaa bbb ccc" at width 7 the break is at 7,
                    // giving "aaa bbb" and then "ccc". k stays above p, so p moves on in each
                    // round.
                    for (size_t k = p + w; k > p && brk == std::string::npos; --k) {
                        if (t[k] == ' ' && !insideRef(base + int32_t(k))) brk = k;
                    }
                    for (size_t k = p + w; k > p && brk == std::string::npos; --k) {
                        if (t[k] == ' ') brk = k;
                    }
                    // Stands when no blank was found: the word is cut after w characters.
                    size_t end = p + w, next = p + w;
                    if (brk != std::string::npos) {
                        end = brk;
                        while (end > p && t[end - 1] == ' ') --end;
                        // The blanks of the break go on neither line, so the offsets of successive
                        // lines can leave gaps.
                        next = brk;
                        while (next < e && t[next] == ' ') ++next;
                    }
                    emit(t, p, end, base);
                    p = next;
                }
            }
            if (e == t.size()) break;
            s = e + 1;
        }
        base += int32_t(t.size());
    }
    return layout_;
}

std::string THelpTopic::GetLine(int n, int width) const
{
    const std::vector<THelpLine>& lines = Layout(width);
    return n >= 0 && n < int(lines.size()) ? lines[size_t(n)].Text : std::string();
}

// Can exceed width, because fixed paragraphs are not broken; the viewer takes its sideways limit
// from this.
int THelpTopic::MaxLineLength(int width) const
{
    size_t longest = 0;
    for (const THelpLine& l : Layout(width)) longest = std::max(longest, l.Text.size());
    return int(longest);
}

bool THelpTopic::GetCrossRef(int i, int width, TPoint& loc, int& length, uint16_t& ref) const
{
    if (i < 0 || i >= int(refs_.size())) return false;
    const TCrossRef& r = refs_[size_t(i)];
    const std::vector<THelpLine>& lines = Layout(width);
    // Kept when no line reaches past the reference's start, as for one on dropped trailing blanks.
    loc = {0, std::max(int(lines.size()) - 1, 0)};
    for (size_t y = 0; y < lines.size(); ++y) {
        const THelpLine& l = lines[y];
        if (l.Offset < 0 || r.Offset >= l.Offset + int32_t(l.Text.size())) continue;
        // A reference that begins on the blanks of a line break shows from the next line's start.
        loc = {std::max(r.Offset - l.Offset, 0), int(y)};
        break;
    }
    length = r.Length;
    ref = r.Ref;
    return true;
}

int THelpTopic::CrossRefAt(TPoint loc, int width) const
{
    const std::vector<THelpLine>& lines = Layout(width);
    if (loc.y < 0 || loc.y >= int(lines.size())) return -1;
    const THelpLine& l = lines[size_t(loc.y)];
    if (l.Offset < 0 || loc.x < 0 || loc.x >= int(l.Text.size())) return -1;
    int32_t pos = l.Offset + loc.x;
    for (size_t i = 0; i < refs_.size(); ++i) {
        if (pos >= refs_[i].Offset && pos < refs_[i].Offset + refs_[i].Length) return int(i);
    }
    return -1;
}
