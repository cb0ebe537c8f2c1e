// The Windows yardstick: a bare Win32 program that shows one window of the
// size of the wizard's windows, with one line of text in a STATIC, in the
// font the toolkit asks for. The other yardstick of the idle cost:
//   --edit-timer  an EDIT with the keyboard focus instead of the label, and a
//                 10 ms timer with an empty handler, which is what Step 1 does
//                 while it waits (it checks its path at every tick)
//   --step1       Step 1's eleven native controls at their places instead of
//                 the label (two panels, six labels, an edit, two buttons; the
//                 title in a font of its own), made with plain Win32 calls:
//                 what the window costs the system, without the toolkit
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
    const bool step1 = lstrcmpW(commandLine, L"--step1") == 0;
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
    if (step1) {
        struct Control {
            const wchar_t* windowClass;
            const wchar_t* text;
            DWORD style;
            DWORD exStyle;
            RECT place; // left, top, width, height at 96 dpi
            bool title;
        };
        const Control controls[] = {
            {L"STATIC", L"", SS_WHITERECT, 0, {-8, -48, 593, 105}, false},
            {L"STATIC", L"Step 1", SS_LEFT, 0, {24, 8, 139, 39}, true},
            {L"STATIC", L"", SS_ETCHEDHORZ, 0, {-48, 304, 577, 3}, false},
            {L"BUTTON", L"Next --->", WS_TABSTOP | BS_PUSHBUTTON, 0, {438, 312, 75, 23}, false},
            {L"STATIC", L"Please enter the filename of the file you wish to open:", SS_LEFT, 0, {8, 64, 280, 13},
             false},
            {L"EDIT", L"c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0", WS_TABSTOP | ES_AUTOHSCROLL,
             WS_EX_CLIENTEDGE, {32, 88, 417, 21}, false},
            {L"BUTTON", L"Browse...", WS_TABSTOP | BS_PUSHBUTTON, 0, {453, 87, 57, 23}, false},
            {L"STATIC", L"If you have entered the filename, please press the [Next] button!", SS_LEFT, 0,
             {8, 120, 320, 13}, false},
            {L"STATIC", L"NOTE:", SS_LEFT, 0, {8, 160, 40, 13}, false},
            {L"STATIC",
             L"If the [Next] button is disabled, this means that the filename you have entered is an invalid "
             L"filename, and",
             SS_LEFT, 0, {16, 176, 500, 13}, false},
            {L"STATIC", L"thus disables the button so you cannot proceed!", SS_LEFT, 0, {16, 187, 250, 13}, false},
        };
        LOGFONTW titleFont = logFont;
        titleFont.lfHeight = -scaled(37);
        titleFont.lfWeight = FW_BOLD;
        titleFont.lfItalic = TRUE;
        lstrcpynW(titleFont.lfFaceName, L"OCR A Extended", LF_FACESIZE);
        HFONT title = CreateFontIndirectW(&titleFont);
        for (const Control& c : controls) {
            child = CreateWindowExW(c.exStyle, c.windowClass, c.text, WS_CHILD | WS_VISIBLE | c.style,
                                    scaled(c.place.left), scaled(c.place.top), scaled(c.place.right),
                                    scaled(c.place.bottom), window, nullptr, instance, nullptr);
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(c.title ? title : font), FALSE);
        }
    } else if (editAndTimer) {
        child = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, scaled(32), scaled(88),
                                scaled(401), scaled(21), window, nullptr, instance, nullptr);
        SetTimer(window, 1, 10, nullptr);
    } else {
        child = CreateWindowExW(0, L"STATIC", L"Please enter the filename of the file you wish to open:",
                                WS_CHILD | WS_VISIBLE, scaled(8), scaled(64), scaled(400), scaled(13), window, nullptr,
                                instance, nullptr);
    }
    if (!step1)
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
