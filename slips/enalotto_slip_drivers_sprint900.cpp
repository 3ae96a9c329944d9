// The Enalotto slips on the Sprint 900 slip printer: it loads, places and ejects each slip with
// sequences of its own and takes it across (each line one place of the panels), a downloaded "<" for
// the marks and fixed gaps of blank graphic columns between them.
#include <string>

#include "slips/enalotto_slip_drivers.h"
#include "slips/enalotto_slips.h"
#include "slips/mark_spacing.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "slips/slip_print_state.h"
#include "tv/codepage.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace {

// Prints the Enalotto slips sideways as text cells and blank graphics sent through the shared
// PrinterText output. PrintSprint900 checks the call and the fit, sends the set-up, asks the
// operator about printer and slip, then defines the mark and prints either one calibration slip or
// the slips of the loop. Each slip ends in an eject that repeats the load sequence, so the paper
// position carries over from slip to slip. Contents, counts and costs are read from the shared
// SlipPrint state while printing.
constexpr uint8_t ESC = 0x1B;
constexpr uint8_t SI = 0x0F;
constexpr uint8_t DC2 = 0x12;

// The gap after a cell of each slip (one column more between the groups of rows).
constexpr uint8_t StandardSpacing = 14;
constexpr uint8_t Form6Spacing = 7;

class TSprint900Print {
public:
    explicit TSprint900Print(const TSlipDriverSettings& s) : s_(s), out_(PrinterText()) {}

    void SetUp() { out_.Send({ESC, '@', ESC, 'x', 0x00, DC2, ESC, '!', 0x00, ESC, 'C', '('}); }

    // The first CR LF feeds by the spacing already in force: the printer's default after SetUp,
    // B9h after FeedSlipIn, or the distance Eject has just set. The later ones feed by 90h.
    void Load()
    {
        out_.Send({ESC, ' ', 0x00, ESC, 'l', 0x00, 0xFF});
        out_.CrLf();
        out_.Send({ESC, '3', 0x00, ESC, 'j', 'x', ESC, '3', 0x90, ESC, 'j', 0xBE});
        out_.CrLf();
        // ESC "C" takes the character's code as its count, so "<" means 60 lines here and not the
        // mark.
        out_.Send({ESC, 'C', '<'});
        out_.CrLf();
        out_.CrLf();
    }

    void Eject()
    {
        // The offset fed at the top is taken off, so that both feeds add up to 221: an offset of
        // 21 leaves 200. This only sets the spacing; the first CR LF in Load moves the paper.
        out_.Send({ESC, '3', uint8_t(221 - s_.TopOffset)});
        Load();
    }

    // No: the slip is brought in before the load.
    void FeedSlipIn()
    {
        out_.Send({ESC, '3', 0xB9, ESC, 'j', 0xB9});
        out_.CrLf();
    }

    // Has to follow the last SetUp, because ESC "@" puts the printer back to its own character
    // set. ESC "%" 1 then makes each "<" print as the solid block defined here.
    void MarkDefinition()
    {
        out_.Send({ESC, '&', 0x00, '<', '<'});
        for (int i = 0; i < 12; ++i) out_.Byte(0xFF);
        out_.Send({ESC, '%', 0x01, SI});
    }

    // Column 2 prints before column 1, with the heading between them. The SI after the heading
    // must come before the next panel, since the width of its cells depends on the condensed
    // pitch.
    void StandardSlip(const std::string& heading, bool all)
    {
        SendEnalottoTopFeed(s_);
        StandardPanel(EnalottoSlipColumn(2), all);
        Blanks();
        out_.Byte(DC2);
        out_.Send(heading);
        out_.CrLf();
        out_.Byte(SI);
        out_.CrLf();
        StandardPanel(EnalottoSlipColumn(1), all);
    }

    // Each printed line is one place across all columns, from the highest place down to 1. It ends
    // with one character of each heading, so the two headings read down the page.
    void Form6Slip(const std::string& h1, const std::string& h2, bool all)
    {
        SendEnalottoTopFeed(s_);
        // Both texts are cut or padded to one character a printed line, which keeps the index j -
        // 1 below inside them.
        const std::string first = FixedWidth(h1, Form6SlipPlaces), second = FixedWidth(h2, Form6SlipPlaces);
        for (int j = 1; j <= Form6SlipPlaces; ++j) {
            const int q = Form6SlipPlaces + 1 - j;
            Blanks();
            for (int p = 1; p <= Form6SlipColumns; ++p) {
                const uint8_t* cells = EnalottoSlipColumn(p);
                for (int r = 1; r <= Form6SlipRows; ++r) {
                    Cell(all ? IsForm6NumberPlace(r, q) : IsNumberInSlipGridForm6Enalotto(cells, uint8_t(r), uint8_t(q)));
                    Gap(r == Form6SlipRows ? Form6Spacing + 1 : Form6Spacing);
                }
            }
            out_.Byte(SI);
            out_.Send(std::string(1, first[size_t(j - 1)]) + " " + second[size_t(j - 1)]);
            out_.Byte(SI);
            out_.CrLf();
        }
    }

    void Receipt()
    {
        const TSlipPrintState& p = SlipPrint();
        out_.Send({ESC, ' ', 0x00, ESC, 'l', 0x07, ESC, '\\', uint8_t(s_.LeftOffset), 0x00, SI});
        out_.Send(p.ColumnFileBaseName + " : " + std::to_string(p.SlipCount) + " SCHEDINE PER " + std::to_string(p.ReceiptCost) +
                  " LIRE / STAMPATE " + std::to_string(s_.LastSlip - s_.FirstSlip + 1) + ", " + std::to_string(s_.FirstSlip) +
                  " - " + std::to_string(s_.LastSlip));
        out_.Byte(DC2);
        for (int i = 0; i < 20; ++i) out_.CrLf();
        // Close to Load but not the same: the margin is 20h instead of 0, the second spacing A7h
        // instead of 90h, and three line ends follow the page length instead of two.
        out_.Send({ESC, ' ', 0x00, ESC, 'l', 0x20, 0xFF});
        out_.CrLf();
        out_.Send({ESC, '3', 0x00, ESC, 'j', 'x', ESC, '3', 0xA7, ESC, 'j', 0xBE});
        out_.CrLf();
        out_.Send({ESC, 'C', '<'});
        for (int i = 0; i < 3; ++i) out_.CrLf();
    }

private:
    void Blanks()
    {
        for (int i = 0; i < s_.LeftOffset; ++i) out_.Byte(' ');
    }
    void Cell(bool marked) { out_.Byte(marked ? '<' : ' '); }
    // ESC "Y" announces k graphic columns, so exactly k data bytes must follow. With fewer, the
    // printer would take the next cell's character as graphics.
    void Gap(int k)
    {
        out_.Send({ESC, 'Y', uint8_t(k), 0x00});
        for (int i = 0; i < k; ++i) out_.Byte(0x00);
    }
    void StandardPanel(const uint8_t* cells, bool all)
    {
        for (int c = StandardSlipPlaces - 1; c >= 0; --c) {
            Blanks();
            for (int r = 1; r <= StandardSlipRows; ++r) {
                Cell(all || IsNumberInSlipGridEnalotto(cells, uint8_t(r), uint8_t(c)));
                // Rows 3, 6, 9 and so on get 15 columns and the others 14; the last row gets 14
                // too, as no group follows it.
                Gap(r % 3 == 0 && r < StandardSlipRows ? StandardSpacing + 1 : StandardSpacing);
            }
            out_.CrLf();
        }
    }

    // Held by reference, so the caller's settings must outlive this object.
    const TSlipDriverSettings& s_;
    TPrinterText& out_;
};

// "Stampante già inizializzata ?" and "Schedina già caricata ?" with Sì, No and Annulla.
uint16_t Ask(const std::string& question)
{
    return PrintMessage(question, mfWarning | mfYesButton | mfNoButton | mfCancelButton);
}

void PrintSprint900(const TSlipDriverCall& call, bool form6)
{
    if (!SlipSettingsAccepted(call)) return;
    const TSlipDriverSettings s = ReadSlipDriverSettings(call.SettingsVariant);
    const uint16_t slipType = form6 ? 0 : call.SlipType;
    TEnalottoSlipReach reach;
    reach.Columns = form6 ? Form6SlipColumns : StandardSlipColumns;
    reach.TypeBoxes = EnalottoModelMarksTypeBoxes(call.Model);
    if (!EnalottoPrintFits(s, reach, slipType)) return;
    TSprint900Print print(s);
    TPrinterText& out = PrinterText();
    print.SetUp();
    const uint16_t initialised = Ask("Stampante già inizializzata ?"_cp);
    if (initialised == cmCancel) return;
    // "Yes" goes straight on to the mark definition, with no load, so the slip must already be in
    // position. "No" repeats the set-up and always loads, feeding the slip in first only if it is
    // not there yet.
    if (initialised == cmNo) {
        print.SetUp();
        out.FormFeed();
        const uint16_t loaded = Ask("Schedina già caricata ?"_cp);
        if (loaded == cmCancel) return;
        if (loaded == cmNo) print.FeedSlipIn();
        print.Load();
    }
    print.MarkDefinition();
    SetMarkSpacing(form6 ? Form6Spacing : StandardSpacing);
    auto slip = [&](int32_t n, bool all) {
        const TSlipPrintState& p = SlipPrint();
        if (!form6)
            print.StandardSlip(all ? std::string("Velmar v. 4.8 - TARATURA") : EnalottoStandardHeading(n) + std::to_string(p.SlipCost), all);
        else if (all)
            print.Form6Slip("Velmar v. 4.8  ", "TARATURA       ", true);
        else
            print.Form6Slip(p.ColumnFileBaseName,
                            std::to_string(n) + "/" + std::to_string(p.SlipCount) + " L." + std::to_string(p.SlipCost), false);
        out.CrLf();
        print.Eject();
    };
    if (s.PrintMode == 0) {
        slip(0, true);
        return;
    }
    // a batch of receipts prints no slip here either
    const TSlipLoopResult loop = RunSlipLoop(s, EnalottoLoopOptions(slipType), [&](int32_t n) { slip(n, false); });
    if (!loop.Completed || !loop.ReceiptWanted) return;
    print.Receipt();
    ReceiptPagePrinted();
}

}  // namespace

void PrintSlipsSprint900Enalotto(const TSlipDriverCall& call)
{
    PrintSprint900(call, false);
}

void PrintSlipsSprint900Form6Enalotto(const TSlipDriverCall& call)
{
    PrintSprint900(call, true);
}
