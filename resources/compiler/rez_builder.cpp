// The builders and symbols of the resource compiler, and the checked reading of field values.
#include "resources/compiler/rez_builder.h"

#include <map>

namespace {

// Keeps two tables for the whole process, type names to builders and symbol names to numbers, and
// turns parsed values into checked C++ ones. BuildRezObject finds the builder, wraps the value in
// a TRezNode and runs the builder on it. The node's accessors look up a field, mark it as read and
// hand its value to the Rez functions, which throw TRezError at the value's position for a wrong
// kind or range. Whatever a source names has to be registered before it is built.
std::map<std::string, TRezBuilder>& Builders()
{
    // Created on the first call, so a registration works however early it runs, even during the
    // initialisation of another source file's globals.
    static std::map<std::string, TRezBuilder> builders;
    return builders;
}

std::map<std::string, int64_t>& Symbols()
{
    // The words true and false are ordinary symbols, which is how RezBool can read them through
    // RezNumber.
    static std::map<std::string, int64_t> symbols = {{"true", 1}, {"false", 0}};
    return symbols;
}

[[noreturn]] void Expected(const TRezValue& v, const std::string& what)
{
    throw TRezError(v.pos, "expected " + what + ", found " + v.KindName());
}

int64_t SymbolValue(const TRezValue& name)
{
    auto it = Symbols().find(name.text);
    if (it == Symbols().end()) throw TRezError(name.pos, "unknown name '" + name.text + "'");
    return it->second;
}

}  // namespace

// --- values

int64_t RezNumber(const TRezValue& v, int64_t min, int64_t max)
{
    int64_t n = 0;
    switch (v.kind) {
    case TRezValue::Kind::Number: n = v.number; break;
    case TRezValue::Kind::Name:
    case TRezValue::Kind::Flags: n = RezFlags(v); break;
    default: Expected(v, "a number");
    }
    if (n < min || n > max) {
        throw TRezError(v.pos, "the number " + std::to_string(n) + " is outside " + std::to_string(min) + ".." +
                                   std::to_string(max));
    }
    return n;
}

std::string RezText(const TRezValue& v, size_t maxLen)
{
    if (v.kind != TRezValue::Kind::Text) Expected(v, "a text");
    if (v.text.size() > maxLen) {
        throw TRezError(v.pos, "the text has " + std::to_string(v.text.size()) + " characters, at most " +
                                   std::to_string(maxLen) + " fit");
    }
    return v.text;
}

bool RezBool(const TRezValue& v)
{
    return RezNumber(v, 0, 1) != 0;
}

uint32_t RezFlags(const TRezValue& v)
{
    switch (v.kind) {
    case TRezValue::Kind::Number:
        // The range is tested on the 64-bit number, before the cast: -1 would otherwise turn into
        // FFFFFFFFh unnoticed.
        if (v.number < 0 || v.number > 0xFFFFFFFF) throw TRezError(v.pos, "flags are 0..FFFFFFFFh");
        return uint32_t(v.number);
    case TRezValue::Kind::Name: return uint32_t(SymbolValue(v));
    case TRezValue::Kind::Flags: {
        uint32_t flags = 0;
        // Terms are combined with OR, so 1 and 4 give 5 and a repeated term changes nothing. Each
        // goes through RezFlags again and may itself be a number or a name.
        for (const TRezValue& term : v.items) flags |= RezFlags(term);
        return flags;
    }
    default: Expected(v, "flags");
    }
}

// The result refers to the items inside v, so it is valid only as long as the parsed value is.
const std::vector<TRezValue>& RezTuple(const TRezValue& v, size_t n)
{
    if (v.kind != TRezValue::Kind::Tuple) Expected(v, "a tuple of " + std::to_string(n));
    if (v.items.size() != n) {
        throw TRezError(v.pos, "expected a tuple of " + std::to_string(n) + ", found one of " + std::to_string(v.items.size()));
    }
    return v.items;
}

TRect RezRect(const TRezValue& v)
{
    if (v.kind != TRezValue::Kind::Tuple || v.items.size() != 4) {
        throw TRezError(v.pos, "expected a rectangle (ax, ay, bx, by)");
    }
    int c[4];
    for (int i = 0; i < 4; ++i) c[i] = int(RezNumber(v.items[size_t(i)], -32768, 32767));
    TRect r(c[0], c[1], c[2], c[3]);
    // Equal coordinates pass, so (5, 5, 5, 5) is a valid empty rectangle, while (10, 0, 5, 3) is
    // refused because 5 < 10.
    if (r.b.x < r.a.x || r.b.y < r.a.y) throw TRezError(v.pos, "a rectangle whose corners are the wrong way round");
    return r;
}

const std::vector<TRezValue>& RezList(const TRezValue& v)
{
    if (v.kind != TRezValue::Kind::List) Expected(v, "a list");
    return v.items;
}

// The parser delivers nil as a plain name, so it is recognised by its spelling, without a look in
// the symbol table.
bool RezIsNil(const TRezValue& v)
{
    return v.kind == TRezValue::Kind::Name && v.text == "nil";
}

std::unique_ptr<TStreamable> BuildRezObject(const TRezValue& v)
{
    if (RezIsNil(v)) return nullptr;
    if (v.kind != TRezValue::Kind::Object) Expected(v, "an object");
    auto it = Builders().find(v.text);
    if (it == Builders().end()) throw TRezError(v.pos, "no builder for the type " + v.text);
    TRezNode node(v);
    std::unique_ptr<TStreamable> obj = it->second(node);
    // This can only run after the builder, whose reads fill the set of used names. Nested objects
    // go through this function themselves and are checked with their own nodes.
    node.CheckAllUsed();
    // A null result is reserved for nil. If a builder's null were passed on, callers would take it
    // for a nil in the source.
    if (!obj) throw TRezError(v.pos, "the builder of " + v.text + " made nothing");
    return obj;
}

void RegisterRezBuilder(const std::string& typeName, TRezBuilder builder)
{
    if (!Builders().emplace(typeName, std::move(builder)).second) {
        throw std::logic_error("the resource builder " + typeName + " is registered twice");
    }
}

bool HasRezBuilder(const std::string& typeName)
{
    return Builders().count(typeName) != 0;
}

void RegisterRezSymbol(const std::string& name, int64_t value)
{
    auto [it, added] = Symbols().emplace(name, value);
    // Repeating a symbol with the same value is allowed, so several registration functions may
    // share one. Only a different value is an error.
    if (!added && it->second != value) {
        throw std::logic_error("the resource symbol " + name + " is registered with two values");
    }
}

// --- nodes

TRezNode::TRezNode(const TRezValue& object) : object_(object) {}

// Asking does not mark the field as read: a builder that only tests for it still fails in
// CheckAllUsed.
bool TRezNode::Has(const std::string& name) const
{
    for (const TRezField& f : object_.fields) {
        if (f.name == name) return true;
    }
    return false;
}

const TRezValue* TRezNode::OptionalField(const std::string& name)
{
    for (const TRezField& f : object_.fields) {
        if (f.name == name) {
            used_.insert(name);
            return &f.value;
        }
    }
    return nullptr;
}

const TRezValue& TRezNode::Field(const std::string& name)
{
    const TRezValue* v = OptionalField(name);
    if (!v) throw TRezError(object_.pos, object_.text + " needs the field '" + name + "'");
    return *v;
}

int64_t TRezNode::Number(const std::string& name, int64_t min, int64_t max)
{
    return RezNumber(Field(name), min, max);
}

int64_t TRezNode::Number(const std::string& name, int64_t min, int64_t max, int64_t otherwise)
{
    const TRezValue* v = OptionalField(name);
    // The default is returned without a range check, so a caller may use one outside min..max to
    // recognise a missing field.
    return v ? RezNumber(*v, min, max) : otherwise;
}

std::string TRezNode::Text(const std::string& name, size_t maxLen)
{
    return RezText(Field(name), maxLen);
}

std::string TRezNode::Text(const std::string& name, size_t maxLen, const std::string& otherwise)
{
    const TRezValue* v = OptionalField(name);
    return v ? RezText(*v, maxLen) : otherwise;
}

bool TRezNode::Bool(const std::string& name, bool otherwise)
{
    const TRezValue* v = OptionalField(name);
    return v ? RezBool(*v) : otherwise;
}

uint32_t TRezNode::Flags(const std::string& name, uint32_t otherwise)
{
    const TRezValue* v = OptionalField(name);
    return v ? RezFlags(*v) : otherwise;
}

TRect TRezNode::Rect(const std::string& name)
{
    return RezRect(Field(name));
}

const std::vector<TRezValue>& TRezNode::List(const std::string& name)
{
    return RezList(Field(name));
}

std::vector<std::string> TRezNode::Texts(const std::string& name, size_t maxLen)
{
    std::vector<std::string> texts;
    for (const TRezValue& v : List(name)) texts.push_back(RezText(v, maxLen));
    return texts;
}

const std::vector<TRezValue>& TRezNode::ListOr(const std::string& name)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<TRezValue> none;
    const TRezValue* v = OptionalField(name);
    return v ? RezList(*v) : none;
}

void TRezNode::CheckAllUsed() const
{
    for (const TRezField& f : object_.fields) {
        if (used_.count(f.name) == 0) throw TRezError(f.pos, "unknown field '" + f.name + "' for " + object_.text);
    }
}
