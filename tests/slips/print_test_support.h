// What the tests of the slip printing share: scripted answers to the print's message boxes, a clock
// that only counts the waits, a generator with a known seed, printer ports on memory, and a screen on
// the memory driver with the resource file open for the dialogs. Each puts back what it replaced.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_sink.h"
#include "core/byte_source.h"
#include "core/column_file_reader.h"
#include "core/game_tables.h"
#include "core/number_text.h"
#include "core/run_records.h"
#include "slips/print_services.h"
#include "slips/printer_port.h"
#include "slips/printer_text.h"
#include "slips/slip_drivers.h"
#include "slips/slip_print_settings.h"
#include "slips/slip_print_state.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/commands.h"
#include "tv/framework_types.h"
#include "tv/message_box.h"
#include "tv/random.h"
#include "ui/resources.h"
#include "ui/shell_state.h"
#include "ui/shared_control_types.h"

constexpr uint16_t kbSpace = 0x3920;

// One box the print showed: its text (in UTF-8, as the test compares it), the options, the answer.
struct TShownBox {
    std::string Text;
    uint16_t Options = 0;
    uint16_t Answer = 0;
};

// The print's services for the test's life: every message box is noted and answered from the script
// in order (a box without an answer left is answered cmCancel and counted as unexpected); the clock
// stands still but for the waits, which it notes; the generator starts from seed.
class TScriptedPrint {
public:
    explicit TScriptedPrint(uint32_t seed = 12345) : saved_(PrintServices()), random_(seed)
    {
        TPrintServices& s = PrintServices();
        s.MessageBox = [this](const std::string& text, uint16_t options) {
            TShownBox box{Cp437ToUtf8(text), options, cmCancel};
            if (!answers_.empty()) {
                box.Answer = answers_.front();
                answers_.pop_front();
            } else {
                ++unexpected;
            }
            boxes.push_back(box);
            return box.Answer;
        };
        s.InputNumber = [this](const TRect&, const std::string& title, const std::string& label, std::string& text, uint8_t,
                               uint16_t, uint16_t) {
            numberQuestions.push_back({Cp437ToUtf8(title), Cp437ToUtf8(label), Cp437ToUtf8(text)});
            if (numbers_.empty()) {
                ++unexpected;
                return uint16_t(cmCancel);
            }
            const std::optional<std::string> answer = numbers_.front();
            numbers_.pop_front();
            if (!answer) return uint16_t(cmCancel);
            text = Utf8ToCp437(*answer);
            return uint16_t(cmOK);
        };
        s.NowMs = [this] { return nowMs; };
        s.Wait = [this](uint32_t ms) {
            waits.push_back(ms);
            nowMs += ms;
        };
        s.RandomBelow = [this](uint32_t n) { return random_.Below(n); };
    }
    ~TScriptedPrint() { PrintServices() = saved_; }
    TScriptedPrint(const TScriptedPrint&) = delete;
    TScriptedPrint& operator=(const TScriptedPrint&) = delete;

    // The answer of the next number box: the text typed, or none for Annulla.
    void AnswerNumber(std::optional<std::string> text) { numbers_.push_back(std::move(text)); }
    // The answers of the next boxes, in order (cmYes, cmNo, cmOK, cmCancel).
    void Answer(std::initializer_list<uint16_t> commands) { answers_.insert(answers_.end(), commands); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TShownBox& b : boxes) texts.push_back(b.Text);
        return texts;
    }
    std::string LastText() const { return boxes.empty() ? std::string() : boxes.back().Text; }

    // A number box the print showed: its title, its label and the text it showed, in UTF-8.
    struct TNumberQuestion {
        std::string Title;
        std::string Label;
        std::string Text;
    };
    std::vector<TShownBox> boxes;
    std::vector<TNumberQuestion> numberQuestions;
    std::vector<uint32_t> waits;
    uint64_t nowMs = 1000;
    int unexpected = 0;

private:
    TPrintServices saved_;
    std::deque<uint16_t> answers_;
    std::deque<std::optional<std::string>> numbers_;
    TRandom random_;
};

// What one opening of a printer port received.
struct TPrintOnMemory {
    int Port = 0;
    std::vector<uint8_t> Bytes;
    bool Finished = false;
    bool Kept = false;
    std::string Text() const { return std::string(Bytes.begin(), Bytes.end()); }
};

// The printer ports LPT1..LPT3 on memory for the test's life: each opening is a new print, kept to be
// read after the printing routine let its port go. A port can be told to refuse opening (with the
// reason), or to fail once it holds some bytes, as a full disk or a printer switched off would.
class TMemoryPrinterPorts {
public:
    TMemoryPrinterPorts() : saved_(PrinterPortOpener())
    {
        PrinterPortOpener() = [this](int port, std::string& error) -> std::unique_ptr<TByteSink> {
            if (auto r = refuse.find(port); r != refuse.end()) {
                error = r->second;
                return nullptr;
            }
            auto print = std::make_shared<TPrintOnMemory>();
            print->Port = port;
            prints.push_back(print);
            auto f = failAfter.find(port);
            return std::make_unique<TSink>(print, f == failAfter.end() ? UINT64_MAX : f->second);
        };
    }
    ~TMemoryPrinterPorts() { PrinterPortOpener() = saved_; }
    TMemoryPrinterPorts(const TMemoryPrinterPorts&) = delete;
    TMemoryPrinterPorts& operator=(const TMemoryPrinterPorts&) = delete;

    std::map<int, std::string> refuse;
    std::map<int, uint64_t> failAfter;
    std::vector<std::shared_ptr<TPrintOnMemory>> prints;

private:
    class TSink : public TByteSink {
    public:
        TSink(std::shared_ptr<TPrintOnMemory> print, uint64_t failAfter) : print_(std::move(print)), failAfter_(failAfter) {}
        bool Write(const uint8_t* data, size_t count) override
        {
            if (failed_) return false;
            const uint64_t room = failAfter_ - std::min<uint64_t>(failAfter_, print_->Bytes.size());
            print_->Bytes.insert(print_->Bytes.end(), data, data + std::min<uint64_t>(room, count));
            if (count > room) failed_ = true;
            return !failed_;
        }
        using TByteSink::Write;
        uint64_t BytesWritten() const override { return print_->Bytes.size(); }
        bool Finish(bool keep) override
        {
            print_->Finished = true;
            print_->Kept = keep && !failed_;
            return print_->Kept;
        }
        std::string Failure() const override
        {
            return failed_ ? "Errore scrivendo sulla stampante "_cp + PrinterPortName(print_->Port) + ": il disco è pieno."_cp
                           : std::string();
        }

    private:
        std::shared_ptr<TPrintOnMemory> print_;
        uint64_t failAfter_;
        bool failed_ = false;
    };
    TPrinterPortOpener saved_;
};

// The screen on the memory driver with the program's dialogs readable from VELMAR.REZ; a dialog still
// open when the queued keys run out is cancelled.
class TPrintDialogScreen {
public:
    TPrintDialogScreen()
    {
        RegisterObjects();
        RegisterViews();
        RegisterDialogs();
        RegisterValidate();
        RegisterSharedControlTypes();
        std::string error;
        opened_ = OpenResourceFile(VELMAR_BUILD_DIR "/VELMAR.REZ", error);
        EXPECT_TRUE(opened_) << error;
        screen.driver.onIdle = [this] {
            if (screen.driver.Pending() == 0) {
                ++cancelled;
                screen.driver.PushKey(kbEsc);
            }
        };
    }
    ~TPrintDialogScreen()
    {
        if (opened_) CloseResourceFile();
    }
    TPrintDialogScreen(const TPrintDialogScreen&) = delete;
    TPrintDialogScreen& operator=(const TPrintDialogScreen&) = delete;

    void Keys(std::initializer_list<uint16_t> keys)
    {
        for (uint16_t k : keys) screen.driver.PushKey(k);
    }
    void Type(std::string_view utf8)
    {
        for (char c : Utf8ToCp437(utf8)) screen.driver.PushKey(uint16_t(ScanCodeOfChar(uint8_t(c)) << 8 | uint8_t(c)));
    }
    // The screen's row y as UTF-8, trailing blanks cut.
    std::string Row(int y) const
    {
        std::string line = screen.driver.Line(y);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }

    TTestScreen screen;
    int cancelled = 0;

private:
    bool opened_ = false;
};

// A slip driver run as the print command runs it, on memory: the game's printer model and the
// settings record of the print put in place, a column file open on its bytes, the printer output on
// memory. What it changed is put back when it ends.
class TDriverRun {
public:
    TDriverRun(TGame game, int model, uint16_t slipType = 0)
        : game_(game), model_(model), slipType_(slipType), savedGame_(Shell().CurrentGame)
    {
        if (!RunRecordsBuilt()) BuildGameTables();
        Shell().CurrentGame = game;
        variant_ = game == TGame::Enalotto && slipType == 6 ? EnalottoForm6Variant : GameNumber(game);
        savedPrinter_ = GamePrinter(game);
        savedSettings_ = SlipPrintSettingsBytes(variant_, model);
        TGamePrinterRecord printer = savedPrinter_;
        printer.SlipModel = uint16_t(model);
        SetGamePrinter(game, printer);
        Settings.FirstSlip = "1";
        Settings.ColumnsPerSlip = "5";
        Settings.LeftOffset = "10";
        Settings.TopOffset = "135";
        Settings.RowPitch = "21";
        Settings.PrintMode = 1;
    }
    ~TDriverRun()
    {
        SetGamePrinter(game_, savedPrinter_);
        SlipPrintSettingsBytes(variant_, model_) = savedSettings_;
        SlipPrint() = TSlipPrintState();
        Shell().CurrentGame = savedGame_;
    }
    TDriverRun(const TDriverRun&) = delete;
    TDriverRun& operator=(const TDriverRun&) = delete;

    // Runs the model's driver on the file (LastSlip empty: the whole file); false when there is no
    // driver. Bytes then holds what the printer received.
    bool Print(const std::vector<uint8_t>& columnFile, const std::string& name = "PROVA")
    {
        reader_ = std::make_unique<TColumnFileReader>(game_);
        reader_->Open(std::make_unique<TMemorySource>(columnFile));
        EXPECT_FALSE(reader_->CheckColumnFileTrailer()) << "the file does not fit the game";
        const bool receiptsOnly = SlipPrint().ReceiptsOnly, firstPending = SlipPrint().FirstReceiptPending;
        // the Corsa+ choice of a Totip print, made before the driver as the print command makes it
        const TPlusRaceSelection plusRace = SlipPrint().PlusRace;
        SlipPrint() = TSlipPrintState();
        SlipPrint().ReceiptsOnly = receiptsOnly;
        SlipPrint().FirstReceiptPending = firstPending;
        SlipPrint().PlusRace = plusRace;
        SlipPrint().SettingsVariant = variant_;
        SlipPrint().SlipModel = model_;
        SlipPrint().SlipType = slipType_;
        const int32_t perSlip = NumberTextOrZero(Settings.ColumnsPerSlip);
        BeginSlipPrint(game_, *reader_, name, perSlip);
        TSlipPrintSettingsRecord record = Settings;
        if (record.LastSlip.empty()) record.LastSlip = std::to_string(SlipPrint().SlipCount);
        SlipPrintSettingsBytes(variant_, model_) = record.Encode();
        auto print = std::make_shared<TPrintOnMemory>();
        PrinterText().Attach(std::make_unique<TMemoryPrint>(print));
        TSlipDriverCall call;
        call.Game = game_;
        call.Model = model_;
        call.SlipType = slipType_;
        call.SettingsVariant = variant_;
        const bool ran = RunSlipDriver(call);
        PrinterText().Finish(true);
        Bytes = print->Bytes;
        return ran;
    }
    std::string Text() const { return std::string(Bytes.begin(), Bytes.end()); }

    TSlipPrintSettingsRecord Settings;
    std::vector<uint8_t> Bytes;

private:
    // The printer output on memory.
    class TMemoryPrint : public TByteSink {
    public:
        explicit TMemoryPrint(std::shared_ptr<TPrintOnMemory> print) : print_(std::move(print)) {}
        bool Write(const uint8_t* data, size_t count) override
        {
            print_->Bytes.insert(print_->Bytes.end(), data, data + count);
            return true;
        }
        using TByteSink::Write;
        uint64_t BytesWritten() const override { return print_->Bytes.size(); }
        bool Finish(bool keep) override
        {
            print_->Finished = true;
            print_->Kept = keep;
            return keep;
        }

    private:
        std::shared_ptr<TPrintOnMemory> print_;
    };

    TGame game_;
    int model_;
    uint16_t slipType_;
    int variant_ = 1;
    TGame savedGame_;
    TGamePrinterRecord savedPrinter_;
    TSlipPrintSettingsBytes savedSettings_{};
    std::unique_ptr<TColumnFileReader> reader_;
};

// A driver of the test's own bound to a name of the table for the test's life (the name's own driver
// back after it).
class TBoundSlipDriver {
public:
    TBoundSlipDriver(std::string_view name, TSlipDriverRoutine routine) : name_(name), saved_(SlipDrivers().Routine(name))
    {
        EXPECT_TRUE(SlipDrivers().Bind(name, routine)) << name;
    }
    ~TBoundSlipDriver() { SlipDrivers().Bind(name_, saved_); }
    TBoundSlipDriver(const TBoundSlipDriver&) = delete;
    TBoundSlipDriver& operator=(const TBoundSlipDriver&) = delete;

private:
    std::string name_;
    TSlipDriverRoutine saved_;
};
