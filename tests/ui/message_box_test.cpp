// The message box and the two input boxes: their layout in the desktop, the focus, the keys that end
// them and what the input lines let through.
#include <gtest/gtest.h>

#include <functional>

#include "tests/tv/control_fixture.h"
#include "tv/label.h"
#include "tv/static_text.h"
#include "tv/validators.h"
#include "ui/click_button.h"
#include "ui/input_box_lines.h"
#include "ui/message_box.h"

namespace {

struct TButtonSeen {
    std::string title;
    TPoint at;
    TPoint size;
    uint16_t command;
    uint16_t hotKey;
    uint16_t helpCtx;
    bool operator==(const TButtonSeen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TButtonSeen& b)
{
    return os << Cp437ToUtf8(b.title) << " at (" << b.at.x << "," << b.at.y << ") size (" << b.size.x << ","
              << b.size.y << ") cmd " << b.command << " key " << std::hex << b.hotKey << std::dec << " ctx " << b.helpCtx;
}

// What the modal box on the desktop shows.
struct TBoxSeen {
    std::string title;
    TRect bounds;
    std::string text;
    TRect textBounds;
    std::vector<TButtonSeen> buttons;
    std::string focused;  // the title of the focused button, or "line"
    bool hasLine = false;
    TRect lineBounds;
    int lineMaxLen = 0;
    uint16_t lineHelpCtx = 0;
    std::string lineData;
};

// Copies out what the tests compare, because the box is gone by the time its answer comes back and
// the checks run. With no dialog on top the result stays empty.
TBoxSeen LookAtTheBox()
{
    TBoxSeen seen;
    auto* d = dynamic_cast<TDialog*>(ModalTopView());
    if (!d) return seen;
    seen.title = Cp437ToUtf8(d->Title);
    seen.bounds = d->GetBounds();
    // The subviews are told apart by type, and the buttons are kept in the order they are met. A
    // TLabel is a TStaticText too, so the last branch leaves labels out; otherwise the prompt of
    // an input box would pass for the message.
    for (TView* v : d->Subviews()) {
        if (auto* b = dynamic_cast<TClickButton*>(v)) {
            seen.buttons.push_back({Cp437ToUtf8(b->Title), b->Origin, b->Size, b->Command, b->HotKey, b->HelpCtx});
            if (d->Current == b) seen.focused = Cp437ToUtf8(b->Title);
        } else if (auto* l = dynamic_cast<TInputLine*>(v)) {
            seen.hasLine = true;
            seen.lineBounds = l->GetBounds();
            seen.lineMaxLen = l->MaxLen;
            seen.lineHelpCtx = l->HelpCtx;
            seen.lineData = l->Data;
            if (d->Current == l) seen.focused = "line";
        } else if (auto* t = dynamic_cast<TStaticText*>(v); t && !dynamic_cast<TLabel*>(v)) {
            seen.text = Cp437ToUtf8(t->Text);
            seen.textBounds = t->GetBounds();
        }
    }
    return seen;
}

// Runs the box; at the first wait for input the box is looked at and then the keys are given.
struct TBoxRun {
    explicit TBoxRun(int w = 80, int h = 25) : t(w, h) {}
    // open blocks in the modal loop until the box is answered, so the look and the keys have to
    // come from onIdle. The lambda stays installed after the return, hence the copy of keys;
    // looked keeps it quiet until the next Run clears the flag.
    uint16_t Run(const std::function<uint16_t()>& open, std::vector<uint16_t> keys)
    {
        looked = false;
        t.driver.onIdle = [this, keys] {
            if (looked) return;
            looked = true;
            seen = LookAtTheBox();
            screen = t.driver.Text();
            for (uint16_t k : keys) t.driver.PushKey(k);
        };
        return open();
    }
    TTestScreen t;
    TBoxSeen seen;
    std::string screen;
    bool looked = false;
};

TEST(AppMessageBox, LayoutOfEachKindOfBox)
{
    struct Case {
        uint16_t options;
        const char* title;
        std::vector<TButtonSeen> buttons;
        const char* focused;
    };
    // Buttons are 11 wide with 2 between them, centred in 40: one starts at (40 - 11) / 2 = 14,
    // two take 24 and start at 8 and 21, three take 37 and start at 1, 14 and 27. A confirmation
    // has the focus on No, a warning question on Sì.
    const Case cases[] = {
        {mfError | mfOKButton, "Errore", {{"O~K~", {14, 6}, {11, 2}, cmOK, kbAltK, 703}}, "O~K~"},
        {mfWarning | mfYesNoCancel,
         "Attenzione",
         {{"~S~ì", {1, 6}, {11, 2}, cmYes, kbAltS, 701},
          {"~N~o", {14, 6}, {11, 2}, cmNo, kbAltN, 702},
          {"Annulla ", {27, 6}, {11, 2}, cmCancel, kbEsc, 1002}},
         "~S~ì"},
        {mfConfirmation | mfYesButton | mfNoButton,
         "Conferma",
         {{"~S~ì", {8, 6}, {11, 2}, cmYes, kbAltS, 701}, {"~N~o", {21, 6}, {11, 2}, cmNo, kbAltN, 702}},
         "~N~o"},
        {mfInformation | mfOKButton, "Informazione", {{"O~K~", {14, 6}, {11, 2}, cmOK, kbAltK, 703}}, "O~K~"},
        {mfWelcome | mfOKCancel,
         "Benvenuto",
         {{"O~K~", {8, 6}, {11, 2}, cmOK, kbAltK, 703}, {"Annulla ", {21, 6}, {11, 2}, cmCancel, kbEsc, 1002}},
         "O~K~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TBoxRun r;
        EXPECT_EQ(r.Run([&] { return AppMessageBox("Messaggio", c.options); }, {kbEsc}), cmCancel);
        EXPECT_EQ(r.seen.title, c.title);
        EXPECT_EQ(r.seen.bounds, TRect(20, 7, 60, 16));  // 40 x 9 centred in the desktop of 80 x 23
        EXPECT_EQ(r.seen.textBounds, TRect(3, 2, 38, 6));
        EXPECT_EQ(r.seen.buttons, c.buttons);
        EXPECT_EQ(r.seen.focused, c.focused);
        EXPECT_NE(r.screen.find(c.title), std::string::npos);
    }
}

TEST(AppMessageBox, CentredInTheDesktopOfALargerScreen)
{
    // The expected corner is (132 - 40) / 2 = 46 and (48 - 9) / 2 = 19, with the half row dropped.
    TBoxRun r(132, 50);
    r.Run([] { return AppMessageBox("Messaggio", mfError | mfOKButton); }, {kbEnter});
    EXPECT_EQ(r.seen.bounds, TRect(46, 19, 86, 28));  // the desktop is 132 x 48, below the menu bar
    EXPECT_EQ(TProgram::Desktop->Origin.y, 1);
}

TEST(AppMessageBox, TheMessageIsFormattedWithItsParameters)
{
    TBoxRun r;
    const TFormatParam params[] = {"PROVA.TTC", 12};
    r.Run([&] { return AppMessageBox("\x03Il file %s ha %d colonne", params, mfInformation | mfOKButton); },
          {kbEnter});
    EXPECT_EQ(r.seen.text, "\x03Il file PROVA.TTC ha 12 colonne");
    EXPECT_NE(r.screen.find("   Il file PROVA.TTC ha 12 colonne"), std::string::npos) << r.screen;
}

TEST(AppMessageBox, TheKeysThatAnswer)
{
    struct Case {
        const char* name;
        uint16_t options;
        std::vector<uint16_t> keys;
        uint16_t answer;
    };
    // Plain letters are given as scan code and character, 0x256B for k. Right twice goes from Sì
    // over No to Annulla, where Enter answers cmCancel. An empty list of keys stands for the mouse
    // case below.
    const Case cases[] = {
        {"Enter on OK", mfError | mfOKButton, {kbEnter}, cmOK},
        {"Esc in an OK box", mfError | mfOKButton, {kbEsc}, cmCancel},
        {"the plain k", mfError | mfOKButton, {0x256B}, cmOK},
        {"Enter in a confirmation answers No", mfConfirmation | mfYesButton | mfNoButton, {kbEnter}, cmNo},
        {"Enter in a warning question answers Yes", mfWarning | mfYesButton | mfNoButton, {kbEnter}, cmYes},
        {"the plain n", mfWarning | mfYesButton | mfNoButton, {0x316E}, cmNo},
        {"Alt-N", mfWarning | mfYesButton | mfNoButton, {kbAltN}, cmNo},
        {"the plain s", mfConfirmation | mfYesButton | mfNoButton, {0x1F73}, cmYes},
        {"Esc without Annulla", mfWarning | mfYesButton | mfNoButton, {kbEsc}, cmCancel},
        {"Right then Enter", mfWarning | mfYesNoCancel, {kbRight, kbRight, kbEnter}, cmCancel},
        {"the close box", mfError | mfOKButton, {}, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBoxRun r;
        std::vector<uint16_t> keys = c.keys;
        if (keys.empty()) {
            // a click on the close box at the frame's top left
            r.t.driver.onIdle = [&r, clicked = false]() mutable {
                if (clicked) return;
                clicked = true;
                // The box starts at column 20 and row 7 of the desktop, which itself begins one
                // row down the screen. Column 3 of the frame is the middle of the close icon, so
                // the click lands on cell 23, 8.
                r.t.driver.PushClick({20 + 3, 1 + 7});
            };
            // The box is opened without Run, which would put its own onIdle in place of the click.
            EXPECT_EQ(AppMessageBox("Messaggio", c.options), c.answer);
            continue;
        }
        EXPECT_EQ(r.Run([&] { return AppMessageBox("Messaggio", c.options); }, keys), c.answer);
    }
}

TEST(AppMessageBox, FourButtonsStartAtTheLeftEdgeInsteadOfOutsideTheBox)
{
    TBoxRun r;
    // Four buttons need 4 * 11 + 3 * 2 = 50 cells, more than the 40 of the box, and centring would
    // give (40 - 50) / 2 = -5. The start is held at 0, so the last one lands at 3 * 13 = 39.
    r.Run([] { return AppMessageBox("Messaggio", mfWarning | mfYesNoCancel | mfOKButton); }, {kbEsc});
    ASSERT_EQ(r.seen.buttons.size(), 4u);
    EXPECT_EQ(r.seen.buttons[0].at, TPoint(0, 6));
    EXPECT_EQ(r.seen.buttons[3].at, TPoint(39, 6));
}

TEST(AppMessageBox, ValidatorsReportThroughTheErrorBox)
{
    TBoxRun r;
    InstallMessageBoxHooks();
    TRangeValidator v(1, 90);
    // The validator's bool travels through Run as uint16_t. 95 lies above 90, so the error box
    // opens inside Valid, and Enter has to close it before false comes back.
    EXPECT_FALSE(r.Run([&] { return uint16_t(v.Valid("95")); }, {kbEnter}));
    EXPECT_EQ(r.seen.title, "Errore");
    ASSERT_EQ(r.seen.buttons.size(), 1u);
    EXPECT_EQ(r.seen.buttons[0].title, "O~K~");
    EXPECT_FALSE(r.seen.text.empty());
    // a message that holds a "%" is shown as it is
    r.Run([] { ValidatorError("Sconto oltre il 100%d"); return uint16_t(0); }, {kbEnter});
    // The hook is global and would still open boxes in later tests. It can go before the check,
    // since the text was already copied into seen.
    ValidatorErrorHook = nullptr;
    EXPECT_EQ(r.seen.text, "Sconto oltre il 100%d");
}

// --- input boxes

const TRect kInputBounds(22, 8, 62, 15);

TEST(InputBoxes, Layout)
{
    TBoxRun r;
    std::string text = "12";
    EXPECT_EQ(r.Run([&] { return InputNumberBox(kInputBounds, "Colonne su Video", "Alla ~S~chedina N. ? ", text, 5, 1500, 1501); },
                    {kbEsc}),
              cmCancel);
    EXPECT_EQ(r.seen.title, "Colonne su Video");
    EXPECT_EQ(r.seen.bounds, kInputBounds);
    ASSERT_TRUE(r.seen.hasLine);
    EXPECT_EQ(r.seen.lineBounds, TRect(23, 2, 37, 3));  // after the label of 19 characters
    EXPECT_EQ(r.seen.lineMaxLen, 5);
    EXPECT_EQ(r.seen.lineHelpCtx, 1500);
    EXPECT_EQ(r.seen.lineData, "12");
    EXPECT_EQ(r.seen.focused, "line");
    const std::vector<TButtonSeen> buttons = {
        {"O~K~", {2, 4}, {12, 2}, cmOK, kbAltK, 1001},
        {"Annulla", {14, 4}, {12, 2}, cmCancel, kbEsc, 1002},
        {"Aiuto", {26, 4}, {12, 2}, cmHelp, kbF1, 1501},
    };
    EXPECT_EQ(r.seen.buttons, buttons);
    EXPECT_NE(r.screen.find("Alla Schedina N. ?"), std::string::npos);
    EXPECT_EQ(text, "12");
}

// A title longer than the box leaves room for widens the box on both sides: the title shows whole,
// a blank from the close icon.
TEST(InputBoxes, ALongTitleWidensTheBox)
{
    TBoxRun r;
    std::string text;
    r.Run([&] { return InputFileNameBox(TRect(22, 8, 62, 15), "Sistemi da Banco Incondizionati", "Nome File", text, 8, 1339, 1340); },
          {kbEsc});
    EXPECT_EQ(r.seen.title, "Sistemi da Banco Incondizionati");
    // The title's 31 characters need a box of 43 cells instead of 40; the three more are split
    // into one on the left and two on the right.
    EXPECT_EQ(r.seen.bounds, TRect(21, 8, 64, 15));
    EXPECT_NE(r.screen.find("[\xe2\x96\xa0] Sistemi da Banco Incondizionati "), std::string::npos) << r.screen;
}

// Runs a file-name box on typed keys; the error boxes met on the way are answered with Enter and noted.
struct TNameBoxRun {
    uint16_t Run(std::string& text, std::string_view typed, std::vector<uint16_t> after)
    {
        for (char c : typed) t.driver.PushKey(uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c)));
        for (uint16_t k : after) t.driver.PushKey(k);
        // An error box on top is noted and closed with Enter. If the keys have run out and the
        // name box is still open, nothing has ended it, so its line and the screen are kept and
        // Esc closes it. After an accepted name this second branch is not reached and lineShown
        // stays empty.
        t.driver.onIdle = [this] {
            auto* top = dynamic_cast<TDialog*>(ModalTopView());
            if (top && top->Title == "Errore") {
                errors.push_back(Cp437ToUtf8(LookAtTheBox().text));
                t.driver.PushKey(kbEnter);
            } else if (t.driver.Pending() == 0) {
                lineShown = LookAtTheBox().lineData;
                screen = t.driver.Text();
                t.driver.PushKey(kbEsc);
            }
        };
        return InputFileNameBox(kInputBounds, "Nuovo sistema", "~N~ome ", text, 8, 1510, 1511);
    }
    TTestScreen t;
    std::vector<std::string> errors;
    std::string lineShown;
    std::string screen;
};

TEST(InputFileNameBox, LettersAreUpperCasedAndTheFirstCharacterChecked)
{
    struct Case {
        const char* typed;
        uint16_t answer;
        const char* text;  // the caller's text afterwards (it was "VECCHIO")
        int errors;
    };
    // The offered text is selected, so abc replaces VECCHIO, while Enter alone returns it
    // unchanged. -A is refused once and the box is then closed by the Esc from onIdle, which
    // leaves the caller's text alone.
    const Case cases[] = {
        {"abc", cmOK, "ABC", 0},    {"1A", cmOK, "1A", 0},  {"_x", cmOK, "_X", 0},
        {"*.ttc", cmOK, "*.TTC", 0}, {"-A", cmCancel, "VECCHIO", 1}, {"", cmOK, "VECCHIO", 0},
        {"\b", cmOK, "", 0},  // an empty answer does not trap the user
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TNameBoxRun r;
        std::string text = "VECCHIO";
        std::string typed = c.typed;
        std::vector<uint16_t> after = {kbEnter};
        // In the table \b is a marker: it is turned into the key kbBack, which deletes the
        // selected text, and Enter then accepts the empty line.
        if (typed == "\b") {
            typed.clear();
            after = {kbBack, kbEnter};
        }
        EXPECT_EQ(r.Run(text, typed, after), c.answer);
        EXPECT_EQ(text, c.text);
        ASSERT_EQ(int(r.errors.size()), c.errors);
        if (c.errors) {
            EXPECT_EQ(r.errors[0], "Nome non in standard DOS !");
            EXPECT_EQ(r.lineShown, "-A");  // the box stayed open with the text as it was
        }
    }
}

TEST(InputFileNameBox, TheLineShowsTheUpperCase)
{
    TNameBoxRun r;
    std::string text;
    // No Enter follows the letters, so the box is still open when the keys run out and onIdle
    // catches the line as drawn. Its Esc is the reason for cmCancel.
    EXPECT_EQ(r.Run(text, "abc", {}), cmCancel);
    EXPECT_EQ(r.lineShown, "ABC");
    EXPECT_NE(r.screen.find("Nome   ABC "), std::string::npos) << r.screen;
}

TEST(InputFileNameBox, AnnullaClosesWhateverTheText)
{
    TNameBoxRun r;
    std::string text;
    // Esc is queued right behind the name and closes the box without the check that Enter sets
    // off, so the same -A brings no error here.
    EXPECT_EQ(r.Run(text, "-A", {kbEsc}), cmCancel);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(text, "");
}

TEST(InputNumberBox, OnlyDigitsReachTheLine)
{
    TTestScreen t;
    std::string text = "7";
    // The digits kept are 123459, which fill the six places; / and : are the neighbours of 0 and 9
    // and test the ends of the range. Left puts the cursor before the 9 and Back takes the 5,
    // leaving 12349. The offered 7 was selected and goes with the first digit.
    t.driver.PushText("1a2 -3.4,Z5/:9");
    t.driver.PushKey(kbLeft);
    t.driver.PushKey(kbBack);  // the editing keys still work
    t.driver.PushKey(kbEnter);
    EXPECT_EQ(InputNumberBox(kInputBounds, "Stampa", "Dalla riga nr. ?", text, 6, 0, 0), cmOK);
    EXPECT_EQ(text, "12349");
}

TEST(InputNumberBox, TheInitialTextIsOfferedSelected)
{
    TTestScreen t;
    std::string text = "120";
    t.driver.PushKey(kbEnter);
    EXPECT_EQ(InputNumberBox(kInputBounds, "Stampa", "Alla riga nr. ?", text, 4, 0, 0), cmOK);
    EXPECT_EQ(text, "120");
    // The first answer is offered again, and 35 replaces it as a whole; without the selection the
    // new digits would join the 120.
    t.driver.PushText("35");
    t.driver.PushKey(kbEnter);
    EXPECT_EQ(InputNumberBox(kInputBounds, "Stampa", "Alla riga nr. ?", text, 4, 0, 0), cmOK);
    EXPECT_EQ(text, "35");
}

}  // namespace
