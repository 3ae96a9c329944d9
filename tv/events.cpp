// Key code helpers of the PC keyboard.
#include "tv/events.h"


namespace {

// Scan codes of the PC keyboard for the ASCII characters 32..126 (US layout, as the BIOS gives them).
constexpr uint8_t kScanCodes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  //  !"#$%&'()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,                                      // 0..9
    0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03,                                                        // :;<=>?@
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,                    // A..M
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,                    // N..Z
    0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29,                                                              // [\]^_`
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,                    // a..m
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,                    // n..z
    0x1A, 0x2B, 0x1B, 0x29,                                                                          // {|}~
};

// Indexed by scan code minus 10h. The zeros stand for keys that are not letters and keep the rows
// aligned: A is at index 14, scan code 1Eh. A letter added or dropped would shift all that follow.
constexpr char kAltLetters[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";  // scan codes 10h..32h

}  // namespace

uint8_t ScanCodeOfChar(uint8_t ch)
{
    if (ch >= 32 && ch <= 126) return kScanCodes[ch - 32];
    return 0;
}

char GetAltChar(uint16_t keyCode)
{
    // Alt keys carry no character, so a code with a nonzero low byte is ruled out at once.
    if ((keyCode & 0xFF) != 0) return 0;
    uint8_t scan = uint8_t(keyCode >> 8);
    if (scan == 0x02) return char(0xF0);  // Alt-Space opens the system menu
    // 2D00h gives index 1Dh, which is 'X'; the gaps in the table give 0, the same as no Alt key.
    if (scan >= 0x10 && scan <= 0x32) return kAltLetters[scan - 0x10];
    if (scan >= 0x78 && scan <= 0x80) return char('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    if (scan == 0x82) return '-';
    if (scan == 0x83) return '=';
    return 0;
}

uint16_t GetAltCode(char ch)
{
    // The cast matters where char is signed: 0xF0 would otherwise compare as a negative number.
    if (uint8_t(ch) == 0xF0) return kbAltSpace;
    // Either case finds the same key, and an accented letter that folds to a plain one finds that
    // letter's key.
    uint8_t c = UpCaseChar(uint8_t(ch));
    // The size comes from sizeof, less the closing zero, because the table has zeros inside.
    // Skipping them keeps a ch of 0 from matching a gap.
    for (int i = 0; i < int(sizeof(kAltLetters)) - 1; ++i)
        if (kAltLetters[i] != 0 && uint8_t(kAltLetters[i]) == c) return uint16_t((0x10 + i) << 8);
    // '9' gives 78h + 8 = 80h, so 8000h, which is kbAlt9.
    if (c >= '1' && c <= '9') return uint16_t((0x78 + (c - '1')) << 8);
    if (c == '0') return kbAlt0;
    if (c == '-') return kbAltMinus;
    if (c == '=') return kbAltEqual;
    return 0;
}

uint8_t UpCaseChar(uint8_t ch)
{
    if (ch >= 'a' && ch <= 'z') return uint8_t(ch - 32);
    // Code page 437 has no capitals for the accented vowels à, è, ì, ò, ù, so these lose their
    // accent; the others listed have a capital of their own. Characters not listed come back
    // unchanged.
    switch (ch) {
    case 0x85: return 'A';  // à
    case 0x8A: return 'E';  // è
    case 0x82: return 0x90; // é
    case 0x8D: return 'I';  // ì
    case 0x95: return 'O';  // ò
    case 0x97: return 'U';  // ù
    case 0x87: return 0x80; // ç
    case 0x81: return 0x9A; // ü
    case 0x84: return 0x8E; // ä
    case 0x94: return 0x99; // ö
    case 0xA4: return 0xA5; // ñ
    default: return ch;
    }
}

uint16_t CtrlToArrow(uint16_t keyCode)
{
    static constexpr struct {
        uint8_t ctrl;
        uint16_t key;
    } kMap[] = {
        {0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp}, {0x18, kbDown}, {0x01, kbHome}, {0x06, kbEnd},
        {0x07, kbDel},  {0x16, kbIns},   {0x12, kbPgUp}, {0x03, kbPgDn}, {0x08, kbBack},
    };
    // Only the character byte is compared, whatever the scan code: both kbCtrlH (2308h) and kbBack
    // (0E08h) give kbBack. Keys without a character, such as kbLeft, match no entry and pass
    // through.
    for (const auto& m : kMap)
        if ((keyCode & 0xFF) == m.ctrl) return m.key;
    return keyCode;
}
