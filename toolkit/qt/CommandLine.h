// The command line as Qt's programs take it: arguments in the locale's
// encoding, Qt's own options let through, and without a display no window.
#pragma once

#include "toolkit/Peers.h"

namespace toolkit::qt {

class CommandLinePeer : public toolkit::CommandLinePeer {
public:
    Given Read(int argc, char** argv, const CommandLineSyntax& syntax) override;
    PlatformOptions Options() const override;
    std::string WhyNoWindowCanShow(const std::map<std::string, std::string>& given,
                                   const std::string& program) const override;
    void Write(const std::string& text, bool error) override;
};

} // namespace toolkit::qt
