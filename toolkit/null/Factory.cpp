// The null half's one factory: the peer of every neutral control.
#include "Peers.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

namespace toolkit::peers {

std::unique_ptr<ApplicationPeer> CreateApplication(TApplication&, int&, char**)
{
    return std::make_unique<null::ApplicationPeer>();
}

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

std::unique_ptr<ListBoxPeer> CreateListBox(TListBox& owner, int itemHeight)
{
    return std::make_unique<null::ListBoxPeer>(owner, itemHeight);
}

std::unique_ptr<ComboBoxPeer> CreateComboBox(TComboBox& owner, int itemHeight)
{
    return std::make_unique<null::ComboBoxPeer>(owner, itemHeight);
}

std::unique_ptr<TabbedNotebookPeer> CreateTabbedNotebook(TTabbedNotebook& owner)
{
    return std::make_unique<null::TabbedNotebookPeer>(owner);
}

std::unique_ptr<ControlPeer> CreateTabPage(TTabPage& owner, const std::string& caption)
{
    return std::make_unique<null::TabPagePeer>(owner, caption);
}

std::unique_ptr<SpinEditPeer> CreateSpinEdit(TSpinEdit& owner)
{
    return std::make_unique<null::SpinEditPeer>(owner);
}

std::unique_ptr<TimerPeer> CreateTimer(TTimer& owner)
{
    return std::make_unique<null::TimerPeer>(owner);
}

} // namespace toolkit::peers
