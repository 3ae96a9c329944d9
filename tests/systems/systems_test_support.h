// What the tests of the settings and weekly-data files share: a scratch data directory, files as
// bytes, a disk that fills up, and file dialogs that note what the user would have been told.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/desk_application.h"
#include "tests/support/disk_full.h"
#include "app/hook_filling.h"
#include "tv/memory_driver.h"
#include "tv/sound.h"
#include "ui/file_dialogs.h"
#include "ui/hook.h"

// A fresh directory (its path ends with "/"), removed at the end.
class TScratchHome {
public:
    TScratchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-systems-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        path_ = std::string(mkdtemp(buf.data())) + "/";
    }
    ~TScratchHome()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TScratchHome(const TScratchHome&) = delete;
    TScratchHome& operator=(const TScratchHome&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void PutFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Puts dialogs in place of the program's boxes for the test's life: errors and questions are noted,
// questions answered with answerYes, the prefix box with prefix (or cancelled).
class TNotedDialogs {
public:
    TNotedDialogs() : saved_(FileDialogs())
    {
        TFileDialogs& d = FileDialogs();
        d.Error = [this](const std::string& m) { errors.push_back(m); };
        d.Ask = [this](const std::string& q) {
            questions.push_back(q);
            return answerYes;
        };
        d.AskContestPrefix = [this](std::string& p) {
            ++prefixAsked;
            if (cancelPrefix) return false;
            p = prefix;
            return true;
        };
        d.ShowProgress = [this](const std::string& t) { progress.push_back(t); };
        d.RestoreProgress = [this] { ++restored; };
    }
    ~TNotedDialogs() { FileDialogs() = saved_; }
    TNotedDialogs(const TNotedDialogs&) = delete;
    TNotedDialogs& operator=(const TNotedDialogs&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::vector<std::string> progress;
    int restored = 0;
    bool answerYes = true;
    int prefixAsked = 0;
    bool cancelPrefix = false;
    std::string prefix;

private:
    TFileDialogs saved_;
};

// The desk layer on the memory driver, without the program's resources.
class TSettingsTestApp : public TDeskApplication {
public:
    void Init() override { TApplication::Init(); }
    void ShowScreenSaver() override {}
};

struct TSettingsTestScreen {
    TSettingsTestScreen() : driver(80, 25)
    {
        SetDelaysEnabled(false);
        SetDriver(&driver);
        app = std::make_unique<TSettingsTestApp>();
        app->Init();
        // the desk's settings reach the configuration through the application's hooks
        FillHookTables();
    }
    ~TSettingsTestScreen()
    {
        app.reset();
        ClearAllHooks();
        SetDriver(nullptr);
    }
    TMemoryDriver driver;
    std::unique_ptr<TSettingsTestApp> app;
};
