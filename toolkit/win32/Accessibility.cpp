// What the Win32 half tells assistive technology beyond what Windows reads
// from the controls themselves: Windows names an edit, a list box or a combo
// box after the static text just before it among its siblings, and takes
// any other name, and a dialog's role, from the annotations of its
// accessibility property service (oleacc), loaded on first use.
#include "Native.h"

#include <oleacc.h>

namespace toolkit::win32 {
namespace {

// oleacc's identifiers, here so that the half imports nothing of oleacc.
constexpr GUID AccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID AccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID NameProperty = {0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID DescriptionProperty = {0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};
constexpr GUID RoleProperty = {0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};

IAccPropServices* PropertyServices()
{
    static IAccPropServices* services = [] {
        using Initialize = HRESULT WINAPI(LPVOID, DWORD);
        using Create = HRESULT WINAPI(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
        auto* initialize = SystemFunction<Initialize>(L"ole32.dll", "CoInitializeEx");
        auto* create = SystemFunction<Create>(L"ole32.dll", "CoCreateInstance");
        IAccPropServices* made = nullptr;
        if (initialize && create) {
            initialize(nullptr, COINIT_APARTMENTTHREADED);
            if (FAILED(create(AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, AccPropServicesInterface,
                              reinterpret_cast<void**>(&made))))
                made = nullptr;
        }
        return made;
    }();
    return services;
}

void Annotate(HWND hwnd, const MSAAPROPID& property, const std::string& text)
{
    IAccPropServices* services = PropertyServices();
    if (!services || !hwnd)
        return;
    if (text.empty())
        services->ClearHwndProps(hwnd, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    else
        services->SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, property, Wide(text).c_str());
}

} // namespace

void PlaceLabelBefore(HWND label, HWND control)
{
    if (!label || !control || GetParent(label) != GetParent(control))
        return;
    HWND before = GetWindow(control, GW_HWNDPREV);
    if (before == label)
        return;
    SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void AnnotateName(HWND hwnd, const std::string& name, const std::string& description)
{
    Annotate(hwnd, NameProperty, name);
    Annotate(hwnd, DescriptionProperty, description);
}

void AnnotateDialogRole(HWND window)
{
    IAccPropServices* services = PropertyServices();
    if (!services || !window)
        return;
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_DIALOG;
    services->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, RoleProperty, role);
}

} // namespace toolkit::win32
