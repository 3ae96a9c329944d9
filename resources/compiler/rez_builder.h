// The builders of the resource compiler: for each type name, the function that turns a parsed object
// into the C++ object whose own Store then writes it; and the symbols that name numbers and flags.
//
// Adding a type is one function registered by name, for example in the library that defines the type
// (the constructor and its arguments being that type's own):
//
//     void RegisterDialogRezBuilders()
//     {
//         RegisterRezBuilder("TButton", [](TRezNode& n) -> std::unique_ptr<TStreamable> {
//             return std::make_unique<TButton>(n.Rect("bounds"), n.Text("title", 255),
//                                              uint16_t(n.Number("command", 0, 65535)),
//                                              uint16_t(n.Flags("flags", 0)));
//         });
//         RegisterRezSymbol("bfDefault", bfDefault);
//     }
//
// and called from resources/compiler/main.cpp next to RegisterStandardRezBuilders. The type itself must
// be registered for streams (RegisterType) in the compiler too, or Put refuses it. Every field of the
// source must be read by the builder: a field it did not ask for is reported as unknown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/compiler/rez_syntax.h"
#include "tv/geometry.h"
#include "tv/streamable.h"

// The fields of one object as its builder reads them; every accessor throws TRezError at the line of
// the field (or of the object, for a field that is missing).
class TRezNode {
public:
    explicit TRezNode(const TRezValue& object);

    const std::string& TypeName() const { return object_.text; }
    const TRezPos& Pos() const { return object_.pos; }
    bool Has(const std::string& name) const;
    // The field's value; an error when it is missing.
    const TRezValue& Field(const std::string& name);
    // The field's value, or null.
    const TRezValue* OptionalField(const std::string& name);

    int64_t Number(const std::string& name, int64_t min, int64_t max);
    int64_t Number(const std::string& name, int64_t min, int64_t max, int64_t otherwise);
    // A text of at most maxLen characters (code page 437).
    std::string Text(const std::string& name, size_t maxLen);
    std::string Text(const std::string& name, size_t maxLen, const std::string& otherwise);
    bool Bool(const std::string& name, bool otherwise);
    uint32_t Flags(const std::string& name, uint32_t otherwise);
    TRect Rect(const std::string& name);
    const std::vector<TRezValue>& List(const std::string& name);
    // A list of texts of at most maxLen characters each.
    std::vector<std::string> Texts(const std::string& name, size_t maxLen);
    // An empty list when the field is missing.
    const std::vector<TRezValue>& ListOr(const std::string& name);

    // Throws for the first field that no accessor asked for. BuildRezObject calls it once the builder
    // is done; a builder calls it only for the nodes it makes itself (the items of a list, say).
    void CheckAllUsed() const;

private:
    const TRezValue& object_;
    std::set<std::string> used_;
};

// Reading single values, with the value's line in the errors.
int64_t RezNumber(const TRezValue& v, int64_t min, int64_t max);  // a number, a symbol or flags
std::string RezText(const TRezValue& v, size_t maxLen);
bool RezBool(const TRezValue& v);  // true, false, 1 or 0
uint32_t RezFlags(const TRezValue& v);
TRect RezRect(const TRezValue& v);
// The items of a tuple of exactly n values.
const std::vector<TRezValue>& RezTuple(const TRezValue& v, size_t n);
const std::vector<TRezValue>& RezList(const TRezValue& v);
bool RezIsNil(const TRezValue& v);

// Builds an object with the builder of its type name; nil for the name nil.
std::unique_ptr<TStreamable> BuildRezObject(const TRezValue& v);
// Builds it and checks that it is a T ("what" names it in the error).
template <class T>
std::unique_ptr<T> BuildRezObjectAs(const TRezValue& v, const std::string& what);

using TRezBuilder = std::function<std::unique_ptr<TStreamable>(TRezNode& node)>;

// Registering a type name or a symbol twice (a symbol with another value) is a fault of the compiler's
// own code: std::logic_error.
void RegisterRezBuilder(const std::string& typeName, TRezBuilder builder);
bool HasRezBuilder(const std::string& typeName);
void RegisterRezSymbol(const std::string& name, int64_t value);

template <class T>
std::unique_ptr<T> BuildRezObjectAs(const TRezValue& v, const std::string& what)
{
    std::unique_ptr<TStreamable> obj = BuildRezObject(v);
    if (!obj) return nullptr;
    T* p = dynamic_cast<T*>(obj.get());
    if (!p) throw TRezError(v.pos, v.text + " cannot stand as " + what);
    obj.release();
    return std::unique_ptr<T>(p);
}
