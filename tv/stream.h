// The stream: bytes in and out with a sticky error status, little-endian fields, registered objects and
// the pointers between the views of a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/geometry.h"
#include "tv/streamable.h"

// Status codes.
enum : int {
    stOk = 0,
    stError = -1,       // access error (a seek before the start, an operation the stream cannot do)
    stInitError = -2,   // the stream could not be opened
    stReadError = -3,   // read beyond the end, or the system refused the read
    stWriteError = -4,  // the system refused the write
    stGetError = -5,    // Get met an unregistered type number or a bad sub-view reference
    stPutError = -6,    // Put met an unregistered type, or a type that cannot be written
};

// Open modes of the file streams: the DOS function numbers.
enum : uint16_t {
    stCreate = 0x3C00,     // create, or empty an existing file; read and write
    stOpenRead = 0x3D00,   // an existing file, read only
    stOpenWrite = 0x3D01,  // an existing file, write only
    stOpen = 0x3D02,       // an existing file, read and write
    // Ours: like stCreate, but the data goes to a temporary file beside the named one, which Commit puts
    // in its place. Until then, and whenever Commit fails, the old file stays as it was.
    stCreateSafe = 0x3C80,
};

// The stream's contract, which every derived stream keeps:
// - once Status is not stOk nothing happens any more until Reset: a read gives zeros, a write, seek,
//   truncation or flush does nothing, GetPos and GetSize give -1;
// - a read that cannot give all the bytes asked for (the end of the data, a system error) gives none:
//   the whole record is filled with zeros and Status becomes stReadError;
// - callers test Status once after a whole record or file, and report the error with their own message.
class TStream {
public:
    TStream();
    virtual ~TStream();
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    int Status = stOk;
    int ErrorInfo = 0;  // the system's error number, or the type number that Get or Put refused
    // Records an error; a derived stream may override it to report the error too.
    virtual void Error(int code, int info);
    void Reset();

    // Raw bytes. Virtual so that a derived stream can transform what goes through (the configuration
    // file's scrambling stream); every typed helper below goes through them.
    virtual void Read(void* buf, size_t count);
    virtual void Write(const void* buf, size_t count);
    void Seek(int32_t pos);
    int32_t GetPos();
    int32_t GetSize();
    // Cuts the data at the current position.
    void Truncate();
    // Writes what a buffer holds.
    void Flush();
    // The bytes between the position and the end (0 in error): the bound of a count read from a file.
    int32_t Remaining();

    // Little-endian fields.
    uint8_t ReadU8();
    int8_t ReadI8();
    uint16_t ReadU16();
    int16_t ReadI16();
    uint32_t ReadU32();
    int32_t ReadI32();
    bool ReadBool();  // one byte, anything but 0 is true
    TPoint ReadPoint();  // x, y as 16-bit integers
    TRect ReadRect();    // a.x, a.y, b.x, b.y as 16-bit integers
    void WriteU8(uint8_t v);
    void WriteI8(int8_t v);
    void WriteU16(uint16_t v);
    void WriteI16(int16_t v);
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v);
    void WriteBool(bool v);
    void WritePoint(TPoint p);
    void WriteRect(const TRect& r);

    // A string[n] field of a record: a length byte and n characters, n + 1 bytes whatever the length.
    // A length byte above n is cut to n. Writing cuts the text to n and pads the field with zeros.
    std::string ReadString(size_t n);
    void WriteString(std::string_view s, size_t n);
    // The length-prefixed strings of objects: a length byte and as many characters (at most 255; a
    // longer text is cut).
    std::string ReadStr();
    void WriteStr(std::string_view s);
    // Long strings of objects: a 16-bit length and as many characters.
    std::string StrRead();
    void StrWrite(std::string_view s);

    // --- registered objects
    // Reads a 16-bit type number and builds the object with that type's Load; 0 is the nil object.
    // An unregistered number gives nil with stGetError (ErrorInfo = the number). An object whose
    // reading put the stream in error is destroyed and nil is given: a damaged object never reaches
    // the program half built.
    std::unique_ptr<TStreamable> Get();
    // Get, and the object only when it is a T; another type is destroyed, with stGetError.
    template <class T>
    std::unique_ptr<T> GetAs();
    // Writes the object's type number and its Store; nil writes 0. An unregistered type writes nothing
    // and sets stPutError.
    void Put(const TStreamable* obj);

    // --- the views of a group and the pointers between them
    // Every object that Get builds, and every object that Put writes, has a frame on the stream while
    // its Load constructor or its Store runs: a group keeps the list of its subviews there, and a
    // pointer to a view of the group is written as the view's position in that list (from 1; 0 is nil).
    //
    // A group's Load constructor, after the fields of its own base:
    //     uint16_t count = s.ReadU16();
    //     for (uint16_t i = 0; i < count && s.Status == stOk; ++i) {
    //         std::unique_ptr<TView> v = s.GetAs<TView>();
    //         if (!v) break;
    //         s.AddSubView(v.get());
    //         ... insert v.release() at the end of the insertion order ...
    //     }
    //     s.GetSubViewPtr(Current);   // the group's own pointers, once its subviews are there
    // and its Store:
    //     s.SetSubViews(the subviews in insertion order);
    //     s.WriteU16(count); for each subview in insertion order: s.Put(view);
    //     s.PutSubViewPtr(Current);
    // A class derived from a group reads and writes its own pointers to the group's subviews the same
    // way after the base's Load or Store (a dialog's CountText, EditPanel, ...).
    //
    // A view that points to a peer, another subview of the group that owns it (a label's Link, a list
    // viewer's scroll bars, a drop-down button's input line), writes it with PutPeerViewPtr and reads it
    // with GetPeerViewPtr. The peer may come later in the group (a label before its control): the
    // pointer is then set when the group has been read to the end, before the group's Get returns.
    // Pointers are checked for their type (a T that is not what the position holds is stGetError), as
    // are positions beyond the group's subviews. A Load never calls Reset.
    void AddSubView(TStreamable* view);
    void SetSubViews(std::vector<const TStreamable*> views);
    template <class T>
    void GetSubViewPtr(T*& ref);
    template <class T>
    void GetPeerViewPtr(T*& ref);
    void PutSubViewPtr(const TStreamable* view);
    void PutPeerViewPtr(const TStreamable* view);

protected:
    // The primitives of a derived stream, called only while Status is stOk. DoRead gives exactly count
    // bytes or fails; a primitive that fails may call Error itself with the system's error number,
    // otherwise the caller records the generic code (stReadError, stWriteError, stError).
    virtual bool DoRead(void* buf, size_t count) = 0;
    virtual bool DoWrite(const void* buf, size_t count) = 0;
    virtual bool DoSeek(int32_t pos) = 0;
    virtual int32_t DoGetPos() = 0;
    virtual int32_t DoGetSize() = 0;
    virtual bool DoTruncate() = 0;
    virtual bool DoFlush();

private:
    using TSetter = std::function<bool(TStreamable*)>;
    struct TFixup {
        uint16_t index;
        TSetter set;
    };
    struct TFrame {
        std::vector<TStreamable*> loaded;      // Get: the subviews read so far
        std::vector<const TStreamable*> stored;  // Put: the subviews being written
        std::vector<TFixup> fixups;
    };
    class TFrameGuard;

    TFrame* Frame(bool peer);
    void ReadViewRef(bool peer, TSetter set);
    void WriteViewRef(bool peer, const TStreamable* view);
    void ResolveFixups(TFrame& frame);

    std::vector<TFrame> frames_;
};

template <class T>
std::unique_ptr<T> TStream::GetAs()
{
    std::unique_ptr<TStreamable> obj = Get();
    if (!obj) return nullptr;
    T* p = dynamic_cast<T*>(obj.get());
    if (!p) {
        Error(stGetError, 0);
        return nullptr;
    }
    obj.release();
    return std::unique_ptr<T>(p);
}

template <class T>
void TStream::GetSubViewPtr(T*& ref)
{
    ref = nullptr;
    ReadViewRef(false, [&ref](TStreamable* p) { return (ref = dynamic_cast<T*>(p)) != nullptr; });
}

template <class T>
void TStream::GetPeerViewPtr(T*& ref)
{
    ref = nullptr;
    ReadViewRef(true, [&ref](TStreamable* p) { return (ref = dynamic_cast<T*>(p)) != nullptr; });
}
