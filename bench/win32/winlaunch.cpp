// Starts a Windows program and measures it from outside, as the bench needs
// under Wine (the Windows twin of maplaunch):
//   - the wall time from CreateProcess to the first visible top-level window
//     of the new process, in ms;
//   - its peak working set (PeakWorkingSetSize), read once the window has
//     been shown for SETTLE seconds, in KiB;
//   - with --idle SECONDS: the CPU time (user + kernel, GetProcessTimes) it
//     used over that many seconds after the settling, as a percentage of one
//     core.
// Then it ends the program. Prints "<ms> <KiB> [<percent>]" on one line;
// exit status 1 when no window appeared within 20 s.
//
//   winlaunch [--settle SECONDS] [--idle SECONDS] -- PROGRAM [ARGUMENTS...]
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
    DWORD process;
    bool found;
};

BOOL CALLBACK visibleWindowOf(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

double seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// User and kernel time of a process, in 100 ns units.
ULONGLONG cpuTime(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    const auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return value(kernel) + value(user);
}

// An argument quoted for CreateProcess's command line.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring result = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        result.push_back(c);
    }
    result.append(backslashes * 2, L'\\');
    return result + L"\"";
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    double settle = 1;
    double idle = 0;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::wcscmp(argv[first], L"--settle") == 0 && first + 1 < argc)
            settle = std::wcstod(argv[++first], nullptr);
        else if (std::wcscmp(argv[first], L"--idle") == 0 && first + 1 < argc)
            idle = std::wcstod(argv[++first], nullptr);
        else if (std::wcscmp(argv[first], L"--") == 0) {
            ++first;
            break;
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: winlaunch [--settle SECONDS] [--idle SECONDS] -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    std::wstring commandLine;
    for (int i = first; i < argc; ++i)
        commandLine += (commandLine.empty() ? L"" : L" ") + quoted(argv[i]);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    LARGE_INTEGER started;
    QueryPerformanceCounter(&started);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
        std::fprintf(stderr, "winlaunch: cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    Search search{child.dwProcessId, false};
    LARGE_INTEGER now = started;
    while (!search.found && seconds(started, now) < 20) {
        EnumWindows(visibleWindowOf, reinterpret_cast<LPARAM>(&search));
        if (!search.found) {
            if (WaitForSingleObject(child.hProcess, 1) == WAIT_OBJECT_0)
                break;
        }
        QueryPerformanceCounter(&now);
    }
    const double startup_ms = seconds(started, now) * 1000;
    int status = 0;
    if (!search.found) {
        std::fprintf(stderr, "winlaunch: no window appeared\n");
        status = 1;
    } else {
        Sleep(static_cast<DWORD>(settle * 1000));
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        GetProcessMemoryInfo(child.hProcess, &memory, sizeof memory);
        std::printf("%.1f %zu", startup_ms, static_cast<size_t>(memory.PeakWorkingSetSize / 1024));
        if (idle > 0) {
            LARGE_INTEGER from, to;
            const ULONGLONG before = cpuTime(child.hProcess);
            QueryPerformanceCounter(&from);
            Sleep(static_cast<DWORD>(idle * 1000));
            const ULONGLONG after = cpuTime(child.hProcess);
            QueryPerformanceCounter(&to);
            std::printf(" %.2f", 100.0 * static_cast<double>(after - before) / 1e7 / seconds(from, to));
        }
        std::printf("\n");
    }
    TerminateProcess(child.hProcess, 0);
    WaitForSingleObject(child.hProcess, 5000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return status;
}
