// The Windows yardstick: a bare Win32 program that shows one window of the
// size of the wizard's windows, with one line of text in a STATIC, in the
// font the toolkit asks for. The other yardstick of the idle cost:
//   --edit-timer  an EDIT with the keyboard focus instead of the label, and a
//                 10 ms timer with an empty handler, which is what Step 1 does
//                 while it waits (it checks its path at every tick)
// Built with COMMON_CONTROLS_6 (bare_controls6.exe), the same window with
// the Common Controls 6 manifest that the program has, importing comctl32
// as the program does: what the themed controls alone cost.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#ifdef COMMON_CONTROLS_6
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    const bool editAndTimer = lstrcmpW(commandLine, L"--edit-timer") == 0;
#ifdef COMMON_CONTROLS_6
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
#endif

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    RegisterClassW(&windowClass);

    // The wizard's client area, 518 x 340 at 96 dpi, scaled as the toolkit
    // scales it.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto scaled = [dpi](int value) { return MulDiv(value, dpi, 96); };
    RECT frame{0, 0, scaled(518), scaled(340)};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, windowClass.lpszClassName, L"Minimal", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);

    LOGFONTW logFont{};
    logFont.lfHeight = -scaled(11);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(logFont.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&logFont);

    HWND child;
    if (editAndTimer) {
        child = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, scaled(32), scaled(88),
                                scaled(401), scaled(21), window, nullptr, instance, nullptr);
        SetTimer(window, 1, 10, nullptr);
    } else {
        child = CreateWindowExW(0, L"STATIC", L"Please enter the filename of the file you wish to open:",
                                WS_CHILD | WS_VISIBLE, scaled(8), scaled(64), scaled(400), scaled(13), window, nullptr,
                                instance, nullptr);
    }
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window, SW_SHOW);
    if (editAndTimer)
        SetFocus(child);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
