// The notebook's page keys: the arrows on its tab strip, and Ctrl+Tab,
// Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp from anywhere in its window,
// round from the last page to the first; turned by the keyboard from a
// control on the page, the keyboard goes to the strip.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"

using namespace toolkit;

namespace {

class NotebookTest : public ToolkitTest {
protected:
    NotebookTest()
    {
        form_ = ShownForm();
        notebook_ = new TTabbedNotebook(form_, "TabbedNotebook1", Rect(8, 8, 300, 200), {"One", "Two", "Three"});
        for (int i = 0; i < notebook_->PageCount(); ++i)
            fields_.push_back(new TEdit(notebook_->Page(i), "Edit" + std::to_string(i), Rect(8, 8, 100, 21), ""));
        outside_ = new TEdit(form_, "Edit9", Rect(8, 220, 100, 21), "");
    }

    TForm* form_ = nullptr;
    TTabbedNotebook* notebook_ = nullptr;
    std::vector<TEdit*> fields_;
    TEdit* outside_ = nullptr;
};

TEST_F(NotebookTest, TheArrowsOnTheTabStripTurnThePagesUpToTheFirstAndTheLast)
{
    const struct {
        int from;
        KeyEvent key;
        int to;
    } cases[] = {
        {1, KeyOf(Key::Left), 0},  {1, KeyOf(Key::Up), 0},    {1, KeyOf(Key::Right), 2},
        {1, KeyOf(Key::Down), 2},  {0, KeyOf(Key::Left), 0},  {2, KeyOf(Key::Right), 2},
        {1, WithCtrl(KeyOf(Key::Left)), 1}, {1, KeyOf(Key::Home), 1},
    };
    for (const auto& c : cases) {
        null::ClickTab(*notebook_, c.from);
        ASSERT_EQ(null::FocusedControl(), notebook_);
        null::PressKey(c.key);
        EXPECT_EQ(notebook_->PageIndex(), c.to) << "from " << c.from << ", key " << static_cast<int>(c.key.key);
        EXPECT_EQ(null::FocusedControl(), notebook_);
    }
}

TEST_F(NotebookTest, ThePageKeysWorkFromAnywhereInTheWindowAndGoRound)
{
    const KeyEvent ctrlTab = WithCtrl(KeyOf(Key::Tab));
    const KeyEvent ctrlPageDown = WithCtrl(KeyOf(Key::PageDown));
    const KeyEvent ctrlPageUp = WithCtrl(KeyOf(Key::PageUp));
    KeyEvent altCtrlTab = ctrlTab;
    altCtrlTab.alt = true;
    const struct {
        int from;
        KeyEvent key;
        int to;
    } cases[] = {
        {0, ctrlTab, 1},     {2, ctrlTab, 0},      {0, WithShift(ctrlTab), 2}, {1, WithShift(ctrlTab), 0},
        {1, ctrlPageDown, 2}, {2, ctrlPageDown, 0}, {1, ctrlPageUp, 0},         {0, ctrlPageUp, 2},
        // Not page keys.
        {1, WithShift(ctrlPageDown), 1}, {1, altCtrlTab, 1}, {1, KeyOf(Key::PageDown), 1},
    };
    for (const bool onThePage : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(onThePage ? "on the page" : "outside the notebook") + ", from " +
                         std::to_string(c.from) + ", key " + std::to_string(static_cast<int>(c.key.key)));
            null::ClickTab(*notebook_, c.from);
            TEdit* field = onThePage ? fields_[static_cast<size_t>(c.from)] : outside_;
            null::Click(*field);
            ASSERT_EQ(null::FocusedControl(), field);
            null::PressKey(c.key);
            EXPECT_EQ(notebook_->PageIndex(), c.to);
            // Where the page the keyboard was on went out of sight, the strip has it.
            EXPECT_EQ(null::FocusedControl(), c.to != c.from && onThePage ? static_cast<TControl*>(notebook_)
                                                                           : static_cast<TControl*>(field));
        }
    }
}

} // namespace
