// The program's message box and its two input boxes, built in code on the desktop.
#include "ui/message_box.h"

#include "tv/editor_dialogs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/static_text.h"
#include "tv/validator.h"
#include "ui/click_button.h"
#include "ui/input_box_lines.h"

namespace {

constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
constexpr int kButtonWidth = 11;
constexpr int kButtonGap = 2;
constexpr int kInputButtonWidth = 12;

// The titles by kind (options and 7); kinds 5 to 7 are not used.
const std::array<std::string, 8>& MessageBoxTitles()
{
    static const std::array<std::string, 8> titles = {
        "Attenzione"_cp, "Errore"_cp, "Informazione"_cp, "Conferma"_cp, "Benvenuto"_cp, "", "", "",
    };
    return titles;
}

struct TBoxButton {
    std::string label;
    uint16_t command;
    uint16_t hotKey;
    uint16_t helpCtx;
};

// The buttons in the order of the option bits 8 to 11, which is also their order on the screen.
const std::array<TBoxButton, 4>& MessageBoxButtons()
{
    static const std::array<TBoxButton, 4> buttons = {{
        {"~S~ì"_cp, cmYes, kbAltS, 701},
        {"~N~o"_cp, cmNo, kbAltN, 702},
        {"O~K~"_cp, cmOK, kbAltK, 703},
        {"Annulla "_cp, cmCancel, kbEsc, 1002},
    }};
    return buttons;
}

TClickButton* MakeButton(int x, int y, int width, const std::string& label, uint16_t command, uint8_t flags,
                         uint16_t hotKey, uint16_t helpCtx)
{
    auto* b = new TClickButton(TRect(x, y, x + width, y + 2), label, command, flags, hotKey);
    b->HelpCtx = helpCtx;
    return b;
}

// The text of one line: a length byte and the characters, as the input line's record holds it.
std::vector<uint8_t> LineRecord(std::string_view text, uint8_t limit)
{
    std::vector<uint8_t> rec(size_t(limit) + 1, 0);
    size_t n = std::min(text.size(), size_t(limit));
    rec[0] = uint8_t(n);
    std::copy_n(text.begin(), n, rec.begin() + 1);
    return rec;
}

uint16_t InputBox(TInputLine* line, const TRect& bounds, std::string_view title, std::string_view labelText,
                  std::string& text, uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx)
{
    std::string titleCopy(title), labelCopy(labelText);
    // a title longer than the box leaves room for grows the box on both sides, so that it stands
    // whole and clear of the close icon
    TRect r = bounds;
    if (const int short_ = CStrLen(titleCopy) + 12 - (r.b.x - r.a.x); short_ > 0) {
        r.a.x -= short_ / 2;
        r.b.x += short_ - short_ / 2;
        if (TProgram::Desktop && r.a.x < 0) r.Move(-r.a.x, 0);
        if (TProgram::Desktop && r.b.x > TProgram::Desktop->Size.x) r.Move(TProgram::Desktop->Size.x - r.b.x, 0);
    }
    auto d = std::make_unique<TDialog>(r, titleCopy);
    int w = d->Size.x, h = d->Size.y;
    int labelLen = CStrLen(labelCopy);
    line->SetBounds(TRect(labelLen + 4, 2, w - 3, 3));
    line->HelpCtx = lineHelpCtx;
    d->Insert(line);
    d->Insert(new TLabel(TRect(2, 2, labelLen + 3, 3), labelCopy, line));
    int x = w - 38;
    d->Insert(MakeButton(x, h - 3, kInputButtonWidth, "O~K~"_cp, cmOK, bfDefault, kbAltK, 1001));
    x += kInputButtonWidth;
    d->Insert(MakeButton(x, h - 3, kInputButtonWidth, "Annulla"_cp, cmCancel, bfNormal, kbEsc, 1002));
    x += kInputButtonWidth;
    d->Insert(MakeButton(x, h - 3, kInputButtonWidth, "Aiuto"_cp, cmHelp, bfNormal, kbF1, helpButtonHelpCtx));
    d->SelectNext(false);
    std::vector<uint8_t> rec = LineRecord(text, limit);
    d->SetData(rec.data());
    uint16_t result = TProgram::Desktop->ExecView(d.get());
    if (result != cmCancel) {
        d->GetData(rec.data());
        text.assign(reinterpret_cast<const char*>(rec.data() + 1), std::min<size_t>(rec[0], limit));
    }
    return result;
}

}  // namespace

uint16_t AppMessageBox(std::string_view msg, std::span<const TFormatParam> params, uint16_t options)
{
    int w = kBoxWidth, h = kBoxHeight;
    if (TProgram::Desktop) {
        // a text the box cannot hold (a long directory, a long name) makes it taller, then wider, as
        // far as the desktop goes: the text area is the box less 5 columns and 5 lines
        const TPoint desk = TProgram::Desktop->Size;
        const std::string text = FormatStr(msg, params);
        while (WrappedLineCount(text, w - 5) > h - 5) {
            if (h < std::min<int>(desk.y, kBoxHeight + 4))
                ++h;
            else if (w + 2 <= desk.x)
                w += 2;
            else if (h < desk.y)
                ++h;
            else
                break;
        }
    }
    TRect r(0, 0, w, h);
    if (TProgram::Desktop) {
        // centred in the desktop, never in the whole screen
        r.Move((TProgram::Desktop->Size.x - w) / 2, (TProgram::Desktop->Size.y - h) / 2);
    }
    return AppMessageBoxRect(r, msg, params, options);
}

uint16_t AppMessageBox(std::string_view msg, uint16_t options)
{
    return AppMessageBox(msg, std::span<const TFormatParam>(), options);
}

uint16_t AppMessageBoxText(const std::string& text, uint16_t options)
{
    const TFormatParam params[] = {text};
    return AppMessageBox("%s", params, options);
}

uint16_t AppMessageBoxRect(const TRect& bounds, std::string_view msg, std::span<const TFormatParam> params,
                           uint16_t options)
{
    if (!TProgram::Desktop) return cmCancel;
    uint16_t kind = options & 7;
    auto d = std::make_unique<TDialog>(bounds, MessageBoxTitles()[kind]);
    int w = d->Size.x, h = d->Size.y;
    d->Insert(new TStaticText(TRect(3, 2, w - 2, h - 3), FormatStr(msg, params)));

    std::vector<TClickButton*> buttons;
    int x = -kButtonGap;
    for (size_t i = 0; i < MessageBoxButtons().size(); ++i) {
        if (!(options & (0x0100 << i))) continue;
        const TBoxButton& b = MessageBoxButtons()[i];
        buttons.push_back(MakeButton(0, 0, kButtonWidth, b.label, b.command, bfNormal, b.hotKey, b.helpCtx));
        x += kButtonWidth + kButtonGap;
    }
    // a row wider than the box starts at its left edge rather than far outside it
    x = std::max(0, (w - x) / 2);
    for (TClickButton* b : buttons) {
        b->MoveTo(x, h - 3);
        d->Insert(b);
        x += kButtonWidth + kButtonGap;
    }
    // Enter answers the focused button: the first one, or in a confirmation the last ("~N~o")
    if (kind != mfConfirmation) d->SelectNext(false);
    return TProgram::Desktop->ExecView(d.get());
}

uint16_t InputFileNameBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                          uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx)
{
    return InputBox(new TDosNameInputLine(TRect(0, 0, 1, 1), limit), bounds, title, labelText, text, limit, lineHelpCtx,
                    helpButtonHelpCtx);
}

uint16_t InputNumberBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                        uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx)
{
    return InputBox(new TDigitsOnlyInputLine(TRect(0, 0, 1, 1), limit), bounds, title, labelText, text, limit,
                    lineHelpCtx, helpButtonHelpCtx);
}

uint16_t InputPathBox(const TRect& bounds, std::string_view title, std::string_view labelText, std::string& text,
                      uint8_t limit, uint16_t lineHelpCtx, uint16_t helpButtonHelpCtx)
{
    return InputBox(new TInputLine(TRect(0, 0, 1, 1), limit), bounds, title, labelText, text, limit, lineHelpCtx,
                    helpButtonHelpCtx);
}

void InstallMessageBoxHooks()
{
    // the message is already written out: a "%" in it is no field
    ValidatorErrorHook = [](const std::string& message) { AppMessageBoxText(message, mfError | mfOKButton); };
    EditorMessageBoxHook = [](const std::string& message, uint16_t options) {
        return AppMessageBoxText(message, options);
    };
}
