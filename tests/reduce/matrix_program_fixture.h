// The whole program for the tests of the matrix commands: the sign games' run fixture with the file
// chooser answered by the test (the file it names in the directory the chooser opens on).
#pragma once

#include <string>
#include <vector>

#include "systems/column_file_choice.h"
#include "tests/expand/program_run_fixture.h"

class MatrixProgramTest : public SignGameRunTest {
protected:
    void SetUp() override
    {
        SignGameRunTest::SetUp();
        savedChooser = ColumnFileChooser();
        ColumnFileChooser() = [this](const TColumnFileRequest& request, std::string& fullName) {
            requests.push_back(request);
            if (chosen.empty()) return false;
            fullName = request.Dir + chosen;
            return true;
        };
    }
    void TearDown() override
    {
        ColumnFileChooser() = savedChooser;
        SignGameRunTest::TearDown();
    }

    TColumnFileChooser savedChooser;
    std::vector<TColumnFileRequest> requests;
    // The file to choose; none (the chooser cancelled) while empty.
    std::string chosen;
};
