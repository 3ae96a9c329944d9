// The dream-book search.
#include "archives/dream_book.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <memory>

#include "archives/archive_messages.h"
#include "archives/archive_records.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "ui/esc_key_poll.h"
#include "ui/list_window.h"
#include "ui/lotto_tool_dialogs.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

namespace {

// Looks up a phrase in the dream book, a text file read line by line, and lists the lines that
// contain it. ExecDreamBookDialog asks for phrases until the user cancels, and SearchDreamBook
// reads the book again for each one. DreamBookSearchLines tries the whole phrase first and falls
// back to its single words; both go through SearchDreamBookWord, which appends to a common result
// list. Matching relies on capitals and on blanks around words, which WorkText and the padding
// supply.
constexpr size_t PhraseLimit = 72;
constexpr size_t LineLimit = 255;
// One byte more than the phrase, for the length in front of the characters.
constexpr size_t DreamBookRecordSize = PhraseLimit + 1;

// Written with their blanks, so that CON is not found inside CONTE, and in capitals to match the
// output of WorkText.
constexpr std::array<std::string_view, 14> StopWords = {" CON ", " CHE ", " UNA ", " UNO ", " COI ",   " PER ", " DEL ",
                                                        " DEI ", " NON ", " DEGLI ", " TRA ", " FRA ", " GLI ", " GIU "};

// Every occurrence of the stop word, a whole word between blanks, becomes blanks; the blank on each
// side stays, so the word next to it is still found.
void RemoveStopWords(std::string& t)
{
    // the text's start counts as a blank, so that a phrase may begin with a stop word
    std::string s = " " + t;
    for (std::string_view stop : StopWords) {
        // The search resumes at the same place, not behind the word, because the blank that closes
        // one stop word may open the next: in " CON CON " the second is found through the blank
        // they share.
        for (size_t at = s.find(stop); at != std::string::npos; at = s.find(stop, at))
            std::fill_n(s.begin() + ptrdiff_t(at) + 1, stop.size() - 2, ' ');
    }
    t = s.substr(1);
}

// The text the search works on: punctuation to blanks, a blank appended, letters in capitals as the
// dream book writes them.
std::string WorkText(std::string_view phrase)
{
    std::string t(phrase.substr(0, PhraseLimit));
    for (char& c : t) {
        if (c == '.' || c == ',' || c == ';' || c == ':') c = ' ';
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    // DreamBookSearchLines cuts words at blanks, so the last word needs one behind it; the text
    // still stays within 72 characters.
    if (t.size() < PhraseLimit) t += ' ';
    return t;
}

// The notice shown while the search runs.
class TSearchNotice {
public:
    // Inserted rather than executed, so the search can go on while the notice is up; the flush
    // brings it to the screen before the work starts. Without a desktop no notice is made.
    TSearchNotice()
    {
        if (!TProgram::Desktop) return;
        auto* d = new TDialog(TRect(20, 10, 60, 19), "Attenzione");
        d->Options |= ofCentered;
        d->Insert(new TStaticText(TRect(5, 4, 37, 5), "Attendi : ricerca in corso ... "));
        d->Insert(new TStaticText(TRect(5, 5, 37, 6), "   ( ESC per interrompere )    "));
        TProgram::Desktop->Insert(d);
        notice_ = d;
        if (TProgram::Application) TProgram::Application->Flush();
    }
    ~TSearchNotice()
    {
        if (!notice_) return;
        // The desktop must let go of the dialog before it is deleted.
        if (TProgram::Desktop) TProgram::Desktop->Delete(notice_);
        delete notice_;
    }
    // The notice is owned through a plain pointer, and a copy would delete it twice.
    TSearchNotice(const TSearchNotice&) = delete;
    TSearchNotice& operator=(const TSearchNotice&) = delete;

private:
    TDialog* notice_ = nullptr;
};

void RunDreamBookResultsWindow(const std::vector<std::string>& lines)
{
    TListWindowLayout at;
    at.Bounds = TRect(1, 2, 48, 22);
    at.Title = "Risultati ricerca";
    at.Bar = TRect(44, 2, 45, 15);
    at.List = TRect(2, 2, 44, 15);
    at.ListHelpCtx = 793;
    at.Rule = TRect(2, 16, 45, 17);
    at.RuleLength = 43;
    at.OkButton = TRect(3, 17, 17, 19);
    at.HelpButton = TRect(20, 17, 34, 19);
    at.HelpButtonHelpCtx = 794;
    RunListWindow(at, lines);
}

}  // namespace

std::string DreamBookPath()
{
    return Shell().ShippedDir + DreamBookFileName;
}

TDreamBook ReadDreamBook(const std::string& path)
{
    TDreamBook book;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ArchiveMessages().Error("Non riesco a trovare il file SMORFIA.DAT");
        return book;
    }
    book.Opened = true;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the CR of a CR LF line end. It goes before the cut to 255, so it does
        // not use up a place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > LineLimit) line.resize(LineLimit);
        book.Lines.push_back(line);
    }
    // The normal end of the file does not set bad(), so this reports just a real read error; the
    // lines read until then are kept.
    if (in.bad()) ArchiveMessages().Error("Errore in lettura del file SMORFIA.DAT");
    return book;
}

// Blanks on both sides make it a whole-word match: CASA becomes " CASA ", 6 characters. Lines
// under 11 characters then hold little but the word; the first such match is put between dashes,
// ahead of the longer lines, which are all added in book order.
bool SearchDreamBookWord(const TDreamBook& book, std::string_view word, std::vector<std::string>& results)
{
    std::string padded(word.substr(0, PhraseLimit));
    if (padded.empty() || padded.front() != ' ') padded.insert(padded.begin(), ' ');
    if (padded.back() != ' ') padded += ' ';
    if (padded.size() > PhraseLimit) padded.resize(PhraseLimit);
    bool found = false;
    const std::string dashes(43, '-');
    for (const std::string& line : book.Lines)
        if (line.size() < padded.size() + 5 && line.find(padded) != std::string::npos) {
            results.push_back(dashes);
            results.push_back(line);
            results.push_back(dashes);
            found = true;
            break;
        }
    for (const std::string& line : book.Lines)
        if (line.size() >= padded.size() + 5 && line.find(padded) != std::string::npos) {
            results.push_back(line);
            found = true;
        }
    return found;
}

std::vector<std::string> DreamBookSearchLines(const TDreamBook& book, std::string_view phrase,
                                              const std::function<bool()>& stopAsked)
{
    std::vector<std::string> results;
    std::string t = WorkText(phrase);
    // The phrase is tried with its stop words still in place, and a hit makes the word search
    // needless.
    if (SearchDreamBookWord(book, t, results)) return results;
    RemoveStopWords(t);
    for (size_t blank = t.find(' '); blank != std::string::npos; blank = t.find(' ')) {
        const std::string word = t.substr(0, blank);
        t.erase(0, blank + 1);
        // Drops the empty pieces between double blanks and words of one or two letters. From "la
        // casa con mare" CASA and MARE are searched; a long line with both is listed twice.
        if (word.size() > 2) SearchDreamBookWord(book, word, results);
        // Asked after each word, so an interrupted search still returns what it has found.
        if (stopAsked && stopAsked()) break;
    }
    return results;
}

void SearchDreamBook(const std::string& phrase)
{
    // The inner block ends the notice's life before the results window or the message opens.
    std::vector<std::string> results;
    {
        TSearchNotice notice;
        const TDreamBook book = ReadDreamBook(DreamBookPath());
        results = DreamBookSearchLines(book, phrase, EscKeyWaiting);
    }
    if (!results.empty())
        RunDreamBookResultsWindow(results);
    else
        ArchiveMessages().Inform("Nessuna espressione trovata");
}

void ExecDreamBookDialog()
{
    if (!TProgram::Desktop) return;
    std::unique_ptr<TDialog> dialog = LoadResource<TDialog>("DgSmorfia");
    // SetData and GetData move DataSize() bytes to and from the record, so a dialog of another
    // size must not run.
    if (!dialog || dialog->DataSize() != DreamBookRecordSize) return;
    // Declared outside the loop, so the last phrase is still in the field when the dialog returns
    // after a search.
    std::array<uint8_t, DreamBookRecordSize> record{};
    for (;;) {
        dialog->SetData(record.data());
        const uint16_t command = TProgram::Desktop->ExecView(dialog.get());
        if (command == cmCancel) return;
        dialog->GetData(record.data());
        if (command == cmSearchDreamBook) SearchDreamBook(RecordText(record, 0, PhraseLimit));
    }
}
