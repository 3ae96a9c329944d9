// The picture validator: a field's text must follow a picture such as "{#[#]}/{#[#]}/{####}".
#pragma once

#include <memory>
#include <string>

#include "tv/validator.h"

enum TPicResult {
    prComplete,     // the text fills the picture
    prIncomplete,   // the text is a beginning of the picture
    prEmpty,        // no text
    prError,        // the text cannot follow the picture
    prSyntax,       // the picture is wrong
    prAmbiguous,    // complete, though the picture could take more: Picture reports prComplete
    prIncompNoFill  // incomplete where no literal may be added: Picture reports prIncomplete
};

// The picture:
//   #  a digit            ?  a letter              &  a letter, upper-cased
//   @  any character      !  any character, upper-cased
//   ;  the next character stands for itself (";#" is a "#")
//   *n the next item n times; "*" alone, as many times as the text has it (none too)
//   [] an optional part   {} a group            ,  separates alternatives in a group or the picture
// Anything else is a literal: it matches itself in either case, and a blank typed in its place;
// the text then holds the picture's character.
// The text is matched from the left without going back: an optional part or an alternative that
// fits is taken, even if what follows would then fail ("[#]#" takes no single digit). Of several
// alternatives the first that fits is taken; one that the text only begins wins over a later one
// that ends before the text does.
// With auto-fill, a text that stops where the picture needs a literal gets all the literals that
// must follow ("12" in "{#[#]}/{#[#]}/{####}" becomes "12/"); none are added where an optional
// part or a repetition could still take the next character ("1" stays "1"), or at the start of a
// group; of alternatives the text begins, only the literals they all need are added.
// Stream form: the validator's (voFill says whether literals are filled in), then the picture.
class TPXPictureValidator : public TValidator {
public:
    // Sets voOnAppend, and voFill when autoFill; Status becomes vsSyntax when the picture is wrong.
    TPXPictureValidator(std::string picture, bool autoFill);
    TPXPictureValidator(StreamableInit, TStream& s);
    void Store(TStream& s) const override;
    ~TPXPictureValidator() override;

    void Error() override;
    // Picture gives no prError; the text may be completed (auto-fill with voFill, unless suppressFill).
    bool IsValidInput(std::string& s, bool suppressFill) override;
    // Complete or empty.
    bool IsValid(const std::string& s) override;

    // Matches input against the picture; input takes the upper-cased characters, the picture's
    // literals and, with autoFill, the added literals (unless the result is prError or prSyntax).
    // Never answers prAmbiguous or prIncompNoFill.
    virtual TPicResult Picture(std::string& input, bool autoFill);
    // Whether the picture is well formed: brackets and braces paired and nested, no ";" or "*"
    // without a following item, not empty, at most 200 levels deep.
    bool SyntaxCheck();

    std::string Pic;

    struct Node;

private:
    const Node* Root();

    std::unique_ptr<Node> root_;  // Pic parsed; null when it is wrong
    std::string parsedPic_;
    bool parsed_ = false;
};
