#include "Controls.h"

#include "FileUrl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <utility>

namespace toolkit {
namespace {

void place(QWidget* control, const QString& name, const QRect& geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
}

// Draws every entry of a list at one fixed pixel height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

// The text up to its first line break.
QString firstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029)
            return text.left(i);
    }
    return text;
}

// Takes over every way text is pasted into a line edit: the paste keys, the
// X11 middle-button paste and the context menu's Paste. Line edits take no
// drops; only windows that ask for them do (TForm::setOnDropFile).
class OneLinePastes : public QObject {
public:
    explicit OneLinePastes(QLineEdit* field) : QObject(field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_ || field_->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                paste(QClipboard::Clipboard);
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection()) {
                field_->deselect(); // the press has put the caret where the paste goes
                paste(QClipboard::Selection);
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    void paste(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (text.isEmpty())
            return;
        QString line = firstLine(text);
        const auto* edit = dynamic_cast<const TEdit*>(field_);
        if (edit && edit->PastedFileUrlsBecomePaths())
            line = LocalFilePathOfText(line).value_or(line);
        field_->insert(line);
    }

    void showContextMenu(const QPoint& where)
    {
        QMenu* menu = field_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The line edit's own Paste, known by its text (the shortcut follows a tab).
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            }
        }
        menu->popup(where);
    }

    QLineEdit* field_;
};

} // namespace

void KeepPastesToOneLine(QLineEdit* field)
{
    field->installEventFilter(new OneLinePastes(field));
    field->setAcceptDrops(false);
}

QFont ClassicFont(const QString& family, int pixelHeight, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetTextColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

TEdit::TEdit(QWidget* parent, const QString& name, const QRect& geometry, const QString& text)
    : QLineEdit(text, parent)
{
    place(this, name, geometry);
    setCursorPosition(0);
    KeepPastesToOneLine(this);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!enterPresses_ || !enter || chord) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Held down, Enter presses the button once.
    if (!event->isAutoRepeat()) {
        if (enterPresses_->isEnabled())
            enterPresses_->click();
        else
            QApplication::beep();
    }
    event->accept();
}

TButton::TButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
    : QPushButton(caption, parent)
{
    place(this, name, geometry);
    connect(this, &QPushButton::clicked, this, [this] { Application->Dispatch(OnClick); });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (enter && !chord) {
        // Held down, Enter presses the button once.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent, const QString& name, const QPoint& where, const QString& caption)
    : QLabel(caption, parent), autoSize_(true)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(where);
    adjustSize();
}

TLabel::TLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
    : QLabel(caption, parent), autoSize_(false)
{
    place(this, name, geometry);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    if (autoSize_)
        adjustSize();
}

TPanel::TPanel(QWidget* parent, const QString& name, const QRect& geometry) : QFrame(parent)
{
    place(this, name, geometry);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void TPanel::setColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}

TCheckBox::TCheckBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
    : QCheckBox(caption, parent)
{
    place(this, name, geometry);
}

TListBox::TListBox(QWidget* parent, const QString& name, const QRect& geometry, int itemHeight)
    : QListWidget(parent)
{
    place(this, name, geometry);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(itemHeight, this));
}

int TListBox::ItemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// The list view's own mouse and key handling selects in ways a classic list
// box does not (other buttons, drags, Ctrl+click and Ctrl+Space clearing the
// selection, typing a letter); the handlers below replace it.

void TListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressAt(event->position().toPoint());
    event->accept();
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        QListWidget::mouseMoveEvent(event); // hovering only
    else
        event->accept();
}

void TListBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    pressAt(event->position().toPoint()); // the second press of a double-click
    Application->Dispatch(OnDblClick);
}

void TListBox::pressAt(const QPoint& where)
{
    // A press on an entry selects it, and tells so even when it already was.
    if (QListWidgetItem* entry = itemAt(where)) {
        select(row(entry));
        Application->Dispatch(OnClick);
    }
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    // The keys that move the selection, and where to.
    static const std::pair<int, CursorAction> Moves[] = {
        {Qt::Key_Up, MoveUp},         {Qt::Key_Left, MoveUp},           {Qt::Key_Down, MoveDown},
        {Qt::Key_Right, MoveDown},    {Qt::Key_PageUp, MovePageUp},     {Qt::Key_PageDown, MovePageDown},
        {Qt::Key_Home, MoveHome},     {Qt::Key_End, MoveEnd},
    };
    for (const auto& [key, action] : Moves) {
        if (event->key() == key) {
            selectByKey(action);
            return;
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterActsAsDoubleClick_ && ItemIndex() >= 0 && !event->isAutoRepeat()) {
        Application->Dispatch(OnDblClick);
        return;
    }
    // Any other key goes on to the window (Tab, shortcuts, the default button).
    QWidget::keyPressEvent(event);
}

void TListBox::selectByKey(CursorAction action)
{
    // With nothing selected yet, an arrow key selects the entry with the
    // focus frame (the first one) rather than the one after it.
    const bool arrow = action == MoveUp || action == MoveDown;
    const QModelIndex next =
        arrow && ItemIndex() < 0 && count() > 0
            ? (currentIndex().isValid() ? currentIndex() : model()->index(0, 0))
            : moveCursor(action, Qt::NoModifier);
    if (!next.isValid() || next.row() == ItemIndex())
        return;
    select(next.row());
    Application->Dispatch(OnClick);
}

void TListBox::select(int row)
{
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

TComboBox::TComboBox(QWidget* parent, const QString& name, const QRect& geometry, int itemHeight)
    : QComboBox(parent)
{
    place(this, name, geometry);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the field shows exactly what was typed
    setMaxVisibleItems(8);
    view()->setItemDelegate(new FixedHeightDelegate(itemHeight, this));

    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { itemIndex_ = index; });
    connect(this, &QComboBox::activated, this, [this](int index) { itemIndex_ = index; });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { textTyped(text); });
    KeepPastesToOneLine(lineEdit());
}

void TComboBox::setItemIndex(int index)
{
    if (index < 0 || index >= count())
        index = -1;
    setCurrentIndex(index);
    itemIndex_ = index;
    if (index < 0)
        lineEdit()->clear();
}

void TComboBox::setText(const QString& text)
{
    setItemIndex(-1);
    lineEdit()->setText(text);
}

int TComboBox::matchingEntry(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        if (matcher_ ? matcher_(entry, text) : entry == text)
            return i;
    }
    return -1;
}

void TComboBox::textTyped(const QString& text)
{
    const int match = matchingEntry(text);
    if (match < 0) {
        itemIndex_ = -1;
        return;
    }
    // Show the entry as the list spells it, keeping the caret where it was.
    const int caret = lineEdit()->cursorPosition();
    {
        const QSignalBlocker blocker(lineEdit());
        setCurrentIndex(match);
    }
    itemIndex_ = match;
    lineEdit()->setText(itemText(match));
    lineEdit()->setCursorPosition(caret);
}

TTabbedNotebook::TTabbedNotebook(QWidget* parent, const QString& name, const QRect& geometry,
                                 const QStringList& pages)
    : QTabWidget(parent)
{
    place(this, name, geometry);
    for (const QString& caption : pages) {
        auto* page = new QWidget;
        page->setObjectName(caption);
        addTab(page, caption);
    }
}

TTimer::TTimer(QObject* owner, const QString& name, int interval, bool enabled) : QObject(owner)
{
    setObjectName(name);
    timer_.setInterval(std::max(interval, ShortestInterval));
    // Qt never lets a timer fire again while its own timeout is being handled,
    // so a box opened inside the handler would stop the timer: the error box
    // of a tick comes up once the tick is over, and the timer keeps ticking
    // while it is shown.
    connect(&timer_, &QTimer::timeout, this,
            [this] { Application->Dispatch(OnTimer, TApplication::ErrorBox::AfterHandler); });
    setEnabled(enabled);
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == timer_.isActive())
        return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

} // namespace toolkit
