// Reads the controls of the program's windows from another process, as the
// start-up test under Wine needs: Wine passes WM_GETTEXT, LB_GETTEXT and the
// window properties between processes. A control is found by its name, which
// the toolkit puts on its window, among the windows that are shown (also
// on a notebook page that is not).
//
//   probe wait NAME SECONDS   waits until a shown window holds the control
//   probe text NAME           its text
//   probe enabled NAME        1 or 0
//   probe items NAME          a list box's entries, one a line
//   probe centre NAME         the middle of the control on the screen: X Y
//   probe hold FILE           keeps Wine's desktop up until it is ended,
//                             and makes FILE once the desktop is there
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
    std::wstring property;
    HWND found = nullptr;
};

BOOL CALLBACK inChild(HWND child, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    if (GetPropW(child, search->property.c_str())) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK inWindow(HWND window, LPARAM data)
{
    if (IsWindowVisible(window))
        EnumChildWindows(window, inChild, data);
    return reinterpret_cast<Search*>(data)->found ? FALSE : TRUE;
}

HWND find(const std::string& name)
{
    Search search;
    search.property = L"Marlquill.Name." + std::wstring(name.begin(), name.end());
    EnumWindows(inWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void print(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    std::printf("%s\n", bytes.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: probe wait|text|enabled|items|centre NAME [SECONDS], probe hold FILE\n");
        return 2;
    }
    const std::string command = argv[1];
    const std::string name = argv[2];
    if (command == "hold") {
        // A program on the desktop keeps it: Wine closes a desktop (and its
        // process) a second after the last program on it has ended.
        if (!GetDesktopWindow() || !CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr))
            return 1;
        if (FILE* ready = std::fopen(name.c_str(), "w"))
            std::fclose(ready);
        for (;;)
            Sleep(INFINITE);
    }
    if (command == "wait") {
        const int tenths = (argc > 3 ? std::atoi(argv[3]) : 10) * 10;
        for (int i = 0; i < tenths; ++i) {
            if (find(name))
                return 0;
            Sleep(100);
        }
        std::fprintf(stderr, "probe: no shown window holds %s\n", name.c_str());
        return 1;
    }
    HWND control = find(name);
    if (!control) {
        std::fprintf(stderr, "probe: no shown window holds %s\n", name.c_str());
        return 1;
    }
    if (command == "text") {
        wchar_t text[4096] = {};
        SendMessageW(control, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
        print(text);
    } else if (command == "enabled") {
        std::printf("%d\n", IsWindowEnabled(control) ? 1 : 0);
    } else if (command == "items") {
        const LRESULT count = SendMessageW(control, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[1024] = {};
            SendMessageW(control, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            print(text);
        }
    } else if (command == "centre") {
        RECT r;
        GetWindowRect(control, &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else {
        return 2;
    }
    return 0;
}
