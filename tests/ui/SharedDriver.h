// What both window-test drivers do alike, written once: the gestures on a
// list's entries, which they make of a click or double-click where the
// driver shows the entry, and the kind of a modal box, which a user tells
// from what it shows. Each driver reads what the box shows from its platform.
#pragma once

#include "toolkit/Form.h"

#include <string>
#include <vector>

namespace driver {

// The program's windows, as the toolkit made them.
std::vector<const toolkit::TForm*> Forms();

// What a modal box shows, as the platform has it.
struct BoxLooks {
    bool fileChooser = false;
    std::string icon;                 // "error", "question", "other" or empty (none)
    std::vector<std::string> buttons; // the captions of its shown buttons, as WithoutMnemonic gives them
    bool text = false;                // it shows a text
};
// "FileChooser"; "ErrorBox": the error icon and OK alone; "QuestionBox": the
// question icon, Yes and No; "MessageDialog": a text and OK alone, no icon;
// empty for any other box.
std::string KindOfBox(const BoxLooks& looks);

// A button's caption as a user reads it, without the mark of its mnemonic
// ("&Yes" shows as "Yes").
std::string WithoutMnemonic(const std::string& caption);

} // namespace driver
