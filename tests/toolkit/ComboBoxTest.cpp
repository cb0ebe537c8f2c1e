// The combo box: text typed or pasted into its field selects the first entry
// that the entry matcher finds equal, and shows that entry's spelling.
#include "ToolkitTest.h"

#include "toolkit/Controls.h"
#include "toolkit/System.h"

#include <cctype>

using namespace toolkit;

namespace {

// Equal length, then byte by byte ignoring case; each byte is cast to unsigned char because
// tolower on a negative char is undefined.
bool SameIgnoringCase(const std::string& entry, const std::string& typed)
{
    if (entry.size() != typed.size())
        return false;
    for (size_t i = 0; i < entry.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(entry[i])) != std::tolower(static_cast<unsigned char>(typed[i])))
            return false;
    }
    return true;
}

class ComboBoxTest : public ToolkitTest {
protected:
    ComboBoxTest()
    {
        form_ = ShownForm();
        combo_ = new TComboBox(form_, "ComboBox1", Rect(8, 8, 145, 21));
        // Both "Potion" and "potion" are entries, so with the matcher typing either one selects
        // index 0, the first one it finds, while without a matcher "potion" selects index 2.
        combo_->AddItems({"Potion", "Ether", "potion", "Antidote"});
        null::Click(*combo_);
    }

    // Empties the field as the user does.
    void EmptyField()
    {
        null::PressKey(Ctrl('a'));
        null::PressKey(KeyWithText("\b"));
        // A failed ASSERT here returns only from this helper; the test records the failure and
        // goes on to the next line.
        ASSERT_EQ(combo_->Text(), "");
    }

    TForm* form_ = nullptr;
    TComboBox* combo_ = nullptr;
};

TEST_F(ComboBoxTest, TypedTextSelectsTheFirstEntryTheMatcherFindsEqualAndShowsItsSpelling)
{
    // Text is typed one character at a time, so "potions" first reaches "potion", which selects
    // Potion and shows its spelling; the added "s" then matches nothing and leaves "Potions".
    const struct {
        bool matcher; // without one, typed text must equal an entry
        std::string typed;
        int index;
        std::string shown;
    } cases[] = {
        {true, "potion", 0, "Potion"},   {true, "POTION", 0, "Potion"}, {true, "ether", 1, "Ether"},
        {true, "antidote", 3, "Antidote"}, {true, "pot", -1, "pot"},    {true, "potions", -1, "Potions"},
        {false, "potion", 2, "potion"},  {false, "Potion", 0, "Potion"}, {false, "POTION", -1, "POTION"},
        {false, "Eth", -1, "Eth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.matcher ? "matcher, " : "no matcher, ") + c.typed);
        // The matcher is replaced in each case; nullptr makes typed text select an entry only when
        // it is exactly equal.
        combo_->setEntryMatcher(c.matcher ? TComboBox::EntryMatcher(SameIgnoringCase) : nullptr);
        EmptyField();
        null::Type(c.typed);
        EXPECT_EQ(combo_->ItemIndex(), c.index);
        EXPECT_EQ(combo_->Text(), c.shown);
    }
}

TEST_F(ComboBoxTest, APasteIsTypedTextUpToItsFirstLineBreak)
{
    // Only text up to the first line break is used: "ANTIDOTE" before its line break selects index
    // 3, while a space is not a break, so "ether x" is kept whole and matches nothing.
    combo_->setEntryMatcher(SameIgnoringCase);
    const struct {
        std::string clipboard;
        int index;
        std::string shown;
    } cases[] = {
        {"ether\nmore", 1, "Ether"}, {"ANTIDOTE\r\n", 3, "Antidote"}, {"potion\xE2\x80\xA8x", 0, "Potion"},
        {"ether x", -1, "ether x"},
    };
    for (const auto& c : cases) {
        EmptyField();
        SetClipboardText(c.clipboard);
        null::PressKey(Ctrl('v'));
        EXPECT_EQ(combo_->ItemIndex(), c.index) << c.clipboard;
        EXPECT_EQ(combo_->Text(), c.shown) << c.clipboard;
    }
}

TEST_F(ComboBoxTest, AnEntryChosenFromTheListIsSelectedAndEditingItSelectsAnew)
{
    combo_->setEntryMatcher(SameIgnoringCase);
    // Backspace turns "Ether" into "Ethe", which matches nothing, so the selection goes; typing
    // "R" makes "EtheR", which the matcher finds equal to Ether, and the entry's spelling replaces
    // it.
    null::ChooseEntry(*combo_, 1);
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(combo_->Text(), "Ether");
    null::PressKey(KeyWithText("\b"));
    EXPECT_EQ(combo_->ItemIndex(), -1);
    EXPECT_EQ(combo_->Text(), "Ethe");
    null::Type("R");
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_EQ(combo_->Text(), "Ether");
}

// An index out of range (9) selects nothing and empties the field; text set after an index clears
// the selection even when it spells an entry exactly, as "Ether" does.
TEST_F(ComboBoxTest, TheProgramsTextSelectsNoEntry)
{
    const struct {
        int index;
        std::string text; // set after the index, when not empty
        int selected;
        std::string shown;
    } cases[] = {
        {2, "", 2, "potion"}, {-1, "", -1, ""}, {9, "", -1, ""}, {1, "?", -1, "?"}, {1, "Ether", -1, "Ether"},
    };
    for (const auto& c : cases) {
        combo_->setItemIndex(c.index);
        if (!c.text.empty())
            combo_->setText(c.text);
        EXPECT_EQ(combo_->ItemIndex(), c.selected) << c.index << c.text;
        EXPECT_EQ(combo_->Text(), c.shown) << c.index << c.text;
    }
}

} // namespace
