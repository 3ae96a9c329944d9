// The resource file: its header, its index of keys and the objects read and written by key.
#include "tv/resource_file.h"

#include <algorithm>
#include <cstring>

#include "tv/indexed_file_header.h"

namespace {

// Keeps objects in one stream and finds them through a sorted index held in memory, which is read
// at construction. Put writes each object where the index stood and moves indexPos_ behind it, so
// after a Put the stream is a readable resource file again only once Flush, which the destructor
// also runs, has written the index and the header. Fail records an error for good and empties the
// index; from then on Get gives null, and Put and Flush do nothing.
constexpr TIndexedFileHeader fileHeader{{'V', 'R', 'E', 'Z'}, 1};
constexpr uint32_t HeaderSize = TIndexedFileHeader::Size;
// A key of one character with its two positions.
constexpr int32_t MinEntrySize = 2 + 8;

}  // namespace

TResourceFile::TResourceFile(std::unique_ptr<TStream> stream) : stream_(std::move(stream))
{
    if (stream_->Status != stOk) {
        Fail(stream_->Status, stream_->ErrorInfo);
        return;
    }
    ReadIndex();
}

TResourceFile::~TResourceFile()
{
    Flush();
}

void TResourceFile::Fail(int code, int info)
{
    status_ = code;
    errorInfo_ = info;
    index_.clear();
}

void TResourceFile::ReadIndex()
{
    TStream& s = *stream_;
    int32_t size = s.GetSize();
    // The first object will go right behind the room for the header, which Flush fills in.
    if (size == 0) {
        indexPos_ = HeaderSize;
        return;
    }
    uint32_t indexPos;
    if (!fileHeader.Read(s, indexPos)) {
        Fail(stReadError, s.Status != stOk ? s.ErrorInfo : 0);
        return;
    }
    s.Seek(int32_t(indexPos));
    int count = s.ReadU16();
    // An entry takes at least 10 bytes, so a count that the rest of the file cannot hold is
    // refused before the loop: 25 bytes after the count allow at most 2 keys.
    if (count > (size - int32_t(indexPos) - 2) / MinEntrySize) {
        Fail(stReadError, 0);
        return;
    }
    for (int i = 0; i < count && s.Status == stOk; ++i) {
        TEntry e;
        e.key = s.ReadStr();
        e.pos = s.ReadU32();
        e.size = s.ReadU32();
        // Strictly ascending, which also refuses duplicates; the binary searches depend on it.
        bool ordered = index_.empty() || index_.back().key < e.key;
        // An object needs at least the 2 bytes of its type number and must end at or before the
        // index. Testing e.pos > indexPos first keeps the subtraction from wrapping.
        if (e.key.empty() || !ordered || e.pos < HeaderSize || e.size < 2 || e.pos > indexPos ||
            e.size > indexPos - e.pos) {
            Fail(stReadError, 0);
            return;
        }
        index_.push_back(std::move(e));
    }
    if (s.Status != stOk || s.GetPos() != size) {
        Fail(stReadError, s.ErrorInfo);
        return;
    }
    indexPos_ = indexPos;
}

const std::string& TResourceFile::KeyAt(int index) const
{
    return index_.at(size_t(index)).key;
}

const TResourceFile::TEntry* TResourceFile::Find(std::string_view key) const
{
    auto it = std::lower_bound(index_.begin(), index_.end(), key,
                               [](const TEntry& e, std::string_view k) { return std::string_view(e.key) < k; });
    return it != index_.end() && it->key == key ? &*it : nullptr;
}

bool TResourceFile::Contains(std::string_view key) const
{
    return Find(key) != nullptr;
}

std::unique_ptr<TStreamable> TResourceFile::Get(std::string_view key)
{
    if (status_ != stOk) return nullptr;
    const TEntry* e = Find(key);
    if (!e) return nullptr;
    TStream& s = *stream_;
    // Clears the error an earlier Get may have left, so that one unreadable object does not block
    // the others.
    s.Reset();
    s.Seek(int32_t(e->pos));
    std::unique_ptr<TStreamable> obj = s.Get();
    // An object that read more or less than its recorded length is destroyed. The error goes to
    // the stream and not to status_, so the other keys stay usable.
    if (obj && s.GetPos() != int64_t(e->pos) + e->size) {
        s.Error(stReadError, 0);
        return nullptr;
    }
    return obj;
}

void TResourceFile::Put(const TStreamable* obj, std::string_view key)
{
    if (status_ != stOk) return;
    TStream& s = *stream_;
    // An error left by a Get concerned that object only.
    s.Reset();
    if (key.empty() || key.size() > 255) {
        Fail(stPutError, 0);
        return;
    }
    // Writes over the old index, which is still held in memory. When the key exists already, its
    // former object stays in the file with no entry pointing to it.
    s.Seek(int32_t(indexPos_));
    s.Put(obj);
    int32_t end = s.GetPos();
    if (s.Status != stOk) {
        Fail(s.Status, s.ErrorInfo);
        return;
    }
    TEntry e{std::string(key), indexPos_, uint32_t(end) - indexPos_};
    // The lower bound is either the entry to replace or the place where inserting keeps the order.
    auto it = std::lower_bound(index_.begin(), index_.end(), e.key,
                               [](const TEntry& x, const std::string& k) { return x.key < k; });
    if (it != index_.end() && it->key == e.key) {
        *it = std::move(e);
    } else {
        index_.insert(it, std::move(e));
    }
    indexPos_ = uint32_t(end);
    modified_ = true;
}

void TResourceFile::Flush()
{
    if (status_ != stOk || !modified_) return;
    TStream& s = *stream_;
    s.Reset();
    s.Seek(int32_t(indexPos_));
    s.WriteU16(uint16_t(index_.size()));
    for (const TEntry& e : index_) {
        s.WriteStr(e.key);
        s.WriteU32(e.pos);
        s.WriteU32(e.size);
    }
    // Cuts off whatever older content reaches past the new index, because ReadIndex accepts only a
    // file that ends with its index.
    s.Truncate();
    fileHeader.Write(s, indexPos_);
    s.Flush();
    if (s.Status != stOk) {
        Fail(s.Status, s.ErrorInfo);
        return;
    }
    modified_ = false;
}
