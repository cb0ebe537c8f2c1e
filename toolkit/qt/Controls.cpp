#include "Peers.h"

#include "toolkit/Controls.h"
#include "toolkit/Fonts.h"
#include "toolkit/System.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyleOptionButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QUrl>

#include <utility>

namespace toolkit::qt {
namespace {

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

// Takes over every way text is pasted into a line edit: the paste keys, the
// X11 middle-button paste and the context menu's Paste, and hands the
// clipboard's text to the control, which keeps it to one line.
class PasteRouter : public QObject {
public:
    PasteRouter(QLineEdit* field, std::function<void(const std::string&)> paste)
        : QObject(field), field_(field), paste_(std::move(paste))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the events of a paste: the field also sees others while it is
        // being taken down, when it is no longer a whole line edit.
        const QEvent::Type type = event->type();
        if (watched != field_ ||
            (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu) ||
            field_->isReadOnly())
            return false;
        switch (type) {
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
        if (!text.isEmpty())
            paste_(FromQt(text));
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
    std::function<void(const std::string&)> paste_;
};

// The tab strip draws the focus around the current tab.
class TabStrip : public QTabBar {
public:
    explicit TabStrip(QWidget* parent) : QTabBar(parent) { setObjectName(QStringLiteral("qt_tabwidget_tabbar")); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QTabBar::paintEvent(event);
        if (hasFocus() && currentIndex() >= 0)
            DrawFocusFrame(this, tabRect(currentIndex()).adjusted(3, 3, -3, -2));
    }
};

} // namespace

void DrawFocusFrame(QWidget* widget, const QRect& around)
{
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(around.adjusted(0, 0, -1, -1));
}

void RoutePastes(QLineEdit* field, std::function<void(const std::string& text)> paste)
{
    field->installEventFilter(new PasteRouter(field, std::move(paste)));
    field->setAcceptDrops(false);
}

QWidget* MadeWidget(const TControl* control)
{
    auto* peer = control ? dynamic_cast<NativePeer*>(control->Peer()) : nullptr;
    return peer ? peer->widget() : nullptr;
}

QWidget* WidgetOf(const TControl* control)
{
    MakeNativeWindowsOf(control);
    return MadeWidget(control);
}

TControl* ControlOf(const QObject* widget)
{
    return widget ? static_cast<TControl*>(widget->property(ControlProperty).value<void*>()) : nullptr;
}

QWidget* ParentWidget(const TControl& control)
{
    return MadeWidget(control.Parent());
}

namespace {

// Whether the font database has a family, from its list of families read
// once: QFontDatabase::hasFamily would run all of fontconfig's rules for
// each family it is asked about, about 2 ms at start-up for the candidates
// the windows' two fonts go through.
bool installed(const std::string& family)
{
    static const QSet<QString> families = [] {
        QSet<QString> names;
        for (QString name : QFontDatabase::families()) {
            // A family that several foundries make is listed once for each,
            // as "Family [Foundry]".
            if (const qsizetype foundry = name.indexOf(QLatin1String(" ["), 1); foundry > 0)
                name.truncate(foundry);
            names.insert(name.toCaseFolded());
        }
        return names;
    }();
    return families.contains(ToQt(family).toCaseFolded());
}

} // namespace

QFont ToQt(const Font& font)
{
    // An empty family: the windows' default font, with its spacing; a
    // family the machine lacks: its installed stand-in.
    static InstalledFamilies families(installed);
    QFont result = font.family.empty() ? QApplication::font() : QFont(ToQt(families.For(font.family)));
    if (font.pixelHeight > 0)
        result.setPixelSize(font.pixelHeight);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

QColor ToQt(const Color& color)
{
    return QColor(color.red, color.green, color.blue);
}

KeyEvent FromQt(const QKeyEvent* event)
{
    KeyEvent key;
    switch (event->key()) {
    case Qt::Key_Up: key.key = Key::Up; break;
    case Qt::Key_Down: key.key = Key::Down; break;
    case Qt::Key_Left: key.key = Key::Left; break;
    case Qt::Key_Right: key.key = Key::Right; break;
    case Qt::Key_PageUp: key.key = Key::PageUp; break;
    case Qt::Key_PageDown: key.key = Key::PageDown; break;
    case Qt::Key_Home: key.key = Key::Home; break;
    case Qt::Key_End: key.key = Key::End; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.key = Key::Enter; break;
    case Qt::Key_Escape: key.key = Key::Escape; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: key.key = Key::Tab; break;
    default: break;
    }
    key.text = FromQt(event->text());
    key.autoRepeat = event->isAutoRepeat();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    key.shift = modifiers & Qt::ShiftModifier;
    key.control = modifiers & Qt::ControlModifier;
    key.alt = modifiers & Qt::AltModifier;
    key.meta = modifiers & Qt::MetaModifier;
    return key;
}

MouseButton FromQt(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

DropData FromQt(const QMimeData* data)
{
    DropData drop;
    if (!data || !data->hasUrls())
        return drop;
    const QList<QUrl> urls = data->urls();
    drop.items = static_cast<int>(urls.size());
    for (const QUrl& url : urls) {
        if (std::optional<std::string> path = LocalFilePathOfText(FromQt(url.toString(QUrl::FullyEncoded))))
            drop.localFiles.push_back(std::move(*path));
    }
    return drop;
}

// ---------------------------------------------------------------- the controls

namespace {

class EditField : public QLineEdit {
public:
    EditField(TEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (owner_.KeyDown(FromQt(event)))
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
    }

private:
    TEdit& owner_;
};

class Button : public QPushButton {
public:
    Button(TButton& owner, QWidget* parent) : QPushButton(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!owner_.KeyDown(FromQt(event)))
            QPushButton::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (hasFocus())
            DrawFocusFrame(this, rect().adjusted(3, 3, -3, -3));
    }

private:
    TButton& owner_;
};

class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QCheckBox::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionButton option;
        initStyleOption(&option);
        DrawFocusFrame(this, style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this));
    }
};

// The list view's own mouse and key handling would select by itself; every
// press and key goes to the neutral list box instead.
class List : public QListWidget {
public:
    List(TListBox& owner, QWidget* parent) : QListWidget(parent), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        owner_.MouseDown(FromQt(event->button()), rowAt(event->position().toPoint()));
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() == Qt::NoButton)
            QListWidget::mouseMoveEvent(event); // hovering only
        else
            event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        owner_.DoubleClicked(FromQt(event->button()), rowAt(event->position().toPoint()));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!owner_.KeyDown(FromQt(event)))
            QWidget::keyPressEvent(event); // on to the window, past the list view's own keys
    }
    void paintEvent(QPaintEvent* event) override
    {
        QListWidget::paintEvent(event);
        // The current entry, which the keyboard moves.
        if (hasFocus() && currentItem())
            DrawFocusFrame(viewport(), visualItemRect(currentItem()));
    }

private:
    int rowAt(const QPoint& where) const
    {
        QListWidgetItem* entry = itemAt(where);
        return entry ? row(entry) : -1;
    }

    TListBox& owner_;
};

// The strip's keys go to the neutral notebook, past the tab bar's own.
class Notebook : public QTabWidget {
public:
    Notebook(TTabbedNotebook& owner, QWidget* parent) : QTabWidget(parent), owner_(owner)
    {
        setTabBar(new TabStrip(this));
        // The strip takes the keyboard by Tab and by a click, as a tab control does.
        tabBar()->setFocusPolicy(Qt::StrongFocus);
        tabBar()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == tabBar() && event->type() == QEvent::KeyPress &&
            owner_.KeyDown(FromQt(static_cast<QKeyEvent*>(event)))) {
            event->accept();
            return true;
        }
        return QTabWidget::eventFilter(watched, event);
    }

private:
    TTabbedNotebook& owner_;
};

QStringList texts(const std::vector<std::string>& items)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        list << ToQt(item);
    return list;
}

Qt::Alignment alignmentFor(TextLayout layout)
{
    return Qt::AlignLeft | (layout == TextLayout::Bottom ? Qt::AlignBottom : Qt::AlignTop);
}

} // namespace

QLineEdit* EditPeer::make()
{
    auto* field = new EditField(owner_, nullptr);
    RoutePastes(field, [this](const std::string& text) { owner_.Paste(text); });
    return field;
}

void EditPeer::madeFrom()
{
    w()->setText(ToQt(owner_.Text()));
    w()->setReadOnly(owner_.ReadOnly());
    if (const std::optional<int> caret = owner_.PlacedCaret())
        w()->setCursorPosition(*caret);
    // The text as the field holds it once the change is over (a handler of
    // the change may have changed it again).
    QLineEdit* field = w();
    QObject::connect(field, &QLineEdit::textChanged, field, [this, field] { owner_.TextChanged(FromQt(field->text())); });
}

void EditPeer::PushText(const std::string& text)
{
    if (w())
        w()->setText(ToQt(text));
}

void EditPeer::PushReadOnly(bool readOnly)
{
    if (w())
        w()->setReadOnly(readOnly);
}

void EditPeer::PlaceCaret(int position)
{
    if (w())
        w()->setCursorPosition(position);
}

void EditPeer::InsertAtCaret(const std::string& text)
{
    if (w())
        w()->insert(ToQt(text));
}

QPushButton* ButtonPeer::make()
{
    return new Button(owner_, nullptr);
}

void ButtonPeer::madeFrom()
{
    w()->setText(ToQt(owner_.Caption()));
    QObject::connect(w(), &QPushButton::clicked, w(), [this] { owner_.Clicked(); });
}

void ButtonPeer::PushText(const std::string& text)
{
    if (w())
        w()->setText(ToQt(text));
}

void ButtonPeer::ClickNatively()
{
    if (w())
        w()->click();
}

QLabel* LabelPeer::make()
{
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    return label;
}

void LabelPeer::madeFrom()
{
    w()->setText(ToQt(owner_.Caption()));
    w()->setAlignment(alignmentFor(owner_.Layout()));
}

void LabelPeer::PushText(const std::string& text)
{
    if (w())
        w()->setText(ToQt(text));
}

Size LabelPeer::FittingSize() const
{
    // Measured as a label of the same text, font and alignment would size
    // itself, so that the size is known before the label's widget is made.
    QLabel ruler;
    ruler.setTextFormat(Qt::PlainText);
    if (!isDefault(owner_.font()))
        ruler.setFont(ToQt(owner_.font()));
    ruler.setAlignment(alignmentFor(owner_.Layout()));
    ruler.setText(ToQt(owner_.Caption()));
    const QSize size = ruler.sizeHint();
    return {size.width(), size.height()};
}

void LabelPeer::PushTextLayout(TextLayout layout)
{
    if (w())
        w()->setAlignment(alignmentFor(layout));
}

QFrame* PanelPeer::make()
{
    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

void PanelPeer::madeFrom()
{
    if (owner_.BackgroundColor())
        PushColor(*owner_.BackgroundColor());
}

void PanelPeer::PushColor(const Color& color)
{
    if (!w())
        return;
    QPalette palette = w()->palette();
    palette.setColor(QPalette::Window, ToQt(color));
    w()->setPalette(palette);
    w()->setAutoFillBackground(true);
}

QCheckBox* CheckBoxPeer::make()
{
    return new CheckBox;
}

void CheckBoxPeer::madeFrom()
{
    w()->setText(ToQt(owner_.Caption()));
    w()->setChecked(owner_.Checked());
    QObject::connect(w(), &QCheckBox::toggled, w(), [this](bool checked) { owner_.CheckedChanged(checked); });
}

void CheckBoxPeer::PushText(const std::string& text)
{
    if (w())
        w()->setText(ToQt(text));
}

void CheckBoxPeer::PushChecked(bool checked)
{
    if (w())
        w()->setChecked(checked);
}

QListWidget* ListBoxPeer::make()
{
    return new List(owner_, nullptr);
}

void ListBoxPeer::madeFrom()
{
    w()->setSelectionMode(QAbstractItemView::SingleSelection);
    w()->setUniformItemSizes(true);
    w()->setItemDelegate(new FixedHeightDelegate(owner_.ItemHeight(), w()));
    if (owner_.Count() > 0)
        w()->addItems(texts(owner_.Items()));
    if (owner_.ItemIndex() >= 0)
        PushSelection(owner_.ItemIndex());
}

void ListBoxPeer::AppendItem(const std::string& text)
{
    if (w())
        w()->addItem(ToQt(text));
}

void ListBoxPeer::ReplaceItem(int index, const std::string& text)
{
    if (w())
        w()->item(index)->setText(ToQt(text));
}

void ListBoxPeer::RemoveAllItems()
{
    if (w())
        w()->clear();
}

void ListBoxPeer::PushSelection(int index)
{
    if (!w())
        return;
    if (index < 0) {
        w()->clearSelection();
        return;
    }
    w()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    w()->scrollToItem(w()->item(index));
}

int ListBoxPeer::VisibleRows() const
{
    return w() ? w()->viewport()->height() / std::max(owner_.ItemHeight(), 1) : 0;
}

QComboBox* ComboBoxPeer::make()
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // the field shows exactly what was typed
    box->setMaxVisibleItems(8);
    box->view()->setItemDelegate(new FixedHeightDelegate(owner_.ItemHeight(), box));
    return box;
}

void ComboBoxPeer::madeFrom()
{
    // The state first, then the native events, which would echo it.
    if (owner_.Count() > 0)
        w()->addItems(texts(owner_.Items()));
    w()->setCurrentIndex(owner_.ItemIndex());
    w()->lineEdit()->setText(ToQt(owner_.Text()));
    QComboBox* box = w();
    TComboBox& owner = owner_;
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&owner](int index) { owner.EntryShown(index); });
    QObject::connect(box, &QComboBox::activated, box, [&owner](int index) { owner.EntryShown(index); });
    // The text as the field holds it once the change is over: typing that
    // matches an entry has the entry's spelling shown before Qt reports
    // the typed text as changed.
    QLineEdit* field = box->lineEdit();
    QObject::connect(field, &QLineEdit::textChanged, box, [&owner, field] { owner.TextShown(FromQt(field->text())); });
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                     [&owner](const QString& text) { owner.TextEdited(FromQt(text)); });
    RoutePastes(box->lineEdit(), [&owner](const std::string& text) { owner.Paste(text); });
}

void ComboBoxPeer::AppendItems(const std::vector<std::string>& items)
{
    if (w())
        w()->addItems(texts(items));
}

void ComboBoxPeer::ShowEntry(int index)
{
    if (!w())
        return;
    w()->setCurrentIndex(index);
    if (index < 0)
        w()->lineEdit()->clear();
}

void ComboBoxPeer::ShowTypedEntry(int index)
{
    if (!w())
        return;
    QLineEdit* field = w()->lineEdit();
    const int caret = field->cursorPosition();
    {
        const QSignalBlocker blocker(field);
        w()->setCurrentIndex(index);
    }
    field->setText(w()->itemText(index));
    field->setCursorPosition(caret);
}

void ComboBoxPeer::PushEditText(const std::string& text)
{
    if (w())
        w()->lineEdit()->setText(ToQt(text));
}

void ComboBoxPeer::InsertAtCaret(const std::string& text)
{
    if (w())
        w()->lineEdit()->insert(ToQt(text));
}

QTabWidget* TabbedNotebookPeer::make()
{
    auto* notebook = new Notebook(owner_, nullptr);
    TTabbedNotebook& owner = owner_;
    QObject::connect(notebook, &QTabWidget::currentChanged, notebook,
                     [&owner](int index) { owner.PageChanged(index); });
    return notebook;
}

void TabbedNotebookPeer::PushPageIndex(int index)
{
    if (w())
        w()->setCurrentIndex(index);
}

void TabbedNotebookPeer::FocusStrip()
{
    if (w())
        w()->tabBar()->setFocus(Qt::OtherFocusReason);
}

QWidget* TabPagePeer::make()
{
    return new QWidget;
}

void TabPagePeer::madeFrom()
{
    // Named and added once it is known as the page it is.
    w()->setAccessibleName(ToQt(owner_.Caption()));
    if (auto* notebook = qobject_cast<QTabWidget*>(ParentWidget(owner_))) {
        // The notebook knows its page already: the tab strip's change of
        // page as the first tab comes is no news to it.
        const QSignalBlocker quiet(notebook);
        const int index = notebook->addTab(w(), ToQt(owner_.Caption()));
        if (index == static_cast<TTabbedNotebook*>(owner_.Parent())->PageIndex())
            notebook->setCurrentIndex(index);
    }
}

TimerPeer::TimerPeer(TTimer& owner)
{
    QObject::connect(&timer_, &QTimer::timeout, [&owner] { owner.Tick(); });
}

void TimerPeer::StartTicking(int interval)
{
    timer_.setInterval(interval);
    timer_.start();
}

} // namespace toolkit::qt
