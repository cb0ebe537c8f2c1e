// The command line as Windows programs take it: the process's wide command
// line, -? and /? for the help, and the lines written to whatever output or
// console the program was given.
#pragma once

#include "toolkit/Peers.h"

namespace toolkit::win32 {

class CommandLinePeer : public toolkit::CommandLinePeer {
public:
    Given Read(int argc, char** argv, const CommandLineSyntax& syntax) override;
    PlatformOptions Options() const override;
    void Write(const std::string& text, bool error) override;
};

} // namespace toolkit::win32
