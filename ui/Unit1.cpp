#include "Unit1.h"

#include "Unit2.h"

#include "core/SaveStateFile.h"
#include "core/WinePath.h"
#include "toolkit/Dialogs.h"
#include "toolkit/System.h"

using namespace toolkit;

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : ui::StepWindow(ui::StepLayout().title("Step 1", 139).bandLeft(-8).lineLeft(-48).button("Next --->"))
{
    setPlace(236, 174);
    setClientSize(518, 340);

    Label2 = new TLabel(this, "Label2", Point{8, 64}, "Please enter the filename of the file you wish to open:");
    Edit1 = new TEdit(this, "Edit1", Rect(32, 88, 417, 21), "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0");
    Button2 = new TButton(this, "Button2", Rect(453, 87, 57, 23), "Browse...");
    setTabOrder(Edit1, Button2);
    Edit1->setLabelledBy(Label2);
    Label3 = new TLabel(this, "Label3", Point{8, 120},
                        "If you have entered the filename, please press the [Next] button!");
    Label4 = new TLabel(this, "Label4", Point{8, 160}, "NOTE:");
    Label5 = new TLabel(this, "Label5", Point{16, 176},
                        "If the [Next] button is disabled, this means that the filename you have entered is an "
                        "invalid filename, and");
    Label6 = new TLabel(this, "Label6", Point{16, 187}, "thus disables the button so you cannot proceed!");

    // Enter in the path field presses Next, as in a wizard; a file: URL
    // pasted from a file manager goes in as the file's path, as a drop does,
    // and so does a path pasted in double quotes.
    Edit1->setEnterPresses(Button1);
    Edit1->setPastedFileNamesBecomePaths(true);

    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    setOnDropFile([this](const std::string& path) { FileDropped(path); });

    // Next starts enabled and takes its real state at the first tick.
    Timer1 = new TTimer(this, "Timer1", 1, true);
    Timer1->OnTimer = [this] { Timer1Timer(); };

    OnCreate = [this] { FormCreate(); };
}

std::string TForm1::SaveStatePath() const
{
    return core::ResolveSaveStatePath(Edit1->Text());
}

// Step 1 has a create handler, and it does nothing.
void TForm1::FormCreate()
{
}

void TForm1::Timer1Timer()
{
    const bool exists = core::SaveStateExists(Edit1->Text());
    if (Button1->Enabled() != exists)
        Button1->setEnabled(exists);
}

void TForm1::Button1Click()
{
    Hide();
    Form2->Show();
    Form2->Timer2->setEnabled(true);
}

void TForm1::Button2Click()
{
    const std::optional<std::string> file =
        ChooseFileToOpen(this, "Open a save state", BrowseFolder(),
                         {{"Save states", {"*.gs0", "*.gs1", "*.gs2", "*.gs3", "*.gs4", "*.gs5", "*.gs6", "*.gs7",
                                           "*.gs8", "*.gs9"}},
                          {"All files", {"*"}}});
    if (file)
        Edit1->setText(*file);
}

std::string TForm1::BrowseFolder() const
{
    // A bare name has no folder of its own to start in.
    const std::string path = SaveStatePath();
    const std::string folder = AbsoluteFolderOf(path);
    if (HasFolderPart(path) && FolderExists(folder))
        return AbsoluteFilePath(folder);
    return HomeFolder();
}

void TForm1::FileDropped(const std::string& path)
{
    Edit1->setText(path);
}
