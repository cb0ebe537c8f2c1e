// The Qt half's one factory: the peer of every neutral control.
#include "CommandLine.h"
#include "Dialogs.h"
#include "Peers.h"
#include "System.h"

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/SpinEdit.h"

namespace toolkit::peers {

// The TApplication is not used. argc goes on by reference because ApplicationPeer takes it that
// way and holds a QApplication, which may shorten the arguments it reads.
std::unique_ptr<ApplicationPeer> CreateApplication(TApplication&, int& argc, char** argv)
{
    auto application = std::make_unique<qt::ApplicationPeer>(argc, argv);
    // After Qt's own interfaces, so that these come first.
    qt::InstallAccessibility();
    return application;
}

// Each factory here builds a peer tied to its neutral owner by reference; no widget exists yet.
// WidgetPeer::MakeNative makes it later, and until then every push that checks for the widget does
// nothing.
std::unique_ptr<FormPeer> CreateForm(TForm& owner)
{
    return std::make_unique<qt::FormPeer>(owner);
}

std::unique_ptr<EditPeer> CreateEdit(TEdit& owner)
{
    return std::make_unique<qt::EditPeer>(owner);
}

std::unique_ptr<ButtonPeer> CreateButton(TButton& owner)
{
    return std::make_unique<qt::ButtonPeer>(owner);
}

std::unique_ptr<LabelPeer> CreateLabel(TLabel& owner)
{
    return std::make_unique<qt::LabelPeer>(owner);
}

std::unique_ptr<PanelPeer> CreatePanel(TPanel& owner)
{
    return std::make_unique<qt::PanelPeer>(owner);
}

std::unique_ptr<CheckBoxPeer> CreateCheckBox(TCheckBox& owner)
{
    return std::make_unique<qt::CheckBoxPeer>(owner);
}

std::unique_ptr<ListBoxPeer> CreateListBox(TListBox& owner)
{
    return std::make_unique<qt::ListBoxPeer>(owner);
}

std::unique_ptr<ComboBoxPeer> CreateComboBox(TComboBox& owner)
{
    return std::make_unique<qt::ComboBoxPeer>(owner);
}

std::unique_ptr<TabbedNotebookPeer> CreateTabbedNotebook(TTabbedNotebook& owner)
{
    return std::make_unique<qt::TabbedNotebookPeer>(owner);
}

// A page has only the common control interface; its peer ignores bounds and shown pushes and takes
// no parent widget, because the notebook places its pages.
std::unique_ptr<ControlPeer> CreateTabPage(TTabPage& owner)
{
    return std::make_unique<qt::TabPagePeer>(owner);
}

// The spin edit's widget is a plain box holding a line edit and two arrow buttons, not one Qt
// widget.
std::unique_ptr<SpinEditPeer> CreateSpinEdit(TSpinEdit& owner)
{
    return std::make_unique<qt::SpinEditPeer>(owner);
}

// A timer has no widget: its peer owns a QTimer directly.
std::unique_ptr<TimerPeer> CreateTimer(TTimer& owner)
{
    return std::make_unique<qt::TimerPeer>(owner);
}

// The command line, boxes and system peers take no owner: they serve the whole program, not one
// control.
std::unique_ptr<CommandLinePeer> CreateCommandLine()
{
    return std::make_unique<qt::CommandLinePeer>();
}

std::unique_ptr<DialogsPeer> CreateDialogs()
{
    return std::make_unique<qt::DialogsPeer>();
}

std::unique_ptr<SystemPeer> CreateSystem()
{
    return std::make_unique<qt::SystemPeer>();
}

} // namespace toolkit::peers
