// The ways a user names the save state besides typing it: the command line,
// a drop from a file manager and the Browse... button.
#include "CommandLineTest.h"
#include "Driver.h"
#include "Shown.h"
#include "WindowTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/System.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Two spellings of one folder compare equal: without "." steps or a
// separator at the end.
std::string Folder(const std::string& path)
{
    // lexically_normal turns "a/./b/" into "a/b/". The trailing separator leaves an empty
    // filename, so the parent is taken and "a/b/" becomes "a/b". A root such as "/" has no
    // relative path and stays as it is.
    std::filesystem::path folder = std::filesystem::u8path(path).lexically_normal();
    if (!folder.has_filename() && folder.has_relative_path())
        folder = folder.parent_path();
    // u8string returns std::string before C++20 and std::u8string from C++20 on. Copying through
    // iterators gives a std::string either way.
    const auto text = folder.u8string();
    return std::string(text.begin(), text.end());
}

// A chooser's list of types, one line a type, for comparing and printing.
std::vector<std::string> Lines(const std::vector<toolkit::FileFilter>& filters)
{
    // {"Save states", {"*.gs0", "*.gs1"}} becomes "Save states: *.gs0 *.gs1". A filter with no
    // patterns gives its name and the colon alone.
    std::vector<std::string> lines;
    for (const toolkit::FileFilter& filter : filters) {
        std::string line = filter.name + ":";
        for (const std::string& pattern : filter.patterns)
            line += " " + pattern;
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(CommandLine, HelpVersionAndMistakesEndTheProgramAtOnce)
{
    const ProgramCase cases[] = {
        {{"--help"}, {}, 0, "Usage: ", {}, {}},
        {{"-h"}, {}, 0, "Usage: ", {}, {}},
        {{"--version"}, {}, 0, VersionText, {}, {}},
        {{"--bogus"}, {}, 2, {}, "marlquill: ", {}},
        {{"--help-all"}, {}, 2, {}, "marlquill: Unknown option 'help-all'", "(the toolkit's options are not listed)"},
        {{"a.gs0", "b.gs0"}, {}, 2, {}, "marlquill: ", {}},
        {{}, {}, std::nullopt, {}, {}, "(it opens its windows)"},
    };
    // Each row is handed to ExpectProgramRun in turn. The last row, without arguments, gives
    // nullopt where the others give 0 or 2.
    for (const ProgramCase& c : cases)
        ExpectProgramRun(c);
}

// The program started from a terminal or by the file manager with a path:
// Step 1 shows it as given, whatever letters it has, relative ones made
// absolute against the working folder.
TEST_F(CommandLineTest, AFileOnTheCommandLineOpensInStep1)
{
    // Joins a folder and a name through u8path, so that the UTF-8 text is taken as UTF-8 whatever
    // the platform's narrow encoding, then returns the joined path as UTF-8 bytes.
    const auto in = [](const std::string& folder, const std::string& name) {
        const auto text = (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).u8string();
        return std::string(text.begin(), text.end());
    };
    const std::string jose = path("Jos\u00e9");
    const std::string japan = in(jose, "\u65e5\u672c");
    // create_directories makes both non-ASCII levels, the inner one inside the outer.
    std::filesystem::create_directories(std::filesystem::u8path(japan));
    // The same fixture is written at three depths, so every argument in the table names an
    // existing file except missing.gs0.
    for (const std::string& file : {path("gold.gs0"), in(jose, "gold.gs0"), in(japan, "gold.gs0")})
        WriteFile(file, SaveStateFixture().bytes());
    // The relative rows below expect the test folder as the working folder, and inTestFolder is
    // made for that.
    const InFolder inTestFolder(dir_.path());
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
    } cases[] = {
        {{}, DefaultText},
        {{path("gold.gs0")}, path("gold.gs0")},
        {{"gold.gs0"}, path("gold.gs0")}, // relative to the working folder
        {{in(jose, "gold.gs0")}, in(jose, "gold.gs0")},
        {{in(japan, "gold.gs0")}, in(japan, "gold.gs0")},
        {{in(in("Jos\u00e9", "\u65e5\u672c"), "gold.gs0")}, in(japan, "gold.gs0")},
        {{"missing.gs0"}, path("missing.gs0")},
    };
    // The nested relative row must come out as the same absolute path as its absolute spelling.
    // The missing.gs0 row shows that a file need not exist to be made absolute.
    for (const auto& c : cases)
        EXPECT_EQ(step1Shows(c.arguments), c.shown);
}

TEST_F(WindowTest, Step1TakesASingleLocalFileDroppedAnywhereOnIt)
{
    // The files' bytes are never read here; the files only need to exist.
    WriteFile(path("gold.gs0"), {1, 2, 3});
    WriteFile(path("my gold.gs0"), {1, 2, 3});
    startProgram();
    const toolkit::Point onThePathField{100, 98};
    const struct {
        const char* what;
        std::vector<std::string> files;
        toolkit::Point at;
        std::string taken; // empty: refused
    } cases[] = {
        {"one local file on the path field", {path("gold.gs0")}, onThePathField, path("gold.gs0")},
        {"one local file on the band", {path("gold.gs0")}, {400, 20}, path("gold.gs0")},
        {"a name with a space", {path("my gold.gs0")}, onThePathField, path("my gold.gs0")},
        {"two files", {path("gold.gs0"), path("other.gs0")}, onThePathField, {}},
        {"a folder", {dir_.path()}, onThePathField, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from "before", so a refused drop shows as the field left unchanged and a
        // taken one as its replacement.
        Form1->Edit1->setText("before");
        driver::DropFiles(Form1, c.at, c.files);
        if (c.taken.empty()) {
            // A refusal can only be shown by waiting: after 100 ms for the drop to land, the field
            // must still read "before".
            driver::Wait(100);
            EXPECT_EQ(TextShown(Form1->Edit1), "before");
        } else {
            // A taken drop may land late, so the text is polled for up to a second. The failure
            // message shows what the field held.
            EXPECT_TRUE(driver::WaitFor([&] { return TextShown(Form1->Edit1) == c.taken; }, 1000))
                << TextShown(Form1->Edit1);
        }
    }
    // Only Step 1 takes drops.
    Form1->Edit1->setText("before");
    // Form2 is shown directly, only to have a second window to drop on. The field was reset above,
    // so any change from this drop would show.
    Form2->Show();
    ASSERT_TRUE(driver::WaitUntilShown(Form2));
    driver::DropFiles(Form2, {100, 150}, {path("gold.gs0")});
    driver::Wait(100);
    EXPECT_EQ(TextShown(Form1->Edit1), "before");
}

TEST_F(WindowTest, BrowseSitsBesideThePathFieldAndFollowsItInTheTabOrder)
{
    startProgram();
    EXPECT_EQ(Form1->Button2->Bounds(), toolkit::Rect(453, 87, 57, 23));
    EXPECT_EQ(Form1->Button2->Caption(), "Browse...");
    // The font is compared field by field with Next's, so that Browse looks like the other
    // buttons.
    const toolkit::Font& browse = Form1->Button2->font();
    const toolkit::Font& next = Form1->Button1->font();
    EXPECT_EQ(browse.family, next.family);
    EXPECT_EQ(browse.pixelHeight, next.pixelHeight);
    EXPECT_EQ(browse.bold, next.bold);
    EXPECT_EQ(browse.italic, next.italic);
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    // The path field is focused by hand first, so one Tab press shows which control follows it.
    Form1->Edit1->SetFocus();
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Edit1->Focused(); }));
    driver::Press("Tab");
    EXPECT_TRUE(driver::WaitFor([] { return Form1->Button2->Focused(); }));
}

TEST_F(WindowTest, BrowseChoosesAFileOrChangesNothing)
{
    std::filesystem::create_directory(std::filesystem::u8path(path("save")));
    const std::string save = path("save");
    const auto inSave = [&](const std::string& name) {
        const auto text = (std::filesystem::u8path(save) / std::filesystem::u8path(name)).u8string();
        return std::string(text.begin(), text.end());
    };
    // Only gold.gs1 exists. In the first two rows the field names a gold.gs0 that does not exist,
    // so the chooser opens from a missing file's folder.
    WriteFile(inSave("gold.gs1"), {1});
    startProgram();
    const std::vector<std::string> filters = {
        "Save states: *.gs0 *.gs1 *.gs2 *.gs3 *.gs4 *.gs5 *.gs6 *.gs7 *.gs8 *.gs9", "All files: *"};
    const std::string home = toolkit::HomeFolder();
    const struct {
        const char* what;
        std::string field;                 // the path field beforehand
        std::string startsIn;              // the folder the chooser opens in
        std::optional<std::string> choose; // nothing: cancel
        std::string after;
    } cases[] = {
        {"a file in the field's folder", inSave("gold.gs0"), save, inSave("gold.gs1"), inSave("gold.gs1")},
        {"cancelled", inSave("gold.gs0"), save, std::nullopt, inSave("gold.gs0")},
        {"the default text starts at home", DefaultText, home, std::nullopt, DefaultText},
        {"a folder that does not exist starts at home", path("nowhere/gold.gs0"), home, std::nullopt,
         path("nowhere/gold.gs0")},
    };
    // The chooser is answered by the test alone; the watcher would close it
    // only if it were left open.
    watcher_->closeWhen = [] { return false; };
    watcher_->longestOpenMs = 5000;
    // The watcher's list keeps every box of the test, so each row waits for one more box than the
    // rows before it.
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Form1->Edit1->setText(c.field);
        bool answered = false;
        std::vector<toolkit::FileFilter> offered;
        std::string shown;
        // Every 20 ms the tick looks for a chooser in front. It reads the filters and the folder
        // before answering, and answered keeps it from acting a second time in the same row.
        const std::shared_ptr<void> ticks = driver::Every(20, [&] {
            if (answered)
                return;
            std::unique_ptr<driver::FileChooser> chooser = driver::FrontChooser();
            if (!chooser)
                return;
            answered = true;
            offered = chooser->Filters();
            shown = chooser->Folder();
            if (c.choose)
                chooser->Choose(*c.choose);
            else
                chooser->Cancel();
        });
        driver::Click(Form1->Button2);
        // The chooser counts as one box, and this waits up to 8000 ms for it to be recorded.
        ASSERT_TRUE(watcher_->waitForBoxes(++seen, 8000));
        EXPECT_TRUE(answered);
        EXPECT_EQ(Lines(offered), filters);
        // Passing both sides through Folder makes ".../save" and ".../save/" compare equal, and
        // the same for the home folder.
        EXPECT_EQ(Folder(shown), Folder(c.startsIn));
        const ModalWatcher::Box& box = watcher_->boxes().back();
        EXPECT_EQ(box.kind, "FileChooser");
        EXPECT_FALSE(box.closedByWatcher) << "the chooser closed by the answer";
        EXPECT_TRUE(driver::WaitFor([&] { return TextShown(Form1->Edit1) == c.after; }, 1000))
            << TextShown(Form1->Edit1);
        // No box may be left in front before the next row sets the field.
        EXPECT_EQ(driver::FrontBox(), nullptr);
    }
}
