// The agenda file: its check, its creation, the reading and writing of a day.
#include "gadgets/agenda_file.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "tv/buf_stream.h"
#include "tv/codepage.h"

namespace {

// Checks, creates, reads and rewrites an agenda file as a whole image in memory. Reading or
// writing a day first loads the file through ReadWhole, whose exact size and header test is what
// lets the slot pointers go unchecked for real dates. SlotOffset then turns the date into a byte
// position, and a changed image goes back through WriteWhole. Nothing is kept between calls, so
// each one sees the file as it is then.
constexpr int CommonMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The date must be a real one, as no range is checked here. For 1 March the index is 59, so the
// slot starts at 11 + 1536 * 59 = 90635.
uint32_t SlotOffset(int month, int day)
{
    return AgendaHeaderSize + AgendaSlotSize * uint32_t(AgendaSlotIndex(month, day));
}

TAgendaError ErrorOfOpen(int error)
{
    return error == EACCES || error == EPERM ? TAgendaError::Access : TAgendaError::Open;
}

// The whole file, when it is an agenda file.
TAgendaError ReadWhole(const std::string& path, std::string& bytes)
{
    // Cleared so that an errno left by an earlier call is not taken for the cause; if the open
    // sets none, the result is Open.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ErrorOfOpen(errno);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return TAgendaError::Read;
    if (bytes.size() != AgendaFileSize || bytes.compare(0, AgendaHeaderSize, AgendaHeader()) != 0)
        return TAgendaError::Read;
    return TAgendaError::None;
}

TAgendaError WriteWhole(const std::string& path, const std::string& bytes)
{
    TBufStream s(path, stCreateSafe, 32768);
    if (s.Status != stOk) return ErrorOfOpen(s.ErrorInfo);
    // in blocks of at most 32,768 bytes, as the file was always written
    for (size_t at = 0; at < bytes.size(); at += 32768)
        s.Write(bytes.data() + at, std::min<size_t>(32768, bytes.size() - at));
    return s.Commit() ? TAgendaError::None : TAgendaError::Write;
}

}  // namespace

std::string_view AgendaHeader()
{
    // Static because callers get a view into it. One byte and ten letters make up the 11 of
    // AgendaHeaderSize.
    static const std::string header = std::string("\x0A", 1) + "VELMAR-AGE";
    return header;
}

int AgendaSlotIndex(int month, int day)
{
    // 29 February sits after 31 December, so the slots from March on keep their places in every
    // year.
    if (month == 2 && day == 29) return 365;
    int index = day - 1;
    for (int m = 1; m < month && m <= 12; ++m) index += CommonMonthLengths[m - 1];
    return index;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month)
{
    if (month < 1 || month > 12) return 31;
    return CommonMonthLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int FirstWeekday(int year, int month)
{
    // Zeller's congruence with March as month 1; January and February count as months 11 and 12 of
    // the year before. March 2024 gives 1 + 2 + 24 + 6 + 5 - 40 = -2.
    int d = 1, m = month, y = year;
    if (m < 3) {
        m += 10;
        y -= 1;
    } else {
        m -= 2;
    }
    const int c = y / 100, a = y % 100;
    int w = (d + (26 * m - 2) / 10 + a + a / 4 + c / 4 - 2 * c) % 7;
    // The remainder of a negative sum is negative in C++: -2 becomes 5, a Friday.
    if (w < 0) w += 7;
    return w;
}

std::string AgendaErrorText(TAgendaError error)
{
    switch (error) {
    // The literals are split because the A of Agenda is a hex digit and would be read as part of
    // the \x03 escape.
    case TAgendaError::Access: return "\x03" "Agenda: Non posso accedere !";
    case TAgendaError::Open: return "\x03" "Agenda: Non posso aprire !";
    case TAgendaError::Read: return "\x03" "Agenda: Errore lettura file !";
    case TAgendaError::Write: return "\x03" "Agenda: Errore scrittura file !";
    default: return {};
    }
}

TAgendaFileState CheckAgendaFile(const std::string& path)
{
    struct stat st {};
    // lstat looks at the link itself, where stat would report only its target.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? TAgendaFileState::Missing : TAgendaFileState::NotAgenda;
    if (S_ISLNK(st.st_mode)) {
        // a link is read through as the file it leads to, but is never overwritten
        struct stat target {};
        if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return TAgendaFileState::NotRegular;
        std::string bytes;
        return ReadWhole(path, bytes) == TAgendaError::None ? TAgendaFileState::Usable : TAgendaFileState::NotRegular;
    }
    if (!S_ISREG(st.st_mode)) return TAgendaFileState::NotRegular;
    if (st.st_size != off_t(AgendaFileSize)) return TAgendaFileState::NotAgenda;
    std::ifstream in(path, std::ios::binary);
    char header[AgendaHeaderSize];
    if (!in.read(header, sizeof header)) return TAgendaFileState::NotAgenda;
    return std::string_view(header, sizeof header) == AgendaHeader() ? TAgendaFileState::Usable
                                                                      : TAgendaFileState::NotAgenda;
}

TAgendaError CreateAgendaFile(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return TAgendaError::Access;
    // Zero bytes give every slot length 0 and no year.
    std::string bytes(AgendaFileSize, '\0');
    bytes.replace(0, AgendaHeaderSize, AgendaHeader());
    return WriteWhole(path, bytes);
}

TAgendaError ReadAgendaDay(const std::string& path, int month, int day, TAgendaDay& slot)
{
    std::string bytes;
    if (const TAgendaError e = ReadWhole(path, bytes); e != TAgendaError::None) return e;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + SlotOffset(month, day);
    slot.Length = uint16_t(p[0] | p[1] << 8);
    slot.Text.assign(reinterpret_cast<const char*>(p + 2), std::min<size_t>(slot.Length, AgendaTextSize));
    slot.Year = 0;
    // A longer text runs into the last four bytes, which are then notes and not a year.
    if (slot.Length <= AgendaTextSizeWithYear) {
        const uint16_t year = uint16_t(p[1532] | p[1533] << 8);
        const uint16_t check = uint16_t(p[1534] | p[1535] << 8);
        // 2024 is 0x07E8 and needs 0xF817 beside it; four zero bytes fail and leave Year 0.
        if (year != 0 && uint16_t(~year) == check) slot.Year = year;
    }
    return TAgendaError::None;
}

TAgendaError WriteAgendaDay(const std::string& path, int month, int day, std::string_view text, uint16_t year)
{
    std::string bytes;
    if (const TAgendaError e = ReadWhole(path, bytes); e != TAgendaError::None) return e;
    if (text.size() > AgendaTextSize) text = text.substr(0, AgendaTextSize);
    uint8_t* p = reinterpret_cast<uint8_t*>(bytes.data()) + SlotOffset(month, day);
    p[0] = uint8_t(text.size());
    p[1] = uint8_t(text.size() >> 8);
    // Bytes of a longer old text stay behind the new one; the length word keeps them from being
    // read.
    std::copy(text.begin(), text.end(), p + 2);
    if (text.size() <= AgendaTextSizeWithYear) {
        // Empty notes belong to no year, so their mark is zeroed.
        const uint16_t mark = text.empty() ? 0 : year;
        const uint16_t check = text.empty() ? 0 : uint16_t(~year);
        p[1532] = uint8_t(mark);
        p[1533] = uint8_t(mark >> 8);
        p[1534] = uint8_t(check);
        p[1535] = uint8_t(check >> 8);
    }
    // a link stays a link: the file it leads to is the one rebuilt
    char real[PATH_MAX];
    return WriteWhole(::realpath(path.c_str(), real) ? std::string(real) : path, bytes);
}
