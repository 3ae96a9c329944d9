// What the tests of the slip printing share: scripted answers to the print's message boxes, a clock
// that only counts the waits, a generator with a known seed, printer ports on memory, and a screen on
// the memory driver with the resource file open for the dialogs. Each puts back what it replaced.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_sink.h"
#include "slips/print_services.h"
#include "slips/printer_port.h"
#include "tests/tv/test_app.h"
#include "tv/codepage.h"
#include "tv/collections.h"
#include "tv/commands.h"
#include "tv/framework_types.h"
#include "tv/message_box.h"
#include "tv/random.h"
#include "ui/resources.h"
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

    // The answers of the next boxes, in order (cmYes, cmNo, cmOK, cmCancel).
    void Answer(std::initializer_list<uint16_t> commands) { answers_.insert(answers_.end(), commands); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TShownBox& b : boxes) texts.push_back(b.Text);
        return texts;
    }
    std::string LastText() const { return boxes.empty() ? std::string() : boxes.back().Text; }

    std::vector<TShownBox> boxes;
    std::vector<uint32_t> waits;
    uint64_t nowMs = 1000;
    int unexpected = 0;

private:
    TPrintServices saved_;
    std::deque<uint16_t> answers_;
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
