// Column files for the checks' tests: written into a scratch directory of the test's own and opened
// with the scrutiny reader as the checks open them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "check/scrutiny_readers.h"
#include "core/column_file_reader.h"
#include "core/column_work.h"
#include "tests/support/column_files.h"

// A directory of the test's own, removed after it.
class TCheckScratch {
public:
    TCheckScratch()
    {
        // short: the game settings hold directories of at most 67 characters
        static int made = 0;
        dir_ = testing::TempDir() + "vchk-" + std::to_string(getpid()) + "-" + std::to_string(++made) + "/";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TCheckScratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TCheckScratch(const TCheckScratch&) = delete;
    TCheckScratch& operator=(const TCheckScratch&) = delete;
    const std::string& Dir() const { return dir_; }
    std::string operator/(const std::string& name) const { return dir_ + name; }

private:
    std::string dir_;
};

// The file's bytes opened for a scan: the reader, its trailer checked, and the scrutiny reader on it.
struct TOpenScrutiny {
    TOpenScrutiny(TGame game, const std::string& path, const std::vector<uint8_t>& bytes)
        : file(game), reader(file, work)
    {
        WriteBytes(path, bytes);
        opened = file.Open(path);
        misfit = !opened || file.CheckColumnFileTrailer();
    }
    TColumnFileReader file;
    ColumnWorkArea work;
    TScrutinyReader reader;
    bool opened = false;
    bool misfit = true;
};
