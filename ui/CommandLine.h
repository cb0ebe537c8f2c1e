// The command line: marlquill [FILE], with --help and --version as every
// desktop program has them. The toolkit's own options (-style, -platform,
// ... on Qt) are let through for it to take.
#pragma once

#include <optional>
#include <string>

struct StartRequest {
    // Set when the program ends at once with this status: 0 after --help or
    // --version, 1 when there is no display to show the windows on, 2 after
    // a mistake.
    std::optional<int> exitStatus;
    // The save state named on the command line: an absolute path, or a
    // Windows drive-letter path as given; empty when none was named.
    std::string file;
};

// Reads the process's own command line (main()'s argc and argv; on Windows
// the wide command line) before any window exists, so that --help works
// without a display. Help and version go to standard output, a mistake or
// the lack of a display to standard error in one line.
StartRequest ReadCommandLine(int argc, char** argv);

// Puts the save state named on the command line into Step 1's path field;
// the user still presses Next, so nothing is read before the user agrees.
void OpenAtStart(const StartRequest& request);
