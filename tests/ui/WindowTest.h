// Support for tests that drive the real windows: a fresh application with its
// five windows per test, a watcher that answers modal boxes so that no test
// can hang on one, a folder of the test's own, and save-state fixtures. It
// knows no platform: input and modal boxes go through the driver.
#pragma once

#include "Driver.h"

#include "support/Files.h"
#include "support/Layout.h"
#include "support/SaveStateImage.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records and closes every modal box that comes up; answers a question box
// with the button a test chose, or leaves it to a gesture of the test's.
// Every box it meets must belong to the window it blocks, the window of the
// program that was in front when it came up: owned by it as the platform
// sees it, every shown window of the program blocked while it is up, with
// no window of the program stacked above the box, before and
// after a click on that window's title bar (or, with no window manager, on
// its client area; left out for a box that the test answers by a gesture of
// its own); once it is closed and no other box is up, every shown window of
// the program takes input again. A test fails where one does not.
class ModalWatcher {
public:
    struct Box {
        std::string kind; // "ErrorBox", "MessageDialog" or "QuestionBox"
        std::string caption;
        std::string text;
        std::string defaultButton;   // of a question box: "Yes" or "No"
        bool closeCondition = true;  // what closeWhen said when the box was closed
        bool closedByWatcher = true; // false: something else closed it (answerBy's gesture)
        const toolkit::TForm* blocked = nullptr; // the window in front when it came up
        const toolkit::TForm* owner = nullptr;   // its owner, as the platform has it
    };

    ModalWatcher();

    // Keeps each box open until this holds (or longestOpenMs have passed).
    std::function<bool()> closeWhen;
    // The button that answers a question box once closeWhen holds.
    toolkit::TAnswer answer = toolkit::TAnswer::No;
    // When set, runs once as a question box comes up, in place of the
    // watcher's answer: a gesture meant to close the box. A box still open
    // longestOpenMs later is closed all the same.
    std::function<void(driver::ModalBox& box)> answerBy;
    int longestOpenMs = 2000;

    const std::vector<Box>& boxes() const { return boxes_; }
    // Waits until n boxes have been seen and closed.
    bool waitForBoxes(size_t n, int timeoutMs = 3000);

    // Whether the watcher checks each box's owner and stacking, and clicks
    // the window it blocks to see that the box stays in front.
    bool checkPlace = true;

private:
    void poll();
    const toolkit::TForm* windowInFront() const;
    void checkPlaceOf(driver::ModalBox& box, Box& record);
    void checkInputIsBack();

    std::shared_ptr<void> ticks_;
    std::shared_ptr<void> activations_;
    std::unique_ptr<driver::ModalBox> current_;
    bool acting_ = false; // inside answerBy
    bool closedSinceCheck_ = false; // a box closed since the windows were last seen taking input
    int waitedMs_ = 0;
    std::vector<Box> boxes_;
    size_t closed_ = 0;
    std::vector<const toolkit::TForm*> activeLast_; // as the platform reported them, most recent first
};

// A new folder for one test, removed with everything in it afterwards.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // UTF-8, with the platform's separators.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new application with new windows, for the next case of a table.
    void restartProgram()
    {
        TearDown();
        SetUp();
    }
    // Shows Step 1, as start-up does.
    void startProgram();
    // Types a path into Step 1 and waits for Next to follow it.
    void enterPath(const std::string& path);
    // Next in Step 1, then waits for the load to have run.
    void goToStep2();

    std::string path(const std::string& name) const { return dir_.file(name); }

    // Step 1's Next for each text in its field: enabled exactly where the
    // case says, within a tick, and still so over the following ticks.
    struct NextCase {
        std::string text;
        bool enabled;
    };
    void expectNextFollows(const std::vector<NextCase>& cases);

    std::unique_ptr<toolkit::TApplication> app_;
    std::unique_ptr<ModalWatcher> watcher_;
    TestFolder dir_;
    TestFolder stateDir_; // the program's state folder, where its copies of save states go
};

// The save state a test loads: size bytes of a pattern in which neighbours
// differ, with the given entries (code, quantity), built by the shared image
// builder; entries past the end are left out.
struct SaveStateFixture {
    std::vector<support::Entry> main;
    std::vector<support::Entry> balls;
    size_t size = 14600;
    support::Bytes bytes() const;
};

// The frame as the window manager has drawn it, once it has (under a window
// manager), or at once.
bool WaitForPlacing(const toolkit::TForm* form);

// A list box's entries.
std::vector<std::string> Entries(const toolkit::TListBox* list);

void WriteFile(const std::string& path, const support::Bytes& bytes);
// The bytes of a file; empty when it cannot be read.
support::Bytes ReadFile(const std::string& path);
bool FileExists(const std::string& path);
void RemoveFile(const std::string& path);
// Every file in the program's folder of copies of save states, sorted.
std::vector<std::string> CopiesMade();

// The argument list a test application starts with.
int& TestArgc();
char** TestArgv();
