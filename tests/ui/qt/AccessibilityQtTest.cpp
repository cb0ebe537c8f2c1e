// The windows as a screen reader reads them on Linux: the tree of Qt's
// accessibility interfaces, which Qt's bridge exports to AT-SPI as it is
// (the roles, names, states, relations and extents Orca reads there).
#include "../Driver.h"
#include "../WindowTest.h"
#include "TwiceTheScale.h"

#include "toolkit/qt/Widgets.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QAccessible>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

using toolkit::qt::WidgetOf;

namespace {

// One object of the tree as a reader gets it.
struct Node {
    // Qt's role for the object, compared against the expected role in Check.
    QAccessible::Role role;
    std::string name;
    std::string description;
    std::string value;
    std::vector<std::string> labelledBy; // the names of the labels
    bool showing;                        // AT-SPI's SHOWING: not invisible, not off the screen
    bool focused;
    QRect extents;
};

// Reads one of the interface's texts (name, description or value) as a std::string, so Node's
// fields can be compared with plain strings.
std::string Text(QAccessibleInterface* a, QAccessible::Text t)
{
    return a->text(t).toStdString();
}

// Every object under a window's, by the widget's object name (entries of a
// list or tabs of a strip by their parent's name, a slash and their own).
void Walk(QAccessibleInterface* a, const std::string& parentName, std::map<std::string, Node>& nodes,
          int& focused)
{
    // The state is read once. A node counts as showing only when it is neither invisible nor
    // offscreen, so a control on a tab page that is not current reports false.
    const QAccessible::State s = a->state();
    Node node{a->role(), Text(a, QAccessible::Name), Text(a, QAccessible::Description),
              Text(a, QAccessible::Value), {}, !s.invisible && !s.offscreen, bool(s.focused), a->rect()};
    // Each Label relation pairs the labelling interface with the relation kind. The label's Name
    // is what is stored, so a spin edit read by a "Quantity:" label gets {"Quantity:"}.
    for (const auto& relation : a->relations(QAccessible::Label))
        node.labelledBy.push_back(Text(relation.first, QAccessible::Name));
    // Focused objects are counted over the whole tree, so the tests can demand exactly one instead
    // of only checking that the expected one is focused.
    if (s.focused)
        ++focused;
    // Objects with no QObject behind them, such as list entries, get an empty object name here.
    std::string name = a->object() ? a->object()->objectName().toStdString() : std::string();
    // Only the root is walked with an empty parent name, so it is always keyed "window", whatever
    // its object name. Every other nameless object is keyed by its parent's key, a slash and its
    // Name. An entry "Master Ball" in ListBox3 becomes "ListBox3/Master Ball", and a nameless
    // field in ComboBox1 becomes "ComboBox1/".
    if (parentName.empty())
        name = "window";
    else if (name.empty())
        name = parentName + "/" + node.name;
    // A later object with the same key replaces the earlier one in the map, for example two
    // entries of one list with the same text.
    nodes[name] = node;
    // child(i) can return null; such children and everything under them are left out of the tree.
    for (int i = 0; i < a->childCount(); ++i) {
        if (QAccessibleInterface* child = a->child(i))
            Walk(child, name, nodes, focused);
    }
}

// The whole tree of one window, keyed as Walk keys it, with the number of objects that report the
// focus.
struct Tree {
    std::map<std::string, Node> nodes;
    int focused = 0;
};

// Starts the walk at the accessible interface of the form's top-level widget, with an empty parent
// name so that the root becomes "window".
Tree Read(const toolkit::TForm* form)
{
    Tree tree;
    Walk(QAccessible::queryAccessibleInterface(WidgetOf(form)), "", tree.nodes, tree.focused);
    return tree;
}

// What a control must report: its role, its name, the label it is read by
// (empty: none), and whether it shows.
struct Expected {
    // The key into Tree::nodes, as Walk builds it.
    const char* object;
    QAccessible::Role role;
    const char* name;
    // An empty string means the object must have no label relation at all.
    const char* labelledBy;
    bool showing;
};

// For each row: if the object is missing, ASSERT_NE returns from Check, so the rows after it go
// unchecked for that call.
void Check(const Tree& tree, const std::vector<Expected>& table)
{
    for (const Expected& e : table) {
        SCOPED_TRACE(e.object);
        const auto found = tree.nodes.find(e.object);
        ASSERT_NE(found, tree.nodes.end());
        const Node& node = found->second;
        EXPECT_EQ(node.role, e.role);
        EXPECT_EQ(node.name, e.name);
        // A non-empty expected label means exactly one relation with that name. An empty one means
        // an empty list.
        const std::vector<std::string> labels =
            *e.labelledBy ? std::vector<std::string>{e.labelledBy} : std::vector<std::string>{};
        EXPECT_EQ(node.labelledBy, labels);
        EXPECT_EQ(node.showing, e.showing);
    }
}

// Nothing under an object that does not show shows itself.
void ExpectHiddenAllTheWayDown(const Tree& tree)
{
    // For each hidden node, every key that starts with its key and a slash must also be hidden.
    // Only path-keyed descendants are reached this way, such as "ListBox4/7" under "ListBox4".
    // Named objects are keyed by their own object name and are not covered.
    for (const auto& [name, node] : tree.nodes) {
        if (node.showing)
            continue;
        for (const auto& [inner, child] : tree.nodes) {
            // rfind with a start position of 0 acts as a starts-with test.
            if (inner.rfind(name + "/", 0) == 0) {
                EXPECT_FALSE(child.showing) << inner << " under " << name;
            }
        }
    }
}

// Edit1 is expected to carry this text both as its name and as its label's name, because the name
// comes from the label that reads it.
const char* const PathQuestion = "Please enter the filename of the file you wish to open:";
// Expected as the description of the Main Items list, not as its name.
const char* const MainItemsNote = "Here you can change what 'main items' you have in your list!";

} // namespace

TEST_F(WindowTest, AScreenReaderReadsEveryControlByItsLabelAndOnlyWhatIsShown)
{
    // The save file is written before the program starts, so that step 2 has entries to show.
    const SaveStateFixture fixture{{{1, 5}, {2, 6}}, {{1, 7}, {3, 8}}};
    WriteFile(path("gold.gs0"), fixture.bytes());
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    // Waiting for Edit1's focus makes the focus count below reflect the first window's settled
    // state.
    ASSERT_TRUE(driver::WaitFor([] { return Form1->Edit1->Focused(); }));
    {
        SCOPED_TRACE("Step 1");
        const Tree tree = Read(Form1);
        Check(tree, {
                        {"window", QAccessible::Window, "Marlquill", "", true},
                        {"Edit1", QAccessible::EditableText, PathQuestion, PathQuestion, true},
                        {"Button1", QAccessible::Button, "Next --->", "", true},
                        {"Button2", QAccessible::Button, "Browse...", "", true},
                    });
        // Exactly one object in the whole tree has the focus, and it is the path field.
        EXPECT_EQ(tree.focused, 1);
        EXPECT_TRUE(tree.nodes.at("Edit1").focused);
    }
    enterPath(path("gold.gs0"));
    goToStep2();
    ASSERT_TRUE(driver::WaitUntilActive(Form2));
    {
        SCOPED_TRACE("Step 2 on Ball Items");
        const Tree tree = Read(Form2);
        // With Ball Items as the current page, the Money and Main Items pages and everything on
        // them report not showing, while the Ball Items page, its lists and its tab do.
        Check(tree, {
                        {"window", QAccessible::Window, "Marlquill", "", true},
                        {"Money", QAccessible::PropertyPage, "Money", "", false},
                        {"CheckBox1", QAccessible::CheckBox, "Max Out Money", "", false},
                        {"Main Items", QAccessible::PropertyPage, "Main Items", "", false},
                        {"ListBox1", QAccessible::List, "Main Items", "", false},
                        {"ListBox1/Master Ball", QAccessible::ListItem, "Master Ball", "", false},
                        {"ListBox2", QAccessible::List, "", "", false},
                        {"Label7", QAccessible::StaticText, "Item:", "Item:", false},
                        {"Ball Items", QAccessible::PropertyPage, "Ball Items", "", true},
                        {"ListBox3", QAccessible::List, "Ball Items", "", true},
                        {"ListBox3/Master Ball", QAccessible::ListItem, "Master Ball", "", true},
                        {"ListBox4", QAccessible::List, "", "", false},
                        {"ListBox4/7", QAccessible::ListItem, "7", "", false},
                        {"Label12", QAccessible::StaticText, "Item:", "Item:", true},
                        {"Label14", QAccessible::StaticText, "Item:", "Quantity:", true},
                        {"qt_tabwidget_tabbar/Ball Items", QAccessible::PageTab, "Ball Items", "", true},
                        {"Button1", QAccessible::Button, "Next --->", "", true},
                    });
        // The note is read as ListBox1's description, beside its name "Main Items".
        EXPECT_EQ(tree.nodes.at("ListBox1").description, MainItemsNote);
        ExpectHiddenAllTheWayDown(tree);
        // On arriving at step 2, Button1 holds the single focus.
        EXPECT_EQ(tree.focused, 1);
        EXPECT_TRUE(tree.nodes.at("Button1").focused);
    }
    // Into the ball list by the keyboard: the list has the focus, its
    // entry is selected.
    driver::Press("Tab");
    // Two Tabs from Button1 are expected to land on ListBox3, which the wait below confirms before
    // any key goes on.
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form2->ListBox3->Focused(); }));
    // Down selects an entry of the ball list, so that Return then acts on it.
    driver::Press("Down");
    {
        SCOPED_TRACE("Step 2 in the ball list");
        const Tree tree = Read(Form2);
        EXPECT_EQ(tree.focused, 1);
        EXPECT_TRUE(tree.nodes.at("ListBox3").focused);
        // The tab of the current page must not also claim the focus; the count above would then be
        // two.
        EXPECT_FALSE(tree.nodes.at("qt_tabwidget_tabbar/Ball Items").focused);
    }
    // Return on the selected ball entry opens Form5, the dialog checked below.
    driver::Press("Return");
    ASSERT_TRUE(driver::WaitUntilActive(Form5));
    ASSERT_TRUE(driver::WaitFor([] { return Form5->ComboBox1->Focused(); }));
    // The loop runs over a single dialog, so that SCOPED_TRACE can label failures with its
    // caption.
    for (const toolkit::TForm* dialog : {static_cast<toolkit::TForm*>(Form5)}) {
        SCOPED_TRACE(dialog->Caption());
        const Tree tree = Read(dialog);
        Check(tree, {
                        {"window", QAccessible::Dialog, "Change Ball", "", true},
                        {"ComboBox1", QAccessible::ComboBox, "Item Name:", "Item Name:", true},
                        {"SpinEdit1", QAccessible::SpinBox, "Quantity:", "Quantity:", true},
                        {"Button2", QAccessible::Button, "<-- Max", "", true},
                        {"Button1", QAccessible::Button, "Save Now!", "", true},
                    });
        // The combo box's value and the spin edit's value as a reader gets them: "?" and "1".
        EXPECT_EQ(tree.nodes.at("ComboBox1").value, "?");
        EXPECT_EQ(tree.nodes.at("SpinEdit1").value, "1");
        EXPECT_EQ(tree.focused, 1);
        // The focus lies on the combo box's own nameless field, keyed "ComboBox1/", not on the
        // combo box node.
        EXPECT_TRUE(tree.nodes.at("ComboBox1/").focused); // its field
    }
    // The spin button's value and range, as the reader's value interface reads them.
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(WidgetOf(Form5->SpinEdit1));
    // ASSERT rather than EXPECT, because the following lines dereference the value interface.
    ASSERT_NE(spin->valueInterface(), nullptr);
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 1);
    EXPECT_EQ(spin->valueInterface()->minimumValue().toInt(), 1);
    // The reader is told the range 1 to 99, as well as the current value 1.
    EXPECT_EQ(spin->valueInterface()->maximumValue().toInt(), 99);
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form5->SpinEdit1->Focused(); }));
    // After Tab, the single focus has moved from the combo box's field to SpinEdit1.
    const Tree tree = Read(Form5);
    EXPECT_EQ(tree.focused, 1);
    EXPECT_TRUE(tree.nodes.at("SpinEdit1").focused);
}

// ---------------------------------------------------------------- at a scale factor

using ScaledAccessibilityTest = TwiceTheScaleTest;

TEST_F(ScaledAccessibilityTest, AtTwiceTheScaleAReaderGetsThePlacesOnTheScreen)
{
    // A precondition set up by the fixture: every expected rectangle below assumes a ratio of
    // exactly 2.
    ASSERT_EQ(WidgetOf(Form1)->devicePixelRatioF(), 2.0);
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    // Form3 is shown on its own, without going through step 2, so that its controls have places on
    // the screen.
    Form3->Show();
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    // Where each is on the screen, in the screen's own pixels: Qt's scaled
    // place and size, twice over.
    const auto onScreen = [](const toolkit::TControl* control) {
        // mapToGlobal and size give Qt's scaled, device-independent units. Doubling them gives
        // physical pixels: a corner at (100,50) with size 80x20 becomes (200,100) with size
        // 160x40.
        const QWidget* widget = WidgetOf(control);
        const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
        return QRect(corner * 2, widget->size() * 2);
    };
    // Each case pairs a window's tree key with the control whose widget gives the expected screen
    // rectangle.
    const struct {
        const char* window;
        const toolkit::TForm* form;
        const char* object;
        const toolkit::TControl* control;
    } cases[] = {
        {"Step 1", Form1, "window", Form1},
        {"Step 1", Form1, "Label2", Form1->Label2},
        {"Step 1", Form1, "Edit1", Form1->Edit1},
        {"Step 1", Form1, "Button1", Form1->Button1},
        {"Change Item", Form3, "window", Form3},
        {"Change Item", Form3, "ComboBox1", Form3->ComboBox1},
        {"Change Item", Form3, "SpinEdit1", Form3->SpinEdit1},
        {"Change Item", Form3, "Button2", Form3->Button2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ": " + c.object);
        // Each case reads its window's tree afresh before comparing.
        const Tree tree = Read(c.form);
        const QRect expected = onScreen(c.control);
        // The extents come from the interface's rect(), as Walk stored them, and must already be
        // in physical pixels.
        const QRect got = tree.nodes.at(c.object).extents;
        // The message spells out both rectangles as x,y width x height, so that a failure shows by
        // how much they differ.
        EXPECT_EQ(got, expected) << got.x() << "," << got.y() << " " << got.width() << "x" << got.height()
                                 << " for " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
                                 << expected.height();
    }
}
