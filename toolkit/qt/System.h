// The system calls on Qt: paths by QFileInfo, Qt's clipboard and bell, the
// locale's separator.
#pragma once

#include "toolkit/Peers.h"

namespace toolkit::qt {

class SystemPeer : public toolkit::SystemPeer {
public:
    PathStyle LocalPathStyle() const override { return PathStyle::Posix; }
    std::string AbsoluteFilePath(const std::string& path) const override;
    std::string AbsoluteFolderOf(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    std::string HomeFolder() const override;
    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    void Beep() override;
    std::string DecimalSeparator() const override;
};

} // namespace toolkit::qt
