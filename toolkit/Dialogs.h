// The boxes a program opens through the toolkit: the message box, the
// question box and the file chooser. Each is modal and returns once the user has answered.
// The message box and the question box (and the error box) belong to the
// window in front when they come up (TApplication::BoxOwner), stay above it,
// and block every window of the program while they are up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace toolkit {

class TForm;

// A modal message with the application title as caption and one "OK" button.
void ShowMessage(const std::string& text);

enum class TAnswer { Yes, No };

// A modal question, modal to the whole application, with the application
// title as caption, the question icon and the buttons "Yes" and "No"; Enter
// presses the default button. Escape and the title bar's close button answer
// No, and so does every way of closing it other than pressing Yes.
TAnswer AskYesNo(const std::string& text, TAnswer defaultButton);

// One line of a file chooser's filter: "Save states" and its patterns.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns; // "*.gs0", "*"
};

// The file chooser for a file to open, starting in a folder; nothing when
// the user cancels.
std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption, const std::string& folder,
                                            const std::vector<FileFilter>& filters);

// Runs a modal box that the half shows (the message, the question, the
// error box): once it is answered, the keyboard goes back to the window of
// the program that had it before, if that window is still shown.
void RunModalBox(const std::function<void()>& box);

} // namespace toolkit
