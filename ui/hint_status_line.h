// The program's status line: after the keys, the hint of the current help context from "Hints"
// (the main menu, Totocalcio, Totip, Enalotto) or "Hints2" (Totogol, Tris, Lotto).
#pragma once

#include <string>
#include <string_view>

#include "ui/message_status_line.h"

class TStringList;

// The hint of the bare desktop while a game is current.
constexpr uint16_t hcGameDesktopHint = 6;

class THintStatusLine : public TMessageStatusLine {
public:
    using TMessageStatusLine::TMessageStatusLine;
    // The notice while there is one, else the hint of the help context.
    std::string Hint(uint16_t helpCtx) override;
    // A key or a click ends the notice.
    void HandleEvent(TEvent& event) override;

    // A word for the user about what a command just did without showing anything else: it stands in
    // place of the hint until the next key or click.
    static inline std::string Notice;

    // The hint lists, loaded with the status line: "Hints" for the main menu and games 1..3, "Hints2"
    // for 4..6.
    static TStringList* Hints;
    static TStringList* Hints2;
};

// Puts the notice (code page 437) on the status line at once.
void ShowStatusNotice(std::string_view text);

// Registers the stream types of the shell's own views: the status line and the dialog indicators.
void RegisterShellTypes();
