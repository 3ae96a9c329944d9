// The set-ups and moves that the Totip and Tris drivers share.
#include "slips/totip_tris_slip_printers.h"

#include <array>
#include <optional>

#include "core/number_text.h"
#include "slips/mark_spacing.h"
#include "slips/print_services.h"
#include "slips/printer_text.h"
#include "tv/commands.h"
#include "tv/geometry.h"

namespace {

// The help of the spacing question's line and of its help button.
constexpr uint16_t MarkSpacingLineHelp = 2342;
constexpr uint16_t MarkSpacingButtonHelp = 2343;

// The string is built from the list's two ends, so its length comes from the list and 00h bytes
// inside a sequence are kept.
std::string Bytes(std::initializer_list<uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string Repeat(std::initializer_list<uint8_t> bytes, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += Bytes(bytes);
    return out;
}

// ESC @, ESC ! 00h (and first the page length, when given), ESC : 00h 00h 00h (the printer's own set
// copied to the download area), then ESC & 00h mark mark with its pattern.
std::string DownloadSetUp(std::string_view pageLength, char mark, const std::string& pattern)
{
    // ESC @ has to come first, since it resets the printer and would undo a page length sent
    // before it.
    std::string s = Bytes({0x1B, '@'});
    s += pageLength;
    // The copy by ESC : must precede ESC &, or it would overwrite the downloaded mark. The mark is
    // given twice as the first and last code of the range, so one character is redefined.
    s += Bytes({0x1B, '!', 0x00, 0x1B, ':', 0x00, 0x00, 0x00, 0x1B, '&', 0x00, uint8_t(mark), uint8_t(mark)});
    return s + pattern;
}

std::array<TMarkPrinterVariant, 4> SidewaysVariants()
{
    // 9 pins: the attribute 8Bh and eleven columns of 8 dots; 24 pins: twelve columns of 16 dots, the
    // corners rounded
    const std::string nine = Bytes({0x8B}) + std::string(11, '\xFF');
    // The 0Ch announces 3 + 6 + 3 = 12 columns of three bytes each; a different number of columns
    // needs that byte changed too, or the printer misreads what follows.
    const std::string twentyFour = Bytes({0x00, 0x0C, 0x00}) + Repeat({0x3F, 0xFC, 0x00}, 3) +
                                   Repeat({0xFF, 0xFF, 0x00}, 6) + Repeat({0x3F, 0xFC, 0x00}, 3);
    std::array<TMarkPrinterVariant, 4> v;
    v[0] = {DownloadSetUp("", '<', nine), Bytes({0x1B, '%', 0x01}), Bytes({0x1B, '%', 0x00}), false, false};
    v[1] = {DownloadSetUp("", '<', twentyFour), Bytes({0x1B, '%', 0x01}), Bytes({0x1B, '%', 0x00}), true, false};
    v[2] = {DownloadSetUp("", '<', twentyFour), Bytes({0x1B, '%', 0x01, 0x00}), Bytes({0x1B, '%', 0x00, 0x00}), false,
            false};
    v[3] = {Bytes({0x1B, '@', 0x12}), "", "", false, true};
    return v;
}

std::array<TMarkPrinterVariant, 4> LengthwiseVariants()
{
    // The character * is the byte 2Ah, that is 42 lines.
    const std::string page = Bytes({0x1B, 'C', '*'});
    // The first of these twelve bytes stands in the attribute's place; the other eleven are
    // columns of 5 dots.
    const std::string nine(12, '\x1F');
    // 0Fh announces the 15 columns that follow, each with 12 of its 24 dots set.
    const std::string twentyFour = Bytes({0x00, 0x0F, 0x00}) + Repeat({0xFF, 0xF0, 0x00}, 15);
    std::array<TMarkPrinterVariant, 4> v;
    v[0] = {DownloadSetUp(page, '>', nine), Bytes({0x1B, '%', 0x01}), Bytes({0x1B, '%', 0x00}), false, false};
    v[1] = {DownloadSetUp(page, '>', twentyFour), Bytes({0x1B, '%', 0x01}), Bytes({0x1B, '%', 0x00}), true, false};
    v[2] = {DownloadSetUp(page, '>', twentyFour), Bytes({0x1B, '%', 0x01, 0x00}), Bytes({0x1B, '%', 0x00, 0x00}),
            false, false};
    // no downloaded set: SI (condensed) before the slips
    v[3] = {Bytes({0x1B, '@', 0x0F}), Bytes({0x0F}), "", false, true};
    return v;
}

const TMarkPrinterVariant& Pick(const std::array<TMarkPrinterVariant, 4>& variants, int variant)
{
    // Variant 4 gives index 3, while 0 or 5 falls back to index 0, the first variant. The result
    // refers into the array passed, which must outlive it.
    return variants[size_t(variant >= 1 && variant <= 4 ? variant - 1 : 0)];
}

}  // namespace

const TMarkPrinterVariant& SidewaysMarkVariant(int variant)
{
    // Built on the first call and kept for the run, so the reference returned stays valid.
    static const std::array<TMarkPrinterVariant, 4> variants = SidewaysVariants();
    return Pick(variants, variant);
}

const TMarkPrinterVariant& LengthwiseMarkVariant(int variant)
{
    static const std::array<TMarkPrinterVariant, 4> variants = LengthwiseVariants();
    return Pick(variants, variant);
}

std::string CanonBJMarkSetUp()
{
    std::string s = Bytes({0x1B, '@', 0x1B, '!', 0x01, 0x1B, 'x', 0x00, 0x1B, ':', 0x00, 0x00, 0x00});
    // 0Bh matches the 11 columns repeated here, each of nine dots.
    s += Bytes({0x1B, '&', 0x00, '>', '>', 0x00, 0x0B, 0x00}) + Repeat({0xFF, 0x80, 0x00}, 11);
    return s + Bytes({0x1B, '%', 0x01, 0x1B, ' ', 0x0D});
}

void SendHPSetUp(int16_t rowPitch)
{
    TPrinterText& out = PrinterText();
    // The literal is split after the first ESC because E is a hexadecimal digit and would be read
    // as part of the escape. The last command stays open until the number and its C follow.
    out.Send("\x1B" "E\x1B(10U\x1B&k0S\x1B(s3T\x1B&l");
    out.Digits(rowPitch);
    out.Send("C\x1B&k12H");
}

void SendLeftMargin(const TMarkPrinterVariant& variant, int16_t left)
{
    TPrinterText& out = PrinterText();
    // The high byte is fixed at 00h, so the place reaches 255 at most. In blanks, a left of zero
    // or less sends nothing.
    if (variant.AbsoluteLeft)
        out.Send({0x1B, '$', uint8_t(left), 0x00});
    else if (left > 0)
        out.Send(std::string(size_t(left), ' '));
}

void SendLineEndStep(int16_t rowPitch, int extra)
{
    TPrinterText& out = PrinterText();
    // The sum is cut to one byte: pitch 250 with extra 10 would send 4, not 260.
    // SlipPitchWithRoom(10) stops the pitch at 245 for this.
    out.Send({0x1B, '3', uint8_t(rowPitch + extra)});
    out.CrLf();
    out.Send({0x1B, '3', uint8_t(rowPitch)});
}

void SendHPLineEndStep(int16_t rowPitch, int extra)
{
    TPrinterText& out = PrinterText();
    out.Send("\x1B&l");
    // The sum goes out in decimal, so it isn't bound to one byte as in SendLineEndStep.
    out.Digits(rowPitch + extra);
    out.Send("C");
    out.CrLf();
    out.Send("\x1B&l");
    out.Digits(rowPitch);
    out.Send("C");
}

void SendHPLeft(int16_t left)
{
    PrinterText().Send("\x1B*p");
    PrinterText().Digits(left);
    PrinterText().Send("X");
}

void SendHPTop(int16_t top)
{
    PrinterText().Send("\x1B*p");
    PrinterText().Digits(top);
    PrinterText().Send("Y");
}

bool AskSidewaysMarkSpacing(TGame game, const std::string& title)
{
    std::string text = std::to_string(MarkSpacingOffered(game));
    if (PrintServices().InputNumber(TRect(22, 8, 62, 15), title, "Spaziatura tra segni : ", text, 3, MarkSpacingLineHelp,
                                    MarkSpacingButtonHelp) == cmCancel)
        return false;
    const std::optional<int32_t> spacing = NumberTextValue(text);
    // The empty result is tested before the value is read. The range test must precede the cast
    // below, where 256 would become 0.
    if (!spacing || *spacing < 0 || *spacing > 255) {
        PrintError("La spaziatura tra segni va da 0 a 255.");
        return false;
    }
    MarkSpacingAnswered(game, uint8_t(*spacing));
    return true;
}
