// The program's status line: after the keys, the hint of the current help context from "Hints"
// (the main menu, Totocalcio, Totip, Enalotto) or "Hints2" (Totogol, Tris, Lotto).
#pragma once

#include "ui/message_status_line.h"

class TStringList;

// The hint of the bare desktop while a game is current.
constexpr uint16_t hcGameDesktopHint = 6;

class THintStatusLine : public TMessageStatusLine {
public:
    using TMessageStatusLine::TMessageStatusLine;
    std::string Hint(uint16_t helpCtx) override;

    // The hint lists, loaded with the status line: "Hints" for the main menu and games 1..3, "Hints2"
    // for 4..6.
    static TStringList* Hints;
    static TStringList* Hints2;
};

// Registers the stream types of the shell's own views: the status line and the dialog indicators.
void RegisterShellTypes();
