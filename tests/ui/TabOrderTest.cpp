// The tab order of every window, by Tab alone: from the control that has the
// keyboard when the window opens, round every control that takes it, in the
// order they stand on the screen, and back to the first.
#include "Driver.h"
#include "WindowTest.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <string>
#include <vector>

namespace {

// The control among these that has the keyboard, or "none".
std::string FocusedOf(const std::vector<const toolkit::TControl*>& controls)
{
    for (const toolkit::TControl* control : controls) {
        if (control->Focused())
            return control->Name();
    }
    return "none";
}

} // namespace

TEST_F(WindowTest, TabGoesRoundEveryWindowInTheOrderOnTheScreen)
{
    // Step 1's Next takes the keyboard once the path names a file.
    WriteFile(path("gold.gs0"), SaveStateFixture{}.bytes());
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    enterPath(path("gold.gs0"));
    ASSERT_TRUE(Form1->Button1->Enabled());
    driver::Click(Form1->Edit1); // the keyboard in the path field, where Step 1 starts
    const struct {
        const char* window;
        toolkit::TForm* form;
        std::vector<const toolkit::TControl*> order; // from the one the window opens on
    } cases[] = {
        {"Step 1", Form1, {Form1->Edit1, Form1->Button2, Form1->Button1}},
        // Step 2 opens on Next; Tab goes on to the tab strip, then into the
        // page in front (Ball Items).
        {"Step 2", Form2, {Form2->Button1, Form2->TabbedNotebook1, Form2->ListBox3}},
        // "<-- Max" stands above "Save Now!".
        {"Change Item", Form3, {Form3->ComboBox1, Form3->SpinEdit1, Form3->Button2, Form3->Button1}},
        {"Change Ball", Form5, {Form5->ComboBox1, Form5->SpinEdit1, Form5->Button2, Form5->Button1}},
        // The field with the path of the copy made before the write.
        {"Step 3", Form4, {Form4->Button1, Form4->Edit1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        c.form->Show();
        ASSERT_TRUE(driver::WaitUntilActive(c.form));
        ASSERT_TRUE(driver::WaitFor([&] { return c.order.front()->Focused(); })) << FocusedOf(c.order);
        std::vector<std::string> expected, visited;
        for (size_t i = 0; i <= c.order.size(); ++i) {
            expected.push_back(c.order[i % c.order.size()]->Name());
            if (i > 0) {
                driver::Press("Tab");
                const toolkit::TControl* next = c.order[i % c.order.size()];
                driver::WaitFor([&] { return next->Focused(); }, 500);
            }
            visited.push_back(FocusedOf(c.order));
        }
        EXPECT_EQ(visited, expected);
        // The order the window hands the keyboard on in, when the control
        // that has it is disabled, is the one Tab follows.
        std::vector<std::string> handedOn;
        for (const toolkit::TControl* control : c.order) {
            const toolkit::TControl* next = c.form->NextTabStop(control);
            handedOn.push_back(next ? next->Name() : "none");
        }
        EXPECT_EQ(handedOn, std::vector<std::string>(expected.begin() + 1, expected.end()));
        c.form->Hide();
        ASSERT_TRUE(driver::WaitFor([&] { return !c.form->Visible(); }));
    }
}
