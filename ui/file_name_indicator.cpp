// The file-name indicator.
#include "ui/file_name_indicator.h"

#include "core/system_state.h"
#include "tv/drawbuffer.h"
#include "ui/shell_state.h"

// Builds the box text from a system file name and paints it as a one-row view; with no game
// current the name is empty and the box shows eight blanks.
std::string FileNameIndicatorText(const std::string& systemFileName)
{
    std::string name = systemFileName.substr(0, systemFileName.find('.'));
    // Pads only: "ABC.X" gives "ABC" plus five blanks, while a longer name keeps its length.
    if (name.size() < 8) name.resize(8, ' ');
    return "\xB3 " + name + " \xB3";
}

void TFileNameIndicator::DrawLine(const std::string& text, uint8_t color)
{
    uint8_t attr = uint8_t(GetColor(color));
    TDrawBuffer b;
    b.MoveChar(0, ' ', attr, Size.x);
    b.MoveStr(0, text, attr);
    WriteLine(0, 0, Size.x, 1, b);
}

void TFileNameIndicator::Draw()
{
    TGame game = Shell().CurrentGame;
    std::string name = IsGame(game) ? SystemState().SystemFileNames[size_t(game)] : std::string();
    DrawLine(FileNameIndicatorText(name), 8);
}

void RefreshFileNameIndicator(TView* view)
{
    if (view) view->DrawView();
}
