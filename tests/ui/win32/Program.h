// The program started on the Win32 half as the shell starts it, and read
// from outside: its windows are found among the shown windows of its
// process, and a control by the name the toolkit puts on its window.
#pragma once

#include "../Driver.h"

#include <windows.h>

#include <string>

namespace driver {

// marlquill.exe, beside the test's exe.
std::wstring ProgramFile();

class StartedWin32Program : public StartedProgram {
public:
    // Starts a whole command line (CreateProcessW, the program named by the
    // line's first word), with the test's environment changed as RunProgram
    // changes it.
    explicit StartedWin32Program(std::wstring line, const Environment& environment = {});
    ~StartedWin32Program() override;
    StartedWin32Program(const StartedWin32Program&) = delete;
    StartedWin32Program& operator=(const StartedWin32Program&) = delete;

    bool WaitUntilShown(const toolkit::TControl* control, int timeoutMs = 20000) override;
    std::string FieldText(const toolkit::TControl* field) override;
    // The window of the program's control, on a shown window of it; null
    // while there is none.
    HWND Control(const toolkit::TControl* control) const;
    // A click of the left button in the middle of the program's control.
    void Click(const toolkit::TControl* control);

private:
    PROCESS_INFORMATION process_{};
};

} // namespace driver
