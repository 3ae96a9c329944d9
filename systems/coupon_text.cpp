// The coupon text and the rebuilt column file.
#include "systems/coupon_text.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "core/column_file.h"
#include "systems/column_file_choice.h"
#include "tv/codepage.h"
#include "tv/dos_path.h"

namespace {

// Turns the edited coupon text into number sets and writes them as a column file. ParseCouponText
// cuts the text into lines and ParseLine makes each line with a digit either a record or a fault.
// RebuildColumnFileFromText parses everything first and touches the column file only when there
// are no faults.
bool HasDigit(std::string_view line)
{
    return line.find_first_of("0123456789") != std::string_view::npos;
}

// A whole number of digits only, at most 9 of them (a longer run is out of range anyway).
bool WholeNumber(std::string_view item, int& value)
{
    if (item.empty()) return false;
    value = 0;
    for (char c : item) {
        if (c < '0' || c > '9') return false;
        // Stops adding digits once the value reaches 100000000, so it never exceeds 999999999 and
        // cannot overflow an int. Later characters are still checked, and leading zeros do no
        // harm.
        if (value < 100000000) value = value * 10 + (c - '0');
    }
    return true;
}

// Stops at the first fault, so a line adds at most one entry to Faults. Only the blank separates
// items: a tab between two numbers makes them one item that is not a number.
void ParseLine(std::string_view line, int lineNumber, TCouponText& out)
{
    NumberSetWords words{};
    int count = 0;
    size_t from = 0;
    for (;;) {
        const size_t blank = line.find(' ', from);
        const std::string_view item = line.substr(from, blank == std::string_view::npos ? std::string_view::npos : blank - from);
        if (!item.empty()) {
            int n = 0;
            if (!WholeNumber(item, n)) {
                out.Faults.push_back({lineNumber, TCouponLineFault::NotANumber, std::string(item.substr(0, 10))});
                return;
            }
            // Checked before the set is touched, so only numbers from 1 to HighestNumber reach it.
            if (n < 1 || n > HighestNumber) {
                out.Faults.push_back({lineNumber, TCouponLineFault::OutOfRange, std::string(item.substr(0, 10))});
                return;
            }
            if (!NumberInSet(words, n)) {
                // Counts distinct numbers only: "5 5 7" counts two, and the eleventh different
                // number is the fault.
                if (++count > NumberListSize) {
                    out.Faults.push_back({lineNumber, TCouponLineFault::TooManyNumbers, {}});
                    return;
                }
                AddNumberToSet(words, n);
            }
        }
        if (blank == std::string_view::npos) break;
        from = blank + 1;
    }
    // The caller passes only lines with a digit, so a record that gets here holds at least one
    // number.
    out.Records.push_back(words);
}

}  // namespace

TCouponText ParseCouponText(std::string_view text)
{
    TCouponText out;
    int lineNumber = 0;
    size_t from = 0;
    // A newline at the very end of the text starts no further line, and an empty text gives
    // neither records nor faults.
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        // Without this the last number of a line ending in CR LF would read as "90\r" and be
        // refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines passed over count too, so the number in a message matches the line in the editor.
        ++lineNumber;
        if (HasDigit(line)) ParseLine(line, lineNumber, out);
        from = end + 1;
    }
    return out;
}

std::string CouponFaultMessage(const TCouponText& parsed)
{
    if (parsed.Faults.empty()) return {};
    const TCouponLineFault& f = parsed.Faults.front();
    std::string message = "Riga " + std::to_string(f.Line) + ": ";
    switch (f.Kind) {
    case TCouponLineFault::NotANumber: message += "\"" + f.Item + "\" non è un numero."_cp; break;
    case TCouponLineFault::OutOfRange: message += f.Item + " non è un numero da 1 a 90."_cp; break;
    case TCouponLineFault::TooManyNumbers: message += "più di 10 numeri."_cp; break;
    }
    // The total includes the fault already described.
    if (parsed.Faults.size() > 1)
        message += " Righe errate: " + std::to_string(parsed.Faults.size()) + ".";
    message += " Il file colonne non è stato cambiato."_cp;
    return message;
}

bool RebuildColumnFileFromText(const std::string& textPath, std::string& message)
{
    std::ifstream in(textPath, std::ios::binary);
    if (!in) {
        message = "Non posso rileggere il file bollette "_cp + NamePart(textPath) + ".";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        message = "Non posso rileggere il file bollette "_cp + NamePart(textPath) + ".";
        return false;
    }
    const TCouponText parsed = ParseCouponText(text);
    // Comes before the sink is created, so a faulty text leaves the old column file alone.
    if (!parsed.Faults.empty()) {
        message = CouponFaultMessage(parsed);
        return false;
    }
    // an existing file of the name in another case is the one replaced, as DOS would
    const std::string columnPath = FindCaseInsensitive(WithExtension(textPath, "SCH"));
    std::unique_ptr<TFileSink> sink = TFileSink::Create(columnPath);
    if (!sink) {
        message = ColumnFileCreateErrorMessage(NamePart(columnPath));
        return false;
    }
    // The writer takes over the sink; from here the file is ended through Abandon or
    // FinishWholeColumnFile.
    ColumnFileWriter writer(std::move(sink), ColumnRecordSizeLottoEnalotto);
    for (const NumberSetWords& words : parsed.Records) {
        if (!writer.WriteColumnLottoEnalotto(words)) {
            writer.Abandon();
            message = ColumnWriteErrorMessage();
            return false;
        }
    }
    // A text without any digit arrives here with no records and is finished with a count of 0.
    if (!writer.FinishWholeColumnFile(uint32_t(parsed.Records.size()), 1)) {
        message = ColumnWriteErrorMessage();
        return false;
    }
    return true;
}
