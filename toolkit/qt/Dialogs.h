// The boxes on Qt: QMessageBox and a QDialog of the program's own for the
// message, owned (transient) as Dialogs.h asks, and Qt's file dialog. Made
// beside the error box in Application.cpp, whose helpers they share.
#pragma once

#include "toolkit/Peers.h"

namespace toolkit::qt {

class DialogsPeer : public toolkit::DialogsPeer {
public:
    TForm* ActiveForm() const override;
    void ShowMessage(TForm* owner, const std::string& caption, const std::string& text) override;
    std::optional<TAnswer> AskYesNo(TForm* owner, const std::string& caption, const std::string& text,
                                    TAnswer defaultButton) override;
    std::optional<std::string> ChooseFileToOpen(TForm* owner, const std::string& caption, const std::string& folder,
                                                const std::vector<FileFilter>& filters) override;
};

} // namespace toolkit::qt
