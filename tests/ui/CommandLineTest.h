// The command line of the program started for real, and what Step 1 shows
// of the file it names, read from outside the program; shared by the tests
// every half runs and the rows that only one platform has.
#pragma once

#include "Driver.h"
#include "WindowTest.h"

#include "ui/Unit1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What Step 1's path field shows when no file is named.
inline const std::string DefaultText = "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0";

// What --version prints: the version, then the copyright and the licence as
// GNU programs state them.
inline const std::string VersionText =
    "marlquill 1.0.0\n"
    "Copyright (C) 2026 The Marlquill developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// One start of the real program and what it must do.
struct ProgramCase {
    std::vector<std::string> arguments;
    driver::Environment environment;
    std::optional<int> status; // nothing: it opens its windows and keeps running
    std::string out;           // the start of what it prints
    std::string err;           // the start of its one line on standard error; empty: no such line
    std::string what;          // how the case differs, for the trace
};

inline bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Starts the program as the case says and checks how it ends. One expected
// to open its windows is given a moment to fail instead, then ended.
inline driver::ProgramRun ExpectProgramRun(const ProgramCase& c)
{
    std::string trace;
    for (const std::string& argument : c.arguments)
        trace += argument + " ";
    SCOPED_TRACE(trace + c.what);
    const driver::ProgramRun run = driver::RunProgram(c.arguments, c.environment, c.status ? 10000 : 1500);
    EXPECT_EQ(run.timedOut ? std::nullopt : std::optional<int>(run.status), c.status) << run.err;
    EXPECT_FALSE(run.crashed);
    EXPECT_TRUE(StartsWith(run.out, c.out)) << run.out;
    EXPECT_EQ(run.out.find("help-all"), std::string::npos) << run.out; // the toolkit's options are not listed
    if (!c.err.empty()) {
        EXPECT_TRUE(StartsWith(run.err, c.err)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    } else {
        EXPECT_EQ(run.err.find("marlquill: "), std::string::npos) << run.err;
    }
    return run;
}

// The process's working folder set to a folder for as long as this lives.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(std::filesystem::u8path(folder));
    }
    ~InFolder()
    {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class CommandLineTest : public WindowTest {
protected:
    // A started program's windows are read from outside only on a display
    // that a user's tools reach: an X server or Wine's, not Qt's offscreen
    // platform.
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!driver::OnRealDisplay())
            GTEST_SKIP() << "a program's windows on the offscreen platform cannot be read from outside";
    }

    // The program itself started with these arguments after its name, and
    // the text of Step 1's path field as read from outside it once Step 1
    // is shown. The test's own windows, never shown, name the field.
    std::string step1Shows(const std::vector<std::string>& arguments, const driver::Environment& environment = {})
    {
        std::string trace;
        for (const std::string& argument : arguments)
            trace += argument + " ";
        SCOPED_TRACE("marlquill " + trace);
        const std::unique_ptr<driver::StartedProgram> program = driver::StartProgram(arguments, environment);
        if (!program) {
            ADD_FAILURE() << "the program's windows cannot be read from outside here";
            return {};
        }
        EXPECT_TRUE(program->WaitUntilShown(Form1->Edit1)) << "Step 1 did not show";
        return program->FieldText(Form1->Edit1);
    }
};
