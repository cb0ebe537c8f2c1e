// The list box's gestures: which entry a key or a press selects, and what
// it tells.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"

using namespace toolkit;

namespace {

class ListBoxTest : public ToolkitTest {
protected:
    ListBoxTest()
    {
        form_ = ShownForm();
        // 4 rows of 13 pixels in sight: a page key moves by 3.
        list_ = new TListBox(form_, "ListBox1", Rect(8, 8, 120, 52), 13);
        // Ten entries, 0 to 9: a press on row 10 in StartAt lands below the last one, and End
        // selects 9.
        for (int i = 0; i < 10; ++i)
            list_->AddItem("entry " + std::to_string(i));
        // The handlers only count, so each case can check how many times the list told of a
        // change.
        list_->OnClick = [this] { ++clicks_; };
        list_->OnDblClick = [this] { ++doubleClicks_; };
    }

    // The list with the focus and the entry selected by a press on it; for
    // none (-1), which the user cannot go back to, the program clears the
    // selection and the press is below the entries. Nothing told yet.
    void StartAt(int row)
    {
        // The program clears the selection first, since no press can reach -1; the press below the
        // entries then gives the list the focus without selecting anything.
        if (row < 0)
            list_->setItemIndex(-1);
        null::ClickRow(*list_, row < 0 ? 10 : row);
        ASSERT_EQ(null::FocusedControl(), list_);
        ASSERT_EQ(list_->ItemIndex(), row);
        // Zeroed after the setup press, which itself fires OnClick, so that only the gesture under
        // test is counted.
        clicks_ = 0;
        doubleClicks_ = 0;
    }

    TForm* form_ = nullptr;
    TListBox* list_ = nullptr;
    int clicks_ = 0;
    int doubleClicks_ = 0;
};

// Worked: from 5, PageDown adds 3 to give 8 and PageUp takes 3 to give 2; from 8 PageDown stops at
// 9 and from 1 PageUp stops at 0; with nothing selected the focus frame is on 0, so PageDown gives
// 0 + 3 = 3.
TEST_F(ListBoxTest, KeysSelectAsTheClassicListBoxAndTellEveryChange)
{
    const struct {
        int from;
        KeyEvent key;
        int to;
    } cases[] = {
        // Nothing selected: the focus frame is on the first entry, which an
        // arrow selects.
        {-1, KeyOf(Key::Down), 0},    {-1, KeyOf(Key::Up), 0},       {-1, KeyOf(Key::Right), 0},
        {-1, KeyOf(Key::Left), 0},    {-1, KeyOf(Key::Home), 0},     {-1, KeyOf(Key::End), 9},
        {-1, KeyOf(Key::PageDown), 3}, {-1, KeyOf(Key::PageUp), 0},
        {5, KeyOf(Key::Down), 6},     {5, KeyOf(Key::Up), 4},        {5, KeyOf(Key::Right), 6},
        {5, KeyOf(Key::Left), 4},     {5, KeyOf(Key::Home), 0},      {5, KeyOf(Key::End), 9},
        {5, KeyOf(Key::PageDown), 8}, {5, KeyOf(Key::PageUp), 2},
        // At the ends.
        {8, KeyOf(Key::PageDown), 9}, {1, KeyOf(Key::PageUp), 0},    {9, KeyOf(Key::Down), 9},
        {0, KeyOf(Key::Up), 0},       {9, KeyOf(Key::End), 9},
        // Not the list's keys.
        {5, KeyWithText("a"), 5},     {5, KeyOf(Key::Escape), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + ", key " + std::to_string(static_cast<int>(c.key.key)));
        StartAt(c.from);
        null::PressKey(c.key);
        EXPECT_EQ(list_->ItemIndex(), c.to);
        // There is exactly one OnClick for a changed selection, and none when the key leaves it
        // where it was, as at the ends or for keys the list does not take.
        EXPECT_EQ(clicks_, c.to == c.from ? 0 : 1);
        EXPECT_EQ(doubleClicks_, 0);
    }
}

// Each case starts from entry 2 selected by a left press; only the left button moves the
// selection, and a left press on the entry already selected still tells once.
TEST_F(ListBoxTest, PressesSelectWithTheLeftButtonOnlyAndTellEvenAnEntrySelectedAlready)
{
    const struct {
        const char* gesture;
        void (*act)(TListBox&);
        int to;
        int clicks;
        int doubleClicks;
    } cases[] = {
        {"left on 3", [](TListBox& l) { null::ClickRow(l, 3); }, 3, 1, 0},
        {"left on 2, the selected one", [](TListBox& l) { null::ClickRow(l, 2); }, 2, 1, 0},
        {"right on 3", [](TListBox& l) { null::ClickRow(l, 3, MouseButton::Right); }, 2, 0, 0},
        {"middle on 3", [](TListBox& l) { null::ClickRow(l, 3, MouseButton::Middle); }, 2, 0, 0},
        {"left below the entries", [](TListBox& l) { null::ClickRow(l, -1); }, 2, 0, 0},
        {"double-click on 4", [](TListBox& l) { null::DoubleClickRow(l, 4); }, 4, 2, 1},
        {"double-click below the entries", [](TListBox& l) { null::DoubleClickRow(l, -1); }, 2, 0, 1},
        {"right double-click on 4", [](TListBox& l) { null::DoubleClickRow(l, 4, MouseButton::Right); }, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        StartAt(2);
        c.act(*list_);
        EXPECT_EQ(list_->ItemIndex(), c.to);
        // A double-click on 4 counts two clicks, one per press, and one double-click; below the
        // entries it counts only the double-click.
        EXPECT_EQ(clicks_, c.clicks);
        EXPECT_EQ(doubleClicks_, c.doubleClicks);
        EXPECT_EQ(null::FocusedControl(), list_);
    }
}

TEST_F(ListBoxTest, EnterActsAsADoubleClickOnlyWhereSetOnceWhileHeld)
{
    const KeyEvent enter = KeyOf(Key::Enter);
    const struct {
        bool actsAsDoubleClick;
        KeyEvent key;
        int doubleClicks;
    } cases[] = {
        {true, enter, 1}, {true, Held(enter), 0}, {true, WithCtrl(enter), 0}, {false, enter, 0},
    };
    for (const auto& c : cases) {
        // Set before StartAt, since the list lives on across cases and the previous case's setting
        // would otherwise still hold.
        list_->setEnterActsAsDoubleClick(c.actsAsDoubleClick);
        StartAt(5);
        null::PressKey(c.key);
        // A held (auto-repeated) Enter or Ctrl+Enter gives no double-click, and Enter never moves
        // the selection or fires OnClick.
        EXPECT_EQ(doubleClicks_, c.doubleClicks) << c.actsAsDoubleClick << c.key.autoRepeat << c.key.control;
        EXPECT_EQ(list_->ItemIndex(), 5);
        EXPECT_EQ(clicks_, 0);
    }
}

TEST_F(ListBoxTest, AListTheUserCannotReachTakesNoKeyAndNoPress)
{
    auto* panel = new TPanel(form_, "Panel1", Rect(200, 8, 100, 100));
    auto* onPanel = new TListBox(panel, "ListBox2", Rect(0, 0, 80, 52), 13);
    onPanel->AddItem("a");
    onPanel->AddItem("b");
    int told = 0;
    onPanel->OnClick = [&told] { ++told; };
    onPanel->OnDblClick = [&told] { ++told; };
    const struct {
        const char* how;
        void (*make)(TForm&, TPanel&, TListBox&);
    } cases[] = {
        {"disabled", [](TForm&, TPanel&, TListBox& l) { l.setEnabled(false); }},
        {"on a disabled panel", [](TForm&, TPanel& p, TListBox&) { p.setEnabled(false); }},
        {"on a hidden panel", [](TForm&, TPanel& p, TListBox&) { p.setVisible(false); }},
        {"its window hidden", [](TForm& f, TPanel&, TListBox&) { f.Hide(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Whatever the previous case made unreachable is put back first, and the selection is set
        // to 0, so each case starts from a reachable list.
        form_->Show();
        panel->setEnabled(true);
        panel->setVisible(true);
        onPanel->setEnabled(true);
        onPanel->setItemIndex(0);
        c.make(*form_, *panel, *onPanel);
        // Presses on row 1 and keys that would move from 0 all reach a list the user cannot reach,
        // so the selection stays 0 and no handler runs.
        null::ClickRow(*onPanel, 1);
        null::DoubleClickRow(*onPanel, 1);
        // Keys that a platform may still hand it.
        null::DeliverKey(*onPanel, KeyOf(Key::Down));
        null::DeliverKey(*onPanel, KeyOf(Key::End));
        EXPECT_EQ(onPanel->ItemIndex(), 0);
        EXPECT_EQ(told, 0);
    }
}

} // namespace
