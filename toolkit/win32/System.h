// The system calls on Windows: paths by GetFullPathName and the file
// attributes, the clipboard's Unicode text, the message beep, the user's
// locale.
#pragma once

#include "toolkit/Peers.h"

namespace toolkit::win32 {

class SystemPeer : public toolkit::SystemPeer {
public:
    PathStyle LocalPathStyle() const override { return PathStyle::Windows; }
    std::string AbsoluteFilePath(const std::string& path) const override;
    std::string AbsoluteFolderOf(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    std::string HomeFolder() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    void Beep() override;
    std::string DecimalSeparator() const override;
};

} // namespace toolkit::win32
