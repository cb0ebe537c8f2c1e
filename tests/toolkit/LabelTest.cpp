// A label sized to its text: the size it reports is its text's whenever it
// is read, on a window never shown as on one shown, after every change of
// its text or its font, and the platform shows it at that size. (The null
// half measures 6 pixels a character and a line 2 pixels taller than the
// font, 13 in the default one.)
#include "ToolkitTest.h"

#include "toolkit/Controls.h"
#include "toolkit/null/Platform.h"

#include <functional>

using namespace toolkit;

namespace {

using LabelTest = ToolkitTest;

TEST_F(LabelTest, AnAutoSizedLabelIsAsLargeAsItsTextWheneverItsSizeIsRead)
{
    const struct {
        const char* what;
        std::function<void(TForm*, TLabel*)> change;
        Rect bounds;
    } steps[] = {
        {"as made, its window hidden", [](TForm*, TLabel*) {}, Rect(8, 64, 18, 13)},
        {"a new text, its window hidden", [](TForm*, TLabel* label) { label->setCaption("abcdef"); },
         Rect(8, 64, 36, 13)},
        {"a font of its own, its window hidden", [](TForm*, TLabel* label) { label->setFont({"", 20, true, false}); },
         Rect(8, 64, 36, 22)},
        {"its window shown", [](TForm* form, TLabel*) { form->Show(); }, Rect(8, 64, 36, 22)},
        {"a text of two lines, its window shown", [](TForm*, TLabel* label) { label->setCaption("ab\nabcdefgh"); },
         Rect(8, 64, 48, 44)},
        {"the default font again, its window shown", [](TForm*, TLabel* label) { label->setFont({}); },
         Rect(8, 64, 48, 26)},
    };
    TForm* form = NewForm();
    auto* label = new TLabel(form, "Label1", Point{8, 64}, "abc");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(form, label);
        // What the platform shows first: reading the size may settle it.
        if (form->Visible())
            EXPECT_EQ(null::DeviceBounds(*label), step.bounds);
        else
            EXPECT_EQ(null::DeviceBounds(*label), std::nullopt);
        EXPECT_EQ(label->Bounds(), step.bounds);
    }
    // One of a fixed size keeps it.
    auto* fixed = new TLabel(form, "Label2", Rect(8, 90, 100, 30), "abc");
    fixed->setCaption("a much longer text than the label is wide");
    EXPECT_EQ(fixed->Bounds(), Rect(8, 90, 100, 30));
}

} // namespace
