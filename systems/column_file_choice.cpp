// The directories of column files and the chooser.
#include "systems/column_file_choice.h"

#include <algorithm>

#include "app/message_box.h"
#include "app/shell_state.h"
#include "systems/game_directories.h"
#include "tv/commands.h"
#include "tv/dos_path.h"

namespace {

// Until the program's file dialog takes over: the name typed in an input box, in the request's
// directory, with the mask's extension when it has none.
bool AskForColumnFileName(const TColumnFileRequest& request, std::string& fullName)
{
    std::string name;
    if (InputFileNameBox(TRect(20, 8, 60, 15), request.Title, "Nome file ? ", name, 12, request.HelpCtx[0],
                         request.HelpCtx[2]) == cmCancel ||
        name.empty())
        return false;
    if (name.find('.') == std::string::npos) {
        const size_t dot = request.Mask.rfind('.');
        if (dot != std::string::npos && request.Mask.find_first_of("*?", dot) == std::string::npos)
            name += request.Mask.substr(dot);
    }
    fullName = FindCaseInsensitive(request.Dir + name);
    return true;
}

}  // namespace

std::string DirectoryOrDefault(const std::string& dir, const std::string& fallback)
{
    std::string d = DirectoryOfSetting(dir, Shell().ProgramDir);
    return d.empty() ? fallback : d;
}

std::string ColumnsDirOf(int game)
{
    std::string dir = GameColumnsDir(game);
    return dir.empty() ? Shell().ProgramDir : dir;
}

std::string ReadySystemsDirOf(int game)
{
    std::string dir = GameReadySystemsDir(game);
    return dir.empty() ? Shell().ProgramDir : dir;
}

TColumnFileChooser& ColumnFileChooser()
{
    static TColumnFileChooser chooser = AskForColumnFileName;
    return chooser;
}

bool ChooseColumnFileIn(const TColumnFileRequest& request, std::string& fullName)
{
    const TColumnFileChooser& chooser = ColumnFileChooser();
    return chooser && chooser(request, fullName);
}

std::string DirectoryPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithExtension(const std::string& path, const std::string& extension)
{
    const std::string name = NamePart(path);
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return DirectoryPart(path) + stem + "." + extension;
}
