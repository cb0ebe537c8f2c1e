// The Win32 window tests' harness: the message queue that the tests wait on,
// as the program's own loop hands its messages to the windows, and the
// programs they start, the editor itself and, under Wine, the machine's own
// commands.
#include "Harness.h"
#include "Program.h"

#include "toolkit/Controls.h"
#include "toolkit/win32/Handles.h"
#include "toolkit/win32/Native.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace driver {
namespace {

using toolkit::win32::Utf8;
using toolkit::win32::Wide;

using Clock = std::chrono::steady_clock;

// A quit request taken from the queue while a test waited.
int waitDepth = 0;
bool quitTaken = false;
WPARAM quitCode = 0;

// Reads a pipe to its end on a thread of its own, so that neither output can
// fill up and stall the program.
class PipeReader {
public:
    explicit PipeReader(HANDLE pipe) : thread_([this, pipe] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
            text_.append(buffer, got);
        CloseHandle(pipe);
    })
    {
    }
    std::string finish()
    {
        thread_.join();
        // Lines end with "\n", as the tests compare them.
        std::string lines;
        for (std::size_t i = 0; i < text_.size(); ++i)
            if (!(text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n'))
                lines.push_back(text_[i]);
        return lines;
    }

private:
    std::string text_;
    std::thread thread_;
};

void PumpQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitTaken = true;
            quitCode = message.wParam;
            continue;
        }
        toolkit::win32::DeliverMessage(message);
    }
}

} // namespace

namespace harness {

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    ++waitDepth;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool held = condition && condition();
    while (!held) {
        PumpQueue();
        if (condition && condition()) {
            held = true;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left < 10 ? left : 10), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
    if (--waitDepth == 0 && quitTaken) {
        quitTaken = false;
        PostQuitMessage(static_cast<int>(quitCode));
    }
    return held;
}

bool UnderWine()
{
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// Wine hands such a program no pipe of ours, and its process handle is
// signalled at once, so the output goes through a file that appears, whole,
// once the command is over.
std::string MachineCommand(const std::string& command)
{
    // A file in the user's temporary folder, by its Windows name and by the
    // name the machine knows it by.
    static int count = 0;
    std::wstring folder(MAX_PATH + 1, L'\0');
    folder.resize(GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
    const std::wstring windowsFile = folder + L"marlquill-ui-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                     std::to_wstring(++count) + L".txt";
    static auto* const unixName =
        toolkit::win32::SystemFunction<char*(const wchar_t*)>(L"kernel32.dll", "wine_get_unix_file_name");
    char* name = unixName ? unixName(windowsFile.c_str()) : nullptr;
    if (!name) {
        ADD_FAILURE() << "no machine name for the file of " << command;
        return {};
    }
    const std::string file = name;
    HeapFree(GetProcessHeap(), 0, name);
    std::wstring line = L"sh -c " + Quoted(Wide(command + " >'" + file + ".part' 2>/dev/null; mv '" + file +
                                                ".part' '" + file + "'"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot run " << command << ": error " << GetLastError();
        return {};
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (GetFileAttributesW(windowsFile.c_str()) == INVALID_FILE_ATTRIBUTES && Clock::now() < deadline)
        Sleep(2);
    std::string text;
    HANDLE handle = CreateFileW(windowsFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE) << command << " gave no output";
    if (handle != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
            text.append(buffer, got);
        CloseHandle(handle);
    }
    return text;
}

std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t slashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++slashes;
            ++i;
        }
        if (i == argument.size()) {
            quoted.append(slashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"')
            quoted.append(slashes * 2 + 1, L'\\');
        else
            quoted.append(slashes, L'\\');
        quoted.push_back(argument[i]);
    }
    quoted.push_back(L'"');
    return quoted;
}

} // namespace harness

using harness::PumpUntil;
using harness::Quoted;

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return PumpUntil(condition, timeoutMs);
}

void Wait(int ms)
{
    PumpUntil({}, ms);
}

std::shared_ptr<void> Every(int ms, std::function<void()> fn)
{
    // The program's own timer. A tick that comes while the last one still
    // runs (a wait inside it pumps the queue) is left out, as a timer does
    // not overtake itself.
    auto timer = std::make_shared<toolkit::TTimer>(nullptr, "TestTicks", ms, false);
    timer->OnTimer = [fn = std::move(fn), running = std::make_shared<bool>(false)] {
        if (*running)
            return;
        *running = true;
        fn();
        *running = false;
    };
    timer->setEnabled(true);
    return timer;
}

std::wstring ProgramFile()
{
    // marlquill.exe lies beside the test exe.
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    return program.substr(0, program.find_last_of(L"\\/") + 1) + L"marlquill.exe";
}

namespace {

// The command line that starts the program with these arguments.
std::wstring ProgramCommandLine(const std::vector<std::string>& arguments)
{
    std::wstring line = Quoted(ProgramFile());
    for (const std::string& argument : arguments)
        line += L" " + Quoted(Wide(argument));
    return line;
}

// The test's environment with the changes: NAME=value lines, sorted by name
// as Windows keeps them, ended by an empty line.
std::wstring EnvironmentBlock(const Environment& environment)
{
    std::map<std::wstring, std::wstring, bool (*)(const std::wstring&, const std::wstring&)> variables(
        [](const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; });
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
            const std::wstring text = entry;
            const std::size_t equals = text.find(L'=', 1);
            if (equals != std::wstring::npos)
                variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
        FreeEnvironmentStringsW(block);
    }
    for (const auto& [name, value] : environment) {
        if (value)
            variables[Wide(name)] = Wide(*value);
        else
            variables.erase(Wide(name));
    }
    std::wstring block;
    for (const auto& [name, value] : variables)
        block += name + L"=" + value + L'\0';
    block.push_back(L'\0');
    return block;
}

} // namespace

StartedWin32Program::StartedWin32Program(std::wstring line, const Environment& environment)
{
    std::wstring block = EnvironmentBlock(environment);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No application name: the first word of the line names the program, as
    // when the shell starts an association's open command.
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                                        block.data(), nullptr, &startup, &process_);
    EXPECT_TRUE(started) << Utf8(line) << ": error " << GetLastError();
    if (!started)
        process_ = {};
}

StartedWin32Program::~StartedWin32Program()
{
    if (!process_.hProcess)
        return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, INFINITE);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND StartedWin32Program::Control(const toolkit::TControl* control) const
{
    struct Search {
        DWORD process;
        std::wstring property;
        HWND found = nullptr;
    } search{process_.dwProcessId, L"Marlquill.Name." + Wide(control->Name())};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process != search->process || !IsWindowVisible(window))
                return TRUE;
            EnumChildWindows(
                window,
                [](HWND child, LPARAM data) -> BOOL {
                    auto* search = reinterpret_cast<Search*>(data);
                    if (!GetPropW(child, search->property.c_str()))
                        return TRUE;
                    search->found = child;
                    return FALSE;
                },
                data);
            return search->found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool StartedWin32Program::WaitUntilShown(const toolkit::TControl* control, int timeoutMs)
{
    return process_.hProcess && PumpUntil([&] { return Control(control) != nullptr; }, timeoutMs);
}

std::string StartedWin32Program::FieldText(const toolkit::TControl* field)
{
    HWND window = Control(field);
    if (!window)
        return {};
    wchar_t text[4096] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return Utf8(text);
}

std::unique_ptr<StartedProgram> StartProgram(const std::vector<std::string>& arguments, const Environment& environment)
{
    return std::make_unique<StartedWin32Program>(ProgramCommandLine(arguments), environment);
}

ProgramRun RunProgram(const std::vector<std::string>& arguments, const Environment& environment, int timeoutMs)
{
    const std::wstring program = ProgramFile();
    std::wstring line = ProgramCommandLine(arguments);
    std::wstring block = EnvironmentBlock(environment);

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inherited, 0));
    EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &inherited, 0));
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                               0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &process);
    EXPECT_TRUE(started) << Utf8(program) << ": error " << GetLastError();
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (input != INVALID_HANDLE_VALUE)
        CloseHandle(input);
    PipeReader out(outRead);
    PipeReader err(errRead);
    ProgramRun run;
    if (started) {
        // The test's own windows go on answering meanwhile.
        run.timedOut = !PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                                  timeoutMs);
        if (run.timedOut) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
        } else {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            // An exception that ends a process leaves its code, 0xC0000005 and the like.
            run.crashed = code >= 0xC0000000u;
            run.status = static_cast<int>(code);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    run.out = out.finish();
    run.err = err.finish();
    return run;
}

} // namespace driver
