// Every window's controls as the user sees them: a table written out here,
// apart from the windows' own code, of each control's kind, text, place and
// size (pixels at 96 dpi of the control it lies on), and whether it is shown
// and enabled at start; each window's caption, size and border; and the font
// and ink of the labels that have a look of their own. Each row
// is checked against what the native controls report, so that a window built
// from the same wrong number as a test cannot pass it.
#include "Driver.h"
#include "Screenshot.h"
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ControlRow {
    const char* name;
    const char* kind;
    const char* text;
    toolkit::Rect bounds; // a width of 0: sized to its text, only the place is given
    bool visible = true;
    bool enabled = true;
};

enum class SizeOf { Client, Outer };

struct WindowRow {
    const char* which;
    toolkit::TForm* (*form)();
    const char* caption;
    SizeOf sizeOf;
    toolkit::Size size;
    const char* border;
    std::vector<ControlRow> controls;
};

toolkit::Rect At(int x, int y)
{
    return {x, y, 0, 0};
}

const char* const Sizeable = "sizeable";
const char* const Dialog = "dialog";

// The rows a step window's frame has in common: the white band with the
// step's title, the separator line and the forward button.
std::vector<ControlRow> StepFrame(int bandLeft, const char* title, int titleWidth, int lineLeft, const char* forward,
                                  bool forwardEnabled)
{
    return {
        {"Panel1", "panel", "", {bandLeft, -48, 593, 105}},
        {"Label1", "label", title, {24, 56, titleWidth, 39}},
        {"Panel2", "panel", "", {lineLeft, 304, 577, 3}},
        {"Button1", "button", forward, {438, 312, 75, 23}, true, forwardEnabled},
    };
}

std::vector<ControlRow> Joined(std::vector<ControlRow> a, const std::vector<ControlRow>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<ControlRow> ChangeDialogRows(toolkit::Point label1, toolkit::Point save, toolkit::Point max)
{
    return {
        {"Label1", "label", "You can now change the item. The new item will be saved as soon as you",
         At(label1.x, label1.y)},
        {"Label2", "label", "close this window!", At(8, 19)},
        {"Label3", "label", "Item Name:", At(70, 50)},
        {"Label4", "label", "Quantity:", At(70, 82)},
        {"ComboBox1", "combo box", "?", {145, 48, 145, 21}},
        {"SpinEdit1", "spin edit", "1", {145, 80, 144, 22}},
        {"Button1", "button", "Save Now!", {save.x, save.y, 75, 25}},
        {"Button2", "button", "<-- Max", {max.x, max.y, 43, 14}},
    };
}

// The page controls of Step 2's list pages, the same on both.
std::vector<ControlRow> ListPageRows(const char* names, const char* quantities, const char* item,
                                     const char* selectedName, const char* quantity, const char* selectedQuantity)
{
    return {
        {names, "list", "", {112, 40, 193, 129}},
        {quantities, "list", "", {472, 32, 73, 129}, false, false},
        {item, "label", "Item:", At(328, 56)},
        {selectedName, "label", "Item:", At(344, 72)},
        {quantity, "label", "Quantity:", At(328, 104)},
        {selectedQuantity, "label", "Item:", At(344, 120)},
    };
}

const std::vector<WindowRow>& Windows()
{
    static const std::vector<WindowRow> windows = {
        {"Step 1", []() -> toolkit::TForm* { return Form1; }, "Marlquill", SizeOf::Client, {518, 340}, Sizeable,
         // Next is disabled at once: the default path names no file here.
         Joined(StepFrame(-8, "Step 1", 139, -48, "Next --->", false),
                {
                    {"Label2", "label", "Please enter the filename of the file you wish to open:", At(8, 64)},
                    {"Edit1", "field", "c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0", {32, 88, 417, 21}},
                    {"Button2", "button", "Browse...", {453, 87, 57, 23}},
                    {"Label3", "label", "If you have entered the filename, please press the [Next] button!",
                     At(8, 120)},
                    {"Label4", "label", "NOTE:", At(8, 160)},
                    {"Label5", "label",
                     "If the [Next] button is disabled, this means that the filename you have entered is an "
                     "invalid filename, and",
                     At(16, 176)},
                    {"Label6", "label", "thus disables the button so you cannot proceed!", At(16, 187)},
                })},
        {"Step 2", []() -> toolkit::TForm* { return Form2; }, "Marlquill", SizeOf::Client, {518, 340}, Sizeable,
         Joined(Joined(Joined(StepFrame(-11, "Step 2 ", 162, -59, "Next --->", true),
                              {
                                  {"Label2", "label",
                                   "Please make the required changes, and click 'Next' to save your changes!",
                                   At(8, 64)},
                                  {"TabbedNotebook1", "notebook", "", {16, 83, 489, 209}},
                                  // Page "Money"
                                  {"Label3", "label",
                                   "Do you want to have all the money in the world? Oh well, in the game that is? "
                                   "Then check",
                                   At(24, 16)},
                                  {"Label4", "label",
                                   "the following button, because it will give you the maximum amount of money!",
                                   At(24, 29)},
                                  {"CheckBox1", "check box", "Max Out Money", {64, 72, 97, 17}},
                                  // Page "Main Items"
                                  {"Label5", "label", "Here you can change what 'main items' you have in your list!",
                                   At(24, 16)},
                              }),
                       ListPageRows("ListBox1", "ListBox2", "Label6", "Label7", "Label8", "Label9")),
                // Page "Ball Items"
                ListPageRows("ListBox3", "ListBox4", "Label11", "Label12", "Label13", "Label14"))},
        {"Change Item", []() -> toolkit::TForm* { return Form3; }, "Change Item", SizeOf::Client, {372, 146}, Dialog,
         ChangeDialogRows({8, 8}, {288, 112}, {294, 85})},
        {"Step 3", []() -> toolkit::TForm* { return Form4; }, "Marlquill", SizeOf::Client, {517, 339}, Sizeable,
         Joined(StepFrame(-11, "Step 3 ", 162, -59, "Exit Now!", true),
                {
                    {"Label2", "label", "The changes you have made in your saved game have been saved!", At(8, 64)},
                    {"Label3", "label",
                     "You may now start HelloGB (or any other emulator that can load HelloGB saved games) and "
                     "continue",
                     At(8, 88)},
                    {"Label4", "label",
                     "playing. Some options might not be recognised at first. To fix this, simply enter another "
                     "area (house, etc).",
                     At(8, 100)},
                    // Where the copy of the file as it was lies, before any was made.
                    {"Label5", "label", "A copy of the save state as it was is in:", At(8, 136)},
                    {"Edit1", "field", "", {8, 154, 501, 21}},
                })},
        {"Change Ball", []() -> toolkit::TForm* { return Form5; }, "Change Ball", SizeOf::Outer, {381, 165}, Sizeable,
         ChangeDialogRows({9, 8}, {297, 110}, {297, 85})},
    };
    return windows;
}

// The control of that name anywhere on the window (on a page of a notebook too).
const toolkit::TControl* Named(const toolkit::TComponent* owner, const std::string& name)
{
    for (const toolkit::TComponent* component : owner->Components()) {
        if (auto* control = dynamic_cast<const toolkit::TControl*>(component); control && component->Name() == name)
            return control;
        if (const toolkit::TControl* found = Named(component, name))
            return found;
    }
    return nullptr;
}

enum class Ink { Plain, Red, Blue };

// The pixels of a picture in that ink: a strong red or blue, which the
// windows' plain text and backgrounds never have.
int PixelsIn(const driver::Picture& picture, Ink ink)
{
    int count = 0;
    for (std::uint32_t rgb : picture.pixels) {
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        if ((ink == Ink::Red && r >= 160 && g <= 90 && b <= 90) || (ink == Ink::Blue && b >= 160 && r <= 90 && g <= 90))
            ++count;
    }
    return count;
}

// Places and sizes are compared as they are written, so that a failing row
// shows them.
std::string Written(const toolkit::Point& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
std::string Written(const toolkit::Size& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}
std::string Written(const toolkit::Rect& r)
{
    return Written(r.topLeft()) + " " + Written(r.size());
}

} // namespace

class ControlTableTest : public WindowTest {};

TEST_F(ControlTableTest, EveryWindowShowsItsControlsWithTheirTextsPlacesAndSizes)
{
    startProgram();
    for (const WindowRow& w : Windows()) {
        toolkit::TForm* form = w.form();
        SCOPED_TRACE(w.which);
        form->Show();
        ASSERT_TRUE(driver::WaitUntilShown(form));
        ASSERT_TRUE(WaitForPlacing(form));

        EXPECT_EQ(driver::ShownText(form), w.caption);
        EXPECT_EQ(driver::ShownBorder(form), w.border);
        if (w.sizeOf == SizeOf::Client) {
            EXPECT_EQ(Written(driver::ShownClientSize(form)), Written(w.size));
        } else {
            EXPECT_EQ(Written(driver::ShownFrame(form).size()), Written(w.size));
        }

        for (const ControlRow& c : w.controls) {
            SCOPED_TRACE(c.name);
            const toolkit::TControl* control = Named(form, c.name);
            ASSERT_NE(control, nullptr) << "the window has no " << c.name;
            EXPECT_EQ(driver::ShownKind(control), c.kind);
            if (c.kind != std::string("list") && c.kind != std::string("notebook") &&
                c.kind != std::string("panel")) {
                EXPECT_EQ(driver::ShownText(control), c.text);
            }
            const toolkit::Rect shown = driver::ShownBounds(control);
            if (c.bounds.width == 0) {
                EXPECT_EQ(Written(shown.topLeft()), Written(c.bounds.topLeft()));
                EXPECT_TRUE(driver::ShowsTextWhole(control)) << "cut: " << Written(shown);
                // and it ends inside the control it lies on, which would cut it off
                const toolkit::TControl* parent = control->Parent();
                const int room = parent == form ? driver::ShownClientSize(form).width
                                                : driver::ShownBounds(parent).width;
                EXPECT_LE(shown.right(), room) << Written(shown);
            } else {
                EXPECT_EQ(Written(shown), Written(c.bounds));
            }
            EXPECT_EQ(driver::ShownVisible(control), c.visible);
            if (c.enabled) {
                EXPECT_TRUE(driver::ShownEnabled(control));
            } else {
                EXPECT_TRUE(driver::WaitFor([&] { return !driver::ShownEnabled(control); }, 1000));
            }
        }
        if (form == Form2) {
            EXPECT_EQ(driver::ShownIndex(Form2->TabbedNotebook1), 2); // "Ball Items" in front
            EXPECT_FALSE(driver::ShownChecked(Form2->CheckBox1));
        }
    }
}

// The labels drawn in a look of their own, and the plain ones beside them:
// the steps' titles red, bold and italic; the change dialogs' headings blue
// and bold; Step 2's details red and bold. The font is read from the native
// control; the ink from the screen, where a real display draws it.
TEST_F(ControlTableTest, TheLabelsOfALookOfTheirOwnShowIt)
{
    startProgram();
    const struct {
        toolkit::TForm* form;
        int page; // the page of Step 2's notebook it lies on, or -1
        const toolkit::TLabel* label;
        bool bold, italic;
        Ink ink;
    } rows[] = {
        {Form1, -1, Form1->Label1, true, true, Ink::Red},
        {Form1, -1, Form1->Label2, false, false, Ink::Plain},
        {Form2, -1, Form2->Label1, true, true, Ink::Red},
        {Form2, 2, Form2->Label11, false, false, Ink::Plain},
        {Form2, 2, Form2->Label12, true, false, Ink::Red},
        {Form2, 2, Form2->Label13, false, false, Ink::Plain},
        {Form2, 2, Form2->Label14, true, false, Ink::Red},
        {Form2, 1, Form2->Label6, false, false, Ink::Plain},
        {Form2, 1, Form2->Label7, true, false, Ink::Red},
        {Form2, 1, Form2->Label8, false, false, Ink::Plain},
        {Form2, 1, Form2->Label9, true, false, Ink::Red},
        {Form2, 0, Form2->Label3, false, false, Ink::Plain},
        {Form3, -1, Form3->Label2, false, false, Ink::Plain},
        {Form3, -1, Form3->Label3, true, false, Ink::Blue},
        {Form3, -1, Form3->Label4, true, false, Ink::Blue},
        {Form4, -1, Form4->Label1, true, true, Ink::Red},
        {Form4, -1, Form4->Label2, false, false, Ink::Plain},
        {Form5, -1, Form5->Label2, false, false, Ink::Plain},
        {Form5, -1, Form5->Label3, true, false, Ink::Blue},
        {Form5, -1, Form5->Label4, true, false, Ink::Blue},
    };
    toolkit::TForm* shown = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form->Caption() + " " + row.label->Name());
        if (row.form != shown) {
            if (shown)
                shown->Hide();
            shown = row.form;
            shown->Show();
            ASSERT_TRUE(driver::WaitUntilShown(shown));
            ASSERT_TRUE(WaitForPlacing(shown));
        }
        toolkit::TTabbedNotebook* notebook = Form2->TabbedNotebook1;
        if (row.page >= 0 && driver::ShownIndex(notebook) != row.page) {
            driver::ClickAt(notebook, driver::TabCentre(notebook, row.page));
            ASSERT_TRUE(driver::WaitFor([&] { return driver::ShownIndex(notebook) == row.page; }));
        }
        const toolkit::Font font = driver::ShownFont(row.label);
        EXPECT_EQ(font.bold, row.bold);
        EXPECT_EQ(font.italic, row.italic);
        if (!driver::OnRealDisplay())
            continue;
        driver::Wait(100); // drawn
        const driver::Picture picture = driver::Grab(row.label, 0);
        for (Ink ink : {Ink::Red, Ink::Blue}) {
            if (ink == row.ink) {
                EXPECT_GE(PixelsIn(picture, ink), 10) << "not in its ink";
            } else {
                EXPECT_EQ(PixelsIn(picture, ink), 0) << "in another ink";
            }
        }
    }
}
