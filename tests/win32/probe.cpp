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
    if (argc < 3) {
        std::fprintf(stderr, "usage: probe wait|text|enabled|items|centre NAME [SECONDS] | probe version FILE\n");
        return 2;
    }
    const std::string command = argv[1];
    const std::string name = argv[2];
    if (command == "version")
        return printVersion(name);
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
