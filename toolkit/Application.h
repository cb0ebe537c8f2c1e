// The application object: title, the windows in their order of creation,
// the message loop, and the one place where handlers are entered.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class TForm;

using TNotifyEvent = std::function<void()>;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const QString& Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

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

    // Called by a window whenever it is hidden, by its own code or by its
    // close button. The run ends once no window can be seen or restored.
    void FormHidden(TForm* form);
    // Called by a window when it becomes the active one.
    void FormActivated(TForm* form);

private:
    void registerForm(TForm* form);
    void endRunIfNoWindowIsLeft();
    void activateAnotherWindow();
    // The default exception handler: the error box.
    void showErrorBox(const QString& text);

    // Set up before app_: which event loop the application runs, and whether
    // the user named a style (-style on the command line, QT_STYLE_OVERRIDE).
    struct BeforeQt {
        BeforeQt(int argc, char** argv);
        bool styleChosen = false;
    } beforeQt_;
    QApplication app_;
    QString title_;
    bool terminated_ = false;
    std::vector<TForm*> forms_;
    std::vector<TForm*> activatedLast_; // most recently active first
};

extern TApplication* Application;

// The text the error box shows for an error text (Windows-1252 bytes): a full
// stop is appended when the last byte lies above '.'.
QString ErrorBoxText(const std::string& errorText);

// A modal message with the application title as caption and one "OK" button.
void ShowMessage(const QString& text);

enum class TAnswer { Yes, No };

// A modal question, modal to the whole application, with the application
// title as caption, the question icon and the buttons "Yes" and "No"; Enter
// presses the default button. Escape and the title bar's close button answer
// No, and so does every way of closing it other than pressing Yes.
TAnswer AskYesNo(const QString& text, TAnswer defaultButton);

} // namespace toolkit
