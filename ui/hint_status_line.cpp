// The hints of the status line.
#include "ui/hint_status_line.h"

#include "tv/stream.h"
#include "tv/string_list.h"
#include "ui/dialog_indicators.h"
#include "ui/shell_state.h"

TStringList* THintStatusLine::Hints = nullptr;
TStringList* THintStatusLine::Hints2 = nullptr;

std::string THintStatusLine::Hint(uint16_t helpCtx)
{
    TStringList* list = Shell().CurrentGame <= TGame::Enalotto ? Hints : Hints2;
    // the bare desktop of a game has a hint of its own: the main menu's asks for a game
    if (helpCtx == hcDesktop && IsGame(Shell().CurrentGame)) helpCtx = hcGameDesktopHint;
    return list ? list->Get(helpCtx) : std::string();
}

void RegisterShellTypes()
{
    if (AlreadyRegistered<RegisterShellTypes>())
        return;
    RegisterType<THintStatusLine>(200);
    RegisterType<TTripleDoubleIndicator>(102);
    RegisterType<TMatchColumnIndicator>(199);
    RegisterType<TReducedAvailableIndicator>(1139);
    RegisterType<TFullCombinationIndicator>(1138);
}
