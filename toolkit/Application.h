// The application object: title, the windows in their order of creation,
// the message loop, the end of the run, and the one place where handlers
// are entered.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class ApplicationPeer;
class TForm;

using TNotifyEvent = std::function<void()>;

class TApplication {
public:
    // Takes the platform's own options out of argc and argv.
    TApplication(int& argc, char** argv);
    ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    // Ties the windows to the desktop's entry for the program (and its icon),
    // where the desktop has such entries.
    void setDesktopEntry(const std::string& name);

    // Creates a window, hidden, and runs its OnCreate handler. The first
    // window created becomes the main window.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form();
        registerForm(reference);
    }

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main window and runs the message loop until Terminate.
    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    enum class ErrorBox {
        Immediate,    // shown inside the handler's call
        AfterHandler, // shown from the event loop once the handler's call is over
    };

    // Runs a handler; any exception it raises is shown in the error box and
    // goes no further. Every control and timer enters its handlers here.
    void Dispatch(const TNotifyEvent& handler, ErrorBox when = ErrorBox::Immediate);

    // The text an exception shows in the error box, UTF-8; by default its
    // what() as it is. The program sets it where its errors are in another
    // code page.
    std::function<std::string(const std::exception&)> ExceptionText;

    // Called by a window whenever it is hidden, by its own code or by its
    // close button. The run ends once no window can be seen or restored.
    void FormHidden(TForm* form);
    // Called by a window when it becomes the active one.
    void FormActivated(TForm* form);
    // The window that has the keyboard, or should have it: the one active
    // last among those shown and not minimized; null when none is.
    TForm* KeyboardForm() const;
    // The window a modal box belongs to: the window in front when it comes
    // up (a dialog or Step 2, whichever has the keyboard), or null when no
    // window of the program is. Each half shows the box as that window's
    // own (its owner, its transient parent), stacked above it, and keeps
    // every window of the program below the box while it blocks them.
    TForm* BoxOwner() const { return KeyboardForm(); }

private:
    void registerForm(TForm* form);
    void endRunIfNoWindowIsLeft();
    void activateAnotherWindow();

    std::unique_ptr<ApplicationPeer> peer_;
    std::string title_;
    bool terminated_ = false;
    std::vector<TForm*> forms_;
    std::vector<TForm*> activatedLast_; // most recently active first
};

extern TApplication* Application;

// The text the error box shows for an error text (UTF-8): a full stop is
// appended when the last byte lies above '.'.
std::string ErrorBoxText(const std::string& errorText);

} // namespace toolkit
