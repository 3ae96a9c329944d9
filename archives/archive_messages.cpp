// The program's boxes for the archive commands.
#include "archives/archive_messages.h"

#include "tv/codepage.h"
#include "tv/commands.h"
#include "ui/message_box.h"

// Builds the three ways of speaking to the user from the program's message boxes and keeps the set
// in use in one shared object. ArchiveMessages returns a reference, so whatever is assigned to it
// holds for later callers.
TArchiveMessages ProgramArchiveMessages()
{
    TArchiveMessages m;
    m.Error = [](const std::string& text) { AppMessageBoxText(text, mfError | mfOKButton); };
    m.Inform = [](const std::string& text) { AppMessageBoxText(text, mfInformation | mfOKButton); };
    m.Ask = [](const std::string& question) {
        // Anything but the Yes button, closing the box included, counts as No.
        return AppMessageBoxText(question, mfConfirmation | mfYesButton | mfNoButton) == cmYes;
    };
    return m;
}

TArchiveMessages& ArchiveMessages()
{
    static TArchiveMessages messages = ProgramArchiveMessages();
    return messages;
}

std::string ArchiveNotWrittenMessage()
{
    return "Errore in scrittura del file dati: l'archivio è rimasto com'era."_cp;
}

std::string CreateArchiveQuestion(const std::string& fileName)
{
    return "L'archivio " + fileName + " non esiste ancora: vuoi crearlo con il risultato che inserisci ?";
}
