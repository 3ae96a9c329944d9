// The resource file of the program.
#include "ui/resources.h"

#include <cstring>

#include "tv/buf_stream.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace {
// Holds the program's one open resource file and runs dialogs loaded from it. OpenResourceFile
// fills the pointer, ResourceFile lends it out, and the key form of ExecResourceDialog loads
// through it before handing over to the form that checks and runs the dialog.
std::unique_ptr<TResourceFile> resourceFile;
}

bool OpenResourceFile(const std::string& path, std::string& error)
{
    auto rez = std::make_unique<TResourceFile>(std::make_unique<TBufStream>(path, stOpenRead, 4096));
    if (rez->Status() != stOk) {
        if (rez->Status() == stInitError)
            error = "impossibile aprire " + path + (rez->ErrorInfo() ? std::string(" (") + std::strerror(rez->ErrorInfo()) + ")" : "");
        else
            error = path + " non è un file di risorse valido o è danneggiato";
        return false;
    }
    // Replaced only after the status check, so a failed open keeps the file that was open before.
    resourceFile = std::move(rez);
    return true;
}

void CloseResourceFile()
{
    resourceFile.reset();
}

TResourceFile* ResourceFile()
{
    return resourceFile.get();
}

uint16_t ExecResourceDialog(std::unique_ptr<TDialog> dialog, void* data, size_t size)
{
    // A dialog refused here is destroyed with its unique_ptr.
    if (!dialog || !TProgram::Application || dialog->DataSize() != size) return cmCancel;
    return TProgram::Application->ExecuteDialog(dialog.release(), data);
}

uint16_t ExecResourceDialog(std::string_view key, void* data, size_t size)
{
    return ExecResourceDialog(LoadResource<TDialog>(key), data, size);
}
