// The shop-system commands and the parts of their dialogs.
#include "reduce/shop_system_commands.h"

#include <chrono>
#include <memory>

#include "conditions/condition_dialog_parts.h"
#include "core/byte_sink.h"
#include "core/column_file.h"
#include "core/forecast_1x2.h"
#include "core/forecast_lotto_enalotto.h"
#include "core/forecast_totogol.h"
#include "core/forecast_tris.h"
#include "core/formatting.h"
#include "core/percentage_table_1x2.h"
#include "core/percentage_tables.h"
#include "expand/bank_columns.h"
#include "expand/expansion_family.h"
#include "reduce/matrix_commands.h"
#include "reduce/shop_system_generation.h"
#include "slips/receipt_texts.h"
#include "slips/slip_print_state.h"
#include "slips/slip_commands.h"
#include "systems/dos_files.h"
#include "tv/codepage.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/driver.h"
#include "tv/program.h"
#include "tv/sound.h"
#include "tv/static_text.h"
#include "tv/window.h"
#include "ui/message_box.h"
#include "ui/resources.h"
#include "ui/shell_state.h"

// Adds nothing to the static text but a type of its own, for the line that TGenerationWindow
// updates while the systems are generated.
class TGenerationText : public TStaticText {
public:
    using TStaticText::TStaticText;
};

namespace {

const TRect kNameBox(22, 8, 62, 15);
constexpr const char* kTitleText = "Dati Sistemi da Banco";

void Error(const std::string& text) { AppMessageBoxText(text, mfError | mfOKButton); }

// The width is the byte length, which equals the columns on screen because the texts hold one byte
// per character. Once inserted, the text belongs to the dialog, and the returned pointer lives
// only as long as the dialog does.
TStaticText* Text(TGroup& dialog, int x, int y, const std::string& text)
{
    auto* t = new TStaticText(TRect(x, y, x + int(text.size()), y + 1), text);
    dialog.Insert(t);
    return t;
}

}  // namespace

void InsertBankNumbersLine(TGroup& dialog, const TBankForecast& f)
{
    std::string line = "Pronostico:";
    for (int n = 1; n <= 90; ++n)
        if (f.Numbers[size_t(n - 1)]) line += " " + std::to_string(n);
    // A line that is too long is cut to 71 characters plus three dots, exactly the 74 allowed; the
    // numbers at the end are then not shown.
    if (line.size() > 74) line = line.substr(0, 71) + "...";
    Text(dialog, 3, 18, line);
}

namespace {

void DecorateGroupDialog(TDialog& d, TGame game, const TBankForecast& forecast)
{
    // The stored dialogs hold only the input fields that the groups need; titles, forecast and
    // percentages depend on the current data and are inserted here before each showing. Lotto
    // falls to the default and gets the numbers line without a title.
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip:
        Text(d, 46, 1, kTitleText);
        InsertContestRowLabels(d);
        InsertForecastColumn(d);
        ShowPercentagesPane1X2(d);
        break;
    case TGame::Totogol:
        Text(d, 51, 1, kTitleText);
        InsertContestRowLabels(d);
        InsertForecastColumn(d);
        ShowTotogolPercentagesPane(d);
        break;
    case TGame::Tris:
        Text(d, 57, 18, kTitleText);
        TrisDialogParts().InsertRaceHeaderTris(d);
        TrisDialogParts().InsertHorseGridTris(d);
        ShowTrisPercentagesPane(d);
        break;
    case TGame::Enalotto:
        Text(d, 3, 1, kTitleText);
        InsertBankNumbersLine(d, forecast);
        break;
    default: InsertBankNumbersLine(d, forecast); break;
    }
}

// The dialog of key run on table; true with the table read back on OK.
template <class Table>
bool RunGroupDialog(const char* key, TGame game, const TBankForecast& forecast, Table& table)
{
    std::unique_ptr<TDialog> d = LoadResource<TDialog>(key);
    if (!d || !TProgram::Desktop) return false;
    DecorateGroupDialog(*d, game, forecast);
    // The table is copied in and out as raw bytes, so its layout must match the order and sizes of
    // the dialog's fields. A change to one needs the same change to the other.
    d->SetData(table.data());
    // On cancel the table keeps what it held before, as nothing is read back from the dialog.
    if (TProgram::Desktop->ExecView(d.get()) == cmCancel) return false;
    d->GetData(table.data());
    return true;
}

// The group dialog of key on table until its groups pass the check (each fault told, the dialog
// back with what was typed) or the user cancels.
// Stored: the groups typed are kept for the next time.
template <bool Stored, class Table>
std::optional<std::vector<TBankGroup>> AskGroupsOn(const char* key, TGame game, const TBankForecast& forecast,
                                                  Table& table)
{
    // The table lives outside the loop, so after a fault the dialog opens again with the typed
    // values. The loop ends only with groups that pass or with no answer from the dialog.
    for (;;) {
        if (!RunGroupDialog(key, game, forecast, table)) return std::nullopt;
        // The groups are stored before the check, so even faulty ones come back the next time; a
        // cancelled dialog stores nothing.
        if constexpr (Stored) StoreBankGroups(table);
        const TBankGroupCheck check = CheckBankGroups(table, forecast);
        for (const std::string& message : check.Messages) Error(message);
        if (check.Ok()) return check.Groups;
    }
}

// The dialog of the current game: the checked groups, or nullopt when the user cancelled.
std::optional<std::vector<TBankGroup>> AskGroups(TGame game, bool enalotto5, const TBankForecast& forecast)
{
    // This variant is tested before the game, since it would otherwise be taken for the plain
    // Enalotto. It starts from an empty table each time and its groups are not stored.
    if (enalotto5) {
        TBankGroupTable<TBankGroupRecordEnalotto5> table{};
        return AskGroupsOn<false>("DgSisBancoEnalotto5", game, forecast, table);
    }
    if (game == TGame::Totocalcio || game == TGame::Totip) {
        auto table = LoadBankGroups1X2();
        return AskGroupsOn<true>("DgSisBanco", game, forecast, table);
    }
    if (game == TGame::Totogol) {
        auto table = LoadBankGroupsTotogol();
        return AskGroupsOn<true>("DgSisBancoTTG", game, forecast, table);
    }
    if (game == TGame::Enalotto) {
        auto table = LoadBankGroupsEnalotto();
        return AskGroupsOn<true>("DgSisBancoEnalotto", game, forecast, table);
    }
    // Tris and Lotto share one table and one dialog.
    auto table = LoadBankGroupsTrisLotto();
    return AskGroupsOn<true>("DgSisBancoLottoTris", game, forecast, table);
}

}  // namespace

std::unique_ptr<TBankColumnTest> PrepareBankColumnTest(TGame game)
{
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    // The game needs an expansion family that can test single columns; without one the user is
    // told, and the caller gets null.
    if (!family || !family->TestsBankColumns) {
        ShowFunctionNotActive();
        return nullptr;
    }
    auto test = std::make_unique<TBankColumnTest>(game);
    // A test that is not ready gives null with no message from here.
    if (!test->Ready()) return nullptr;
    return test;
}

std::optional<TBankForecast> CurrentBankForecast(TGame game)
{
    TBankForecast f;
    f.Game = game;
    switch (game) {
    case TGame::Totocalcio:
    case TGame::Totip: {
        const ForecastTables1X2& t = SignForecastTables();
        const TPercentageTable1X2& p = PercentageTable1X2();
        f.Rows = GameFacts(game).Positions;
        // The sets and the percentages are copied row by row, so the forecast keeps its values if
        // the tables change later.
        for (int r = 0; r < f.Rows; ++r) {
            f.RowSets[size_t(r)] = t.ForecastRowSets[size_t(r)];
            f.RowPercent[size_t(r)] = p.TechnicalValue[size_t(r)];
        }
        return f;
    }
    case TGame::Totogol: {
        const ForecastTablesTotogol& t = TotogolForecastTables();
        // Box n becomes bit n - 1, so box 9 sets bit 8. The second bound keeps the loop to the 32
        // boxes the mask can hold.
        for (int i = 0; i < t.TotogolMatchCount && i < 32; ++i) f.Boxes |= uint32_t(1) << (t.TotogolMatches[size_t(i)] - 1);
        f.BoxPercent = PercentageTableTotogol().TechnicalPercent;
        return f;
    }
    case TGame::Tris: {
        const ForecastTablesTris& t = TrisForecastTables();
        for (size_t p = 0; p < 3; ++p)
            for (size_t h = 0; h < 30; ++h) f.Placings[p][h] = t.PlacingFlags[p][h] != 0;
        f.HorsePercent = PercentageTableTris().TechnicalPercent;
        return f;
    }
    case TGame::Lotto:
    case TGame::Enalotto: {
        const ForecastTablesLottoEnalotto& t = NumberForecastTables();
        // Entries outside 1 to 90 are skipped. Numbers answers whether a number is in the
        // forecast, while NumberOrder keeps the order in which the numbers were given.
        for (uint8_t n : t.ForecastNumbers)
            if (n >= 1 && n <= 90) {
                f.Numbers[size_t(n - 1)] = true;
                f.NumberOrder.push_back(n);
            }
        f.NumberPercent = PercentageTableLottoEnalotto().Percent;
        f.Wheels = t.ForecastWheels;
        return f;
    }
    // RunBankSystems takes the empty result as a game without shop systems.
    default: return std::nullopt;
    }
}

void ShowPercentagesPane1X2(TGroup& dialog)
{
    const TGame game = Shell().CurrentGame;
    const TPercentageTable1X2& p = PercentageTable1X2();
    Text(dialog, 34, 1, "% Tecniche");
    // Row r goes to line r + 1, under the heading; three fields of three characters keep the signs
    // in columns.
    for (int r = 1; r <= GameFacts(game).Positions; ++r) {
        const auto& v = p.TechnicalValue[size_t(r - 1)];
        Text(dialog, 34, r + 1, RightAligned(v[0], 3) + RightAligned(v[1], 3) + RightAligned(v[2], 3));
    }
}

void ShowTotogolPercentagesPane(TGroup& dialog)
{
    const TPercentageTableTotogol& p = PercentageTableTotogol();
    Text(dialog, 35, 1, "  % Tecniche ");
    for (int j = 1; j <= 16; ++j) {
        Text(dialog, 35, j + 1, RightAligned(j, 2) + ":");
        Text(dialog, 38, j + 1, RightAligned(p.TechnicalPercent[size_t(j - 1)], 3));
        Text(dialog, 43, j + 1, RightAligned(j + 16, 2) + ":");
        Text(dialog, 46, j + 1, RightAligned(p.TechnicalPercent[size_t(j + 15)], 3));
    }
}

void ShowTrisPercentagesPane(TGroup& dialog)
{
    const TPercentageTableTris& p = PercentageTableTris();
    Text(dialog, 32, 1, "          % Tecniche      ");
    Text(dialog, 32, 2, "    1\xF8 2\xF8 3\xF8      1\xF8 2\xF8 3\xF8");
    const auto line = [&](int h) {
        std::string s = RightAligned(h, 2) + ":";
        for (size_t place = 0; place < 3; ++place) s += RightAligned(p.TechnicalPercent[place][size_t(h - 1)], 3);
        return s;
    };
    // The 30 horses fill 15 lines, horse h on the left and h + 15 on the right, so the last line
    // shows 15 and 30.
    for (int h = 1; h <= 15; ++h) Text(dialog, 32, h + 2, line(h) + "  " + line(h + 15));
}

TGenerationWindow::TGenerationWindow(int left, int right)
{
    // Without a desktop no window is made, and Show and the destructor then do nothing; the
    // generation itself can still run.
    if (!TProgram::Desktop) return;
    window_ = new TWindow(TRect(left, 8, right, 13), "Attendi...", wnNoNumber);
    // The window cannot be moved, resized or closed by the user, so window_ stays valid until the
    // destructor.
    window_->Flags &= uint8_t(~(wfMove | wfGrow | wfClose | wfZoom));
    window_->Palette = wpGrayWindow;
    window_->HelpCtx = 7;
    text_ = new TGenerationText(TRect(3, 2, right - left - 2, 3), "");
    // The window owns the text from here on and frees it with itself, which is why the destructor
    // deletes only the window.
    window_->Insert(text_);
    TProgram::Desktop->Insert(window_);
    window_->DrawView();
}

TGenerationWindow::~TGenerationWindow()
{
    if (!window_) return;
    // The window is taken out of its owner first, so that the desktop does not keep a pointer to a
    // deleted view.
    if (window_->Owner) window_->Owner->Delete(window_);
    delete window_;
}

void TGenerationWindow::Show(const std::string& text)
{
    if (!text_) return;
    // The text is stored before the time check, so a figure that is not drawn now still appears if
    // the window is redrawn for another reason.
    text_->Text = text;
    // the figures change faster than a terminal shows them
    using Clock = std::chrono::steady_clock;
    // The time of the last drawing is shared by the windows of the program. With 40 ms between
    // drawings there are at most 25 a second, however fast the generation calls.
    static Clock::time_point last;
    const Clock::time_point now = Clock::now();
    if (now - last < std::chrono::milliseconds(40)) return;
    last = now;
    text_->DrawView();
    // The generation does not return to the program's event loop while it runs, so the screen has
    // to be brought up to date from here.
    if (TProgram::Application) TProgram::Application->Flush();
}

bool TGenerationWindow::EscapePressed()
{
    if (TDriver* driver = CurrentDriver()) {
        TEvent e;
        // The pending events are read without waiting and thrown away except for Esc, so keys
        // typed during the generation do not reach the dialogs after it. Once seen, Esc stays set
        // for the later calls.
        while (driver->PollEvent(e, 0))
            if (e.What == evKeyDown && e.KeyCode == kbEsc) escape_ = true;
    }
    return escape_;
}

void PrintReadySystemSlips(const std::string& dir, const std::string& file, const char* label, uint16_t slipType)
{
    TReceiptTexts& receipt = ReceiptTexts();
    // The receipt texts are shared by the program: they are set for this print and reset after it,
    // so that the next print does not carry this label. The lines are set to a blank for the time
    // of the print.
    receipt.SystemLabel = label;
    for (auto& line : receipt.TextLines) line = " ";
    SlipPrint().ReceiptsOnly = false;
    SlipCommands().PrintSlipsFromColumnFile(dir, file, true, slipType);
    receipt.SystemLabel.reset();
    for (auto& line : receipt.TextLines) line.reset();
}

std::unique_ptr<TFileSink> CreateReadySystemFile(const std::string& file, std::string& dir)
{
    // The folder is handed back because the caller prints from the same place. Null means no
    // folder, a refusal to replace an existing file, or a file that could not be created; only the
    // last is told here.
    dir = ReadySystemsDirPath();
    if (dir.empty()) return nullptr;
    if (!MayReplaceFile(dir + file, "Il file "_cp + file + " esiste già, lo vuoi sostituire ?"_cp)) return nullptr;
    std::unique_ptr<TFileSink> sink = TFileSink::Create(dir + file);
    if (!sink) Error(ColumnFileCreateErrorMessage(file));
    return sink;
}

bool AcceptOutputName(const std::string& name, size_t maxLen)
{
    if (IsPlainFileName(name, maxLen)) return true;
    Error("Nome non in standard DOS !");
    return false;
}

std::optional<int> AskBankMaxErrors(bool cancelEnds)
{
    std::string text = "1";
    for (;;) {
        const uint16_t answer =
            InputNumberBox(kNameBox, "Sistemi da Banco", "Massimo Errori ammessi", text, 3, 1341, 1340);
        // An empty answer counts as a cancel. Depending on the caller, that ends the whole command
        // or goes on with 1 error.
        if (answer == cmCancel || text.empty()) {
            if (cancelEnds) return std::nullopt;
            return 1;
        }
        const std::optional<int> value = BankGroupField(text);
        // A text that is no number and a number outside 0 to 50 are treated alike: the message
        // appears and the box opens again. 0 is valid and lets no error through.
        if (value && *value >= 0 && *value <= 50) return *value;
        // the box comes back with what was typed
        Error("Massimo Errori ammessi non valido : da 0 a 50 !");
    }
}

void RunBankSystems(bool conditioned, bool enalotto5)
{
    const TGame game = Shell().CurrentGame;
    if (game == TGame::None) return;
    const TExpansionFamily* family = ExpansionFamilyOf(game);
    // The forecast is read here only to learn whether the game has one; its values are read again
    // after the preparation.
    if (!family || !CurrentBankForecast(game)) {
        ShowFunctionNotActive();
        return;
    }
    std::string name;
    const char* title = conditioned ? "Sistemi da Banco Condizionati" : "Sistemi da Banco Incondizionati";
    if (InputFileNameBox(kNameBox, title, "Nome File", name, 8, 1339, 1340) == cmCancel || name.empty()) return;
    if (!AcceptOutputName(name, 8)) return;
    int maxErrors = 1;
    if (conditioned) {
        // With false, a cancelled box gives 1 and the command goes on.
        const std::optional<int> typed = AskBankMaxErrors(false);
        if (!typed) return;
        maxErrors = *typed;
    }
    // the forecast and, for a conditioned run, the conditions as they stand now
    std::unique_ptr<TBankColumnTest> test;
    if (conditioned) {
        // A conditioned run prepares the column test, which lives until the generation is over; an
        // unconditioned one only prepares the game's family. Either failure ends the command
        // before any group is asked for.
        test = PrepareBankColumnTest(game);
        if (!test) return;
    } else if (!family->Prepare(game)) {
        return;
    }
    // The forecast must be read after the preparation above, so that the groups are checked
    // against the values the generation uses.
    const TBankForecast forecast = *CurrentBankForecast(game);
    const std::optional<std::vector<TBankGroup>> groups = AskGroups(game, enalotto5, forecast);
    if (!groups) return;

    const std::string file = name + ".SCH";
    std::string dir;
    // The file is created only after the last dialog, so cancelling the groups leaves an existing
    // file of that name untouched.
    std::unique_ptr<TFileSink> sink = CreateReadySystemFile(file, dir);
    if (!sink) return;
    // The sink passes to the writer, which tells its errors through the given function.
    ColumnFileWriter writer(std::move(sink), ColumnRecordSize(game), [](const std::string& message) { Error(message); });
    TBankGenerationResult result;
    {
        // The block closes the window before the closing message and the printing. The functions
        // given to the run hold references to the window and to the locals around it, so they must
        // not be called after the block.
        TGenerationWindow window(6, 74);
        TBankGeneration run;
        run.Forecast = &forecast;
        run.Groups = *groups;
        run.Enalotto5 = enalotto5;
        run.Progress = [&](char letter, uint32_t i, uint32_t count) {
            window.Show("Sto registrando in " + file + " i sistemi " + letter + ") : " + std::to_string(i) + " su " +
                        std::to_string(count));
        };
        run.StopRequested = [&] { return window.EscapePressed(); };
        // Passes stays empty for an unconditioned run; otherwise it puts each list to the prepared
        // test with the allowed errors.
        if (conditioned)
            run.Passes = [&](std::span<const uint8_t, 32> list) { return test->Test(list, maxErrors); };
        result = GenerateBankSystems(run, RunTimeRandom(), writer);
        if (result.Stopped) Error("Generazione sistemi interrotta !");
    }
    // Written decides whether the printing follows, not Stopped.
    if (!result.Written) return;
    AppMessageBoxText("Registrazione terminata: devi ora andare a stampare i sistemi da banco caricando il file " +
                          file + " !!",
                      mfInformation | mfOKButton);
    // For Enalotto the slip follows how many numbers the first group takes: a group that takes 7
    // gives slip type 7. Other games and an empty list of groups use 6.
    const uint16_t slipType =
        game == TGame::Enalotto && !groups->empty() ? uint16_t(groups->front().Taken) : uint16_t(6);
    PrintReadySystemSlips(dir, file, "SISTEMA DA BANCO", slipType);
}
