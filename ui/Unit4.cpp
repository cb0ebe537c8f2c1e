/*
 * Builds step 3, the closing window. It shows three fixed lines of text, then the path of the copy
 * taken before the write in a read-only field, or a line saying that no copy was made. Its one
 * button closes the window.
 */
#include "Unit4.h"

using namespace toolkit;

TForm4* Form4 = nullptr;

TForm4::TForm4()
    : ui::StepWindow(ui::StepLayout().title("Step 3 ", 162).bandLeft(-11).lineLeft(-59).button("Exit Now!"))
{
    setPosition(FormPosition::ScreenCenter);
    setClientSize(517, 339);

    Label2 = new TLabel(this, "Label2", Point{8, 64},
                        "The changes you have made in your saved game have been saved!");
    Label3 = new TLabel(this, "Label3", Point{8, 88},
                        "You may now start HelloGB (or any other emulator that can load HelloGB "
                        "saved games) and continue");
    Label4 = new TLabel(this, "Label4", Point{8, 100},
                        "playing. Some options might not be recognised at first. To fix this, "
                        "simply enter another area (house, etc).");
    // Where the copy of the file as it was lies, in a field, so that the
    // path can be selected and copied.
    Label5 = new TLabel(this, "Label5", Point{8, 136}, "A copy of the save state as it was is in:");
    Edit1 = new TEdit(this, "Edit1", Rect(8, 154, 501, 21), std::string());
    Edit1->setReadOnly(true);

    Button1->OnClick = [this] { Button1Click(); };
}

void TForm4::ShowCopy(const std::string& copyPath)
{
    // Step 2 passes an empty path after the user agreed to write without a copy. The field is then
    // hidden rather than shown blank.
    if (copyPath.empty()) {
        Label5->setCaption("No copy of the save state was made.");
        Edit1->setVisible(false);
        return;
    }
    // Both the caption and the field are set in full on each call, so the page is right whichever
    // case a call before showed.
    Label5->setCaption("A copy of the save state as it was is in:");
    Edit1->setText(copyPath);
    Edit1->setVisible(true);
}

void TForm4::Button1Click()
{
    Close();
}
