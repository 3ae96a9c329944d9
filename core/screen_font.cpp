// Reading and checking .V16 font files.
#include "core/screen_font.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Reads a font in one pass from a byte source, either an open file or a span in memory, so both
// forms go through the same checks: signature, height, then glyphs. The two public readers fill a
// local font and move it to the caller's only on FontLoaded, so a failure leaves the caller's font
// as it was. Loading by name runs the file reader, keeps its result code and drops the font.
constexpr uint8_t Signature[11] = {0x0A, 0x1A, 0x56, 0x46, 0x45, 0x1B, 0x03, 0x0C, 0x0B, 0x41, 0x4C};
constexpr int ReadError = 100;

// The DOS code of a failed open, as the callers know them.
int OpenErrorCode(int err)
{
    switch (err) {
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
        return 5;
    default:
        return ReadError;
    }
}

// Where the bytes come from: the file read step by step, or a buffer.
class FontSource {
public:
    virtual ~FontSource() = default;
    virtual bool Read(uint8_t* buffer, size_t count) = 0;
};

class FileFontSource : public FontSource {
public:
    explicit FileFontSource(FILE* f) : f_(f) {}
    bool Read(uint8_t* buffer, size_t count) override { return std::fread(buffer, 1, count, f_) == count; }

private:
    FILE* f_;
};

class MemoryFontSource : public FontSource {
public:
    explicit MemoryFontSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Read(uint8_t* buffer, size_t count) override
    {
        // pos_ never passes the size, so this subtraction cannot wrap, while pos_ + count could.
        // With 17 of 20 bytes taken, a request for 4 fails and pos_ stays at 17.
        if (count > bytes_.size() - pos_)
            return false;
        std::memcpy(buffer, bytes_.data() + pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

int ReadFont(FontSource& source, ScreenFont& font)
{
    uint8_t header[FontHeaderSize];
    if (!source.Read(header, sizeof Signature))
        return ReadError;
    if (std::memcmp(header, Signature, sizeof Signature) != 0)
        return FontBadSignature;
    // The rest of the header is read only after the signature matches, so a short file that starts
    // wrongly gives FontBadSignature; one of fewer than 11 bytes gives 100.
    if (!source.Read(header + sizeof Signature, FontHeaderSize - sizeof Signature))
        return ReadError;
    // The height is byte 16; bytes 11 to 15 are read but not checked.
    const uint8_t height = header[FontHeaderSize - 1];
    // No scan line at all, or more than a generator slot holds, is no font a screen can show.
    if (height == 0 || height > MaxFontHeight)
        return FontBadSignature;

    std::vector<uint8_t> glyphs;
    try {
        glyphs.resize(size_t(256) * height);
    } catch (const std::bad_alloc&) {
        return FontNoMemory;
    }
    if (!source.Read(glyphs.data(), glyphs.size()))
        return ReadError;
    font.Height = height;
    font.Glyphs = std::move(glyphs);
    return FontLoaded;
}

}  // namespace

int ReadFontFile(const std::string& fileName, ScreenFont& font)
{
    // Cleared so that an open that fails without setting errno gives 100, not the code of an older
    // error.
    errno = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(fileName.c_str(), "rb"), std::fclose);
    if (!f)
        return OpenErrorCode(errno);
    FileFontSource source(f.get());
    ScreenFont read;
    int result = ReadFont(source, read);
    // release() gives up ownership first, or the file would be closed twice. A failed close
    // changes only a success; an earlier error keeps its code.
    if (std::fclose(f.release()) != 0 && result == FontLoaded)
        result = ReadError;
    if (result == FontLoaded)
        font = std::move(read);
    return result;
}

int ParseFontImage(std::span<const uint8_t> bytes, ScreenFont& font)
{
    MemoryFontSource source(bytes);
    ScreenFont read;
    const int result = ReadFont(source, read);
    if (result == FontLoaded)
        font = std::move(read);
    return result;
}

int LoadFontFile(const std::string& fileName)
{
    ScreenFont font;
    return ReadFontFile(fileName, font);
}
