// The agenda file (*.AGE, by default VELMAR.AGE): a header of 11 bytes and one slot of 1536 bytes for
// every day of the year, each a 16-bit length and up to 1534 bytes of notes (CR LF lines), 562,187
// bytes in all. A slot is keyed by month and day only: the same date of every year shares it. So
// that the notes of one year are not lost unawares under those of another, the last four bytes of a
// slot (unused while the notes leave them free) hold the year they were written in and its
// complement; older files, and slots too full for it, have no year.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr uint32_t AgendaFileSize = 562187;
constexpr uint32_t AgendaHeaderSize = 11;
constexpr uint32_t AgendaSlotSize = 1536;
constexpr uint16_t AgendaTextSize = 1534;
constexpr int AgendaSlotCount = 366;
// The notes longest that still leave room for the year mark.
constexpr uint16_t AgendaTextSizeWithYear = AgendaSlotSize - 2 - 4;

// The length byte 10 and the signature.
std::string_view AgendaHeader();

// 0 for 1 January .. 364 for 31 December, counted on a common year; 365 for 29 February.
int AgendaSlotIndex(int month, int day);
// The Gregorian calendar's.
bool IsLeapYear(int year);
int MonthLength(int year, int month);
// 0 Sunday .. 6 Saturday of the first of the month.
int FirstWeekday(int year, int month);

enum class TAgendaFileState : uint8_t {
    Usable,     // an agenda file
    Missing,    // no file of that name
    NotAgenda,  // a file of another kind (or damaged)
    NotRegular  // a directory, a device, a pipe, a link: never overwritten
};

// What went wrong with the file, as the agenda tells it: "Agenda: " and one of these.
enum class TAgendaError : uint8_t { None, Access, Open, Read, Write };
std::string AgendaErrorText(TAgendaError error);

TAgendaFileState CheckAgendaFile(const std::string& path);

// A new empty agenda at path: written whole to a temporary file beside it and renamed over it, so an
// old file is either replaced whole or left as it was. Refused for anything but a regular file or a
// missing one.
TAgendaError CreateAgendaFile(const std::string& path);

struct TAgendaDay {
    // The slot as it lies: its length word and 1534 bytes of text.
    uint16_t Length = 0;
    std::string Text;
    // The year the notes were written in; 0 when the slot does not say.
    uint16_t Year = 0;
};

// Reads the slot of a day; a length above 1534 is given as it is (the caller tells it is damaged).
TAgendaError ReadAgendaDay(const std::string& path, int month, int day, TAgendaDay& slot);
// Writes the notes of a day (at most 1534 bytes) with the year they belong to. The file is rebuilt
// through a temporary file: a failure leaves it as it was.
TAgendaError WriteAgendaDay(const std::string& path, int month, int day, std::string_view text, uint16_t year);
