// A temporary data directory with files written into it, the test application on the memory driver,
// and a script of steps run each time the program waits for input (to look at a modal box and answer
// it).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_settings.h"
#include "systems/current_directory.h"
#include "tests/tv/control_fixture.h"
#include "tv/codepage.h"
#include "tv/dialog.h"
#include "tv/label.h"
#include "tv/static_text.h"
#include "ui/shell_state.h"

namespace fs = std::filesystem;

// What the modal box on top shows: its title and its message (UTF-8).
struct TTopBox {
    std::string title;
    std::string text;
};

inline TTopBox LookAtTopBox()
{
    TTopBox box;
    auto* d = dynamic_cast<TDialog*>(ModalTopView());
    if (!d) return box;
    box.title = Cp437ToUtf8(d->Title);
    for (TView* v : d->Subviews())
        if (auto* t = dynamic_cast<TStaticText*>(v); t && !dynamic_cast<TLabel*>(v)) box.text = Cp437ToUtf8(t->Text);
    return box;
}

struct TFileFixture {
    TFileFixture()
    {
        root = fs::path(testing::TempDir()) /
               ("velmar-files-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        savedProgramDir = Shell().ProgramDir;
        savedGame = Shell().CurrentGame;
        // every test starts as a first start does, with no game's settings, whatever ran before
        for (TGame g : AllGames) savedSettings[GameNumber(g) - 1] = GameSettings(g);
        ClearGameSettings();
        Shell().ProgramDir = root.string() + "/";
        ResetCurrentDirectory();
        SetCurrentDirectory(root.string());
    }
    ~TFileFixture()
    {
        t.driver.onIdle = nullptr;
        Shell().ProgramDir = savedProgramDir;
        Shell().CurrentGame = savedGame;
        for (TGame g : AllGames) GameSettings(g) = savedSettings[GameNumber(g) - 1];
        ResetCurrentDirectory();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    TFileFixture(const TFileFixture&) = delete;
    TFileFixture& operator=(const TFileFixture&) = delete;

    std::string Path(const std::string& rel) const { return (root / rel).string(); }
    std::string Dir(const std::string& rel) const { return rel.empty() ? root.string() + "/" : (root / rel).string() + "/"; }
    void Write(const std::string& rel, const std::string& bytes) const
    {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void Write(const std::string& rel, size_t size) const { Write(rel, std::string(size, 'x')); }
    std::string Read(const std::string& rel) const
    {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& rel) const { return fs::exists(root / rel); }
    void MakeDir(const std::string& rel) const { fs::create_directories(root / rel); }
    // Sets the modification time to a local date and time.
    void Touch(const std::string& rel, int year, int month, int day, int hour, int minute) const
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_isdst = -1;
        utimbuf times{std::mktime(&tm), std::mktime(&tm)};
        utime((root / rel).c_str(), &times);
    }
    // The names of a directory, sorted.
    std::vector<std::string> Names(const std::string& rel = "") const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root / rel)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Each step runs when the program next waits for input with nothing queued.
    void Script(std::vector<std::function<void()>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        t.driver.onIdle = [queue, next] {
            if (*next < queue->size()) (*queue)[(*next)++]();
        };
    }
    // A step that notes the box on top and answers it with keys.
    std::function<void()> Answer(std::vector<uint16_t> keys, TTopBox* seen = nullptr)
    {
        return [this, keys, seen] {
            if (seen) *seen = LookAtTopBox();
            boxes.push_back(LookAtTopBox());
            for (uint16_t k : keys) t.driver.PushKey(k);
        };
    }
    std::function<void()> Type(const std::string& text, std::vector<uint16_t> then)
    {
        return [this, text, then] {
            boxes.push_back(LookAtTopBox());
            t.driver.PushText(text);
            for (uint16_t k : then) t.driver.PushKey(k);
        };
    }

    TTestScreen t;
    fs::path root;
    std::vector<TTopBox> boxes;
    std::string savedProgramDir;
    TGame savedGame = TGame::None;
    std::array<TGameSettingsRecord, GameCount> savedSettings;
};
