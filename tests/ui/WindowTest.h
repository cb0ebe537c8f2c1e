// Support for tests that drive the real windows: a fresh application with its
// five windows per test, a watcher that answers modal boxes so that no test
// can hang on one, and save-state fixtures.
#pragma once

#include "support/Layout.h"
#include "support/SaveStateImage.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/qt/Widgets.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records and closes every modal box that comes up; answers a question box
// with the button a test chose, or leaves it to a gesture of the test's.
class ModalWatcher {
public:
    struct Box {
        QString kind; // "ErrorBox", "MessageDialog" or "QuestionBox"
        QString caption;
        QString text;
        QString defaultButton;      // of a question box: "Yes" or "No"
        bool closeCondition = true; // what closeWhen said when the box was closed
        bool closedByWatcher = true; // false: something else closed it (answerBy's gesture)
    };

    ModalWatcher();
    ~ModalWatcher();

    // Keeps each box open until this holds (or longestOpenMs have passed).
    std::function<bool()> closeWhen;
    // The button that answers a question box once closeWhen holds.
    toolkit::TAnswer answer = toolkit::TAnswer::No;
    // When set, runs once as a question box comes up, in place of the
    // watcher's answer: a gesture meant to close the box. A box still open
    // longestOpenMs later is closed all the same.
    std::function<void(QWidget* box)> answerBy;
    int longestOpenMs = 2000;

    const std::vector<Box>& boxes() const { return boxes_; }
    // Waits until n boxes have been seen and closed.
    bool waitForBoxes(size_t n, int timeoutMs = 3000);

private:
    void poll();

    QTimer timer_;
    QPointer<QWidget> current_;
    bool open_ = false;   // current_ was seen and not yet closed
    bool acting_ = false; // inside answerBy
    int waitedMs_ = 0;
    std::vector<Box> boxes_;
    size_t closed_ = 0;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new application with new windows, for the next case of a table.
    void restartProgram()
    {
        TearDown();
        SetUp();
    }
    // Shows Step 1, as start-up does.
    void startProgram();
    // Types a path into Step 1 and waits for Next to follow it.
    void enterPath(const QString& path);
    // Next in Step 1, then waits for the load to have run.
    void goToStep2();

    QString path(const QString& name) const { return dir_.filePath(name); }

    std::unique_ptr<toolkit::TApplication> app_;
    std::unique_ptr<ModalWatcher> watcher_;
    QTemporaryDir dir_;
};

// The save state a test loads: size bytes of a pattern in which neighbours
// differ, with the given entries (code, quantity), built by the shared image
// builder; entries past the end are left out.
struct SaveStateFixture {
    std::vector<support::Entry> main;
    std::vector<support::Entry> balls;
    size_t size = 14600;
    support::Bytes bytes() const;
};

// The widget that shows a control, where a test gives input as the platform
// delivers it or asks what only Qt can tell (frames, palettes, focus).
inline QWidget* Widget(const toolkit::TControl* control)
{
    return toolkit::qt::WidgetOf(control);
}

// The toolkit's UTF-8 text as Qt's, and back.
inline QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}
inline std::string S(const QString& text)
{
    return text.toStdString();
}

// A list box's entries.
QStringList Entries(const toolkit::TListBox* list);

void WriteFile(const QString& path, const support::Bytes& bytes);
// The bytes of a file; empty when it cannot be read.
support::Bytes ReadFile(const QString& path);
