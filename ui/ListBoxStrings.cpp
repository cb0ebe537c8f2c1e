#include "ListBoxStrings.h"

#include "toolkit/Ansi.h"

namespace ui {

void ListBoxStrings::add(const std::string& text)
{
    listBox_->addItem(toolkit::fromAnsi(text));
}

std::string ListBoxStrings::at(int index) const
{
    return toolkit::toAnsi(listBox_->item(index)->text());
}

void ListBoxStrings::replace(int index, const std::string& text)
{
    listBox_->item(index)->setText(toolkit::fromAnsi(text));
}

} // namespace ui
