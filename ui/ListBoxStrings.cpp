/*
 * Adapts a TListBox to core::StringList, converting with FromAnsi on the way in and ToAnsi on the
 * way out.
 */
#include "ListBoxStrings.h"

#include "Ansi.h"

namespace ui {

void ListBoxStrings::add(const std::string& text)
{
    listBox_->AddItem(FromAnsi(text));
}

std::string ListBoxStrings::at(int index) const
{
    return ToAnsi(listBox_->Items().at(static_cast<size_t>(index)));
}

void ListBoxStrings::replace(int index, const std::string& text)
{
    listBox_->setItem(index, FromAnsi(text));
}

} // namespace ui
