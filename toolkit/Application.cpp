#include "Application.h"

#include "Dialogs.h"
#include "Form.h"
#include "Peers.h"

#include <algorithm>

namespace toolkit {

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
{
    Application = this;
    peer_ = peers::CreateApplication(*this, argc, argv);
}

TApplication::~TApplication()
{
    activatedLast_.clear();
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        delete *it;
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::setDesktopEntry(const std::string& name)
{
    peer_->SetDesktopEntry(name);
}

void TApplication::registerForm(TForm* form)
{
    forms_.push_back(form);
    if (form->OnCreate)
        Dispatch(form->OnCreate);
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        main->Show();
    if (terminated_)
        return 0;
    return peer_->RunLoop();
}

void TApplication::Terminate()
{
    terminated_ = true;
    peer_->EndLoop();
}

void TApplication::Dispatch(const TNotifyEvent& handler, ErrorBox when)
{
    if (!handler)
        return;
    std::string failure;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        failure = ErrorBoxText(ExceptionText ? ExceptionText(error) : std::string(error.what()));
    } catch (...) {
        failure = ErrorBoxText("Unknown error");
    }
    const auto show = [this, failure] {
        RunModalBox([&] { peer_->ShowErrorBox(BoxOwner(), title_, failure); });
    };
    if (when == ErrorBox::Immediate)
        show();
    else
        peer_->Post(show);
}

std::string ErrorBoxText(const std::string& errorText)
{
    std::string text = errorText;
    if (!errorText.empty() && static_cast<unsigned char>(errorText.back()) > '.')
        text.push_back('.');
    return text;
}

void TApplication::FormHidden(TForm*)
{
    // Looked at once the handler that hid the window is over, since it may
    // show the next window right after.
    peer_->Post([this] {
        endRunIfNoWindowIsLeft();
        if (!terminated_)
            activateAnotherWindow();
    });
}

void TApplication::FormActivated(TForm* form)
{
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end())
        return; // being taken down
    activatedLast_.erase(std::remove(activatedLast_.begin(), activatedLast_.end(), form), activatedLast_.end());
    activatedLast_.insert(activatedLast_.begin(), form);
}

void TApplication::activateAnotherWindow()
{
    // When the active window goes, the one active before it takes the
    // keyboard again, as on the classic desktop; a window manager may have
    // done so already, and without one nobody else would.
    if (peer_->AnyWindowActive())
        return;
    if (TForm* form = KeyboardForm())
        form->Activate();
}

TForm* TApplication::KeyboardForm() const
{
    for (TForm* form : activatedLast_) {
        if (form->Visible() && !form->Minimized())
            return form;
    }
    return nullptr;
}

void TApplication::endRunIfNoWindowIsLeft()
{
    // A minimized window is still shown, and can be restored; a hidden one
    // cannot. With none left the program would run on unseen.
    for (const TForm* form : forms_) {
        if (form->Visible())
            return;
    }
    Terminate();
}

} // namespace toolkit
