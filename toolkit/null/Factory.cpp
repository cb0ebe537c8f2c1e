// The null half's one factory: the peer of every neutral control, and the
// objects that answer for the command line, the boxes and the system.
#include "Peers.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

namespace toolkit::peers {

// The null application peer uses neither its owner nor the command-line arguments.
std::unique_ptr<ApplicationPeer> CreateApplication(TApplication&, int&, char**)
{
    return std::make_unique<null::ApplicationPeer>();
}

// Each function here returns a new null peer owned by the caller. Control peers are bound to their
// neutral owner by reference.
std::unique_ptr<FormPeer> CreateForm(TForm& owner)
{
    return std::make_unique<null::FormPeer>(owner);
}

std::unique_ptr<EditPeer> CreateEdit(TEdit& owner)
{
    return std::make_unique<null::EditPeer>(owner);
}

std::unique_ptr<ButtonPeer> CreateButton(TButton& owner)
{
    return std::make_unique<null::ButtonPeer>(owner);
}

std::unique_ptr<LabelPeer> CreateLabel(TLabel& owner)
{
    return std::make_unique<null::LabelPeer>(owner);
}

std::unique_ptr<PanelPeer> CreatePanel(TPanel& owner)
{
    return std::make_unique<null::PanelPeer>(owner);
}

std::unique_ptr<CheckBoxPeer> CreateCheckBox(TCheckBox& owner)
{
    return std::make_unique<null::CheckBoxPeer>(owner);
}

std::unique_ptr<ListBoxPeer> CreateListBox(TListBox& owner)
{
    return std::make_unique<null::ListBoxPeer>(owner);
}

std::unique_ptr<ComboBoxPeer> CreateComboBox(TComboBox& owner)
{
    return std::make_unique<null::ComboBoxPeer>(owner);
}

std::unique_ptr<TabbedNotebookPeer> CreateTabbedNotebook(TTabbedNotebook& owner)
{
    return std::make_unique<null::TabbedNotebookPeer>(owner);
}

// A tab page is answered only through the general ControlPeer interface, with the null TabPagePeer
// behind it.
std::unique_ptr<ControlPeer> CreateTabPage(TTabPage& owner)
{
    return std::make_unique<null::TabPagePeer>(owner);
}

std::unique_ptr<SpinEditPeer> CreateSpinEdit(TSpinEdit& owner)
{
    return std::make_unique<null::SpinEditPeer>(owner);
}

// The null TimerPeer adds itself to State's timer list on construction and removes itself when
// destroyed.
std::unique_ptr<TimerPeer> CreateTimer(TTimer& owner)
{
    return std::make_unique<null::TimerPeer>(owner);
}

// The command-line, dialogs and system peers take no owner. Platform.cpp makes its command-line
// and system peers through the first and last of these.
std::unique_ptr<CommandLinePeer> CreateCommandLine()
{
    return std::make_unique<null::CommandLinePeer>();
}

std::unique_ptr<DialogsPeer> CreateDialogs()
{
    return std::make_unique<null::DialogsPeer>();
}

std::unique_ptr<SystemPeer> CreateSystem()
{
    return std::make_unique<null::SystemPeer>();
}

} // namespace toolkit::peers
