// The report heading.
#include "reports/report_heading.h"

#include <algorithm>
#include <array>

#include "conditions/condition_store.h"
#include "core/game_settings.h"
#include "core/product.h"
#include "core/run_records.h"
#include "core/system_state.h"

namespace {

// Makes the text blocks that reports and listings share: the heading, the rules, the closing
// notice and the base name of a system's files. Everything is returned as a byte string with CR LF
// line ends, and printer or colour codes are woven in as the heading is put together. User lines
// and the system's comment come from records of fixed-size strings with a length byte, read
// through one helper that caps the length.
constexpr const char* kLineEnd = "\r\n";

// A string[n] of a record at offset.
std::string TextAt(const uint8_t* record, size_t offset, size_t capacity)
{
    const size_t length = std::min<size_t>(record[offset], capacity);
    return std::string(reinterpret_cast<const char*>(record) + offset + 1, length);
}

std::string DoubleRule()
{
    return PrintDoubleRule(79, false);
}

}  // namespace

std::string PrintDoubleRule(uint8_t count, bool lineEnd)
{
    return std::string(count, '\xCD') + (lineEnd ? kLineEnd : "");
}

std::string PrintSingleRule(uint8_t count, bool lineEnd)
{
    return std::string(count, '\xC4') + (lineEnd ? kLineEnd : "");
}

std::string PrintGuaranteeNotice()
{
    // The condensed type codes are part of the text in every case, so callers must add it only to
    // printer output.
    return std::string("\x0F\x1B\x0F") +
           "LE VINCITE GARANTITE DI QUESTO PROSPETTO VALGONO SOLO PER LE COLONNE CHE RISPETTANO LE CONDIZIONI DEL "
           "SISTEMA" + kLineEnd +
           "E NON SONO UNA PROMESSA DI VINCITA: IL RISULTATO DEL CONCORSO NON DIPENDE DAL SISTEMA GIOCATO." + kLineEnd +
           "\x12\x1B\x12";
}

std::string ReportBaseName(TGame game)
{
    const std::string name = IsGame(game) ? SystemState().SystemFileNames[size_t(game)] : std::string();
    // The cut is at the first dot: ROMA.TTC gives ROMA, but A.B.TTC gives A.
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::array<std::string, 3> ReportUserLines(TGame game)
{
    std::array<std::string, 3> user;
    if (RunRecordsBuilt())
        for (size_t i = 0; i < user.size(); ++i) user[i] = TextAt(RunRecords().UserData.data(), i * 39, 38);
    user[0] += " - RICEVITORIA N. " + (IsGame(game) ? GameSettings(game).ShopNumber.Text() : std::string());
    return user;
}

std::string ReportHeading(TGame game, bool toPrinter, bool colour, std::string_view title)
{
    auto printer = [toPrinter](const char* codes) { return toPrinter ? std::string(codes) : std::string(); };
    // The length is passed because a colour code may contain a zero byte, at which a plain C
    // string would end.
    auto colours = [colour](const char* codes, size_t n) { return colour ? std::string(codes, n) : std::string(); };
    const std::array<std::string, 3> user = ReportUserLines(game);
    const bool isGame = IsGame(game);
    const std::string name = ReportBaseName(game);

    std::string out;
    // The literal is split before E, which is a hex digit and would otherwise be read as part of
    // the escape; the same goes for F below.
    out += printer("\x1BH\x1B" "E") + StartupLine() + kLineEnd;
    out += printer("\x1B" "F\x1B" "0") + DoubleRule() + kLineEnd;
    out += colours("\x1Br\x06", 3) + user[0] + kLineEnd;
    out += user[1] + kLineEnd;
    out += user[2] + kLineEnd;
    out += colours("\x1Br\x00", 3) + DoubleRule() + kLineEnd;
    out += colours("\x1Br\x01", 3) + "                      SISTEMA " + std::string(isGame ? GameFacts(game).Name : "") + " " +
           colours("\x1Br\x00", 3) + printer("\x0E") + "\"" + (title.empty() ? name : std::string(title)) + "\"" +
           kLineEnd;
    // Ends double width and turns on condensed type for the comment; the codes stand outside the
    // test so that the closing 12h always has its match.
    out += printer("\x14\x0F");
    if (isGame && GameConditions(game).Comment) {
        const uint8_t* comment = GameConditions(game).Comment->Bytes.data();
        std::array<std::string, 4> lines;
        std::string joined;
        // The joined text serves only to see whether any line has content. If one has, all four
        // are printed, blank ones included, which keeps the comment's layout.
        for (size_t i = 0; i < lines.size(); ++i) joined += lines[i] = TextAt(comment, i * 61, 60);
        if (!joined.empty())
            for (const std::string& line : lines) out += line + kLineEnd;
    }
    out += printer("\x12") + DoubleRule() + kLineEnd;
    return out;
}
