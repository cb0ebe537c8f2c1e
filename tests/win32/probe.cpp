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
//   probe version FILE        the version resource of an exe, as Windows
//                             reads it: Fixed=a.b.c.d (the numbers), then
//                             KEY=TEXT for each string of its first language,
//                             and Icons=N, the icons Windows finds in it
//   probe entry NAME INDEX    the middle of a list box's entry: X Y
//   probe frame CAPTION       the frame of the shown window of that caption,
//                             as words: caption sysmenu minimizebox
//                             maximizebox thickframe modalframe
//   probe focus               the caption of the active window and the name
//                             of the control that has the keyboard focus
//   probe hold FILE           keeps Wine's desktop up until it is ended,
//                             and makes FILE once the desktop is there
#include <windows.h>
#include <shellapi.h>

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

struct Caption {
    std::wstring text;
    HWND found = nullptr;
};

BOOL CALLBACK withCaption(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<Caption*>(data);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (IsWindowVisible(window) && search->text == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The name the toolkit put on a control's window, or "-".
std::string nameOf(HWND window)
{
    std::string name = "-";
    EnumPropsExW(
        window,
        [](HWND, LPWSTR property, HANDLE, ULONG_PTR data) -> BOOL {
            constexpr wchar_t prefix[] = L"Marlquill.Name.";
            constexpr size_t length = sizeof prefix / sizeof prefix[0] - 1;
            // An atom, not a string, has no name to read.
            if (reinterpret_cast<ULONG_PTR>(property) <= 0xFFFF)
                return TRUE;
            const std::wstring text = property;
            if (text.compare(0, length, prefix) != 0)
                return TRUE;
            *reinterpret_cast<std::string*>(data) = std::string(text.begin() + length, text.end());
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&name));
    return name;
}

std::string utf8(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    return bytes.c_str();
}

void print(const std::wstring& text)
{
    std::printf("%s\n", utf8(text).c_str());
}

std::wstring wide(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring chars(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, chars.data(), length);
    return chars.c_str();
}

int printVersion(const std::string& file)
{
    const std::wstring path = wide(file);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0) {
        std::fprintf(stderr, "probe: %s has no version resource\n", file.c_str());
        return 1;
    }
    std::string data(size, '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed)
        std::printf("Fixed=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                    HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) || length < sizeof *translation) {
        std::fprintf(stderr, "probe: %s names no language of its strings\n", file.c_str());
        return 1;
    }
    wchar_t block[64];
    for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                               L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->codePage, key);
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), block, reinterpret_cast<void**>(&value), &length) && value)
            std::printf("%s=%s\n", utf8(key).c_str(), utf8(value).c_str());
    }
    std::printf("Icons=%u\n", ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        HWND active = GetForegroundWindow();
        const DWORD thread = active ? GetWindowThreadProcessId(active, nullptr) : 0;
        if (!thread || !GetGUIThreadInfo(thread, &info)) {
            std::printf("- -\n");
            return 0;
        }
        wchar_t caption[256] = {};
        GetWindowTextW(info.hwndActive, caption, 256);
        const std::wstring text = caption;
        std::printf("%s %s\n", std::string(text.begin(), text.end()).c_str(),
                    info.hwndFocus ? nameOf(info.hwndFocus).c_str() : "-");
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: probe wait|text|enabled|items|centre|frame NAME [SECONDS], probe focus, probe version FILE, or probe hold FILE\n");
        return 2;
    }
    const std::string command = argv[1];
    const std::string name = argv[2];
    if (command == "version")
        return printVersion(name);
    if (command == "frame") {
        Caption search;
        search.text = std::wstring(name.begin(), name.end());
        EnumWindows(withCaption, reinterpret_cast<LPARAM>(&search));
        if (!search.found) {
            std::fprintf(stderr, "probe: no shown window \"%s\"\n", name.c_str());
            return 1;
        }
        const LONG style = GetWindowLongW(search.found, GWL_STYLE);
        const LONG exStyle = GetWindowLongW(search.found, GWL_EXSTYLE);
        std::string words;
        const auto add = [&words](bool has, const char* word) {
            if (has)
                words += (words.empty() ? "" : " ") + std::string(word);
        };
        add((style & WS_CAPTION) == WS_CAPTION, "caption");
        add(style & WS_SYSMENU, "sysmenu");
        add(style & WS_MINIMIZEBOX, "minimizebox");
        add(style & WS_MAXIMIZEBOX, "maximizebox");
        add(style & WS_THICKFRAME, "thickframe");
        add(exStyle & WS_EX_DLGMODALFRAME, "modalframe");
        std::printf("%s\n", words.c_str());
        return 0;
    }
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
    } else if (command == "entry" && argc > 3) {
        RECT r;
        if (SendMessageW(control, LB_GETITEMRECT, static_cast<WPARAM>(std::atoi(argv[3])), reinterpret_cast<LPARAM>(&r)) ==
            LB_ERR)
            return 1;
        POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(control, &middle);
        std::printf("%ld %ld\n", middle.x, middle.y);
    } else if (command == "centre") {
        RECT r;
        GetWindowRect(control, &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else {
        return 2;
    }
    return 0;
}
