// The folder of the user's own that the program keeps its copies of save
// states in: each window test points it at a folder of its own, so that no
// test writes below the real home. Each half provides these (in its Main.cpp),
// through the platform's variable: XDG_STATE_HOME on Linux, LOCALAPPDATA on
// Windows.
#pragma once

#include <optional>
#include <string>

// Points the program's state folder at folder (UTF-8), for this process and
// the programs it starts.
void UseStateFolder(const std::string& folder);
// The value the test process was started with (under Wine: the prefix's
// %LOCALAPPDATA%), or nothing where it was unset.
std::optional<std::string> StartingStateFolder();
