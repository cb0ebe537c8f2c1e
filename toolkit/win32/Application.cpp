#include "Dialogs.h"
#include "Handles.h"
#include "Peers.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace toolkit::win32 {

namespace {

// The window a box is owned by: the owner's while it is shown.
HWND ownerWindow(TForm* owner)
{
    HWND hwnd = NativeWindow::Of(owner);
    return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

// The program's windows that a box would leave enabled: a box disables its
// owner alone (with none, no window at all), and the others would take
// clicks and keys while it waits. Disabled for as long as the box is up, as
// a task-modal box does.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner)
    {
        struct Search {
            HWND owner;
            std::vector<HWND>* windows;
        } search{owner, &disabled_};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND hwnd, LPARAM data) -> BOOL {
                auto* search = reinterpret_cast<Search*>(data);
                if (hwnd != search->owner && IsWindowEnabled(hwnd) && !GetWindow(hwnd, GW_OWNER))
                    search->windows->push_back(hwnd);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        for (HWND hwnd : disabled_)
            EnableWindow(hwnd, FALSE);
    }
    ~OtherWindowsDisabled()
    {
        for (HWND hwnd : disabled_)
            if (IsWindow(hwnd))
                EnableWindow(hwnd, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    std::vector<HWND> disabled_;
};

} // namespace

int ModalBox(TForm* owner, const std::function<int(HWND owner)>& box)
{
    HWND window = ownerWindow(owner);
    const OtherWindowsDisabled others(window);
    return box(window);
}

ApplicationPeer::ApplicationPeer()
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS;
    InitCommonControlsEx(&controls);
}

// The window the posted calls come through, made with the first of them:
// a start-up posts none before the first window shows.
HWND ApplicationPeer::posts()
{
    if (posts_)
        return posts_;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PostedProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MarlquillPosts";
    RegisterClassW(&windowClass);
    posts_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
    SetWindowLongPtrW(posts_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return posts_;
}

ApplicationPeer::~ApplicationPeer()
{
    if (posts_)
        DestroyWindow(posts_);
}

void DeliverMessage(MSG& message)
{
    // The window, then the neutral control decide first what a key means to them.
    HWND window = GetAncestor(message.hwnd, GA_ROOT);
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN || message.message == WM_CHAR) {
        if (NativeWindow* form = NativeWindow::Of(window); form && form->PreviewKey(message))
            return;
        if (NativeWindow* target = NativeWindow::Of(message.hwnd); target && target->Key(message))
            return;
    }
    // Tab, Shift+Tab and Enter among the controls, as in a dialog.
    if (window && IsDialogMessageW(window, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int ApplicationPeer::RunLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DeliverMessage(message);
    return 0;
}

void ApplicationPeer::Post(std::function<void()> call)
{
    calls_.push_back(std::move(call));
    PostMessageW(posts(), WM_APP, 0, 0);
}

LRESULT CALLBACK ApplicationPeer::PostedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    auto* peer = reinterpret_cast<ApplicationPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!peer || peer->calls_.empty())
        return 0;
    std::function<void()> call = std::move(peer->calls_.front());
    peer->calls_.erase(peer->calls_.begin());
    call();
    return 0;
}

void ApplicationPeer::ShowErrorBox(TForm* owner, const std::string& caption, const std::string& text)
{
    // Modal to the whole program: every window of it waits for the answer.
    ModalBox(owner, [&](HWND window) {
        return MessageBoxW(window, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR);
    });
}

namespace {

// The message dialog is a dialog of its own rather than a message box, which
// wraps its text at a width of its own choosing (Wine's at a fixed 261
// pixels). Its controls are those of a message box, a static with the text
// (the id 0xFFFF, as a message box's) and OK, in the font the system gives
// message boxes.
constexpr int MessageTextId = 0xFFFF;

struct MessageDialog {
    std::wstring text;
    std::wstring caption;
    HFONT font = nullptr;
    HFONT captionFont = nullptr;
};

// The width of a text on one line in a font.
int TextWidth(HWND window, HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

// Lays the dialog out around its text, wrapped only where a line would be
// wider than half the screen, and centres its outer rectangle on the screen.
void LayOutMessageDialog(HWND dialog, const MessageDialog& message)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const int limit = (screen.right - screen.left) / 2;

    HWND text = GetDlgItem(dialog, MessageTextId);
    HWND ok = GetDlgItem(dialog, IDOK);
    RECT needed{0, 0, limit, 0};
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, message.font);
    // As the static draws it: SS_LEFT wraps at words, SS_NOPREFIX keeps "&".
    DrawTextW(dc, message.text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(text, dc);

    const int left = Scaled(16), top = Scaled(16), right = Scaled(16), bottom = Scaled(12), spacing = Scaled(16);
    const Size button{Scaled(75), Scaled(23)};
    const Size textSize{static_cast<int>(needed.right), static_cast<int>(needed.bottom)};
    // Wide enough for the caption to be shown whole beside the close button.
    const int captionRoom = TextWidth(dialog, message.captionFont, message.caption) +
                            2 * GetSystemMetrics(SM_CXSIZE) + Scaled(16);
    const int width = std::max({textSize.width + left + right, button.width + left + right, captionRoom});
    const int buttonTop = top + textSize.height + spacing;
    const int height = buttonTop + button.height + bottom;
    MoveWindow(text, left, top, textSize.width, textSize.height, FALSE);
    MoveWindow(ok, (width - button.width) / 2, buttonTop, button.width, button.height, FALSE);

    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
    const Size size{outer.right - outer.left, outer.bottom - outer.top};
    const Point at = CentredIn(size, {screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top});
    SetWindowPos(dialog, nullptr, at.x, at.y, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK MessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto& box = *reinterpret_cast<const MessageDialog*>(lParam);
        SetWindowTextW(dialog, box.caption.c_str());
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        HWND text = CreateWindowExW(0, L"Static", box.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                                    0, 0, 0, dialog, reinterpret_cast<HMENU>(MessageTextId), instance, nullptr);
        // Enter presses it, as the default button; Esc and the frame's close
        // button send IDCANCEL, which closes the dialog as well.
        HWND ok = CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0,
                                  0, dialog, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
        SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);
        SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(box.font), FALSE);
        SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
        LayOutMessageDialog(dialog, box);
        SetFocus(ok);
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

// A dialog with no controls of its own (they are made as it starts), a
// caption and a close button, and no icon.
struct alignas(4) EmptyDialogTemplate {
    DLGTEMPLATE dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 0, 0, 0};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

} // namespace

// ---------------------------------------------------------------- the dialogs

namespace {

// Escape reaches a dialog as the command IDCANCEL (IsDialogMessage sends it,
// from no button). The question box has no Cancel button, and Wine's task
// dialog finds no button for that command and stays open (Wine 8.0 even
// toggles its absent expander); Windows closes the box. The command from no
// button is taken here and answered as the No button, on both.
LRESULT CALLBACK CancelAnswersNo(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED && lParam == 0) {
        SendMessageW(box, TDM_CLICK_BUTTON, IDNO, 0);
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(box, CancelAnswersNo, id);
    return DefSubclassProc(box, message, wParam, lParam);
}

HRESULT CALLBACK QuestionBoxEvent(HWND box, UINT notification, WPARAM, LPARAM, LONG_PTR)
{
    if (notification == TDN_CREATED)
        SetWindowSubclass(box, CancelAnswersNo, 1, 0);
    return S_OK;
}

} // namespace

TForm* DialogsPeer::ActiveForm() const
{
    HWND active = GetActiveWindow();
    for (TForm* form : toolkit::Application ? toolkit::Application->Forms() : std::vector<TForm*>()) {
        auto* window = dynamic_cast<NativeWindow*>(form->Peer());
        if (active && window && window->hwnd() == active)
            return form;
    }
    return nullptr;
}

void DialogsPeer::ShowMessage(TForm* owner, const std::string& caption, const std::string& text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    MessageDialog message{Wide(text), Wide(caption), CreateFontIndirectW(&metrics.lfMessageFont),
                          CreateFontIndirectW(&metrics.lfCaptionFont)};
    static const EmptyDialogTemplate dialog;
    ModalBox(owner, [&](HWND window) {
        return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.dialog, window,
                                                         MessageDialogProc, reinterpret_cast<LPARAM>(&message)));
    });
    DeleteObject(message.font);
    DeleteObject(message.captionFont);
}

std::optional<TAnswer> DialogsPeer::AskYesNo(TForm* owner, const std::string& captionText, const std::string& text,
                                             TAnswer defaultButton)
{
    // A task dialog rather than a Yes/No message box: that one takes neither
    // Escape nor a close button, and the question must read both as No.
    const std::wstring question = Wide(text);
    const std::wstring caption = Wide(captionText);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_USE_HICON_MAIN | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
    config.pszWindowTitle = caption.c_str();
    config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
    config.pszContent = question.c_str();
    config.nDefaultButton = defaultButton == TAnswer::Yes ? IDYES : IDNO;
    config.pfCallback = QuestionBoxEvent;
    const int pressed = ModalBox(owner, [&](HWND window) {
        config.hwndParent = window;
        int button = 0;
        if (FAILED(TaskDialogIndirect(&config, &button, nullptr, nullptr)))
            return 0;
        return button;
    });
    if (pressed == IDYES)
        return TAnswer::Yes;
    if (pressed == IDNO)
        return TAnswer::No;
    return std::nullopt;
}

std::optional<std::string> DialogsPeer::ChooseFileToOpen(TForm* owner, const std::string& caption,
                                                         const std::string& folder,
                                                         const std::vector<FileFilter>& filters)
{
    // "Name (*.a;*.b)\0*.a;*.b\0" for each filter, and one more \0 at the end.
    std::wstring filter;
    for (const FileFilter& line : filters) {
        std::wstring patterns;
        for (const std::string& pattern : line.patterns)
            patterns += (patterns.empty() ? L"" : L";") + Wide(pattern);
        filter += Wide(line.name) + L" (" + patterns + L")";
        filter.push_back(L'\0');
        filter += patterns;
        filter.push_back(L'\0');
    }
    filter.push_back(L'\0');
    std::wstring file(32768, L'\0');
    const std::wstring title = Wide(caption);
    const std::wstring start = Wide(folder);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = NativeWindow::Of(owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    auto* open = SystemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    if (!open || !open(&dialog))
        return std::nullopt;
    return Utf8(file.c_str());
}

} // namespace toolkit::win32
