#include "Peers.h"

#include "toolkit/System.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace toolkit::win32 {
namespace {

constexpr const wchar_t* ContainerClass = L"MarlquillContainer";
constexpr int ComboRows = 8;

// Child ids, which the dialog manager's default-button answer names.
HMENU nextChildId()
{
    static UINT_PTR id = 1000;
    return reinterpret_cast<HMENU>(id++);
}

HBRUSH backgroundOf(HWND parent)
{
    if (auto* panel = dynamic_cast<PanelPeer*>(NativeWindow::Of(parent)))
        if (panel->brush())
            return panel->brush();
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Panels and pages: they paint their background and hand their children's
// messages to the children's peers.
LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ForwardToChild(message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(hwnd, &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, backgroundOf(hwnd));
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (dynamic_cast<PanelPeer*>(NativeWindow::Of(hwnd))) {
            RECT area;
            GetClientRect(hwnd, &area);
            DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void registerContainerClass()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ContainerProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = ContainerClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    (void)registered;
}

// Made with its text, where the control is, shown or hidden, enabled or not
// and in its font, as the control is: each change after it is made would
// cost the window system a round trip.
HWND createControl(const TControl& owner, const wchar_t* windowClass, DWORD style, DWORD exStyle = 0,
                   const std::string& text = {})
{
    const Rect b = owner.Bounds();
    const DWORD state = (owner.Visible() ? WS_VISIBLE : 0) | (owner.Enabled() ? 0 : WS_DISABLED);
    HWND hwnd = CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), WS_CHILD | state | style, Scaled(b.x),
                                Scaled(b.y), Scaled(b.width), Scaled(b.height), ParentHwnd(owner), nextChildId(),
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(owner.font())), FALSE);
    return hwnd;
}

// A paste into a field goes to the neutral control, which keeps it to one
// line: WM_PASTE (Ctrl+V, the context menu), and Shift+Insert, which an edit
// may paste with on its own, without the message.
LRESULT CALLBACK PasteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    const bool shiftInsert = message == WM_KEYDOWN && wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 &&
                             GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
    if (message == WM_PASTE || shiftInsert) {
        const std::string text = ClipboardText();
        if (!text.empty())
            (*reinterpret_cast<std::function<void(const std::string&)>*>(data))(text);
        return 0;
    }
    if (message == WM_NCDESTROY)
        delete reinterpret_cast<std::function<void(const std::string&)>*>(data);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void routePastes(HWND field, std::function<void(const std::string&)> paste)
{
    SetWindowSubclass(field, PasteProc, 1,
                      reinterpret_cast<DWORD_PTR>(new std::function<void(const std::string&)>(std::move(paste))));
}

bool isKey(const MSG& message)
{
    return message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
}

} // namespace

HWND CreateContainer(const TControl& owner, DWORD exStyle)
{
    registerContainerClass();
    return createControl(owner, ContainerClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT | exStyle);
}

// ---------------------------------------------------------------- the controls

HWND EditPeer::make()
{
    HWND hwnd = createControl(owner_, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, owner_.Text());
    TEdit& owner = owner_;
    routePastes(hwnd, [&owner](const std::string& text) { owner.Paste(text); });
    return hwnd;
}

void EditPeer::madeFrom()
{
    if (const std::optional<int> caret = owner_.PlacedCaret())
        PlaceCaret(*caret);
    if (owner_.ReadOnly())
        PushReadOnly(true);
}

void EditPeer::PushText(const std::string& text)
{
    if (hwnd_)
        SetWindowTextUtf8(hwnd_, text);
}

void EditPeer::PushReadOnly(bool readOnly)
{
    if (hwnd_)
        SendMessageW(hwnd_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void EditPeer::PlaceCaret(int position)
{
    if (hwnd_)
        SendMessageW(hwnd_, EM_SETSEL, position, position);
}

void EditPeer::InsertAtCaret(const std::string& text)
{
    if (hwnd_)
        SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

bool EditPeer::Command(WORD code)
{
    if (code != EN_CHANGE)
        return false;
    owner_.TextChanged(WindowText(hwnd_));
    return true;
}

bool EditPeer::Key(const MSG& message)
{
    // Enter may press a button (TEdit::setEnterPresses); the field edits with
    // every other key.
    return isKey(message) && owner_.KeyDown(KeyFrom(message));
}

HWND ButtonPeer::make()
{
    return createControl(owner_, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, owner_.Caption());
}

void ButtonPeer::PushText(const std::string& text)
{
    if (hwnd_)
        SetWindowTextUtf8(hwnd_, text);
}

void ButtonPeer::ClickNatively()
{
    if (hwnd_)
        SendMessageW(hwnd_, BM_CLICK, 0, 0);
}

bool ButtonPeer::Command(WORD code)
{
    if (code != BN_CLICKED)
        return false;
    owner_.Clicked();
    return true;
}

bool ButtonPeer::Notify(NMHDR* header, LRESULT* result)
{
    // A button keeps margins around its label (the theme's, where it draws
    // the focus frame, and its text margins). A small button whose text does
    // not fit inside them ("<-- Max", 43 by 14) would have the focus frame
    // drawn through its text: its label is drawn here, centred on the whole
    // button, with the focus frame inside the border. The button still
    // draws its own face and border.
    if (header->code != NM_CUSTOMDRAW)
        return false;
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    if (draw->dwDrawStage != CDDS_PREPAINT)
        return false;
    SIZE needed{};
    if (!SendMessageW(hwnd_, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&needed)))
        return false;
    RECT area;
    GetClientRect(hwnd_, &area);
    if (needed.cx <= area.right && needed.cy <= area.bottom)
        return false;

    const std::wstring text = Wide(owner_.Caption());
    HGDIOBJ oldFont = SelectObject(draw->hdc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    const int oldMode = SetBkMode(draw->hdc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(
        draw->hdc, GetSysColor((draw->uItemState & CDIS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    RECT label = area;
    DrawTextW(draw->hdc, text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SetTextColor(draw->hdc, oldColor);
    SetBkMode(draw->hdc, oldMode);
    SelectObject(draw->hdc, oldFont);
    if ((draw->uItemState & CDIS_FOCUS) && !(SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) {
        // Inside the border, clear of its rounded corners.
        RECT frame = area;
        InflateRect(&frame, -2, -1);
        DrawFocusRect(draw->hdc, &frame);
    }
    *result = CDRF_SKIPDEFAULT;
    return true;
}

bool ButtonPeer::Key(const MSG& message)
{
    return isKey(message) && owner_.KeyDown(KeyFrom(message));
}

HWND LabelPeer::make()
{
    return createControl(owner_, L"STATIC", SS_OWNERDRAW | SS_NOPREFIX, WS_EX_TRANSPARENT, owner_.Caption());
}

void LabelPeer::PushText(const std::string& text)
{
    if (!hwnd_)
        return;
    SetWindowTextUtf8(hwnd_, text);
    repaintBackground();
}

void LabelPeer::repaintBackground()
{
    // The old text goes with the parent's background beneath it.
    const RECT area = PlaceInParent(hwnd_);
    RedrawWindow(GetParent(hwnd_), &area, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

Size LabelPeer::FittingSize() const
{
    // Measured on the screen's device, which the label's window shows on:
    // the size is known before the window is made.
    HDC dc = MeasuringDC();
    HGDIOBJ old = SelectObject(dc, font());
    RECT area{0, 0, 0, 0};
    const std::wstring text = Wide(owner_.Caption());
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &area, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    return {Unscaled(area.right) + 1, Unscaled(area.bottom)};
}

void LabelPeer::PushTextLayout(TextLayout)
{
    if (hwnd_)
        repaintBackground();
}

HBRUSH LabelPeer::CtlColor(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    return backgroundOf(GetParent(hwnd_));
}

bool LabelPeer::DrawItem(const DRAWITEMSTRUCT* item)
{
    // Drawn on the parent's background, unfilled: lines of labels placed
    // closer than the stand-in font's height keep each other's descenders.
    RECT area = item->rcItem;
    SetBkMode(item->hDC, TRANSPARENT);
    ::SetTextColor(item->hDC, textColor());
    HGDIOBJ old = SelectObject(item->hDC, font());
    const UINT vertical = owner_.Layout() == TextLayout::Bottom ? DT_BOTTOM : DT_TOP;
    DrawTextW(item->hDC, Wide(owner_.Caption()).c_str(), -1, &area, DT_LEFT | DT_NOPREFIX | DT_SINGLELINE | vertical);
    SelectObject(item->hDC, old);
    return true;
}

HWND PanelPeer::make()
{
    return CreateContainer(owner_, 0);
}

void PanelPeer::madeFrom()
{
    if (owner_.BackgroundColor())
        PushColor(*owner_.BackgroundColor());
}

PanelPeer::~PanelPeer()
{
    if (brush_)
        DeleteObject(brush_);
}

void PanelPeer::PushColor(const Color& color)
{
    if (!hwnd_)
        return;
    if (brush_)
        DeleteObject(brush_);
    brush_ = CreateSolidBrush(RGB(color.red, color.green, color.blue));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

HWND CheckBoxPeer::make()
{
    return createControl(owner_, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, owner_.Caption());
}

void CheckBoxPeer::madeFrom()
{
    if (owner_.Checked())
        PushChecked(true);
}

void CheckBoxPeer::PushText(const std::string& text)
{
    if (hwnd_)
        SetWindowTextUtf8(hwnd_, text);
}

void CheckBoxPeer::PushChecked(bool checked)
{
    if (hwnd_)
        SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBoxPeer::Command(WORD code)
{
    // The box checks and clears itself on a click or Space.
    if (code != BN_CLICKED)
        return false;
    owner_.CheckedChanged(SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    return true;
}

HBRUSH CheckBoxPeer::CtlColor(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    if (owner_.TextColor())
        ::SetTextColor(dc, textColor());
    return backgroundOf(GetParent(hwnd_));
}

// ---------------------------------------------------------------- list box

namespace {

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* peer = reinterpret_cast<ListBoxPeer*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        peer->Mouse(message, lParam);
        return 0;
    case WM_MOUSEMOVE:
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        // The neutral list box has had every key; the native one would
        // select by its own rules (typing a letter, for one).
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The current entry's frame comes and goes with the keyboard.
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    default:
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

HWND ListBoxPeer::make()
{
    // Drawn by the peer, so that the current entry's focus can be seen.
    HWND hwnd = createControl(owner_, L"LISTBOX",
                              WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                                  LBS_HASSTRINGS,
                              WS_EX_CLIENTEDGE);
    SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, Scaled(owner_.ItemHeight()));
    SetWindowSubclass(hwnd, ListBoxProc, 1, reinterpret_cast<DWORD_PTR>(this));
    return hwnd;
}

void ListBoxPeer::madeFrom()
{
    for (const std::string& item : owner_.Items())
        AppendItem(item);
    if (owner_.ItemIndex() >= 0)
        PushSelection(owner_.ItemIndex());
}

bool ListBoxPeer::DrawItem(const DRAWITEMSTRUCT* item)
{
    if (item->itemID == static_cast<UINT>(-1))
        return true; // no entries: nothing to draw
    HDC dc = item->hDC;
    RECT area = item->rcItem;
    const bool selected = item->itemState & ODS_SELECTED;
    FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const auto length = SendMessageW(hwnd_, LB_GETTEXTLEN, item->itemID, 0);
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(length, 0)), L'\0');
    if (length > 0)
        SendMessageW(hwnd_, LB_GETTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, font());
    RECT textArea = area;
    textArea.left += Scaled(2);
    DrawTextW(dc, text.c_str(), -1, &textArea, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    // The current entry while the list has the keyboard: a solid frame in
    // the text colour, seen against the highlight and the white alike, in
    // place of the list's own dotted one.
    if (GetFocus() == hwnd_ &&
        static_cast<LRESULT>(item->itemID) == SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0)) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
        FrameRect(dc, &area, frame);
        DeleteObject(frame);
    }
    return true;
}

void ListBoxPeer::AppendItem(const std::string& text)
{
    if (hwnd_)
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void ListBoxPeer::ReplaceItem(int index, const std::string& text)
{
    if (!hwnd_)
        return;
    const LRESULT selected = SendMessageW(hwnd_, LB_GETCURSEL, 0, 0);
    SendMessageW(hwnd_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageW(hwnd_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(Wide(text).c_str()));
    if (selected == index)
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBoxPeer::RemoveAllItems()
{
    if (hwnd_)
        SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
}

void ListBoxPeer::PushSelection(int index)
{
    if (hwnd_)
        SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ListBoxPeer::VisibleRows() const
{
    if (!hwnd_)
        return 0;
    RECT area;
    GetClientRect(hwnd_, &area);
    return (area.bottom - area.top) / std::max(Scaled(owner_.ItemHeight()), 1);
}

int ListBoxPeer::rowAt(LPARAM lParam) const
{
    const LRESULT hit = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, lParam);
    if (HIWORD(hit) != 0)
        return -1; // below the last entry
    return LOWORD(hit);
}

bool ListBoxPeer::Mouse(UINT message, LPARAM lParam)
{
    const int row = rowAt(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        ::SetFocus(hwnd_);
        owner_.MouseDown(MouseButton::Left, row);
        return true;
    case WM_RBUTTONDOWN:
        owner_.MouseDown(MouseButton::Right, row);
        return true;
    case WM_MBUTTONDOWN:
        owner_.MouseDown(MouseButton::Middle, row);
        return true;
    case WM_LBUTTONDBLCLK:
        owner_.DoubleClicked(MouseButton::Left, row);
        return true;
    case WM_RBUTTONDBLCLK:
        owner_.DoubleClicked(MouseButton::Right, row);
        return true;
    default:
        return true;
    }
}

bool ListBoxPeer::Key(const MSG& message)
{
    if (!isKey(message))
        return false;
    return owner_.KeyDown(KeyFrom(message));
}

// ---------------------------------------------------------------- combo box

HWND ComboBoxPeer::make()
{
    HWND hwnd = createControl(owner_, L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(hwnd, &info))
        field_ = info.hwndItem;
    SendMessageW(hwnd, CB_SETITEMHEIGHT, 0, Scaled(owner_.ItemHeight()));
    TComboBox& owner = owner_;
    if (field_)
        routePastes(field_, [&owner](const std::string& text) { owner.Paste(text); });
    return hwnd;
}

void ComboBoxPeer::madeFrom()
{
    if (owner_.Count() > 0)
        AppendItems(owner_.Items());
    if (owner_.ItemIndex() >= 0)
        ShowEntry(owner_.ItemIndex());
    else
        PushEditText(owner_.Text());
}

void ComboBoxPeer::PushBounds(const Rect& bounds)
{
    if (!hwnd_)
        return;
    // The native window's height takes the drop-down list in.
    MoveWindow(hwnd_, Scaled(bounds.x), Scaled(bounds.y), Scaled(bounds.width),
               Scaled(bounds.height) + ComboRows * Scaled(owner_.ItemHeight()) + 2, TRUE);
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(Scaled(bounds.height) - 6, 1));
}

void ComboBoxPeer::AppendItems(const std::vector<std::string>& items)
{
    if (!hwnd_)
        return;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    for (const std::string& item : items)
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
}

void ComboBoxPeer::ShowEntry(int index)
{
    if (!hwnd_)
        return;
    quiet_ = true;
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (index < 0)
        SetWindowTextW(hwnd_, L"");
    quiet_ = false;
}

void ComboBoxPeer::ShowTypedEntry(int index)
{
    if (!hwnd_)
        return;
    DWORD start = 0;
    DWORD end = 0;
    if (field_)
        SendMessageW(field_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    quiet_ = true;
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    quiet_ = false;
    if (field_)
        SendMessageW(field_, EM_SETSEL, end, end);
}

void ComboBoxPeer::PushEditText(const std::string& text)
{
    if (!hwnd_)
        return;
    quiet_ = true;
    SetWindowTextUtf8(hwnd_, text);
    quiet_ = false;
}

void ComboBoxPeer::InsertAtCaret(const std::string& text)
{
    if (field_)
        SendMessageW(field_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

bool ComboBoxPeer::Command(WORD code)
{
    if (quiet_)
        return false;
    if (code == CBN_EDITCHANGE) {
        owner_.TextEdited(WindowText(hwnd_));
        return true;
    }
    if (code == CBN_SELCHANGE) {
        owner_.EntryShown(static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- notebook

HWND TabbedNotebookPeer::make()
{
    return createControl(owner_, WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void TabbedNotebookPeer::PushBounds(const Rect& bounds)
{
    ChildPeer::PushBounds(bounds);
    if (hwnd_)
        layOutPages();
}

void TabbedNotebookPeer::PushPageIndex(int index)
{
    if (!hwnd_)
        return;
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    showCurrentPage();
}

bool TabbedNotebookPeer::Notify(NMHDR* header, LRESULT* result)
{
    if (header->code != TCN_SELCHANGE)
        return false;
    owner_.PageChanged(static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)));
    showCurrentPage();
    *result = 0;
    return true;
}

bool TabbedNotebookPeer::Key(const MSG& message)
{
    // The strip's arrow keys are the neutral notebook's, not the tab control's.
    return message.message == WM_KEYDOWN && owner_.KeyDown(KeyFrom(message));
}

void TabbedNotebookPeer::AddPage(const TTabPage& page, int index)
{
    std::wstring text = Wide(page.Caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    if (index == owner_.PageIndex())
        SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    layOutPage(NativeWindow::Of(&page));
    ShowWindow(NativeWindow::Of(&page), index == owner_.PageIndex() ? SW_SHOWNA : SW_HIDE);
}

void TabbedNotebookPeer::layOutPage(HWND page)
{
    RECT area;
    GetClientRect(hwnd_, &area);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

void TabbedNotebookPeer::layOutPages()
{
    for (int i = 0; i < owner_.PageCount(); ++i) {
        if (HWND page = NativeWindow::Of(owner_.Page(i)))
            layOutPage(page);
    }
}

void TabbedNotebookPeer::showCurrentPage()
{
    for (int i = 0; i < owner_.PageCount(); ++i) {
        if (HWND page = NativeWindow::Of(owner_.Page(i)))
            ShowWindow(page, i == owner_.PageIndex() ? SW_SHOWNA : SW_HIDE);
    }
}

HWND TabPagePeer::make()
{
    return CreateContainer(owner_, 0);
}

void TabPagePeer::madeFrom()
{
    auto* notebook = static_cast<TTabbedNotebook*>(owner_.Parent());
    if (auto* peer = dynamic_cast<TabbedNotebookPeer*>(notebook->Peer()))
        peer->AddPage(owner_, notebook->IndexOfPage(&owner_));
}

// ---------------------------------------------------------------- spin edit

namespace {

LRESULT CALLBACK SpinFieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (message == WM_KILLFOCUS)
        reinterpret_cast<TSpinEdit*>(data)->FocusLost();
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The arrows tell the spin edit when the left button goes down on one of
// them and when it is let go; the control still draws the pressed arrow.
LRESULT CALLBACK ArrowsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* owner = reinterpret_cast<TSpinEdit*>(data);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        RECT client{};
        GetClientRect(hwnd, &client);
        const int y = static_cast<short>(HIWORD(lParam));
        owner->ArrowPressed(y < (client.bottom - client.top) / 2 ? 1 : -1);
        break;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        owner->ArrowReleased();
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND SpinEditPeer::make()
{
    TSpinEdit& owner = owner_;
    HWND field = createControl(owner, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    routePastes(field, [&owner](const std::string& text) { owner.Paste(text); });
    SetWindowSubclass(field, SpinFieldProc, 2, reinterpret_cast<DWORD_PTR>(&owner));
    arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT, 0, 0, 0, 0,
                              ParentHwnd(owner), nextChildId(), GetModuleHandleW(nullptr), nullptr);
    speakFor(arrows_);
    SetPropW(arrows_, (L"Marlquill.Name." + Wide(owner.Name()) + L"Arrows").c_str(), reinterpret_cast<HANDLE>(1));
    // The spin edit keeps its value in its field and steps it itself; the
    // arrows hold the range and the value only for assistive technology,
    // which reads them as the spin button's (their own steps are refused).
    SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(owner.MinValue()), static_cast<LPARAM>(owner.MaxValue()));
    SetWindowSubclass(arrows_, ArrowsProc, 3, reinterpret_cast<DWORD_PTR>(&owner));
    return field;
}

void SpinEditPeer::madeFrom()
{
    PushMaxLength(owner_.MaxLength());
    SetWindowTextUtf8(hwnd_, owner_.Text());
    SendMessageW(arrows_, UDM_SETPOS32, 0, owner_.Value());
}

void SpinEditPeer::PushBounds(const Rect& bounds)
{
    if (!hwnd_)
        return;
    ChildPeer::PushBounds(bounds);
    // The arrows take their place at the field's right. They lap over the
    // field's right border, so that field and arrows together would end short
    // of the spin edit's right edge; the field widens and the arrows move by
    // what is missing, so that the two fill the spin edit's bounds.
    SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd_), 0);
    const RECT field = PlaceInParent(hwnd_);
    const RECT arrows = PlaceInParent(arrows_);
    const int missing = Scaled(bounds.x) + Scaled(bounds.width) - arrows.right;
    if (missing > 0) {
        MoveWindow(hwnd_, field.left, field.top, field.right - field.left + missing, field.bottom - field.top, TRUE);
        MoveWindow(arrows_, arrows.left + missing, arrows.top, arrows.right - arrows.left, arrows.bottom - arrows.top,
                   TRUE);
    }
}

void SpinEditPeer::PushShown(bool shown)
{
    ChildPeer::PushShown(shown);
    if (arrows_)
        ShowWindow(arrows_, shown ? SW_SHOWNA : SW_HIDE);
}

void SpinEditPeer::PushEnabled(bool enabled)
{
    ChildPeer::PushEnabled(enabled);
    if (arrows_)
        EnableWindow(arrows_, enabled ? TRUE : FALSE);
}

void SpinEditPeer::PushText(const std::string& text)
{
    if (hwnd_)
        SetWindowTextUtf8(hwnd_, text);
}

void SpinEditPeer::PlaceCaret(int position)
{
    if (hwnd_)
        SendMessageW(hwnd_, EM_SETSEL, position, position);
}

void SpinEditPeer::InsertAtCaret(const std::string& text)
{
    if (hwnd_)
        SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void SpinEditPeer::PushMaxLength(int length)
{
    if (hwnd_)
        SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

bool SpinEditPeer::Key(const MSG& message)
{
    if (message.message == WM_KEYDOWN) {
        const KeyEvent key = KeyFrom(message);
        if (key.key == Key::Up || key.key == Key::Down || key.key == Key::Enter)
            return owner_.KeyDown(key);
        return false;
    }
    if (message.message == WM_CHAR)
        return owner_.KeyDown(KeyFrom(message));
    return false;
}

bool SpinEditPeer::Command(WORD code)
{
    if (code != EN_CHANGE)
        return false;
    owner_.TextChanged(WindowText(hwnd_));
    if (arrows_)
        SendMessageW(arrows_, UDM_SETPOS32, 0, owner_.Value());
    return false;
}

bool SpinEditPeer::Notify(NMHDR* header, LRESULT* result)
{
    if (header->hwndFrom != arrows_ || header->code != UDN_DELTAPOS)
        return false;
    // The spin edit steps and repeats by itself (ArrowsProc); the arrows'
    // own steps, with their acceleration, are refused.
    *result = 1;
    return true;
}

// ---------------------------------------------------------------- timer

namespace {
std::map<UINT_PTR, TimerPeer*>& timers()
{
    static std::map<UINT_PTR, TimerPeer*> all;
    return all;
}
} // namespace

void TimerPeer::StartTicking(int interval)
{
    StopTicking();
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(interval), Ticked);
    if (id_)
        timers()[id_] = this;
}

void TimerPeer::StopTicking()
{
    if (!id_)
        return;
    KillTimer(nullptr, id_);
    timers().erase(id_);
    id_ = 0;
}

void CALLBACK TimerPeer::Ticked(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = timers().find(id);
    if (found != timers().end())
        found->second->owner_.Tick();
}

} // namespace toolkit::win32
