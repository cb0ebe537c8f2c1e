// The windows as a screen reader reads them on Windows: each control's
// accessible object as Windows' accessibility interface (oleacc) gives it,
// its name and its role.
#include "../Driver.h"
#include "../WindowTest.h"

#include "toolkit/win32/Handles.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

// IAccessible's identifier: mingw-w64's oleacc import library gives the
// name as a call into oleacc.dll, not as the identifier's bytes.
constexpr GUID AccessibleInterface = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct Accessible {
    bool found = false;
    HRESULT result = S_OK;
    std::wstring name;
    long role = 0;
};

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    return wide;
}

// The client object of a control's window, as a screen reader asks for it.
Accessible Read(const toolkit::TControl* control)
{
    Accessible result;
    IAccessible* object = nullptr;
    result.result = AccessibleObjectFromWindow(toolkit::win32::HandleOf(control), OBJID_CLIENT, AccessibleInterface,
                                               reinterpret_cast<void**>(&object));
    if (FAILED(result.result) || !object)
        return result;
    result.found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) == S_OK && name) {
        result.name = name;
        SysFreeString(name);
    }
    VARIANT role{};
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4)
        result.role = role.lVal;
    object->Release();
    return result;
}

class AccessibilityTest : public WindowTest {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        CoUninitialize();
    }
};

} // namespace

// Under Wine, whose accessibility interface answers only in part as Windows'.
bool UnderWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

TEST_F(AccessibilityTest, AScreenReaderReadsEveryControlByItsLabel)
{
    startProgram();
    ASSERT_TRUE(driver::WaitUntilActive(Form1));
    for (toolkit::TForm* dialog : {static_cast<toolkit::TForm*>(Form3), static_cast<toolkit::TForm*>(Form5)}) {
        dialog->Show();
        ASSERT_TRUE(driver::WaitUntilShown(dialog));
    }
    Form2->Show();
    ASSERT_TRUE(driver::WaitUntilShown(Form2));
    // What Windows gives, and whether Wine's oleacc gives the same name and
    // the same role. Wine (8.0) names and roles edits as Windows does, by the
    // static text before them, but gives every other control the plain
    // client role and its window text as its name, and reads no name or role
    // set through the property service: those are left unchecked there.
    const struct {
        const char* what;
        const toolkit::TControl* control;
        const char* name;
        long role;
        bool wineName;
        bool wineRole;
    } cases[] = {
        {"Step 1", Form1->Edit1, "Please enter the filename of the file you wish to open:", ROLE_SYSTEM_TEXT, true, true},
        {"Step 1", Form1->Button1, "Next --->", ROLE_SYSTEM_PUSHBUTTON, true, false},
        {"Step 1", Form1->Button2, "Browse...", ROLE_SYSTEM_PUSHBUTTON, true, false},
        {"Step 2", Form2->ListBox1, "Main Items", ROLE_SYSTEM_LIST, false, false},
        {"Step 2", Form2->ListBox3, "Ball Items", ROLE_SYSTEM_LIST, false, false},
        {"Step 2", Form2->CheckBox1, "Max Out Money", ROLE_SYSTEM_CHECKBUTTON, true, false},
        {"Step 2", Form2->TabbedNotebook1, "", ROLE_SYSTEM_PAGETABLIST, false, false},
        {"Change Item", Form3, "Change Item", ROLE_SYSTEM_DIALOG, true, false},
        {"Change Item", Form3->ComboBox1, "Item Name:", ROLE_SYSTEM_COMBOBOX, false, false},
        {"Change Item", Form3->SpinEdit1, "Quantity:", ROLE_SYSTEM_TEXT, true, true},
        {"Change Item", Form3->Button2, "<-- Max", ROLE_SYSTEM_PUSHBUTTON, true, false},
        {"Change Item", Form3->Button1, "Save Now!", ROLE_SYSTEM_PUSHBUTTON, true, false},
        {"Change Ball", Form5, "Change Ball", ROLE_SYSTEM_DIALOG, true, false},
        {"Change Ball", Form5->ComboBox1, "Item Name:", ROLE_SYSTEM_COMBOBOX, false, false},
        {"Change Ball", Form5->SpinEdit1, "Quantity:", ROLE_SYSTEM_TEXT, true, true},
    };
    const bool wine = UnderWine();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.control->Name());
        const Accessible read = Read(c.control);
        ASSERT_TRUE(read.found) << std::hex << read.result;
        if (!wine || c.wineName) {
            EXPECT_EQ(read.name, Wide(c.name));
        }
        if (!wine || c.wineRole) {
            EXPECT_EQ(read.role, c.role);
        }
        if (wine && !(c.wineName && c.wineRole))
            std::printf("left unchecked under Wine: %s %s %s (Wine: name \"%ls\", role %ld)\n", c.what,
                        c.control->Name().c_str(), c.wineName ? "role" : "name and role", read.name.c_str(),
                        read.role);
    }
}

// Windows reads an edit, a list box or a combo box by the static text just
// before it among its siblings: each label stands there, on every platform
// that follows Windows' rule, Wine's included.
TEST_F(AccessibilityTest, EachLabelStandsJustBeforeItsControl)
{
    for (toolkit::TForm* form : {static_cast<toolkit::TForm*>(Form1), static_cast<toolkit::TForm*>(Form2),
                                 static_cast<toolkit::TForm*>(Form3), static_cast<toolkit::TForm*>(Form5)}) {
        form->Show();
        ASSERT_TRUE(driver::WaitUntilShown(form));
    }
    const struct {
        const toolkit::TLabel* label;
        const toolkit::TControl* control;
    } cases[] = {
        {Form1->Label2, Form1->Edit1},     {Form2->Label6, Form2->Label7},      {Form2->Label8, Form2->Label9},
        {Form2->Label11, Form2->Label12},  {Form2->Label13, Form2->Label14},    {Form3->Label3, Form3->ComboBox1},
        {Form3->Label4, Form3->SpinEdit1}, {Form5->Label3, Form5->ComboBox1},   {Form5->Label4, Form5->SpinEdit1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name() + " in " + c.control->Parent()->Name());
        EXPECT_EQ(GetWindow(toolkit::win32::HandleOf(c.control), GW_HWNDPREV), toolkit::win32::HandleOf(c.label));
    }
}

// Windows reads a spin edit as its field, named by its label, and its
// arrows (an up-down control) as a spin button whose value and range are
// the arrows' own: they hold the quantity and its range.
TEST_F(AccessibilityTest, TheQuantitysArrowsHoldItsValueAndRange)
{
    Form3->Show();
    ASSERT_TRUE(driver::WaitUntilActive(Form3));
    ASSERT_TRUE(driver::WaitFor([] { return Form3->ComboBox1->Focused(); }));
    driver::Press("Tab");
    ASSERT_TRUE(driver::WaitFor([] { return Form3->SpinEdit1->Focused(); }));
    HWND arrows = nullptr;
    EnumChildWindows(
        toolkit::win32::HandleOf(Form3),
        [](HWND hwnd, LPARAM found) {
            if (GetPropW(hwnd, L"Marlquill.Name.SpinEdit1Arrows"))
                *reinterpret_cast<HWND*>(found) = hwnd;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&arrows));
    ASSERT_NE(arrows, nullptr);
    int low = 0, high = 0;
    SendMessageW(arrows, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 99);
    const auto position = [arrows] { return static_cast<int>(SendMessageW(arrows, UDM_GETPOS32, 0, 0)); };
    EXPECT_EQ(position(), 1);
    driver::Press("Home");
    driver::Press("shift+End");
    driver::Type("42");
    EXPECT_TRUE(driver::WaitFor([&] { return position() == 42; })) << position();
    driver::Press("Up");
    EXPECT_TRUE(driver::WaitFor([&] { return position() == 43; })) << position();
    driver::Press("Tab"); // "<-- Max"
    driver::Press("space");
    EXPECT_TRUE(driver::WaitFor([&] { return position() == 99; })) << position();
}
