// The text form of the resources: its syntax tree, its errors with file and line, and its parser.
//
//     # A comment runs to the end of the line.
//     Hints = TStringList {
//         strings = [
//             (1001, "Apre un sistema salvato"),
//             (1002, "Salva il sistema"),
//         ]
//     }
//     DgEsempio = TDialog {
//         bounds = (0, 0, 50, 12)
//         title = "Informazioni"
//         options = ofCentered | 0x0400
//         views = [TStaticText { bounds = (2, 2, 48, 3), text = "\x03Velmar" }]
//     }
//
// A source is a sequence of resources "Key = Object". A key is a name or a quoted text, case sensitive.
// An object is a type name and its fields in braces, each "name = value"; fields may be separated by
// commas or semicolons. Values:
//   numbers   123, -5, 0x3D00
//   texts     "..." written in UTF-8 and kept in code page 437 (a character the code page lacks is an
//             error); escapes \" \\ \n \t and \xHH (that byte); texts side by side are joined
//   symbols   a name (true, false, nil, cmOK, ...) or names and numbers joined by | (flags)
//   tuples    (a, b, ...): rectangles (ax, ay, bx, by), pairs (key, text)
//   lists     [a, b, ...], with a comma after the last item allowed
//   objects   TypeName { ... }, nested at any depth
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct TRezPos {
    std::string file;
    int line = 0;
};

// "file:line: error: message", the form editors and build logs understand.
class TRezError : public std::runtime_error {
public:
    TRezError(const TRezPos& pos, const std::string& message);
    TRezPos Pos;
    std::string Message;
};

struct TRezField;

struct TRezValue {
    enum class Kind { Number, Text, Name, Flags, Tuple, List, Object };
    Kind kind = Kind::Number;
    TRezPos pos;
    int64_t number = 0;
    std::string text;              // Text: code page 437 bytes; Name: the name; Object: the type name
    std::vector<TRezValue> items;  // Tuple, List; Flags: its Name and Number terms
    std::vector<TRezField> fields;  // Object, in the order written

    const char* KindName() const;
};

struct TRezField {
    std::string name;
    TRezPos pos;
    TRezValue value;
};

struct TRezResource {
    std::string key;
    TRezPos pos;
    TRezValue object;
};

// Parses one source; the first error is thrown as TRezError.
std::vector<TRezResource> ParseRez(const std::string& text, const std::string& fileName);
