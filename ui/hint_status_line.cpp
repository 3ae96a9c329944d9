// The hints of the status line.
#include "ui/hint_status_line.h"

#include "tv/program.h"
#include "tv/stream.h"
#include "tv/string_list.h"
#include "ui/dialog_indicators.h"
#include "ui/shell_state.h"

// Chooses the status line's text and registers the shell's stream types. A notice set by
// ShowStatusNotice is shared by all status lines and hides the hint until HandleEvent sees a key
// or click.
TStringList* THintStatusLine::Hints = nullptr;
TStringList* THintStatusLine::Hints2 = nullptr;

std::string THintStatusLine::Hint(uint16_t helpCtx)
{
    if (!Notice.empty()) return Notice;
    TStringList* list = Shell().CurrentGame <= TGame::Enalotto ? Hints : Hints2;
    // the bare desktop of a game has a hint of its own: the main menu's asks for a game
    if (helpCtx == hcDesktop && IsGame(Shell().CurrentGame)) helpCtx = hcGameDesktopHint;
    // Without a loaded list the hint is empty.
    return list ? list->Get(helpCtx) : std::string();
}

void THintStatusLine::HandleEvent(TEvent& event)
{
    // The event is not consumed: the key or click that ends the notice still does its work.
    if ((event.What == evKeyDown || event.What == evMouseDown) && !Notice.empty()) {
        Notice.clear();
        DrawView();
    }
    TMessageStatusLine::HandleEvent(event);
}

void ShowStatusNotice(std::string_view text)
{
    THintStatusLine::Notice = text;
    if (TProgram::StatusLine) TProgram::StatusLine->DrawView();
}

void RegisterShellTypes()
{
    // Makes repeated calls harmless, as each type is registered once.
    if (AlreadyRegistered<RegisterShellTypes>())
        return;
    RegisterType<THintStatusLine>(200);
    RegisterType<TTripleDoubleIndicator>(102);
    RegisterType<TMatchColumnIndicator>(199);
    RegisterType<TReducedAvailableIndicator>(1139);
    RegisterType<TFullCombinationIndicator>(1138);
}
