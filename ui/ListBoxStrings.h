// Lets the core fill and read a list box directly: entries are stored as
// UTF-8 in the list box and handed to the core as Windows-1252 bytes.
#pragma once

#include "core/StringList.h"
#include "toolkit/Controls.h"

namespace ui {

class ListBoxStrings : public core::StringList {
public:
    explicit ListBoxStrings(toolkit::TListBox* listBox) : listBox_(listBox) {}

    int count() const override { return listBox_->Count(); }
    void add(const std::string& text) override;
    void clear() override { listBox_->Clear(); }

protected:
    std::string at(int index) const override;
    void replace(int index, const std::string& text) override;

private:
    toolkit::TListBox* listBox_;
};

} // namespace ui
