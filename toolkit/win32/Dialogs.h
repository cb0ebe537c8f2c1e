// The boxes on Windows: MessageBox for the message, a task dialog for the
// question, the common dialog for the file chooser, each owned as Dialogs.h
// asks. Made beside the error box in Application.cpp, whose ModalBox they
// share.
#pragma once

#include "toolkit/Peers.h"

namespace toolkit::win32 {

class DialogsPeer : public toolkit::DialogsPeer {
public:
    TForm* ActiveForm() const override;
    void ShowMessage(TForm* owner, const std::string& caption, const std::string& text) override;
    std::optional<TAnswer> AskYesNo(TForm* owner, const std::string& caption, const std::string& text,
                                    TAnswer defaultButton) override;
    std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption, const std::string& folder,
                                                const std::vector<FileFilter>& filters) override;
};

} // namespace toolkit::win32
