// The classic controls the windows are built from. Each is created with its
// parent, its pixel place and size in the parent's client area, and an
// objectName equal to its name; handlers run through Application->Dispatch.
#pragma once

#include "Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace toolkit {

// A font by family and pixel height; families the machine lacks fall back
// to installed ones of similar shape.
QFont ClassicFont(const QString& family, int pixelHeight, bool bold = false, bool italic = false);

// Sets the colour of a control's text.
void SetTextColor(QWidget* control, const QColor& color);

// Makes a one-line field take pasted text only up to its first line break,
// as a classic one-line edit does (text copied from a terminal often ends in
// one, which would otherwise sit unseen in the field), and take no drops.
void KeepPastesToOneLine(QLineEdit* field);

class TButton;

class TEdit : public QLineEdit {
public:
    TEdit(QWidget* parent, const QString& name, const QRect& geometry, const QString& text);

    // Lets Enter in the field press a button, as a wizard's default button
    // is pressed; while the button is disabled, Enter beeps.
    void setEnterPresses(TButton* button) { enterPresses_ = button; }

    // Lets a pasted file: URL of a local file (what a file manager's Copy
    // puts on the clipboard as text) go into the field as its path, by the
    // rule drops follow (FileUrl.h); any other pasted text stays as it is.
    void setPastedFileUrlsBecomePaths(bool on) { pastedFileUrlsBecomePaths_ = on; }
    bool PastedFileUrlsBecomePaths() const { return pastedFileUrlsBecomePaths_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TButton* enterPresses_ = nullptr;
    bool pastedFileUrlsBecomePaths_ = false;
};

// A push button that Space and Enter press while it has the focus.
class TButton : public QPushButton {
public:
    TButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TLabel : public QLabel {
public:
    // Sized to its text.
    TLabel(QWidget* parent, const QString& name, const QPoint& place, const QString& caption);
    // With a fixed size.
    TLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption);

    // Keeps an auto-sized label fitting its new text.
    void setCaption(const QString& caption);

private:
    bool autoSize_;
};

class TPanel : public QFrame {
public:
    TPanel(QWidget* parent, const QString& name, const QRect& geometry);
    void setColor(const QColor& color);
};

class TCheckBox : public QCheckBox {
public:
    TCheckBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption);
};

// A single-selection list box as the classic one: the user selects an entry
// by pressing the left button on it, or with the arrow, Home, End and Page
// keys, and has no way to clear a selection once made. Every selection the
// user makes fires OnClick.
class TListBox : public QListWidget {
public:
    TListBox(QWidget* parent, const QString& name, const QRect& geometry, int itemHeight = 13);

    // The selected entry, or -1 when none is.
    int ItemIndex() const;

    // Fired when the user selects an entry, by mouse or keyboard.
    TNotifyEvent OnClick;
    // Fired by a double-click anywhere in the list.
    TNotifyEvent OnDblClick;

    // Lets Enter on a selected entry do what a double-click does, for users
    // of the keyboard alone.
    void setEnterActsAsDoubleClick(bool on) { enterActsAsDoubleClick_ = on; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pressAt(const QPoint& where);
    void selectByKey(CursorAction action);
    void select(int row);

    bool enterActsAsDoubleClick_ = false;
};

// A drop-down list with an editable text field. Text typed into the field
// that the entry matcher finds equal to an entry selects the first such
// entry and shows the entry's spelling; any other typed text leaves no entry
// selected. Without a matcher, typed text must equal an entry exactly.
class TComboBox : public QComboBox {
public:
    TComboBox(QWidget* parent, const QString& name, const QRect& geometry, int itemHeight = 13);

    using EntryMatcher = std::function<bool(const QString& entry, const QString& typed)>;
    void setEntryMatcher(EntryMatcher matcher) { matcher_ = std::move(matcher); }

    // The selected entry, or -1 when none is (the text field may still show text).
    int ItemIndex() const { return itemIndex_; }
    // Selects an entry and shows its text; -1 selects none and empties the field.
    void setItemIndex(int index);
    // Shows a text with no entry selected.
    void setText(const QString& text);

private:
    void textTyped(const QString& text);
    // The first entry that text names, or -1.
    int matchingEntry(const QString& text) const;

    EntryMatcher matcher_;
    int itemIndex_ = -1;
};

class TTabbedNotebook : public QTabWidget {
public:
    TTabbedNotebook(QWidget* parent, const QString& name, const QRect& geometry, const QStringList& pages);

    // The client area of a page, the parent of the controls on it.
    QWidget* Page(int index) const { return widget(index); }
    int PageIndex() const { return currentIndex(); }
    void setPageIndex(int index) { setCurrentIndex(index); }
};

// A message-driven timer on the UI thread. It ticks also while its window is
// hidden and while a modal box is open; its shortest period is 10 ms.
class TTimer : public QObject {
public:
    TTimer(QObject* owner, const QString& name, int interval, bool enabled);

    static constexpr int ShortestInterval = 10;

    bool Enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    QTimer timer_;
};

} // namespace toolkit
