// Loading and saving the file editor's text.
#include "tv/file_editor.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "tv/buf_stream.h"
#include "tv/codepage.h"
#include "tv/group.h"
#include "tv/safe_save.h"

// Ties the text editor to a file on disk: the constructor makes a given name absolute and loads
// it, and the outcome kept in IsValid later answers cmValid. Both saving paths end in SaveFile,
// the one place that writes, which marks the text as saved only once the write has succeeded.
// Valid relies on that when a modified text is closed, since its answer after Yes is the result of
// the save. The save commands are enabled while the editor is active and valid.
const std::string TFileEditor::UntitledName = "Senza nome";

namespace {

constexpr size_t kFileBuffer = 4096;

std::string Absolute(std::string_view name)
{
    // The error_code overload reports a failure here instead of throwing, and the name is then
    // used as given. Normalising works on the text alone, so "/a/x/../b" becomes "/a/b" without a
    // look at the disk.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(std::string(name)), ec);
    return ec ? std::string(name) : p.lexically_normal().string();
}

}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator,
                         std::string_view fileName, size_t maxSize)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, maxSize)
{
    if (!fileName.empty()) {
        FileName = Absolute(fileName);
        // During construction the virtual call reaches this class's LoadFile, so an override in a
        // derived class does not run here.
        IsValid = LoadFile();
    }
}

std::string TFileEditor::DisplayName() const
{
    if (FileName.empty()) return UntitledName;
    size_t slash = FileName.rfind('/');
    return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

bool TFileEditor::LoadFile()
{
    TBufStream s(FileName, stOpenRead, kFileBuffer);
    if (s.Status != stOk) {
        if (s.ErrorInfo == ENOENT) {
            // a new file: it is created by the first save
            FileLoaded = false;
            return true;
        }
        ShowMessage("Non posso leggere il file "_cp + DisplayName() + ".", mfError | mfOKButton);
        return false;
    }
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(s.FileName(), ec);
    // A negative size is raised to 0 first, as the unsigned cast would turn it into a huge one.
    if (ec) size = uintmax_t(std::max<int32_t>(s.GetSize(), 0));
    if (size > MaxSize) {
        ShowMessage("Il file "_cp + DisplayName() + " è troppo grande per l'editor: può contenere al massimo "_cp +
                        std::to_string(MaxSize) + " byte.",
                    mfError | mfOKButton);
        return false;
    }
    std::string bytes(size_t(size), '\0');
    if (size > 0) s.Read(bytes.data(), bytes.size());
    if (s.Status != stOk) {
        ShowMessage("Non posso leggere il file "_cp + DisplayName() + ".", mfError | mfOKButton);
        return false;
    }
    FileName = s.FileName();
    LoadBytes(bytes);
    FileLoaded = true;
    return true;
}

bool TFileEditor::Save()
{
    if (FileName.empty()) return SaveAs();
    return SaveFile();
}

bool TFileEditor::SaveAs()
{
    if (!EditorSaveAsHook) return false;
    std::string name = FileName;
    if (!EditorSaveAsHook(name) || name.empty()) return false;
    std::string old = FileName;
    // SaveFile and its error message both use FileName, so the new name goes in first and the old
    // one returns if the save fails.
    FileName = Absolute(name);
    if (!SaveFile()) {
        FileName = old;
        return false;
    }
    ::Message(Owner, evBroadcast, cmUpdateTitle, this);
    return true;
}

bool TFileEditor::SaveFile()
{
    std::string bytes = buffer_.Bytes();
    bool ok = SafeSave(
        FileName, [&](TStream& s) { s.Write(bytes.data(), bytes.size()); }, kFileBuffer);
    if (!ok) {
        ShowMessage("Non posso salvare il file "_cp + DisplayName() + ": il file su disco è rimasto com'era."_cp,
                    mfError | mfOKButton);
        return false;
    }
    MarkSaved();
    FileLoaded = true;
    return true;
}

bool TFileEditor::Valid(uint16_t command)
{
    if (command == cmValid) return IsValid;
    // Moving the focus away closes nothing, and an editor whose load failed has no text to ask
    // about.
    if (command == cmReleasedFocus || !Modified || !IsValid) return true;
    uint16_t answer = ShowMessage("Il file "_cp + DisplayName() + " è stato modificato. Vuoi salvarlo ?"_cp,
                                  mfWarning | mfYesNoCancel);
    switch (answer) {
    case cmYes: return Save();
    case cmNo: return true;
    default: return false;
    }
}

void TFileEditor::HandleEvent(TEvent& event)
{
    TEditor::HandleEvent(event);
    if (event.What == evCommand && (event.Command == cmSave || event.Command == cmSaveAs)) {
        if (event.Command == cmSave)
            Save();
        else
            SaveAs();
        // Cleared whether or not the save succeeded, so no later view acts on the same command.
        ClearEvent(event);
    }
}

void TFileEditor::UpdateCommands()
{
    TEditor::UpdateCommands();
    if (GetState(sfActive)) SetCmdState({cmSave, cmSaveAs}, IsValid);
}

void TFileEditor::SetState(uint16_t aState, bool enable)
{
    TEditor::SetState(aState, enable);
    if (aState == sfActive && !enable) DisableCommands({cmSave, cmSaveAs});
}
