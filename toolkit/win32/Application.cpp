#include "Dialogs.h"
#include "Handles.h"
#include "Peers.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <commctrl.h>
#include <commdlg.h>

#include <optional>
#include <utility>
#include <vector>

namespace toolkit::win32 {

namespace {

// The window a box is owned by: the owner's while it is shown.
HWND ownerWindow(TForm* owner)
{
    auto* window = owner ? dynamic_cast<NativeWindow*>(owner->Peer()) : nullptr;
    HWND hwnd = window ? window->Handle() : nullptr;
    return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

// The program's windows that a box with an owner would leave enabled: a box
// disables its owner alone, and the others would take clicks and keys while
// it waits. Disabled for as long as the box is up, as a task-modal box with
// no owner does.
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
    // With no owner, MB_TASKMODAL disables the others itself.
    std::optional<OtherWindowsDisabled> others;
    if (window)
        others.emplace(window);
    return box(window);
}

ApplicationPeer::ApplicationPeer()
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS;
    InitCommonControlsEx(&controls);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PostedProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MarlquillPosts";
    RegisterClassW(&windowClass);
    posts_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
    SetWindowLongPtrW(posts_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationPeer::~ApplicationPeer()
{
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
    PostMessageW(posts_, WM_APP, 0, 0);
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
        return MessageBoxW(window, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    });
}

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
    ModalBox(owner, [&](HWND window) {
        return MessageBoxW(window, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_TASKMODAL);
    });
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
    auto* window = owner ? dynamic_cast<NativeWindow*>(owner->Peer()) : nullptr;
    dialog.hwndOwner = window ? window->Handle() : nullptr;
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
