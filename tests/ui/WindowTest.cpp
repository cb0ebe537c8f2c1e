/*
 * Implements the support that WindowTest.h declares. A ModalWatcher ticks every PollMs from the
 * event loop. On each tick it records the modal box the driver finds in front, checks where that
 * box sits, and dismisses it once closeWhen holds or longestOpenMs have passed. A separate
 * activation hook keeps the order the windows were last activated in, so the watcher knows which
 * window a box blocks. SetUp points the state folder at a per-test folder before it builds the
 * application, the watcher and the forms, and TearDown removes the watcher before the application.
 * The file helpers take UTF-8 paths and report failures through error codes or empty results
 * instead of throwing.
 */
#include "WindowTest.h"

#include "Driver.h"
#include "StateFolder.h"

#include "core/Backup.h"
#include "ui/Project1.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// These are kept at namespace scope so they outlive every application built from them; TestArgc
// hands out a reference to the count.
char programName[] = "ui_tests";
char* arguments[] = {programName, nullptr};
int argumentCount = 1;
// Each tick adds this to waitedMs_, so the default longestOpenMs of 2000 lets a box stay open for
// 400 ticks.
constexpr int PollMs = 5;

// The copy through iterators compiles whether u8string returns std::string or std::u8string.
std::string Utf8(const fs::path& path)
{
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}
} // namespace

int& TestArgc()
{
    return argumentCount;
}

char** TestArgv()
{
    return arguments;
}

// The activation hook moves the form to the front and drops its earlier entry, so each form
// appears once: activations A, B, A leave [A, B].
ModalWatcher::ModalWatcher() :
    ticks_(driver::Every(PollMs, [this] { poll(); })),
    activations_(driver::OnActivated([this](const toolkit::TForm* form) {
        activeLast_.erase(std::remove(activeLast_.begin(), activeLast_.end(), form), activeLast_.end());
        activeLast_.insert(activeLast_.begin(), form);
    }))
{
}

// While answerBy or checkPlaceOf runs, nested event processing can reach this tick again; acting_
// makes those reentrant ticks do nothing.
void ModalWatcher::poll()
{
    if (acting_)
        return; // a gesture waits for its events to arrive
    // The box went away without Dismiss, so it was closed by a gesture or by the program, and the
    // last record says so.
    if (current_ && !current_->Shown()) {
        boxes_.back().closedByWatcher = false;
        ++closed_;
        closedSinceCheck_ = true;
        current_.reset();
    }
    std::unique_ptr<driver::ModalBox> front = driver::FrontBox();
    // Input is checked once after a batch of closes, and only when no further box has come up.
    if (!front) {
        if (closedSinceCheck_)
            checkInputIsBack();
        return;
    }
    const bool question = front->Kind() == "QuestionBox";
    // A different box in front starts a new record and restarts the wait for it.
    if (!current_ || !driver::Same(*current_, *front)) {
        current_ = std::move(front);
        waitedMs_ = 0;
        Box box;
        box.kind = current_->Kind();
        box.caption = current_->Caption();
        box.text = current_->Text();
        if (question)
            box.defaultButton = current_->DefaultButton();
        boxes_.push_back(box);
        if (checkPlace) {
            acting_ = true;
            checkPlaceOf(*current_, boxes_.back());
            acting_ = false;
            // A box that closed during the placement check is counted on the next tick through the
            // branch above.
            if (!current_->Shown())
                return; // closed meanwhile: seen as closed at the next tick
        }
        // The return lets the gesture's events arrive before any later tick tries to close the box
        // itself.
        if (question && answerBy) {
            acting_ = true;
            answerBy(*current_);
            acting_ = false;
            return;
        }
    }
    waitedMs_ += PollMs;
    const bool ready = !closeWhen || closeWhen();
    const bool leftToGesture = question && answerBy;
    // Example: when closeWhen never holds, the box is dismissed on the tick where waitedMs_
    // reaches 2000. A box left to a gesture that has not closed it by then is dismissed with No.
    if ((!ready || leftToGesture) && waitedMs_ < longestOpenMs)
        return;
    boxes_.back().closeCondition = ready;
    ++closed_;
    closedSinceCheck_ = true;
    // current_ is emptied before Dismiss, so the next tick cannot count this box a second time as
    // closed by something else.
    std::unique_ptr<driver::ModalBox> box = std::move(current_);
    box->Dismiss(leftToGesture ? toolkit::TAnswer::No : answer);
}

// Walks the windows in activation order and returns the most recently activated one that is
// visible and not minimized, or nullptr if there is none.
const toolkit::TForm* ModalWatcher::windowInFront() const
{
    for (const toolkit::TForm* form : activeLast_)
        if (form->Visible() && !form->Minimized())
            return form;
    return nullptr;
}

namespace {
std::string Described(const toolkit::TForm* form)
{
    return form ? "\"" + form->Caption() + "\"" : std::string("no window");
}

std::string Described(const std::vector<const toolkit::TForm*>& forms)
{
    std::string text;
    for (const toolkit::TForm* form : forms)
        text += (text.empty() ? "" : ", ") + Described(form);
    return text;
}
} // namespace

// Allows up to 2 s for the box to become active, plus 50 ms to settle, before comparing its owner,
// its stacking and the input of every window.
void ModalWatcher::checkPlaceOf(driver::ModalBox& box, Box& record)
{
    // Up and framed: the window manager has put the box in front.
    driver::WaitFor([&] { return box.Active() || !box.Shown(); }, 2000);
    driver::Wait(50);
    if (!box.Shown())
        return;
    record.blocked = windowInFront();
    record.owner = box.Owner();
    const std::string which = record.kind + " \"" + record.text + "\"";
    EXPECT_EQ(record.owner, record.blocked)
        << which << " belongs to " << Described(record.owner) << ", not to the window it blocks, "
        << Described(record.blocked);
    const std::vector<const toolkit::TForm*> above = box.FormsAbove();
    EXPECT_TRUE(above.empty()) << which << " is below " << Described(above);
    for (const toolkit::TForm* form : toolkit::Application->Forms())
        EXPECT_FALSE(form->Visible() && driver::TakesInput(form))
            << which << " leaves " << Described(form) << " taking clicks and keys";
    // The click is left out where the test answers the box by a gesture of
    // its own (closeWhen, answerBy): under Wine the box does not get the
    // keyboard back after a click on the frame of a window it blocks.
    if (!record.blocked || !driver::OnRealDisplay() || closeWhen || answerBy)
        return;
    // A click on the window it blocks: on its caption, where a window
    // manager frames it, which raises a window there.
    const toolkit::TForm* blocked = record.blocked;
    const toolkit::Margins frame = blocked->FrameMargins();
    // This clicks mid-title-bar, above the client area. Example: a frame.top of 24 and a client
    // width of 518 give the point (259, -12).
    const toolkit::Point at = driver::UnderWindowManager() && frame.top > 0
                                  ? toolkit::Point{blocked->ClientSize().width / 2, -frame.top / 2}
                                  : toolkit::Point{2, 2};
    driver::ClickAt(blocked, at);
    driver::Wait(150);
    if (!box.Shown())
        return;
    const std::vector<const toolkit::TForm*> afterClick = box.FormsAbove();
    EXPECT_TRUE(afterClick.empty()) << which << " is below " << Described(afterClick) << " after a click on "
                                    << Described(blocked);
}

void ModalWatcher::checkInputIsBack()
{
    // The flag is cleared first, so a batch of closes is checked only once.
    closedSinceCheck_ = false;
    const std::string which = boxes_.back().kind + " \"" + boxes_.back().text + "\"";
    for (const toolkit::TForm* form : toolkit::Application->Forms())
        EXPECT_FALSE(form->Visible() && !driver::TakesInput(form))
            << Described(form) << " takes no clicks and keys once " << which << " is closed";
}

// closed_ counts every box closed since the watcher was made, so n is a running total and not a
// count of new boxes.
bool ModalWatcher::waitForBoxes(size_t n, int timeoutMs)
{
    return driver::WaitFor([&] { return closed_ >= n; }, timeoutMs);
}

TestFolder::TestFolder()
{
    // A name no other test process picks: the process's clock and a random number.
    std::random_device random;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // create_directory returns false when the folder already exists, so an existing folder is
    // never reused; after 100 failed attempts the constructor throws.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("marlquill-test-" + std::to_string(stamp % 1000000007) + "-" +
                                         std::to_string(random() % 1000000));
        std::error_code error;
        if (fs::create_directory(candidate, error))
            path_ = Utf8(candidate);
    }
    if (path_.empty())
        throw std::runtime_error("cannot make a folder for the test");
}

TestFolder::~TestFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code error;
    fs::remove_all(fs::u8path(path_), error);
}

std::string TestFolder::file(const std::string& name) const
{
    return Utf8(fs::u8path(path_) / fs::u8path(name));
}

void WindowTest::SetUp()
{
    // The state folder must be set before the application and forms exist, so the program reads
    // the test's folder from the start.
    UseStateFolder(stateDir_.path());
    driver::BeforeApplication();
    app_ = std::make_unique<toolkit::TApplication>(TestArgc(), TestArgv());
    watcher_ = std::make_unique<ModalWatcher>();
    CreateForms();
}

void WindowTest::TearDown()
{
    // The watcher goes first, so its tick and its activation hook end while the application is
    // still alive.
    watcher_.reset();
    app_.reset();
}

void WindowTest::startProgram()
{
    Form1->Show();
    ASSERT_TRUE(driver::WaitUntilShown(Form1));
}

// Step 1's timer updates Next on its own. A failed ASSERT here only leaves this helper, and the
// calling test goes on.
void WindowTest::enterPath(const std::string& text)
{
    Form1->Edit1->setText(text);
    const bool exists = FileExists(text);
    ASSERT_TRUE(driver::WaitFor([&] { return Form1->Button1->Enabled() == exists; }, 1000));
}

void WindowTest::goToStep2()
{
    driver::Click(Form1->Button1);
    // A disabled Timer2 is the sign that the load has run.
    ASSERT_TRUE(driver::WaitFor([] { return !Form2->Timer2->Enabled(); }, 2000));
}

void WindowTest::expectNextFollows(const std::vector<NextCase>& cases)
{
    for (const NextCase& c : cases) {
        Form1->Edit1->setText(c.text);
        EXPECT_TRUE(driver::WaitFor([&] { return Form1->Button1->Enabled() == c.enabled; }, 500)) << c.text;
        // Checking again after 30 ms catches a state that flips back on a later tick.
        driver::Wait(30);
        EXPECT_EQ(Form1->Button1->Enabled(), c.enabled) << c.text;
    }
}

bool WaitForPlacing(const toolkit::TForm* form)
{
    if (!driver::WaitUntilShown(form))
        return false;
    // Under a window manager the frame margins stay null until the frame exists, and the wait
    // gives up after 2 s.
    if (driver::UnderWindowManager() && !driver::WaitFor([&] { return !form->FrameMargins().isNull(); }, 2000))
        return false;
    driver::Wait(100); // the second placing, by the real frame, happens right after
    return true;
}

std::vector<std::string> Entries(const toolkit::TListBox* list)
{
    // What the native list shows, which must be what the toolkit holds too.
    std::vector<std::string> shown = driver::ShownTexts(list);
    EXPECT_EQ(shown, list->Items()) << list->Name() << " shows other entries than it holds";
    return shown;
}

support::Bytes SaveStateFixture::bytes() const
{
    return support::SaveStateImage(size, 7, 3).mainList(main).ballList(balls).bytes();
}

void WriteFile(const std::string& path, const support::Bytes& bytes)
{
    support::WriteFile(path, bytes);
}

support::Bytes ReadFile(const std::string& path)
{
    try {
        // Only runtime_error is turned into an empty result; any other exception propagates.
        return support::ReadFile(path);
    } catch (const std::runtime_error&) {
        return {};
    }
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // Returns false for an empty path, a folder, or any error, which is why the "folder" case
    // keeps Next disabled.
    return !path.empty() && fs::exists(fs::u8path(path), error) && !fs::is_directory(fs::u8path(path), error);
}

void RemoveFile(const std::string& path)
{
    std::error_code error;
    // A file that is already missing is ignored.
    fs::remove(fs::u8path(path), error);
}

std::vector<std::string> CopiesMade()
{
    std::vector<std::string> files;
    std::error_code error;
    // A missing or unreadable backup folder yields an empty list; the list is sorted so tests can
    // compare it directly.
    for (const auto& entry : fs::recursive_directory_iterator(fs::u8path(core::BackupFolder()), error)) {
        if (entry.is_regular_file())
            files.push_back(Utf8(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}
