// The text form of the help: topics headed by their help contexts, with paragraphs, fixed lines and
// cross references, and its parser with errors by file and line.
//
//     # A line that begins with '#' is a comment.
//     .topic 5 Desktop
//     Il desktop
//
//     Running text: the lines of a paragraph are joined and wrap to the window's width; a blank line
//     ends the paragraph. A cross reference is written {visible text:target}, the target being a help
//     context ({la finestra di aiuto:4}) or the name of a topic ({come usare l'aiuto:ComeUsareAiuto}).
//
//     |  F1      Aiuto sull'argomento corrente
//     |  Alt-X   Esce dal programma
//
// ".topic CONTEXTS [NAME]" starts a topic. CONTEXTS is one help context (0..65535) or several, written
// with commas and ranges ("1801-1920,1894"): they all show the topic. NAME (letters, digits and '_',
// not beginning with a digit) lets references name the topic instead of its context.
// A line beginning with '|' is a fixed line: what follows the '|' stays as written (a table, a list of
// keys); consecutive fixed lines make one fixed paragraph. "{{" and "}}" write the braces themselves.
// The text is UTF-8 and must keep to the characters of code page 437; a tab stands for the blanks up
// to the next multiple of 8 in a fixed line and for one blank in running text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct THelpPos {
    std::string file;
    int line = 0;
};

struct THelpDiagnostic {
    THelpPos pos;
    std::string message;
    // "file:line: error: message", the form editors and build logs understand ("file: error: ..."
    // for a fault of a whole file, whose line is 0).
    std::string Text() const;
};

// A cross reference as written: its place in the paragraph's text and its target, a context in
// digits or a topic's name.
struct THelpSourceRef {
    int32_t offset = 0;
    uint16_t length = 0;
    std::string target;
    THelpPos pos;
};

struct THelpSourceParagraph {
    std::string text;  // code page 437
    bool wrap = true;
    std::vector<THelpSourceRef> refs;
};

struct THelpSourceTopic {
    std::vector<uint16_t> contexts;  // as written, without repeats
    std::string name;                // empty when the topic has none
    THelpPos pos;                    // the ".topic" line
    std::vector<THelpSourceParagraph> paragraphs;
};

// A help context written in digits (0..65535); false when s is not one.
bool ParseHelpContext(const std::string& s, uint16_t& context);

// Parses one source. Every fault is added to errors and parsing goes on with the next line, so that
// one source's faults are all reported at once.
std::vector<THelpSourceTopic> ParseHelpSource(const std::string& text, const std::string& fileName,
                                              std::vector<THelpDiagnostic>& errors);
