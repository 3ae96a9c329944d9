// The shop systems' group records, their storage and their check.
#include "reduce/shop_system_groups.h"

#include <bit>
#include <cctype>
#include <cstring>

#include "core/run_records.h"
#include "reduce/shop_system_draws.h"

namespace {

// Copies a configuration block byte for byte into a table of fifteen records. No field is read
// here, so unreadable text passes through and is caught only when CheckTable reads the fields.
template <class Record, size_t Bytes>
TBankGroupTable<Record> LoadTable(const OpaqueRecord<Bytes>& block)
{
    // The raw copy depends on the table and the block having the same size; changing a field width
    // in a record stops the build here instead of shifting the groups stored after it.
    static_assert(sizeof(TBankGroupTable<Record>) == Bytes);
    TBankGroupTable<Record> table;
    std::memcpy(static_cast<void*>(table.data()), block.data(), Bytes);
    // a length byte above the field's size, from a damaged file, reads as the whole field
    return table;
}

template <class Record, size_t Bytes>
void StoreTable(const TBankGroupTable<Record>& table, OpaqueRecord<Bytes>& block)
{
    static_assert(sizeof(TBankGroupTable<Record>) == Bytes);
    std::memcpy(block.data(), static_cast<const void*>(table.data()), Bytes);
}

std::string GroupMessage(const char* head, char letter, const char* tail)
{
    // The head becomes a std::string first, because adding a char to a plain const char* would
    // move the pointer instead of appending the letter.
    return std::string(head) + letter + tail;
}

// The Count of a group: nullopt for a group not used, -1 for a fault.
template <size_t N>
std::optional<int> GroupCount(const TShortText<N>& count, int most)
{
    const std::optional<int> n = BankGroupField(count.Text());
    if (!n) return std::nullopt;
    // Text that is no number arrives as -1 and ends as -1 here, as do 0 and counts above the
    // limit. With a limit of 50000, "50001" is a fault, while a blank field only leaves the group
    // unused.
    return *n >= 1 && *n <= most ? *n : -1;
}

// Only a blank field takes the absent value. Unreadable text stays -1, so callers need a range
// check whose lower bound is 0 or more to refuse it.
template <size_t N>
int FieldOr(const TShortText<N>& text, int absent)
{
    return BankGroupField(text.Text()).value_or(absent);
}

bool Within(int v, int low, int high) { return v >= low && v <= high; }

// The first pass (every group's fields), then the second (every used group against the forecast);
// read gives false at a fault and has already put its messages.
template <class Record, class Read>
TBankGroupCheck CheckTable(const TBankGroupTable<Record>& table, const TBankForecast& forecast, Read read,
                           std::optional<std::string> (*againstForecast)(const TBankGroup&, const TBankForecast&),
                           TBankCheckKind kind = TBankCheckKind::Shop)
{
    TBankGroupCheck check;
    const bool reduced = kind == TBankCheckKind::Reduced;
    // All groups have their fields read before any is compared with the forecast, so a bad field
    // in group O is reported ahead of a group A that is too large for the forecast.
    for (int g = 0; g < BankGroupCount; ++g) {
        const Record& record = table[size_t(g)];
        const std::optional<int> count = GroupCount(record.Count, reduced ? 50000 : 99999);
        if (!count) continue;
        TBankGroup group;
        group.Index = g;
        // The count is tested first, so read runs only for a group with a valid count. A message
        // that read adds itself comes before the general one pushed here.
        if (*count < 0 || !read(record, group, check.Messages)) {
            check.Messages.push_back(reduced ? ReducedBankGroupFaultMessage(group.Letter())
                                             : BankGroupFaultMessage(group.Letter()));
            // Groups accepted earlier are dropped too, so a failed check leaves nothing to draw. A
            // table with no used group ends with both lists empty and still counts as Ok.
            check.Groups.clear();
            return check;
        }
        group.Count = uint32_t(*count);
        check.Groups.push_back(group);
    }
    for (const TBankGroup& group : check.Groups) {
        // A null againstForecast means the game has no size to compare. The drawable test runs
        // only when the size fits, so each group yields one fault at most and the size message
        // takes precedence.
        std::optional<std::string> fault = againstForecast ? againstForecast(group, forecast) : std::nullopt;
        if (!fault && !BankGroupDrawable(forecast, group)) fault = BankGroupNotDrawableMessage(group.Letter());
        if (fault) {
            check.Messages.push_back(*fault);
            // The fault is recognised by its text, so the slips message must stay different from
            // the other messages a Lotto check can give. Outside the reduced check, Lotto shows
            // the general message after it.
            if (!reduced && forecast.Game == TGame::Lotto && *fault == BankGroupSlipsTooLargeMessage(group.Letter()))
                check.Messages.push_back(BankGroupFaultMessage(group.Letter()));
            check.Groups.clear();
            return check;
        }
    }
    return check;
}

std::optional<std::string> AgainstForecast1X2(const TBankGroup& group, const TBankForecast& forecast)
{
    int threes = 0, twoOrMore = 0;
    for (int r = 0; r < forecast.Rows; ++r) {
        const int signs = std::popcount(unsigned(forecast.RowSets[size_t(r)]));
        threes += signs == 3;
        twoOrMore += signs >= 2;
    }
    // Rows with three signs count in both totals, since a row not needed for a triple can serve as
    // a double. With 2 triples and 3 doubles, three rows of three signs and one of two give 4
    // against 5 needed: too large.
    if (threes < group.Triples || twoOrMore < group.Triples + group.Doubles)
        return BankGroupTooLargeMessage(group.Letter());
    return std::nullopt;
}

std::optional<std::string> AgainstForecastTotogol(const TBankGroup& group, const TBankForecast& forecast)
{
    if (forecast.BoxCount() < group.Boxes) return BankGroupTooLargeMessage(group.Letter());
    return std::nullopt;
}

std::optional<std::string> AgainstForecastLotto(const TBankGroup& group, const TBankForecast& forecast)
{
    // The game is tested because every game but Tris comes here with this record type; the others
    // go straight on to the drawable test.
    if (forecast.Game == TGame::Lotto && forecast.NumberCount() < group.Numbers)
        return BankGroupSlipsTooLargeMessage(group.Letter());
    return std::nullopt;
}

// "T"; "N" and a digit 3..9; "V", any second character and a digit 2..9; either case.
bool ReadTrisKind(const std::string& kind, TBankGroup& group, std::vector<std::string>& messages)
{
    const char first = kind.empty() ? ' ' : char(std::toupper(static_cast<unsigned char>(kind[0])));
    // Gives -1 when the text is too short or the character is no digit, which then falls outside
    // both horse ranges. The cast is needed because the ctype functions are undefined for negative
    // char values.
    const auto digit = [&](size_t i) { return i < kind.size() && std::isdigit(static_cast<unsigned char>(kind[i])) ? kind[i] - '0' : -1; };
    group.TrisKind = first;
    switch (first) {
    case 'T': return true;
    case 'N': group.Horses = digit(1); return Within(group.Horses, 3, 9);
    // The second character is skipped unread: "V-4" gives 4 horses, while "V4" has no third
    // character, gives -1 and is refused.
    case 'V': group.Horses = digit(2); return Within(group.Horses, 2, 9);
    // An empty kind or one with a leading blank ends here as well. Only this case adds its own
    // message, so the user sees the kind message and then CheckTable's general one.
    default: messages.push_back(BankGroupKindMessage(group.Letter())); return false;
    }
}

}  // namespace

// The caller gets its own copy of the table; changes to it reach the configuration only through
// StoreBankGroups.
TBankGroupTable<TBankGroupRecord1X2> LoadBankGroups1X2()
{
    return LoadTable<TBankGroupRecord1X2>(RunRecords().ShopSystemSettings1);
}
TBankGroupTable<TBankGroupRecordTotogol> LoadBankGroupsTotogol()
{
    return LoadTable<TBankGroupRecordTotogol>(RunRecords().ShopSystemSettings2);
}
TBankGroupTable<TBankGroupRecordTrisLotto> LoadBankGroupsTrisLotto()
{
    return LoadTable<TBankGroupRecordTrisLotto>(RunRecords().ShopSystemSettings3);
}
TBankGroupTable<TBankGroupRecordEnalotto> LoadBankGroupsEnalotto()
{
    return LoadTable<TBankGroupRecordEnalotto>(RunRecords().ShopSystemSettings4);
}
// The record type selects the overload and with it the block, so one game's table cannot be
// written over another's. Each block number must match the one its Load function reads.
void StoreBankGroups(const TBankGroupTable<TBankGroupRecord1X2>& table) { StoreTable(table, RunRecords().ShopSystemSettings1); }
void StoreBankGroups(const TBankGroupTable<TBankGroupRecordTotogol>& table) { StoreTable(table, RunRecords().ShopSystemSettings2); }
void StoreBankGroups(const TBankGroupTable<TBankGroupRecordTrisLotto>& table) { StoreTable(table, RunRecords().ShopSystemSettings3); }
void StoreBankGroups(const TBankGroupTable<TBankGroupRecordEnalotto>& table) { StoreTable(table, RunRecords().ShopSystemSettings4); }

int TBankForecast::NumberCount() const
{
    int n = 0;
    for (bool in : Numbers) n += in;
    return n;
}

int TBankForecast::BoxCount() const { return std::popcount(Boxes); }

std::optional<int> BankGroupField(const std::string& text)
{
    // A leading blank makes the whole field count as not given, even when digits follow: " 12"
    // gives nullopt, while "12 4" is cut to 12.
    if (text.empty() || text[0] == ' ') return std::nullopt;
    const std::string cut = text.substr(0, text.find(' '));
    int n = 0;
    for (char c : cut) {
        // Signs and decimal points are refused along with letters, so "-3" gives -1 through this
        // test and not as a negative number.
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
        // Leaving inside the loop keeps n far from overflow however long the text is: "1000000" is
        // refused at its seventh digit, before another multiplication.
        if (n > 999999) return -1;
    }
    return n;
}

std::string BankGroupFaultMessage(char letter)
{
    return GroupMessage("I dati del gruppo di sistemi ", letter, ") sono incompleti o errati");
}
std::string ReducedBankGroupFaultMessage(char letter)
{
    return GroupMessage("I dati del gruppo di sistemi ", letter, ") sono incompleti o non validi");
}
std::string BankGroupTooLargeMessage(char letter)
{
    return GroupMessage("I sistemi del gruppo ", letter, ") sono troppo grandi rispetto al pronostico");
}
std::string BankGroupKindMessage(char letter)
{
    return GroupMessage("I sistemi del gruppo ", letter, ") non sono di un tipo valido");
}
std::string BankGroupSlipsTooLargeMessage(char letter)
{
    return GroupMessage("Le bollette del gruppo ", letter, ") sono troppo grandi rispetto al pronostico");
}
std::string BankGroupNotDrawableMessage(char letter)
{
    return GroupMessage("I sistemi del gruppo ", letter,
                        ") non si possono estrarre: il pronostico non ha abbastanza scelte con percentuale tecnica");
}

TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecord1X2>& table, const TBankForecast& forecast)
{
    const int rows = forecast.Rows;
    return CheckTable(
        table, forecast,
        [rows](const TBankGroupRecord1X2& r, TBankGroup& g, std::vector<std::string>&) {
            g.Triples = FieldOr(r.Triples, 0);
            g.Doubles = FieldOr(r.Doubles, 0);
            // The sum is tested as well because a row is either a triple or a double: with 13
            // rows, 7 and 7 each pass alone but make 14. Two blank fields read as 0 and pass.
            return Within(g.Triples, 0, rows) && Within(g.Doubles, 0, rows) && g.Triples + g.Doubles <= rows;
        },
        AgainstForecast1X2);
}

TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordTotogol>& table, const TBankForecast& forecast,
                                TBankCheckKind kind)
{
    return CheckTable(
        table, forecast,
        [](const TBankGroupRecordTotogol& r, TBankGroup& g, std::vector<std::string>&) {
            g.Boxes = FieldOr(r.Boxes, 0);
            // A blank field reads as 0 and is refused, so the number of boxes must be given. The
            // upper limit matches the 32 bits of the forecast's box set.
            return Within(g.Boxes, 8, 32);
        },
        AgainstForecastTotogol, kind);
}

TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordTrisLotto>& table, const TBankForecast& forecast)
{
    // Both games share one record type, and the forecast's game decides how Kind is read: as a
    // ticket kind for Tris, otherwise as a number from 1 to 10.
    if (forecast.Game == TGame::Tris)
        return CheckTable(
            table, forecast,
            [](const TBankGroupRecordTrisLotto& r, TBankGroup& g, std::vector<std::string>& messages) {
                return ReadTrisKind(r.Kind.Text(), g, messages);
            },
            nullptr);
    return CheckTable(
        table, forecast,
        [](const TBankGroupRecordTrisLotto& r, TBankGroup& g, std::vector<std::string>&) {
            g.Numbers = FieldOr(r.Kind, 0);
            return Within(g.Numbers, 1, 10);
        },
        AgainstForecastLotto);
}

TBankGroupCheck CheckReducedBankGroupsNumbers(const TBankGroupTable<TBankGroupRecordTrisLotto>& table,
                                              const TBankForecast& forecast)
{
    const int least = forecast.Game == TGame::Lotto ? 6 : 8;
    return CheckTable(
        table, forecast,
        [least](const TBankGroupRecordTrisLotto& r, TBankGroup& g, std::vector<std::string>&) {
            g.Numbers = FieldOr(r.Kind, 0);
            // Zero is let through on its own, whether blank or typed, and cannot exceed the
            // forecast's numbers. For Lotto, 5 is refused and 6 accepted; unreadable text is -1
            // and fails.
            return g.Numbers == 0 || Within(g.Numbers, least, 30);
        },
        [](const TBankGroup& g, const TBankForecast& f) -> std::optional<std::string> {
            // Unlike AgainstForecastLotto, this compares for every game that is checked here, not
            // just Lotto.
            if (f.NumberCount() < g.Numbers) return BankGroupSlipsTooLargeMessage(g.Letter());
            return std::nullopt;
        },
        TBankCheckKind::Reduced);
}

TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordEnalotto>& table, const TBankForecast& forecast)
{
    return CheckTable(
        table, forecast,
        [](const TBankGroupRecordEnalotto& r, TBankGroup& g, std::vector<std::string>&) {
            g.First = FieldOr(r.First, 0);
            g.Taken = FieldOr(r.Taken, 0);
            g.Second = FieldOr(r.Second, 0);
            // Taken is also held to First: 4 and 5 are each in range, but five cannot be taken
            // from four. All three fields must be given, since a blank reads as 0.
            return Within(g.First, 1, 29) && Within(g.Taken, 1, 5) && g.Taken <= g.First && Within(g.Second, 1, 29);
        },
        nullptr);
}

TBankGroupCheck CheckBankGroups(const TBankGroupTable<TBankGroupRecordEnalotto5>& table, const TBankForecast& forecast)
{
    return CheckTable(
        table, forecast,
        [](const TBankGroupRecordEnalotto5& r, TBankGroup& g, std::vector<std::string>&) {
            // Blank fields stand for 6 here, but a typed 0 is not blank and is refused.
            g.First = FieldOr(r.First, 6);
            g.Second = FieldOr(r.Second, 6);
            g.Taken = 1;
            return Within(g.First, 1, 29) && Within(g.Second, 1, 29);
        },
        nullptr);
}
