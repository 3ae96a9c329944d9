// How the archive commands speak to the user: the error box, the information box and the Yes/No
// question of the program; tests put their own in to note what the user would have been told. The
// fixed texts the archive commands share are here too.
#pragma once

#include <functional>
#include <string>

struct TArchiveMessages {
    std::function<void(const std::string& text)> Error;
    std::function<void(const std::string& text)> Inform;
    // True for Yes.
    std::function<bool(const std::string& question)> Ask;
};

// The program's boxes until a test replaces them.
TArchiveMessages& ArchiveMessages();
TArchiveMessages ProgramArchiveMessages();

inline constexpr const char* CannotLoadArchiveMessage = "Non posso caricare il file dati.";
inline constexpr const char* ArchiveReadMessage = "Errore in lettura del file dati.";
// The save failed and the archive is the one before the change.
std::string ArchiveNotWrittenMessage();
// The question before the first result of an archive that does not exist yet.
std::string CreateArchiveQuestion(const std::string& fileName);
