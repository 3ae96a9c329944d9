// The resource file: registered objects stored under case-sensitive string keys ("MenuBarPrinc",
// "DgInfo") and read back by key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/stream.h"

// The file (ours), little-endian:
//   offset 0, 4 bytes   the signature "VREZ"
//   offset 4, 2 bytes   the format version, 1
//   offset 6, 4 bytes   the position of the index
//   offset 10           the objects one after the other, each as TStream::Put writes it: its 16-bit type
//                       number, then what its Store writes
//   the index           the number of keys (16 bits), then for each key in ascending byte order: the key
//                       (a length byte and 1..255 characters), the position of its object (32 bits)
//                       and the object's length in bytes (32 bits); the index ends the file.
// An empty stream is an empty resource file, to which Put adds objects.
class TResourceFile {
public:
    // Takes the stream (a TBufStream with a 4,096-byte buffer for the program's VELMAR.REZ) and reads
    // the index. When the stream did not open, or holds no resource file or a damaged one, Status tells
    // it and every Get gives nil.
    explicit TResourceFile(std::unique_ptr<TStream> stream);
    // Flushes what Put added.
    ~TResourceFile();
    TResourceFile(const TResourceFile&) = delete;
    TResourceFile& operator=(const TResourceFile&) = delete;

    // stOk; stInitError when the stream did not open (ErrorInfo: the system's error number);
    // stReadError for a stream that is not a resource file or whose index is damaged; the stream's
    // error when a Put or a Flush failed.
    int Status() const { return status_; }
    int ErrorInfo() const { return errorInfo_; }

    int Count() const { return int(index_.size()); }
    // The keys in ascending byte order.
    const std::string& KeyAt(int index) const;
    bool Contains(std::string_view key) const;

    // The object stored under key, nil for a key that is not there. A key whose object cannot be read
    // (an unregistered type, a Load that does not read exactly what was stored) gives nil too, and
    // Stream().Status says why; the next Get starts afresh.
    std::unique_ptr<TStreamable> Get(std::string_view key);
    template <class T>
    std::unique_ptr<T> GetAs(std::string_view key);

    // Stores obj under key (1..255 characters), replacing what the key held.
    void Put(const TStreamable* obj, std::string_view key);
    // Writes the index and the header after Puts.
    void Flush();

    TStream& Stream() { return *stream_; }

private:
    struct TEntry {
        std::string key;
        uint32_t pos;
        uint32_t size;
    };
    const TEntry* Find(std::string_view key) const;
    void ReadIndex();
    void Fail(int code, int info);

    std::unique_ptr<TStream> stream_;
    std::vector<TEntry> index_;
    int status_ = stOk;
    int errorInfo_ = 0;
    uint32_t indexPos_ = 0;
    bool modified_ = false;
};

template <class T>
std::unique_ptr<T> TResourceFile::GetAs(std::string_view key)
{
    std::unique_ptr<TStreamable> obj = Get(key);
    T* p = dynamic_cast<T*>(obj.get());
    if (!p) {
        if (obj) stream_->Error(stGetError, 0);
        return nullptr;
    }
    obj.release();
    return std::unique_ptr<T>(p);
}
