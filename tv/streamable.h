// Registered types: the base of every object kept in a stream, and the table of stream type numbers.
#pragma once

#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <utility>

class TStream;

// The tag of Load constructors. Every registered class has a constructor T(StreamableInit, TStream&)
// that reads what its Store writes: first its base class's fields (by calling the base's Load
// constructor), then its own, in the same order as Store.
struct StreamableInit {
    explicit StreamableInit() = default;
};
inline constexpr StreamableInit streamableInit{};

class TStreamable {
public:
    virtual ~TStreamable() = default;
    // Writes the object's fields (not its type number: TStream::Put writes that). A type that is only
    // read leaves this one, which puts the stream in error with stPutError.
    virtual void Store(TStream& s) const;

protected:
    TStreamable() = default;
    TStreamable(const TStreamable&) = default;
    TStreamable& operator=(const TStreamable&) = default;
};

using TLoadFunction = TStreamable* (*)(TStream& s);

// A registration: the number written before every object of the type, the C++ type (so that Put finds
// the number of an object from its dynamic type) and the function building one from a stream.
struct TStreamRec {
    uint16_t ObjType;
    std::type_index Type;
    TLoadFunction Load;  // null for a type that is only written
};

// Registers a type. A number 0, a type registered twice or a number registered twice is run-time
// error 212, with one exception: a type that is only written (no Load) may share its number with the
// one type that reads that form. The resource compiler's string-list maker writes what the program's
// string list reads, both as 52.
void RegisterType(const TStreamRec& rec);

template <class T>
TStreamable* LoadStreamable(TStream& s)
{
    return new T(streamableInit, s);
}

template <class T>
void RegisterType(uint16_t objType)
{
    RegisterType(TStreamRec{objType, typeid(T), &LoadStreamable<T>});
}

template <class T>
void RegisterWriterType(uint16_t objType)
{
    RegisterType(TStreamRec{objType, typeid(T), nullptr});
}

// Whether the group of registrations Group (the registering function itself) has run already: the
// first call says no and marks it run. The program, its tools and the tests ask for groups often.
template <auto Group>
bool AlreadyRegistered()
{
    static bool done = false;
    return std::exchange(done, true);
}

// The registration that reads objects of a number; null when none.
const TStreamRec* FindStreamType(uint16_t objType);
// The registration of a C++ type; null when it is not registered.
const TStreamRec* FindStreamType(std::type_index type);
