/*
 * Opens the toolkit's boxes through one dialogs peer, using the application's box owner and title,
 * or none and an empty title when no Application exists. The message and question boxes run inside
 * RunModalBox, which afterwards reactivates the window that was active before; the file chooser
 * uses the owner it is given and skips that step.
 */
#include "Dialogs.h"

#include "Application.h"
#include "Form.h"
#include "Peers.h"

#include <memory>

namespace toolkit {
namespace {

DialogsPeer& dialogs()
{
    // Made on the first call and kept until the program exits.
    static const std::unique_ptr<DialogsPeer> peer = peers::CreateDialogs();
    return *peer;
}

TForm* boxOwner()
{
    return Application ? Application->BoxOwner() : nullptr;
}

std::string title()
{
    return Application ? Application->Title() : std::string();
}

} // namespace

void RunModalBox(const std::function<void()>& box)
{
    // Taken before the box opens; a window hidden meanwhile is not reactivated.
    TForm* before = dialogs().ActiveForm();
    box();
    if (before && before->Visible())
        before->Activate();
}

void ShowMessage(const std::string& text)
{
    RunModalBox([&] { dialogs().ShowMessage(boxOwner(), title(), text); });
}

TAnswer AskYesNo(const std::string& text, TAnswer defaultButton)
{
    std::optional<TAnswer> pressed;
    RunModalBox([&] { pressed = dialogs().AskYesNo(boxOwner(), title(), text, defaultButton); });
    // Any answer but Yes, including none, becomes No.
    return pressed == TAnswer::Yes ? TAnswer::Yes : TAnswer::No;
}

std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption, const std::string& folder,
                                            const std::vector<FileFilter>& filters)
{
    return dialogs().ChooseFileToOpen(owner, caption, folder, filters);
}

} // namespace toolkit
