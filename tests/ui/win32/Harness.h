// The Win32 window tests' harness: the message queue that the tests wait on,
// and the programs they start. The driver (Driver.cpp) translates gestures
// and native reads, and waits through this.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>

namespace driver::harness {

// Hands each queued message to its window as the program's own loop does,
// until the condition holds or the time is up; says whether it held. A quit
// request taken meanwhile is given back once the outermost wait is over, so
// that a running loop still sees it.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs);

// Under Wine the windows are X windows that the window manager frames and
// stacks, which Wine does not tell its own z-order: what the user sees is
// read from the X server, with the X tools run as programs of the machine.
bool UnderWine();
// Runs a shell command of the machine under Wine and gives what it printed.
std::string MachineCommand(const std::string& command);

// An argument as CreateProcessW reads it back from a command line.
std::wstring Quoted(const std::wstring& argument);

} // namespace driver::harness
