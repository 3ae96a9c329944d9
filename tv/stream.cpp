// The stream's status contract, its little-endian fields, and registered objects with their view pointers.
#include "tv/stream.h"

#include <algorithm>
#include <cstring>

// Pushes a frame for one object and takes it away again, also when a Load throws.
class TStream::TFrameGuard {
public:
    // Gives derived streams one error rule and builds typed fields, strings and objects on their
    // raw Do primitives. The typed helpers go through the virtual Read and Write, which transfer
    // nothing once Status is set. Get and Put hold a frame on frames_ while an object loads or
    // stores, and nested calls for subviews stack further frames on top. Through these frames,
    // pointers between views become positions in the group's list, and those that point forward
    // wait as fixups until the group has loaded.
    explicit TFrameGuard(TStream& s) : s_(s) { s_.frames_.emplace_back(); }
    ~TFrameGuard() { s_.frames_.pop_back(); }
    TFrameGuard(const TFrameGuard&) = delete;
    TFrameGuard& operator=(const TFrameGuard&) = delete;

private:
    TStream& s_;
};

TStream::TStream() = default;
TStream::~TStream() = default;

void TStream::Error(int code, int info)
{
    Status = code;
    ErrorInfo = info;
}

void TStream::Reset()
{
    Status = stOk;
    ErrorInfo = 0;
}

bool TStream::DoFlush()
{
    return true;
}

void TStream::Read(void* buf, size_t count)
{
    if (count == 0) return;
    // DoRead may have recorded its own error, so Status is tested again before the generic code is
    // set. Bytes of a partial read are wiped by the zero fill.
    if (Status == stOk && !DoRead(buf, count) && Status == stOk) Error(stReadError, 0);
    if (Status != stOk) std::memset(buf, 0, count);
}

void TStream::Write(const void* buf, size_t count)
{
    if (count == 0 || Status != stOk) return;
    if (!DoWrite(buf, count) && Status == stOk) Error(stWriteError, 0);
}

void TStream::Seek(int32_t pos)
{
    if (Status != stOk) return;
    if ((pos < 0 || !DoSeek(pos)) && Status == stOk) Error(stError, 0);
}

int32_t TStream::GetPos()
{
    return Status == stOk ? DoGetPos() : -1;
}

int32_t TStream::GetSize()
{
    return Status == stOk ? DoGetSize() : -1;
}

void TStream::Truncate()
{
    if (Status == stOk && !DoTruncate() && Status == stOk) Error(stError, 0);
}

void TStream::Flush()
{
    if (Status == stOk && !DoFlush() && Status == stOk) Error(stWriteError, 0);
}

int32_t TStream::Remaining()
{
    if (Status != stOk) return 0;
    return std::max<int32_t>(0, DoGetSize() - DoGetPos());
}

uint8_t TStream::ReadU8()
{
    uint8_t b = 0;
    Read(&b, 1);
    return b;
}

int8_t TStream::ReadI8()
{
    return int8_t(ReadU8());
}

uint16_t TStream::ReadU16()
{
    uint8_t b[2];
    Read(b, 2);
    return uint16_t(b[0] | (b[1] << 8));
}

int16_t TStream::ReadI16()
{
    return int16_t(ReadU16());
}

uint32_t TStream::ReadU32()
{
    uint8_t b[4];
    Read(b, 4);
    // Widened before the shift: a byte of 0x80 or more shifted by 24 would not fit an int. The
    // bytes 78 56 34 12 read as 0x12345678.
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

int32_t TStream::ReadI32()
{
    return int32_t(ReadU32());
}

bool TStream::ReadBool()
{
    return ReadU8() != 0;
}

TPoint TStream::ReadPoint()
{
    TPoint p;
    p.x = ReadI16();
    p.y = ReadI16();
    return p;
}

TRect TStream::ReadRect()
{
    // Read into locals because C++ leaves the order of evaluating function arguments open.
    TPoint a = ReadPoint();
    TPoint b = ReadPoint();
    return TRect(a, b);
}

void TStream::WriteU8(uint8_t v)
{
    Write(&v, 1);
}

void TStream::WriteI8(int8_t v)
{
    WriteU8(uint8_t(v));
}

void TStream::WriteU16(uint16_t v)
{
    uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    Write(b, 2);
}

void TStream::WriteI16(int16_t v)
{
    WriteU16(uint16_t(v));
}

void TStream::WriteU32(uint32_t v)
{
    uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Write(b, 4);
}

void TStream::WriteI32(int32_t v)
{
    WriteU32(uint32_t(v));
}

void TStream::WriteBool(bool v)
{
    WriteU8(v ? 1 : 0);
}

void TStream::WritePoint(TPoint p)
{
    WriteI16(int16_t(p.x));
    WriteI16(int16_t(p.y));
}

void TStream::WriteRect(const TRect& r)
{
    WritePoint(r.a);
    WritePoint(r.b);
}

std::string TStream::ReadString(size_t n)
{
    std::string field(n + 1, '\0');
    Read(field.data(), field.size());
    // The cast keeps lengths above 127 from turning negative where char is signed. With n = 10, a
    // length byte of 200 gives 10 characters, and 11 bytes are consumed either way.
    size_t len = std::min<size_t>(uint8_t(field[0]), n);
    return field.substr(1, len);
}

void TStream::WriteString(std::string_view s, size_t n)
{
    std::string field(n + 1, '\0');
    // The length must fit one byte, so 255 is the limit even when n is larger; the field still
    // takes n + 1 bytes.
    size_t len = std::min({s.size(), n, size_t(255)});
    field[0] = char(len);
    std::memcpy(field.data() + 1, s.data(), len);
    Write(field.data(), field.size());
}

std::string TStream::ReadStr()
{
    std::string s(ReadU8(), '\0');
    Read(s.data(), s.size());
    return Status == stOk ? s : std::string();
}

void TStream::WriteStr(std::string_view s)
{
    size_t len = std::min<size_t>(s.size(), 255);
    WriteU8(uint8_t(len));
    Write(s.data(), len);
}

std::string TStream::StrRead()
{
    uint16_t len = ReadU16();
    // A length beyond the data fails before memory is taken for it.
    if (len > Remaining()) {
        if (Status == stOk) Error(stReadError, 0);
        return {};
    }
    std::string s(len, '\0');
    Read(s.data(), s.size());
    return Status == stOk ? s : std::string();
}

void TStream::StrWrite(std::string_view s)
{
    size_t len = std::min<size_t>(s.size(), 0xFFFF);
    WriteU16(uint16_t(len));
    Write(s.data(), len);
}

std::unique_ptr<TStreamable> TStream::Get()
{
    uint16_t objType = ReadU16();
    if (Status != stOk || objType == 0) return nullptr;
    const TStreamRec* rec = FindStreamType(objType);
    if (!rec) {
        Error(stGetError, objType);
        return nullptr;
    }
    TFrameGuard guard(*this);
    std::unique_ptr<TStreamable> obj(rec->Load(*this));
    // Must run after Load, when the list of subviews is complete, and while the frame is still on
    // the stack.
    if (Status == stOk) ResolveFixups(frames_.back());
    if (Status != stOk) return nullptr;
    return obj;
}

void TStream::Put(const TStreamable* obj)
{
    if (Status != stOk) return;
    if (!obj) {
        WriteU16(0);
        return;
    }
    // This is the object's dynamic type, so a descendant needs its own registration.
    const TStreamRec* rec = FindStreamType(std::type_index(typeid(*obj)));
    if (!rec) {
        Error(stPutError, 0);
        return;
    }
    WriteU16(rec->ObjType);
    TFrameGuard guard(*this);
    obj->Store(*this);
}

TStream::TFrame* TStream::Frame(bool peer)
{
    // While a subview loads or stores, its own frame is on top and the group's lies one below,
    // hence depth 2 for a peer. The pointer holds only until frames_ grows or shrinks.
    size_t depth = peer ? 2 : 1;
    return frames_.size() >= depth ? &frames_[frames_.size() - depth] : nullptr;
}

void TStream::AddSubView(TStreamable* view)
{
    if (TFrame* f = Frame(false)) f->loaded.push_back(view);
}

void TStream::SetSubViews(std::vector<const TStreamable*> views)
{
    if (TFrame* f = Frame(false)) f->stored = std::move(views);
}

void TStream::ReadViewRef(bool peer, TSetter set)
{
    uint16_t index = ReadU16();
    if (Status != stOk || index == 0) return;
    TFrame* f = Frame(peer);
    // A view read on its own, outside any group, has no peers: its pointers stay nil.
    if (!f) return;
    // Positions count from 1. A label read second that links to view 3 finds one loaded view, so
    // the link is queued; a reference to view 1 is set at once.
    if (index <= f->loaded.size()) {
        if (!set(f->loaded[index - 1])) Error(stGetError, index);
    } else {
        f->fixups.push_back({index, std::move(set)});
    }
}

void TStream::ResolveFixups(TFrame& frame)
{
    for (TFixup& fixup : frame.fixups) {
        // A position still beyond the list, or a view of the wrong type, puts the stream in error,
        // and Get then destroys the object.
        if (fixup.index > frame.loaded.size() || !fixup.set(frame.loaded[fixup.index - 1])) {
            Error(stGetError, fixup.index);
            return;
        }
    }
}

void TStream::WriteViewRef(bool peer, const TStreamable* view)
{
    if (Status != stOk) return;
    uint16_t index = 0;
    if (view) {
        TFrame* f = Frame(peer);
        if (f) {
            // The group must call SetSubViews before it puts its subviews, or the view is not
            // found and the write fails.
            auto it = std::find(f->stored.begin(), f->stored.end(), view);
            if (it != f->stored.end()) index = uint16_t(it - f->stored.begin() + 1);
        }
        // A pointer to a view outside the group could not be read back.
        if (index == 0) {
            Error(stPutError, 0);
            return;
        }
    }
    WriteU16(index);
}

void TStream::PutSubViewPtr(const TStreamable* view)
{
    WriteViewRef(false, view);
}

void TStream::PutPeerViewPtr(const TStreamable* view)
{
    WriteViewRef(true, view);
}
