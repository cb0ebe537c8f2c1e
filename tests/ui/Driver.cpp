/*
 * Holds the driver steps both toolkit halves share: listing the program's windows, naming a modal
 * box's kind from its looks, stripping mnemonic marks from captions, and comparing boxes by their
 * platform window. List clicks go through each half's EntryCentre and click functions.
 */
#include "Driver.h"
#include "SharedDriver.h"

#include "toolkit/Application.h"

#include <algorithm>

namespace driver {

// Empty while no application exists.
std::vector<const toolkit::TForm*> Forms()
{
    std::vector<const toolkit::TForm*> forms;
    if (toolkit::Application)
        forms.assign(toolkit::Application->Forms().begin(), toolkit::Application->Forms().end());
    return forms;
}

std::string KindOfBox(const BoxLooks& looks)
{
    if (looks.fileChooser)
        return "FileChooser";
    // Sorting makes button order irrelevant: {"Yes", "No"} becomes {"No", "Yes"}; looks matching
    // no kind give an empty string.
    std::vector<std::string> buttons = looks.buttons;
    std::sort(buttons.begin(), buttons.end());
    const bool okAlone = buttons == std::vector<std::string>{"OK"};
    if (looks.icon == "error" && okAlone)
        return "ErrorBox";
    if (looks.icon == "question" && buttons == std::vector<std::string>{"No", "Yes"})
        return "QuestionBox";
    if (looks.icon.empty() && okAlone && looks.text)
        return "MessageDialog";
    return {};
}

std::string WithoutMnemonic(const std::string& caption)
{
    // "&&" shows one "&"; a lone "&" marks the next letter.
    std::string shown;
    // "A&&B" gives "A&B", "&Open" gives "Open", and a trailing "&" is dropped.
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        else if (caption[i] == '&')
            continue;
        shown.push_back(caption[i]);
    }
    return shown;
}

bool Same(const ModalBox& a, const ModalBox& b)
{
    return a.Window() == b.Window();
}

void ClickEntry(const toolkit::TListBox* list, int row)
{
    ClickAt(list, EntryCentre(list, row));
}

void DoubleClickEntry(const toolkit::TListBox* list, int row)
{
    DoubleClickAt(list, EntryCentre(list, row));
}

} // namespace driver
