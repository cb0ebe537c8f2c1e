// What a user sees of a control, read from the native control rather than
// from the toolkit's copy, so that a half that shows something else than the
// toolkit holds fails the test; where the toolkit keeps a copy of its own,
// that copy is checked to agree.
#pragma once

#include "Driver.h"

#include <gtest/gtest.h>

#include <string>

// The entry a list box or combo box shows selected (-1: none).
template <class List>
int Selected(const List* list)
{
    const int shown = driver::ShownIndex(list);
    EXPECT_EQ(shown, list->ItemIndex()) << list->Name() << " shows another selection than it holds";
    return shown;
}

// The page a notebook shows in front.
inline int PageInFront(const toolkit::TTabbedNotebook* notebook)
{
    const int shown = driver::ShownIndex(notebook);
    EXPECT_EQ(shown, notebook->PageIndex()) << notebook->Name() << " shows another page than it holds";
    return shown;
}

// Whether the check box shows its tick.
inline bool Ticked(const toolkit::TCheckBox* box)
{
    const bool shown = driver::ShownChecked(box);
    EXPECT_EQ(shown, box->Checked()) << box->Name() << " shows another tick than it holds";
    return shown;
}

// The text a field, label or button shows.
inline std::string TextShown(const toolkit::TControl* control)
{
    return driver::ShownText(control);
}
