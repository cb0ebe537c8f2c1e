// The Win32 half's one factory: the peer of every neutral control.
#include "CommandLine.h"
#include "Dialogs.h"
#include "Peers.h"
#include "System.h"

namespace toolkit::peers {

// Returns the Win32 application peer through the neutral base type. The caller owns it through the
// unique pointer, as with every factory here.
std::unique_ptr<ApplicationPeer> CreateApplication(TApplication&, int&, char**)
{
    return std::make_unique<win32::ApplicationPeer>();
}

// The peer keeps the neutral form as its owner and makes no window here. MakeNative creates the
// window on its first call, and the peer's destructor destroys the window only if it was made.
std::unique_ptr<FormPeer> CreateForm(TForm& owner)
{
    return std::make_unique<win32::FormPeer>(owner);
}

std::unique_ptr<EditPeer> CreateEdit(TEdit& owner)
{
    return std::make_unique<win32::EditPeer>(owner);
}

std::unique_ptr<ButtonPeer> CreateButton(TButton& owner)
{
    return std::make_unique<win32::ButtonPeer>(owner);
}

std::unique_ptr<LabelPeer> CreateLabel(TLabel& owner)
{
    return std::make_unique<win32::LabelPeer>(owner);
}

std::unique_ptr<PanelPeer> CreatePanel(TPanel& owner)
{
    return std::make_unique<win32::PanelPeer>(owner);
}

std::unique_ptr<CheckBoxPeer> CreateCheckBox(TCheckBox& owner)
{
    return std::make_unique<win32::CheckBoxPeer>(owner);
}

std::unique_ptr<ListBoxPeer> CreateListBox(TListBox& owner)
{
    return std::make_unique<win32::ListBoxPeer>(owner);
}

std::unique_ptr<ComboBoxPeer> CreateComboBox(TComboBox& owner)
{
    return std::make_unique<win32::ComboBoxPeer>(owner);
}

std::unique_ptr<TabbedNotebookPeer> CreateTabbedNotebook(TTabbedNotebook& owner)
{
    return std::make_unique<win32::TabbedNotebookPeer>(owner);
}

// A tab page gets its own Win32 peer, but it is returned through the ControlPeer base type rather
// than a page-specific one.
std::unique_ptr<ControlPeer> CreateTabPage(TTabPage& owner)
{
    return std::make_unique<win32::TabPagePeer>(owner);
}

std::unique_ptr<SpinEditPeer> CreateSpinEdit(TSpinEdit& owner)
{
    return std::make_unique<win32::SpinEditPeer>(owner);
}

std::unique_ptr<TimerPeer> CreateTimer(TTimer& owner)
{
    return std::make_unique<win32::TimerPeer>(owner);
}

// The command-line, dialogs and system peers are made without a neutral owner.
std::unique_ptr<CommandLinePeer> CreateCommandLine()
{
    return std::make_unique<win32::CommandLinePeer>();
}

// Each dialogs call is given its owner form as an argument instead.
std::unique_ptr<DialogsPeer> CreateDialogs()
{
    return std::make_unique<win32::DialogsPeer>();
}

std::unique_ptr<SystemPeer> CreateSystem()
{
    return std::make_unique<win32::SystemPeer>();
}

} // namespace toolkit::peers
